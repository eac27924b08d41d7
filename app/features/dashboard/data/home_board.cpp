/*
 * Builds one frame of the home's mosque board for a given moment. Clock and date are filled first,
 * so the frame is usable without prayer times; with them it gains the next prayer, the countdown
 * and the cells, all measured against the same `now`.
 */
#include "app/features/dashboard/data/home_board.h"

#include "app/domain/history/history_event.h"
#include "app/domain/masjid_display/board_format.h"

#include <QTimeZone>

HomeBoardFrame homeBoardFrame(const QDateTime& now, const std::optional<PrayerTimes>& today, const HijriService& hijri,
                              const QString& language) {
  HomeBoardFrame f;
  f.clock = board_format::detail::hm(now);
  f.seconds = QStringLiteral("%1").arg(now.time().second(), 2, 10, QLatin1Char('0'));
  f.dateLine = board_format::dateLine(now, hijri, language);

  if (!today) return f;
  const PrayerTimes& times = *today;
  f.hasTimes = true;
  const auto [nextName, nextAt] = times.next(now);
  f.hasNext = true;
  f.nextPrayer = nextName;
  f.nextTime = board_format::detail::hm(nextAt);
  f.countdown = board_format::detail::countdown(std::chrono::milliseconds(now.msecsTo(nextAt)));

  const std::pair<const char*, const QDateTime*> six[] = {{"fajr", &times.fajr()},       {"sunrise", &times.sunrise()},
                                                          {"dhuhr", &times.dhuhr()},     {"asr", &times.asr()},
                                                          {"maghrib", &times.maghrib()}, {"isha", &times.isha()}};
  for (const auto& [key, at] : six) {
    HomeBoardCell cell;
    cell.prayer = QString::fromLatin1(key);
    cell.time = board_format::detail::hm(*at);
    // The name alone isn't enough: after isha the next prayer is tomorrow's fajr, and today's fajr
    // cell must not be marked for it.
    cell.isNext = nextName == cell.prayer && nextAt.date().day() == at->date().day();
    // A prayer due exactly now is not past yet.
    cell.isPast = *at < now;
    cell.isSunrise = cell.prayer == u"sunrise";
    f.cells.push_back(cell);
  }
  return f;
}
