// Mosque board schedule: boardStateAt for every second of one day (86,400 calls), and for the
// seconds of the iqamah and prayer phases alone (where the target is computed, not copied).
// Times and moments in an explicit zone (the form the boards use) and in Qt::LocalTime, where
// every conversion goes through the C library's mktime. Prints nanoseconds per call (best of five).
#include "app/domain/prayer/prayer_calculator.h"
#include "app/features/masjid_display/data/board_schedule.h"

#include <QTimeZone>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

volatile long long gSink = 0;

double nsPerCall(const std::vector<QDateTime>& moments, const IqamahMinutesMap& iqamah, const PrayerTimes& today,
                 const PrayerTimes& tomorrow) {
  double best = 1e30;
  for (int round = 0; round < 5; ++round) {
    long long sum = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (const QDateTime& now : moments) sum += boardStateAt(now, iqamah, today, tomorrow).remaining.count();
    const auto t1 = std::chrono::steady_clock::now();
    gSink = gSink + sum;
    best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / double(moments.size()));
  }
  return best;
}

void run(const char* label, const QDate& day, const QTimeZone* zone) {
  const double lat = -6.2088, lng = 106.8456;  // Jakarta
  const QDateTime midnight = zone ? day.startOfDay(*zone) : day.startOfDay();
  const auto compute = [&](const QDateTime& at) {
    return zone ? PrayerCalculator::compute(AsrMethod::standard, at, lat, lng, CalcMethod::singapore, *zone)
                : PrayerCalculator::compute(AsrMethod::standard, at, lat, lng, CalcMethod::singapore);
  };
  const PrayerTimes today = compute(midnight);
  const PrayerTimes tomorrow = compute(boardTomorrow(midnight));
  const IqamahMinutesMap iqamah = effectiveIqamahMinutes({{QStringLiteral("maghrib"), 5}});

  std::vector<QDateTime> all, waiting;
  all.reserve(86'400);
  for (int s = 0; s < 86'400; ++s) {
    all.push_back(midnight.addSecs(s));
    if (boardStateAt(all.back(), iqamah, today, tomorrow).phase != BoardPhase::beforeAdhan)
      waiting.push_back(all.back());
  }
  std::printf("%-36s whole day %7.1f ns   iqamah and prayer phases (%5zu s) %7.1f ns\n", label,
              nsPerCall(all, iqamah, today, tomorrow), waiting.size(), nsPerCall(waiting, iqamah, today, tomorrow));
}

}  // namespace

int main() {
  const QTimeZone zone = QTimeZone::systemTimeZone();
  std::printf("boardStateAt per call (goal: under 300 ns); system zone %s, TZ %s\n", zone.id().constData(),
              qEnvironmentVariableIsSet("TZ") ? "set" : "not set");
  run("system zone, Thursday 2025-03-13", QDate(2025, 3, 13), &zone);
  run("system zone, Friday 2025-03-14", QDate(2025, 3, 14), &zone);
  run("Qt::LocalTime, Thursday 2025-03-13", QDate(2025, 3, 13), nullptr);
  run("Qt::LocalTime, Friday 2025-03-14", QDate(2025, 3, 14), nullptr);
  return 0;
}
