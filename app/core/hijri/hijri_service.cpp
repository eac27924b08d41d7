/*
 * Runs each conversion on a fresh calendar built over the service's corrections. Copies of a
 * service share one immutable corrections object, so copying costs no map copy. The season,
 * fasting and cache-age rules are plain functions on top of the converted Hijri date.
 */
#include "app/core/hijri/hijri_service.h"

#include <QHashFunctions>

namespace {
// corrections() returns a reference, so the empty case needs a map that outlives the call.
const std::map<int, std::int32_t>& emptyMap() {
  static const std::map<int, std::int32_t> empty;
  return empty;
}
}  // namespace

HijriService::HijriService(std::map<int, std::int32_t> corrections) {
  // An empty map leaves the pointer null, the same state as a default service.
  if (!corrections.empty()) _corrections = std::make_shared<const HijriCorrections>(std::move(corrections));
}

const std::map<int, std::int32_t>& HijriService::corrections() const {
  return _corrections ? _corrections->map() : emptyMap();
}

HijriCalendar HijriService::fromDate(QDate date) const {
  // gregorianToHijri writes its result into the calendar, so each call needs its own object.
  HijriCalendar cal = calendar();
  cal.gregorianToHijri(date.year(), date.month(), date.day());
  return cal;
}

QDate HijriService::toGregorian(int year, int month, int day) const {
  const CivilDate d = calendar().hijriToGregorian(year, month, day);
  return QDate(d.year, d.month, d.day);
}

int HijriService::daysInMonth(int year, int month) const { return calendar().getDaysInMonth(year, month); }

size_t qHash(const HijriService& service, size_t seed) noexcept {
  // Order-independent: the sum of the entries' hashes.
  size_t h = 0;
  // Covers the same entries that operator== compares, so equal services hash alike for the same
  // seed.
  for (const auto& [n, start] : service.corrections()) h += qHashMulti(0, n, start);
  return qHashMulti(seed, h, service.corrections().size());
}

bool isRamadanSeason(const HijriService& service, QDate date) {
  const HijriCalendar h = service.fromDate(date);
  return h.hMonth == 8 || h.hMonth == 9 || (h.hMonth == 10 && h.hijriDay <= 3);
}

bool isFastingForbidden(const HijriCalendar& date) {
  return (date.hMonth == 10 && date.hijriDay == 1) || (date.hMonth == 12 && date.hijriDay >= 10 && date.hijriDay <= 13);
}

std::chrono::milliseconds hijriMonthsMaxAge(const HijriService& service, const QDateTime& moment) {
  using namespace std::chrono_literals;
  // On day 27 the limit is 6 hours, on day 28 it is 1 hour. The date is taken in the moment's own
  // time zone.
  return service.fromDate(moment.date()).hijriDay < 28 ? std::chrono::milliseconds(6h) : std::chrono::milliseconds(1h);
}
