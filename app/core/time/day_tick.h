#pragma once

#include "app/core/state/state_container.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimeZone>
#include <QTimer>

#include <functional>
#include <optional>

// The current moment. Every time-dependent computation takes "now" from clockProvider so tests
// (and the cells built on it) can run on a replaced clock.
using ClockFn = std::function<QDateTime()>;
extern Provider<ClockFn> clockProvider;  // the system clock, local time

// The time zone the day's times are given in; none: the device's local time (the default, and the
// quickest to convert). Tests set a zone.
extern Provider<std::optional<QTimeZone>> timeZoneProvider;

// Calls the clock; the system clock when it throws or gives an invalid moment (with a diagnostic
// line for a throw).
QDateTime readClock(const ClockFn& clock);

// Today's local date. The first value is there when the cell is created; the cell publishes the
// next date at 00:00:01 local of the following day (a second into the day where the clocks skip
// midnight) and re-arms itself. It watches clockProvider,
// so a replaced clock re-creates it; disposing it stops its timer.
extern Provider<QDate> dayTickProvider;

// A one-shot timer re-armed for the next boundary of the local clock (a day, a minute): one tick
// reads the clock, lets the subclass publish when the period changed, and arms the timer for the
// time left to the next boundary. A tick that comes early publishes nothing and re-arms.
class BoundaryTicker : public QObject {
  Q_OBJECT
 public:
  ~BoundaryTicker() override;

  // Runs one tick now, as the timer would.
  void tick();
  void stop();

  bool isArmed() const { return _timer.isActive(); }
  int armedIntervalMs() const { return _timer.interval(); }
  Qt::TimerType timerType() const { return _timer.timerType(); }

 protected:
  BoundaryTicker(ClockFn clock, QObject* parent);
  // Publishes the period of `now` when it differs from the last one.
  virtual void reached(const QDateTime& now) = 0;
  // The wait from `now` until the next boundary.
  virtual qint64 msUntilNext(const QDateTime& now) const = 0;

 private:
  ClockFn _clock;
  QTimer _timer;
};

// The timer behind dayTickProvider: publishes the local date when it differs from the last one and
// waits for 00:00:01 of the following local day.
class DayTicker : public BoundaryTicker {
  Q_OBJECT
 public:
  using Publish = std::function<void(QDate)>;
  DayTicker(ClockFn clock, Publish publish, QObject* parent = nullptr);
  ~DayTicker() override;

  QDate lastDate() const { return _lastDate; }

  // The wait from now until 00:00:01 of the following local day, never under one second; on a day
  // that starts later because the clocks skip midnight, until one second after its start.
  static qint64 msUntilNextDay(const QDateTime& now);

  // The tickers alive in this process, oldest first (tests drive them; a disposed cell leaves
  // none behind).
  static QList<DayTicker*> live();

 protected:
  void reached(const QDateTime& now) override;
  qint64 msUntilNext(const QDateTime& now) const override { return msUntilNextDay(now); }

 private:
  Publish _publish;
  QDate _lastDate;
};
