/*
 * Keeps the reminder card in step with the remembrance that suits the moment. rebuild gathers the
 * settings, the minute, the prayer times and the stored flags, lets currentContext choose, and
 * spreads the choice over the properties. markDone stores a flag for the choice kept from the last
 * rebuild and rebuilds, so another suggestion or an empty card follows.
 */
#include "app/features/dashboard/presentation/dhikr_reminder_card_model.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_value.h"
#include "app/core/time/day_tick.h"
#include "app/core/time/minute_tick.h"
#include "app/domain/prayer/prayer_day.h"
#include "app/l10n/text_table.h"

namespace {
// The text table's key of a row, for QML's L10n.t.
QString textKeyName(TextKey key) { return QString::fromLatin1(textEntries()[qsizetype(key)].key); }
}  // namespace

DhikrReminderCardModel::DhikrReminderCardModel(QObject* parent)
    : DhikrReminderCardModel(StateContainer::instance(), parent) {}

DhikrReminderCardModel::DhikrReminderCardModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent) {
  // These are the providers rebuild reads; one that is read there but not listed here would leave
  // the card stale when it changes. A stored flag is no provider change of its own, which is why
  // markDone calls rebuild itself.
  onChange([this] { rebuild(); }, settingsStateProvider, minuteTickProvider, dayTickProvider, sharedPrefsProvider,
           prayerDayProvider);
}

void DhikrReminderCardModel::rebuild() {
  const SettingsStatePtr settings = read(settingsStateProvider);
  const QDateTime now = read(minuteTickProvider);
  const auto& prefs = read(sharedPrefsProvider);
  const QString day = dhikr_reminder::dayKey(read(dayTickProvider));
  // The preferences can be null, as the test in markDone shows, so the bare pointer is passed on
  // and not dereferenced here.
  _choice = dhikr_reminder::detail::currentContext(now, settings->mosqueMode, prefs.get(), day,
                                                   timesOf(read(prayerDayProvider)));
  // Without a choice there is no info either, and each property below is emptied so that nothing
  // of the previous suggestion remains.
  const std::optional<DhikrContextInfo> info =
      _choice ? std::optional(dhikr_reminder::contextInfo(_choice->context)) : std::nullopt;
  _shown.set(_choice.has_value());
  _context.set(_choice ? dhikr_reminder::describe(_choice->context) : QString());
  _prayer.set(_choice ? _choice->prayer : QString());
  _icon.set(info ? info->icon : QString());
  _titleKey.set(info ? textKeyName(info->title) : QString());
  _hintKey.set(info ? textKeyName(info->hint) : QString());
  _route.set(info ? info->route : QString());
}

void DhikrReminderCardModel::markDone() {
  // The choice is the one last shown and is not picked anew, so the flag goes to the suggestion
  // the user saw even if the minute has moved on since.
  const auto choice = _choice;
  const auto& prefs = read(sharedPrefsProvider);
  if (!choice || !prefs) return;
  const QString day = dhikr_reminder::dayKey(read(dayTickProvider));
  // The flag's key is made from the context, the day and the prayer, so each prayer's remembrance
  // is marked by itself.
  StoredValue(*prefs, StoredKey<bool>{dhikr_reminder::detail::key(choice->context, day, choice->prayer)}).set(true);
  rebuild();
}

QString DhikrReminderCardModel::open() {
  // The route has to be taken before markDone, whose rebuild replaces it with the next
  // suggestion's route or empties it.
  const QString to = route();
  markDone();
  return to;
}
