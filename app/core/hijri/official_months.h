#pragma once

#include <QDate>
#include <QHashFunctions>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// Officially announced Hijri month starts of a country, and the corrections of the Umm al-Qura
// table made from them.

// One announced start: the first day (local date) of Hijri month m of year y.
struct OfficialMonthStart {
  int y = 0;
  int m = 0;
  QDate start;

  friend bool operator==(const OfficialMonthStart&, const OfficialMonthStart&) = default;
  // "OfficialMonthStart(1446/9 from 2025-3-1)"
  QString toString() const;
};
size_t qHash(const OfficialMonthStart& s, size_t seed = 0) noexcept;

// Day number of a date's calendar day: whole days since 16 November 1858.
std::int64_t mcjdnOf(QDate date);

// The first day of a Hijri month by the uncorrected table, or none outside the table.
std::optional<QDate> ummAlQuraStart(int year, int month);

// The accepted starts of one country from the document of announced starts: entries that are
// well formed and lie within two days of the table's start of the same month; the first entry of
// each month wins; document order is kept. No document or no country gives an empty list.
std::vector<OfficialMonthStart> parseOfficialMonths(const std::optional<nlohmann::ordered_json>& document,
                                                    const std::optional<QString>& country);

// Corrections (Hijri month number -> day number of its first day): every announced start, plus
// the neighbouring months moved so that they keep 29 or 30 days, up to 12 months either side.
std::map<int, std::int32_t> hijriAdjustments(const std::vector<OfficialMonthStart>& starts);
