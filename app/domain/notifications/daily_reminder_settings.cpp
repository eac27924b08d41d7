/*
 * Keeps the daily reminder choices as a plain value and saves them as JSON. Two tables of member
 * pointers do the work: one maps a kind to its switch, the other lists the stored members and
 * drives both writing and reading. Setters hand the notifier a function from the current record to
 * the changed one, and the providers publish the notifier, its current record and whether a
 * location is known.
 */
#include "app/domain/notifications/daily_reminder_settings.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/storage/stored_value.h"
#include "app/domain/notifications/reminder_json.h"

#include <QHash>

#include <algorithm>
#include <iterator>

Q_LOGGING_CATEGORY(lcDaily, "tavrel.daily")

namespace {
using Json = nlohmann::ordered_json;
// Used by both the JSON table and the setters, so a stored value and a chosen one obey the same
// limit.
constexpr int kOffsetMax = DailyReminderSettings::maxOffsetMin;
constexpr int kMinuteMax = DailyReminderSettings::maxMinuteOfDay;
using D = DailyReminderSettings;

// The switches in DailyKind order.
constexpr bool D::*kSwitches[] = {&D::morning, &D::evening, &D::kahf, &D::fast, &D::history, &D::bedtime, &D::sedekah};

// The stored members, in their order.
constexpr ReminderMember<D> kMembers[] = {
    {"morning", &D::morning},
    {"evening", &D::evening},
    {"kahf", &D::kahf},
    {"fast", &D::fast},
    {"history", &D::history},
    {"bedtime", &D::bedtime},
    {"sedekah", &D::sedekah},
    {"morningOffsetMin", nullptr, &D::morningOffsetMin, kOffsetMax},
    {"eveningOffsetMin", nullptr, &D::eveningOffsetMin, kOffsetMax},
    {"sedekahFridays", &D::sedekahFridays},
    {"sedekahOffsetMin", nullptr, &D::sedekahOffsetMin, kOffsetMax},
    {"bedtimeMinutes", nullptr, &D::bedtimeMinutes, kMinuteMax},
};
}  // namespace

// The kind's number is the index into the switch table, so the table must follow the enum's order,
// and the kind must be one of the seven: fast is 3 and reads the fourth entry.
bool DailyReminderSettings::isOn(DailyKind kind) const { return this->*kSwitches[static_cast<int>(kind)]; }

// Walks the same table as isOn. planDaily returns nothing when this is false, so a switch absent
// from the table could not bring about a plan by itself.
bool DailyReminderSettings::anyOn() const {
  return std::any_of(std::begin(kSwitches), std::end(kSwitches), [this](bool D::*on) { return this->*on; });
}

DailyReminderSettings DailyReminderSettings::withKind(DailyKind kind, bool on) const {
  DailyReminderSettings d = *this;
  d.*kSwitches[static_cast<int>(kind)] = on;
  return d;
}

// Only an absent change keeps the old value; false and 0 are real changes, so {.bedtimeMinutes =
// 0} sets midnight. Numbers are not clamped here, which is why the setters clamp first. A new
// field needs its own line, or its change is lost.
DailyReminderSettings DailyReminderSettings::copyWith(const Changes& c) const {
  DailyReminderSettings d = *this;
  d.morning = c.morning.value_or(morning);
  d.evening = c.evening.value_or(evening);
  d.kahf = c.kahf.value_or(kahf);
  d.fast = c.fast.value_or(fast);
  d.history = c.history.value_or(history);
  d.bedtime = c.bedtime.value_or(bedtime);
  d.sedekah = c.sedekah.value_or(sedekah);
  d.sedekahFridays = c.sedekahFridays.value_or(sedekahFridays);
  d.morningOffsetMin = c.morningOffsetMin.value_or(morningOffsetMin);
  d.eveningOffsetMin = c.eveningOffsetMin.value_or(eveningOffsetMin);
  d.sedekahOffsetMin = c.sedekahOffsetMin.value_or(sedekahOffsetMin);
  d.bedtimeMinutes = c.bedtimeMinutes.value_or(bedtimeMinutes);
  return d;
}

// Writing and reading share one table, so a member added there is covered in both directions. The
// table's order is the order in the text, and the hash is taken from that text.
Json DailyReminderSettings::toJson() const { return reminderToJson(*this, kMembers); }

DailyReminderSettings DailyReminderSettings::fromJson(const Json& json) { return reminderFromJson(json, kMembers); }

QString DailyReminderSettings::encoded() const { return QString::fromStdString(toJson().dump()); }

DailyReminderSettings DailyReminderSettings::decode(const QString& text) { return fromJson(decodeReminderJson(text)); }

// Equal records encode to equal texts and therefore hash alike, as a hash container requires.
size_t qHash(const DailyReminderSettings& settings, size_t seed) noexcept { return qHash(settings.encoded(), seed); }

const QString DailyRemindersNotifier::prefKey = stored::dailyReminders.key;

DailyRemindersNotifier::DailyRemindersNotifier(std::shared_ptr<PrefsStore> prefs, QObject* parent)
    : StoredRecord(std::move(prefs), prefKey, lcDaily(), parent) {}

// Passes a function instead of a finished record, so the change is applied to the record that
// change() supplies and the other fields carry over.
QFuture<bool> DailyRemindersNotifier::setKind(DailyKind kind, bool on) {
  return change([kind, on](const DailyReminderSettings& d) { return d.withKind(kind, on); });
}

QFuture<bool> DailyRemindersNotifier::setMorningOffset(int minutes) {
  // Out-of-range input is pulled to the nearest bound: 150 becomes 120 and -5 becomes 0.
  const int m = std::clamp(minutes, 0, kOffsetMax);
  return change([m](const DailyReminderSettings& d) { return d.copyWith({.morningOffsetMin = m}); });
}

QFuture<bool> DailyRemindersNotifier::setEveningOffset(int minutes) {
  const int m = std::clamp(minutes, 0, kOffsetMax);
  return change([m](const DailyReminderSettings& d) { return d.copyWith({.eveningOffsetMin = m}); });
}

// The planner may still shift the resulting moment when it lands within four minutes of the
// morning reminder.
QFuture<bool> DailyRemindersNotifier::setSedekahOffset(int minutes) {
  const int m = std::clamp(minutes, 0, kOffsetMax);
  return change([m](const DailyReminderSettings& d) { return d.copyWith({.sedekahOffsetMin = m}); });
}

// Only narrows the charity reminder to Fridays; it has no effect on the plan while that reminder's
// own switch is off.
QFuture<bool> DailyRemindersNotifier::setSedekahFridays(bool on) {
  return change([on](const DailyReminderSettings& d) { return d.copyWith({.sedekahFridays = on}); });
}

QFuture<bool> DailyRemindersNotifier::setBedtime(int minutesAfterMidnight) {
  // 1440 becomes 1439, that is 23:59, and does not wrap to midnight. The planner splits the value
  // into hour and minute, and hour 24 would not be a valid time.
  const int m = std::clamp(minutesAfterMidnight, 0, kMinuteMax);
  return change([m](const DailyReminderSettings& d) { return d.copyWith({.bedtimeMinutes = m}); });
}

Provider<std::shared_ptr<DailyRemindersNotifier>> dailyRemindersNotifierProvider(
    "dailyRemindersNotifier", [](Ref<std::shared_ptr<DailyRemindersNotifier>>& ref) { return buildStoredRecord(ref); });

Provider<DailyReminderSettings> dailyRemindersProvider("dailyReminders", [](Ref<DailyReminderSettings>& ref) {
  return followStoredRecord(ref, dailyRemindersNotifierProvider);
});

// The container announces a rebuilt cell only when its value changed, so this one follows the
// place alone.
Provider<bool> hasPrayerTimesProvider("hasPrayerTimes", [](Ref<bool>& ref) {
  // Watching the settings state is what reruns this cell; the controller is only read, for its
  // loaded flag at that moment.
  const SettingsStatePtr& state = ref.watch(settingsStateProvider);
  const bool loaded = ref.read(settingsControllerProvider)->isLoaded();
  // Tests presence, not value, so a latitude or longitude of 0 counts as a known place.
  return loaded && state->locationLat.has_value() && state->locationLng.has_value();
});
