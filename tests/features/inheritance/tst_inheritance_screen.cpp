// The inheritance calculator's screen: the estate field's edits, the input's start values and
// what a change of mode or sex keeps, the result's labels, percentages, amounts, exclusions and
// warning, huge estates, and the screen in the root view (steppers, school chips, the result page
// and back to the input).
#include "app/core/time/number_format.h"
#include "app/features/inheritance/presentation/inheritance_screen_model.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/test_app.h"

#include <QtTest>

using namespace inheritance_view;

namespace {

QStringList column(LiveListModel* model, const char* role) {
  QStringList values;
  const int r = model->roleNames().key(role);
  for (int i = 0; i < model->rowCount(); ++i) values << model->data(model->index(i), r).toString();
  return values;
}

// "label | percent | amount" per share.
QStringList shareLines(InheritanceScreenModel& vm) {
  const QStringList labels = column(vm.shares(), "label"), percents = column(vm.shares(), "percent"),
                    amounts = column(vm.shares(), "amount");
  QStringList lines;
  for (qsizetype i = 0; i < labels.size(); ++i) lines << labels[i] + " | " + percents[i] + " | " + amounts[i];
  return lines;
}

}  // namespace

Q_DECLARE_METATYPE(InheritanceInput)

class TestInheritanceScreen : public QObject {
  Q_OBJECT

  RootViewFixture _root;

 private slots:
  void initTestCase() { LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en")); }
  void cleanup() {
    _root.close();
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  }

  // Each text as the field holds it after an edit: digits kept, regrouped; the estate they make.
  void estateEdits_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("estate");
    QTest::newRow("empty") << ""
                           << "" << 0.0;
    QTest::newRow("three digits") << "999"
                                  << "999" << 999.0;
    QTest::newRow("a fourth digit") << "9,8765"
                                    << "98,765" << 98765.0;
    QTest::newRow("a letter") << "1,234a"
                              << "1,234" << 1234.0;
    QTest::newRow("only letters") << "abc"
                                  << "" << 0.0;
    QTest::newRow("points pasted") << "1.234.567"
                                   << "1,234,567" << 1234567.0;
    QTest::newRow("rupiah pasted") << "Rp 2.500.000,-"
                                   << "2,500,000" << 2500000.0;
    QTest::newRow("Arabic-Indic digits") << "١٢٣"
                                         << "" << 0.0;
    QTest::newRow("25 digits") << "1234567890123456789012345"
                               << "1,234,567,890,123,456,789,012,345" << 1234567890123456789012345.0;
    QTest::newRow("beyond a double") << QString(400, u'9') << groupDigits(QString(400, u'9')) << 0.0;
  }
  void estateEdits() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, estate);
    test_app::App app;
    InheritanceScreenModel vm(&app.container, nullptr);
    QCOMPARE(vm.editEstate(typed), shown);
    QCOMPARE(vm.estateText(), shown);
    QCOMPARE(vm.estate(), estate);
    QCOMPARE(vm.input().estate, estate);
  }

  void typingDigitByDigit() {
    test_app::App app;
    InheritanceScreenModel vm(&app.container, nullptr);
    QString field;
    for (const QChar digit : QStringLiteral("98765")) field = vm.editEstate(field + digit);
    QCOMPARE(field, QStringLiteral("98,765"));
    QCOMPARE(vm.estate(), 98765.0);
    while (!field.isEmpty()) field = vm.editEstate(field.chopped(1));
    QCOMPARE(vm.estate(), 0.0);
  }

  void money() {
    QCOMPARE(detail::formatMoney(2500.5), QStringLiteral("2,501"));
    QCOMPARE(detail::formatMoney(1000000.49), QStringLiteral("1,000,000"));
    QCOMPARE(detail::formatMoney(1422222.22), QStringLiteral("1,422,222"));
    QCOMPARE(detail::formatMoney(150.0), QStringLiteral("150"));
    QCOMPARE(detail::formatMoney(std::nullopt), QStringLiteral("0"));
    QCOMPARE(detail::format(QStringLiteral("1234567")), QStringLiteral("1,234,567"));
  }

  void startValuesAndWhatChangesKeep() {
    test_app::App app;
    InheritanceScreenModel vm(&app.container, nullptr);
    QCOMPARE(vm.mode(), QStringLiteral("indonesia"));
    QCOMPARE(vm.madhhabNames().at(vm.madhhab()), QStringLiteral("Shāfiʿī"));
    QVERIFY(!vm.female());
    QCOMPARE(vm.input(), (InheritanceInput{.mode = InheritanceMode::indonesia}));
    QCOMPARE(
        column(vm.heirRows(), "field"),
        QStringList({"wives", "father", "mother", "paternalGrandfather", "paternalGrandmother", "maternalGrandmother",
                     "sons", "daughters", "fullBrothers", "fullSisters", "paternalHalfBrothers", "paternalHalfSisters",
                     "maternalHalfBrothers", "maternalHalfSisters"}));
    QCOMPARE(column(vm.heirRows(), "header").at(0), QStringLiteral("SPOUSE"));
    QCOMPARE(column(vm.references(), "label").size(), 3);
    for (const QString& address : column(vm.references(), "address")) QVERIFY(address.startsWith("https://"));

    // The school only in the global mode; a change of mode keeps the chosen school.
    vm.setMode(QStringLiteral("global"));
    QCOMPARE(vm.input().madhhab, Madhhab::shafii);
    QCOMPARE(column(vm.references(), "label").size(), 2);
    vm.setMadhhab(0);
    vm.setMode(QStringLiteral("indonesia"));
    QCOMPARE(vm.input().madhhab, std::nullopt);
    vm.setMode(QStringLiteral("global"));
    QCOMPARE(vm.input().madhhab, Madhhab::hanafi);
    vm.setMadhhab(9);
    QCOMPARE(vm.madhhab(), 0);

    // Counts stay within their bounds; a change of sex keeps both spouses' values, using the one
    // that fits.
    vm.setCount(QStringLiteral("wives"), 7);
    QCOMPARE(vm.input().wives, 4);
    vm.setCount(QStringLiteral("sons"), 25);
    vm.setCount(QStringLiteral("daughters"), -3);
    QCOMPARE(vm.input().sons, 20);
    QCOMPARE(vm.input().daughters, 0);
    vm.setFemale(true);
    vm.setSwitch(QStringLiteral("husband"), true);
    QCOMPARE(vm.input().wives, 0);
    QVERIFY(vm.input().husband);
    QCOMPARE(column(vm.heirRows(), "field").at(0), QStringLiteral("husband"));
    vm.setFemale(false);
    QCOMPARE(vm.input().wives, 4);
    QVERIFY(!vm.input().husband);
    vm.setCount(QStringLiteral("husband"), 3);  // not a count: ignored
    vm.setSwitch(QStringLiteral("nobody"), true);
    QCOMPARE(vm.input().sons, 20);
  }

  void results_data() {
    QTest::addColumn<InheritanceInput>("input");
    QTest::addColumn<QString>("estate");
    QTest::addColumn<QStringList>("shares");
    QTest::addColumn<QStringList>("exclusions");
    QTest::addColumn<QString>("warning");
    using In = InheritanceInput;
    const auto indonesia = InheritanceMode::indonesia;
    QTest::newRow("husband and a son")
        << In{.mode = indonesia, .sex = DeceasedSex::female, .husband = true, .sons = 1} << "2400"
        << QStringList{"Husband | 25.00% | 600", "Son | 75.00% | 1,800"} << QStringList{}
        << "For real cases in Indonesia, review with a qualified ahli farāʾiḍ, an ʿulamāʾ, or your Pengadilan Agama.";
    QTest::newRow("wife, son and daughter")
        << In{.mode = indonesia, .wives = 1, .sons = 1, .daughters = 1} << "1200"
        << QStringList{"Wife | 12.50% | 150", "Son | 58.33% | 700", "Daughter | 29.17% | 350"} << QStringList{}
        << "For real cases in Indonesia, review with a qualified ahli farāʾiḍ, an ʿulamāʾ, or your Pengadilan Agama.";
    QTest::newRow("counts, no estate")
        << In{.mode = InheritanceMode::global, .wives = 2, .daughters = 3, .paternalHalfBrothers = 1} << ""
        << QStringList{"Wives (2) | 12.50% | ", "Daughters (3) | 66.67% | ", "Paternal half-brothers | 20.83% | "}
        << QStringList{}
        << "Outcomes may differ depending on madhhab and local legal jurisdiction. Confirm with a qualified scholar in "
           "your context.";
    QTest::newRow("a full sister, the grandmother excluded")
        << In{.mode = indonesia, .mother = true, .maternalGrandmother = true, .fullSisters = 1} << "0"
        << QStringList{"Mother | 40.00% | ", "Full sisters | 60.00% | "}
        << QStringList{"• Maternal grandmother — Excluded by surviving mother"}
        << "For real cases in Indonesia, review with a qualified ahli farāʾiḍ, an ʿulamāʾ, or your Pengadilan Agama.";
    QTest::newRow("the father excludes the grandfather")
        << In{.mode = indonesia, .father = true, .paternalGrandfather = true, .sons = 1} << ""
        << QStringList{"Father | 16.67% | ", "Son | 83.33% | "}
        << QStringList{"• Paternal grandfather — Excluded by surviving father"}
        << "For real cases in Indonesia, review with a qualified ahli farāʾiḍ, an ʿulamāʾ, or your Pengadilan Agama.";
    // 25 digits: amounts from binary64, grouped; beyond a double's range none, as for no estate.
    QTest::newRow("25-digit estate")
        << In{.mode = indonesia, .wives = 1, .sons = 1} << "1000000000000000000000000"
        << QStringList{"Wife | 12.50% | 125,000,000,000,000,000,000,000",
                       "Son | 87.50% | 875,000,000,000,000,000,000,000"}
        << QStringList{}
        << "For real cases in Indonesia, review with a qualified ahli farāʾiḍ, an ʿulamāʾ, or your Pengadilan Agama.";
    QTest::newRow("estate beyond a double")
        << In{.mode = indonesia, .wives = 1, .sons = 1} << QString(400, u'7')
        << QStringList{"Wife | 12.50% | ", "Son | 87.50% | "} << QStringList{}
        << "For real cases in Indonesia, review with a qualified ahli farāʾiḍ, an ʿulamāʾ, or your Pengadilan Agama.";
  }
  void results() {
    QFETCH(InheritanceInput, input);
    QFETCH(QString, estate);
    QFETCH(QStringList, shares);
    QFETCH(QStringList, exclusions);
    QFETCH(QString, warning);
    test_app::App app;
    InheritanceScreenModel vm(&app.container, nullptr);
    vm.setMode(input.mode == InheritanceMode::global ? QStringLiteral("global") : QStringLiteral("indonesia"));
    vm.setFemale(input.sex == DeceasedSex::female);
    vm.editEstate(estate);
    for (const char* f : {"wives", "sons", "daughters", "paternalHalfBrothers", "fullSisters"}) {
      const QString field = QLatin1String(f);
      if (field == u"wives") vm.setCount(field, input.wives);
      if (field == u"sons") vm.setCount(field, input.sons);
      if (field == u"daughters") vm.setCount(field, input.daughters);
      if (field == u"paternalHalfBrothers") vm.setCount(field, input.paternalHalfBrothers);
      if (field == u"fullSisters") vm.setCount(field, input.fullSisters);
    }
    vm.setSwitch(QStringLiteral("husband"), input.husband);
    vm.setSwitch(QStringLiteral("father"), input.father);
    vm.setSwitch(QStringLiteral("mother"), input.mother);
    vm.setSwitch(QStringLiteral("paternalGrandfather"), input.paternalGrandfather);
    vm.setSwitch(QStringLiteral("maternalGrandmother"), input.maternalGrandmother);
    vm.compute();
    QCOMPARE(shareLines(vm), shares);
    QCOMPARE(column(vm.exclusions(), "text"), exclusions);
    QCOMPARE(vm.resultWarning(), warning);
  }

  void labelsFollowTheLanguage() {
    test_app::App app;
    InheritanceScreenModel vm(&app.container, nullptr);
    vm.setCount(QStringLiteral("daughters"), 2);
    vm.compute();
    QCOMPARE(column(vm.shares(), "label"), QStringList{"Daughters (2)"});
    QVERIFY(vm.raddApplied());
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("id"));
    QCOMPARE(column(vm.shares(), "label"), QStringList{"Anak perempuan (2)"});
    QCOMPARE(column(vm.heirRows(), "label").at(0), QStringLiteral("Istri"));
    QCOMPARE(column(vm.shares(), "percent"), QStringList{"100.00%"});
    // In Arabic the engine's English texts are isolated left-to-right runs.
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("ar"));
    const QString note = column(vm.notes(), "text").value(0);
    QVERIFY(note.startsWith(QChar(0x2066)) && note.endsWith(QChar(0x2069)));
    QVERIFY(column(vm.shares(), "rule").value(0).startsWith(QChar(0x2066)));
  }

  // On screen: steppers stop at their bounds, the school chips come with the global mode, the
  // result is a page over the input, and back returns to the input as it was.
  void onScreen() {
    QVERIFY(_root.open({1200, 900}));
    _root.router().go(QStringLiteral("/inheritance"));
    QTRY_VERIFY(_root.shown(QStringLiteral("inheritance-input")));
    auto* wivesPlus = _root.shown(QStringLiteral("inheritance-wives-plus"));
    auto* wivesMinus = _root.shown(QStringLiteral("inheritance-wives-minus"));
    QVERIFY(!wivesMinus->isEnabled());
    for (int i = 0; i < 4; ++i) _root.click(wivesPlus);
    QVERIFY(!wivesPlus->isEnabled());
    QCOMPARE(_root.shown(QStringLiteral("inheritance-wives-value"))->property("text").toString(), QStringLiteral("4"));
    auto* sonsPlus = _root.shown(QStringLiteral("inheritance-sons-plus"));
    for (int i = 0; i < 20; ++i) _root.click(sonsPlus);
    QVERIFY(!sonsPlus->isEnabled());
    _root.click(_root.shown(QStringLiteral("inheritance-sons-minus")));
    QVERIFY(sonsPlus->isEnabled());

    QVERIFY(!_root.shown(QStringLiteral("inheritance-madhhab-2")));
    QMetaObject::invokeMethod(_root.shown(QStringLiteral("inheritance-mode")), "selected", Q_ARG(QVariant, "global"));
    QTRY_VERIFY(_root.shown(QStringLiteral("inheritance-madhhab-2")));
    QVERIFY(_root.shown(QStringLiteral("inheritance-madhhab-2"))->property("selected").toBool());
    QVERIFY(!_root.shown(QStringLiteral("inheritance-madhhab-0"))->property("selected").toBool());

    auto* estate = _root.shown(QStringLiteral("inheritance-estate"));
    estate->forceActiveFocus();
    for (const char key : {'1', '2', 'a', '3', '4'}) QTest::keyClick(&_root.view(), key);
    QCOMPARE(estate->property("text").toString(), QStringLiteral("1,234"));
    QCOMPARE(estate->property("cursorPosition").toInt(), 5);

    _root.click(_root.shown(QStringLiteral("inheritance-compute")));
    QTRY_VERIFY(_root.shown(QStringLiteral("inheritance-result")));
    QTRY_VERIFY(_root.shown(QStringLiteral("inheritance-share-0")));
    QCOMPARE(_root.router().location(), QStringLiteral("/inheritance"));
    QTest::keyClick(&_root.view(), Qt::Key_Escape);
    QTRY_VERIFY(!_root.shown(QStringLiteral("inheritance-result")));
    QCOMPARE(_root.router().location(), QStringLiteral("/inheritance"));
    QCOMPARE(_root.shown(QStringLiteral("inheritance-wives-value"))->property("text").toString(), QStringLiteral("4"));
    QCOMPARE(_root.shown(QStringLiteral("inheritance-estate"))->property("text").toString(), QStringLiteral("1,234"));
    QVERIFY(_root.shown(QStringLiteral("inheritance-madhhab-2")));
  }
};

QTEST_MAIN(TestInheritanceScreen)
#include "tst_inheritance_screen.moc"
