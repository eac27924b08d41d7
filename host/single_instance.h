#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

#include <memory>

namespace tavrel::host {

// One instance per user session. The first instance holds a lock file in the user's runtime
// folder and listens on a local socket beside it; both are reachable only by this user. A later
// instance may send exactly one request, "activate", which asks the first to show its window.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // `runtimeDir`: the user's runtime folder (XDG_RUNTIME_DIR), injected by tests.
  explicit SingleInstance(QString runtimeDir, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is the first instance; it then takes activation requests.
  bool acquire();

  // From a later instance: asks the first to show itself. False when no first instance answered
  // within the time limit.
  static bool requestActivation(const QString& runtimeDir, int timeoutMs = 2000);

  static QString defaultRuntimeDir();

 signals:
  void activationRequested();

 private:
  void onNewConnection();

  QString _runtimeDir;
  std::unique_ptr<QLockFile> _lock;
  QLocalServer _server;
};

}  // namespace tavrel::host
