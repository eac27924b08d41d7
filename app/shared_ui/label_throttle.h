#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

// Holds back a label that changes many times a second so that a screen reader hears at most one
// change per interval: the first change after a quiet interval is taken at once; changes inside
// the interval wait, and only the latest of them is taken when the interval ends.
//
// The timer is injected (start a one-shot of N ms, cancel it); the owner calls intervalEnded()
// when the one-shot fires.
class LabelThrottle {
 public:
  struct Timer {
    std::function<void(int ms)> start;
    std::function<void()> cancel;
  };

  LabelThrottle(int intervalMs, Timer timer) : _intervalMs(intervalMs), _timer(std::move(timer)) {}
  LabelThrottle(const LabelThrottle&) = delete;
  LabelThrottle& operator=(const LabelThrottle&) = delete;
  ~LabelThrottle() { dispose(); }

  // The view starts with this label: it is exposed, and an interval begins.
  void start(const QString& label);
  // The view now has this label. Returns true when the exposed label changed.
  bool update(const QString& label);
  // The interval's timer fired. `onScreen` is false when the view is gone from the screen.
  // Returns true when the exposed label changed.
  bool intervalEnded(bool onScreen = true);
  // The view goes: a running interval is cancelled.
  void dispose();

  const QString& shown() const { return _shown; }
  const std::optional<QString>& pending() const { return _pending; }
  bool intervalRunning() const { return _running; }

 private:
  void startInterval();

  int _intervalMs;
  Timer _timer;
  QString _shown;
  std::optional<QString> _pending;
  bool _running = false;
};

// The throttle with a real timer, for QML: `label` in, `shown` out.
class LabelThrottler : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
  Q_PROPERTY(QString shown READ shown NOTIFY shownChanged)
  Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
 public:
  explicit LabelThrottler(QObject* parent = nullptr);
  ~LabelThrottler() override;

  QString label() const { return _label; }
  void setLabel(const QString& label);
  QString shown() const { return _throttle ? _throttle->shown() : _label; }
  int interval() const { return _interval; }
  void setInterval(int ms);

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void labelChanged();
  void shownChanged();
  void intervalChanged();

 private:
  QString _label;
  int _interval = 1000;
  QTimer _timer;
  std::unique_ptr<LabelThrottle> _throttle;
};
