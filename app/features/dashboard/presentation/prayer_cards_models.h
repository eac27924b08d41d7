#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/domain/shalat/prayer_log_repo.h"
#include "app/domain/shalat/prayer_status_cells.h"

#include <QDateTime>
#include <QString>

// The view models of the home prayer cards. Each card makes its own; all of them compute today's
// times from the same settings and minute tick, so the cards of one moment agree.

// The next prayer: its name, time ("Hm"), the time left and the bar, or nothing without a place.
// Follows the minute tick, so the countdown moves while the window stays open.
class NextPrayerCardModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasTimes READ hasTimes NOTIFY hasTimesChanged)
  Q_PROPERTY(QString nextPrayer READ nextPrayer NOTIFY nextPrayerChanged)
  Q_PROPERTY(QString nextTime READ nextTime NOTIFY nextTimeChanged)
  Q_PROPERTY(QString remaining READ remaining NOTIFY remainingChanged)
  Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
  Q_PROPERTY(QString locationLabel READ locationLabel NOTIFY locationLabelChanged)

 public:
  explicit NextPrayerCardModel(QObject* parent = nullptr);
  NextPrayerCardModel(StateContainer* container, QObject* parent);

  bool hasTimes() const { return _hasTimes; }
  QString nextPrayer() const { return _nextPrayer; }
  QString nextTime() const { return _nextTime; }
  QString remaining() const { return _remaining; }
  double progress() const { return _progress; }
  QString locationLabel() const { return _locationLabel; }

 signals:
  void hasTimesChanged();
  void nextPrayerChanged();
  void nextTimeChanged();
  void remainingChanged();
  void progressChanged();
  void locationLabelChanged();

 private:
  void rebuild();

  VmValue<bool> _hasTimes{this, &NextPrayerCardModel::hasTimesChanged};
  VmValue<QString> _nextPrayer{this, &NextPrayerCardModel::nextPrayerChanged};
  VmValue<QString> _nextTime{this, &NextPrayerCardModel::nextTimeChanged};
  VmValue<QString> _remaining{this, &NextPrayerCardModel::remainingChanged};
  VmValue<double> _progress{this, &NextPrayerCardModel::progressChanged};
  VmValue<QString> _locationLabel{this, &NextPrayerCardModel::locationLabelChanged};
};

// Today's five statuses with their due flags; `ready` once today's log is known.
class PrayerStatusStripModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
  Q_PROPERTY(LiveListModel* cells READ cells CONSTANT)

 public:
  explicit PrayerStatusStripModel(QObject* parent = nullptr);
  PrayerStatusStripModel(StateContainer* container, QObject* parent);

  bool ready() const { return _ready; }
  LiveListModel* cells() const { return _cells.model(); }

  // The log sheet's choice ("notLogged" clears) for the current moment's day, not awaited; then
  // the review hook.
  Q_INVOKABLE void log(const QString& prayer, const QString& status);

 signals:
  void readyChanged();

 private:
  void rebuild();

  VmValue<bool> _ready{this, &PrayerStatusStripModel::readyChanged};
  LiveList<PrayerStatusCell> _cells;
};

// The latest passed prayer of today that is not logged, or "" (no prompt).
class MissedPrayerPromptModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString prayer READ prayer NOTIFY prayerChanged)

 public:
  explicit MissedPrayerPromptModel(QObject* parent = nullptr);
  MissedPrayerPromptModel(StateContainer* container, QObject* parent);

  QString prayer() const { return _prayer; }
  // Logs the prompt's prayer with this status (the close button logs "missed").
  Q_INVOKABLE void log(const QString& status);

 signals:
  void prayerChanged();

 private:
  void rebuild();

  VmValue<QString> _prayer{this, &MissedPrayerPromptModel::prayerChanged};
};

// Days in a row with all five prayers done, counted from today; 0 hides the badge.
class StreakBadgeModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int streak READ streak NOTIFY streakChanged)

 public:
  explicit StreakBadgeModel(QObject* parent = nullptr);
  StreakBadgeModel(StateContainer* container, QObject* parent);

  int streak() const { return _streak; }

 signals:
  void streakChanged();

 private:
  void requery();

  VmValue<int> _streak{this, &StreakBadgeModel::streakChanged};
};

// Writes a status for the current moment's day, not awaited; a failure is one diagnostic line.
void logPrayerNow(StateContainer& container, QObject* context, const QString& prayer, PrayerStatus status);
