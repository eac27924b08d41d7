// The application's notification service over the host's toasts, end to end through the host's
// channels and one messenger: what reaches the system's side, its failures, taps and the launching
// tap. The system's side is a recording stand-in (the Windows toast class is tested under Wine).
#include "app/core/notify/host_notification_service.h"
#include "host/host_channels.h"
#include "host/host_platform.h"
#include "host/host_toasts.h"
#include "host_api/method_channel.h"
#include "tests/support/await_future.h"

#include <QtTest>

using tavrel::host::HostChannels;
using tavrel::host::HostPlatform;
using tavrel::host::HostToasts;
using tavrel::host::ToastTapRouter;
using tavrel::host_api::Messenger;
using tavrel::host_api::MethodChannel;
using tavrel::host_api::MethodReply;
using tavrel::host_api::Value;

namespace {

class RecordingToasts final : public HostToasts {
 public:
  QStringList calls;
  Identity identity;
  QList<Toast> shown;
  QList<std::pair<Toast, qint64>> scheduled;
  QList<int> pending;
  QString failWith;  // every call after initialise answers this error
  std::optional<LaunchTap> launch;
  TapHandler onTap;

  QString initialise(const Identity& id, TapHandler handler) override {
    calls << QStringLiteral("initialise");
    identity = id;
    onTap = std::move(handler);
    return {};
  }
  QString show(const Toast& toast) override {
    calls << QStringLiteral("show");
    shown << toast;
    return failWith;
  }
  QString schedule(const Toast& toast, qint64 at) override {
    calls << QStringLiteral("schedule");
    scheduled.append({toast, at});
    return failWith;
  }
  QString cancel(int id) override {
    calls << QStringLiteral("cancel %1").arg(id);
    return failWith;
  }
  QString pendingIds(QList<int>& ids) override {
    calls << QStringLiteral("pendingIds");
    ids = pending;
    return failWith;
  }
  void launchTap(LaunchAnswer answer) override { answer(launch); }
};

class Platform final : public HostPlatform {
 public:
  explicit Platform(HostToasts* toasts) : _toasts(toasts) {}
  std::optional<QString> timeZoneId() override { return std::nullopt; }
  void keepScreenOn(bool) override {}
  QStringList pauseMedia() override { return {}; }
  void resumeMedia(const QStringList&) override {}
  void setPowerHandler(PowerHandler) override {}
  HostToasts* toasts() override { return _toasts; }

 private:
  HostToasts* _toasts;
};

NotificationRequest request(int id, std::optional<QString> payload, std::optional<WindowsToastAudio> audio) {
  NotificationRequest r;
  r.id = id;
  r.title = QStringLiteral("Maghrib");
  r.body = QStringLiteral("<b>18:02</b> & \u0627\u0644\u0645\u063a\u0631\u0628");
  r.payload = std::move(payload);
  r.details.windowsAudio = std::move(audio);
  return r;
}

}  // namespace

class TestHostNotifications : public QObject {
  Q_OBJECT

 private slots:
  // Everything the service asks for reaches the system's side as it was given.
  void callsReachTheToasts() {
    Messenger messenger;
    RecordingToasts toasts;
    Platform platform(&toasts);
    HostChannels channels(&messenger, &platform);
    HostNotificationService service([&] { return &messenger; });

    const NotificationInitSettings settings{QStringLiteral("Tavrel"),
                                            QStringLiteral("App.Tavrel.Desktop"),
                                            QStringLiteral("5b0c7f3e-2d41-4c8a-9e6f-1a7d3c9b8e20"),
                                            QStringLiteral("C:\\Tavrel\\data\\notif_win.png"),
                                            {}};
    QCOMPARE(awaitError(service.initialise(settings, {})), QString());
    QCOMPARE(toasts.identity.appUserModelId, settings.appUserModelId);
    QCOMPARE(toasts.identity.activatorId, settings.toastActivatorId);
    QCOMPARE(toasts.identity.iconPath, settings.iconPath);
    QCOMPARE(toasts.identity.appName, QStringLiteral("Tavrel"));

    QCOMPARE(awaitError(service.show(
                 request(998, std::nullopt,
                         WindowsToastAudio{QStringLiteral("ms-winsoundevent:Notification.Default"), true, false}))),
             QString());
    QCOMPARE(toasts.shown.size(), 1);
    const HostToasts::Toast& shown = toasts.shown.first();
    QCOMPARE(shown.id, 998);
    QCOMPARE(shown.body, request(0, {}, {}).body);
    QVERIFY(!shown.payload);
    QVERIFY(shown.audio);
    QCOMPARE(shown.audio->source, QStringLiteral("ms-winsoundevent:Notification.Default"));
    QVERIFY(shown.audio->silent);

    const QDateTime at(QDate(2027, 1, 15), QTime(18, 2), QTimeZone("Asia/Jakarta"));
    QCOMPARE(awaitError(service.scheduleAt(request(1203, QStringLiteral("/shalat?log=maghrib"), std::nullopt), at)),
             QString());
    QCOMPARE(toasts.scheduled.size(), 1);
    QCOMPARE(toasts.scheduled.first().second, at.toMSecsSinceEpoch());
    QCOMPARE(toasts.scheduled.first().first.payload, std::optional<QString>(QStringLiteral("/shalat?log=maghrib")));
    QVERIFY(!toasts.scheduled.first().first.audio);  // the system's default sound

    QCOMPARE(awaitError(service.cancel(1203)), QString());
    toasts.pending = {1205, 997, 1201};
    QCOMPARE(awaitResult(service.pendingIds()), (QList<int>{997, 1201, 1205}));
    QCOMPARE(toasts.calls, (QStringList{"initialise", "show", "schedule", "cancel 1203", "pendingIds"}));
  }

  // The system's refusals reach the caller as failures with its text; so does a host without toasts
  // (Linux) or without a messenger.
  void failuresReachTheCaller() {
    Messenger messenger;
    RecordingToasts toasts;
    Platform platform(&toasts);
    HostChannels channels(&messenger, &platform);
    HostNotificationService service([&] { return &messenger; });
    toasts.failWith = QStringLiteral("0x80070057 the moment has passed");
    const QDateTime past = QDateTime::currentDateTimeUtc().addSecs(-60);
    QCOMPARE(awaitError(service.scheduleAt(request(1, {}, {}), past)),
             QStringLiteral("toast: 0x80070057 the moment has passed"));
    QVERIFY(!awaitError(service.show(request(1, {}, {}))).isEmpty());
    QVERIFY(!awaitError(service.cancel(1)).isEmpty());
    QVERIFY(!awaitError(service.pendingIds()).isEmpty());

    Messenger linuxMessenger;
    Platform linux(nullptr);
    HostChannels linuxChannels(&linuxMessenger, &linux);
    HostNotificationService withoutToasts([&] { return &linuxMessenger; });
    QCOMPARE(awaitError(withoutToasts.show(request(1, {}, {}))), QStringLiteral("the host has no notifications"));
    QCOMPARE(awaitError(withoutToasts.launchDetails()), QStringLiteral("the host has no notifications"));

    HostNotificationService noMessenger([] { return nullptr; });
    QCOMPARE(awaitError(noMessenger.cancel(1)), QStringLiteral("no host channel"));
  }

  // Malformed calls from the application side are refused as errors, never reach the system and
  // never crash the host.
  void malformedCallsAreRefused() {
    Messenger messenger;
    RecordingToasts toasts;
    Platform platform(&toasts);
    HostChannels channels(&messenger, &platform);
    MethodChannel channel(&messenger, QString::fromLatin1(HostChannels::kNotificationsChannel));
    const QList<std::pair<QString, Value>> calls = {
        {QStringLiteral("show"), Value()},
        {QStringLiteral("show"), Value(Value::Map{{QStringLiteral("id"), Value(QStringLiteral("7"))}})},
        {QStringLiteral("schedule"), Value(Value::Map{{QStringLiteral("id"), Value(7)}})},
        {QStringLiteral("cancel"), Value(QStringLiteral("x"))},
    };
    for (const auto& [method, argument] : calls) {
      MethodReply reply;
      channel.invokeMethod(method, argument, [&](const MethodReply& r) { reply = r; });
      QVERIFY2(reply.isError(), qPrintable(method + QLatin1Char(' ') + describe(argument)));
      QCOMPARE(reply.errorCode, QStringLiteral("argument"));
    }
    MethodReply unknown;
    channel.invokeMethod(QStringLiteral("requestPermission"), {}, [&](const MethodReply& r) { unknown = r; });
    QVERIFY(unknown.isNotImplemented());
    QVERIFY(toasts.calls.isEmpty());
  }

  // A tap while the program runs reaches the handler with its payload and no action id; the tap
  // that started the program is answered by `launchDetails` ("/shalat" is the gateway's choice for
  // one without payload, so none stays none here).
  void tapsAndTheLaunchingTap() {
    Messenger messenger;
    RecordingToasts toasts;
    Platform platform(&toasts);
    HostChannels channels(&messenger, &platform);
    auto service = std::make_unique<HostNotificationService>([&] { return &messenger; });
    QList<NotificationTapEvent> taps;
    QCOMPARE(awaitError(service->initialise({}, [&](const NotificationTapEvent& e) { taps << e; })), QString());
    QVERIFY(toasts.onTap);
    toasts.onTap(QStringLiteral("/shalat?log=isha&day=2027-01-15"));
    toasts.onTap(std::nullopt);
    QCOMPARE(taps, (QList<NotificationTapEvent>{{QStringLiteral("/shalat?log=isha&day=2027-01-15"), std::nullopt},
                                                {std::nullopt, std::nullopt}}));

    QCOMPARE(awaitResult(service->launchDetails()), std::nullopt);
    toasts.launch = HostToasts::LaunchTap{QStringLiteral("/qibla")};
    QCOMPARE(awaitResult(service->launchDetails()),
             std::optional<NotificationTapEvent>(NotificationTapEvent{QStringLiteral("/qibla"), std::nullopt}));
    toasts.launch = HostToasts::LaunchTap{std::nullopt};
    QCOMPARE(awaitResult(service->launchDetails()),
             std::optional<NotificationTapEvent>(NotificationTapEvent{std::nullopt, std::nullopt}));

    // Once the service is gone, a tap has no one to reach and is dropped.
    service.reset();
    QVERIFY(!messenger.hasHandler(QString::fromLatin1(HostChannels::kNotificationsChannel),
                                  Messenger::Direction::toApplication));
    toasts.onTap(QStringLiteral("/home"));
    QCOMPARE(taps.size(), 2);
  }

  // The activator's taps: the first activation of a process started for a tap is the launching tap
  // (whether it comes before or after the question), never also a running tap; taps before the
  // handler are kept; a launch the system never delivers counts as a tap without payload.
  void tapRouterTellsTheLaunchingTap() {
    using Launch = std::optional<HostToasts::LaunchTap>;
    struct Log {
      QList<Launch> launches;
      QList<std::optional<QString>> taps;
    };
    auto ask = [](ToastTapRouter& router, Log& log) {
      router.launchTap([&log](const Launch& l) { log.launches << l; });
    };
    auto listen = [](ToastTapRouter& router, Log& log) {
      router.setTapHandler([&log](const std::optional<QString>& p) { log.taps << p; });
    };

    {  // started normally: no launch tap; taps before the handler wait for it
      ToastTapRouter router(false);
      Log log;
      ask(router, log);
      QCOMPARE(log.launches.size(), 1);
      QVERIFY(!log.launches.first());
      router.activated(QStringLiteral("/qibla"));
      router.activated(QString());
      QVERIFY(log.taps.isEmpty());
      listen(router, log);
      QCOMPARE(log.taps, (QList<std::optional<QString>>{QStringLiteral("/qibla"), std::nullopt}));
    }
    {  // started for a tap, asked before the system delivers it
      ToastTapRouter router(true);
      Log log;
      listen(router, log);
      ask(router, log);
      QVERIFY(log.launches.isEmpty());
      router.activated(QStringLiteral("/shalat?log=isha"));
      QCOMPARE(log.launches.size(), 1);
      QCOMPARE(log.launches.first()->payload, std::optional<QString>(QStringLiteral("/shalat?log=isha")));
      QVERIFY(log.taps.isEmpty());
      router.activated(QStringLiteral("/home"));
      QCOMPARE(log.taps, (QList<std::optional<QString>>{QStringLiteral("/home")}));
      router.launchWaitOver();  // too late to change anything
      ask(router, log);
      QCOMPARE(log.launches.last()->payload, std::optional<QString>(QStringLiteral("/shalat?log=isha")));
    }
    {  // started for a tap, delivered before the question, without payload
      ToastTapRouter router(true);
      Log log;
      router.activated(QString());
      listen(router, log);
      QVERIFY(log.taps.isEmpty());
      ask(router, log);
      QCOMPARE(log.launches.size(), 1);
      QVERIFY(log.launches.first());
      QVERIFY(!log.launches.first()->payload);
    }
    {  // started for a tap the system never delivers
      ToastTapRouter router(true);
      Log log;
      ask(router, log);
      router.launchWaitOver();
      QCOMPARE(log.launches.size(), 1);
      QVERIFY(log.launches.first() && !log.launches.first()->payload);
      listen(router, log);
      router.activated(QStringLiteral("/home"));
      QCOMPARE(log.taps.size(), 1);
    }
  }
};

QTEST_GUILESS_MAIN(TestHostNotifications)
#include "tst_host_notifications.moc"
