#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/features/prayer_times/data/timetable.h"

#include <QDate>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

// The month timetable: the shown month (the current one on a new visit) with its rows, month
// navigation, and the printed document (print, save as PDF). Rows follow the settings, the Hijri
// service and the interface language; the month stays as the chevrons set it.
class TimetableScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasPlace READ hasPlace NOTIFY hasPlaceChanged)
  Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY monthTitleChanged)
  Q_PROPERTY(bool hasImsak READ hasImsak NOTIFY hasImsakChanged)
  Q_PROPERTY(bool outsideHijriRange READ outsideHijriRange NOTIFY outsideHijriRangeChanged)
  Q_PROPERTY(QString fileName READ fileName NOTIFY fileNameChanged)
  Q_PROPERTY(LiveListModel* rows READ rows CONSTANT)
  // The index of today's row, -1 in another month.
  Q_PROPERTY(int todayRow READ todayRow NOTIFY todayRowChanged)

 public:
  explicit TimetableScreenModel(QObject* parent = nullptr);
  TimetableScreenModel(StateContainer* container, QObject* parent);

  bool hasPlace() const { return _hasPlace; }
  QString monthTitle() const { return _monthTitle; }
  bool hasImsak() const { return _hasImsak; }
  bool outsideHijriRange() const { return _outsideHijriRange; }
  QString fileName() const { return _fileName; }
  LiveListModel* rows() const { return _rows.model(); }
  int todayRow() const { return _todayRow; }
  QDate month() const { return _month; }
  const std::vector<TimetableRow>& timetable() const { return _timetable; }

  Q_INVOKABLE void previousMonth();
  Q_INVOKABLE void nextMonth();
  void showMonth(QDate month);

  // The document of the shown month; empty with `error` set when it cannot be made.
  QByteArray document(QString* error = nullptr) const;
  // Builds the document, asks where to save it and writes it whole. The message to show: "Saved.",
  // "Save failed: ..." or nothing (cancelled).
  Q_INVOKABLE QString savePdf();
  // Builds the pages and hands them to the print dialog.
  Q_INVOKABLE void printDocument();

  struct Row {
    int day = 0;
    QString date;       // "Mon 7" in the language
    QString hijri;      // "1 Ramaḍān"
    QString imsak;      // "04:28" or empty
    QStringList times;  // six "Hm" times
    bool today = false;
    friend bool operator==(const Row&, const Row&) = default;
  };

 signals:
  void hasPlaceChanged();
  void monthTitleChanged();
  void hasImsakChanged();
  void outsideHijriRangeChanged();
  void fileNameChanged();
  void todayRowChanged();

 private:
  void start();
  void rebuild();
  QString language() const;

  QDate _month;
  std::vector<TimetableRow> _timetable;
  VmValue<bool> _hasPlace{this, &TimetableScreenModel::hasPlaceChanged};
  VmValue<QString> _monthTitle{this, &TimetableScreenModel::monthTitleChanged};
  VmValue<bool> _hasImsak{this, &TimetableScreenModel::hasImsakChanged};
  VmValue<bool> _outsideHijriRange{this, &TimetableScreenModel::outsideHijriRangeChanged};
  VmValue<QString> _fileName{this, &TimetableScreenModel::fileNameChanged};
  VmValue<int> _todayRow{this, &TimetableScreenModel::todayRowChanged, -1};
  LiveList<Row> _rows{this,
                      [](const Row& r) { return qint64(r.day); },
                      {{"day", [](const Row& r) { return r.day; }},
                       {"date", [](const Row& r) { return r.date; }},
                       {"hijri", [](const Row& r) { return r.hijri; }},
                       {"imsak", [](const Row& r) { return r.imsak; }},
                       {"times", [](const Row& r) { return r.times; }},
                       {"today", [](const Row& r) { return r.today; }}}};
};
