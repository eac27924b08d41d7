/*
 * Checks how values travel between the application and the host. The codec turns a Value into
 * bytes and back, and a MethodChannel sends a named call with a Value through a Messenger, which
 * hands it to the handler set for that channel name and direction. The handler answers through its
 * MethodResult, and the caller's callback gets a MethodReply. Handlers and callbacks run inside
 * invokeMethod here, so results are checked right after the call. One more test covers the fixed
 * slots of PluginRegistry.
 */
#include "host_api/codec.h"
#include "host_api/method_channel.h"
#include "host_api/plugin_registry.h"

#include <QtTest>

using namespace tavrel::host_api;

class TestCodecAndChannels : public QObject {
  Q_OBJECT
 private slots:
  void roundTrip_data() {
    QTest::addColumn<int>("index");
    const auto cases = values();
    for (int i = 0; i < int(cases.size()); ++i) QTest::newRow(qPrintable(describe(cases[i]).left(40))) << i;
  }
  void roundTrip() {
    QFETCH(int, index);
    const Value v = values()[index];
    const auto back = codec::decode(codec::encode(v));
    QVERIFY(back.has_value());
    QCOMPARE(describe(*back), describe(v));
    QVERIFY(*back == v);
  }

  void malformedInputIsRefused() {
    const QByteArray good = codec::encode(Value(Value::List{Value("abc"), Value(3)}));
    // Each strict prefix is refused, from zero bytes up to one byte short, and so is one byte too
    // many below: decode must use up its input exactly.
    for (int cut = 0; cut < good.size(); ++cut) QVERIFY(!codec::decode(good.left(cut)).has_value());
    QVERIFY(!codec::decode(good + "x").has_value());
    QVERIFY(!codec::decode(QByteArray(1, '\x7f')).has_value());
    // A list that claims more elements than bytes left.
    QVERIFY(!codec::decode(QByteArray::fromHex("06ffffffff0f")).has_value());
    // Nesting beyond the depth limit.
    QVERIFY(!codec::decode(QByteArray(200, '\x06') + QByteArray(1, '\x00')).has_value());
  }

  void envelopes() {
    auto ok = codec::decodeEnvelope(codec::encodeSuccess(Value("Asia/Jakarta")));
    QCOMPARE(ok.kind, codec::Envelope::Kind::Success);
    QCOMPARE(ok.value.toString(), QStringLiteral("Asia/Jakarta"));
    auto err = codec::decodeEnvelope(codec::encodeError("E", "boom", Value(1)));
    QCOMPARE(err.kind, codec::Envelope::Kind::Error);
    QCOMPARE(err.errorCode, QStringLiteral("E"));
    QCOMPARE(err.errorMessage, QStringLiteral("boom"));
    // An empty reply is the sign for not implemented, while a lone zero byte is an error with the
    // code malformed. The length 1 is passed because a C string would end at that byte.
    QCOMPARE(codec::decodeEnvelope({}).kind, codec::Envelope::Kind::NotImplemented);
    QCOMPARE(codec::decodeEnvelope(QByteArray("\x00", 1)).errorCode, QStringLiteral("malformed"));
  }

  void channelCallAndReply() {
    Messenger messenger;
    MethodChannel host(&messenger, "app.tavrel/device");
    host.setMethodCallHandler([](const codec::MethodCall& call, std::unique_ptr<MethodResult> r) {
      if (call.method == u"echo")
        r->success(call.argument);
      else
        r->notImplemented();
    });
    MethodChannel app(&messenger, "app.tavrel/device");
    MethodReply got;
    app.invokeMethod("echo", Value(Value::Map{{"k", Value(1.5)}}), [&](const MethodReply& r) { got = r; });
    QVERIFY(got.isSuccess());
    QCOMPARE(got.value[u"k"].toDouble(), 1.5);
    app.invokeMethod("nope", {}, [&](const MethodReply& r) { got = r; });
    QVERIFY(got.isNotImplemented());
    // A channel nobody handles answers like a method nobody implements.
    MethodChannel other(&messenger, "app.tavrel/none");
    // Set to Success first, since the not-implemented state left by the previous call would let
    // the check pass even if the callback never ran.
    got.kind = MethodReply::Kind::Success;
    other.invokeMethod("x", {}, [&](const MethodReply& r) { got = r; });
    QVERIFY(got.isNotImplemented());
  }

  // One channel name, two ways: the host's handler of the application's calls and the
  // application's handler of the host's notices never replace each other.
  void bothWaysOnOneChannel() {
    Messenger messenger;
    MethodChannel hostSide(&messenger, "app.tavrel/desktop");
    MethodChannel appNotices(&messenger, "app.tavrel/desktop", MethodChannel::Direction::toApplication);
    QStringList seen;
    hostSide.setMethodCallHandler([&](const codec::MethodCall& call, std::unique_ptr<MethodResult> r) {
      seen << "host " + call.method;
      r->success();
    });
    appNotices.setMethodCallHandler([&](const codec::MethodCall& call, std::unique_ptr<MethodResult> r) {
      seen << "app " + call.method;
      r->success();
    });
    MethodChannel(&messenger, "app.tavrel/desktop").invokeMethod("pauseMedia");
    MethodChannel(&messenger, "app.tavrel/desktop", MethodChannel::Direction::toApplication).invokeMethod("willSleep");
    QCOMPARE(seen, (QStringList{"host pauseMedia", "app willSleep"}));
    // Removing one way leaves the other.
    appNotices.setMethodCallHandler({});
    QVERIFY(messenger.hasHandler("app.tavrel/desktop"));
    QVERIFY(!messenger.hasHandler("app.tavrel/desktop", Messenger::Direction::toApplication));
    MethodReply reply;
    reply.kind = MethodReply::Kind::Success;
    MethodChannel(&messenger, "app.tavrel/desktop", MethodChannel::Direction::toApplication)
        .invokeMethod("didWake", {}, [&](const MethodReply& r) { reply = r; });
    QVERIFY(reply.isNotImplemented());
  }

  void handlerAnswersExactlyOnce() {
    Messenger messenger;
    MethodChannel host(&messenger, "c");
    bool secondAccepted = true;
    host.setMethodCallHandler([&](const codec::MethodCall&, std::unique_ptr<MethodResult> r) {
      r->success(1);
      // The first answer has already gone out; the second returns false, logs this warning and
      // does not reach the caller, so replies stays at 1.
      QTest::ignoreMessage(QtWarningMsg, "[channel] second answer refused: c.twice");
      secondAccepted = r->success(2);
    });
    int replies = 0;
    MethodChannel(&messenger, "c").invokeMethod("twice", {}, [&](const MethodReply& r) {
      ++replies;
      QCOMPARE(r.value.toInt(), 1);
    });
    QCOMPARE(replies, 1);
    QVERIFY(!secondAccepted);

    // A result dropped unanswered still answers once: not implemented.
    host.setMethodCallHandler([](const codec::MethodCall&, std::unique_ptr<MethodResult>) {});
    MethodReply got;
    got.kind = MethodReply::Kind::Success;
    // The result ends its life with the handler's parameter, and the answer is sent on its behalf:
    // replies goes from 1 to 2 within the call.
    QTest::ignoreMessage(QtWarningMsg, "[channel] no answer: c.drop");
    MethodChannel(&messenger, "c").invokeMethod("drop", {}, [&](const MethodReply& r) {
      got = r;
      ++replies;
    });
    QCOMPARE(replies, 2);
    QVERIFY(got.isNotImplemented());
  }

  void registryKeepsAlphabeticalSlots() {
    QStringList names;
    for (auto n : PluginRegistry::kSlotNames) names << QString::fromUtf8(n.data(), qsizetype(n.size()));
    // A new slot must go in its alphabetical place in kSlotNames, and this count must be raised
    // with it.
    QCOMPARE(names.size(), 11);
    auto sorted = names;
    sorted.sort();
    QCOMPARE(names, sorted);
    PluginRegistry registry;
    QObject service;
    QVERIFY(registry.registerService("tray", &service));
    // Only a name from kSlotNames is taken; a known slot that nobody filled, like share below,
    // gives a null pointer.
    QVERIFY(!registry.registerService("unknown", &service));
    QCOMPARE(registry.service("tray"), &service);
    QCOMPARE(registry.service("share"), nullptr);
  }

 private:
  // roundTrip picks from this list by index, so it must come out the same on each call.
  // -9007199254740993 is -(2^53 + 1), which a double cannot hold exactly, so the case fails if
  // integers pass through a double.
  static std::vector<Value> values() {
    return {Value(),
            Value(true),
            Value(false),
            Value(0),
            Value(std::int64_t(-9007199254740993LL)),
            Value(3.25),
            Value(-0.0),
            Value(""),
            Value(QStringLiteral("Makkah مكة ḥ 😀")),
            Value(Value::List{}),
            Value(Value::List{Value(1), Value("a"), Value(), Value(Value::List{Value(2.5)})}),
            Value(Value::Map{{"b", Value(1)}, {"a", Value(Value::Map{{"x", Value(false)}})}})};
  }
};

// No GUI application is made; a QCoreApplication is enough for these tests.
QTEST_GUILESS_MAIN(TestCodecAndChannels)
#include "tst_codec_and_channels.moc"
