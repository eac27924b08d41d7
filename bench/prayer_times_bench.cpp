// Prayer times: one day of times (the engine alone, and the day's local times through a time
// zone as the app asks for them) and a year of days for one place; beside them the reference
// library under Node on the same machine, when tools/prayer_reference has its packages.
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QTimeZone>

#include <chrono>
#include <cstdio>
#include <functional>

#include "app/core/prayer_engine/calculation_method_parameters.h"
#include "app/core/prayer_engine/solar_prayer_times.h"
#include "app/core/prayer_engine/vector_state.h"
#include "app/domain/prayer/prayer_calculator.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kLatitude = -6.2088;
constexpr double kLongitude = 106.8456;
volatile long long gSink = 0;

double microsecondsOf(const std::function<void()>& work) {
  const auto begin = Clock::now();
  work();
  return std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
}

std::chrono::year_month_day dayNumber(int i) {
  return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::year(2026) / 1 / 1) +
                                     std::chrono::days(i % 3650));
}

void engineDays(int count) {
  const CalculationParameters parameters = CalculationMethodParameters::muslimWorldLeague();
  for (int i = 0; i < count; ++i) {
    const SolarPrayerTimes t(parameters, {kLatitude, kLongitude}, dayNumber(i));
    gSink = gSink + (t.isha.time_since_epoch().count() & 1);
  }
}

void localDays(int count, const QTimeZone& zone) {
  const QDate first(2026, 1, 1);
  for (int i = 0; i < count; ++i) {
    const PrayerTimes t = PrayerCalculator::compute(AsrMethod::standard, first.addDays(i % 3650).startOfDay(zone),
                                                    kLatitude, kLongitude, CalcMethod::muslimWorldLeague, zone);
    gSink = gSink + (t.isha().toSecsSinceEpoch() & 1);
  }
}

double bestOf(int rounds, const std::function<void()>& work) {
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) best = std::min(best, microsecondsOf(work));
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Whether anything loaded so far left the AVX registers' upper halves in use (the engine clears
  // them; without that it ran ten times slower here on processors that pay for the transition).
  const bool dirtyAtStart = solar::upperVectorStateDirty();
  const QTimeZone zone("Asia/Jakarta");
  constexpr int kBatches = 50;
  constexpr int kBatchDays = 5000;

  // The machine may be shared: every figure is the best of many short batches, here and in the
  // reference script alike.
  engineDays(20000);
  const double engineDay = bestOf(kBatches, [] { engineDays(kBatchDays); }) / kBatchDays;
  const double engineYear = bestOf(kBatches, [] { engineDays(365); });
  localDays(2000, zone);
  const double localDay = bestOf(kBatches, [&zone] { localDays(kBatchDays, zone); }) / kBatchDays;
  const double localYear = bestOf(kBatches, [&zone] { localDays(365, zone); });

  std::printf("prayer times, Jakarta, Muslim World League (engine inside app.so)\n");
  std::printf("  vector state at start:   %s\n", dirtyAtStart ? "upper halves in use" : "clean");
  std::printf("  engine: one day          %8.3f us\n", engineDay);
  std::printf("  engine: a year of days   %8.1f us\n", engineYear);
  std::printf("  local times: one day     %8.3f us   (PrayerCalculator::compute through a QTimeZone)\n", localDay);
  std::printf("  local times: a year      %8.1f us\n", localYear);

  const QString tools = QStringLiteral(TAVREL_SOURCE_DIR "/tools/prayer_reference");
  if (!QFileInfo::exists(tools + QStringLiteral("/node_modules/adhan/package.json"))) {
    std::printf("reference: not available (cd tools/prayer_reference && npm ci)\n");
    return 0;
  }
  QProcess node;
  node.setWorkingDirectory(tools);
  node.start(QStringLiteral("node"), {QStringLiteral("bench_reference.mjs")});
  if (!node.waitForFinished(120000) || node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0) {
    std::printf("reference: node failed: %s\n", qPrintable(node.errorString()));
    return 0;
  }
  double referenceDay = 0, referenceYear = 0;
  for (const QByteArray& line : node.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 2) continue;
    if (parts[0] == "day") referenceDay = parts[1].toDouble();
    if (parts[0] == "year") referenceYear = parts[1].toDouble();
  }
  std::printf("  reference under Node: one day %8.3f us, a year %8.1f us\n", referenceDay, referenceYear);
  if (engineDay > 0 && localDay > 0) {
    std::printf("  faster per day: engine %.1fx, local times %.1fx\n", referenceDay / engineDay,
                referenceDay / localDay);
  }
  return 0;
}
