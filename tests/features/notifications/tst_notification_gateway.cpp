/*
 * Checks how the local time zone is found and how planned notifications reach the notification
 * service. The zone tests feed a host id and an offset through replaceable sources and read the
 * resulting zone back. The mapping tests turn one planned record into its sound details and its
 * moment in a given zone. The gateway tests run the operations against a fake service behind a
 * readiness callback. The zone state outlives a single test, so it is reset after each one, and
 * the process itself runs in Europe/Berlin so that local times have known offsets.
 */
#include "app/core/time/local_time.h"
#include "app/domain/notifications/local_notification_gateway.h"
#include "app/domain/notifications/local_time_zone.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_notification_service.h"

#include <QPromise>
#include <QRegularExpression>
#include <QtTest>

#include <ctime>
#include <memory>
#include <stdexcept>

namespace {

// Returns an optional rather than a plain string so that the value streamed into a data row has
// exactly the column's type.
std::optional<QString> id(const char* text) { return QString::fromLatin1(text); }

// Builds a record whose title, body and payload are fixed, so the tests vary only what decides the
// moment, the channel and the sound.
PlannedNotification record(int id, const QDateTime& when, PlanRepeat repeat, const char* channel,
                           std::optional<QString> sound = std::nullopt) {
  PlannedNotification n;
  n.id = id;
  n.when = when;
  n.repeat = repeat;
  n.title = QStringLiteral("Title");
  n.body = QStringLiteral("Body");
  n.payload = QStringLiteral("/shalat?log=fajr&day=2026-03-01");
  n.channel = QString::fromLatin1(channel);
  n.sound = std::move(sound);
  return n;
}

// The first zone of the database at the offset now, as the fallback chain's third step names it.
QByteArray firstZoneAt(int offset, const QDateTime& now) {
  // Compares the offset in force at the given moment, summer time included, and takes the first
  // match in the order Qt lists the zones. An empty result means that no zone matches, which the
  // caller must check.
  for (const QByteArray& zone : QTimeZone::availableTimeZoneIds()) {
    if (QTimeZone(zone).offsetFromUtc(now) == offset) return zone;
  }
  return {};
}

}  // namespace

class TestNotificationGateway : public QObject {
  Q_OBJECT
 private slots:
  // QtTest runs this after every test function and every data row. Without it the sources and the
  // loaded zone of one test would still be in force in the next.
  void cleanup() {
    local_zone_detail::setSources({}, {});
    local_zone_detail::resetForTests();
  }

  void localLocationFollowsTheFallbackChain_data() {
    QTest::addColumn<std::optional<QString>>("hostId");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("expected");
    QTest::newRow("known id, any offset") << id("Europe/Berlin") << 9 * 3600 << QStringLiteral("Europe/Berlin");
    // The offset contradicts the id on purpose: Jakarta is at +07:00, and -03:00 must not outweigh
    // a known id.
    QTest::newRow("host Jakarta") << id("Asia/Jakarta") << -3 * 3600 << QStringLiteral("Asia/Jakarta");
    // The Etc zones carry the POSIX sign, which is the reverse of the usual one: nine hours east
    // of UTC is Etc/GMT-9, and five hours west is Etc/GMT+5.
    QTest::newRow("no id +09:00") << std::optional<QString>() << 9 * 3600 << QStringLiteral("Etc/GMT-9");
    QTest::newRow("no id -05:00") << std::optional<QString>() << -5 * 3600 << QStringLiteral("Etc/GMT+5");
    QTest::newRow("no id 00:00") << std::optional<QString>() << 0 << QStringLiteral("Etc/UTC");
    QTest::newRow("empty id +07:00") << id("") << 7 * 3600 << QStringLiteral("Etc/GMT-7");
    QTest::newRow("unknown id +01:00") << id("Mars/Base") << 3600 << QStringLiteral("Etc/GMT-1");
    // 13 * 3600 + 37 * 60 is 49020 seconds, which is neither a whole hour nor the offset of a
    // listed zone, so the chain runs to its end.
    QTest::newRow("no whole hours, no zone")
        << std::optional<QString>() << 13 * 3600 + 37 * 60 << QStringLiteral("UTC");
  }
  void localLocationFollowsTheFallbackChain() {
    QFETCH(std::optional<QString>, hostId);
    QFETCH(int, offset);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromUtf8(localLocationFor(hostId, offset).id()), expected);
  }

  void anOffsetOfQuarterHoursTakesTheFirstZoneAtItNow() {
    // One moment serves both the expected and the tested lookup; with two clock readings a zone
    // could change its offset in between.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int offset : {5 * 3600 + 45 * 60, 5 * 3600 + 30 * 60}) {
      const QByteArray expected = firstZoneAt(offset, now);
      QVERIFY(!expected.isEmpty());
      const QTimeZone zone = localLocationFor(std::nullopt, offset, now);
      QCOMPARE(zone.id(), expected);
      QCOMPARE(zone.offsetFromUtc(now), offset);
    }
  }

  void syncLogsANewZoneAndEnsureLoadsOnceRetryingAFailure() {
    int asked = 0;
    std::optional<QString> hostZone;
    std::shared_ptr<QPromise<std::optional<QString>>> answer;  // the host answers when the test says
    // The source captures the locals above by reference, so it may be asked only while this
    // function runs. Each call puts a new promise in place, and a reply therefore settles the
    // latest request.
    local_zone_detail::setSources(
        [&]() -> QFuture<std::optional<QString>> {
          ++asked;
          answer = std::make_shared<QPromise<std::optional<QString>>>();
          // QFuture relies on the started state, so the promise is started before its future is
          // handed out.
          answer->start();
          return answer->future();
        },
        [] { return 7 * 3600; });
    // Reads hostZone at the time of the reply, so a test sets it before calling this. Both
    // branches end in finish(), without which the waiting future would not complete.
    const auto reply = [&](bool ok) {
      if (ok) {
        answer->addResult(hostZone);
      } else {
        answer->setException(std::make_exception_ptr(std::runtime_error("host away")));
      }
      answer->finish();
    };

    auto a = ensureLocalTimeZone(), b = ensureLocalTimeZone();
    QCOMPARE(asked, 1);  // two callers, one sync
    reply(false);
    QCOMPARE(awaitError(a), QStringLiteral("host away"));
    QCOMPARE(awaitError(b), QStringLiteral("host away"));
    // A failed load leaves the zone at UTC; the 7-hour offset is not used although it was
    // available.
    QCOMPARE(QString::fromUtf8(localTimeZone().id()), QStringLiteral("UTC"));

    auto c = ensureLocalTimeZone();  // the failure was not kept
    QCOMPARE(asked, 2);
    // An ignored message is also an expected one: QtTest fails the function if it does not arrive.
    // The host gives no id here, so the zone comes from the offset, 7 * 3600 seconds, and the log
    // says unknown.
    QTest::ignoreMessage(QtInfoMsg, "[notif] time zone Etc/GMT-7 (phone: unknown)");
    reply(true);
    awaitResult(c);
    QVERIFY(ensureLocalTimeZone().isFinished());  // loaded: answered at once
    QCOMPARE(asked, 2);
    QCOMPARE(QString::fromUtf8(localTimeZone().id()), QStringLiteral("Etc/GMT-7"));

    hostZone = QStringLiteral("Asia/Jakarta");
    QTest::ignoreMessage(QtInfoMsg, "[notif] time zone Asia/Jakarta (phone: Asia/Jakarta)");
    // Unlike the ensure call, a sync asks the host again even though a zone is loaded, which is
    // how a changed zone gets noticed.
    auto synced = syncLocalTimeZone();
    reply(true);
    QCOMPARE(awaitResult(synced), QStringLiteral("Asia/Jakarta"));
    synced = syncLocalTimeZone();  // unchanged: no second line
    reply(true);
    QCOMPARE(awaitResult(synced), QStringLiteral("Asia/Jakarta"));
  }

  void detailsFollowTheChannelAndSound_data() {
    QTest::addColumn<QString>("channel");
    QTest::addColumn<std::optional<QString>>("sound");
    QTest::addColumn<QString>("toast");  // source, "+silent"; "" without an audio setting
    QTest::addColumn<QString>("linux");  // "sound:<name>", "suppress" or ""
    QTest::addColumn<int>("urgency");
    const QString reminder = QStringLiteral("ms-winsoundevent:Notification.Reminder");
    const QString standard = QStringLiteral("ms-winsoundevent:Notification.Default");
    QTest::newRow("adhan") << QString::fromLatin1(kAdhanChannel) << id("adzan_makkah") << reminder
                           << QStringLiteral("sound:alarm-clock-elapsed") << 2;
    // Silence changes the source to the default sound as well as setting the silent flag, while
    // the urgency stays that of the channel.
    QTest::newRow("adhan silent") << QString::fromLatin1(kAdhanChannel) << id("silent") << standard + "+silent"
                                  << QStringLiteral("suppress") << 2;
    QTest::newRow("daily") << QString::fromLatin1(kDailyChannel) << std::optional<QString>() << standard
                           << QStringLiteral("sound:message-new-instant") << 1;
    QTest::newRow("daily silent") << QString::fromLatin1(kDailyChannel) << id("silent") << standard + "+silent"
                                  << QStringLiteral("suppress") << 1;
    // The silent tag has no effect on this channel: neither an audio setting nor a suppressed
    // sound results.
    QTest::newRow("custom") << QString::fromLatin1(kCustomChannel) << id("silent") << QString() << QString() << 1;
    QTest::newRow("news") << QString::fromLatin1(kNewsChannel) << std::optional<QString>() << QString() << QString()
                          << 0;
  }
  void detailsFollowTheChannelAndSound() {
    QFETCH(QString, channel);
    QFETCH(std::optional<QString>, sound);
    QFETCH(QString, toast);
    QFETCH(QString, linux);
    QFETCH(int, urgency);
    // The channel comes from the row as a QString while the helper takes a C string, so it is
    // filled in afterwards.
    PlannedNotification n = record(1, QDateTime::currentDateTime(), PlanRepeat::none, "");
    n.channel = channel;
    n.sound = sound;
    const NotificationDetails d = notificationDetailsFor(n);
    QCOMPARE(d.channelId, channel);
    const QString toastText =
        d.windowsAudio ? d.windowsAudio->source + (d.windowsAudio->silent ? QStringLiteral("+silent") : QString())
                       : QString();
    QCOMPARE(toastText, toast);
    // Where an audio setting exists it must not loop.
    QVERIFY(!d.windowsAudio || !d.windowsAudio->loop);
    const QString linuxText = d.suppressSound ? QStringLiteral("suppress")
                              : d.soundName   ? QStringLiteral("sound:") + *d.soundName
                                              : QString();
    QCOMPARE(linuxText, linux);
    QCOMPARE(d.urgency, urgency);
  }

  void scheduledMomentsKeepTheInstantOrTheWallClock() {
    const QTimeZone berlin("Europe/Berlin");
    // A one-off record is its instant.
    const QDateTime fajr = localAt(QDate(2026, 3, 1), QTime(4, 12));
    const QDateTime once =
        notification_gateway_detail::scheduledDate(record(1, fajr, PlanRepeat::none, kAdhanChannel), berlin);
    QCOMPARE(once, fajr);
    // Comparing two QDateTime values compares instants only, so the zone needs a check of its own.
    QCOMPARE(once.timeZone(), berlin);

    // Daily 22:00 planned in summer time for a day after the clocks went back: 22:00 local, +01:00.
    for (const QDateTime& when :
         {localAt(QDate(2026, 10, 26), QTime(22, 0)), localAt(QDate(2026, 10, 26), QTime(22, 0)).toUTC()}) {
      // The second value is the same instant given as 21:00 UTC. The wall clock must be read in
      // the target zone, otherwise this one would come out as 21:00.
      const QDateTime daily =
          notification_gateway_detail::scheduledDate(record(2, when, PlanRepeat::daily, kDailyChannel), berlin);
      QCOMPARE(daily.time(), QTime(22, 0));
      QCOMPARE(daily.date(), QDate(2026, 10, 26));
      QCOMPARE(daily.offsetFromUtc(), 3600);
    }
    // Weekly, in spring: 22:00 at +02:00.
    const QDateTime weekly = notification_gateway_detail::scheduledDate(
        record(3, localAt(QDate(2026, 3, 30), QTime(22, 0, 30)), PlanRepeat::weekly, kDailyChannel), berlin);
    // The planned time was 22:00:30, so the seconds of a repeating record are dropped.
    QCOMPARE(weekly.time(), QTime(22, 0));
    QCOMPARE(weekly.offsetFromUtc(), 7200);
  }

  void operationsWaitForReadinessAndCarryTheRecord() {
    auto service = std::make_shared<FakeNotificationService>();
    int readyCalls = 0;
    bool readyFails = false;
    // Counter and switch are captured by reference so the test can change readiness under a living
    // gateway. Both branches return a QFuture<void>, as the deduced return type requires.
    LocalNotificationGateway gateway(service, [&] {
      ++readyCalls;
      if (readyFails) {
        return QtFuture::makeExceptionalFuture<void>(std::make_exception_ptr(std::runtime_error("init failed")));
      }
      return QtFuture::makeReadyFuture();
    });
    local_zone_detail::setSources(
        [] { return QtFuture::makeReadyFuture(std::optional<QString>(QStringLiteral("Europe/Berlin"))); },
        [] { return 3600; });
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("time zone Europe/Berlin")));
    QCOMPARE(awaitResult(gateway.timeZone()), QStringLiteral("Europe/Berlin"));

    PlannedNotification adhan = record(1010, localAt(QDate(2026, 3, 1), QTime(4, 12)), PlanRepeat::none, kAdhanChannel);
    awaitResult(gateway.schedule(adhan));
    const auto& [request, when] = service->scheduled.value(1010);
    QCOMPARE(request, (NotificationRequest{1010, QStringLiteral("Title"), QStringLiteral("Body"),
                                           notificationDetailsFor(adhan), adhan.payload}));
    QCOMPARE(when, adhan.when);
    QCOMPARE(when.timeZone().id(), QByteArray("Europe/Berlin"));
    QCOMPARE(awaitResult(gateway.pendingIds()), QList<int>{1010});
    awaitResult(gateway.cancel(1010));
    QCOMPARE(awaitResult(gateway.pendingIds()), QList<int>{});
    // One call each for the zone, the schedule, the cancel and the two id queries: readiness is
    // asked for by each operation.
    QCOMPARE(readyCalls, 5);

    service->fail.insert(QStringLiteral("schedule"));
    QCOMPARE(awaitError(gateway.schedule(adhan)), QStringLiteral("schedule failed"));
    readyFails = true;
    QCOMPARE(awaitError(gateway.pendingIds()), QStringLiteral("init failed"));
    // The two recorded calls are those before and after the cancel.
    QCOMPARE(service->calls.filter(QStringLiteral("pendingIds")).size(), 2);  // not asked without readiness
  }

  void launchPayloadGivesTheRouteAndTheActionBesideIt() {
    auto service = std::make_shared<FakeNotificationService>();
    LocalNotificationGateway gateway(service, [] { return QtFuture::makeReadyFuture(); });
    QCOMPARE(awaitResult(gateway.launchPayload()), std::nullopt);

    // A tap without a payload still opens a route, the prayer page, whereas no tap at all gives no
    // value.
    service->launch = NotificationTapEvent{std::nullopt, std::nullopt};
    QCOMPARE(awaitResult(gateway.launchPayload()), (LaunchTap{QStringLiteral("/shalat"), std::nullopt}));

    // The action id stays beside the route; the route itself is not marked.
    service->launch = NotificationTapEvent{QStringLiteral("/shalat?log=isha&day=2026-03-01"), QStringLiteral("prayed")};
    QCOMPARE(awaitResult(gateway.launchPayload()),
             (LaunchTap{QStringLiteral("/shalat?log=isha&day=2026-03-01"), QStringLiteral("prayed")}));
  }
};

int main(int argc, char** argv) {
  // The zone has to be set before Qt first works with local time, hence a main function of its own
  // instead of the QtTest macro; tzset() makes the C library read the variable.
  qputenv("TZ", "Europe/Berlin");
  tzset();
  QCoreApplication app(argc, argv);
  TestNotificationGateway test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_notification_gateway.moc"
