#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/features/hajj/data/umrah_counter_store.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

class AppLocalizations;

// "/hajj/counter": seven rounds of tawaf or seven laps of sa'i, one tap each, kept for six hours
// in the preferences so that leaving the screen or restarting the program loses nothing. A tap
// asks for a click (a heavy knock on the seventh) while `dhikrVibrate` is on; every change is
// saved with a fresh time, and a failed save or clear is logged and the count on screen stays.
class UmrahCounterModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // "say" for sa'i; anything else counts tawaf.
  Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
  Q_PROPERTY(int count READ count NOTIFY changed)
  Q_PROPERTY(int rounds READ rounds CONSTANT)
  Q_PROPERTY(bool done READ done NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString progress READ progress NOTIFY changed)
  Q_PROPERTY(QString hint READ hint NOTIFY changed)
  Q_PROPERTY(QString counterLabel READ counterLabel NOTIFY changed)
  // The mode's supplications in the interface language: when, arabic, trans, meaning, source; in
  // Arabic the transliteration and the meaning are empty.
  Q_PROPERTY(LiveListModel* dhikr READ dhikr CONSTANT)

 public:
  explicit UmrahCounterModel(QObject* parent = nullptr);
  UmrahCounterModel(StateContainer* container, QObject* parent);

  // The line under the count: the round (or the lap with its two hills) about to be walked, or
  // the done text once all seven are.
  static QString progressText(UmrahMode mode, int count, const AppLocalizations& texts);

  QString mode() const { return umrahModeName(_mode); }
  void setMode(const QString& mode);
  int count() const { return _count; }
  int rounds() const { return UmrahCounterStore::kRounds; }
  bool done() const { return _count >= UmrahCounterStore::kRounds; }
  QString title() const;
  QString progress() const;
  QString hint() const;
  QString counterLabel() const;
  LiveListModel* dhikr() const { return _dhikr.model(); }

  Q_INVOKABLE void tap();
  Q_INVOKABLE void undo();
  // Sets the count back to 0 and removes the stored record (the screen asks first).
  Q_INVOKABLE void reset();

 signals:
  void changed();

 private:
  struct DhikrRow {
    int index = 0;
    QString when;
    QString arabic;
    QString trans;
    QString meaning;
    QString source;
    bool operator==(const DhikrRow&) const = default;
  };

  void rebuildDhikr();
  void set(int count);

  UmrahMode _mode = UmrahMode::tawaf;
  int _count = 0;
  UmrahCounterStore _store;
  LiveList<DhikrRow> _dhikr{this,
                            [](const DhikrRow& r) { return LiveListModel::Key(r.index); },
                            {{"when", [](const DhikrRow& r) { return QVariant(r.when); }},
                             {"arabic", [](const DhikrRow& r) { return QVariant(r.arabic); }},
                             {"trans", [](const DhikrRow& r) { return QVariant(r.trans); }},
                             {"meaning", [](const DhikrRow& r) { return QVariant(r.meaning); }},
                             {"source", [](const DhikrRow& r) { return QVariant(r.source); }}}};
};
