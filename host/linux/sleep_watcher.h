#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

class QDBusMessage;

namespace tavrel::host {

// Turns logind's PrepareForSleep signal into sleep and wake notices. Only the owner of the name
// org.freedesktop.login1 is listened to: another peer on the bus cannot fake a sleep.
//
// While running it holds a logind "delay" inhibitor for sleep, so the system waits for the program
// before it sleeps: the inhibitor is released once the sleep notice has been answered (or after
// `answerWait`), and a new one is taken after waking.
class SleepWatcher : public QObject {
  Q_OBJECT
 public:
  // `answered` is run by the receiver of a sleep notice once it has been handled.
  using SleepNotice = std::function<void(std::function<void()> answered)>;

  SleepWatcher(QDBusConnection system, std::chrono::milliseconds answerWait = std::chrono::seconds(4),
               QObject* parent = nullptr);

  void setHandlers(SleepNotice willSleep, std::function<void()> didWake);
  bool listening() const { return _listening; }
  bool holdsDelayLock() const { return _lock.isValid(); }

 signals:
  // After the delay lock was taken or released (for tests and traces).
  void lockChanged();

 private slots:
  void onPrepareForSleep(const QDBusMessage& message);

 private:
  void takeDelayLock();
  void releaseDelayLock();

  QDBusConnection _system;
  bool _listening = false;
  bool _asking = false;
  QDBusUnixFileDescriptor _lock;
  QTimer _answerTimer;
  quint64 _sleepSerial = 0;
  SleepNotice _willSleep;
  std::function<void()> _didWake;
};

}  // namespace tavrel::host
