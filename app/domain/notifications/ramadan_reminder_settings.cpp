/*
 * Holds the Ramadan reminder choices as a value, converts them to and from JSON text, and edits
 * the stored copy. One table maps each RamadanKind to its switch and another lists the JSON
 * members with their limits, so lookups and conversion share no hand-written cases. The notifier's
 * setters clamp their argument and hand change a function from the old settings to the new. The
 * providers at the end supply the notifier and the settings it holds.
 */
#include "app/domain/notifications/ramadan_reminder_settings.h"

#include "app/core/storage/stored_value.h"
#include "app/domain/notifications/reminder_json.h"

#include <QHash>

#include <algorithm>
#include <iterator>

Q_LOGGING_CATEGORY(lcRamadan, "tavrel.ramadan")

namespace {
using Json = nlohmann::ordered_json;
// The two limits feed both the member table and the setters, so stored and newly set values share
// one ceiling.
constexpr int kRamadanOffsetMax = RamadanReminderSettings::maxOffsetMin;
constexpr int kRamadanMinuteMax = RamadanReminderSettings::maxMinuteOfDay;
using R = RamadanReminderSettings;

// The switches in RamadanKind order.
constexpr bool R::*kRamadanSwitches[] = {&R::suhoor, &R::iftar, &R::juz, &R::zakatFitr};

// The stored members, in their order.
constexpr ReminderMember<R> kRamadanMembers[] = {
    {"suhoor", &R::suhoor},
    {"iftar", &R::iftar},
    {"juz", &R::juz},
    {"zakatFitr", &R::zakatFitr},
    {"suhoorOffsetMin", nullptr, &R::suhoorOffsetMin, kRamadanOffsetMax},
    {"juzMinutes", nullptr, &R::juzMinutes, kRamadanMinuteMax},
};
}  // namespace

// The kind's number is the index into the switch table, so a new kind needs its switch at the same
// position there.
bool RamadanReminderSettings::isOn(RamadanKind kind) const { return this->*kRamadanSwitches[static_cast<int>(kind)]; }

bool RamadanReminderSettings::anyOn() const {
  // Going through the table means a switch added there counts here too; planRamadan relies on this
  // answer to return early.
  return std::any_of(std::begin(kRamadanSwitches), std::end(kRamadanSwitches),
                     [this](bool R::*on) { return this->*on; });
}

RamadanReminderSettings RamadanReminderSettings::withKind(RamadanKind kind, bool on) const {
  // The edit is made on a copy, and this object stays as it was.
  RamadanReminderSettings r = *this;
  r.*kRamadanSwitches[static_cast<int>(kind)] = on;
  return r;
}

RamadanReminderSettings RamadanReminderSettings::copyWith(const Changes& c) const {
  RamadanReminderSettings r = *this;
  // An empty change keeps the current value, while false or 0 is a real change. Nothing is clamped
  // here, so callers must pass minutes already in range, as the setters below do.
  r.suhoor = c.suhoor.value_or(suhoor);
  r.iftar = c.iftar.value_or(iftar);
  r.juz = c.juz.value_or(juz);
  r.zakatFitr = c.zakatFitr.value_or(zakatFitr);
  r.suhoorOffsetMin = c.suhoorOffsetMin.value_or(suhoorOffsetMin);
  r.juzMinutes = c.juzMinutes.value_or(juzMinutes);
  return r;
}

// The ordered JSON type keeps the members in table order, so equal settings produce the same text.
Json RamadanReminderSettings::toJson() const { return reminderToJson(*this, kRamadanMembers); }

RamadanReminderSettings RamadanReminderSettings::fromJson(const Json& json) {
  return reminderFromJson(json, kRamadanMembers);
}

QString RamadanReminderSettings::encoded() const { return QString::fromStdString(toJson().dump()); }

RamadanReminderSettings RamadanReminderSettings::decode(const QString& text) {
  return fromJson(decodeReminderJson(text));
}

// Hashing the encoded text agrees with operator== because equal settings encode alike. A field
// left out of the member table would still be compared but would not affect the hash.
size_t qHash(const RamadanReminderSettings& settings, size_t seed) noexcept { return qHash(settings.encoded(), seed); }

const QString RamadanRemindersNotifier::prefKey = stored::ramadanReminders.key;

RamadanRemindersNotifier::RamadanRemindersNotifier(std::shared_ptr<PrefsStore> prefs, QObject* parent)
    : StoredRecord(std::move(prefs), prefKey, lcRamadan(), parent) {}

QFuture<bool> RamadanRemindersNotifier::setKind(RamadanKind kind, bool on) {
  // Passing a function instead of a finished value lets the edit touch one switch and keep the
  // other fields of the record it is given.
  return change([kind, on](const RamadanReminderSettings& r) { return r.withKind(kind, on); });
}

QFuture<bool> RamadanRemindersNotifier::setSuhoorOffset(int minutes) {
  // Out-of-range input is moved to the nearest limit, not refused: 200 becomes 120 and -5 becomes
  // 0.
  const int m = std::clamp(minutes, 0, kRamadanOffsetMax);
  return change([m](const RamadanReminderSettings& r) { return r.copyWith({.suhoorOffsetMin = m}); });
}

QFuture<bool> RamadanRemindersNotifier::setJuzTime(int minutesAfterMidnight) {
  // 1440 becomes 1439, that is 23:59, so the hour and minute planRamadan derives from it stay
  // valid.
  const int m = std::clamp(minutesAfterMidnight, 0, kRamadanMinuteMax);
  return change([m](const RamadanReminderSettings& r) { return r.copyWith({.juzMinutes = m}); });
}

Provider<std::shared_ptr<RamadanRemindersNotifier>> ramadanRemindersNotifierProvider(
    "ramadanRemindersNotifier",
    [](Ref<std::shared_ptr<RamadanRemindersNotifier>>& ref) { return buildStoredRecord(ref); });

Provider<RamadanReminderSettings> ramadanRemindersProvider("ramadanReminders", [](Ref<RamadanReminderSettings>& ref) {
  return followStoredRecord(ref, ramadanRemindersNotifierProvider);
});
