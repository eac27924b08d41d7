// Notification plan: prayerDaysFor + planNotifications for eight days with every kind on (five
// adhans a day, seven daily kinds, ten custom reminders on five weekdays, three daily announcements,
// four Ramadan kinds in a Ramadan week), in Jakarta's local time. Beside it the cost of one
// local-time conversion through the device's local time and through an explicit time zone.
// The share of the plan spent in local-time conversion is read with a profiler over the plan alone:
//   perf record -g build/bench/bench_notification_plan --profile && perf report --children
#include "app/core/time/local_time.h"
#include "app/domain/notifications/notification_plan.h"
#include "bench/bench_util.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {
using bench::median;

using Clock = std::chrono::steady_clock;
volatile long long gSink = 0;

PlanInput benchInput() {
  const HijriService calendar;
  const QDate first = calendar.toGregorian(1448, 9, 22);
  const QDateTime now = localAt(first, QTime(3, 0));
  SettingsState settings = SettingsState{}.copyWith({.locationLat = -6.2088, .locationLng = 106.8456});
  PlanInput in{.now = now, .settings = settings, .strings = PlanStrings::forLocale("en")};
  for (int i = 0; i < 10; ++i) {
    CustomReminder row;
    row.id = i + 1;
    row.name = QStringLiteral("Reminder %1").arg(i);
    row.hourLocal = 6 + i;
    row.minuteLocal = 5 * i;
    row.daysMask = 31;  // Monday to Friday
    row.body = QStringLiteral("Body");
    in.customReminders.push_back(row);
  }
  in.daily = DailyReminderSettings{
      .morning = true, .evening = true, .kahf = true, .fast = true, .history = true, .bedtime = true, .sedekah = true};
  in.ramadan = RamadanReminderSettings{.suhoor = true, .iftar = true, .juz = true, .zakatFitr = true};
  for (int i = 0; i < 3; ++i) {
    Announcement a;
    a.id = QStringLiteral("news-%1").arg(i);
    a.at = QDateTime(first, QTime(9 + 4 * i, 0), Qt::UTC);
    a.atIsLocal = true;
    a.repeat = AnnouncementRepeat::daily;
    a.text.insert(QStringLiteral("en"), {QStringLiteral("Title"), QStringLiteral("Body")});
    in.announcements.push_back(a);
  }
  return in;
}

template <typename Work>
double microsecondsOf(Work&& work) {
  const auto begin = Clock::now();
  work();
  return std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("TZ", "Asia/Jakarta");
  tzset();
  QCoreApplication app(argc, argv);
  const bool profile = argc > 1 && std::strcmp(argv[1], "--profile") == 0;
  PlanInput in = benchInput();

  auto run = [&in] {
    in.days = prayerDaysFor(in.settings, in.now);
    const auto plan = planNotifications(in);
    gSink = gSink + static_cast<long long>(plan.size());
  };
  run();  // warm-up
  if (profile) {
    for (int i = 0; i < 5000; ++i) run();
    return 0;
  }

  std::vector<double> runs;
  for (int i = 0; i < 300; ++i) runs.push_back(microsecondsOf(run));
  std::printf("plan (prayerDaysFor + planNotifications), 8 days: median %.0f us, min %.0f us (%zu records)\n",
              median(runs), *std::min_element(runs.begin(), runs.end()), planNotifications(in).size());

  constexpr int kConversions = 20000;
  const QDate date(2027, 3, 1);
  const QTimeZone zone("Asia/Jakarta");
  std::vector<double> local, zoned;
  for (int r = 0; r < 5; ++r) {
    local.push_back(microsecondsOf([&] {
                      for (int i = 0; i < kConversions; ++i) {
                        gSink = gSink + QDateTime(date.addDays(i % 400), QTime(i % 24, 0)).toMSecsSinceEpoch();
                      }
                    }) /
                    kConversions);
    zoned.push_back(microsecondsOf([&] {
                      for (int i = 0; i < kConversions; ++i) {
                        gSink = gSink + QDateTime(date.addDays(i % 400), QTime(i % 24, 0), zone).toMSecsSinceEpoch();
                      }
                    }) /
                    kConversions);
  }
  std::printf("one local-time conversion: %.2f us through the device's local time, %.2f us through a QTimeZone\n",
              median(local), median(zoned));
  return 0;
}
