#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/features/calendar/data/hijri_month.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>
#include <utility>

// The Hijri calendar: one month as a grid from Sunday with the Gregorian day in each cell, the
// fasts and events of the month, the days with history, the fixed upcoming dates, and the day
// sheet of a marked day. The month follows today's Hijri date until the month buttons move it; the
// source line tells whether the month rests on the official starts of the user's country.
class CalendarScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString kicker READ kicker NOTIFY kickerChanged)
  Q_PROPERTY(QString monthName READ monthName NOTIFY monthNameChanged)
  Q_PROPERTY(QString rangeLine READ rangeLine NOTIFY rangeLineChanged)
  Q_PROPERTY(LiveListModel* cells READ cells CONSTANT)
  Q_PROPERTY(bool historyLegend READ historyLegend NOTIFY historyLegendChanged)
  Q_PROPERTY(LiveListModel* upcoming READ upcoming CONSTANT)
  // The day sheet of the day last selected.
  Q_PROPERTY(QString dayTitle READ dayTitle NOTIFY dayTitleChanged)
  Q_PROPERTY(QString dayKind READ dayKind NOTIFY dayKindChanged)
  Q_PROPERTY(QString dayDateLine READ dayDateLine NOTIFY dayDateLineChanged)
  Q_PROPERTY(QString dayDescription READ dayDescription NOTIFY dayDescriptionChanged)
  Q_PROPERTY(LiveListModel* dayHistory READ dayHistory CONSTANT)

 public:
  explicit CalendarScreenModel(QObject* parent = nullptr);
  CalendarScreenModel(StateContainer* container, QObject* parent);

  QString kicker() const { return _kicker; }
  QString monthName() const { return _monthName; }
  QString rangeLine() const { return _rangeLine; }
  LiveListModel* cells() const { return _cells.model(); }
  bool historyLegend() const { return _historyLegend; }
  LiveListModel* upcoming() const { return _upcoming.model(); }
  QString dayTitle() const { return _dayTitle; }
  QString dayKind() const { return _dayKind; }
  QString dayDateLine() const { return _dayDateLine; }
  QString dayDescription() const { return _dayDescription; }
  LiveListModel* dayHistory() const { return _dayHistory.model(); }

  // The previous (-1) or next (+1) month; at the table's ends the month stays.
  Q_INVOKABLE void shift(int delta);
  // Fills the day sheet for a day of the shown month; false (and nothing filled) for a day with
  // neither an event nor history.
  Q_INVOKABLE bool selectDay(int day);

  // The shown month as (year, month).
  std::pair<int, int> shownMonth() const { return _shown; }

  // A cell of the grid: a blank before the first day, or a day.
  struct Cell {
    QString key;  // "blank-0".., "day-1"..
    int day = 0;  // 0 for a blank
    int gregorianDay = 0;
    bool today = false;
    QString eventKind;  // "", "fasting" or "event"
    bool history = false;
    friend bool operator==(const Cell&, const Cell&) = default;
  };
  struct HistoryRow {
    QString id;
    QString title;
    QString year;
    friend bool operator==(const HistoryRow&, const HistoryRow&) = default;
  };

 signals:
  void kickerChanged();
  void monthNameChanged();
  void rangeLineChanged();
  void historyLegendChanged();
  void dayTitleChanged();
  void dayKindChanged();
  void dayDateLineChanged();
  void dayDescriptionChanged();

 private:
  void rebuild();

  std::optional<std::pair<int, int>> _month;  // none: today's month
  std::pair<int, int> _shown{1447, 1};        // the month shown, as read by the header and the sheet
  VmValue<QString> _kicker{this, &CalendarScreenModel::kickerChanged};
  VmValue<QString> _monthName{this, &CalendarScreenModel::monthNameChanged};
  VmValue<QString> _rangeLine{this, &CalendarScreenModel::rangeLineChanged};
  VmValue<bool> _historyLegend{this, &CalendarScreenModel::historyLegendChanged};
  VmValue<QString> _dayTitle{this, &CalendarScreenModel::dayTitleChanged};
  VmValue<QString> _dayKind{this, &CalendarScreenModel::dayKindChanged};
  VmValue<QString> _dayDateLine{this, &CalendarScreenModel::dayDateLineChanged};
  VmValue<QString> _dayDescription{this, &CalendarScreenModel::dayDescriptionChanged};
  LiveList<Cell> _cells;
  LiveList<UpcomingRow> _upcoming;
  LiveList<HistoryRow> _dayHistory;
};

namespace calendar_detail {
// The month the screen opens at: today's, or for a today outside the table the nearest end month.
std::pair<int, int> openingMonth(const HijriCalendar& today, QDate date);
// "fasting" or "event".
QString kindName(CalendarEventKind kind);
}  // namespace calendar_detail
