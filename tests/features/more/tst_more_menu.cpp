/*
 * Checks the More menu at two levels: first as plain data built for a language code, then through
 * the screen model that presents it. The data tests need no container. The model test builds one
 * over a temporary folder and drives it through the process-wide language scope, which it sets
 * back to English for whatever runs next.
 */
#include "app/core/state/state_container.h"
#include "app/core/storage/app_paths.h"
#include "app/domain/more/more_menu.h"
#include "app/features/more/presentation/more_screen_model.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/model_signal_log.h"
#include "tests/support/test_app.h"

#include <QTemporaryDir>
#include <QTest>

class TestMoreMenu : public QObject {
  Q_OBJECT

 private slots:
  // The first column is the stored setting, the second the display's language. The second decides
  // only for "system": "id" on an "en" display gives 6 tiles, while "en" on an "id" display gives
  // 5.
  void fatwaTileOnlyInIndonesian_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("worshipTiles");
    QTest::newRow("id") << "id"
                        << "en" << 6;
    QTest::newRow("system on an Indonesian display") << "system"
                                                     << "id" << 6;
    QTest::newRow("legacy in") << "in"
                               << "en" << 6;
    QTest::newRow("en") << "en"
                        << "id" << 5;
    QTest::newRow("ar") << "ar"
                        << "ar" << 5;
    QTest::newRow("fr") << "fr"
                        << "id" << 5;
  }
  void fatwaTileOnlyInIndonesian() {
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    QFETCH(int, worshipTiles);
    const auto menu = moreMenu(effectiveLanguage(locale, shown));
    // A failed comparison returns from the test, so this also guards the indexing below.
    QCOMPARE(menu.size(), size_t(5));
    QCOMPARE(menu[2].titleKey, QStringLiteral("moreSecWorship"));
    QCOMPARE(int(menu[2].tiles.size()), worshipTiles);
    if (worshipTiles == 6) {
      QCOMPARE(menu[2].tiles.back().label, QStringLiteral("Fatwa DSN-MUI"));
      QCOMPARE(menu[2].tiles.back().route, QStringLiteral("/fatwa"));
    }
  }

  void everyTileOpensARouteAndHasAText() {
    const AppLocalizations en(QStringLiteral("en"));
    int tiles = 0;
    for (const MoreGroup& g : moreMenu(QStringLiteral("id"))) {
      QVERIFY(!en.t(g.titleKey).isEmpty());
      for (const MoreTile& t : g.tiles) {
        ++tiles;
        QVERIFY(t.route.startsWith(u'/'));
        QVERIFY(!t.icon.isEmpty());
        // A tile may carry literal text instead of a key, as the fatwa tile does; only keys are
        // looked up.
        QVERIFY2(!t.labelKey.isEmpty() || !t.label.isEmpty(), qPrintable(t.route));
        if (!t.labelKey.isEmpty()) QVERIFY2(!en.t(t.labelKey).isEmpty(), qPrintable(t.labelKey));
      }
    }
    QCOMPARE(tiles, 20);
  }

  void modelFollowsTheStoredLocale() {
    QTemporaryDir dir;
    StateContainer c;
    test_app::useFolders(c, dir.path(), QStringLiteral("docs"));
    MoreScreenModel vm(&c);
    QVERIFY(vm.groups()->rowCount() > 0);
    QCOMPARE(rowsOf(vm.groups())
                 .at(0)
                 .toMap()
                 .value(QStringLiteral("tiles"))
                 .toList()
                 .at(0)
                 .toMap()
                 .value(QStringLiteral("key")),
             QVariant(QStringLiteral("more-qibla")));

    // A new language changes the groups in place: the menu is never reset under the reader.
    ModelSignalLog log(vm.groups());
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("ar"));
    // Taken before the language is restored, so the log holds just the first switch's signals.
    const QStringList lines = log.take();
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
    // Without this, a model that ignored the switch would pass the reset check with an empty log.
    QVERIFY(!lines.isEmpty());
    QVERIFY2(!lines.contains(QStringLiteral("reset")), qPrintable(lines.join(u' ')));
  }
};

QTEST_MAIN(TestMoreMenu)
#include "tst_more_menu.moc"
