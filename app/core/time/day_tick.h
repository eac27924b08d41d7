#pragma once

#include "app/core/state/state_container.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

// The current moment. Every time-dependent computation takes "now" from clockProvider so tests
// (and the cells built on it) can run on a replaced clock.
using ClockFn = std::function<QDateTime()>;
extern Provider<ClockFn> clockProvider;  // the system clock, local time

// Calls the clock; the system clock when it throws or gives an invalid moment (with a diagnostic
// line for a throw).
QDateTime readClock(const ClockFn& clock);

// Today's local date. The first value is there when the cell is created; the cell publishes the
// next date at 00:00:01 local of the following day (a second into the day where the clocks skip
// midnight) and re-arms itself. It watches clockProvider,
// so a replaced clock re-creates it; disposing it stops its timer.
extern Provider<QDate> dayTickProvider;

// The timer behind dayTickProvider: one tick reads the clock, publishes the local date when it
// differs from the last one, and arms a one-shot timer for 00:00:01 of the following local day.
// A tick that comes early (before midnight) publishes nothing and re-arms for the time left.
class DayTicker : public QObject {
  Q_OBJECT
 public:
  using Publish = std::function<void(QDate)>;
  DayTicker(ClockFn clock, Publish publish, QObject* parent = nullptr);
  ~DayTicker() override;

  // Runs one tick now, as the timer would.
  void tick();
  void stop();

  QDate lastDate() const { return _lastDate; }
  bool isArmed() const { return _timer.isActive(); }
  int armedIntervalMs() const { return _timer.interval(); }
  Qt::TimerType timerType() const { return _timer.timerType(); }

  // The wait from now until 00:00:01 of the following local day, never under one second; on a day
  // that starts later because the clocks skip midnight, until one second after its start.
  static qint64 msUntilNextDay(const QDateTime& now);

  // The tickers alive in this process, oldest first (tests drive them; a disposed cell leaves
  // none behind).
  static QList<DayTicker*> live();

 private:
  ClockFn _clock;
  Publish _publish;
  QTimer _timer;
  QDate _lastDate;
};
