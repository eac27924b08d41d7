#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/domain/prayer/prayer_times.h"
#include "app/domain/shalat/prayer_log_repo.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// One of today's rows of the tracker.
struct TrackerRow {
  QString prayer;
  PrayerStatus status = PrayerStatus::notLogged;
  bool enabled = true;  // from the prayer's time on, or always without times
  QString time;         // "Hm" (04:35), empty without times
  friend bool operator==(const TrackerRow&, const TrackerRow&) = default;
};

// One day of the 30-day map.
struct HeatCell {
  QString key;  // "yyyy-MM-dd"
  int day = 0;  // day of the month
  int count = 0;
  friend bool operator==(const HeatCell&, const HeatCell&) = default;
};

// The rules of the tracker's parts, without the screen.
namespace tracker {
// Today's five rows at `now` over today's log (notLogged where it has nothing).
std::vector<TrackerRow> rowsAt(const QDateTime& now, const std::optional<PrayerTimes>& times, const PrayerDayMap& log);
// The cells of the map: the days of the counts, oldest first (the counts come today first).
std::vector<HeatCell> heatCells(const PrayerDailyCounts& counts);
// The cell's fill: the primary colour at 0.08 for no prayer, else 0.18 n + 0.18 up to 0.95.
double heatAlpha(int count);
}  // namespace tracker

// The prayer tracker: today's count and streak, today's rows with their status picker, the
// 30-day map and the 30-day breakdown by status. Every change of today's log, and every new day,
// runs the four queries again; the rows' enabling follows the minute tick.
class PrayerTrackerScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int todayCount READ todayCount NOTIFY todayCountChanged)
  Q_PROPERTY(int streak READ streak NOTIFY streakChanged)
  Q_PROPERTY(bool rowsReady READ rowsReady NOTIFY rowsReadyChanged)
  // Why today's rows could not be read (shown in the rows box in place of the spinner); empty
  // while they load or once they are read.
  Q_PROPERTY(QString rowsError READ rowsError NOTIFY rowsErrorChanged)
  Q_PROPERTY(LiveListModel* rows READ rows CONSTANT)
  Q_PROPERTY(LiveListModel* heat READ heat CONSTANT)
  Q_PROPERTY(LiveListModel* breakdown READ breakdown CONSTANT)

 public:
  explicit PrayerTrackerScreenModel(QObject* parent = nullptr);
  PrayerTrackerScreenModel(StateContainer* container, QObject* parent);

  int todayCount() const { return _todayCount; }
  int streak() const { return _streak; }
  bool rowsReady() const { return _rowsReady; }
  QString rowsError() const { return _rowsError; }
  LiveListModel* rows() const { return _rows.model(); }
  LiveListModel* heat() const { return _heat.model(); }
  LiveListModel* breakdown() const { return _breakdown.model(); }

  // The picker's choice ("inJamaah", ..., "notLogged" clears): written for the current moment's
  // day, not awaited; then the review hook.
  Q_INVOKABLE void setStatus(const QString& prayer, const QString& status);

 signals:
  void todayCountChanged();
  void streakChanged();
  void rowsReadyChanged();
  void rowsErrorChanged();

 private:
  struct Total {
    PrayerStatus status;
    int count;
  };

  void start();
  void rebuildRows();
  void requery();

  VmValue<int> _todayCount{this, &PrayerTrackerScreenModel::todayCountChanged};
  VmValue<int> _streak{this, &PrayerTrackerScreenModel::streakChanged};
  VmValue<bool> _rowsReady{this, &PrayerTrackerScreenModel::rowsReadyChanged};
  VmValue<QString> _rowsError{this, &PrayerTrackerScreenModel::rowsErrorChanged};
  LiveList<TrackerRow> _rows;
  LiveList<HeatCell> _heat;
  LiveList<Total> _breakdown;
};
