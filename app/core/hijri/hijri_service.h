#pragma once

#include "app/core/umm_al_qura/hijri_calendar.h"

#include <QDate>
#include <QDateTime>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>

// The one Hijri facade of the program: the Umm al-Qura calendar corrected by the officially
// announced month starts of the user's country. A value type; two services are equal when their
// corrections hold the same entries.
class HijriService {
 public:
  HijriService() = default;
  explicit HijriService(std::map<int, std::int32_t> corrections);

  // The corrections: Hijri month number -> day number of the month's first day.
  const std::map<int, std::int32_t>& corrections() const;

  // The Hijri date of a calendar day (hYear, hMonth, hijriDay, hijriWeekday).
  // Throws HijriRangeError outside 14 March 1937 .. 16 November 2077.
  HijriCalendar fromDate(QDate date) const;
  // The Gregorian date of a Hijri date (the day is not checked). Throws HijriRangeError.
  QDate toGregorian(int year, int month, int day) const;
  // 29 or 30. Throws HijriRangeError.
  int daysInMonth(int year, int month) const;

  friend bool operator==(const HijriService& a, const HijriService& b) { return a.corrections() == b.corrections(); }

 private:
  HijriCalendar calendar() const { return HijriCalendar(_corrections); }
  std::shared_ptr<const HijriCorrections> _corrections;  // null when there are none
};
size_t qHash(const HijriService& service, size_t seed = 0) noexcept;

// Sha'ban, Ramadan and the first three days of Shawwal (by the corrected date of `date`).
bool isRamadanSeason(const HijriService& service, QDate date);
// 1 Shawwal and 10 to 13 Dhu al-Hijjah.
bool isFastingForbidden(const HijriCalendar& date);
// How long a stored document of announced starts stays fresh: 6 hours, or 1 hour from the 28th
// of the Hijri month on, when the next month's start may be announced at any time.
std::chrono::milliseconds hijriMonthsMaxAge(const HijriService& service, const QDateTime& moment);
