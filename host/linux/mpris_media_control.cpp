#include "host/linux/mpris_media_control.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMutex>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace tavrel::host {

namespace {

const QString kPlayerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// What a worker hands back. The caller may stop waiting (time bound) while the worker still runs:
// the job then outlives the caller's frame, and whatever the worker finds later is dropped.
struct Job {
  QDeadlineTimer deadline;
  QMutex mutex;
  QStringList paused;
  bool abandoned = false;

  void add(const QString& name) {
    QMutexLocker lock(&mutex);
    if (!abandoned) paused << name;
  }
};

int remainingMs(const QDeadlineTimer& deadline) {
  const qint64 ms = deadline.remainingTime();
  return ms < 0 ? 0 : static_cast<int>(ms);
}

// Sends all messages at once, each with the time left, and waits for all of them.
std::vector<QDBusMessage> callAll(const QDBusConnection& bus, const std::vector<QDBusMessage>& calls,
                                  const QDeadlineTimer& deadline) {
  std::vector<QDBusPendingCall> pending;
  pending.reserve(calls.size());
  for (const auto& call : calls) pending.push_back(bus.asyncCall(call, qMax(1, remainingMs(deadline))));
  std::vector<QDBusMessage> replies;
  replies.reserve(calls.size());
  for (auto& p : pending) {
    p.waitForFinished();
    replies.push_back(p.reply());
  }
  return replies;
}

bool isReply(const QDBusMessage& m) { return m.type() == QDBusMessage::ReplyMessage; }

// The players on the bus in the bus's order, without this program's own.
QStringList otherPlayers(const QDBusConnection& bus, const QStringList& ownNames, const QDeadlineTimer& deadline) {
  const QString daemon = QStringLiteral("org.freedesktop.DBus");
  const auto listed = callAll(bus,
                              {QDBusMessage::createMethodCall(daemon, QStringLiteral("/org/freedesktop/DBus"), daemon,
                                                              QStringLiteral("ListNames"))},
                              deadline);
  if (!isReply(listed[0]) || listed[0].arguments().isEmpty()) return {};
  QStringList candidates;
  for (const QString& name : listed[0].arguments().constFirst().toStringList()) {
    if (!name.startsWith(QLatin1String(MprisMediaControl::kNamePrefix))) continue;
    const bool own = std::any_of(ownNames.cbegin(), ownNames.cend(),
                                 [&name](const QString& o) { return name == o || name.startsWith(o + u'.'); });
    if (!own) candidates << name;
  }
  // A player published through this very connection would need the waiting thread to answer.
  std::vector<QDBusMessage> ownerCalls;
  for (const QString& name : candidates) {
    auto m = QDBusMessage::createMethodCall(daemon, QStringLiteral("/org/freedesktop/DBus"), daemon,
                                            QStringLiteral("GetNameOwner"));
    m << name;
    ownerCalls.push_back(m);
  }
  const auto owners = callAll(bus, ownerCalls, deadline);
  QStringList players;
  for (qsizetype i = 0; i < candidates.size(); ++i) {
    const auto& o = owners[static_cast<size_t>(i)];
    if (!isReply(o) || o.arguments().isEmpty()) continue;  // gone meanwhile
    if (o.arguments().constFirst().toString() == bus.baseService()) continue;
    players << candidates[i];
  }
  return players;
}

// Each player goes its own way: its pause is sent as soon as its status is in, so a player that
// never tells its status holds back nobody else. The worker's own event loop carries the answers.
void pauseOn(const QDBusConnection& bus, const QStringList& ownNames, Job& job) {
  const QStringList players = otherPlayers(bus, ownNames, job.deadline);
  if (players.isEmpty()) return;
  QEventLoop loop;
  QObject context;
  std::vector<bool> accepted(static_cast<size_t>(players.size()), false);
  qsizetype outstanding = players.size();
  auto done = [&outstanding, &loop] {
    if (--outstanding == 0) loop.quit();
  };
  auto send = [&](const QDBusMessage& call, std::function<void(const QDBusMessage&)> then) {
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, qMax(1, remainingMs(job.deadline))), &context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context,
                     [then = std::move(then)](QDBusPendingCallWatcher* w) {
                       w->deleteLater();
                       then(w->reply());
                     });
  };
  for (qsizetype i = 0; i < players.size(); ++i) {
    const QString name = players[i];
    auto status = QDBusMessage::createMethodCall(name, kPlayerPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                 QStringLiteral("Get"));
    status << kPlayerInterface << QStringLiteral("PlaybackStatus");
    send(status, [&, i, name](const QDBusMessage& reply) {
      const QVariant v = isReply(reply) && !reply.arguments().isEmpty()
                             ? reply.arguments().constFirst().value<QDBusVariant>().variant()
                             : QVariant();
      if (v.metaType() != QMetaType::fromType<QString>() || v.toString() != u"Playing") return done();
      send(QDBusMessage::createMethodCall(name, kPlayerPath, kPlayerInterface, QStringLiteral("Pause")),
           [&, i](const QDBusMessage& answer) {
             accepted[static_cast<size_t>(i)] = isReply(answer);
             done();
           });
    });
  }
  // Every call carries the deadline; the timer only guards against a bus that drops a timeout.
  QTimer::singleShot(remainingMs(job.deadline) + 200, &loop, &QEventLoop::quit);
  loop.exec();
  for (qsizetype i = 0; i < players.size(); ++i) {
    if (accepted[static_cast<size_t>(i)]) job.add(players[i]);
  }
}

void resumeOn(const QDBusConnection& bus, const QStringList& ownNames, const QStringList& ids,
              const QDeadlineTimer& deadline) {
  std::vector<QDBusMessage> playCalls;
  for (const QString& name : otherPlayers(bus, ownNames, deadline)) {
    if (ids.contains(name)) {
      playCalls.push_back(QDBusMessage::createMethodCall(name, kPlayerPath, kPlayerInterface, QStringLiteral("Play")));
    }
  }
  callAll(bus, playCalls, deadline);  // answers are not looked at
}

// Runs `work` on a worker thread and waits for it, a little past the deadline at most (every call
// of the worker carries the deadline, so it ends by then unless the bus itself is stuck).
void runBounded(const std::shared_ptr<Job>& job, std::function<void()> work) {
  QThread* worker = QThread::create(std::move(work));
  worker->start();
  if (worker->wait(QDeadlineTimer(job->deadline.remainingTime() + 500))) {
    delete worker;
    return;
  }
  {
    QMutexLocker lock(&job->mutex);
    job->abandoned = true;
  }
  QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
}

}  // namespace

MprisMediaControl::MprisMediaControl(QDBusConnection bus, Options options)
    : _bus(std::move(bus)), _options(std::move(options)) {}

QStringList MprisMediaControl::pause() {
  if (!_bus.isConnected()) return {};
  auto job = std::make_shared<Job>();
  job->deadline = QDeadlineTimer(_options.bound);
  runBounded(job, [bus = _bus, own = _options.ownNames, job] { pauseOn(bus, own, *job); });
  QMutexLocker lock(&job->mutex);
  job->abandoned = true;
  return job->paused;
}

void MprisMediaControl::resume(const QStringList& ids) {
  if (ids.isEmpty() || !_bus.isConnected()) return;
  auto job = std::make_shared<Job>();
  job->deadline = QDeadlineTimer(_options.bound);
  runBounded(job, [bus = _bus, own = _options.ownNames, ids, job] { resumeOn(bus, own, ids, job->deadline); });
}

}  // namespace tavrel::host
