#pragma once

#include "app/core/viewmodel/view_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QTimer>

// The quick panel: today's Hijri date, the next prayer with its countdown, the five prayer times
// and the qibla bearing. Rebuilt every 20 seconds while the panel is shown, and when the settings,
// the clock, the Hijri corrections or the language change.
class QuickPanelModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString hijriDate READ hijriDate NOTIFY hijriDateChanged)
  Q_PROPERTY(bool hasPlace READ hasPlace NOTIFY hasPlaceChanged)
  Q_PROPERTY(QString nextName READ nextName NOTIFY nextNameChanged)
  Q_PROPERTY(QString nextTime READ nextTime NOTIFY nextTimeChanged)
  Q_PROPERTY(QString nextIn READ nextIn NOTIFY nextInChanged)
  Q_PROPERTY(QString qibla READ qibla NOTIFY qiblaChanged)
  Q_PROPERTY(LiveListModel* rows READ rows CONSTANT)

 public:
  explicit QuickPanelModel(QObject* parent = nullptr);
  QuickPanelModel(StateContainer* container, QObject* parent);

  QString hijriDate() const { return _hijriDate; }
  bool hasPlace() const { return _hasPlace; }
  QString nextName() const { return _nextName; }
  QString nextTime() const { return _nextTime; }
  QString nextIn() const { return _nextIn; }
  QString qibla() const { return _qibla; }
  LiveListModel* rows() const { return _rows.model(); }

  // Rebuilds now (the periodic timer calls it too).
  Q_INVOKABLE void rebuild();

  struct Row {
    QString prayer;
    QString name;
    QString time;
    bool next = false;
    friend bool operator==(const Row&, const Row&) = default;
  };

 signals:
  void hijriDateChanged();
  void hasPlaceChanged();
  void nextNameChanged();
  void nextTimeChanged();
  void nextInChanged();
  void qiblaChanged();

 private:
  void start();

  QTimer _timer;
  VmValue<QString> _hijriDate{this, &QuickPanelModel::hijriDateChanged};
  VmValue<bool> _hasPlace{this, &QuickPanelModel::hasPlaceChanged};
  VmValue<QString> _nextName{this, &QuickPanelModel::nextNameChanged};
  VmValue<QString> _nextTime{this, &QuickPanelModel::nextTimeChanged};
  VmValue<QString> _nextIn{this, &QuickPanelModel::nextInChanged};
  VmValue<QString> _qibla{this, &QuickPanelModel::qiblaChanged};
  LiveList<Row> _rows{this,
                      [](const Row& r) { return r.prayer; },
                      {{"prayer", [](const Row& r) { return r.prayer; }},
                       {"name", [](const Row& r) { return r.name; }},
                       {"time", [](const Row& r) { return r.time; }},
                       {"next", [](const Row& r) { return r.next; }}}};
};
