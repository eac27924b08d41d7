// Offline place naming: loading the shipped gazetteer (read, gunzip, UTF-8 check, parse) and 1,000
// nearest-place searches spread over the inhabited latitudes. Then the place search by name:
// building its index once, and every prefix of typed names as one keystroke each (the first 20
// places), with the worst keystroke against a frame (16 ms) and against the gazetteer's load.

#include "app/core/util/assets.h"
#include "app/domain/location/offline_places.h"
#include "app/features/location/data/place_search.h"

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

  QElapsedTimer built;
  built.start();
  const PlaceSearchIndex index(std::make_shared<const OfflinePlaces>(places));
  const double buildMs = double(built.nsecsElapsed()) / 1e6;
  std::printf("search index (fold every name once, on a worker at first use): %.1f ms\n", buildMs);

  // Each prefix of each name is one keystroke; misses and rare names scan the whole list.
  const char* typed[] = {"jakarta", "zurich",    "makkah",       "mecca",      "bandung",
                         "london",  "sao paulo", "kuala lumpur", "yogyakarta", "banda aceh",
                         "tromso",  "qqqq",      "zzzzzzzz",     "xian",       "al madinah al munawwarah"};
  std::vector<double> keystrokes;
  for (const char* name : typed) {
    const QString full = QString::fromLatin1(name);
    for (qsizetype n = 1; n <= full.size(); ++n) {
      QElapsedTimer k;
      k.start();
      const auto rows = index.search(full.left(n), 20);
      keystrokes.push_back(double(k.nsecsElapsed()) / 1e6);
      if (rows.size() > 20) return 1;
    }
  }
  std::sort(keystrokes.begin(), keystrokes.end());
  const double median = keystrokes[keystrokes.size() / 2];
  const double worst = keystrokes.back();
  std::printf(
      "place search, %zu keystrokes: median %.3f ms, worst %.3f ms (goal <= 16 ms, one frame); "
      "worst = %.1f%% of the gazetteer's load (%.1f ms)\n",
      keystrokes.size(), median, worst, 100.0 * worst / loads[2], loads[2]);
  return 0;
}
