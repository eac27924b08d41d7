/*
 * Reads the announced month starts of one country from the document and fits the neighbouring
 * months around them. parseOfficialMonths drops unusable entries one by one, so a bad entry does
 * not cost the others. hijriAdjustments then converts the rest to month and day numbers and shifts
 * neighbours where an announced start left a month shorter than 29 or longer than 30 days.
 * Announced and table starts share one day scale, which lets them be subtracted directly.
 */
#include "app/core/hijri/official_months.h"

#include "app/core/umm_al_qura/hijri_calendar.h"

#include <algorithm>
#include <limits>
#include <set>

namespace {

constexpr std::int64_t kJulianOffset = 2400000;

// An integer JSON number that fits an int (a float such as 1446.0 or 1446.5 does not count).
std::optional<int> intMember(const nlohmann::ordered_json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  // Unsigned values are read as such, because one above the signed 64-bit maximum would not
  // survive a signed read.
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v);
  }
  const auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// "yyyy-MM-dd" with exactly four, two and two ASCII digits naming a real calendar date.
std::optional<QDate> parseIsoDay(const QString& text) {
  const QString s = text.trimmed();
  // The length is checked first, which keeps the fixed indexes below in range.
  if (s.size() != 10 || s[4] != QLatin1Char('-') || s[7] != QLatin1Char('-')) return std::nullopt;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!isAsciiDigit(s[i])) return std::nullopt;
  }
  // 2025-02-30 passes the digit checks and is turned away by the validity check.
  const QDate date(s.left(4).toInt(), s.mid(5, 2).toInt(), s.mid(8, 2).toInt());
  if (!date.isValid()) return std::nullopt;
  return date;
}

}  // namespace

QString OfficialMonthStart::toString() const {
  return QStringLiteral("OfficialMonthStart(%1/%2 from %3-%4-%5)")
      .arg(y)
      .arg(m)
      .arg(start.year())
      .arg(start.month())
      .arg(start.day());
}

size_t qHash(const OfficialMonthStart& s, size_t seed) noexcept { return qHashMulti(seed, s.y, s.m, s.start); }

// 1 January 2000 has Julian day 2451545 and so becomes 51545.
std::int64_t mcjdnOf(QDate date) { return date.toJulianDay() - kJulianOffset; }

std::optional<QDate> ummAlQuraStart(int year, int month) {
  try {
    // Uses a calendar without corrections, so announced starts are measured against the plain
    // table and not against earlier corrections.
    const CivilDate d = HijriCalendar().hijriToGregorian(year, month, 1);
    return QDate(d.year, d.month, d.day);
  } catch (const HijriRangeError&) {
    return std::nullopt;
  }
}

std::vector<OfficialMonthStart> parseOfficialMonths(const std::optional<nlohmann::ordered_json>& document,
                                                    const std::optional<QString>& country) {
  std::vector<OfficialMonthStart> out;
  if (!document || !country) return out;
  const QString code = country->trimmed().toUpper();
  if (code.isEmpty() || !document->is_object()) return out;
  const auto countries = document->find("countries");
  if (countries == document->end() || !countries->is_object()) return out;
  // The lookup is exact, so only upper-case keys in the document can match.
  const auto entries = countries->find(code.toStdString());
  if (entries == countries->end() || !entries->is_array()) return out;

  std::set<std::pair<int, int>> seen;
  for (const auto& entry : *entries) {
    if (!entry.is_object()) continue;
    const auto y = intMember(entry, "y");
    const auto m = intMember(entry, "m");
    const auto startIt = entry.find("start");
    if (!y || !m || startIt == entry.end() || !startIt->is_string()) continue;
    if (*m < 1 || *m > 12) continue;
    const auto start = parseIsoDay(QString::fromStdString(startIt->get<std::string>()));
    if (!start) continue;
    const auto table = ummAlQuraStart(*y, *m);
    if (!table) continue;
    const std::int64_t diff = mcjdnOf(*start) - mcjdnOf(*table);
    // For a table start on 1 March, an announced 3 March differs by 2 and is kept, while 4 March
    // differs by 3 and is dropped.
    if (diff < -2 || diff > 2) continue;
    // Comes last so that only an accepted entry claims its month: the first accepted one wins, and
    // a rejected one does not block a later entry for the same month.
    if (!seen.insert({*y, *m}).second) continue;
    out.push_back({*y, *m, *start});
  }
  return out;
}

std::map<int, std::int32_t> hijriAdjustments(const std::vector<OfficialMonthStart>& starts) {
  std::map<int, std::int32_t> corrections;
  std::vector<int> officialOrder;  // official months in order of first appearance
  for (const auto& s : starts) {
    // Months are numbered from 0 for month 1 of year 1; 1446/9 gives 17352 + 9 - 13 = 17348. The
    // 64-bit product keeps a huge year from overflowing before the range check.
    const std::int64_t n = 12 * std::int64_t{s.y} + s.m - 13;
    const std::int64_t day = mcjdnOf(s.start);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max() ||
        day < std::numeric_limits<std::int32_t>::min() || day > std::numeric_limits<std::int32_t>::max()) {
      continue;  // cannot name a month or a day of the table
    }
    // Must run before the assignment creates the key. A repeated month keeps its first place in
    // the order but takes the later start.
    if (!corrections.count(static_cast<int>(n))) officialOrder.push_back(static_cast<int>(n));
    corrections[static_cast<int>(n)] = static_cast<std::int32_t>(day);
  }
  // Fixed before any neighbour is shifted, so that derived entries in the corrections are not
  // mistaken for announced ones.
  const std::set<int> official(officialOrder.begin(), officialOrder.end());

  const HijriCalendar table;
  // Corrections come before the table, so a start shifted earlier in the run is what later steps
  // measure from. A month in neither gives none, which ends the walk.
  auto startOf = [&](std::int64_t n) -> std::optional<std::int32_t> {
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
      const auto it = corrections.find(static_cast<int>(n));
      if (it != corrections.end()) return it->second;
    }
    const std::int64_t index = n - HijriCalendar::kFirstMonthNumber;
    if (index < 0 || index > HijriCalendar::kLastIndex) return std::nullopt;
    return table.monthStart(index);
  };
  auto isOfficial = [&](std::int64_t n) {
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() &&
           official.count(static_cast<int>(n)) > 0;
  };

  // Stored at once, because the next step of the walk measures against this new start.
  auto setStart = [&](std::int64_t n, std::int64_t day) {
    day = std::clamp<std::int64_t>(day, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
    corrections[static_cast<int>(n)] = static_cast<std::int32_t>(day);
  };

  // Each announced month repairs up to 12 months on either side, and a later one builds on what
  // the earlier ones shifted.
  for (const int e : officialOrder) {
    // Backwards: month n is measured from its start to the start of n + 1.
    for (std::int64_t n = std::int64_t{e} - 1; n >= std::int64_t{e} - 12; --n) {
      // An announced start is never moved; the months beyond it are left to its own walk.
      if (isOfficial(n)) break;
      const auto next = startOf(n + 1);
      const auto self = startOf(n);
      if (!next || !self) break;
      const std::int64_t length = std::int64_t{*next} - *self;
      // A valid length ends the walk, since the start of n stays put and the change reaches no
      // further back.
      if (length == 29 || length == 30) break;
      // If n starts on 100 and the next month was announced for 131, the length is 31 and n moves
      // to 131 - 30 = 101. Announced for 128, the length is 28 and n moves to 128 - 29 = 99.
      setStart(n, std::int64_t{*next} - (length < 29 ? 29 : 30));
    }
    // Forwards: month n - 1 is measured from its start to the start of n.
    for (std::int64_t n = std::int64_t{e} + 1; n <= std::int64_t{e} + 12; ++n) {
      if (isOfficial(n)) break;
      const auto prev = startOf(n - 1);
      const auto self = startOf(n);
      if (!prev || !self) break;
      const std::int64_t length = std::int64_t{*self} - *prev;
      if (length == 29 || length == 30) break;
      // The mirror case: with the previous month starting on 131 and n on 159, the length is 28,
      // so n moves to 131 + 29 = 160. The walk then checks the month after n against 160.
      setStart(n, std::int64_t{*prev} + (length < 29 ? 29 : 30));
    }
  }
  return corrections;
}
