#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/features/tasbih/data/tasbih_state.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

// "/tasbih": the counter over the state machine, the touch feedback through the haptics gateway
// (none while `dhikrVibrate` is off), and the closing variant stored under "tasbih.kalimaCloser"
// (absent reads as 33). The variant is read when the screen opens, so a choice made at once is
// stored; a refused write keeps the choice on screen (the store logs the failure).
class TasbihModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList names READ names CONSTANT)
  Q_PROPERTY(int selected READ selected NOTIFY changed)
  Q_PROPERTY(QString arabic READ arabic NOTIFY changed)
  Q_PROPERTY(QString name READ name NOTIFY changed)
  Q_PROPERTY(int count READ count NOTIFY changed)
  Q_PROPERTY(int target READ target NOTIFY changed)
  Q_PROPERTY(int round READ round NOTIFY changed)
  Q_PROPERTY(double progress READ progress NOTIFY changed)
  Q_PROPERTY(bool closer33 READ closer33 NOTIFY changed)
  Q_PROPERTY(QString counterLabel READ counterLabel NOTIFY changed)

 public:
  explicit TasbihModel(QObject* parent = nullptr);
  TasbihModel(StateContainer* container, QObject* parent);

  QStringList names() const;
  int selected() const { return _state.selected(); }
  QString arabic() const { return _state.preset().arabic; }
  QString name() const { return _state.preset().transliteration; }
  int count() const { return _state.count(); }
  int target() const { return _state.target(); }
  int round() const { return _state.round(); }
  double progress() const { return _state.progress(); }
  bool closer33() const { return _state.closer33(); }
  QString counterLabel() const;
  const tasbih::State& state() const { return _state; }

  Q_INVOKABLE void tap();
  Q_INVOKABLE void reset();
  Q_INVOKABLE void select(int preset);
  Q_INVOKABLE void setCloser33(bool closer33);

 signals:
  void changed();

 private:
  tasbih::State _state;
};
