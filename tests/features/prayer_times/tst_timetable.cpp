/*
 * Follows a month's timetable from its rows, through the text of its cells, to the finished PDF,
 * and checks the screen model that moves between months and saves the file. timetableRows makes
 * one row per day from the settings and the Hijri service, and both the cells and the PDF are made
 * from those rows. The PDFs are written to a temporary folder and read back with poppler's command
 * line tools, which must be installed. The assets folder and the language are set once for all
 * tests.
 */
#include "app/core/hijri/hijri_service.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/settings/settings_state.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/assets.h"
#include "app/core/util/save_file.h"
#include "app/features/prayer_times/data/timetable.h"
#include "app/features/prayer_times/data/timetable_pdf.h"
#include "app/features/prayer_times/presentation/timetable_screen_model.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/test_app.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An imsak value of -1 leaves the offset automatic and 0 switches it off.
SettingsState jakarta(CalcMethod method = CalcMethod::singapore, qint64 imsak = -1) {
  return SettingsState().copyWith({.calcMethod = method,
                                   .imsakOffsetMinutes = imsak,
                                   .locationLat = -6.2,
                                   .locationLng = 106.85,
                                   .locationLabel = QStringLiteral("Jakarta")});
}

// Runs a poppler tool on a file; its standard output.
QString run(const QString& tool, const QStringList& arguments) {
  QProcess p;
  p.start(tool, arguments);
  // A tool that is absent, too slow or unsuccessful gives this marker text, so the caller's search
  // fails and its message can name the tool.
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(tool);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class TestTimetable : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // QtTest runs this before the other tests, so whatever reads assets finds the build's copy.
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  }

  // Leap and common February, and two years beyond the Hijri table, which must still give full
  // months.
  void rowsOfAMonth_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::newRow("february of a leap year") << 2028 << 2 << 29;
    QTest::newRow("february of a common year") << 2027 << 2 << 28;
    QTest::newRow("december") << 2026 << 12 << 31;
    QTest::newRow("before the hijri table") << 1900 << 1 << 31;
    QTest::newRow("after the hijri table") << 2100 << 6 << 30;
  }
  void rowsOfAMonth() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    const auto rows = timetableRows(HijriService(), QStringLiteral("en"), month, jakarta(), year);
    QCOMPARE(int(rows.size()), days);
    QCOMPARE(rows.front().date.date(), QDate(year, month, 1));
    QCOMPARE(rows.back().date.date(), QDate(year, month, days));
    // A row's date is the midnight that opens its day.
    QCOMPARE(rows.front().date.time(), QTime(0, 0));
    // Strict order within each day, up to Maghrib; Isha is not part of this check.
    for (const TimetableRow& r : rows) {
      QVERIFY(r.fajr < r.sunrise && r.sunrise < r.dhuhr && r.dhuhr < r.asr && r.asr < r.maghrib);
    }
    // Outside 1938 to 2076 a row loses its Hijri label but keeps its times; 1900 and 2100 are the
    // cases here.
    const bool inTable = year >= 1938 && year <= 2076;
    QCOMPARE(rows.front().hijriLabel.isEmpty(), !inTable);
  }

  void noPlaceNoRows() {
    QVERIFY(timetableRows(HijriService(), QStringLiteral("en"), 12, SettingsState(), 2026).empty());
    QVERIFY(
        timetableRows(HijriService(), QStringLiteral("en"), 12, SettingsState().copyWith({.locationLat = -6.2}), 2026)
            .empty());
  }

  // Ramadan 1447 begins in the middle of February 2026: Imsak from that day, empty before it.
  void imsakColumnOnlyInRamadanWhenInForce() {
    const auto feb = timetableRows(HijriService(), QStringLiteral("en"), 2, jakarta(), 2026);
    QVERIFY(timetableHasImsak(feb));
    // The first of February is still before Ramadan, so its Imsak is unset while the month as a
    // whole has the column.
    QVERIFY(!feb.front().imsak);
    QVERIFY(feb.back().imsak);
    // The automatic offset under this method is ten minutes: 600 seconds before Fajr.
    QCOMPARE(feb.back().imsak->secsTo(feb.back().fajr), 600);
    QVERIFY(feb.back().hijriLabel.endsWith(QStringLiteral("Ramaḍān")) || feb.back().hijriLabel.contains(u"Rama"));
    QCOMPARE(timetableColumns(QStringLiteral("en"), true).size(), 9);

    // Automatic under another method, or switched off: no Imsak column.
    QVERIFY(!timetableHasImsak(
        timetableRows(HijriService(), QStringLiteral("en"), 2, jakarta(CalcMethod::muslimWorldLeague), 2026)));
    QVERIFY(!timetableHasImsak(
        timetableRows(HijriService(), QStringLiteral("en"), 2, jakarta(CalcMethod::singapore, 0), 2026)));
    // The offset is in force here, but no day of December 2026 falls in Ramadan.
    QVERIFY(!timetableHasImsak(timetableRows(HijriService(), QStringLiteral("en"), 12, jakarta(), 2026)));
    // A language without its own headings reads the English ones. The list also fixes the column
    // order that the cells follow.
    QCOMPARE(timetableColumns(QStringLiteral("fr"), false),
             (QStringList{"Date", "Hijri", "Fajr", "Sunrise", "Dhuhr", "Asr", "Maghrib", "Isha"}));
  }

  void cellsAndFileName() {
    const auto rows = timetableRows(HijriService(), QStringLiteral("ar"), 12, jakarta(), 2026);
    // Index 6 is the seventh of the month, a Monday.
    const QStringList cells = timetableCells(rows.at(6), QStringLiteral("ar"), false);
    QCOMPARE(cells.size(), 8);
    // Arabic weekday and digits for the date; times keep the "Hm" form with ASCII digits.
    QVERIFY(cells.at(0).contains(QStringLiteral("الاثنين")));
    QVERIFY(cells.at(0).contains(QStringLiteral("٧")));
    // Cell 2 is Fajr, after the date and the Hijri date; "HH:mm" makes five characters.
    QCOMPARE(cells.at(2).size(), 5);
    // isDigit() is also true for Arabic digits, so the code point has to be compared as well.
    QVERIFY(cells.at(2).at(0).isDigit() && cells.at(2).at(0).unicode() < 128);
    QCOMPARE(timetableCells(rows.at(6), QStringLiteral("en"), false).at(0), QStringLiteral("Mon 7"));
    QCOMPARE(timetableFileName(QDate(2026, 12, 1)), QStringLiteral("tavrel-2026-12.pdf"));
  }

  // The screen's model: the current month on a new visit, chevrons across the year, and a month
  // outside the Hijri table that still shows its days.
  void modelNavigatesMonths() {
    StateContainer c;
    // The fixed clock decides which month a new model opens on.
    test_app::useClock(c, [] { return QDateTime(QDate(2026, 12, 13), QTime(9, 0)); });
    c.overrideProvider(settingsStateProvider,
                       [](Ref<SettingsStatePtr>&) { return std::make_shared<const SettingsState>(jakarta()); });
    TimetableScreenModel vm(&c, nullptr);
    QCOMPARE(vm.monthTitle(), QStringLiteral("December 2026"));
    QCOMPARE(vm.fileName(), QStringLiteral("tavrel-2026-12.pdf"));
    QCOMPARE(vm.rows()->count(), 31);
    // Today's row is marked, and only in today's month.
    const auto todayRows = [&vm] {
      QList<int> days;
      const int role = vm.rows()->roleNames().key("today");
      for (int i = 0; i < vm.rows()->count(); ++i) {
        // Rows count from 0 and days from 1, so row 12 is the 13th.
        if (vm.rows()->data(vm.rows()->index(i), role).toBool()) days << i + 1;
      }
      return days;
    };
    QCOMPARE(todayRows(), QList<int>{13});
    QCOMPARE(vm.todayRow(), 12);
    vm.nextMonth();
    QCOMPARE(todayRows(), QList<int>{});
    // -1 stands for no row of today in the month shown.
    QCOMPARE(vm.todayRow(), -1);
    QCOMPARE(vm.monthTitle(), QStringLiteral("January 2027"));
    // Two steps back from January 2027 reach November 2026, so the year is crossed in both
    // directions.
    vm.previousMonth();
    vm.previousMonth();
    QCOMPARE(vm.monthTitle(), QStringLiteral("November 2026"));
    // A month before the table: all 31 days are there, and the model says that their Hijri dates
    // are out of range.
    vm.showMonth(QDate(1937, 3, 1));
    QCOMPARE(vm.rows()->count(), 31);
    QVERIFY(vm.outsideHijriRange());
  }

  // Saving: a cancelled dialog says nothing, a good path gets the whole file, a folder that cannot
  // be written gives the "save failed" message and leaves no file behind.
  void savePdf() {
    QTemporaryDir dir;
    auto chosen = std::make_shared<QString>();
    StateContainer c;
    test_app::useClock(c, [] { return QDateTime(QDate(2026, 12, 13), QTime(9, 0)); });
    c.overrideProvider(settingsStateProvider,
                       [](Ref<SettingsStatePtr>&) { return std::make_shared<const SettingsState>(jakarta()); });
    auto proposed = std::make_shared<QString>();
    // No real dialog opens: the function notes the proposed name and returns the chosen path. It
    // holds both strings by shared pointer, so they live as long as it does.
    c.overrideProvider(saveFileChooserProvider, [chosen, proposed](Ref<SaveFileChooser>&) {
      return SaveFileChooser([chosen, proposed](const QString& name) {
        *proposed = name;
        return *chosen;
      });
    });
    TimetableScreenModel vm(&c, nullptr);
    // Cancelling gives an empty message, but the name must already have been proposed.
    QCOMPARE(vm.savePdf(), QString());
    QCOMPARE(*proposed, QStringLiteral("tavrel-2026-12.pdf"));

    *chosen = dir.filePath(QStringLiteral("month.pdf"));
    QCOMPARE(vm.savePdf(), QStringLiteral("Saved."));
    QFile saved(*chosen);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The signature that opens a PDF file.
    QVERIFY(saved.readAll().startsWith("%PDF-"));

    *chosen = dir.filePath(QStringLiteral("missing-folder/month.pdf"));
    // Only the start is compared, since the rest of the message tells the cause. The missing
    // folder must not be created either.
    QVERIFY(vm.savePdf().startsWith(QStringLiteral("Save failed: ")));
    QVERIFY(!QFile::exists(*chosen));
  }

  void atomicWriteKeepsTheOldFileOnFailure() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    // No value means success; a value means the write failed.
    QCOMPARE(writeFileAtomically(path, "first"), std::nullopt);
    // The folder loses its write permission, not the file. Replacing a file through a new one
    // beside it needs that permission, whereas writing into the old file would still succeed and
    // destroy "first".
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto failed = writeFileAtomically(path, "second");
    // Restored before any check, because a failed check leaves the function at once and the
    // temporary folder could then not be removed.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (getuid() != 0) QVERIFY(failed.has_value());  // root writes anywhere
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The expected content depends on the outcome, so the check also holds for root, whose second
    // write succeeds.
    QCOMPARE(f.readAll(), failed ? QByteArray("first") : QByteArray("second"));
    // /dev/full is a device and not a folder, so nothing can be created below it, even by root.
    QVERIFY(writeFileAtomically(QStringLiteral("/dev/full/x"), "x").has_value());
  }

  // The document checked with poppler: A4 in points, the title, every day's times as text, and
  // "n/m" footers on a table that takes two pages.
  void pdfHasRealText() {
    const auto month = timetableRows(HijriService(), QStringLiteral("en"), 2, jakarta(), 2026);
    std::vector<TimetableRow> rows = month;
    rows.insert(rows.end(), month.begin(), month.end());  // 56 rows: two pages
    QString error;
    const QByteArray pdf =
        timetablePdf(rows, QStringLiteral("en"), QStringLiteral("Masjid Istiqlal"),
                     QStringLiteral("Kemenag / JAKIM / MUIS"), QString(), QStringLiteral("February 2026"), &error);
    // An empty result means failure, and the reason is then in the error text.
    QVERIFY2(!pdf.isEmpty(), qPrintable(error));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.pdf"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();

    // Set the variable to a file path to keep the PDF for viewing; QFile::copy does not replace a
    // file that is already there.
    if (qEnvironmentVariableIsSet("TAVREL_KEEP_PDF")) QFile::copy(path, qEnvironmentVariable("TAVREL_KEEP_PDF"));
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // 210 × 297 mm at 72 points to the inch: 210 / 25.4 × 72 = 595.28.
    QVERIFY2(info.contains(QStringLiteral("595.28 x 841.89 pts")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))), qPrintable(info));
    // pdfinfo prints the document's properties and not its pages, so the month must also be in the
    // title property.
    QVERIFY(info.contains(QStringLiteral("February 2026")));

    // "-layout" keeps the columns side by side, and the final "-" sends the text to standard
    // output, where run() collects it.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Masjid Istiqlal")), qPrintable(text.left(400)));
    QVERIFY(text.contains(QStringLiteral("February 2026")));
    QVERIFY2(text.contains(QStringLiteral("· Kemenag / JAKIM / MUIS")), qPrintable(text.left(600)));
    QVERIFY(text.contains(QStringLiteral("Imsak")));
    QVERIFY(text.contains(QStringLiteral("1/2")));
    QVERIFY(text.contains(QStringLiteral("2/2")));
    for (const TimetableRow& r : month) {
      // The times must come back as characters, so a page that only drew their shapes would not
      // pass.
      for (const QDateTime* t : {&r.fajr, &r.sunrise, &r.dhuhr, &r.asr, &r.maghrib, &r.isha}) {
        QVERIFY2(text.contains(t->toString(QStringLiteral("HH:mm"))), qPrintable(t->toString()));
      }
    }
    QCOMPARE(text.count(QStringLiteral("Fajr")), 2);  // the header row on each page
  }

  void pdfWithoutImsakHasEightColumns() {
    // December has no day of Ramadan, so the rows call for the table without Imsak.
    const auto rows = timetableRows(HijriService(), QStringLiteral("ar"), 12, jakarta(), 2026);
    const QByteArray pdf = timetablePdf(rows, QStringLiteral("ar"), std::nullopt, QStringLiteral("MWL"),
                                        QStringLiteral("Jakarta"), QStringLiteral("ديسمبر ٢٠٢٦"));
    QVERIFY(!pdf.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ar.pdf"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();
    const QString text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // The 31 rows of a full month fit on one page.
    QVERIFY(text.contains(QStringLiteral("1/1")));
    // Times keep ASCII digits in the Arabic document too, as in the cells.
    QVERIFY(text.contains(rows.front().fajr.toString(QStringLiteral("HH:mm"))));
    QVERIFY(!text.contains(QStringLiteral("Imsak")));
  }
};

// The zone and the platform must be set before the application object is made, because Qt chooses
// its platform plugin there. "offscreen" lets the test run without a display, and a
// QGuiApplication is needed because Qt's fonts depend on it.
int main(int argc, char** argv) {
  qputenv("TZ", "Asia/Jakarta");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  TestTimetable t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_timetable.moc"
