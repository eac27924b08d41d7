/*
 * Checks how today's prayers are shown, from the plain functions for marks, countdown, labels and
 * bearing up to the models of the screen, the home card, the quick panel and the mosque board. The
 * model tests build a StateContainer, replace its clock and settings, and then change one of these
 * and read the same models again. Local times are in the process zone, which main sets before
 * anything else runs. The display language is one setting shared by the whole process, so a test
 * that changes it has to put it back.
 */
#include "app/core/settings/settings_controller.h"
#include "app/core/settings/settings_state.h"
#include "app/core/time/date_format.h"
#include "app/core/time/minute_tick.h"
#include "app/desktop/quick_panel_model.h"
#include "app/domain/prayer/calc_method_labels.h"
#include "app/domain/prayer/prayer_calculator.h"
#include "app/domain/prayer/prayer_day.h"
#include "app/domain/prayer/prayer_day_view.h"
#include "app/domain/qibla/qibla_calculator.h"
#include "app/features/dashboard/presentation/mosque_board_model.h"
#include "app/features/dashboard/presentation/prayer_cards_models.h"
#include "app/features/prayer_times/presentation/prayer_screen_model.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/test_app.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// No zone is given, so this is the process's local time. 13 December 2026 is a Sunday, which the
// date line tests rely on.
QDateTime local(int h, int m, int s = 0) { return QDateTime(QDate(2026, 12, 13), QTime(h, m, s)); }

// Fajr 04:38, sunrise 05:52, Dhuhr 11:50, Asr 15:14, Maghrib 17:59, Isha 19:12.
PrayerTimes sampleDay() {
  return PrayerTimes(local(4, 38), local(5, 52), local(11, 50), local(15, 14), local(17, 59), local(19, 12));
}

// One character for each row in order. Next is tested before past, because after Isha the Fajr row
// is both and must show as N.
QString marks(const std::vector<PrayerDayRow>& rows) {
  QStringList out;
  for (const PrayerDayRow& r : rows)
    out << (r.next ? QStringLiteral("N") : r.past ? QStringLiteral("p") : QStringLiteral("."));
  return out.join(QString());
}

// The state is const and shared, so a changed setting means a new state object, not an edit of
// this one.
SettingsStatePtr jakarta(CalcMethod method = CalcMethod::singapore, AsrMethod asr = AsrMethod::standard) {
  return std::make_shared<const SettingsState>(SettingsState().copyWith({.calcMethod = method,
                                                                         .asrMethod = asr,
                                                                         .locationLat = -6.2,
                                                                         .locationLng = 106.85,
                                                                         .locationLabel = QStringLiteral("Jakarta")}));
}

}  // namespace

class TestPrayerScreen : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en")); }

  // Which rows are past and which is next, from the marks "p" (past), "N" (next), "." (to come).
  void rowMarks_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("expected");
    QTest::newRow("before fajr") << local(3, 0) << "N.....";
    QTest::newRow("between fajr and sunrise: sunrise is next") << local(5, 0) << "pN....";
    // At 11:50:00 Dhuhr is neither past nor next: a prayer becomes past only after its moment, but
    // the next mark moves on to Asr at the moment itself.
    QTest::newRow("at the exact moment of dhuhr") << local(11, 50) << "pp.N..";
    // The space only helps the reader; rowMarks removes it before comparing.
    QTest::newRow("a second after dhuhr") << local(11, 50, 1) << "ppp N..";
    // The next prayer is tomorrow's Fajr, yet its mark sits on today's Fajr row.
    QTest::newRow("after isha: fajr is next, every row past") << local(21, 0) << "Nppppp";
  }
  void rowMarks() {
    QFETCH(QDateTime, now);
    QFETCH(QString, expected);
    QCOMPARE(marks(prayerDayRows(sampleDay(), now)), expected.remove(u' '));
  }

  // After the last prayer next() gives today's Fajr moved on by one day: 21:00 to midnight is 3 h,
  // plus 4 h 38 min, makes 7H 38M.
  void afterIshaCountsDownToTomorrowsFajr() {
    const PrayerTimes day = sampleDay();
    const auto next = day.next(local(21, 0));
    QCOMPARE(next.second, local(4, 38).addDays(1));
    QCOMPARE(countdownText(AppLocalizations(u"en"), local(21, 0), next.second), QStringLiteral("IN 7H 38M"));
  }

  void countdown_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<QString>("expected");
    // Under an hour only the minutes are shown.
    QTest::newRow("42 minutes") << "en" << local(11, 8) << local(11, 50) << "IN 42M";
    // A whole number of hours leaves out the minutes.
    QTest::newRow("exactly two hours") << "en" << local(9, 50) << local(11, 50) << "IN 2H";
    // 2 h 5 min 30 s is cut to 2H 05M, not rounded up to 06; the minutes have two digits.
    QTest::newRow("seconds are dropped") << "en" << local(9, 44, 30) << local(11, 50) << "IN 2H 05M";
    QTest::newRow("indonesian") << "id" << local(9, 45) << local(11, 50) << "DALAM 2J 05M";
    // At the moment itself the text is a zero countdown, not empty.
    QTest::newRow("moment reached") << "en" << local(11, 50) << local(11, 50) << "IN 00M";
  }
  void countdown() {
    QFETCH(QString, language);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, at);
    QFETCH(QString, expected);
    QCOMPARE(countdownText(AppLocalizations(language), now, at), expected);
  }

  // hasLabel tells a missing label from a blank one. Both must leave the zone alone, without a
  // stray separator, and a label of spaces counts as blank.
  void placeText_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("hasLabel");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("expected");
    QTest::newRow("both") << "Jakarta" << true << "WIB"
                          << "Jakarta · WIB";
    QTest::newRow("no label") << "" << false << "WIB"
                              << "WIB";
    QTest::newRow("empty label") << "  " << true << "WIB"
                                 << "WIB";
    QTest::newRow("empty zone") << "Jakarta" << true << ""
                                << "Jakarta";
    QTest::newRow("neither") << "" << false << ""
                             << "";
  }
  void placeText() {
    QFETCH(QString, label);
    QFETCH(bool, hasLabel);
    QFETCH(QString, zone);
    QFETCH(QString, expected);
    QCOMPARE(prayerPlaceText(hasLabel ? std::optional<QString>(label) : std::nullopt, zone), expected);
  }

  // These are the short names of the screen's header, not the long ones of the picker tested
  // below. A default state gives the Muslim World League method with the standard Asr.
  void methodLabel() {
    const AppLocalizations en(u"en");
    SettingsState s;
    QCOMPARE(prayer_screen_detail::methodLabel(en, s), QStringLiteral("MWL · Standard"));
    s = s.copyWith({.calcMethod = CalcMethod::ummAlQura, .asrMethod = AsrMethod::hanafi});
    QCOMPARE(prayer_screen_detail::methodLabel(en, s).toUpper(), QStringLiteral("UMM AL-QURĀ · ḤANAFĪ"));
    s = s.copyWith({.calcMethod = CalcMethod::singapore, .asrMethod = AsrMethod::standard});
    // The method's name stays as it is in Indonesian; only the Asr part is translated.
    QCOMPARE(prayer_screen_detail::methodLabel(AppLocalizations(u"id"), s), QStringLiteral("Singapore · Standar"));
  }

  void pickerLabels() {
    for (const char* language : {"en", "id", "ar"}) {
      const AppLocalizations l{QString::fromLatin1(language)};
      QCOMPARE(calcMethodLabel(CalcMethod::singapore, l), QStringLiteral("Kemenag / JAKIM / MUIS"));
    }
    // The other methods by their names in each language.
    QCOMPARE(calcMethodLabel(CalcMethod::muslimWorldLeague, AppLocalizations(u"en")),
             QStringLiteral("Muslim World League"));
    QCOMPARE(calcMethodLabel(CalcMethod::muslimWorldLeague, AppLocalizations(u"id")),
             QStringLiteral("Liga Muslim Dunia"));
    QCOMPARE(calcMethodLabel(CalcMethod::ummAlQura, AppLocalizations(u"ar")), QStringLiteral("أم القرى"));
    const AppLocalizations en(u"en");
    // 20 is not among the offered choices, yet a stored value like it still gets a proper label.
    QCOMPARE(imsakOffsetLabel(20, en), QStringLiteral("20 min before Fajr"));
    // -1 means automatic and 0 means off; positive values are minutes before Fajr.
    QCOMPARE(imsakOffsetLabel(-1, en), QStringLiteral("Automatic"));
    QCOMPARE(imsakOffsetLabel(0, en), QStringLiteral("Off"));
    QCOMPARE(imsakOffsetDescription(-1, en), QStringLiteral("10 minutes for Kemenag, off for other methods"));
    // Only the automatic choice has its own description; off shares the general one with the
    // minute values.
    for (qint64 m : {0, 5, 10, 15}) QCOMPARE(imsakOffsetDescription(m, en), en.imsakOffsetDesc());
    QCOMPARE(asrMethodLabel(AsrMethod::hanafi, en), QStringLiteral("Hanafi"));
    QCOMPARE(calcMethodChoices().size(), 7);
    QCOMPARE(imsakOffsetChoices(), (QList<qint64>{-1, 0, 5, 10, 15}));
  }

  void qiblaBearing() {
    QVERIFY(qAbs(QiblaCalculator::bearing(-6.2, 106.85) - 295.15) < 0.1);
    QCOMPARE(bearingLabel(AppLocalizations(u"en"), 295.15), QStringLiteral("295° NW"));
    // 22.5 lies just between N and NE; both the number and the compass point round up.
    QCOMPARE(bearingLabel(AppLocalizations(u"en"), 22.5), QStringLiteral("23° NE"));
    // The number is rounded but not wrapped to 0, while the compass point does wrap round to N.
    QCOMPARE(bearingLabel(AppLocalizations(u"en"), 359.6), QStringLiteral("360° N"));
    QCOMPARE(compassPoint(AppLocalizations(u"en"), -10), QStringLiteral("N"));
    // At a pole every direction is south of the pole: still a number, never a fault.
    QVERIFY(std::isfinite(QiblaCalculator::bearing(90, 0)));
  }

  // The screen's model: the countdown and the next mark follow the minute tick; a place without a
  // longitude is no place; the date line stays English in every language.
  void modelFollowsTheMinuteTick() {
    // The clock reads this shared value at each call, so the test moves time by writing to it.
    auto now = std::make_shared<QDateTime>(local(11, 0, 20));
    StateContainer c;
    test_app::useClock(c, [now] { return *now; });
    // The clock and settings are replaced before the model exists, so it never works from the real
    // ones.
    c.overrideProvider(settingsStateProvider, [](Ref<SettingsStatePtr>&) { return jakarta(); });
    PrayerScreenModel vm(&c, nullptr);
    QVERIFY(vm.hasPlace());
    QCOMPARE(vm.dateLine(), QStringLiteral("SUNDAY · 13 DEC"));
    QCOMPARE(vm.methodLabel(), QStringLiteral("SINGAPORE · STANDARD"));
    QVERIFY(vm.placeText().startsWith(QStringLiteral("Jakarta · ")));
    QCOMPARE(vm.rows()->count(), 6);

    // Computed by the calculator and not written out, so this test is about the model's wiring and
    // not about the times themselves.
    const PrayerTimes times = PrayerCalculator::compute(AsrMethod::standard, *now, -6.2, 106.85, CalcMethod::singapore);
    // Rows run Fajr 0, sunrise 1, Dhuhr 2, Asr 3.
    const int dhuhrRow = 2;
    // Role numbers are looked up by name, so the test does not depend on their values.
    QCOMPARE(vm.rows()->data(vm.rows()->index(dhuhrRow), vm.rows()->roleNames().key("next")).toBool(), true);
    // The clock says 11:00:20, but the countdown runs from 11:00, the start of the minute.
    // Counting from the exact second could show a minute less.
    QCOMPARE(vm.nextLine(),
             QStringLiteral("NEXT · ") + countdownText(AppLocalizations(u"en"), local(11, 0), times.dhuhr()));

    // The minute of Dhuhr: its row is no longer next, Asr is.
    QSignalSpy nextChanged(&vm, &PrayerScreenModel::nextLineChanged);
    *now = times.dhuhr().addSecs(5);
    // last() on an empty list is undefined, hence the check. The tick is then sent by hand, so the
    // test need not wait for a real minute to pass.
    QVERIFY(!MinuteTicker::live().isEmpty());
    MinuteTicker::live().last()->tick();
    QVERIFY(nextChanged.count() >= 1);
    const int nextRole = vm.rows()->roleNames().key("next");
    const int pastRole = vm.rows()->roleNames().key("past");
    QCOMPARE(vm.rows()->data(vm.rows()->index(dhuhrRow), nextRole).toBool(), false);
    // Five seconds after Dhuhr the row is still not past, because the model compares with the
    // start of the minute. This is the case of the exact moment in rowMarks_data.
    QCOMPARE(vm.rows()->data(vm.rows()->index(dhuhrRow), pastRole).toBool(), false);
    QCOMPARE(vm.rows()->data(vm.rows()->index(3), nextRole).toBool(), true);

    // Indonesian names and date line.
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("id"));
    // The model built in English must show the new names without being rebuilt.
    QCOMPARE(vm.rows()->data(vm.rows()->index(0), vm.rows()->roleNames().key("name")).toString(),
             QStringLiteral("Subuh"));
    // The day and month names follow the language: SUNDAY turns into MINGGU and DEC into DES.
    QCOMPARE(vm.dateLine(), QStringLiteral("MINGGU · 13 DES"));
    QVERIFY(vm.nextLine().startsWith(QStringLiteral("BERIKUTNYA · DALAM ")));
    // Puts the shared language back to the one chosen in initTestCase.
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  }

  // The day's times come from one cell: a new method and then a new place reach the prayer screen,
  // the home card and the quick panel alike, and a place removed empties them all.
  void everyTodayViewFollowsTheOneDay() {
    // One container serves all four models, so a single change of settings has to reach each of
    // them.
    StateContainer c;
    test_app::useClock(c, [] { return local(9, 0); });
    c.overrideProvider(settingsStateProvider, [](Ref<SettingsStatePtr>&) { return jakarta(); });
    PrayerScreenModel screen(&c, nullptr);
    NextPrayerCardModel card(&c, nullptr);
    QuickPanelModel panel(&c, nullptr);
    MosqueBoardModel board(&c, {}, nullptr);
    const int timeRole = screen.rows()->roleNames().key("time");
    const int nextRole = screen.rows()->roleNames().key("next");
    // The next prayer's time on the screen (its marked row), the card and the panel, and the cell's.
    const auto views = [&] {
      // Stays empty if no row is marked as next, which the same() check then rejects.
      QString row;
      for (int i = 0; i < screen.rows()->count(); ++i) {
        if (screen.rows()->data(screen.rows()->index(i), nextRole).toBool())
          row = screen.rows()->data(screen.rows()->index(i), timeRole).toString();
      }
      // The last entry comes from the provider itself, in the same "Hm" form, so the views are
      // held against their source and not just against one another.
      const auto next = c.read(nextPrayerProvider);
      return QStringList{row, card.nextTime(), panel.nextTime(), board.nextTime(),
                         next ? formatDate(next->at, u"Hm") : QString()};
    };
    // Equal texts are not enough: five empty ones would agree too, so the first must hold
    // something.
    const auto same = [](const QStringList& v) { return v.count(v.first()) == v.size() && !v.first().isEmpty(); };

    const QStringList singapore = views();
    QVERIFY2(same(singapore), qPrintable(singapore.join(u' ')));
    const PrayerTimes expected =
        PrayerCalculator::compute(AsrMethod::standard, local(9, 0), -6.2, 106.85, CalcMethod::singapore);
    QCOMPARE(c.read(prayerDayProvider)->times, expected);

    // The models are kept and only the state is replaced; the views are then read afresh.
    c.set(settingsStateProvider, jakarta(CalcMethod::karachi, AsrMethod::hanafi));
    QCOMPARE(c.read(prayerDayProvider)->times,
             PrayerCalculator::compute(AsrMethod::hanafi, local(9, 0), -6.2, 106.85, CalcMethod::karachi));
    QVERIFY2(same(views()), qPrintable(views().join(u' ')));

    // Starts from a default state, so the method returns to the default along with the move to the
    // new place.
    c.set(settingsStateProvider,
          std::make_shared<const SettingsState>(SettingsState().copyWith(
              {.locationLat = 21.4225, .locationLng = 39.8262, .locationLabel = QStringLiteral("Makkah")})));
    const QStringList makkah = views();
    QVERIFY2(same(makkah), qPrintable(makkah.join(u' ')));
    // Shows that the views really moved, since they would also agree if all of them kept the old
    // time.
    QVERIFY(makkah.first() != singapore.first());

    // Another zone: the same instants, shown on the clocks of that zone everywhere.
    const QTimeZone tokyo("Asia/Tokyo");
    // Read before the zone changes; its instant is used below to compare the two zones' offsets.
    const QDateTime nextBefore = c.read(nextPrayerProvider)->at;
    c.set(timeZoneProvider, std::optional<QTimeZone>(tokyo));
    const QStringList inTokyo = views();
    QVERIFY2(same(inTokyo), qPrintable(inTokyo.join(u' ')));
    QCOMPARE(c.read(prayerDayProvider)->times.fajr().timeZone(), tokyo);
    // If the system zone had Tokyo's offset at that instant, equal texts would be right. Under
    // Asia/Jakarta, UTC+7 against UTC+9, the texts must differ by two hours.
    if (QTimeZone::systemTimeZone().offsetFromUtc(nextBefore) != tokyo.offsetFromUtc(nextBefore)) {
      QVERIFY(inTokyo.first() != makkah.first());
    }

    // A default state has no place, so the day and the next prayer are both empty, and each model
    // reports it through its own property.
    c.set(settingsStateProvider, std::make_shared<const SettingsState>());
    QVERIFY(!c.read(prayerDayProvider) && !c.read(nextPrayerProvider));
    QVERIFY(!screen.hasPlace() && !card.hasTimes() && !panel.hasPlace() && !board.hasTimes());
  }

  void latitudeWithoutLongitudeIsNoPlace() {
    StateContainer c;
    test_app::useClock(c, [] { return local(9, 0); });
    // Only the latitude is set; half a position must give no rows, not times for a longitude of
    // zero.
    c.overrideProvider(settingsStateProvider, [](Ref<SettingsStatePtr>&) {
      return std::make_shared<const SettingsState>(SettingsState().copyWith({.locationLat = -6.2}));
    });
    PrayerScreenModel vm(&c, nullptr);
    QVERIFY(!vm.hasPlace());
    QCOMPARE(vm.rows()->count(), 0);
    // The other half, a longitude alone, is checked on the plain function.
    QVERIFY(!hasPlace(SettingsState().copyWith({.locationLng = 106.8})));
  }

  // A place at a pole still gives a screen (no crash, six rows).
  void placeAtThePole() {
    StateContainer c;
    test_app::useClock(c, [] { return local(9, 0); });
    c.overrideProvider(settingsStateProvider, [](Ref<SettingsStatePtr>&) {
      // The longitude of 0.0 is a real value: a coordinate counts as present because it is set,
      // not because it differs from zero.
      return std::make_shared<const SettingsState>(SettingsState().copyWith({.locationLat = 90.0, .locationLng = 0.0}));
    });
    PrayerScreenModel vm(&c, nullptr);
    QVERIFY(vm.hasPlace());
    // In December the sun does not rise at the North Pole, so only the number of rows is checked
    // and not their times.
    QCOMPARE(vm.rows()->count(), 6);
  }
};

// Written out instead of using a QtTest macro because TZ must be set before Qt first works out a
// local time. The result of qExec is the exit code, which tells the test runner about failures.
int main(int argc, char** argv) {
  qputenv("TZ", "Asia/Jakarta");
  QCoreApplication app(argc, argv);
  TestPrayerScreen t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_prayer_screen.moc"
