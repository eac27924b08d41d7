/*
 * Drives the static DeviceChannel calls through an in-process messenger and checks what each
 * future resolves to. A call leaves through the messenger given to setMessenger and reaches either
 * a scripted handler or the real HostChannels over a fake platform; the reply comes back as a
 * decoded value or as a neutral one. The messenger pointer is static state shared by the tests, so
 * it has to be cleared before the messenger it points to goes away.
 */
#include "app/core/device/device_channel.h"
#include "host/host_channels.h"
#include "host_api/method_channel.h"

#include <QtTest>

using namespace tavrel::host_api;

namespace {
// A host whose device channel answers every method with a scripted reply.
struct ScriptedHost {
  Messenger messenger;
  MethodChannel channel{&messenger, QStringLiteral("app.tavrel/device")};
  // Looked up at call time, so a test can swap the script between two calls. It must be set before
  // the first call, because calling an empty std::function throws.
  std::function<void(MethodResult&)> answer;
  ScriptedHost() {
    // The handler captures this, so the struct has to stay where it was built. The result object
    // lives only for the length of the handler, so a script must answer at once and not keep the
    // reference.
    channel.setMethodCallHandler([this](const codec::MethodCall&, std::unique_ptr<MethodResult> r) { answer(*r); });
    DeviceChannel::setMessenger(&messenger);
  }
  // The destructor body runs before the members are destroyed, so DeviceChannel lets go of the
  // messenger while it still exists.
  ~ScriptedHost() { DeviceChannel::setMessenger(nullptr); }
};

class FixedZonePlatform : public tavrel::host::HostPlatform {
 public:
  std::optional<QString> zone;
  QList<bool> keepOn;
  std::optional<QString> timeZoneId() override { return zone; }
  void keepScreenOn(bool on) override { keepOn << on; }
  QStringList pauseMedia() override { return {}; }
  void resumeMedia(const QStringList&) override {}
  void setPowerHandler(PowerHandler) override {}
};

template <typename T>
T resultOf(QFuture<T> f) {
  // Blocks without running an event loop, so these tests rely on the reply being delivered without
  // one.
  f.waitForFinished();
  return f.result();
}
}  // namespace

class TestDeviceChannel : public QObject {
  Q_OBJECT
 private slots:
  void neutralValuesWithoutHandlerAndNothingLogged() {
    DeviceChannel::setMessenger(nullptr);
    // Holds for the rest of this test function, so the notImplemented replies below must stay
    // silent too.
    QTest::failOnWarning(QRegularExpression(".*"));
    QCOMPARE(resultOf(DeviceChannel::timeZoneId()), std::nullopt);
    QCOMPARE(resultOf(DeviceChannel::launchedAtLogin()), false);
    auto done = DeviceChannel::keepScreenOn(true);
    done.waitForFinished();
    QVERIFY(done.isFinished());

    ScriptedHost host;
    host.answer = [](MethodResult& r) { r.notImplemented(); };
    QCOMPARE(resultOf(DeviceChannel::timeZoneId()), std::nullopt);
    QCOMPARE(resultOf(DeviceChannel::launchedAtLogin()), false);
  }

  void successValues() {
    ScriptedHost host;
    host.answer = [](MethodResult& r) { r.success(QStringLiteral("Asia/Jakarta")); };
    QCOMPARE(resultOf(DeviceChannel::timeZoneId()), std::optional<QString>(QStringLiteral("Asia/Jakarta")));
    host.answer = [](MethodResult& r) { r.success(); };
    QCOMPARE(resultOf(DeviceChannel::timeZoneId()), std::nullopt);
    QCOMPARE(resultOf(DeviceChannel::launchedAtLogin()), false);  // a null answer is false
    host.answer = [](MethodResult& r) { r.success(true); };
    QCOMPARE(resultOf(DeviceChannel::launchedAtLogin()), true);
  }

  void errorRepliesLogOneLineEach() {
    ScriptedHost host;
    host.answer = [](MethodResult& r) { r.error(QStringLiteral("E_ZONE"), QStringLiteral("no zone")); };
    // Registered before the call that logs. A message that does not arrive fails the test, so each
    // line proves one warning with this exact text.
    QTest::ignoreMessage(QtWarningMsg, "[device] timeZone failed: E_ZONE: no zone");
    QCOMPARE(resultOf(DeviceChannel::timeZoneId()), std::nullopt);
    QTest::ignoreMessage(QtWarningMsg, "[device] launchedAtLogin failed: E_ZONE: no zone");
    QCOMPARE(resultOf(DeviceChannel::launchedAtLogin()), false);
    QTest::ignoreMessage(QtWarningMsg, "[device] keepScreenOn failed: E_ZONE: no zone");
    DeviceChannel::keepScreenOn(false).waitForFinished();
  }

  void hostAnswersTheDeviceAndDesktopChannels() {
    // Declared in this order so that channels, which holds pointers to the other two, is destroyed
    // first.
    Messenger messenger;
    FixedZonePlatform platform;
    tavrel::host::HostChannels channels(&messenger, &platform);
    DeviceChannel::setMessenger(&messenger);
    platform.zone = QStringLiteral("Europe/Berlin");
    QCOMPARE(resultOf(DeviceChannel::timeZoneId()), platform.zone);
    platform.zone.reset();
    QCOMPARE(resultOf(DeviceChannel::timeZoneId()), std::nullopt);
    QCOMPARE(resultOf(DeviceChannel::launchedAtLogin()), false);
    DeviceChannel::keepScreenOn(true).waitForFinished();
    DeviceChannel::keepScreenOn(false).waitForFinished();
    QCOMPARE(platform.keepOn, (QList<bool>{true, false}));
    DeviceChannel::setMessenger(nullptr);

    const QStringList unknown = {"storeReview", "TimeZone", "pauseMediaX"};
    for (const auto& method : unknown) {
      MethodReply reply;
      // Starts as Success, so a callback that never runs cannot pass for a not-implemented reply.
      reply.kind = MethodReply::Kind::Success;
      MethodChannel(&messenger, "app.tavrel/device").invokeMethod(method, {}, [&](const MethodReply& r) { reply = r; });
      QVERIFY2(reply.isNotImplemented(), qPrintable(method));
    }
    MethodReply desktop;
    MethodChannel(&messenger, "app.tavrel/desktop").invokeMethod("pauseMedia", {}, [&](const MethodReply& r) {
      desktop = r;
    });
    // The fake platform pauses nothing, and that must arrive as an empty list, not as a null
    // value.
    QVERIFY(desktop.isSuccess() && desktop.value.isList() && desktop.value.toList().empty());
  }
};

QTEST_GUILESS_MAIN(TestDeviceChannel)
#include "tst_device_channel.moc"
