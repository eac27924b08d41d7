#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

#include <memory>

namespace tavrel::host {

// One instance per user session. The first instance holds a lock file in a folder of the user's
// own (the runtime folder) and listens on a local socket beside it; both are reachable only by this
// user. A later instance may send exactly one request, "activate", which asks the first to show
// its window.
//
// The folder is never a shared one: it must be a real folder owned by the user and closed to
// everybody else (0700). Where no such folder can be had, the program runs without the guard (one
// diagnostic line) rather than letting another user keep it from starting.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // `runtimeDir`: the user's runtime folder, injected by tests, created 0700 when missing.
  // `expectedOwner`: the user id the folder must belong to; -1 for the user running the process.
  explicit SingleInstance(QString runtimeDir, QObject* parent = nullptr, qint64 expectedOwner = -1);
  ~SingleInstance() override;

  // True when this process is the first instance (it then takes activation requests), or when it
  // runs without the guard.
  bool acquire();
  bool guarded() const { return _lock != nullptr; }

  // From a later instance: asks the first to show itself. False when no first instance answered
  // within the time limit.
  static bool requestActivation(const QString& runtimeDir, int timeoutMs = 2000);

  // XDG_RUNTIME_DIR, or else a folder of this user's own in the temporary folder ("tavrel-<uid>").
  static QString defaultRuntimeDir();

  // Why the folder cannot hold the guard (created 0700 when missing), or nothing when it can.
  static QString folderProblem(const QString& dir, qint64 expectedOwner = -1);

 signals:
  void activationRequested();

 private:
  void onNewConnection();

  QString _runtimeDir;
  qint64 _expectedOwner;
  std::unique_ptr<QLockFile> _lock;
  QLocalServer _server;
};

}  // namespace tavrel::host
