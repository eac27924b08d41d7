/*
 * Checks when a prayer counts as due and whether the prayer log's palettes stay legible in the
 * dark and the light theme. The table-driven tests pair a _data slot, which fills the rows, with a
 * slot of the same base name that Qt Test runs once for each row. Contrast checks flatten a
 * see-through fill onto the theme colour behind it and then measure the ratio, while the colour
 * checks pin exact hex values. The tests keep no state between them.
 */
#include "app/core/theme/app_theme.h"
#include "app/core/theme/prayer_log_colors.h"

#include <QtTest>

namespace {
// The shape of the day's prayer times that the due test reads.
struct Times {
  QDateTime fajr, sunrise, dhuhr, asr, maghrib, isha;
};

// The times and the tested moment are both built on this date in local time, so the comparisons do
// not depend on the machine's time zone.
const QDate kDay(2025, 3, 5);
Times dayTimes() {
  return {QDateTime(kDay, QTime(4, 40)),  QDateTime(kDay, QTime(5, 55)), QDateTime(kDay, QTime(12, 0)),
          QDateTime(kDay, QTime(15, 15)), QDateTime(kDay, QTime(18, 5)), QDateTime(kDay, QTime(19, 15))};
}
}  // namespace

class TestPrayerLogColors : public QObject {
  Q_OBJECT
 private slots:
  void due_data() {
    QTest::addColumn<bool>("withTimes");
    QTest::addColumn<QString>("prayer");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<bool>("expected");
    // Without times there is nothing to wait for, so the prayer counts as due even at midnight.
    QTest::newRow("no times") << false << "isha" << QTime(0, 0) << true;
    QTest::newRow("fajr passed") << true << "fajr" << QTime(4, 41) << true;
    QTest::newRow("dhuhr exactly now") << true << "dhuhr" << QTime(12, 0) << true;
    // Together with the dhuhr row this fixes the boundary: a prayer is due from its exact second
    // on, and 15:14:59 is still before 15:15.
    QTest::newRow("asr a second early") << true << "asr" << QTime(15, 14, 59) << false;
    QTest::newRow("maghrib later") << true << "maghrib" << QTime(17, 0) << false;
    QTest::newRow("isha not yet") << true << "isha" << QTime(19, 0) << false;
    // Sunrise passed at 5:55, yet the answer at 19:00 is false: a name outside the five prayers is
    // measured against isha at 19:15.
    QTest::newRow("other name tests isha") << true << "sunrise" << QTime(19, 0) << false;
    QTest::newRow("other name after isha") << true << "witr" << QTime(19, 15) << true;
  }

  void due() {
    QFETCH(bool, withTimes);
    QFETCH(QString, prayer);
    QFETCH(QTime, now);
    QFETCH(bool, expected);
    // Times and std::nullopt share no common type, so one branch has to name the optional for the
    // conditional to compile.
    const std::optional<Times> times = withTimes ? std::optional<Times>(dayTimes()) : std::nullopt;
    QCOMPARE(isPrayerDue(times, prayer, QDateTime(kDay, now)), expected);
  }

  // A status's text stays readable on its own washes: the pill at rest and under the pointer
  // (over the canvas) and the chosen option of the log sheet (over the sheet's surface).
  void statusTextOnItsWashes_data() {
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("ground");
    for (const bool dark : {true, false}) {
      const AppThemeData theme = dark ? AppTheme::dark(false) : AppTheme::light(false);
      const PrayerLogColors& colors = PrayerLogColors::of(dark);
      for (const PrayerStatus status : {PrayerStatus::inJamaah, PrayerStatus::onTime, PrayerStatus::prayed,
                                        PrayerStatus::missed, PrayerStatus::notLogged}) {
        // Theme, status and the suffix added below give each row its own name, so a failure points
        // to one combination.
        const QString name = QStringLiteral("%1 %2 ").arg(dark ? u"dark" : u"light", prayerStatusName(status));
        const QColor ink = colors.text(status);
        QTest::newRow(qPrintable(name + QStringLiteral("pill")))
            << ink << AppTheme::composite(colors.pillFill(status, false), theme.canvas);
        QTest::newRow(qPrintable(name + QStringLiteral("hovered pill")))
            << ink << AppTheme::composite(colors.pillFill(status, true), theme.canvas);
        QTest::newRow(qPrintable(name + QStringLiteral("chosen")))
            << ink << AppTheme::composite(colors.chosenFill(status), theme.surface);
      }
    }
  }

  void statusTextOnItsWashes() {
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    const qreal ratio = AppTheme::contrastRatio(ink, ground);
    // The message names both colours and the ratio, because the bare condition would not show how
    // far the pair falls short.
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1").arg(ink.name(), ground.name()).arg(ratio)));
  }

  void colours_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<PrayerStatus>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("dark on time") << true << PrayerStatus::onTime << "#5eead4";
    QTest::newRow("dark in jamaah") << true << PrayerStatus::inJamaah << "#d6b17a";
    QTest::newRow("light in jamaah") << false << PrayerStatus::inJamaah << "#7c5f27";
    QTest::newRow("light prayed") << false << PrayerStatus::prayed << "#0f766e";
    QTest::newRow("light missed") << false << PrayerStatus::missed << "#66605b";
    QTest::newRow("dark not logged") << true << PrayerStatus::notLogged << "#a8a29e";
  }

  void colours() {
    QFETCH(bool, dark);
    QFETCH(PrayerStatus, status);
    QFETCH(QString, text);
    // QColor::name() gives lower-case #rrggbb without alpha, so the expected strings are lower
    // case and opacity is not compared.
    QCOMPARE(PrayerLogColors::of(dark).text(status).name(), text);
  }

  void fills() {
    QCOMPARE(PrayerLogColors::dark().jamaahFill.name(), QStringLiteral("#d6b17a"));
    QCOMPARE(PrayerLogColors::light().jamaahFill.name(), QStringLiteral("#b58d4c"));
    QCOMPARE(PrayerLogColors::dark().missedFill.name(), QStringLiteral("#6c6761"));
    QCOMPARE(PrayerLogColors::light().missedFill.name(), QStringLiteral("#8e8681"));
    QCOMPARE(PrayerLogColors::dark().mark.name(), QStringLiteral("#0c0a09"));
    QCOMPARE(PrayerLogColors::light().mark.name(), QStringLiteral("#ffffff"));
  }

  // A status disc is a control state: at least 3:1 against the canvas it sits on, as drawn (the
  // missed disc at 90 % opacity).
  void discsStandOutFromTheCanvas_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << true;
    QTest::newRow("light") << false;
  }
  void discsStandOutFromTheCanvas() {
    QFETCH(bool, dark);
    const PrayerLogColors& c = PrayerLogColors::of(dark);
    const QColor canvas = AppTheme::build(dark ? ThemeBrightness::dark : ThemeBrightness::light, false).canvas;
    QColor missed = c.missedFill;
    // The opacity has to be set before the disc is flattened onto the canvas below; the other two
    // discs are measured as opaque colours.
    missed.setAlphaF(0.9f);
    // The list compiles only while its entries are all pairs of a C string and a QColor.
    for (const auto& [name, fill] : {std::pair{"on time", c.accent}, std::pair{"in jamaah", c.jamaahFill},
                                     std::pair{"missed", AppTheme::composite(missed, canvas)}}) {
      const qreal ratio = AppTheme::contrastRatio(fill, canvas);
      QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1: %2:1").arg(QLatin1String(name)).arg(ratio)));
    }
  }
};

// QColor works without a GUI application, so a core application is enough and no display is
// needed.
QTEST_GUILESS_MAIN(TestPrayerLogColors)
#include "tst_prayer_log_colors.moc"
