#include "app/core/umm_al_qura/hijri_calendar.h"

#include "app/core/umm_al_qura/umm_al_qura_table.h"

#include <algorithm>

namespace {

constexpr std::int64_t kJulianOffset = 2400000;
constexpr int kTableSize = static_cast<int>(umm_al_qura::kMonthStarts.size());
static_assert(kTableSize == HijriCalendar::kLastIndex + 1);

// Integer floor division (the formulas below are stated with floor of real quotients).
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// First index in [0, kTableSize) whose start is greater than dayNumber, or kTableSize.
template <typename StartAt>
int firstStartAfterLinear(std::int64_t dayNumber, StartAt startAt) {
  for (int i = 0; i < kTableSize; ++i) {
    if (startAt(i) > dayNumber) return i;
  }
  return kTableSize;
}

}  // namespace

HijriCorrections::HijriCorrections(std::map<int, std::int32_t> starts)
    : _map(std::move(starts)), _merged(umm_al_qura::kMonthStarts.begin(), umm_al_qura::kMonthStarts.end()) {
  for (const auto& [n, start] : _map) {
    const std::int64_t index = std::int64_t{n} - HijriCalendar::kFirstMonthNumber;
    if (index >= 0 && index < kTableSize) _merged[static_cast<std::size_t>(index)] = start;
  }
  _ascending = std::adjacent_find(_merged.begin(), _merged.end(),
                                  [](std::int32_t a, std::int32_t b) { return a >= b; }) == _merged.end();
}

HijriCalendar::HijriCalendar(std::shared_ptr<const HijriCorrections> corrections) {
  if (corrections && !corrections->empty()) _corrections = std::move(corrections);
}

std::int32_t HijriCalendar::monthStart(std::int64_t index) const {
  if (index < 0 || index > kLastIndex) throw HijriRangeError();
  return _corrections ? _corrections->startAt(static_cast<int>(index))
                      : umm_al_qura::kMonthStarts[static_cast<std::size_t>(index)];
}

std::int64_t HijriCalendar::julianDay(int year, int month, int day) {
  std::int64_t y = year;
  std::int64_t m = month;
  if (month < 3) {
    y -= 1;
    m += 12;
  }
  const std::int64_t a = floorDiv(y, 100);
  const std::int64_t b = floorDiv(a, 4);
  // floor(365.25 * (y + 4716)) and floor(30.6001 * (m + 1)) in exact integer arithmetic.
  return floorDiv(1461 * (y + 4716), 4) + floorDiv(306001 * (m + 1), 10000) + day + b - a - 1522;
}

CivilDate HijriCalendar::civilFromJulianDay(std::int64_t jd) {
  // Meeus's inverse, in exact integer arithmetic.
  const std::int64_t alpha = floorDiv(4 * jd - 7468865, 146097);  // floor((J - 1867216.25) / 36524.25)
  const std::int64_t b = jd + alpha - floorDiv(alpha, 4) + 1525;
  const std::int64_t c = floorDiv(20 * b - 2442, 7305);  // floor((B - 122.1) / 365.25)
  const std::int64_t d = floorDiv(1461 * c, 4);          // floor(365.25 * C)
  const std::int64_t e = floorDiv(10000 * (b - d), 306001);
  CivilDate out;
  out.day = static_cast<int>(b - d - floorDiv(306001 * e, 10000));
  out.month = static_cast<int>(e > 13 ? e - 13 : e - 1);
  std::int64_t year = out.month > 2 ? c - 4716 : c - 4715;
  if (year < 1) year -= 1;  // no year zero
  out.year = static_cast<int>(year);
  return out;
}

void HijriCalendar::gregorianToHijri(int year, int month, int day) {
  const std::int64_t jd = julianDay(year, month, day);
  const std::int64_t dayNumber = jd - kJulianOffset;

  int i;
  if (!_corrections) {
    i = static_cast<int>(
        std::upper_bound(umm_al_qura::kMonthStarts.begin(), umm_al_qura::kMonthStarts.end(), dayNumber) -
        umm_al_qura::kMonthStarts.begin());
  } else if (_corrections->ascending()) {
    i = 0;
    int count = kTableSize;
    while (count > 0) {  // upper bound over the corrected starts
      const int half = count / 2;
      if (_corrections->startAt(i + half) <= dayNumber) {
        i += half + 1;
        count -= half + 1;
      } else {
        count = half;
      }
    }
  } else {
    i = firstStartAfterLinear(dayNumber, [this](int k) { return _corrections->startAt(k); });
  }

  // Both neighbouring starts are needed: before the first start or on/after the last one fails.
  const std::int32_t start = monthStart(i - 1);
  monthStart(i);
  const int n = i - 1 + kFirstMonthNumber;
  const std::int64_t day0 = dayNumber - start + 1;
  const std::int64_t weekday = ((jd + 1) % 7 + 7) % 7;

  hYear = n / 12 + 1;
  hMonth = n % 12 + 1;
  hijriDay = static_cast<int>(day0);
  hijriWeekday = weekday == 0 ? 7 : static_cast<int>(weekday);
}

CivilDate HijriCalendar::hijriToGregorian(int year, int month, int day) const {
  const std::int64_t index = 12 * std::int64_t{year} + month - 16273;
  const std::int64_t jd = std::int64_t{monthStart(index)} + day - 1 + kJulianOffset;
  return civilFromJulianDay(jd);
}

int HijriCalendar::getDaysInMonth(int year, int month) const {
  const std::int64_t index = 12 * std::int64_t{year} + month - 16273;
  return static_cast<int>(monthStart(index + 1) - monthStart(index));
}

std::string HijriCalendar::toString() const {
  return std::to_string(hijriDay) + "/" + std::to_string(hMonth) + "/" + std::to_string(hYear);
}
