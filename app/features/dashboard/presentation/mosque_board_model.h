#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/features/dashboard/data/home_board.h"

#include <QTimer>

#include <functional>

// The home's mosque board while the device stands half-folded: the frame of the current second
// (see homeBoardFrame), repainted by a one-second ticker. The display is kept awake from the
// board's start to its end (the board's destruction: close pressed, posture changed, tab left).
class MosqueBoardModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString clock READ clock NOTIFY changed)
  Q_PROPERTY(QString seconds READ seconds NOTIFY changed)
  Q_PROPERTY(QString dateLine READ dateLine NOTIFY changed)
  Q_PROPERTY(QString locationLabel READ locationLabel NOTIFY changed)
  Q_PROPERTY(bool hasTimes READ hasTimes NOTIFY changed)
  Q_PROPERTY(bool hasNext READ hasNext NOTIFY changed)
  Q_PROPERTY(QString nextPrayer READ nextPrayer NOTIFY changed)
  Q_PROPERTY(QString nextTime READ nextTime NOTIFY changed)
  Q_PROPERTY(QString countdown READ countdown NOTIFY changed)
  // prayer, time, isNext, isPast, isSunrise
  Q_PROPERTY(LiveListModel* cells READ cells CONSTANT)

 public:
  using KeepAwake = std::function<void(bool)>;
  explicit MosqueBoardModel(QObject* parent = nullptr);
  // `keepAwake` switches the display's keep-awake (DeviceChannel::keepScreenOn by default).
  MosqueBoardModel(StateContainer* container, KeepAwake keepAwake, QObject* parent);
  ~MosqueBoardModel() override;

  QString clock() const { return _frame.get().clock; }
  QString seconds() const { return _frame.get().seconds; }
  QString dateLine() const { return _frame.get().dateLine; }
  QString locationLabel() const { return _locationLabel; }
  bool hasTimes() const { return _frame.get().hasTimes; }
  bool hasNext() const { return _frame.get().hasNext; }
  QString nextPrayer() const { return _frame.get().nextPrayer; }
  QString nextTime() const { return _frame.get().nextTime; }
  QString countdown() const { return _frame.get().countdown; }
  LiveListModel* cells() const { return _cells.model(); }

  // One repaint at the clock's current second (the ticker calls it).
  void tick();
  bool ticking() const { return _ticker.isActive(); }

 signals:
  void changed();

 private:
  KeepAwake _keepAwake;
  QTimer _ticker;
  VmValue<HomeBoardFrame> _frame{this, &MosqueBoardModel::changed};
  VmValue<QString> _locationLabel{this, &MosqueBoardModel::changed};
  LiveList<HomeBoardCell> _cells;
};
