/*
 * Follows logind's sleep signal and holds its delay lock while the system is awake. The
 * constructor subscribes first and asks for the lock only if that worked. A sleep notice starts
 * the answer timer and calls the handler; the answer or the timer, whichever comes first, drops
 * the lock. A wake notice stops the timer, tells the handler and asks for a new lock. The serial
 * ties each answer to its own notice.
 */
#include "host/linux/sleep_watcher.h"

#include "host/linux/logind_names.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QPointer>

namespace tavrel::host {

SleepWatcher::SleepWatcher(QDBusConnection system, std::chrono::milliseconds answerWait, QObject* parent)
    : QObject(parent), _system(std::move(system)) {
  _answerTimer.setSingleShot(true);
  _answerTimer.setInterval(answerWait);
  connect(&_answerTimer, &QTimer::timeout, this, &SleepWatcher::releaseDelayLock);
  if (!_system.isConnected()) return;
  // With the service named, the bus delivers only signals sent by the name's current owner.
  _listening = _system.connect(kLogindService, kLogindPath, kLogindManager, QStringLiteral("PrepareForSleep"), this,
                               SLOT(onPrepareForSleep(QDBusMessage)));
  if (_listening) takeDelayLock();
}

void SleepWatcher::setHandlers(SleepNotice willSleep, std::function<void()> didWake) {
  _willSleep = std::move(willSleep);
  _didWake = std::move(didWake);
}

void SleepWatcher::onPrepareForSleep(const QDBusMessage& message) {
  const QVariantList args = message.arguments();
  if (args.size() != 1 || args.constFirst().metaType() != QMetaType::fromType<bool>()) return;
  if (args.constFirst().toBool()) {
    const quint64 serial = ++_sleepSerial;
    _answerTimer.start();
    QPointer<SleepWatcher> self(this);
    // The receiver may keep this callback longer than the watcher lives, so it holds a guarded
    // pointer. Waking raises the serial too: an answer to notice 1 that arrives after the wake
    // (serial 2) is ignored and leaves the new lock alone.
    auto answered = [self, serial] {
      // Only the answer to the latest notice lets the system go.
      if (self && self->_sleepSerial == serial) self->releaseDelayLock();
    };
    if (_willSleep) {
      _willSleep(answered);
    } else {
      answered();
    }
  } else {
    ++_sleepSerial;
    _answerTimer.stop();
    if (_didWake) _didWake();
    takeDelayLock();
  }
}

void SleepWatcher::takeDelayLock() {
  // At most one lock is held or on its way; without _asking, a second call before the reply would
  // request another.
  if (_lock.isValid() || _asking) return;
  _asking = true;
  auto call = QDBusMessage::createMethodCall(kLogindService, kLogindPath, kLogindManager, QStringLiteral("Inhibit"));
  call << QStringLiteral("sleep") << QStringLiteral("Tavrel") << QStringLiteral("Withdrawing pending adhan alerts")
       << QStringLiteral("delay");
  auto* watcher = new QDBusPendingCallWatcher(_system.asyncCall(call, 5000), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    _asking = false;
    const QDBusMessage reply = w->reply();
    // A refused, timed-out or empty reply leaves no lock; the next wake notice asks again.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
    const auto fd = reply.arguments().constFirst().value<QDBusUnixFileDescriptor>();
    if (!fd.isValid()) return;
    _lock = fd;
    emit lockChanged();
  });
}

void SleepWatcher::releaseDelayLock() {
  _answerTimer.stop();
  if (!_lock.isValid()) return;
  _lock = QDBusUnixFileDescriptor();  // closing the descriptor lets the system sleep
  emit lockChanged();
}

}  // namespace tavrel::host
