/*
 * Checks two rules of the first run: whether the setup is still needed, judged from the stored
 * keys, and which calculation method, asr method and Arabic script a country code leads to. The
 * gate and marks tests work on a preferences store that init() makes anew before each test row, so
 * no row sees the keys of another. The regional table needs no store and compares plain values.
 */
#include "app/core/storage/prefs_store.h"
#include "app/domain/onboarding/onboarding_gate.h"
#include "app/features/onboarding/data/regional_defaults.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using Prep = std::function<void(PrefsStore&)>;
// QTest keeps column values in QVariant, which needs these types declared as metatypes.
Q_DECLARE_METATYPE(Prep)
Q_DECLARE_METATYPE(RegionalDefaults)

class TestOnboardingRules : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  // Declared after the folder so that it is destroyed first, while the folder still exists.
  std::unique_ptr<PrefsStore> _prefs;

 private slots:
  // QTest calls this before each data row as well as before each plain test. The file goes before
  // the new store opens, so the store starts without keys; on the first run there is no file and
  // the failed removal does not matter.
  void init() {
    QFile::remove(_dir.filePath("prefs.json"));
    _prefs = std::make_unique<PrefsStore>(_dir.filePath("prefs.json"));
  }

  void gate_data() {
    QTest::addColumn<Prep>("prep");
    QTest::addColumn<bool>("needed");
    // Rows that use this capture it by copy, because their functions run in gate(), after this
    // function has returned.
    const auto place = [](PrefsStore& p) {
      p.setDouble("s.lat", -6.2);
      p.setDouble("s.lng", 106.8);
    };
    QTest::newRow("new installation") << Prep([](PrefsStore&) {}) << true;
    QTest::newRow("unrelated keys only") << Prep([](PrefsStore& p) { p.setString("geo.country", "ID"); }) << true;
    // Without the flag, an older settings key together with a full place counts as a finished
    // setup; the next row shows that a longitude alone is not enough.
    QTest::newRow("legacy key and a place") << Prep([=](PrefsStore& p) {
      p.setString("s.calc", "karachi");
      place(p);
    }) << false;
    QTest::newRow("legacy key, no latitude") << Prep([](PrefsStore& p) {
      p.setString("s.theme", "dark");
      p.setDouble("s.lng", 106.8);
    }) << true;
    QTest::newRow("latitude as text") << Prep([](PrefsStore& p) {
      p.setString("s.lat", "-6.2");
      p.setDouble("s.lng", 106.8);
    }) << true;
    // An explicit false outweighs a saved place, and in the row below an explicit true outweighs a
    // missing one. The stored keys are weighed only when there is no usable flag.
    QTest::newRow("setup quit midway, place saved") << Prep([=](PrefsStore& p) {
      place(p);
      p.setBool("s.setupDone", false);
    }) << true;
    QTest::newRow("setup done, no place") << Prep([](PrefsStore& p) { p.setBool("s.setupDone", true); }) << false;
    QTest::newRow("flag as text reads as absent") << Prep([=](PrefsStore& p) {
      p.setString("s.setupDone", "true");
      p.setString("s.locale", "en");
      place(p);
    }) << false;
    QTest::newRow("flag as text, new installation")
        << Prep([](PrefsStore& p) { p.setString("s.setupDone", "false"); }) << true;
  }
  void gate() {
    QFETCH(Prep, prep);
    QFETCH(bool, needed);
    // The keys are written here and not in gate_data(), since init() replaces the store between
    // the two.
    prep(*_prefs);
    QCOMPARE(needsOnboarding(*_prefs), needed);
  }

  void marks() {
    // Starting writes false instead of leaving the flag absent, so a place saved halfway through
    // cannot pass for a finished setup.
    QVERIFY(markSetupStarted(*_prefs));
    QCOMPARE(_prefs->getBool("s.setupDone"), std::optional(false));
    QVERIFY(needsOnboarding(*_prefs));
    QVERIFY(markSetupDone(*_prefs));
    QVERIFY(markSetupStarted(*_prefs));  // a setup run again keeps the flag
    QCOMPARE(_prefs->getBool("s.setupDone"), std::optional(true));
    QVERIFY(!needsOnboarding(*_prefs));
  }

  void regional_data() {
    using C = CalcMethod;
    using A = AsrMethod;
    using F = ArabicFont;
    QTest::addColumn<std::optional<QString>>("code");
    QTest::addColumn<RegionalDefaults>("expected");
    const RegionalDefaults fallback{C::muslimWorldLeague, A::standard, F::uthmani};
    QTest::newRow("id, lower case") << std::optional<QString>("id")
                                    << RegionalDefaults{C::singapore, A::standard, F::uthmani};
    QTest::newRow("BN") << std::optional<QString>("BN") << RegionalDefaults{C::singapore, A::standard, F::uthmani};
    QTest::newRow("IN") << std::optional<QString>("IN") << RegionalDefaults{C::karachi, A::hanafi, F::indoPak};
    // Blanks are trimmed and case is ignored, so " pk " gives the same result as IN above.
    QTest::newRow(" pk , blanks around") << std::optional<QString>(" pk ")
                                         << RegionalDefaults{C::karachi, A::hanafi, F::indoPak};
    QTest::newRow("SA") << std::optional<QString>("SA") << RegionalDefaults{C::ummAlQura, A::standard, F::uthmani};
    QTest::newRow("IQ") << std::optional<QString>("IQ") << RegionalDefaults{C::egyptian, A::standard, F::uthmani};
    QTest::newRow("IR") << std::optional<QString>("IR") << RegionalDefaults{C::tehran, A::standard, F::uthmani};
    QTest::newRow("CA") << std::optional<QString>("CA") << RegionalDefaults{C::isna, A::standard, F::uthmani};
    // Hanafi asr goes with the fallback method and script here, but with karachi and indoPak for
    // IN, so the three values do not follow from one another.
    QTest::newRow("TR") << std::optional<QString>("TR")
                        << RegionalDefaults{C::muslimWorldLeague, A::hanafi, F::uthmani};
    QTest::newRow("AZ") << std::optional<QString>("AZ")
                        << RegionalDefaults{C::muslimWorldLeague, A::hanafi, F::uthmani};
    QTest::newRow("GB") << std::optional<QString>("GB") << fallback;
    QTest::newRow("XX") << std::optional<QString>("XX") << fallback;
    QTest::newRow("blank") << std::optional<QString>("  ") << fallback;
    QTest::newRow("none") << std::optional<QString>() << fallback;
    // A three-letter code is not cut down to "ID", which would have given the singapore method.
    QTest::newRow("not a code") << std::optional<QString>("IDN") << fallback;
  }
  void regional() {
    QFETCH(std::optional<QString>, code);
    QFETCH(RegionalDefaults, expected);
    QCOMPARE(regionalDefaults(code), expected);
  }
};

QTEST_GUILESS_MAIN(TestOnboardingRules)
#include "tst_onboarding_rules.moc"
