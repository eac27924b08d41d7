#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavrel::host {

// The system's notifications of a host that has them as a platform service (Windows toasts),
// reached by the application through the channel "app.tavrel/notifications". Everything is called
// on the UI thread. Failures are the system's error text; an empty text is success.
class HostToasts {
 public:
  struct Identity {
    QString appName;
    QString appUserModelId;
    QString activatorId;  // the toast activator's class id, 8-4-4-4-12 lower-case hexadecimal
    QString iconPath;
  };
  struct Audio {
    QString source;
    bool silent = false;
  };
  struct Toast {
    int id = 0;
    QString title;
    QString body;
    std::optional<QString> payload;
    std::optional<Audio> audio;
  };
  // A tap on a toast, with the payload it carried (none when it carried none).
  using TapHandler = std::function<void(const std::optional<QString>& payload)>;

  virtual ~HostToasts() = default;

  // Registers the identity and starts receiving taps. Taps made before it are kept and passed on.
  virtual QString initialise(const Identity& identity, TapHandler onTap) = 0;
  virtual QString show(const Toast& toast) = 0;
  // Shows the toast once at the moment (milliseconds since 1970 UTC); a past moment is refused.
  virtual QString schedule(const Toast& toast, qint64 atUnixMs) = 0;
  virtual QString cancel(int id) = 0;
  virtual QString pendingIds(QList<int>& ids) = 0;
  // Whether a tap on a toast started this process, and with what payload; `answer` runs once, at
  // once or when the system has delivered the launching tap.
  struct LaunchTap {
    std::optional<QString> payload;
  };
  using LaunchAnswer = std::function<void(const std::optional<LaunchTap>& tap)>;
  virtual void launchTap(LaunchAnswer answer) = 0;
};

// Which tap is which, for a host whose taps arrive through a toast activator: a process that the
// system started for a tap ("-ToastActivated" on its command line) gets that tap as its first
// activation. That one is the launching tap (asked for by `launchTap`, never also passed on as a
// running tap); a later one is a tap while the program runs. Taps before the handler is set are
// kept and passed on when it is.
class ToastTapRouter {
 public:
  explicit ToastTapRouter(bool startedForTap) : _awaitingLaunch(startedForTap), _startedForTap(startedForTap) {}

  // An activation with the toast's launch argument (empty: the toast carried no payload).
  void activated(const QString& argument);
  void setTapHandler(HostToasts::TapHandler handler);
  void launchTap(HostToasts::LaunchAnswer answer);
  // The system has not delivered the launching tap in time: it counts as a tap without payload.
  void launchWaitOver();

 private:
  void answerLaunch();

  bool _awaitingLaunch;
  bool _startedForTap;
  std::optional<HostToasts::LaunchTap> _launch;
  QList<HostToasts::LaunchAnswer> _launchAnswers;
  HostToasts::TapHandler _onTap;
  QList<std::optional<QString>> _keptTaps;
};

}  // namespace tavrel::host
