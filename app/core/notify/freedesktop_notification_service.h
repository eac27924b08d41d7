#pragma once

#include "app/core/notify/notification_service.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QTimer>

#include <functional>

// The notification service of a Linux desktop: the session bus's org.freedesktop.Notifications
// shows, and a scheduler of our own keeps what is due later, since the server keeps nothing for
// later and nothing is shown while the program is closed.
//
// Scheduler: one timer, armed for the next due record but never more than `maxTimerMs` ahead, and
// every check compares the records with the wall clock. A change of the clock or a suspend thus
// neither loses a record nor shifts it: a record whose moment passed while the timer waited is
// shown at the next check. A shown record is no longer pending.
//
// Calls to the server are asynchronous with a time limit (`callTimeoutMs`): a missing, slow or
// failing server fails the operation (the scheduler's own deliveries log one line) and never
// holds the interface. Signals are taken only from the connection that owns
// org.freedesktop.Notifications and only for notifications this service showed.
class FreedesktopNotificationService : public QObject, public NotificationService {
  Q_OBJECT
 public:
  using Clock = std::function<QDateTime()>;

  static constexpr const char* kService = "org.freedesktop.Notifications";
  static constexpr const char* kPath = "/org/freedesktop/Notifications";
  static constexpr const char* kInterface = "org.freedesktop.Notifications";

  explicit FreedesktopNotificationService(QDBusConnection bus, Clock clock = {}, QObject* parent = nullptr);
  ~FreedesktopNotificationService() override;

  QFuture<void> initialise(const NotificationInitSettings& settings, NotificationTapHandler onTap) override;
  QFuture<void> scheduleAt(const NotificationRequest& request, const QDateTime& when) override;
  QFuture<void> show(const NotificationRequest& request) override;
  QFuture<void> cancel(int id) override;
  QFuture<QList<int>> pendingIds() override;
  QFuture<std::optional<NotificationTapEvent>> launchDetails() override;

  void setCallTimeout(int ms) { _callTimeoutMs = ms; }
  void setMaxTimerInterval(int ms) { _maxTimerMs = ms; }
  // Shows what is due and re-arms the timer (the timer calls it; tests call it after moving the
  // clock).
  void checkDue();
  // When the timer fires next (invalid when idle); for tests.
  int timerRemainingMs() const { return _timer.isActive() ? _timer.remainingTime() : -1; }

 private slots:
  void onActionInvoked(uint serverId, const QString& actionKey, const QDBusMessage& message);
  void onNotificationClosed(uint serverId, uint reason, const QDBusMessage& message);

 private:
  struct Pending {
    NotificationRequest request;
    QDateTime when;
  };
  struct Shown {
    int id = 0;
    std::optional<QString> payload;
    QString owner;  // the unique bus name of the server that showed it
  };

  QDateTime now() const;
  void arm();
  QFuture<void> deliver(const NotificationRequest& request);
  QDBusMessage notifyMessage(const NotificationRequest& request, bool bodyMarkup) const;
  void forgetServerId(uint serverId);

  QDBusConnection _bus;
  Clock _clock;
  QTimer _timer;
  int _callTimeoutMs = 5000;
  int _maxTimerMs = 60000;
  bool _initialised = false;
  NotificationInitSettings _settings;
  NotificationTapHandler _onTap;
  QMap<int, Pending> _pending;
  QHash<int, uint> _serverIdOf;  // our id → the server's id of its last notification
  QHash<uint, Shown> _shown;     // the server's id → ours
  QHash<int, int> _generation;   // per id, bumped by each show and cancel
};
