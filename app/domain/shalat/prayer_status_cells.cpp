/*
 * Walks the fixed list of prayer names instead of the log's own entries, so a stored name outside
 * that list gets no cell and the order stays that of the list.
 */
#include "app/domain/shalat/prayer_status_cells.h"

#include "app/l10n/app_localizations.h"

namespace {

// The short word of a status.
const char* statusKey(PrayerStatus status) {
  switch (status) {
    case PrayerStatus::prayed: return "statusPrayedShort";
    case PrayerStatus::onTime: return "statusOnTimeShort";
    case PrayerStatus::inJamaah: return "statusInJamaahShort";
    case PrayerStatus::missed: return "statusMissed";
    // Leaves the switch for the shared return below, which also answers a value outside the enum;
    // having no default lets the compiler point out a status added later.
    case PrayerStatus::notLogged: break;
  }
  return "statusNotLogged";
}

}  // namespace

std::vector<PrayerStatusCell> prayerStatusCells(const AppLocalizations& l, const PrayerDayMap& log,
                                                const std::optional<PrayerTimes>& times, const QDateTime& now) {
  std::vector<PrayerStatusCell> cells;
  for (const QString& prayer : PrayerDayMap::prayerNames()) {
    const PrayerStatus status = log.status(prayer);
    const QString spoken = l.t(u"a11yPrayerStatus")
                               .replace(QStringLiteral("{name}"), l.t(prayer))
                               .replace(QStringLiteral("{status}"), l.t(statusKey(status)));
    cells.push_back({prayer, status, isPrayerDue(times, prayer, now), spoken});
  }
  return cells;
}
