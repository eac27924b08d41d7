/*
 * Offers QML the choosers' options and their texts, and holds the labels of the stored choices.
 * QML gets enum names from the list methods and hands one back to ask for its label or
 * description. Settings are read from the global container on each call, so a change shows up
 * through the settings cell's signal, which also renews the stored labels. Without a container the
 * option lists still work, but there is no stored choice to show or change.
 */
#include "app/features/prayer_times/presentation/prayer_choices.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/settings/settings_enums.h"
#include "app/domain/prayer/calc_method_labels.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

// The QML engine calls this to make the singleton. As its parent, the engine also bounds the
// object's lifetime.
PrayerChoices* PrayerChoices::create(QQmlEngine* engine, QJSEngine*) { return new PrayerChoices(engine); }

PrayerChoices::PrayerChoices(QObject* parent) : QObject(parent) {
  if (StateContainer* c = StateContainer::instance()) {
    // Raised on a change of any setting, even when the offset stays the same; the getter reads the
    // current value each time.
    connect(c->cell(settingsStateProvider), &CellBase::changed, this, &PrayerChoices::imsakOffsetChanged);
    connect(c->cell(settingsStateProvider), &CellBase::changed, this, &PrayerChoices::relabel);
  }
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &PrayerChoices::relabel);
  // Fills the labels once at the start, as the connections above act on later changes alone.
  relabel();
}

// Without a container the labels keep what they had, which is empty at first.
void PrayerChoices::relabel() {
  StateContainer* c = StateContainer::instance();
  if (!c) return;
  const SettingsStatePtr s = c->read(settingsStateProvider);
  const AppLocalizations l = AppLocalizations::of(this);
  // The leading :: picks the free function that takes the enum value; the member of the same name
  // takes an enum name. The Imsak line below does use the member, which adds the localizations
  // itself.
  _calcMethodText.set(::calcMethodLabel(s->calcMethod, l));
  _asrMethodText.set(::asrMethodLabel(s->asrMethod, l));
  _imsakOffsetText.set(imsakOffsetLabel(s->imsakOffsetMinutes));
}

int PrayerChoices::imsakOffset() const {
  StateContainer* c = StateContainer::instance();
  // -1 says that there is no container to read from.
  return c ? int(c->read(settingsStateProvider)->imsakOffsetMinutes) : -1;
}

void PrayerChoices::setImsakOffset(int minutes) {
  if (StateContainer* c = StateContainer::instance()) {
    // Emits nothing itself: imsakOffsetChanged comes from the settings cell once the stored state
    // changes.
    c->read(settingsControllerProvider)->mutate([minutes](const SettingsState& s) {
      return s.copyWith({.imsakOffsetMinutes = qint64(minutes)});
    });
  }
}

QStringList PrayerChoices::calcMethods() const {
  QStringList names;
  // Names keep the order of calcMethodChoices(), so the chooser lists them that way.
  for (CalcMethod m : calcMethodChoices()) names << enumName(m);
  return names;
}

QString PrayerChoices::calcMethodLabel(const QString& name) const {
  // muslimWorldLeague is passed as the fallback for a name that matches no method, so QML gets a
  // text and not an error.
  return ::calcMethodLabel(enumFromName<CalcMethod>(name, CalcMethod::muslimWorldLeague), AppLocalizations::of(this));
}

QString PrayerChoices::calcMethodDescription(const QString& name) const {
  return ::calcMethodDescription(enumFromName<CalcMethod>(name, CalcMethod::muslimWorldLeague),
                                 AppLocalizations::of(this));
}

QStringList PrayerChoices::asrMethods() const {
  QStringList names;
  for (AsrMethod m : asrMethodChoices()) names << enumName(m);
  return names;
}

QString PrayerChoices::asrMethodLabel(const QString& name) const {
  // Here the fallback is the standard rule.
  return ::asrMethodLabel(enumFromName<AsrMethod>(name, AsrMethod::standard), AppLocalizations::of(this));
}

QString PrayerChoices::asrMethodDescription(const QString& name) const {
  return ::asrMethodDescription(enumFromName<AsrMethod>(name, AsrMethod::standard), AppLocalizations::of(this));
}

// A variant list reaches QML as an array it can use directly as a model.
QVariantList PrayerChoices::imsakOffsets() const {
  QVariantList values;
  for (qint64 m : imsakOffsetChoices()) values << m;
  return values;
}

QString PrayerChoices::imsakOffsetLabel(qint64 minutes) const {
  // Without :: the lookup would stop at the member, which takes one argument, and the call would
  // not compile.
  return ::imsakOffsetLabel(minutes, AppLocalizations::of(this));
}

QString PrayerChoices::imsakOffsetDescription(qint64 minutes) const {
  return ::imsakOffsetDescription(minutes, AppLocalizations::of(this));
}
