// Hijri conversion costs: Gregorian -> Hijri and back for every day of 14 March 1937 ..
// 16 November 2077 (51,650 days), with the plain table, with corrections (the service of a
// country with announced starts), and with an unordered corrections map that forces the linear
// scan. Prints nanoseconds per conversion (best of five passes).
#include "app/core/hijri/hijri_service.h"
#include "app/core/hijri/official_months.h"

#include <QDate>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

struct Day {
  int y, m, d;
};

template <typename F>
double bestNsPerCall(std::size_t calls, F&& pass) {
  double best = 1e30;
  for (int round = 0; round < 5; ++round) {
    const auto t0 = std::chrono::steady_clock::now();
    pass();
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / double(calls));
  }
  return best;
}

volatile long long gSink = 0;

void run(const char* label, const HijriCalendar& proto, const std::vector<Day>& days) {
  std::vector<HijriCalendar> hijri(days.size(), proto);
  const double toHijri = bestNsPerCall(days.size(), [&] {
    for (std::size_t i = 0; i < days.size(); ++i) hijri[i].gregorianToHijri(days[i].y, days[i].m, days[i].d);
  });
  const double toGregorian = bestNsPerCall(days.size(), [&] {
    long long sum = 0;
    for (const auto& h : hijri) sum += proto.hijriToGregorian(h.hYear, h.hMonth, h.hijriDay).day;
    gSink = gSink + sum;
  });
  std::printf("%-34s Gregorian->Hijri %7.1f ns   Hijri->Gregorian %6.1f ns\n", label, toHijri, toGregorian);
}

}  // namespace

int main() {
  std::vector<Day> days;
  std::vector<QDate> dates;
  for (QDate d(1937, 3, 14); d <= QDate(2077, 11, 16); d = d.addDays(1)) {
    days.push_back({d.year(), d.month(), d.day()});
    dates.push_back(d);
  }
  std::printf("%zu days\n", days.size());

  run("table", HijriCalendar(), days);

  // A year of announced starts, each a day after the table's, with the repaired neighbours.
  std::vector<OfficialMonthStart> starts;
  for (int m = 1; m <= 12; ++m) starts.push_back({1446, m, ummAlQuraStart(1446, m)->addDays(1)});
  const HijriService service(hijriAdjustments(starts));
  run("corrected (ordered starts)", service.fromDate(QDate(2025, 1, 1)), days);

  // An unordered map: the month is found by scanning from the first start.
  auto unordered = std::make_shared<const HijriCorrections>(std::map<int, std::int32_t>{{16261, 28600}});
  std::vector<Day> later(days.begin() + 60, days.end());  // skip the days the odd start makes invalid
  run("corrected (unordered, linear scan)", HijriCalendar(unordered), later);

  const double viaService = bestNsPerCall(dates.size(), [&] {
    long long sum = 0;
    for (const QDate& d : dates) sum += service.fromDate(d).hijriDay;
    gSink = gSink + sum;
  });
  const double backViaService = bestNsPerCall(dates.size(), [&] {
    long long sum = 0;
    for (const auto& d : days) sum += service.toGregorian(1446, 1 + d.d % 12, d.d).day();
    gSink = gSink + sum;
  });
  std::printf("%-34s fromDate %15.1f ns   toGregorian %11.1f ns\n", "HijriService (QDate)", viaService, backViaService);
  return 0;
}
