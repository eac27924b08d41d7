// One tick of the in-app adhan engine with a place set: the events of eight days from the
// planner's adhan rule (prayer times included) and the engine's decisions, as the controller runs
// them every 15 seconds. The clock moves 15 seconds per tick through a whole day. Prints
// microseconds per tick (best of five rounds).
#include "app/desktop/adhan_engine.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const PrayerNotifPrefs prefs = {{"isha", {AdhanSound::adzan, -15}}};
  const SettingsState settings =
      SettingsState{}.copyWith({.locationLat = -6.2, .locationLng = 106.8, .prayerNotifPrefs = prefs});
  const PlanStrings strings = PlanStrings::forLocale("en");
  const QDateTime start(QDate(2026, 6, 10), QTime(0, 0));
  constexpr int kTicks = 5760;  // a day of 15-second ticks
  double best = 1e18;
  std::size_t actions = 0;
  for (int round = 0; round < 5; ++round) {
    AdhanEngine engine;
    std::optional<QDateTime> last;
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < kTicks; ++i) {
      const QDateTime now = start.addSecs(15LL * i);
      const auto events = engineEventsFor(settings, now, strings, last);
      last = now;
      actions += engine.tick(events, now).size();
    }
    const auto took = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count();
    best = std::min(best, took / kTicks);
  }
  std::printf("adhan engine tick with a place: %.1f us per tick (%zu actions)\n", best, actions);
  return 0;
}
