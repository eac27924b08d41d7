#include "app/core/time/day_tick.h"

#include "app/core/time/local_time.h"
#include "app/core/util/diag.h"

#include <algorithm>

Q_LOGGING_CATEGORY(lcTime, "tavrel.time")

namespace {
QList<DayTicker*> gLiveTickers;  // UI thread only
constexpr qint64 kMinWaitMs = 1000;
constexpr qint64 kMaxWaitMs = 26LL * 3600 * 1000;  // a day plus the longest clock shift
}  // namespace

BoundaryTicker::BoundaryTicker(ClockFn clock, QObject* parent) : QObject(parent), _clock(std::move(clock)) {
  _timer.setSingleShot(true);
  // A coarse timer may drift by 5%: three seconds on a minute, over an hour on a day.
  _timer.setTimerType(Qt::PreciseTimer);
  connect(&_timer, &QTimer::timeout, this, &BoundaryTicker::tick);
}

BoundaryTicker::~BoundaryTicker() { _timer.stop(); }

void BoundaryTicker::tick() {
  const QDateTime now = readClock(_clock);
  reached(now);
  _timer.start(static_cast<int>(msUntilNext(now)));
}

void BoundaryTicker::stop() { _timer.stop(); }

DayTicker::DayTicker(ClockFn clock, Publish publish, QObject* parent)
    : BoundaryTicker(std::move(clock), parent), _publish(std::move(publish)) {
  gLiveTickers.append(this);
}

DayTicker::~DayTicker() { gLiveTickers.removeOne(this); }

QList<DayTicker*> DayTicker::live() { return gLiveTickers; }

qint64 DayTicker::msUntilNextDay(const QDateTime& now) {
  const QDateTime local = now.toLocalTime();
  // Both ends are local date-times: on a day the clocks change the wait simply gets an hour
  // longer or shorter. Where the clocks skip midnight the day starts later, and so does the tick.
  const QDateTime target = localAt(local.date().addDays(1), QTime(0, 0, 1));
  return std::clamp(local.msecsTo(target), kMinWaitMs, kMaxWaitMs);
}

QDateTime readClock(const ClockFn& clock) {
  QDateTime now;
  try {
    now = clock();
  } catch (...) {
    diag(lcTime(), "clock failed", describeCurrentException());
    now = QDateTime::currentDateTime();
  }
  return now.isValid() ? now : QDateTime::currentDateTime();
}

void DayTicker::reached(const QDateTime& now) {
  const QDate today = now.toLocalTime().date();
  if (today == _lastDate) return;
  _lastDate = today;
  if (_publish) _publish(today);
}

Provider<ClockFn> clockProvider("clock",
                                [](Ref<ClockFn>&) { return ClockFn([] { return QDateTime::currentDateTime(); }); });

Provider<std::optional<QTimeZone>> timeZoneProvider("timeZone", [](Ref<std::optional<QTimeZone>>&) {
  return std::optional<QTimeZone>();
});

Provider<QDate> dayTickProvider("dayTick", [](Ref<QDate>& ref) {
  const ClockFn clock = ref.watch(clockProvider);
  // The setter ignores the first tick (the cell is still being built) and any tick after this
  // build was disposed; the first date is the cell's initial value.
  auto* ticker = new DayTicker(clock, [set = ref.setter()](QDate d) { set(d); });
  ref.onDispose([ticker] { delete ticker; });
  ticker->tick();
  return ticker->lastDate();
});
