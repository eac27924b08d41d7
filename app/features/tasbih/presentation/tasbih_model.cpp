#include "app/features/tasbih/presentation/tasbih_model.h"

#include "app/core/device/haptics.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_keys.h"
#include "app/core/storage/stored_value.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTasbih, "tavrel.tasbih")

TasbihModel::TasbihModel(QObject* parent) : TasbihModel(StateContainer::instance(), parent) {}

TasbihModel::TasbihModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  // The preferences are loaded before any screen opens: the stored variant is read at once.
  _state.setCloser33(StoredValue(*read(sharedPrefsProvider), stored::tasbihKalimaCloser).value());
}

QStringList TasbihModel::names() const {
  QStringList out;
  for (const tasbih::Preset& p : tasbih::presets(true)) out << p.transliteration;
  return out;
}

QString TasbihModel::counterLabel() const {
  return AppLocalizations(LocalizationScope::instance()->language()).a11yCounter(name(), count(), target());
}

void TasbihModel::tap() {
  const tasbih::Feedback feedback = _state.tap(counterFeedbackWanted(read(settingsStateProvider).get()));
  const auto& haptics = read(hapticsProvider);
  if (feedback.click) {
    haptics->selectionClick();
    if (haptics->canVibrate()) haptics->vibrate(20);
  }
  if (feedback.roundDone) {
    haptics->heavyImpact();
    if (haptics->canVibrate()) haptics->vibrate(80, 200);
  }
  emit changed();
}

void TasbihModel::reset() {
  _state.reset();
  emit changed();
}

void TasbihModel::select(int preset) {
  _state.select(preset);
  emit changed();
}

void TasbihModel::setCloser33(bool closer33) {
  _state.setCloser33(closer33);
  if (!StoredValue(*read(sharedPrefsProvider), stored::tasbihKalimaCloser).set(closer33)) {
    qCWarning(lcTasbih) << "[tasbih] closing variant not stored; it holds until the screen closes";
  }
  emit changed();
}
