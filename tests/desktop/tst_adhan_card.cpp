// The adhan card: how it comes up (presenter) and goes (close), its query, its texts, Prayed and
// Snooze.
#include "app/core/routing/router.h"
#include "app/core/storage/app_database.h"
#include "app/core/time/day_tick.h"
#include "app/desktop/adhan_card_model.h"
#include "app/desktop/compact_controller.h"
#include "app/desktop/desktop_adhan_host.h"
#include "app/domain/notifications/adhan_notifier.h"
#include "app/domain/shalat/prayer_log_repo.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_audio_player.h"
#include "tests/support/fake_notification_service.h"
#include "tests/support/fake_window_gateway.h"
#include "tests/support/test_app.h"

#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Builds times in the machine's local zone, so the dates and clock times in the tests are local
// ones.
QDateTime local(int y, int mo, int d, int h, int mi, int s = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

// Holds a container whose window, notifications, clock and audio player are replaced by test
// versions. The overrides are set in the constructor, before a test reads a provider. Members are
// destroyed in reverse order, so the container goes before the database and the database before
// its directory.
struct Rig {
  QTemporaryDir dir;
  std::shared_ptr<AppDatabase> db = std::make_shared<AppDatabase>(dir.path());
  StateContainer c;
  std::shared_ptr<FakeWindowGateway> window = std::make_shared<FakeWindowGateway>();
  std::shared_ptr<FakeNotificationService> service = std::make_shared<FakeNotificationService>();
  QDateTime now = local(2027, 6, 7, 5, 0);

  Rig() {
    test_app::useDatabase(c, db);
    // The lambda holds the same fake that the test keeps in window, so the test sees what the code
    // under test did to it, and can set its starting state.
    c.overrideProvider(windowGatewayProvider, [w = window](Ref<std::shared_ptr<WindowGateway>>&) {
      return std::shared_ptr<WindowGateway>(w);
    });
    c.overrideProvider(notificationServiceProvider,
                       [s = service](Ref<NotificationServicePtr>&) { return NotificationServicePtr(s); });
    // Reads now through this, so assigning rig.now moves the clock for later reads.
    test_app::useClock(c, [this] { return now; });
    c.overrideProvider(adhanPlayerFactoryProvider, [](Ref<DesktopAdhanHost::PlayerFactory>&) {
      // Each call makes a new fake player and passes its ownership to the host, so playback needs
      // no sound device.
      return DesktopAdhanHost::PlayerFactory([] { return std::unique_ptr<AudioPlayer>(new FakeAudioPlayer()); });
    });
  }
  // Runs the event loop briefly while the members still exist, so work that is already queued does
  // not meet a destroyed container or database.
  ~Rig() { QTest::qWait(20); }

  std::shared_ptr<Router> router() { return c.read(routerProvider); }
  // The router's location is the one record of the shown card: its arguments travel as a query
  // string, such as prayer, from and hide.
  QUrlQuery shownQuery() { return QUrlQuery(QUrl(router()->location())); }
  // The card the router shows, as its screen would build it.
  std::unique_ptr<AdhanCardModel> card(const QString& language = "en") {
    auto model = std::make_unique<AdhanCardModel>(&c, language);
    QVariantMap query;
    // Full decoding turns an escaped path back into /quran, and the values arrive as strings,
    // which is why the model has to parse the times itself. Every call to card() builds a new
    // model from whatever the router shows at that moment.
    for (const auto& [k, v] : shownQuery().queryItems(QUrl::FullyDecoded)) query.insert(k, v);
    model->setQuery(query);
    return model;
  }
  void present(const EngineEvent& event, AdhanCardStyle style = AdhanCardStyle::window) {
    // Waits until presenting has finished, so tests can check the window and the route straight
    // afterwards.
    awaitResult(presentAdhanCard(c, event, style));
  }
};

// at is the moment of the event and prayerAt the time of the prayer itself. They are equal for an
// adhan on time and differ when it comes early or late, as in the snooze tests.
EngineEvent adhanEvent(const QString& prayer, const QDateTime& at, const QDateTime& prayerAt) {
  return EngineEvent{.id = 1001, .prayer = prayer, .at = at, .prayerAt = prayerAt, .title = "T", .body = "B"};
}

}  // namespace

// Most tests here follow one path: set the window and the route, present an event, build the card
// from the router's query, press one of its buttons, then look at the route, the window, the log
// or the scheduled notification. Each builds its own Rig, so no state passes between them.
// fromQuery() needs none, since it checks the parsing alone.
class TestAdhanCard : public QObject {
  Q_OBJECT

 private slots:
  // Shows the fallbacks field by field: a bad or missing value becomes dhuhr, 0, window, no origin
  // or not hidden, and the remaining fields are still used.
  void fromQuery_data() {
    QTest::addColumn<QVariantMap>("query");
    QTest::addColumn<QString>("prayer");
    QTest::addColumn<qint64>("at");
    QTest::addColumn<qint64>("prayerAt");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("from");  // "-" for none
    QTest::addColumn<bool>("hide");
    QTest::newRow("all given") << QVariantMap{{"prayer", "asr"},       {"at", "1000"},         {"prayerAt", "61000"},
                                              {"style", "fullScreen"}, {"from", "/quran?s=2"}, {"hide", "1"}}
                               << "asr" << 1000LL << 61000LL << "fullScreen"
                               << "/quran?s=2" << true;
    QTest::newRow("nothing") << QVariantMap{} << "dhuhr" << 0LL << 0LL << "window"
                             << "-" << false;
    QTest::newRow("no prayerAt: at") << QVariantMap{{"at", "5000"}} << "dhuhr" << 5000LL << 5000LL << "window"
                                     << "-" << false;
    // Neither text is a plain integer, so it counts as missing; 12.5 is not cut to 12, nor is 1e5
    // read as 100000.
    QTest::newRow("not integers") << QVariantMap{{"at", "12.5"}, {"prayerAt", "1e5"}} << "dhuhr" << 0LL << 0LL
                                  << "window"
                                  << "-" << false;
    // Each time is judged by itself: at is refused and becomes 0, while prayerAt keeps its 7.
    QTest::newRow("out of range") << QVariantMap{{"at", "8640000000000001"}, {"prayerAt", "7"}} << "dhuhr" << 0LL << 7LL
                                  << "window"
                                  << "-" << false;
    QTest::newRow("unknown prayer and style")
        << QVariantMap{{"prayer", "sunrise"}, {"style", "huge"}} << "dhuhr" << 0LL << 0LL << "window"
        << "-" << false;
    // from must be a path inside the app. As text, hide accepts "1" but not "true"; the last row
    // shows that a real bool is accepted.
    QTest::newRow("outside link") << QVariantMap{{"from", "https://example.com"}, {"hide", "true"}} << "dhuhr" << 0LL
                                  << 0LL << "window"
                                  << "-" << false;
    // Starts with a slash like an app path, but a URL beginning with two slashes names a host.
    QTest::newRow("protocol-relative") << QVariantMap{{"from", "//evil/x"}} << "dhuhr" << 0LL << 0LL << "window"
                                       << "-" << false;
    QTest::newRow("climbing") << QVariantMap{{"from", "/a/../b"}} << "dhuhr" << 0LL << 0LL << "window"
                              << "-" << false;
    // Arguments may also come as typed values instead of text: a number, a bool, and an empty
    // QVariant that counts as no origin.
    QTest::newRow("route's own types") << QVariantMap{{"at", qint64(9)}, {"hide", true}, {"from", QVariant()}}
                                       << "dhuhr" << 9LL << 9LL << "window"
                                       << "-" << true;
  }
  void fromQuery() {
    QFETCH(QVariantMap, query);
    QFETCH(QString, prayer);
    QFETCH(qint64, at);
    QFETCH(qint64, prayerAt);
    QFETCH(QString, style);
    QFETCH(QString, from);
    QFETCH(bool, hide);
    const auto args = AdhanCardArgs::fromQuery(query);
    QCOMPARE(args.prayer, prayer);
    QCOMPARE(args.at.toMSecsSinceEpoch(), at);
    QCOMPARE(args.prayerAt.toMSecsSinceEpoch(), prayerAt);
    QCOMPARE(enumName(args.style), style);
    // "-" stands in for a missing origin, so that case can sit in the same QString column.
    QCOMPARE(args.from.value_or("-"), from);
    QCOMPARE(args.hide, hide);
  }

  // Hidden in the tray, style window: up on top; Close stops the recording, clears on top, returns
  // to "from" and hides the window again.
  void hiddenWindowComesBackHidden() {
    // The window is left as the fake starts out, and hide=1 in the query below records that it was
    // hidden before the card came up.
    Rig rig;
    rig.router()->go("/quran");
    const QDateTime at = local(2027, 6, 7, 12, 0);
    rig.present(adhanEvent("dhuhr", at, at));
    QVERIFY(rig.window->visible);
    QVERIFY(rig.window->onTop);
    QCOMPARE(rig.router()->path(), QString("/adhan"));
    QCOMPARE(rig.shownQuery().queryItemValue("hide"), QString("1"));
    QCOMPARE(rig.shownQuery().queryItemValue("from", QUrl::FullyDecoded), QString("/quran"));

    auto host = rig.c.read(desktopAdhanHostProvider);
    auto played = host->playAdhanAudio();
    // Playback must have begun before Close, or the checks that Close stops it would prove
    // nothing.
    QTRY_VERIFY(host->playing());
    auto card = rig.card();
    QSignalSpy playing(card.get(), &AdhanCardModel::playingChanged);
    awaitResult(card->_close());
    QVERIFY(!host->playing());
    QCOMPARE(playing.count(), 1);
    // The future returned by playAdhanAudio() must end too, and not stay pending once the
    // recording is stopped.
    QVERIFY(awaitFuture(played));
    QVERIFY(!rig.window->onTop);
    QCOMPARE(rig.router()->location(), QString("/quran"));
    QVERIFY(!rig.window->visible);
    // Esc a second time: nothing more.
    rig.window->log.clear();
    // The log was just cleared, so an empty one shows that the second close made no window call.
    awaitResult(card->_close());
    QVERIFY(rig.window->log.isEmpty());
  }

  // A second adhan while a card is up: it keeps the first card's origin and does not hide.
  void secondAdhanKeepsTheFirstOrigin() {
    Rig rig;
    rig.window->visible = true;
    rig.router()->go("/settings/about");
    const QDateTime at = local(2027, 6, 7, 15, 0);
    rig.present(adhanEvent("asr", at, at), AdhanCardStyle::fullScreen);
    QVERIFY(rig.window->fullScreen);
    // At this point the router is already at the card. Taking that as the origin would make Close
    // lead back to a card, so from must still be /settings/about.
    rig.present(adhanEvent("maghrib", at.addSecs(60), at.addSecs(60)));
    QCOMPARE(rig.shownQuery().queryItemValue("from", QUrl::FullyDecoded), QString("/settings/about"));
    // Hide is left out because the window was visible before the first card.
    QVERIFY(!rig.shownQuery().hasQueryItem("hide"));
    QCOMPARE(rig.shownQuery().queryItemValue("prayer"), QString("maghrib"));
    auto card = rig.card();
    awaitResult(card->_close());
    QCOMPARE(rig.router()->location(), QString("/settings/about"));
    QVERIFY(rig.window->visible);
  }

  // The quick panel open: it is closed first, and the card returns to the screen before it.
  void aCompactWindowIsLeftFirst() {
    Rig rig;
    rig.window->visible = true;
    rig.router()->go("/qibla");
    // Opening the panel moves the router to /quick, so the card cannot simply use the current
    // route as its origin.
    awaitResult(rig.c.read(compactControllerProvider)->toggle(CompactKind::quickPanel));
    QCOMPARE(rig.router()->path(), QString("/quick"));
    const QDateTime at = local(2027, 6, 7, 15, 0);
    rig.present(adhanEvent("asr", at, at));
    QVERIFY(!rig.c.read(compactControllerProvider)->active().has_value());
    QCOMPARE(rig.shownQuery().queryItemValue("from", QUrl::FullyDecoded), QString("/qibla"));
    QVERIFY(!rig.shownQuery().hasQueryItem("hide"));
    QVERIFY(rig.window->onTop);
    // The temporary card lives until the end of the full expression, so it is still there while
    // its close is awaited.
    awaitResult(rig.card()->_close());
    QCOMPARE(rig.router()->location(), QString("/qibla"));
  }

  // A card that is no longer on screen does not navigate when it closes.
  void closingACardNoLongerShown() {
    Rig rig;
    rig.window->visible = true;
    const QDateTime at = local(2027, 6, 7, 15, 0);
    rig.present(adhanEvent("asr", at, at));
    auto card = rig.card();
    // Leaves the card's route while the model is still alive, so Close finds another screen
    // showing. It must still release the on-top state, but not change the route.
    rig.router()->go("/qibla");
    awaitResult(card->_close());
    QCOMPARE(rig.router()->location(), QString("/qibla"));
    QVERIFY(!rig.window->onTop);
  }

  // Expected titles are built with AppLocalizations itself, so rewording a translation does not
  // break the test; what is checked is the choice of text and its arguments.
  void texts_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("offsetMinutes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("translated");
    QTest::addColumn<QString>("source");
    QTest::newRow("en") << "en" << 0 << AppLocalizations(u"en").notifAdhanTitle(AppLocalizations(u"en").isha()) << true
                        << QString::fromUtf8("Ṣaḥīḥ al-Bukhārī 614");
    // The card appears at 19:05 for a prayer at 19:15, so the title announces the prayer in 10
    // minutes.
    QTest::newRow("en, 10 minutes early")
        << "en" << -10 << AppLocalizations(u"en").notifAdhanSoon(AppLocalizations(u"en").isha(), 10) << true
        << QString::fromUtf8("Ṣaḥīḥ al-Bukhārī 614");
    QTest::newRow("id") << "id" << 0 << AppLocalizations(u"id").notifAdhanTitle(AppLocalizations(u"id").isha()) << true
                        << "HR. Bukhari no. 614";
    // The Arabic card has no separate translation, so that text must be empty.
    QTest::newRow("ar") << "ar" << 0 << AppLocalizations(u"ar").notifAdhanTitle(AppLocalizations(u"ar").isha()) << false
                        << QString::fromUtf8("رواه البخاري (٦١٤)");
  }
  void texts() {
    QFETCH(QString, language);
    QFETCH(int, offsetMinutes);
    QFETCH(QString, title);
    QFETCH(bool, translated);
    QFETCH(QString, source);
    Rig rig;
    AdhanCardModel card(&rig.c, language);
    const QDateTime prayerAt = local(2027, 6, 7, 19, 15);
    // The offset moves at alone. The time shown below stays 19:15 even in the early case, because
    // it comes from prayerAt.
    card.setQuery({{"prayer", "isha"},
                   {"at", QString::number(prayerAt.addSecs(offsetMinutes * 60).toMSecsSinceEpoch())},
                   {"prayerAt", QString::number(prayerAt.toMSecsSinceEpoch())}});
    QCOMPARE(card.title(), title);
    // The time in the card's own digits.
    QCOMPARE(card.time(), language == u"ar" ? QStringLiteral("١٩:١٥") : QStringLiteral("19:15"));
    QCOMPARE(!card.translation().isEmpty(), translated);
    QCOMPARE(card.source(), source);
    QVERIFY(card.dateLine().contains(QString::fromUtf8(" · ")));
  }

  // Prayed logs the day of the prayer time (isha shown after midnight) and never downgrades.
  void prayedLogsThePrayersDayOnce() {
    Rig rig;
    rig.window->visible = true;
    auto repo = rig.c.read(prayerLogRepoProvider);
    const QDateTime isha = local(2027, 6, 7, 23, 50);
    // The clock is 15 minutes past the prayer and already on the next day, so logging under
    // today's date would put isha on 8 June.
    rig.now = local(2027, 6, 8, 0, 5);
    rig.present(adhanEvent("isha", isha, isha));
    awaitResult(rig.card()->_prayed());
    QCOMPARE(awaitResult(repo->forDay(QDate(2027, 6, 7))).status("isha"), PrayerStatus::prayed);
    QCOMPARE(awaitResult(repo->forDay(QDate(2027, 6, 8))).status("isha"), PrayerStatus::notLogged);

    // Sets a better status first. prayerAt is 23:50 less four hours, 19:50 on the same day, so
    // Prayed aims at this very entry and must leave it as inJamaah.
    awaitResult(repo->set(QDate(2027, 6, 7), "maghrib", PrayerStatus::inJamaah));
    rig.present(adhanEvent("maghrib", isha, isha.addSecs(-3600 * 4)));
    awaitResult(rig.card()->_prayed());
    QCOMPARE(awaitResult(repo->forDay(QDate(2027, 6, 7))).status("maghrib"), PrayerStatus::inJamaah);
  }

  // The clock stands at 05:00 and a snooze lasts five minutes, so the title is chosen for 05:05. A
  // prayer at 05:10 is then five minutes away. At 05:05:30 less than a whole minute is left, and
  // 05:03 has already passed, so both get the plain adhan title.
  void snooze_data() {
    QTest::addColumn<QDateTime>("prayerAt");
    QTest::addColumn<QString>("title");
    const AppLocalizations en(u"en");
    QTest::newRow("prayer at 05:10: five minutes") << local(2027, 6, 7, 5, 10) << en.notifAdhanSoon(en.fajr(), 5);
    QTest::newRow("prayer at 05:05:30: the adhan title")
        << local(2027, 6, 7, 5, 5, 30) << en.notifAdhanTitle(en.fajr());
    QTest::newRow("prayer at 05:03: the adhan title") << local(2027, 6, 7, 5, 3) << en.notifAdhanTitle(en.fajr());
  }
  void snooze() {
    QFETCH(QDateTime, prayerAt);
    QFETCH(QString, title);
    Rig rig;
    rig.window->visible = true;
    rig.router()->go("/shalat");
    rig.present(adhanEvent("fajr", rig.now, prayerAt));
    awaitResult(rig.card()->_snooze());
    // Checked first because value() returns a default entry for a missing id, which would make the
    // comparisons below fail with a less clear message.
    QVERIFY(rig.service->scheduled.contains(997));
    // value() returns a temporary; binding it to a const reference keeps it alive for the names
    // taken from it.
    const auto& [request, when] = rig.service->scheduled.value(997);
    // Counted from the moment of the press, 05:00 plus 300 seconds, and not from the prayer time.
    QCOMPARE(when, rig.now.addSecs(300));
    QCOMPARE(request.title, title);
    QCOMPARE(request.body, AppLocalizations(u"en").adhanSnoozeBody());
    // The notification carries the screen that was open before the card, not the card's own route.
    QCOMPARE(request.payload, std::optional<QString>("/shalat"));
    // Snooze also closes the card, so the router is back at the origin.
    QCOMPARE(rig.router()->location(), QString("/shalat"));
  }
};

QTEST_MAIN(TestAdhanCard)
#include "tst_adhan_card.moc"
