#include "app/core/time/minute_tick.h"

namespace {
QList<MinuteTicker*> gLiveMinuteTickers;  // UI thread only
}  // namespace

MinuteTicker::MinuteTicker(ClockFn clock, Publish publish, QObject* parent)
    : BoundaryTicker(std::move(clock), parent), _publish(std::move(publish)) {
  gLiveMinuteTickers.append(this);
}

MinuteTicker::~MinuteTicker() { gLiveMinuteTickers.removeOne(this); }

QList<MinuteTicker*> MinuteTicker::live() { return gLiveMinuteTickers; }

QDateTime MinuteTicker::minuteOf(const QDateTime& now) {
  const QDateTime local = now.toLocalTime();
  const QTime t = local.time();
  return local.addMSecs(-(qint64(t.second()) * 1000 + t.msec()));
}

qint64 MinuteTicker::msUntilNextMinute(const QDateTime& now) {
  // Read on the local clock: zones a half or quarter hour off UTC still turn the minute with it.
  const QTime t = now.toLocalTime().time();
  return 60000 - (qint64(t.second()) * 1000 + t.msec());
}

void MinuteTicker::reached(const QDateTime& now) {
  const QDateTime minute = minuteOf(now);
  if (minute == _lastMinute) return;
  _lastMinute = minute;
  if (_publish) _publish(minute);
}

Provider<QDateTime> minuteTickProvider("minuteTick", [](Ref<QDateTime>& ref) {
  const ClockFn clock = ref.watch(clockProvider);
  // As the day tick: the first minute is the cell's initial value, later ones go through the setter.
  auto* ticker = new MinuteTicker(clock, [set = ref.setter()](QDateTime m) { set(m); });
  ref.onDispose([ticker] { delete ticker; });
  ticker->tick();
  return ticker->lastMinute();
});
