#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/features/dashboard/data/home_board.h"

#include <functional>

// The home's mosque board while the device stands half-folded: the frame of the current second
// (see homeBoardFrame), repainted just after each whole second of the clock. The display is kept awake from the
// board's start to its end (the board's destruction: close pressed, posture changed, tab left).
class PeriodTicker;

class MosqueBoardModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString clock READ clock NOTIFY clockChanged)
  Q_PROPERTY(QString seconds READ seconds NOTIFY secondsChanged)
  Q_PROPERTY(QString dateLine READ dateLine NOTIFY dateLineChanged)
  Q_PROPERTY(QString locationLabel READ locationLabel NOTIFY locationLabelChanged)
  Q_PROPERTY(bool hasTimes READ hasTimes NOTIFY hasTimesChanged)
  Q_PROPERTY(bool hasNext READ hasNext NOTIFY hasNextChanged)
  Q_PROPERTY(QString nextPrayer READ nextPrayer NOTIFY nextPrayerChanged)
  Q_PROPERTY(QString nextTime READ nextTime NOTIFY nextTimeChanged)
  Q_PROPERTY(QString countdown READ countdown NOTIFY countdownChanged)
  // prayer, time, isNext, isPast, isSunrise
  Q_PROPERTY(LiveListModel* cells READ cells CONSTANT)

 public:
  using KeepAwake = std::function<void(bool)>;
  explicit MosqueBoardModel(QObject* parent = nullptr);
  // `keepAwake` switches the display's keep-awake (DeviceChannel::keepScreenOn by default).
  MosqueBoardModel(StateContainer* container, KeepAwake keepAwake, QObject* parent);
  ~MosqueBoardModel() override;

  QString clock() const { return _clock; }
  QString seconds() const { return _seconds; }
  QString dateLine() const { return _dateLine; }
  QString locationLabel() const { return _locationLabel; }
  bool hasTimes() const { return _hasTimes; }
  bool hasNext() const { return _hasNext; }
  QString nextPrayer() const { return _nextPrayer; }
  QString nextTime() const { return _nextTime; }
  QString countdown() const { return _countdown; }
  LiveListModel* cells() const { return _cells.model(); }

  // One repaint at the clock's current second (the ticker calls it).
  void tick();
  bool ticking() const;

 signals:
  void clockChanged();
  void secondsChanged();
  void dateLineChanged();
  void locationLabelChanged();
  void hasTimesChanged();
  void hasNextChanged();
  void nextPrayerChanged();
  void nextTimeChanged();
  void countdownChanged();

 private:
  KeepAwake _keepAwake;
  PeriodTicker* _ticker = nullptr;
  VmValue<QString> _clock{this, &MosqueBoardModel::clockChanged};
  VmValue<QString> _seconds{this, &MosqueBoardModel::secondsChanged};
  VmValue<QString> _dateLine{this, &MosqueBoardModel::dateLineChanged};
  VmValue<bool> _hasTimes{this, &MosqueBoardModel::hasTimesChanged};
  VmValue<bool> _hasNext{this, &MosqueBoardModel::hasNextChanged};
  VmValue<QString> _nextPrayer{this, &MosqueBoardModel::nextPrayerChanged};
  VmValue<QString> _nextTime{this, &MosqueBoardModel::nextTimeChanged};
  VmValue<QString> _countdown{this, &MosqueBoardModel::countdownChanged};
  VmValue<QString> _locationLabel{this, &MosqueBoardModel::locationLabelChanged};
  LiveList<HomeBoardCell> _cells;
};
