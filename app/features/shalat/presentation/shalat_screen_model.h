#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/domain/shalat/prayer_status_cells.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QString>

class AppLocalizations;

// The prayer tab's today page: the day's six times at the saved place with the next one marked and
// the past ones muted, the mosque-mode switch, and today's five prayers as status cells that cycle
// the log on a tap. The marks follow the minute and the day; the cells follow today's log.
class ShalatScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasPlace READ hasPlace NOTIFY hasPlaceChanged)
  Q_PROPERTY(QString placeLabel READ placeLabel NOTIFY placeLabelChanged)
  Q_PROPERTY(LiveListModel* times READ times CONSTANT)
  Q_PROPERTY(bool mosqueMode READ mosqueMode NOTIFY mosqueModeChanged)
  Q_PROPERTY(bool progressReady READ progressReady NOTIFY progressReadyChanged)
  Q_PROPERTY(QString progressLine READ progressLine NOTIFY progressLineChanged)
  Q_PROPERTY(LiveListModel* cells READ cells CONSTANT)

 public:
  explicit ShalatScreenModel(QObject* parent = nullptr);
  ShalatScreenModel(StateContainer* container, QObject* parent);

  bool hasPlace() const { return _hasPlace; }
  QString placeLabel() const { return _placeLabel; }
  LiveListModel* times() const { return _times.model(); }
  bool mosqueMode() const { return _mosqueMode; }
  bool progressReady() const { return _progressReady; }
  QString progressLine() const { return _progressLine; }
  LiveListModel* cells() const { return _cells.model(); }

  // The next status of a prayer of today (not logged, prayed, on time, in congregation, missed,
  // and round again), due or not; then the review hook. Not awaited; a failure is one line.
  Q_INVOKABLE void cycle(const QString& prayer);
  // Stores mosque mode; switching it on pauses the recitation once stored.
  Q_INVOKABLE void setMosqueMode(bool on);

  // A time row of the card.
  struct TimeRow {
    QString prayer;
    QString name;
    QString time;  // "04:38"
    bool past = false;
    bool next = false;
    friend bool operator==(const TimeRow&, const TimeRow&) = default;
  };
  // A progress cell: the status glyph over the short name.
  struct Cell {
    PrayerStatusCell state;
    QString shortName;
    QString name;
    friend bool operator==(const Cell&, const Cell&) = default;
  };

 signals:
  void hasPlaceChanged();
  void placeLabelChanged();
  void mosqueModeChanged();
  void progressReadyChanged();
  void progressLineChanged();

 private:
  void rebuildTimes();
  void rebuildProgress();

  VmValue<bool> _hasPlace{this, &ShalatScreenModel::hasPlaceChanged};
  VmValue<QString> _placeLabel{this, &ShalatScreenModel::placeLabelChanged};
  VmValue<bool> _mosqueMode{this, &ShalatScreenModel::mosqueModeChanged};
  VmValue<bool> _progressReady{this, &ShalatScreenModel::progressReadyChanged};
  VmValue<QString> _progressLine{this, &ShalatScreenModel::progressLineChanged};
  LiveList<TimeRow> _times;
  LiveList<Cell> _cells;
};

namespace shalat_detail {
// The name under a progress cell: the first four letters of the prayer's name for Fajr, Dhuhr and
// Maghrib, the whole name for Asr and Isha, in capitals ("FAJR", "DHUH", "ASR", "MAGH", "ISHA").
// Arabic, which has no capitals and whose words do not shorten by cutting, keeps the whole name.
QString shortName(const AppLocalizations& l, const QString& prayer);
}  // namespace shalat_detail
