/*
 * Keeps the travel card's properties in step with the advice, reading, settings and language, and
 * carries out its buttons. Any change leads to rebuild, which recomputes the whole text and
 * spreads it over the properties. The actions don't touch those properties: they change the
 * settings or the stored dismissal and invalidate the advice, and the card follows from that.
 */
#include "app/features/location/presentation/travel_card_model.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/storage/prefs_store.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

TravelCardModel::TravelCardModel(QObject* parent) : ViewModel(parent) { start(); }

TravelCardModel::TravelCardModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) { start(); }

void TravelCardModel::start() {
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &TravelCardModel::rebuild);
  onChange([this] { rebuild(); }, travelAdviceProvider, travelReadingProvider, settingsStateProvider);
}

void TravelCardModel::rebuild() {
  const auto controller = read(settingsControllerProvider);
  std::optional<TravelCardText> text;
  // Until the settings are loaded the card stays hidden, since its wording depends on the saved
  // and home labels.
  if (controller && controller->isLoaded()) {
    text = travelCardText(AppLocalizations::of(this), read(travelAdviceProvider), read(travelReadingProvider),
                          *read(settingsStateProvider));
  }
  // Kept whole because useSuggested needs the suggestion and place name, which have no property of
  // their own.
  _text = text;
  _visible.set(text.has_value());
  _icon.set(text ? text->icon : QString());
  _title.set(text ? text->title : QString());
  _detail.set(text ? text->detail : QString());
  _note.set(text ? text->note : QString());
  _mainButton.set(text ? text->mainButton : QString());
  _guide.set(text && text->guide);
}

QString TravelCardModel::useSuggested() {
  if (!_text) return {};
  const std::optional<TravelReading> reading = read(travelReadingProvider);
  if (!reading) return {};
  // A copy, because the steps below change what rebuild follows, and rebuild replaces _text.
  const TravelCardText text = *_text;
  // Accepting a suggestion also forgets an earlier dismissal; the advice is invalidated afterwards
  // so that it is worked out without it.
  if (const auto& prefs = read(sharedPrefsProvider)) clearTravelDismissal(*prefs);
  container().invalidate(travelAdviceProvider);
  const auto controller = read(settingsControllerProvider);
  if (text.suggestion == TravelSuggestion::switchHere) {
    // The reading is captured by value, so the switch uses the fix that was read above.
    controller->mutate([r = *reading](const SettingsState& s) { return withCurrentPlaceAt(s, r); });
  } else {
    controller->mutate([](const SettingsState& s) { return withCurrentPlaceHome(s); });
  }
  return AppLocalizations::of(this).travelSwitched(text.placeName);
}

void TravelCardModel::dismiss() {
  const std::optional<TravelReading> reading = read(travelReadingProvider);
  const auto& prefs = read(sharedPrefsProvider);
  if (!reading || !prefs) return;
  // The dismissal is tied to the position of this fix, and has to be stored before the advice is
  // invalidated.
  storeTravelDismissal(*prefs, reading->at);
  container().invalidate(travelAdviceProvider);
}
