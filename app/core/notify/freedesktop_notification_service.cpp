/*
 * Shows desktop notifications through D-Bus calls to the notification server and holds scheduled
 * ones in memory until they are due. Requests wait in _pending, one timer is armed for the
 * earliest, and checkDue() passes those that are due to deliver(). That sends Notify and records
 * the server's id in _serverIdOf and _shown, by which the signal handlers match taps and closings
 * to our notifications. A generation number per id marks replies overtaken by a later show or
 * cancel. initialise() must come before scheduling, showing or cancelling.
 */
#include "app/core/notify/freedesktop_notification_service.h"

#include "app/core/notify/notify_log.h"
#include "app/core/util/diag.h"

#include <QDBusPendingCallWatcher>
#include <QPromise>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

template <typename T>
QFuture<T> failed(const QString& what) {
  return QtFuture::makeExceptionalFuture<T>(std::make_exception_ptr(std::runtime_error(what.toStdString())));
}

// One method call with a time limit; the future holds the reply or fails with the error's text.
// It finishes from the event loop, also when the bus is not connected.
QFuture<QDBusMessage> callAsync(const QDBusConnection& bus, const QDBusMessage& message, int timeoutMs,
                                QObject* context) {
  // QPromise can't be copied, so a shared pointer lets the slot's lambda keep it alive until the
  // reply arrives.
  auto promise = std::make_shared<QPromise<QDBusMessage>>();
  promise->start();
  QFuture<QDBusMessage> future = promise->future();
  // The context owns the watcher. If it is destroyed first, the lambda and its promise go too, and
  // the unfinished future ends as cancelled.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, timeoutMs), context);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [promise](QDBusPendingCallWatcher* w) {
    // Deleted later because the watcher is still emitting its own signal here.
    w->deleteLater();
    const QDBusMessage reply = w->reply();
    if (reply.type() == QDBusMessage::ErrorMessage) {
      const QString text = reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
      promise->setException(std::make_exception_ptr(std::runtime_error(text.toStdString())));
    } else {
      promise->addResult(reply);
    }
    promise->finish();
  });
  return future;
}

QDBusMessage serverCall(const QString& method) {
  return QDBusMessage::createMethodCall(QString::fromLatin1(FreedesktopNotificationService::kService),
                                        QString::fromLatin1(FreedesktopNotificationService::kPath),
                                        QString::fromLatin1(FreedesktopNotificationService::kInterface), method);
}

}  // namespace

FreedesktopNotificationService::FreedesktopNotificationService(QDBusConnection bus, Clock clock, QObject* parent)
    : QObject(parent), _bus(std::move(bus)), _clock(std::move(clock)) {
  _timer.setSingleShot(true);
  // Qt's default coarse timers may be off by 5%, which is 30 seconds on a ten-minute wait.
  _timer.setTimerType(Qt::PreciseTimer);
  connect(&_timer, &QTimer::timeout, this, &FreedesktopNotificationService::checkDue);
}

FreedesktopNotificationService::~FreedesktopNotificationService() {
  if (!_initialised) return;
  const QString service = QString::fromLatin1(kService), path = QString::fromLatin1(kPath),
                iface = QString::fromLatin1(kInterface);
  _bus.disconnect(service, path, iface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString, QDBusMessage)));
  _bus.disconnect(service, path, iface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint, QDBusMessage)));
}

QDateTime FreedesktopNotificationService::now() const { return _clock ? _clock() : QDateTime::currentDateTime(); }

// A repeated call replaces the settings and the tap handler but does not connect the signals
// again, as a second connection would report each tap twice.
QFuture<void> FreedesktopNotificationService::initialise(const NotificationInitSettings& settings,
                                                         NotificationTapHandler onTap) {
  _settings = settings;
  _onTap = std::move(onTap);
  if (!_initialised) {
    // Giving the service's name makes QtDBus take these signals only from its current owner.
    const QString service = QString::fromLatin1(kService), path = QString::fromLatin1(kPath),
                  iface = QString::fromLatin1(kInterface);
    const bool actions = _bus.connect(service, path, iface, QStringLiteral("ActionInvoked"), this,
                                      SLOT(onActionInvoked(uint, QString, QDBusMessage)));
    const bool closed = _bus.connect(service, path, iface, QStringLiteral("NotificationClosed"), this,
                                     SLOT(onNotificationClosed(uint, uint, QDBusMessage)));
    // A failed connection is only logged: notifications can still be sent, but taps or closings
    // may go unnoticed.
    if (!actions || !closed) {
      diag(lcNotif(), "taps unavailable",
           _bus.isConnected() ? _bus.lastError().message() : QStringLiteral("no session bus"));
    }
  }
  _initialised = true;
  return QtFuture::makeReadyFuture();
}

QFuture<void> FreedesktopNotificationService::scheduleAt(const NotificationRequest& request, const QDateTime& when) {
  if (!_initialised) return failed<void>(QStringLiteral("notifications not initialised"));
  if (!when.isValid()) return failed<void>(QStringLiteral("invalid moment"));
  // A moment equal to now counts as past and is refused.
  if (when <= now()) {
    return failed<void>(QStringLiteral("moment in the past: ") + when.toString(Qt::ISODateWithMs));
  }
  // Inserting under an id already waiting replaces that request, so an id has at most one
  // scheduled moment. The new one may be the earliest, hence the re-arming.
  _pending.insert(request.id, Pending{request, when});
  arm();
  return QtFuture::makeReadyFuture();
}

QFuture<void> FreedesktopNotificationService::show(const NotificationRequest& request) {
  if (!_initialised) return failed<void>(QStringLiteral("notifications not initialised"));
  // Showing an id now drops its scheduled request, which would otherwise appear a second time.
  if (_pending.remove(request.id) > 0) arm();
  return deliver(request);
}

// Covers the three stages an id can be in: still scheduled, sent but unanswered, and on screen. An
// id in none of them succeeds without a call to the server.
QFuture<void> FreedesktopNotificationService::cancel(int id) {
  if (!_initialised) return failed<void>(QStringLiteral("notifications not initialised"));
  if (_pending.remove(id) > 0) arm();
  ++_generation[id];  // a notification on its way to the server is closed when it arrives
  const auto found = _serverIdOf.constFind(id);
  if (found == _serverIdOf.constEnd()) return QtFuture::makeReadyFuture();
  // Copied out first, because forgetServerId() removes the entry that the iterator points to.
  const uint serverId = *found;
  forgetServerId(serverId);
  QDBusMessage close = serverCall(QStringLiteral("CloseNotification"));
  close << serverId;
  return callAsync(_bus, close, _callTimeoutMs, this).then([](const QDBusMessage&) {});
}

QFuture<QList<int>> FreedesktopNotificationService::pendingIds() {
  if (!_initialised) return failed<QList<int>>(QStringLiteral("notifications not initialised"));
  return QtFuture::makeReadyFuture(_pending.keys());  // a QMap's keys are ascending
}

QFuture<std::optional<NotificationTapEvent>> FreedesktopNotificationService::launchDetails() {
  // Nothing is shown while the program is closed, so no tap can have started it.
  return QtFuture::makeReadyFuture(std::optional<NotificationTapEvent>());
}

void FreedesktopNotificationService::checkDue() {
  const QDateTime current = now();
  // Due requests leave _pending before the first is delivered, so none is sent twice. If the timer
  // fired before anything was due, the list stays empty and arm() sets the next wait.
  std::vector<Pending> due;
  for (auto it = _pending.begin(); it != _pending.end();) {
    if (it->when <= current) {
      due.push_back(*it);
      it = _pending.erase(it);
    } else {
      ++it;
    }
  }
  // The map is ordered by id, not time: with id 3 due at 05:01 and id 7 at 05:00, sorting puts 7
  // first. Equal moments keep ascending ids.
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.when < b.when; });
  for (const Pending& record : due) {
    const int id = record.request.id;
    // Taking the future itself makes the continuation run after a failure too. It has already
    // finished, so waitForFinished() doesn't block but rethrows the stored error, which is logged
    // without holding up the other notifications.
    deliver(record.request).then(this, [id](QFuture<void> done) {
      try {
        done.waitForFinished();
      } catch (...) {
        diag(lcNotif(), "notification not shown",
             QString::number(id) + QStringLiteral(": ") + describeCurrentException());
      }
    });
  }
  arm();
}

void FreedesktopNotificationService::arm() {
  if (_pending.isEmpty()) {
    _timer.stop();
    return;
  }
  QDateTime next;
  for (const Pending& record : std::as_const(_pending)) {
    if (!next.isValid() || record.when < next) next = record.when;
  }
  // A moment already past gives 0 and fires from the event loop at once. A distant one is cut to
  // _maxTimerMs; checkDue() then finds nothing due and arms again for the rest.
  const qint64 wait = std::clamp<qint64>(now().msecsTo(next), 0, _maxTimerMs);
  _timer.start(static_cast<int>(wait));
}

QDBusMessage FreedesktopNotificationService::notifyMessage(const NotificationRequest& request, bool bodyMarkup) const {
  QVariantMap hints;
  if (!_settings.desktopEntry.isEmpty()) hints.insert(QStringLiteral("desktop-entry"), _settings.desktopEntry);
  // The notification specification wants urgency as a byte from 0 to 2, hence the uchar; a request
  // for 5 is sent as 2.
  hints.insert(QStringLiteral("urgency"),
               QVariant::fromValue(static_cast<uchar>(std::clamp(request.details.urgency, 0, 2))));
  // Silence wins: a sound name is ignored when the sound is suppressed.
  if (request.details.suppressSound) {
    hints.insert(QStringLiteral("suppress-sound"), true);
  } else if (request.details.soundName) {
    hints.insert(QStringLiteral("sound-name"), *request.details.soundName);
  }
  const QString icon = _settings.iconPath.isEmpty() ? QString() : QUrl::fromLocalFile(_settings.iconPath).toString();
  // A server that renders markup in bodies would read the server-written texts as markup.
  const QString body = bodyMarkup ? request.body.toHtmlEscaped() : request.body;
  // The id the server gave for this request's last notification, so that it is replaced in place;
  // 0 asks for a new one.
  const uint replaces = _serverIdOf.value(request.id, 0);

  QDBusMessage message = serverCall(QStringLiteral("Notify"));
  // Order and types must match the signature of Notify. Actions come as pairs of key and label;
  // "default" is the key sent back for a click on the notification itself. The final -1 leaves the
  // display time to the server.
  message << _settings.appName << replaces << icon << request.title << body
          << QStringList{QStringLiteral("default"), QString()} << hints << qint32(-1);
  return message;
}

QFuture<void> FreedesktopNotificationService::deliver(const NotificationRequest& request) {
  // Every delivery takes a new number, which puts an unanswered earlier one for the same id out of
  // date.
  const int generation = ++_generation[request.id];
  // Asked before each notification, so the choice between escaped and plain body follows the
  // server running now.
  return callAsync(_bus, serverCall(QStringLiteral("GetCapabilities")), _callTimeoutMs, this)
      .then(this,
            [this, request](const QDBusMessage& capabilities) {
              const bool markup =
                  capabilities.arguments().value(0).toStringList().contains(QStringLiteral("body-markup"));
              // The message is built only after the capabilities arrive, so the id to replace is
              // the one known at that point. The step returns a future of its own, which unwrap()
              // flattens.
              return callAsync(_bus, notifyMessage(request, markup), _callTimeoutMs, this);
            })
      .unwrap()
      .then(this, [this, id = request.id, payload = request.payload, generation](const QDBusMessage& reply) {
        // A missing or non-numeric argument also reads as 0, which is never a valid notification
        // id, and so fails the delivery.
        const uint serverId = reply.arguments().value(0).toUInt();
        if (serverId == 0) throw std::runtime_error("the server gave no notification id");
        // For example, show(5) takes generation 1 and cancel(5) raises it to 2; the late reply
        // still carries 1, so its notification is closed instead of recorded.
        if (_generation.value(id) != generation) {
          // Cancelled or shown again while the server answered: this one is out of date.
          if (!_serverIdOf.contains(id) || _serverIdOf.value(id) != serverId) {
            QDBusMessage close = serverCall(QStringLiteral("CloseNotification"));
            close << serverId;
            callAsync(_bus, close, _callTimeoutMs, this);
          }
          return;
        }
        const auto previous = _serverIdOf.constFind(id);
        // The server may answer with a different id than the one to be replaced; the old record
        // then goes, so a tap on it is no longer reported.
        if (previous != _serverIdOf.constEnd() && *previous != serverId) forgetServerId(*previous);
        _serverIdOf.insert(id, serverId);
        // The sender of the reply is kept as owner; both signal handlers compare it, since another
        // server process could hand out the same numbers.
        _shown.insert(serverId, Shown{id, payload, reply.service()});
      });
}

void FreedesktopNotificationService::forgetServerId(uint serverId) {
  const auto shown = _shown.constFind(serverId);
  if (shown == _shown.constEnd()) return;
  // The id may already belong to a newer server id, and that link must stay. This runs before the
  // erase because shown->id lies in the erased entry.
  if (_serverIdOf.value(shown->id) == serverId) _serverIdOf.remove(shown->id);
  _shown.erase(shown);
}

void FreedesktopNotificationService::onActionInvoked(uint serverId, const QString& actionKey,
                                                     const QDBusMessage& message) {
  const auto shown = _shown.constFind(serverId);
  // Only our own notifications, only from the server that showed them.
  if (shown == _shown.constEnd() || message.service() != shown->owner) return;
  if (actionKey != u"default") return;
  // The payload is copied before the handler runs, as the handler may cancel this notification and
  // so remove its record. The record itself stays until the server reports the closing.
  const NotificationTapEvent tap{shown->payload, std::nullopt};
  if (_onTap) _onTap(tap);
}

void FreedesktopNotificationService::onNotificationClosed(uint serverId, uint, const QDBusMessage& message) {
  const auto shown = _shown.constFind(serverId);
  if (shown == _shown.constEnd() || message.service() != shown->owner) return;
  // After this, the next notification with the same id is sent as a new one, with 0 as the id to
  // replace.
  forgetServerId(serverId);
}
