#include "app/core/time/local_time.h"

namespace {

// Builds the moment with `make`; inside a skipped stretch, reads the wall time with the offset that
// held before the skip, which lands it as far past the skip's end as it lay past its start.
template <typename Make, typename ToZone>
QDateTime resolve(QDate date, QTime time, Make make, ToZone toZone) {
  if (!date.isValid() || !time.isValid()) return {};
  QDateTime moment = make(date, time);
  if (moment.isValid()) return moment;
  // Noon of the day before is well clear of any clock change that could reach this time.
  const QDateTime before = make(date.addDays(-1), QTime(12, 0));
  if (!before.isValid()) return {};
  const QDateTime asUtc(date, time, Qt::UTC);
  return toZone(asUtc.addSecs(-before.offsetFromUtc()));
}

}  // namespace

QDateTime localAt(QDate date, QTime time) {
  return resolve(
      date, time, [](QDate d, QTime t) { return QDateTime(d, t); },
      [](const QDateTime& utc) { return utc.toLocalTime(); });
}

QDateTime localAt(QDate date, QTime time, const QTimeZone& zone) {
  if (!zone.isValid()) return {};
  return resolve(
      date, time, [&zone](QDate d, QTime t) { return QDateTime(d, t, zone); },
      [&zone](const QDateTime& utc) { return utc.toTimeZone(zone); });
}
