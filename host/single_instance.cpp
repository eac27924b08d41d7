/*
 * Decides whether this process is the first instance and carries the "activate" request between
 * instances. acquire() checks the folder, takes the lock file and only then replaces the socket
 * and listens, so the lock settles who owns the socket. A later process, whose acquire() returned
 * false, calls requestActivation(), which connects, sends the request and waits for the reply. On
 * the first instance's side onNewConnection() checks the peer, collects the bytes and emits
 * activationRequested() before it replies.
 */
#include "host/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

Q_LOGGING_CATEGORY(lcInstance, "tavrel.instance")

namespace tavrel::host {

namespace {
constexpr char kLockName[] = "tavrel-instance.lock";
constexpr char kSocketName[] = "tavrel-instance.sock";
constexpr QByteArrayView kActivate = "activate\n";
constexpr QByteArrayView kDone = "ok\n";

// Only a process of the same user may talk to the first instance.
bool peerIsSameUser(QLocalSocket* socket) {
#ifdef Q_OS_LINUX
  // The kernel supplies these credentials, so the peer cannot state them itself. A failed query
  // counts as another user.
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == getuid();
#else
  Q_UNUSED(socket);
  return true;
#endif
}
}  // namespace

SingleInstance::SingleInstance(QString runtimeDir, QObject* parent, qint64 expectedOwner)
    : QObject(parent), _runtimeDir(std::move(runtimeDir)), _expectedOwner(expectedOwner) {
  connect(&_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

// Closes the socket while the lock is still held; the lock member goes afterwards. A successor can
// therefore only start listening once this process has finished with the socket path.
SingleInstance::~SingleInstance() { _server.close(); }

QString SingleInstance::defaultRuntimeDir() {
#ifdef Q_OS_LINUX
  const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!xdg.isEmpty()) return xdg;
  // With the temporary folder /tmp and user id 1000 this gives /tmp/tavrel-1000.
  return QDir(QDir::tempPath()).filePath(QStringLiteral("tavrel-%1").arg(getuid()));
#else
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir;
#endif
}

QString SingleInstance::folderProblem(const QString& dir, qint64 expectedOwner) {
  if (dir.isEmpty()) return QStringLiteral("no runtime folder");
#ifdef Q_OS_LINUX
  const QByteArray path = QFile::encodeName(dir);
  // Creates without looking first, so nothing can slip in between a check and the creation. A
  // folder that already exists is no error here; the checks below judge it.
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
    return dir + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
  }
  struct stat st {};
  // lstat does not follow a symbolic link, so a link to a folder fails the S_ISDIR test instead of
  // being judged by its target.
  if (::lstat(path.constData(), &st) != 0)
    return dir + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return dir + QStringLiteral(" is not a folder");
  const auto owner = expectedOwner < 0 ? qint64(getuid()) : expectedOwner;
  if (qint64(st.st_uid) != owner) return dir + QStringLiteral(" belongs to another user");
  // Any group or other permission bit refuses the folder: 0700 & 077 is 0 and passes, 0750 & 077
  // is 050 and does not.
  if ((st.st_mode & 077) != 0) return dir + QStringLiteral(" is open to other users");
#else
  Q_UNUSED(expectedOwner);
  if (!QDir().mkpath(dir)) return dir + QStringLiteral(" cannot be created");
#endif
  return {};
}

bool SingleInstance::acquire() {
  if (const QString problem = folderProblem(_runtimeDir, _expectedOwner); !problem.isEmpty()) {
    qCWarning(lcInstance).noquote() << "[instance] running without the single-instance guard:" << problem;
    return true;
  }
  auto lock = std::make_unique<QLockFile>(QDir(_runtimeDir).filePath(QString::fromLatin1(kLockName)));
  lock->setStaleLockTime(0);  // a lock whose process is gone is taken over, however recent
  if (!lock->tryLock(0)) {
    // LockFailedError means another process holds the lock, the one case that makes this a later
    // instance. Other errors let the program start with _lock empty, so guarded() stays false.
    if (lock->error() == QLockFile::LockFailedError) return false;
    qCWarning(lcInstance).noquote() << "[instance] running without the single-instance guard:"
                                    << QStringLiteral("the lock file in %1 cannot be made").arg(_runtimeDir);
    return true;
  }
  _lock = std::move(lock);
  const QString socketPath = QDir(_runtimeDir).filePath(QString::fromLatin1(kSocketName));
  QLocalServer::removeServer(socketPath);  // we hold the lock, so any socket file is stale
  _server.setSocketOptions(QLocalServer::UserAccessOption);
  _server.listen(socketPath);
  return true;
}

void SingleInstance::onNewConnection() {
  while (QLocalSocket* socket = _server.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsSameUser(socket)) {
      socket->abort();
      continue;
    }
    // The request may arrive in pieces, so the bytes are kept between readyRead signals; the
    // buffer lives as long as the connection's lambda.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
      buffer->append(socket->readAll());
      // "activate\n" is 9 bytes. "acti" is a prefix of it and waits for more, "show" is refused at
      // once, and 10 bytes or more can never match.
      if (buffer->size() < kActivate.size()) {
        if (kActivate.startsWith(*buffer)) return;  // wait for the rest
      } else if (*buffer == kActivate) {
        emit activationRequested();
        socket->write(kDone.data(), kDone.size());
        socket->flush();
      }
      // Disconnecting lets bytes still waiting to be written go out first, so the reply is not cut
      // off; abort() would discard them.
      socket->disconnectFromServer();  // anything else is refused
    });
    // A peer that says nothing is dropped.
    QTimer::singleShot(2000, socket, [socket] { socket->abort(); });
  }
}

bool SingleInstance::requestActivation(const QString& runtimeDir, int timeoutMs) {
  const QString socketPath = QDir(runtimeDir).filePath(QString::fromLatin1(kSocketName));
  QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    // All waits share one deadline. The minimum of 1 ms keeps the call a short, bounded wait when
    // the time has just run out.
    if (socket.waitForConnected(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())))) {
      socket.write(kActivate.data(), kActivate.size());
      socket.flush();
      QByteArray answer;
      while (answer.size() < kDone.size() &&
             socket.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime()))))
        answer += socket.readAll();
      // Once connected there is no second try: a short or different answer gives false even if
      // time is left.
      return answer == kDone;
    }
    // The first instance may still be starting: its socket appears after its lock.
    QThread::msleep(50);
  }
  return false;
}

}  // namespace tavrel::host
