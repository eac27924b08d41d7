/*
 * Builds the inputs of notification plan tests and turns the resulting plans into comparable lists
 * and golden lines. A test first fixes the process's zone, because the builders read wall times in
 * whatever zone is current at that moment. Days and settings then go into one plan input, either a
 * bare one or the one with all kinds of reminders filled in. What the planner returns is reduced
 * to ids or fingerprints in list order, and text lines can be checked against a stored file. The
 * builders keep no state of their own; the zone is the one thing shared by the whole process.
 */
#pragma once

#include "app/core/time/local_time.h"
#include "app/domain/notifications/plan_input.h"
#include "app/domain/notifications/planned_notification.h"

#include <QFile>
#include <QStringList>
#include <QTime>

#include <cstdlib>
#include <ctime>
#include <vector>

// Builders for notification plan tests, in the process's local time zone.
namespace plan_test {

// Changes the zone of the whole process. The C library keeps the zone it has parsed, so tzset()
// must follow the new TZ value; times built earlier are not rebuilt.
inline void useZone(const char* zone) {
  qputenv("TZ", zone);
  tzset();
}

inline QDateTime at(QDate date, int hour, int minute, int second = 0) {
  return localAt(date, QTime(hour, minute, second));
}

// A prayer day with made-up times: fajr, (sunrise an hour later), dhuhr, asr, maghrib and isha.
inline DayPrayers day(QDate date, QTime fajr = QTime(4, 30), QTime dhuhr = QTime(12, 0), QTime asr = QTime(15, 15),
                      QTime maghrib = QTime(18, 0), QTime isha = QTime(19, 15)) {
  // The day itself starts at local midnight. Sunrise is derived, so the default fajr of 04:30
  // gives 05:30; QTime wraps at midnight, so fajr has to lie before 23:00 for sunrise to follow
  // it.
  return DayPrayers(localAt(date, QTime(0, 0)),
                    PrayerTimes(localAt(date, fajr), localAt(date, fajr.addSecs(3600)), localAt(date, dhuhr),
                                localAt(date, asr), localAt(date, maghrib), localAt(date, isha)));
}

inline std::vector<DayPrayers> days(QDate first, int count = 8) {
  std::vector<DayPrayers> out;
  // Dates are consecutive and cross month ends: a count of 8 from 28 March ends on 4 April. A
  // count of zero gives no days.
  for (int i = 0; i < count; ++i) out.push_back(day(first.addDays(i)));
  return out;
}

inline SettingsState placed(double lat, double lng, CalcMethod method = CalcMethod::muslimWorldLeague) {
  return SettingsState{}.copyWith({.calcMethod = method, .locationLat = lat, .locationLng = lng});
}

inline PlanInput input(const QDateTime& now, std::vector<DayPrayers> prayerDays,
                       SettingsState settings = placed(0, 0)) {
  return PlanInput{.now = now,
                   .settings = std::move(settings),
                   .days = std::move(prayerDays),
                   .strings = PlanStrings::forLocale("en")};
}

// The id is written into the name and the body, so rows with different ids also differ in their
// texts. Mask, hour and minute are stored without a check.
inline CustomReminder custom(qint64 id, qint64 hour, qint64 minute, qint64 mask, bool enabled = true) {
  CustomReminder row;
  row.id = id;
  row.name = QStringLiteral("Reminder %1").arg(id);
  row.hourLocal = hour;
  row.minuteLocal = minute;
  row.daysMask = mask;
  row.body = QStringLiteral("Body %1").arg(id);
  row.enabled = enabled;
  return row;
}

inline QList<int> ids(const std::vector<PlannedNotification>& list) {
  QList<int> out;
  for (const auto& r : list) out << r.id;
  return out;
}

inline QStringList fingerprints(const std::vector<PlannedNotification>& list) {
  QStringList out;
  for (const auto& r : list) out << r.fingerprint();
  return out;
}

// A plan input with every kind on: adhans with early, late and plain alerts and each sound,
// three custom reminders (one at 02:30), every daily and Ramadan reminder, a history event on
// `historyDay` (Hijri month and day) and two announcements.
inline PlanInput everythingOn(const QDateTime& now, SettingsState settings, std::vector<DayPrayers> prayerDays,
                              std::pair<int, int> historyDay) {
  // Replaces the prayer preferences of the settings passed in, while their other fields stay. Asr
  // and isha get no entry here.
  settings = settings.copyWith({.prayerNotifPrefs = PrayerNotifPrefs{{"fajr", {AdhanSound::adzan, -10}},
                                                                     {"dhuhr", {AdhanSound::defaultBeep, 0}},
                                                                     {"maghrib", {AdhanSound::silent, 5}}}});
  PlanInput in = input(now, std::move(prayerDays), std::move(settings));
  // The mask 96 is 32 + 64, so it sets two day bits, while 127 sets all seven.
  CustomReminder weekend = custom(3, 20, 0, 96);
  weekend.deeplinkUri = QStringLiteral("/quran");
  in.customReminders = {custom(1, 7, 0, 127), custom(2, 2, 30, 127), weekend};
  in.daily = DailyReminderSettings{
      .morning = true, .evening = true, .kahf = true, .fast = true, .history = true, .bedtime = true, .sedekah = true};
  in.ramadan = RamadanReminderSettings{.suhoor = true, .iftar = true, .juz = true, .zakatFitr = true};
  HistoryEvent event;
  event.id = QStringLiteral("badr");
  event.m = historyDay.first;
  event.d = historyDay.second;
  event.yearAH = 2;
  event.title = L10n3{.en = QStringLiteral("The battle of Badr")};
  in.history = {event};
  Announcement daily;
  daily.id = QStringLiteral("tips");
  // UTC here just carries the clock digits, so a time that the local zone skips or repeats is kept
  // as written; atIsLocal marks them as local.
  daily.at = QDateTime(now.date(), QTime(12, 0), Qt::UTC);  // wall clock, local
  daily.atIsLocal = true;
  daily.repeat = AnnouncementRepeat::daily;
  daily.text.insert(QStringLiteral("en"), {QStringLiteral("Tip"), QStringLiteral("A daily tip")});
  // A copy, so the text and the local flag are shared with the daily one, and just the fields that
  // differ are set.
  Announcement once = daily;
  once.id = QStringLiteral("release");
  once.repeat = AnnouncementRepeat::none;
  once.at = QDateTime(now.date().addDays(1), QTime(9, 0), Qt::UTC);
  once.open = QStringLiteral("/settings");
  in.announcements = {daily, once};
  return in;
}

// Compares the lines with a golden file of tests/data; TAVREL_WRITE_GOLDEN=1 writes the file
// instead (to be read over before it is committed).
inline bool matchesGolden(const QStringList& lines, const QString& name, QString* message) {
  const QString path = QStringLiteral(TAVREL_TEST_DATA_DIR "/notifications/") + name;
  QStringList escaped;  // one record a line: a line break inside a text is written "\n"
  // Backslashes are doubled first; in the other order the backslash of a fresh "\n" would be
  // doubled too. The loop takes a copy because replace() edits in place.
  for (QString line : lines)
    escaped << line.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
  const QByteArray text = escaped.join(QLatin1Char('\n')).toUtf8() + '\n';
  // In write mode nothing is compared, and a failed write returns false without setting the
  // message.
  if (qEnvironmentVariableIsSet("TAVREL_WRITE_GOLDEN")) {
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
  }
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    *message = QStringLiteral("missing golden file ") + path;
    return false;
  }
  // Skipping empty parts drops the piece after the final line break, so a record must not be
  // empty.
  const QStringList expected = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < std::max(expected.size(), escaped.size()); ++i) {
    const QString want = i < expected.size() ? expected[i] : QStringLiteral("<none>");
    const QString got = i < escaped.size() ? escaped[i] : QStringLiteral("<none>");
    if (want != got) {
      *message = QStringLiteral("line %1\n  expected: %2\n  actual:   %3").arg(i + 1).arg(want, got);
      return false;
    }
  }
  return true;
}

}  // namespace plan_test
