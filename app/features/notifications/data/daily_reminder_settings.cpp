/*
 * Holds the choices for the daily reminders as a value, turns them into JSON text and back, and
 * offers setters that change them through a notifier. A change never edits settings in place:
 * withKind() and copyWith() return altered copies, and each setter passes change() a function from
 * old settings to new. The providers at the end give out the notifier, its current settings and
 * whether a location is known.
 */
#include "app/features/notifications/data/daily_reminder_settings.h"

#include "app/core/settings/settings_controller.h"
#include "app/features/notifications/data/reminder_json.h"

#include <QHash>

#include <algorithm>

Q_LOGGING_CATEGORY(lcDaily, "tavrel.daily")

namespace {
using Json = nlohmann::ordered_json;
// The setters and fromJson() use the same limits, so a chosen value and a stored one are held to
// one range.
constexpr int kOffsetMax = DailyReminderSettings::maxOffsetMin;
constexpr int kMinuteMax = DailyReminderSettings::maxMinuteOfDay;
}  // namespace

// A new kind also needs its place in anyOn(), withKind(), copyWith(), toJson() and fromJson(); one
// that is missing here reads as off.
bool DailyReminderSettings::isOn(DailyKind kind) const {
  switch (kind) {
    case DailyKind::morning: return morning;
    case DailyKind::evening: return evening;
    case DailyKind::kahf: return kahf;
    case DailyKind::fast: return fast;
    case DailyKind::history: return history;
    case DailyKind::bedtime: return bedtime;
    case DailyKind::sedekah: return sedekah;
  }
  return false;
}

// sedekahFridays is left out because it is no kind of its own: set alone, it does not count as a
// reminder that is on.
bool DailyReminderSettings::anyOn() const {
  return morning || evening || kahf || fast || history || bedtime || sedekah;
}

DailyReminderSettings DailyReminderSettings::withKind(DailyKind kind, bool on) const {
  DailyReminderSettings d = *this;
  switch (kind) {
    case DailyKind::morning: d.morning = on; break;
    case DailyKind::evening: d.evening = on; break;
    case DailyKind::kahf: d.kahf = on; break;
    case DailyKind::fast: d.fast = on; break;
    case DailyKind::history: d.history = on; break;
    case DailyKind::bedtime: d.bedtime = on; break;
    case DailyKind::sedekah: d.sedekah = on; break;
  }
  return d;
}

// A field missing from the changes keeps its present value, while an explicit false is a value and
// does switch off. Numbers are taken as given, so callers limit them first.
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

// The keys keep this order in the text, so equal settings encode to equal text, which qHash()
// relies on. The names must match those in fromJson().
Json DailyReminderSettings::toJson() const {
  Json j = Json::object();
  j["morning"] = morning;
  j["evening"] = evening;
  j["kahf"] = kahf;
  j["fast"] = fast;
  j["history"] = history;
  j["bedtime"] = bedtime;
  j["sedekah"] = sedekah;
  j["morningOffsetMin"] = morningOffsetMin;
  j["eveningOffsetMin"] = eveningOffsetMin;
  j["sedekahFridays"] = sedekahFridays;
  j["sedekahOffsetMin"] = sedekahOffsetMin;
  j["bedtimeMinutes"] = bedtimeMinutes;
  return j;
}

DailyReminderSettings DailyReminderSettings::fromJson(const Json& json) {
  // Supplies the defaults for the minute fields, so these are stated in the class alone; the
  // switches are read without one.
  const DailyReminderSettings defaults;
  DailyReminderSettings d;
  d.morning = readReminderSwitch(json, "morning");
  d.evening = readReminderSwitch(json, "evening");
  d.kahf = readReminderSwitch(json, "kahf");
  d.fast = readReminderSwitch(json, "fast");
  d.history = readReminderSwitch(json, "history");
  d.bedtime = readReminderSwitch(json, "bedtime");
  d.sedekah = readReminderSwitch(json, "sedekah");
  d.sedekahFridays = readReminderSwitch(json, "sedekahFridays");
  d.morningOffsetMin = readReminderMinutes(json, "morningOffsetMin", defaults.morningOffsetMin, 0, kOffsetMax);
  d.eveningOffsetMin = readReminderMinutes(json, "eveningOffsetMin", defaults.eveningOffsetMin, 0, kOffsetMax);
  d.sedekahOffsetMin = readReminderMinutes(json, "sedekahOffsetMin", defaults.sedekahOffsetMin, 0, kOffsetMax);
  d.bedtimeMinutes = readReminderMinutes(json, "bedtimeMinutes", defaults.bedtimeMinutes, 0, kMinuteMax);
  return d;
}

QString DailyReminderSettings::encoded() const { return QString::fromStdString(toJson().dump()); }

DailyReminderSettings DailyReminderSettings::decode(const QString& text) { return fromJson(decodeReminderJson(text)); }

// Hashes the encoded text, so a field added to toJson() counts here without further work; each
// call pays for a full encoding.
size_t qHash(const DailyReminderSettings& settings, size_t seed) noexcept { return qHash(settings.encoded(), seed); }

// Stored settings are found under this key; with another one, those already saved would no longer
// be read.
const QString DailyRemindersNotifier::prefKey = QStringLiteral("s.dailyReminders.v1");

DailyRemindersNotifier::DailyRemindersNotifier(std::shared_ptr<PrefsStore> prefs, QObject* parent)
    : ReminderNotifier(std::move(prefs), prefKey, lcDaily(), parent) {}

// Passes a function instead of finished settings, so that just this kind changes in whatever
// settings change() hands over.
QFuture<bool> DailyRemindersNotifier::setKind(DailyKind kind, bool on) {
  return change([kind, on](const DailyReminderSettings& d) { return d.withKind(kind, on); });
}

QFuture<bool> DailyRemindersNotifier::setMorningOffset(int minutes) {
  // Out-of-range input is moved to the nearest limit, not refused: -5 becomes 0.
  const int m = std::clamp(minutes, 0, kOffsetMax);
  return change([m](const DailyReminderSettings& d) { return d.copyWith({.morningOffsetMin = m}); });
}

QFuture<bool> DailyRemindersNotifier::setEveningOffset(int minutes) {
  const int m = std::clamp(minutes, 0, kOffsetMax);
  return change([m](const DailyReminderSettings& d) { return d.copyWith({.eveningOffsetMin = m}); });
}

QFuture<bool> DailyRemindersNotifier::setSedekahOffset(int minutes) {
  const int m = std::clamp(minutes, 0, kOffsetMax);
  return change([m](const DailyReminderSettings& d) { return d.copyWith({.sedekahOffsetMin = m}); });
}

// Stored independently of the sedekah switch, so the choice survives turning that reminder off and
// on.
QFuture<bool> DailyRemindersNotifier::setSedekahFridays(bool on) {
  return change([on](const DailyReminderSettings& d) { return d.copyWith({.sedekahFridays = on}); });
}

// Counts from midnight, so 22:30 is 22 * 60 + 30 = 1350; a negative value becomes 0, midnight
// itself.
QFuture<bool> DailyRemindersNotifier::setBedtime(int minutesAfterMidnight) {
  const int m = std::clamp(minutesAfterMidnight, 0, kMinuteMax);
  return change([m](const DailyReminderSettings& d) { return d.copyWith({.bedtimeMinutes = m}); });
}

Provider<std::shared_ptr<DailyRemindersNotifier>> dailyRemindersNotifierProvider(
    "dailyRemindersNotifier",
    [](Ref<std::shared_ptr<DailyRemindersNotifier>>& ref) { return buildReminderNotifier(ref); });

// Gives readers the plain settings, so they need not deal with the notifier unless they want to
// change something.
Provider<DailyReminderSettings> dailyRemindersProvider("dailyReminders", [](Ref<DailyReminderSettings>& ref) {
  return followReminderNotifier(ref, dailyRemindersNotifierProvider);
});

// The container announces a rebuilt cell only when its value changed, so this one follows the
// place alone.
Provider<bool> hasPrayerTimesProvider("hasPrayerTimes", [](Ref<bool>& ref) {
  const SettingsStatePtr& state = ref.watch(settingsStateProvider);
  // Read and not watched: it is looked at again when the settings state changes.
  const bool loaded = ref.read(settingsControllerProvider)->isLoaded();
  // False until the settings are loaded, and with only one coordinate. Presence is tested, not the
  // number, so latitude 0 and longitude 0 count as a place.
  return loaded && state->locationLat.has_value() && state->locationLng.has_value();
});
