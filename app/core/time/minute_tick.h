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

// The timer behind minuteTickProvider: publishes the minute when it differs from the last one and
// waits for the next minute boundary.
class MinuteTicker : public BoundaryTicker {
  Q_OBJECT
 public:
  using Publish = std::function<void(QDateTime)>;
  MinuteTicker(ClockFn clock, Publish publish, QObject* parent = nullptr);
  ~MinuteTicker() override;

  QDateTime lastMinute() const { return _lastMinute; }

  // The local time with seconds and milliseconds dropped.
  static QDateTime minuteOf(const QDateTime& now);
  // The wait from now until the next minute boundary of the local clock: 1 to 60000 ms.
  static qint64 msUntilNextMinute(const QDateTime& now);

  // The tickers alive in this process, oldest first (tests drive them).
  static QList<MinuteTicker*> live();

 protected:
  void reached(const QDateTime& now) override;
  qint64 msUntilNext(const QDateTime& now) const override { return msUntilNextMinute(now); }

 private:
  Publish _publish;
  QDateTime _lastMinute;
};
