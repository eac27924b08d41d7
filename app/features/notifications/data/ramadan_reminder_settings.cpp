/*
 * Keeps the choices for the suhoor, iftar, juz and zakat al-fitr reminders as a plain value and
 * stores them as one JSON text. withKind and copyWith leave the object alone and return an altered
 * copy; each setter of the notifier passes such a copying step to the inherited change. Minutes
 * are clamped to the same limits in the setters and in fromJson, so user input and stored text end
 * up in one range. encoded and decode are the two ends of the stored form.
 */
#include "app/features/notifications/data/ramadan_reminder_settings.h"

#include "app/features/notifications/data/reminder_json.h"

#include <QHash>

#include <algorithm>

Q_LOGGING_CATEGORY(lcRamadan, "tavrel.ramadan")

namespace {
using Json = nlohmann::ordered_json;
constexpr int kOffsetMax = RamadanReminderSettings::maxOffsetMin;
constexpr int kMinuteMax = RamadanReminderSettings::maxMinuteOfDay;
}  // namespace

bool RamadanReminderSettings::isOn(RamadanKind kind) const {
  switch (kind) {
    case RamadanKind::suhoor: return suhoor;
    case RamadanKind::iftar: return iftar;
    case RamadanKind::juz: return juz;
    case RamadanKind::zakatFitr: return zakatFitr;
  }
  // Reached only by a value outside the enumerators. The switch has no default case, so a compiler
  // can warn when a kind is added and not handled here.
  return false;
}

bool RamadanReminderSettings::anyOn() const { return suhoor || iftar || juz || zakatFitr; }

RamadanReminderSettings RamadanReminderSettings::withKind(RamadanKind kind, bool on) const {
  RamadanReminderSettings r = *this;
  switch (kind) {
    case RamadanKind::suhoor: r.suhoor = on; break;
    case RamadanKind::iftar: r.iftar = on; break;
    case RamadanKind::juz: r.juz = on; break;
    case RamadanKind::zakatFitr: r.zakatFitr = on; break;
  }
  return r;
}

// A field left empty in the changes keeps its present value, while a given false or 0 counts as a
// change. Nothing is clamped here, so callers must bring minutes that are already in range.
RamadanReminderSettings RamadanReminderSettings::copyWith(const Changes& c) const {
  RamadanReminderSettings r = *this;
  r.suhoor = c.suhoor.value_or(suhoor);
  r.iftar = c.iftar.value_or(iftar);
  r.juz = c.juz.value_or(juz);
  r.zakatFitr = c.zakatFitr.value_or(zakatFitr);
  r.suhoorOffsetMin = c.suhoorOffsetMin.value_or(suhoorOffsetMin);
  r.juzMinutes = c.juzMinutes.value_or(juzMinutes);
  return r;
}

// The ordered JSON type writes members in the order they are inserted, so equal settings give the
// same text. qHash depends on this, as it hashes that text.
Json RamadanReminderSettings::toJson() const {
  Json j = Json::object();
  j["suhoor"] = suhoor;
  j["iftar"] = iftar;
  j["juz"] = juz;
  j["zakatFitr"] = zakatFitr;
  j["suhoorOffsetMin"] = suhoorOffsetMin;
  j["juzMinutes"] = juzMinutes;
  return j;
}

// A missing switch reads as off, while missing or unreadable minutes take the value of a
// default-constructed object. An integer out of range is clamped instead: a stored suhoorOffsetMin
// of -5 becomes 0.
RamadanReminderSettings RamadanReminderSettings::fromJson(const Json& json) {
  const RamadanReminderSettings defaults;
  RamadanReminderSettings r;
  r.suhoor = readReminderSwitch(json, "suhoor");
  r.iftar = readReminderSwitch(json, "iftar");
  r.juz = readReminderSwitch(json, "juz");
  r.zakatFitr = readReminderSwitch(json, "zakatFitr");
  r.suhoorOffsetMin = readReminderMinutes(json, "suhoorOffsetMin", defaults.suhoorOffsetMin, 0, kOffsetMax);
  r.juzMinutes = readReminderMinutes(json, "juzMinutes", defaults.juzMinutes, 0, kMinuteMax);
  return r;
}

QString RamadanReminderSettings::encoded() const { return QString::fromStdString(toJson().dump()); }

// Text that is not JSON makes this throw; the exception passes through to the caller.
RamadanReminderSettings RamadanReminderSettings::decode(const QString& text) {
  return fromJson(decodeReminderJson(text));
}

size_t qHash(const RamadanReminderSettings& settings, size_t seed) noexcept { return qHash(settings.encoded(), seed); }

const QString RamadanRemindersNotifier::prefKey = QStringLiteral("s.ramadanReminders.v1");

RamadanRemindersNotifier::RamadanRemindersNotifier(std::shared_ptr<PrefsStore> prefs, QObject* parent)
    : ReminderNotifier(std::move(prefs), prefKey, lcRamadan(), parent) {}

QFuture<bool> RamadanRemindersNotifier::setKind(RamadanKind kind, bool on) {
  return change([kind, on](const RamadanReminderSettings& r) { return r.withKind(kind, on); });
}

QFuture<bool> RamadanRemindersNotifier::setSuhoorOffset(int minutes) {
  // Clamped before the lambda is built, since copyWith takes the number as it is. The lambda works
  // on the settings it is handed, so the other choices are kept.
  const int m = std::clamp(minutes, 0, kOffsetMax);
  return change([m](const RamadanReminderSettings& r) { return r.copyWith({.suhoorOffsetMin = m}); });
}

QFuture<bool> RamadanRemindersNotifier::setJuzTime(int minutesAfterMidnight) {
  const int m = std::clamp(minutesAfterMidnight, 0, kMinuteMax);
  return change([m](const RamadanReminderSettings& r) { return r.copyWith({.juzMinutes = m}); });
}

Provider<std::shared_ptr<RamadanRemindersNotifier>> ramadanRemindersNotifierProvider(
    "ramadanRemindersNotifier",
    [](Ref<std::shared_ptr<RamadanRemindersNotifier>>& ref) { return buildReminderNotifier(ref); });

Provider<RamadanReminderSettings> ramadanRemindersProvider("ramadanReminders", [](Ref<RamadanReminderSettings>& ref) {
  return followReminderNotifier(ref, ramadanRemindersNotifierProvider);
});
