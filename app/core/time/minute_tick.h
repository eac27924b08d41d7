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

// The timer behind minuteTickProvider: one tick reads the clock, publishes the minute when it
// differs from the last one, and arms a one-shot timer for the next minute boundary. A tick that
// comes early publishes nothing and re-arms for the time left.
class MinuteTicker : public QObject {
  Q_OBJECT
 public:
  using Publish = std::function<void(QDateTime)>;
  MinuteTicker(ClockFn clock, Publish publish, QObject* parent = nullptr);
  ~MinuteTicker() override;

  // Runs one tick now, as the timer would.
  void tick();

  QDateTime lastMinute() const { return _lastMinute; }
  bool isArmed() const { return _timer.isActive(); }
  int armedIntervalMs() const { return _timer.interval(); }

  // The local time with seconds and milliseconds dropped.
  static QDateTime minuteOf(const QDateTime& now);
  // The wait from now until the next minute boundary of the local clock: 1 to 60000 ms.
  static qint64 msUntilNextMinute(const QDateTime& now);

  // The tickers alive in this process, oldest first (tests drive them).
  static QList<MinuteTicker*> live();

 private:
  ClockFn _clock;
  Publish _publish;
  QTimer _timer;
  QDateTime _lastMinute;
};
