/*
 * Checks the interface texts in English, Indonesian and Arabic, from the raw table up to QML. The
 * table is held against the catalogue file, then AppLocalizations is asked for texts by key and by
 * method, with placeholders, plural forms, digits and fallbacks. LocalizationScope is one shared
 * object: C++ sets its language and the QML bindings on L10n render again, so the tests that use
 * it set the language first. The last test covers Qt's own texts, whose translation also applies
 * to the whole program.
 */
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "app/l10n/qt_translations.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <cmath>
#include <limits>

// The registration function that Qt generates for the Tavrel QML module; the QML test calls it by
// hand before the module is first imported.
extern void qml_register_types_Tavrel();

namespace {

// The enum value is the index into `texts`, so their orders must agree. A missing text gives a
// null QString, which the table test then reports as lacking.
QString textOf(const TextEntry& e, TextLanguage lang) {
  const TextRef& r = e.texts[static_cast<int>(lang)];
  return r.data ? QString::fromUtf16(r.data, r.size) : QString();
}

// A placeholder is a pair of braces round ASCII letters. The result is a set, so order and repeats
// do not matter and a translation may put {m} before {h}.
QSet<QString> placeholders(const QString& text) {
  static const QRegularExpression re(QStringLiteral("\\{[A-Za-z]+\\}"));
  QSet<QString> found;
  for (auto it = re.globalMatch(text); it.hasNext();) found.insert(it.next().captured());
  return found;
}

// One key per line, with blank lines and # lines skipped. An unreadable file gives an empty list,
// which the size check in the table test reports.
QStringList catalogue() {
  QFile f(QStringLiteral(TAVREL_TEST_DATA_DIR "/l10n/catalogue.txt"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList keys;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (!line.isEmpty() && !line.startsWith('#')) keys << QString::fromLatin1(line);
  }
  return keys;
}

}  // namespace

class TestAppLocalizations : public QObject {
  Q_OBJECT

 private slots:
  void tableHoldsExactlyTheCatalogueInThreeLanguages() {
    const QStringList keys = catalogue();
    QCOMPARE(keys.size(), 1091);
    QCOMPARE(textEntryCount(), qsizetype(keys.size()));
    QSet<QString> inTable;
    // Arabic puts one and two of a thing into the words themselves, as آيتان for two āyāt, so
    // these texts carry no number.
    const QSet<QString> arabicWithoutCount{QStringLiteral("ayahCountOne"),
                                           QStringLiteral("ayahCountTwo"),
                                           QStringLiteral("chaptersCountOne"),
                                           QStringLiteral("chaptersCountTwo"),
                                           QStringLiteral("storiesCountOne"),
                                           QStringLiteral("storiesCountTwo"),
                                           QStringLiteral("customRemindersCountOne"),
                                           QStringLiteral("customRemindersCountTwo")};
    for (qsizetype i = 0; i < textEntryCount(); ++i) {
      const TextEntry& e = textEntries()[i];
      const QString key = QString::fromLatin1(e.key, e.keyLength);
      inTable.insert(key);
      QVERIFY2(keys.contains(key), qPrintable(key + QStringLiteral(" is not in the catalogue")));
      const QString en = textOf(e, TextLanguage::en);
      const QString id = textOf(e, TextLanguage::id);
      const QString ar = textOf(e, TextLanguage::ar);
      QVERIFY2(!en.trimmed().isEmpty() && !id.trimmed().isEmpty() && !ar.trimmed().isEmpty(),
               qPrintable(key + QStringLiteral(" lacks a text")));
      QVERIFY2(placeholders(en) == placeholders(id), qPrintable(key + QStringLiteral(": Indonesian placeholders")));
      if (arabicWithoutCount.contains(key)) {
        QVERIFY2(placeholders(ar).isEmpty(), qPrintable(key));
      } else {
        QVERIFY2(placeholders(en) == placeholders(ar), qPrintable(key + QStringLiteral(": Arabic placeholders")));
      }
      // Every key is found through the index, from either kind of string.
      QCOMPARE(findTextKey(QStringView(key)), int(i));
      QCOMPARE(findTextKey(QLatin1StringView(e.key, e.keyLength)), int(i));
    }
    // Closes the proof that table and catalogue match both ways. The counts are equal and each
    // table key is in the catalogue, so a missing key could only be hidden by a duplicate, and a
    // duplicate would leave this set smaller.
    QCOMPARE(inTable.size(), keys.size());
  }

  void placeholderKeysAreTheMessageTexts() {
    // Exactly the message texts carry placeholders; a brace in any other text is a typo.
    int withPlaceholders = 0;
    // Counting the English texts is enough, since the table test holds the other two languages to
    // their placeholders, apart from the eight Arabic counts.
    for (qsizetype i = 0; i < textEntryCount(); ++i) {
      if (!placeholders(textOf(textEntries()[i], TextLanguage::en)).isEmpty()) ++withPlaceholders;
    }
    QCOMPARE(withPlaceholders, 146);
  }

  void languageSelection_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("fajr");
    QTest::newRow("en") << "en"
                        << "en"
                        << "Fajr";
    QTest::newRow("id") << "id"
                        << "id"
                        << "Subuh";
    // "in" and "iw" are the old codes for Indonesian and Hebrew; languageCode gives the present
    // ones, id and he.
    QTest::newRow("old Indonesian code") << "in"
                                         << "id"
                                         << "Subuh";
    QTest::newRow("old code with region") << "in-ID"
                                          << "id"
                                          << "Subuh";
    QTest::newRow("Indonesian with region") << "id_ID"
                                            << "id"
                                            << "Subuh";
    QTest::newRow("Arabic with region") << "ar-SA"
                                        << "ar"
                                        << "الفجر";
    QTest::newRow("upper case") << "AR"
                                << "ar"
                                << "الفجر";
    QTest::newRow("old Hebrew code") << "iw"
                                     << "he"
                                     << "Fajr";
    // The code stays that of the language asked for even where the texts fall back to English: fr
    // stays fr, yet the prayer is Fajr.
    QTest::newRow("French") << "fr"
                            << "fr"
                            << "Fajr";
    QTest::newRow("German") << "de-DE"
                            << "de"
                            << "Fajr";
    QTest::newRow("empty") << ""
                           << ""
                           << "Fajr";
  }

  void languageSelection() {
    QFETCH(QString, tag);
    QFETCH(QString, code);
    QFETCH(QString, fajr);
    const AppLocalizations l(tag);
    QCOMPARE(l.languageCode(), code);
    QCOMPARE(l.fajr(), fajr);
    QCOMPARE(l.t(u"fajr"), fajr);
    // Support is judged after old codes, regions and case are settled: in-ID counts as Indonesian
    // and is supported, de-DE is not.
    QCOMPARE(AppLocalizationsDelegate::isSupported(tag), code == u"en" || code == u"id" || code == u"ar");
  }

  void localeConstructorReadsOnlyTheLanguage() {
    QCOMPARE(AppLocalizations(QLocale(QLocale::Indonesian, QLocale::Indonesia)).dhuhr(), QStringLiteral("Dzuhur"));
    QCOMPARE(AppLocalizations(QLocale(QLocale::Arabic, QLocale::Egypt)).languageCode(), QStringLiteral("ar"));
    QCOMPARE(AppLocalizations(QLocale(QLocale::French, QLocale::France)).asr(), QStringLiteral("Asr"));
    QVERIFY(!AppLocalizationsDelegate::isSupported(QLocale(QLocale::French)));
    QVERIFY(AppLocalizationsDelegate::isSupported(QLocale(QLocale::Arabic, QLocale::Morocco)));
    QVERIFY(AppLocalizations(u"id-ID") == AppLocalizations(u"in"));
  }

  void lookupFallsBackToTheKey() {
    const AppLocalizations ar(u"ar");
    QCOMPARE(ar.t(u"noSuchKey"), QStringLiteral("noSuchKey"));
    QCOMPARE(ar.t("noSuchKey"), QStringLiteral("noSuchKey"));
    QCOMPARE(ar.t(u"fajr\u00e9"), QStringLiteral("fajr\u00e9"));
    QCOMPARE(ar.t(u""), QString());
    QCOMPARE(ar.t("Fajr"), QStringLiteral("Fajr"));  // keys are case-sensitive
    QCOMPARE(ar.locationUnknown(), QStringLiteral("تعذّر تحديد الموقع."));
    QCOMPARE(ar.tafsirLoadFailed(QStringLiteral("x")), QStringLiteral("تعذّر تحميل التفسير: x"));
    QCOMPARE(ar.appName(), QStringLiteral("تافريل"));
    QCOMPARE(AppLocalizations(u"en").contactEmail(), QStringLiteral(TAVREL_CONTACT_EMAIL));
  }

  void callerFilledTextsKeepTheirBraces() {
    QCOMPARE(AppLocalizations(u"en").inHM(), QStringLiteral("in {h}h {m}m"));
    QCOMPARE(AppLocalizations(u"id").t("sleepTimerMinutes"), QStringLiteral("{n} menit"));
  }

  // 1 and 2 have forms of their own by the number itself; few goes by the remainder of 100, from 3
  // to 10; the rest is many. So 103 and 110 (remainders 3 and 10) are few, while 102 (remainder 2)
  // and 111 (remainder 11) are many.
  void ayahCount_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("arabic");
    QTest::newRow("1 one") << 1 << "آية واحدة";
    QTest::newRow("2 two") << 2 << "آيتان";
    QTest::newRow("3 few") << 3 << "٣ آيات";
    QTest::newRow("10 few") << 10 << "١٠ آيات";
    QTest::newRow("103 few") << 103 << "١٠٣ آيات";
    QTest::newRow("110 few") << 110 << "١١٠ آيات";
    QTest::newRow("0 many") << 0 << "٠ آية";
    QTest::newRow("11 many") << 11 << "١١ آية";
    QTest::newRow("99 many") << 99 << "٩٩ آية";
    QTest::newRow("100 many") << 100 << "١٠٠ آية";
    QTest::newRow("101 many") << 101 << "١٠١ آية";
    QTest::newRow("102 many") << 102 << "١٠٢ آية";
    QTest::newRow("111 many") << 111 << "١١١ آية";
    // The remainder 97 is that of a modulo which is never negative; C++'s own -3 % 100 gives -3.
    // Both land in many. The digit is Arabic, the minus sign stays plain.
    QTest::newRow("-3 many (remainder 97)") << -3 << "-٣ آية";
  }

  void ayahCount() {
    QFETCH(int, n);
    QFETCH(QString, arabic);
    QCOMPARE(AppLocalizations(u"ar").ayahCount(n), arabic);
  }

  void ayahCountInEnglishAndInsideOtherTexts() {
    const AppLocalizations en(u"en");
    QCOMPARE(en.ayahCount(1), QStringLiteral("1 āyah"));
    QCOMPARE(en.ayahCount(2), QStringLiteral("2 āyāt"));
    QCOMPARE(en.temaAyahCount(7), QStringLiteral("7 āyāt on this theme"));
    QCOMPARE(en.playlistAddedN(1, QStringLiteral("Night")), QStringLiteral("Added 1 āyah to Night"));
    QCOMPARE(AppLocalizations(u"ar").playlistCount(2), QStringLiteral("آيتان"));
  }

  void choices() {
    const AppLocalizations en(u"en");
    // A part that is zero is left out, unless both are: 0 and 0 give 0m rather than an empty text.
    QCOMPARE(en.trayDuration(0, 0), QStringLiteral("0m"));
    QCOMPARE(en.trayDuration(2, 0), QStringLiteral("2h"));
    QCOMPARE(en.trayDuration(1, 5), QStringLiteral("1h 5m"));
    QCOMPARE(en.trayDuration(0, 45), QStringLiteral("45m"));
    QCOMPARE(AppLocalizations(u"id").trayDuration(1, 5), QStringLiteral("1j 5m"));
    QCOMPARE(en.inHoursMinutesShort(1, 5), QStringLiteral("IN 1H 05M"));
    QCOMPARE(en.inHoursMinutesShort(0, 5), QStringLiteral("IN 05M"));
    QCOMPARE(en.inHoursMinutesShort(3, 0), QStringLiteral("IN 3H"));
    QCOMPARE(en.inHoursMinutesShort(2, 30), QStringLiteral("IN 2H 30M"));
    QCOMPARE(en.goalProgressSurah(QStringLiteral("Yāsīn"), true), QStringLiteral("Goal · Yāsīn read this week ✓"));
    QCOMPARE(en.goalProgressSurah(QStringLiteral("Yāsīn"), false), QStringLiteral("Goal · Yāsīn this week"));
  }

  void computedValues_data() {
    QTest::addColumn<int>("tenths");
    QTest::addColumn<QString>("expected");
    // The first argument counts tenths of a juz and is shown with one decimal: 23 becomes 2.3 and
    // 305 becomes 30.5.
    QTest::newRow("23") << 23 << "Goal · 2.3 / 3 juz today";
    QTest::newRow("5") << 5 << "Goal · 0.5 / 3 juz today";
    QTest::newRow("0") << 0 << "Goal · 0.0 / 3 juz today";
    QTest::newRow("10") << 10 << "Goal · 1.0 / 3 juz today";
    QTest::newRow("305") << 305 << "Goal · 30.5 / 3 juz today";
    // The sign needs care here: in whole numbers -5 / 10 is 0, so putting the text together from
    // quotient and remainder alone would lose the minus in front of the 0.
    QTest::newRow("-5") << -5 << "Goal · -0.5 / 3 juz today";
  }

  void computedValues() {
    QFETCH(int, tenths);
    QFETCH(QString, expected);
    QCOMPARE(AppLocalizations(u"en").goalProgressJuz(tenths, 3), expected);
  }

  void totalsInTheLanguagesDigits() {
    QCOMPARE(AppLocalizations(u"ar").khatamHomeTileWithJuz(12, 3), QStringLiteral("١٢ / ١١٤ سور · ٣ / ٣٠ جزء"));
    QCOMPARE(AppLocalizations(u"id").khatamHomeTileWithJuz(0, 0), QStringLiteral("0 / 114 surah · 0 / 30 juz"));
    QCOMPARE(AppLocalizations(u"ar").juzN(29), QStringLiteral("الجزء ٢٩"));
    QCOMPARE(AppLocalizations(u"ar").relTimeMinutesAgo(-5), QStringLiteral("قبل -٥ د"));
    QCOMPARE(AppLocalizations(u"en").todayProgress(3), QStringLiteral("Today · 3 / 5"));
    QCOMPARE(AppLocalizations(u"en").a11yCounter(QStringLiteral("Subḥān Allāh"), 12, 33),
             QStringLiteral("Subḥān Allāh, 12 of 33"));
  }

  // QML can hand the shown-number call a value that is not there yet (NaN), an infinity or a
  // number beyond whole 64-bit numbers: nothing, or the nearest whole number, never a crash.
  void shownNumberFromQmlTakesAnyDouble() {
    LocalizationScope* scope = LocalizationScope::instance();
    scope->setLanguageSetting(QStringLiteral("en"));
    QCOMPARE(scope->number(114.9), QStringLiteral("114"));
    // The fraction is cut off toward zero, so -3.5 gives -3 and not -4.
    QCOMPARE(scope->number(-3.5), QStringLiteral("-3"));
    QCOMPARE(scope->number(std::nan("")), QString());
    QCOMPARE(scope->number(std::numeric_limits<double>::infinity()), QString());
    QCOMPARE(scope->number(-std::numeric_limits<double>::infinity()), QString());
    // A number this large is held at the edge of the 64-bit range, 9223372036854775807. Only the
    // leading digits are checked, because doubles near that edge are too coarse to hit it exactly.
    QVERIFY(scope->number(1e300).startsWith(QStringLiteral("9223372036854")));
    QVERIFY(scope->number(-1e300).startsWith(QStringLiteral("-9223372036854")));
  }

  void substitutionRunsInOrder() {
    // Placeholders are replaced one after another over the whole text. In trayTooltip the name
    // goes in first and brings {time} along, so the next step fills both places with 04:31. In
    // juzWithName {n} is replaced before the name goes in, so the {n} inside the name stays.
    const AppLocalizations en(u"en");
    // A value holding a placeholder that is replaced later is changed by that later step...
    QCOMPARE(en.trayTooltip(QStringLiteral("{time}"), QStringLiteral("04:31"), QStringLiteral("5m")),
             QStringLiteral("Tavrel — 04:31 04:31 (in 5m)"));
    // ...one replaced earlier is not, and a brace name no step replaces stays.
    QCOMPARE(en.juzWithName(1, QStringLiteral("{n} {x}")), QStringLiteral("Juz 1 · {n} {x}"));
    QCOMPARE(en.notifAdhanSoon(QStringLiteral("Asr"), 10), QStringLiteral("Asr in 10 min"));
  }

  void compassPoints_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("points");
    QTest::newRow("en") << "en"
                        << "N,NE,E,SE,S,SW,W,NW";
    QTest::newRow("id") << "id"
                        << "U,TL,T,TG,S,BD,B,BL";
    QTest::newRow("ar") << "ar"
                        << "ش,ش ق,ق,ج ق,ج,ج غ,غ,ش غ";
  }

  void compassPoints() {
    QFETCH(QString, lang);
    QFETCH(QString, points);
    // The order is the contract: index i stands for i × 45 degrees clockwise from north, so index
    // 2 is east and index 6 is west.
    const QStringList names = AppLocalizations(lang).compassPoints();
    QCOMPARE(names.size(), 8);
    QCOMPARE(names, points.split(u','));
  }

  void systemSettingResolvesAgainstTheThreeLanguages() {
    // The first supported language in the list wins, not the first entry: fr-FR is passed over for
    // ar-EG. No match at all, or an empty list, gives English.
    QCOMPARE(AppLocalizationsDelegate::resolve({QStringLiteral("fr-FR"), QStringLiteral("ar-EG")}),
             QStringLiteral("ar"));
    QCOMPARE(AppLocalizationsDelegate::resolve({QStringLiteral("in")}), QStringLiteral("id"));
    QCOMPARE(AppLocalizationsDelegate::resolve({QStringLiteral("fr"), QStringLiteral("de")}), QStringLiteral("en"));
    QCOMPARE(AppLocalizationsDelegate::resolve({}), QStringLiteral("en"));
  }

  void languageChangeReRendersEveryBinding() {
    qml_register_types_Tavrel();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
      import QtQml
      import Tavrel
      QtObject {
        property string prayer: L10n.t("fajr")
        property string count: L10n.ayahCount(2)
        property string language: L10n.language
      })",
                      QUrl());
    // The object is made before the languages are switched, so the checks below show existing
    // bindings being evaluated again, not fresh ones being created.
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));

    LocalizationScope* scope = LocalizationScope::instance();
    scope->setLanguageSetting(QStringLiteral("en"));
    QCOMPARE(object->property("prayer").toString(), QStringLiteral("Fajr"));

    QSignalSpy changed(scope, &LocalizationScope::languageChanged);
    scope->setLanguageSetting(QStringLiteral("id"));
    QCOMPARE(object->property("prayer").toString(), QStringLiteral("Subuh"));
    QCOMPARE(object->property("language").toString(), QStringLiteral("id"));
    scope->setLanguageSetting(QStringLiteral("ar"));
    QCOMPARE(object->property("prayer").toString(), QStringLiteral("الفجر"));
    QCOMPARE(object->property("count").toString(), QStringLiteral("آيتان"));
    scope->setLanguageSetting(QStringLiteral("ar"));  // no change, no signal
    // The spy started after the switch to en, so it counts id and ar; the repeated ar adds
    // nothing, which leaves 2.
    QCOMPARE(changed.size(), 2);

    // A fixed setting without texts shows as en here, unlike an AppLocalizations made from fr,
    // which keeps fr as its code.
    scope->setLanguageSetting(QStringLiteral("fr"));
    QCOMPARE(object->property("language").toString(), QStringLiteral("en"));
    scope->setLanguageSetting(QStringLiteral("system"), {QStringLiteral("in-ID")});
    QCOMPARE(object->property("prayer").toString(), QStringLiteral("Subuh"));
    QCOMPARE(AppLocalizations::of(object.data()).languageCode(), QStringLiteral("id"));
    // The scope outlives this test, so it is put back to English for whatever runs next.
    scope->setLanguageSetting(QStringLiteral("en"));
  }

  // Qt's own texts (dialog buttons) follow the interface language where Qt has a catalogue of it
  // (Debian's qt6-translations-l10n): Arabic yes, Indonesian none, English needs none.
  void qtsOwnTextsFollowTheLanguage() {
    // Asks Qt for one text of its own; where no installed translator knows it, the source text
    // Cancel comes back.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    QVERIFY(useQtTranslations(QStringLiteral("ar")));
    QVERIFY2(cancel() != u"Cancel", qPrintable(cancel()));
    QVERIFY(!useQtTranslations(QStringLiteral("en")));
    QCOMPARE(cancel(), QStringLiteral("Cancel"));
    // Arabic is loaded again so that the next step has something to take away: a language without
    // a catalogue must also remove the earlier translator, or the buttons would stay Arabic.
    QVERIFY(useQtTranslations(QStringLiteral("ar")));
    QVERIFY(!useQtTranslations(QStringLiteral("id")));
    QCOMPARE(cancel(), QStringLiteral("Cancel"));
  }
};

QTEST_MAIN(TestAppLocalizations)
#include "tst_app_localizations.moc"
