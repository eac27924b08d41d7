#include "app/domain/shalat/prayer_status_cells.h"

std::vector<PrayerStatusCell> prayerStatusCells(const PrayerDayMap& log, const std::optional<PrayerTimes>& times,
                                                const QDateTime& now) {
  std::vector<PrayerStatusCell> cells;
  for (const QString& prayer : PrayerDayMap::prayerNames()) {
    cells.push_back({prayer, log.status(prayer), isPrayerDue(times, prayer, now)});
  }
  return cells;
}
