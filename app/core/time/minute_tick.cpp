#include "app/core/time/minute_tick.h"

namespace {
QList<MinuteTicker*> gLiveMinuteTickers;  // UI thread only

// Milliseconds into the current minute of the local clock. Read on the local clock: zones a half
// or quarter hour off UTC still turn the minute with it.
qint64 msIntoMinute(const QDateTime& local) {
  const QTime t = local.time();
  return qint64(t.second()) * 1000 + t.msec();
}
}  // namespace

PeriodTicker::PeriodTicker(qint64 periodMs, ClockFn clock, Publish publish, QObject* parent)
    : BoundaryTicker(std::move(clock), parent), _periodMs(periodMs), _publish(std::move(publish)) {}

QDateTime PeriodTicker::periodOf(const QDateTime& now, qint64 periodMs) {
  const QDateTime local = now.toLocalTime();
  return local.addMSecs(-(msIntoMinute(local) % periodMs));
}

qint64 PeriodTicker::msUntilNextPeriod(const QDateTime& now, qint64 periodMs) {
  return periodMs - msIntoMinute(now.toLocalTime()) % periodMs;
}

void PeriodTicker::reached(const QDateTime& now) {
  const QDateTime start = periodOf(now, _periodMs);
  if (start == _last) return;
  _last = start;
  if (_publish) _publish(start);
}

MinuteTicker::MinuteTicker(ClockFn clock, Publish publish, QObject* parent)
    : PeriodTicker(60000, std::move(clock), std::move(publish), parent) {
  gLiveMinuteTickers.append(this);
}

MinuteTicker::~MinuteTicker() { gLiveMinuteTickers.removeOne(this); }

QList<MinuteTicker*> MinuteTicker::live() { return gLiveMinuteTickers; }

Provider<QDateTime> minuteTickProvider("minuteTick", [](Ref<QDateTime>& ref) {
  const ClockFn clock = ref.watch(clockProvider);
  // As the day tick: the first minute is the cell's initial value, later ones go through the setter.
  auto* ticker = new MinuteTicker(clock, [set = ref.setter()](QDateTime m) { set(m); });
  ref.onDispose([ticker] { delete ticker; });
  ticker->tick();
  return ticker->lastMinute();
});
