/*
 * Exercises navigation from the text of a location to the screens shown. `RouteTable` resolves a
 * location into a stack of entries with typed parameters; `Router` keeps entries in two stacks,
 * one inside the home shell and one above it; `HomeShell` derives the tab, the layout and the
 * meaning of a back press from the current path. Notification payloads and outside links are
 * checked more strictly before they count as locations. The shell learns the path through
 * `setLocation`, so tests whose back press depends on it pass it on themselves.
 */
#include "app/core/routing/back_hooks.h"
#include "app/core/routing/home_shell.h"
#include "app/core/routing/in_app_link.h"
#include "app/core/routing/notification_tap.h"
#include "app/core/routing/route_table.h"
#include "app/core/routing/router.h"
#include "app/core/routing/screen_registry.h"

#include <QSignalSpy>
#include <QtTest>

#include <tuple>

class TestRouting : public QObject {
  Q_OBJECT
 private slots:
  void routeTable_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QStringList>("screens");  // the implied stack, bottom first
    QTest::addColumn<QVariantMap>("params");   // expected parameters of the top screen (subset)
    // An expected null means that the parameter must be present without a value, and an empty map
    // means that only the stack is checked. Parameters a row leaves out are not looked at.
    QTest::newRow("surah with ayah and khatam")
        << "/surah/2?ayah=255&khatam=1" << QStringList{"SurahReaderScreen"}
        << QVariantMap{{"n", 2}, {"ayah", 255}, {"khatam", true}, {"embedded", false}};
    QTest::newRow("surah with bad ayah") << "/surah/2?ayah=x" << QStringList{"SurahReaderScreen"}
                                         << QVariantMap{{"n", 2}, {"ayah", QVariant()}, {"khatam", false}};
    QTest::newRow("khatam only with 1") << "/surah/18?khatam=true" << QStringList{"SurahReaderScreen"}
                                        << QVariantMap{{"khatam", false}};
    QTest::newRow("khatam yes is not khatam")
        << "/surah/18?khatam=yes" << QStringList{"SurahReaderScreen"} << QVariantMap{{"khatam", false}};
    QTest::newRow("ayah below 1 is none")
        << "/surah/2?ayah=-3" << QStringList{"SurahReaderScreen"} << QVariantMap{{"ayah", QVariant()}};
    QTest::newRow("ayah 0 is none") << "/surah/2?ayah=0" << QStringList{"SurahReaderScreen"}
                                    << QVariantMap{{"ayah", QVariant()}};
    QTest::newRow("ayah beyond the count is kept for the reader to clamp")
        << "/surah/1?ayah=999" << QStringList{"SurahReaderScreen"} << QVariantMap{{"ayah", 999}};
    QTest::newRow("dhikr item not a number")
        << "/dua/morning/abc" << QStringList{"DhikrReaderScreen"} << QVariantMap{{"catId", "morning"}, {"itemIdx", 0}};
    QTest::newRow("dhikr item negative stays negative")
        << "/dua/x/-1" << QStringList{"DhikrReaderScreen"} << QVariantMap{{"itemIdx", -1}};
    // Cut to 32 bits, 99999999999 would become 1215752191, an index that looks valid. It has to
    // stop at the largest int instead, while text that is no number gives 0 and a negative number
    // stays as it is.
    QTest::newRow("dhikr item beyond the int range is not wrapped")
        << "/dua/x/99999999999" << QStringList{"DhikrReaderScreen"} << QVariantMap{{"itemIdx", INT_MAX}};
    QTest::newRow("dhikr category") << "/dua/morning" << QStringList{"DhikrCategoryScreen"}
                                    << QVariantMap{{"catId", "morning"}, {"embedded", false}};
    QTest::newRow("hadith title defaults to pack id")
        << "/hadith/hadith.bukhari" << QStringList{"HadithBookScreen"}
        << QVariantMap{{"packId", "hadith.bukhari"}, {"title", "hadith.bukhari"}};
    // Both encodings of a space occur, the plus sign and `%20`, and each must be decoded.
    QTest::newRow("hadith title decoded")
        << "/hadith/p1?title=Abu+Dawud%20x" << QStringList{"HadithBookScreen"} << QVariantMap{{"title", "Abu Dawud x"}};
    // The part after `#` must be cut before the query is read, or the title would end in `#2357`.
    QTest::newRow("fragment dropped") << "/hadith/hadith.abu-dawud?title=Abu+Dawud#2357"
                                      << QStringList{"HadithBookScreen"}
                                      << QVariantMap{{"packId", "hadith.abu-dawud"}, {"title", "Abu Dawud"}};
    QTest::newRow("news article without parameters") << "/news/article" << QStringList{"NewsArticleScreen"}
                                                     << QVariantMap{{"url", ""}, {"source", ""}, {"itemTitle", ""}};
    QTest::newRow("zakat fitr") << "/zakat?tab=fitr" << QStringList{"ZakatScreen"} << QVariantMap{{"initialTab", 1}};
    // The tab name is compared with its case, so this falls back to the first tab and not to an
    // error.
    QTest::newRow("zakat FITR") << "/zakat?tab=FITR" << QStringList{"ZakatScreen"} << QVariantMap{{"initialTab", 0}};
    // Out of range is not the same as unmatched: this screen takes the surah from the query and
    // clamps 200 to 114, while `/surah/115` in the path matches no route at all.
    QTest::newRow("present clamps the surah")
        << "/quran/present?surah=200" << QStringList{"PresentScreen"} << QVariantMap{{"surah", 114}, {"ayah", 1}};
    QTest::newRow("present defaults") << "/quran/present" << QStringList{"PresentScreen"}
                                      << QVariantMap{{"surah", 1}, {"ayah", 1}};
    // Bad numbers: not whole → 1; the surah kept to 1..114; the ayah to 1..the int range, never wrapped.
    for (const auto& [query, surah, ayah] : std::initializer_list<std::tuple<const char*, int, int>>{
             {"surah=2.5&ayah=2.5", 1, 1},
             {"surah=x&ayah=x", 1, 1},
             {"surah=&ayah=", 1, 1},
             {"surah=0&ayah=-4", 1, 1},
             {"surah=-99999999999999999999&ayah=0", 1, 1},
             {"surah=36&ayah=100", 36, 100},
             {"surah=99999999999999999999&ayah=3000000000", 114, 2147483647},
             {"surah=2&ayah=99999999999999999999", 2, 2147483647},
         }) {
      // The query is part of the row name, so a failing case can be told from the output. Of
      // these, 3000000000 is the telling one: wrapped to 32 bits it would be -1294967296 and end
      // up as ayah 1 instead of 2147483647.
      QTest::addRow("present %s", query) << QStringLiteral("/quran/present?") + QLatin1String(query)
                                         << QStringList{"PresentScreen"}
                                         << QVariantMap{{"surah", surah}, {"ayah", ayah}};
    }
    QTest::newRow("onboarding step") << "/onboarding?step=adhan" << QStringList{"OnboardingScreen"}
                                     << QVariantMap{{"step", "adhan"}};
    QTest::newRow("onboarding step is case sensitive")
        << "/onboarding?step=Adhan" << QStringList{"OnboardingScreen"} << QVariantMap{{"step", QVariant()}};
    // The same path would also fit the topic pattern with `tracker` as its id, so the fixed route
    // has to win. `/qibla/ar` below likewise must reach a screen of its own.
    QTest::newRow("tracker is not a topic") << "/shalat/tracker" << QStringList{"PrayerTrackerScreen"} << QVariantMap{};
    QTest::newRow("prayed action opens the tab")
        << "/shalat?log=fajr&day=2026-03-01" << QStringList{"ShalatScreen"} << QVariantMap{};
    QTest::newRow("topic") << "/shalat/wudu" << QStringList{"ShalatTopicScreen"} << QVariantMap{{"topicId", "wudu"}};
    QTest::newRow("qibla ar is its own route") << "/qibla/ar" << QStringList{"QiblaArScreen"} << QVariantMap{};
    // The one row with two screens: the parent lies below, so going back from a backup opened
    // directly leads to the settings.
    QTest::newRow("backup above settings")
        << "/settings/backup" << QStringList{"SettingsScreen", "BackupScreen"} << QVariantMap{};
    // The number stays text; read as an integer it would lose its leading zero and fail against
    // `01`.
    QTest::newRow("seerah chapter keeps its text")
        << "/seerah/01" << QStringList{"SeerahChapterScreen"} << QVariantMap{{"number", "01"}};
    // A negative page is passed on unchanged, while text with a stray letter gives no page at all;
    // limiting the range is not the table's part here.
    QTest::newRow("mushaf page") << "/mushaf?page=-3" << QStringList{"MushafScreen"} << QVariantMap{{"page", -3}};
    QTest::newRow("mushaf bad page") << "/mushaf?page=3x" << QStringList{"MushafScreen"}
                                     << QVariantMap{{"page", QVariant()}};
    QTest::newRow("umrah say") << "/hajj/counter?mode=say" << QStringList{"UmrahCounterScreen"}
                               << QVariantMap{{"mode", "say"}};
    // Shows the fallbacks at once: the unknown style becomes `window`, and the missing `prayerAt`
    // takes the value of `at`. The time in milliseconds is far beyond 32 bits, so it must be read
    // as a 64-bit number.
    QTest::newRow("adhan card defaults") << "/adhan?at=1700000000000&style=nope" << QStringList{"AdhanCardScreen"}
                                         << QVariantMap{{"prayer", "dhuhr"},           {"at", 1700000000000LL},
                                                        {"prayerAt", 1700000000000LL}, {"style", "window"},
                                                        {"from", QVariant()},          {"hide", false}};
  }
  void routeTable() {
    QFETCH(QString, location);
    QFETCH(QStringList, screens);
    QFETCH(QVariantMap, params);
    const auto stack = RouteTable::resolve(location);
    QVERIFY(stack);
    QStringList got;
    for (const auto& e : *stack) got << e.screen;
    QCOMPARE(got, screens);
    const QVariantMap& have = stack->back().params;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
      // Checked before the value, because `value()` of a missing key also gives a null variant,
      // and a parameter that vanished would pass as an expected null.
      QVERIFY2(have.contains(it.key()), qPrintable(it.key()));
      if (it.value().isNull()) {
        QVERIFY2(have.value(it.key()).isNull(), qPrintable(it.key()));
      } else {
        // Compared as text, so an int and a 64-bit integer of equal value match, while `01` and
        // `1` differ.
        QCOMPARE(have.value(it.key()).toString(), it.value().toString());
      }
    }
  }

  void unmatchedLocations() {
    // Surah numbers are valid from 1 to 114, so 0 and 115 are the nearest misses. Matching is
    // exact: a missing first slash, a trailing slash or one segment too many is enough to fail.
    for (const char* location :
         {"/abc/def", "/surah/x", "/surah/0", "/surah/115", "/surah/-1", "home", "/home/", "/dua/a/b/c"}) {
      QVERIFY2(!RouteTable::resolve(QString::fromLatin1(location)), location);
    }
    Router router(QStringLiteral("/splash"));
    QCOMPARE(router.location(), QStringLiteral("/splash"));
    // The table reports no match; it is the router that turns this into a move to `/home`, so a
    // bad location never leaves the current screen in place.
    router.go("/abc/def");
    QCOMPARE(router.location(), QStringLiteral("/home"));
  }

  // The table's own consistency: every pattern reachable once, parents are routes, and a QML file a
  // row names is in the resources (else the screen would fail to load instead of showing).
  void tableRowsAreConsistent() {
    QSet<QString> patterns;
    QSet<QString> screens;
    for (const RouteSpec& route : RouteTable::routes()) {
      const QString pattern = QString::fromLatin1(route.pattern);
      QVERIFY2(!patterns.contains(pattern), route.pattern);
      QVERIFY2(!screens.contains(QString::fromLatin1(route.screen)), route.screen);
      patterns << pattern;
      screens << QString::fromLatin1(route.screen);
      // The set holds only the rows visited so far, so a parent must stand above its children in
      // the table; moving it below them fails here.
      if (route.parent) QVERIFY2(patterns.contains(QString::fromLatin1(route.parent)), route.pattern);
      if (route.qml) {
        const QString url = RouteTable::qmlUrl(route.qml);
        QVERIFY2(QFile::exists(url.mid(3)), qPrintable(url));  // "qrc:/..." is ":/..." to QFile
      }
    }
  }

  void pageIsTheRowsFileOrThePlaceholder() {
    const auto stack = RouteTable::resolve(QStringLiteral("/surah/2?ayah=3"));
    QVERIFY(stack);
    RouteEntry entry = stack->back();
    // Clearing the file by hand keeps the placeholder path tested even when the table's row names
    // a QML file.
    entry.qml.clear();  // a row without a QML file
    QVariantMap page = ScreenRegistry::page(entry.toVariant());
    QCOMPARE(page.value("url").toString(), ScreenRegistry::kPlaceholderUrl);
    QVariantMap properties = page.value("properties").toMap();
    QCOMPARE(properties.value("screenName").toString(), QStringLiteral("SurahReaderScreen"));
    QCOMPARE(properties.value("location").toString(), QStringLiteral("/surah/2?ayah=3"));
    // The placeholder gets the parameters as one nested map, along with the screen name and the
    // location. A built screen gets each parameter as a property of its own, as the check of `n`
    // further down shows.
    QCOMPARE(properties.value("params").toMap().value("ayah").toInt(), 3);

    entry.qml = RouteTable::qmlUrl("features/quran/presentation/SurahReaderScreen.qml");  // a built one
    page = ScreenRegistry::page(entry.toVariant());
    QCOMPARE(page.value("url").toString(), entry.qml);
    properties = page.value("properties").toMap();
    QCOMPARE(properties.value("n").toInt(), 2);
    QVERIFY(!properties.contains("screenName"));

    Router router(QStringLiteral("/home"));  // the shell is a built screen outside the table
    page = ScreenRegistry::page(router.topStackVariant().front().toMap());
    QCOMPARE(page.value("url").toString(), QStringLiteral("qrc:/Tavrel/core/routing/HomeShell.qml"));
    QVERIFY(QFile::exists(QStringLiteral(":/Tavrel/core/routing/HomeShell.qml")));
  }

  // One router runs through the whole sequence, so each step starts from the stacks the last one
  // left. `back` removes one screen and returns whether it could; the first argument of the signal
  // names the kind of change.
  void stacksFollowGoPushBack() {
    Router router(QStringLiteral("/home"));
    QSignalSpy shell(&router, &Router::shellStackChanged);
    QSignalSpy top(&router, &Router::topStackChanged);
    router.push("/settings/backup");  // only the pushed screen goes on top
    QCOMPARE(router.shellStack().size(), 2u);
    QCOMPARE(shell.takeFirst().at(0).toString(), QStringLiteral("push"));
    // The size is 2 again, but the content differs: after the push the backup lay on the home
    // screen, now `go` has rebuilt the stack with the settings below it.
    router.go("/settings/backup");
    QCOMPARE(router.shellStack().size(), 2u);
    QCOMPARE(router.shellStack().front().screen, QStringLiteral("SettingsScreen"));
    QVERIFY(router.back());
    QCOMPARE(router.location(), QStringLiteral("/settings"));
    QVERIFY(!router.back());  // the shell's first screen is left to the shell

    router.push("/quran/present?surah=2");  // a full-window screen above the shell
    // The shell's stack stays as it was under the full-window screen, so going back uncovers
    // `/settings` again.
    QCOMPARE(router.topStack().size(), 2u);
    QCOMPARE(router.location(), QStringLiteral("/quran/present?surah=2"));
    QVERIFY(router.back());
    QCOMPARE(router.location(), QStringLiteral("/settings"));
    // One change for the push and one for the pop. The moves inside the shell before them must not
    // have touched the top stack.
    QCOMPARE(top.count(), 2);

    router.push("/surah/1?khatam=1");  // the khatam bar's move: the reader is replaced
    // Drops the signals of earlier steps, so that `takeFirst` below sees the replacement.
    shell.clear();
    router.replace("/surah/2?khatam=1");
    QCOMPARE(router.shellStack().size(), 2u);
    QCOMPARE(router.location(), QStringLiteral("/surah/2?khatam=1"));
    QCOMPARE(shell.takeFirst().at(0).toString(), QStringLiteral("replace"));
    // Back leads to the settings and not to surah 1, which proves that the reader was exchanged
    // and not stacked.
    QVERIFY(router.back());
    QCOMPARE(router.location(), QStringLiteral("/settings"));

    // A full-window screen reached with `go` takes the place of everything, the shell included.
    router.go("/adhan");
    QCOMPARE(router.topStack().size(), 1u);
    QVERIFY(router.shellStack().empty());
    router.push("/shalat");  // no shell below: the shell comes back with the pushed screen
    QCOMPARE(router.topStack().front().screen, QStringLiteral("HomeShell"));
    QCOMPARE(router.location(), QStringLiteral("/shalat"));
  }

  // What a view builds ahead is what going there makes, and asking changes nothing.
  void stacksForIsWhatGoMakes() {
    // Covers a plain tab, a screen with a parent, a location outside the usual tabs and an
    // unmatched one, for which both sides must agree on the same fallback.
    for (const QString& location : {QStringLiteral("/home"), QStringLiteral("/settings/backup"),
                                    QStringLiteral("/onboarding"), QStringLiteral("/no/such/place")}) {
      Router router(QStringLiteral("/splash"));
      QSignalSpy changes(&router, &Router::locationChanged);
      const QVariantMap stacks = router.stacksFor(location);
      // `stacksFor` must only compute: no signal may fire and the path stays at `/splash` until
      // `go` is called.
      QCOMPARE(changes.count(), 0);
      QCOMPARE(router.path(), QStringLiteral("/splash"));
      router.go(location);
      QCOMPARE(stacks.value("top").toList(), router.topStackVariant());
      QCOMPARE(stacks.value("shell").toList(), router.shellStackVariant());
    }
  }

  void tabOwners_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("tab");
    // Ownership goes by whole path segments: `/quranx` and `/newsroom` share their first letters
    // with owned paths and still fall to tab 0, as do paths that no other tab claims.
    const QList<QPair<const char*, int>> cases = {
        {"/home", 0},
        {"/surah/2", 1},
        {"/mushaf", 1},
        {"/playlists/7", 1},
        {"/quran", 1},
        {"/khatam", 1},
        {"/prayer/timetable", 2},
        {"/qibla", 2},
        {"/qibla/ar", 2},
        {"/shalat/tracker", 2},
        {"/notifications/custom", 4},
        {"/settings/about", 4},
        {"/seerah/01", 0},
        {"/support", 0},
        {"/masjid-display/settings", 0},
        {"/dua/morning/2", 3},
        {"/quranx", 0},
        {"/newsroom", 0},
        {"/news/article", 3},
        {"/stories", 0},
    };
    for (const auto& [loc, tab] : cases) QTest::newRow(loc) << QString::fromLatin1(loc) << tab;
  }
  void tabOwners() {
    QFETCH(QString, location);
    QFETCH(int, tab);
    QCOMPARE(HomeShell::tabIndexFor(location), tab);
  }

  void shellLayoutRules() {
    HomeShell shell;
    // Tabs and width are separate rules: `/qibla` has neither, `/mushaf` hides the tabs but uses
    // the full width, and `/home` has both.
    shell.setLocation("/qibla");
    QVERIFY(!shell.showTabs());
    QVERIFY(!shell.fullWidth());
    shell.setLocation("/mushaf");
    QVERIFY(!shell.showTabs());
    QVERIFY(shell.fullWidth());
    shell.setLocation("/home");
    QVERIFY(shell.showTabs());
    QVERIFY(shell.fullWidth());
    shell.setLocation("/support");
    QVERIFY(shell.onSupport());
    // The width is capped at 760 and smaller values pass unchanged.
    QCOMPARE(HomeShell::readableContentWidth(1000), 760.0);
    QCOMPARE(HomeShell::readableContentWidth(700), 700.0);
    // NaN is not equal to itself, so `QCOMPARE` with a plain comparison would not do; the value
    // has to come through the cap as NaN.
    QVERIFY(qIsNaN(HomeShell::readableContentWidth(qQNaN())));
  }

  // A shown screen with pages of its own takes the press before the router pops anything.
  void backAsksTheTopmostScreenFirst() {
    Router router(QStringLiteral("/home"));
    router.push(QStringLiteral("/quran"));
    HomeShell shell;
    shell.setRouter(&router);
    shell.setLocation(router.path());
    QQuickItem below;
    QQuickItem top;
    int pages = 1;
    int belowAsked = 0;
    // Registered first, so it counts as the lower of the two. A hook returns true when it has used
    // up the press.
    BackHooks::instance()->add(&below, [&belowAsked] { return ++belowAsked > 0; });
    // With one page left, the first press sees 1, returns true and leaves 0; the second sees 0 and
    // declines.
    BackHooks::instance()->add(&top, [&pages] { return pages-- > 0; });
    shell.requestBack();
    QCOMPARE(router.location(), QStringLiteral("/quran"));  // the screen closed its page
    shell.requestBack();
    QCOMPARE(router.location(), QStringLiteral("/home"));  // none left: the router popped
    // The second press was declined by the top screen and then went straight to the router. Hooks
    // further down are not tried while a visible one lies above them.
    QCOMPARE(belowAsked, 0);
    top.setVisible(false);  // hidden under another screen: the one below is asked
    QVERIFY(BackHooks::instance()->offer());
    QCOMPARE(belowAsked, 1);
    // `BackHooks` is shared by the whole process, and these hooks refer to local variables. They
    // must be removed before the function ends, or a later test could call into a dead stack
    // frame.
    BackHooks::instance()->remove(&below);
    BackHooks::instance()->remove(&top);
    QVERIFY(!BackHooks::instance()->offer());
  }

  // Follows the back press where nothing can be popped: from another tab it leads home, on the
  // home tab the first press asks for a hint and a second one in time asks to leave.
  void backGoesHomeThenTwoStepExit() {
    Router router(QStringLiteral("/quran"));
    HomeShell shell;
    shell.setRouter(&router);
    QDateTime now(QDate(2026, 1, 1), QTime(12, 0));
    shell.setClock([&now] { return now; });
    // Without this link the shell would still hold `/quran` after the first press and would go
    // home again instead of asking for the hint.
    connect(&router, &Router::locationChanged, &shell, [&] { shell.setLocation(router.path()); });
    shell.setLocation(router.path());
    QSignalSpy hint(&shell, &HomeShell::exitHintRequested);
    QSignalSpy leave(&shell, &HomeShell::leaveRequested);

    shell.requestBack();
    QCOMPARE(router.location(), QStringLiteral("/home"));
    QCOMPARE(hint.count(), 0);
    shell.requestBack();
    QCOMPARE(hint.count(), 1);
    // The second press comes exactly 2000 ms after the first and still counts.
    now = now.addMSecs(2000);  // within the window, inclusive
    shell.requestBack();
    QCOMPARE(leave.count(), 1);

    // A new shell starts without a remembered press. The router is already at `/home`, so setting
    // the path once is enough and no connection is needed.
    HomeShell fresh;
    fresh.setRouter(&router);
    fresh.setLocation("/home");
    fresh.setClock([&now] { return now; });
    fresh.requestBack();
    now = now.addSecs(3);
    fresh.requestBack();  // too late: the hint again
    // This spy watches the first shell, whose count must not change through presses on the other
    // one.
    QCOMPARE(hint.count(), 1);
    QSignalSpy freshHint(&fresh, &HomeShell::exitHintRequested);
    now = now.addSecs(3);
    // The spy was attached after two presses and so counts only this one. It comes 3 s after the
    // last, beyond the window, and therefore brings the hint again instead of leaving.
    fresh.requestBack();
    QCOMPARE(freshHint.count(), 1);
  }

  // A shell screen reached directly (a notification, a command) has nothing to pop: its back leads
  // to the tab that owns it; a tab's root, a stack that can pop and a full-window screen have none.
  void upLocationOfAScreenOpenedDirectly_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("up");
    // The answer is the root of the owning tab, not the home screen: `/surah/18` belongs to the
    // tab that `/quran` opens.
    QTest::newRow("surah from a notification") << "/surah/18"
                                               << "/quran";
    QTest::newRow("timetable from a command") << "/prayer/timetable"
                                              << "/shalat";
    QTest::newRow("ramadan") << "/ramadan"
                             << "/more";
    QTest::newRow("sub-route: its parent is below") << "/settings/backup"
                                                    << "";
    QTest::newRow("a tab's root") << "/shalat"
                                  << "";
    QTest::newRow("home") << "/home"
                          << "";
    QTest::newRow("full-window screen") << "/adhan"
                                        << "";
  }
  void upLocationOfAScreenOpenedDirectly() {
    QFETCH(QString, location);
    QFETCH(QString, up);
    Router router(QStringLiteral("/home"));
    router.go(location);
    QCOMPARE(router.upLocation(), up);
    // Of the rows, only the backup brings a screen below it, so it is the only one that can pop
    // right after `go`.
    QCOMPARE(router.canPop(), location == u"/settings/backup");
    router.go("/home");
    router.push(location);
    // The two ways back exclude each other: once a pushed screen can be popped, no up location may
    // be offered beside it.
    if (router.canPop()) QCOMPARE(router.upLocation(), QString());  // back pops instead
  }

  void aLaunchTapWaitsForTheShell() {
    Router router(QStringLiteral("/splash"));
    auto taps = std::make_shared<NotificationTapSource>();
    // No one is listening yet, so the source has to keep this tap until `listenForTaps` hands it
    // over.
    taps->deliver("/surah/18");  // before any shell exists
    {
      // The inner block ends the shell's life while the source lives on, as the next tap needs.
      HomeShell shell;
      shell.setRouter(&router);
      shell.listenForTaps(taps);
      QCOMPARE(router.location(), QStringLiteral("/surah/18"));
      // A refused payload is not ignored: it moves the router to `/home`, away from `/surah/18`.
      taps->deliver("/x/../y");
      QCOMPARE(router.location(), QStringLiteral("/home"));
    }
    // With the shell gone, a tap is not routed, not even later.
    taps->deliver("/ramadan");
    HomeShell next;
    next.setRouter(&router);
    next.listenForTaps(taps);
    // Only a tap from before the first listener is kept. One that arrives after a shell has gone
    // is dropped, or `next` would have opened `/ramadan` as soon as it started to listen.
    QCOMPARE(router.location(), QStringLiteral("/home"));
  }

  void notificationTaps_data() {
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("went");    // location given to go, or empty
    QTest::addColumn<QString>("opened");  // url opened externally, or empty
    QTest::newRow("shalat") << "/shalat"
                            << "/shalat"
                            << "";
    QTest::newRow("dua") << "/dua/morning"
                         << "/dua/morning"
                         << "";
    QTest::newRow("surah with query") << "/surah/18?ayah=10"
                                      << "/surah/18?ayah=10"
                                      << "";
    QTest::newRow("parent step") << "/surah/../x"
                                 << "/home"
                                 << "";
    // Two slashes in a row are refused anywhere in the payload, even in a query where they belong
    // to an ordinary address.
    QTest::newRow("double slash in query") << "/news/article?url=https://x"
                                           << "/home"
                                           << "";
    QTest::newRow("encoded parent step") << "/surah/%2e%2E/x"
                                         << "/home"
                                         << "";
    QTest::newRow("encoded slashes") << "/%2F%2fevil"
                                     << "/home"
                                     << "";
    // Decoding once turns `%252e` into `%2e`, and only a second pass gives the dot, so a single
    // pass would miss the parent step.
    QTest::newRow("double encoded") << "/a/%252e%252e/b"
                                    << "/home"
                                    << "";
    // The host must equal the one handed to `routeNotificationTap`. Such an address goes to the
    // external opener and leaves the router alone.
    QTest::newRow("own web host") << "https://tavrel.test/news/1"
                                  << ""
                                  << "https://tavrel.test/news/1";
    QTest::newRow("other host") << "https://evil.test/x"
                                << "/home"
                                << "";
    QTest::newRow("plain http") << "http://tavrel.test/x"
                                << "/home"
                                << "";
    QTest::newRow("user info") << "https://me@tavrel.test/x"
                               << "/home"
                               << "";
    // `QUrl` puts schemes into lower case, so this row fails only if the payload's own text is
    // checked.
    QTest::newRow("capital scheme") << "HTTPS://tavrel.test/x"
                                    << "/home"
                                    << "";
    QTest::newRow("no leading slash") << "shalat"
                                      << "/home"
                                      << "";
    QTest::newRow("empty") << ""
                           << "/home"
                           << "";
    // The form is fine but the route table has no such location, so the table is part of the
    // check.
    QTest::newRow("no such surah") << "/surah/999"
                                   << "/home"
                                   << "";
  }
  void notificationTaps() {
    QFETCH(QString, payload);
    QFETCH(QString, went);
    QFETCH(QString, opened);
    QString gotGo;
    QString gotOpen;
    // Each callback merely records its argument, so a text that stays empty shows that its
    // callback was not used. Comparing both proves that a payload takes exactly one of the two
    // ways.
    routeNotificationTap(
        payload, [&](const QString& l) { gotGo = l; }, [&](const QUrl& u) { gotOpen = u.toString(); },
        QStringLiteral("tavrel.test"));
    QCOMPARE(gotGo, went);
    QCOMPARE(gotOpen, opened);
  }

  // Links from outside opened inside the program (history events, announcements, taps).
  void inAppLinks_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("accepted");
    // The same kind of check as for taps, but with a plain yes or no: a refused link has no
    // fallback to `/home`, and a web address is refused whatever its host.
    QTest::newRow("seerah chapter") << "/seerah/08" << true;
    QTest::newRow("prophet") << "/prophets/musa" << true;
    QTest::newRow("home with a query") << "/home?history=x" << true;
    QTest::newRow("parent step") << "/seerah/../x" << false;
    QTest::newRow("encoded parent step") << "/%2E%2E/x" << false;
    QTest::newRow("backslash") << "/prophets/a\\b" << false;
    // Backslashes and control characters are refused both as they stand and percent-encoded, in
    // the path as well as in the query, as the newline row shows.
    QTest::newRow("encoded backslash") << "/prophets/a%5Cb" << false;
    QTest::newRow("tab") << "/prophets/a\tb" << false;
    QTest::newRow("encoded newline") << "/home?history=a%0Ab" << false;
    QTest::newRow("no such surah") << "/surah/999" << false;
    QTest::newRow("no such screen") << "/nowhere" << false;
    // By the URL standard, two leading slashes begin a host name, so this would point to another
    // site and not to a screen.
    QTest::newRow("two slashes") << "//example.org" << false;
    QTest::newRow("no slash") << "seerah/3" << false;
    QTest::newRow("web page") << "https://example.org" << false;
    QTest::newRow("empty") << "" << false;
  }
  void inAppLinks() {
    QFETCH(QString, link);
    QFETCH(bool, accepted);
    QCOMPARE(isInAppLink(link), accepted);
  }
};

QTEST_GUILESS_MAIN(TestRouting)
#include "tst_routing.moc"
