#pragma once

#include "app/core/viewmodel/view_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The Ramadan screen: the day of Ramadan (or the current Hijri month outside it), whether the fast
// is running and how long until iftar, and today's Imsak, end of suhoor, iftar and tarawih times.
// The lines follow the minute and the day, so a window left open stays right.
class RamadanScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString kicker READ kicker NOTIFY kickerChanged)
  Q_PROPERTY(QString monthLine READ monthLine NOTIFY monthLineChanged)
  Q_PROPERTY(QString statusLine READ statusLine NOTIFY statusLineChanged)
  Q_PROPERTY(bool hasTimes READ hasTimes NOTIFY hasTimesChanged)
  Q_PROPERTY(LiveListModel* rows READ rows CONSTANT)
  // The du'a for breaking the fast and its source.
  Q_PROPERTY(QString iftarDua READ iftarDua CONSTANT)
  Q_PROPERTY(QString iftarDuaSource READ iftarDuaSource CONSTANT)

 public:
  explicit RamadanScreenModel(QObject* parent = nullptr);
  RamadanScreenModel(StateContainer* container, QObject* parent);

  QString kicker() const { return _kicker; }
  QString monthLine() const { return _monthLine; }
  QString statusLine() const { return _statusLine; }
  bool hasTimes() const { return _hasTimes; }
  LiveListModel* rows() const { return _rows.model(); }
  static QString iftarDua();
  static QString iftarDuaSource() { return QStringLiteral("Abu Dawud 2357"); }

  // A row of the today card: a label and a time.
  struct Row {
    QString key;  // the label's text key
    QString label;
    QString value;  // "04:38"
    friend bool operator==(const Row&, const Row&) = default;
  };

 signals:
  void kickerChanged();
  void monthLineChanged();
  void statusLineChanged();
  void hasTimesChanged();

 private:
  void rebuild();

  VmValue<QString> _kicker{this, &RamadanScreenModel::kickerChanged};
  VmValue<QString> _monthLine{this, &RamadanScreenModel::monthLineChanged};
  VmValue<QString> _statusLine{this, &RamadanScreenModel::statusLineChanged};
  VmValue<bool> _hasTimes{this, &RamadanScreenModel::hasTimesChanged};
  LiveList<Row> _rows;
};
