// Offline place naming: loading the shipped gazetteer (read, gunzip, UTF-8 check, parse) and 1,000
// nearest-place searches spread over the inhabited latitudes.

#include "app/core/util/assets.h"
#include "app/features/location/data/offline_places.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  setAssetsDir(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../data/assets")));
  const auto source = OfflinePlaces::assetSource();

  std::vector<double> loads;
  OfflinePlaces places;
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer t;
    t.start();
    const std::optional<QByteArray> bytes = source(nullptr);
    if (!bytes) return 1;
    places = OfflinePlaces::decode(*bytes);
    loads.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  std::sort(loads.begin(), loads.end());
  std::printf("gazetteer: %zu places, %lld countries, %d skipped lines\n", places.names.size(),
              static_cast<long long>(places.countries.size()), places.skippedLines);
  std::printf(
      "load (read + gunzip + UTF-8 check + parse): median %.1f ms, best %.1f ms, worst %.1f ms (goal <= 150 ms)\n",
      loads[2], loads[0], loads[4]);

  QRandomGenerator rng(20);
  std::vector<std::pair<double, double>> points(1000);
  for (auto& p : points) p = {rng.bounded(120.0) - 55.0, rng.bounded(360.0) - 180.0};
  int named = 0;
  QElapsedTimer t;
  t.start();
  for (const auto& [lat, lng] : points) named += places.nearest(lat, lng) ? 1 : 0;
  const double totalMs = double(t.nsecsElapsed()) / 1e6;
  std::printf("1000 nearest queries: %.1f ms in all, %.3f ms each (goal <= 2 ms); %d within 300 km\n", totalMs,
              totalMs / 1000.0, named);
  return 0;
}
