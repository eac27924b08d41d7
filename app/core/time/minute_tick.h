#pragma once

#include "app/core/time/day_tick.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

// The local time at the start of the current minute (seconds and milliseconds zero), published
// again at each minute boundary. Countdowns ("in 2h 5m") and "next"/"past" marks follow it so a
// window left open for hours stays right. It watches clockProvider; disposing it stops its timer.
extern Provider<QDateTime> minuteTickProvider;

// A ticker on a whole period of the local clock that divides a minute (a second, a minute):
// publishes the start of the period when it differs from the last one and waits for the next
// boundary. Re-armed at every tick from the clock, so it does not drift as a free repeating timer
// would; a tick that comes a little early publishes nothing and re-arms for the rest.
class PeriodTicker : public BoundaryTicker {
  Q_OBJECT
 public:
  using Publish = std::function<void(QDateTime)>;
  PeriodTicker(qint64 periodMs, ClockFn clock, Publish publish, QObject* parent = nullptr);

  QDateTime lastPeriod() const { return _last; }
  qint64 periodMs() const { return _periodMs; }

  // The local time at the start of the period holding `now`.
  static QDateTime periodOf(const QDateTime& now, qint64 periodMs);
  // The wait from now until the next boundary of the local clock: 1 to periodMs ms.
  static qint64 msUntilNextPeriod(const QDateTime& now, qint64 periodMs);

 protected:
  void reached(const QDateTime& now) override;
  qint64 msUntilNext(const QDateTime& now) const override { return msUntilNextPeriod(now, _periodMs); }

 private:
  qint64 _periodMs;
  Publish _publish;
  QDateTime _last;
};

// The ticker behind minuteTickProvider.
class MinuteTicker : public PeriodTicker {
  Q_OBJECT
 public:
  MinuteTicker(ClockFn clock, Publish publish, QObject* parent = nullptr);
  ~MinuteTicker() override;

  QDateTime lastMinute() const { return lastPeriod(); }

  // The local time with seconds and milliseconds dropped.
  static QDateTime minuteOf(const QDateTime& now) { return periodOf(now, 60000); }
  // The wait from now until the next minute boundary of the local clock: 1 to 60000 ms.
  static qint64 msUntilNextMinute(const QDateTime& now) { return msUntilNextPeriod(now, 60000); }

  // The tickers alive in this process, oldest first (tests drive them).
  static QList<MinuteTicker*> live();
};

// Just after each whole second of the clock: the boards that show seconds.
class SecondTicker : public PeriodTicker {
  Q_OBJECT
 public:
  SecondTicker(ClockFn clock, Publish publish, QObject* parent = nullptr)
      : PeriodTicker(1000, std::move(clock), std::move(publish), parent) {}
};
