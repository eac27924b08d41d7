// Month timetable: the rows of a month (31 days of prayer times, Hijri dates and Imsak) with their
// printed cells, the PDF of that month, and a year's iCalendar text (1,825 events). Prints
// milliseconds per run (best of ten). Goals: rows under 2 ms, PDF under 150 ms.
#include "app/core/hijri/hijri_service.h"
#include "app/core/settings/settings_state.h"
#include "app/core/util/assets.h"
#include "app/features/prayer_times/data/prayer_ics.h"
#include "app/features/prayer_times/data/timetable.h"
#include "app/features/prayer_times/data/timetable_pdf.h"

#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// Collects each run's result; because it is volatile, the writes must happen, so the optimiser
// cannot drop the measured work as unused.
volatile long long gSink = 0;

// Returns the shortest of `rounds` wall times in milliseconds, since other load on the machine can
// only lengthen a run: times of 1.9, 1.4 and 1.6 give 1.4. With no rounds the starting 1e30 comes
// back.
double bestMs(int rounds, const std::function<long long()>& run) {
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    gSink = gSink + run();
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform plugin while it is
  // constructed; offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // The path hangs on the executable's folder, which Qt knows only once the application object
  // exists.
  setAssetsDir(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../data/assets")));
  const SettingsState settings = SettingsState().copyWith({.calcMethod = CalcMethod::singapore,
                                                           .locationLat = -6.2,
                                                           .locationLng = 106.85,
                                                           .locationLabel = QStringLiteral("Jakarta")});
  const HijriService service;

  // The cells are built inside the timed run, so the figure covers both the rows and their printed
  // text; the summed sizes go to the sink.
  const double rows = bestMs(10, [&] {
    long long n = 0;
    for (const TimetableRow& r : timetableRows(service, QStringLiteral("en"), 3, settings, 2026)) {
      n += timetableCells(r, QStringLiteral("en"), true).size();
    }
    return n;
  });
  // Built once outside the timing, so the PDF figures leave out the cost of the rows.
  const auto month = timetableRows(service, QStringLiteral("en"), 3, settings, 2026);
  const auto pdf = [&](const QString& language) {
    return bestMs(10, [&] {
      return timetablePdf(month, language, QStringLiteral("Masjid"), QStringLiteral("Kemenag / JAKIM / MUIS"),
                          QStringLiteral("Jakarta"), QStringLiteral("March 2026"))
          .size();
    });
  };
  const double pdfEn = pdf(QStringLiteral("en"));
  const double pdfAr = pdf(QStringLiteral("ar"));
  // The days are also worked out beforehand; only turning them into text is timed.
  const auto days = icsExportDays(settings, QDate(2026, 3, 1));
  const double icsText = bestMs(10, [&] { return buildIcs(days, QStringLiteral("en"), -6.2, 106.85).size(); });

  std::printf("month rows with cells (31 days, Ramadan): %.3f ms (goal < 2 ms)\n", rows);
  std::printf("month PDF en: %.1f ms, ar: %.1f ms (goal < 150 ms)\n", pdfEn, pdfAr);
  std::printf("year iCalendar text (1,825 events): %.1f ms\n", icsText);
  return 0;
}
