#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The Umm al-Qura Hijri calendar: conversions between Gregorian dates and Hijri dates by the table
// of month starts (1356-1500 AH), optionally corrected by officially announced month starts.
//
// Day number: whole days since 16 November 1858 (the chronological Julian day number minus
// 2400000). Hijri month number n of (year, month) = 12 * (year - 1) + (month - 1); the table index
// of month n is n - 16260, so index 0 is Muharram 1356 and index 1740 is Muharram 1501.

// The one message of every range failure.
inline constexpr const char* kHijriRangeMessage =
    "Valid date should be between 1356 AH (14 March 1937 CE) to 1500 AH (16 November 2077 CE)";

// Thrown when a conversion needs a month start outside the table.
class HijriRangeError : public std::invalid_argument {
 public:
  HijriRangeError() : std::invalid_argument(kHijriRangeMessage) {}
};

// A Gregorian calendar date (proleptic for dates before 1582).
struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Corrected month starts: Hijri month number n -> day number of its first day. Immutable once
// built; it also keeps the table with the corrections applied, so that look-ups stay cheap.
class HijriCorrections {
 public:
  explicit HijriCorrections(std::map<int, std::int32_t> starts);

  const std::map<int, std::int32_t>& map() const { return _map; }
  bool empty() const { return _map.empty(); }
  // The start of table index i (0..1740) with the corrections applied.
  std::int32_t startAt(int index) const { return _merged[static_cast<std::size_t>(index)]; }
  // True when the corrected starts still rise strictly, so a binary search finds the month.
  bool ascending() const { return _ascending; }

  friend bool operator==(const HijriCorrections& a, const HijriCorrections& b) { return a._map == b._map; }

 private:
  std::map<int, std::int32_t> _map;
  std::vector<std::int32_t> _merged;
  bool _ascending = true;
};

class HijriCalendar {
 public:
  static constexpr int kFirstMonthNumber = 16260;  // Muharram 1356
  static constexpr int kLastIndex = 1740;          // Muharram 1501

  // A fresh calendar: only the day is set (1); the other fields are set by gregorianToHijri.
  HijriCalendar() = default;
  // A calendar whose conversions use the corrected starts where the map has one. A null or empty
  // map is the same as none.
  explicit HijriCalendar(std::shared_ptr<const HijriCorrections> corrections);

  int hijriDay = 1;  // 1..30
  int hMonth = 0;    // 1..12
  int hYear = 0;
  int hijriWeekday = 0;  // 1 Monday .. 7 Sunday

  const std::shared_ptr<const HijriCorrections>& corrections() const { return _corrections; }

  // Sets hYear, hMonth, hijriDay and hijriWeekday from a Gregorian date. Throws HijriRangeError
  // for dates before the first or on/after the last month start.
  void gregorianToHijri(int year, int month, int day);
  // The Gregorian date of a Hijri date. The day is not checked: day 30 of a 29-day month is the
  // first day of the next month. Throws HijriRangeError outside Muharram 1356..Dhu al-Hijjah 1500.
  CivilDate hijriToGregorian(int year, int month, int day) const;
  // Length of a Hijri month in days (corrections included).
  int getDaysInMonth(int year, int month) const;

  // The start of table index i: the corrected start when there is one, else the table's.
  std::int32_t monthStart(std::int64_t index) const;

  // "day/month/year" without leading zeros, e.g. "9/9/1446".
  std::string toString() const;

  // Chronological Julian day number of a Gregorian date (1 January 2000 gives 2451545).
  static std::int64_t julianDay(int year, int month, int day);
  // The Gregorian date of a chronological Julian day number.
  static CivilDate civilFromJulianDay(std::int64_t jd);

 private:
  std::shared_ptr<const HijriCorrections> _corrections;
};
