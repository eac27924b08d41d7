/*
 * Checks the texts of the settings screen and the two models behind it and its storage page. The
 * label functions are called directly with the English texts and compared with fixed strings or
 * looked-up keys. The models are built on a state container with temporary folders; a test changes
 * a setting or fills the database and then watches the model's properties. Database reads and
 * permission answers come back later, so those tests run the event loop before they look. The
 * container has to outlive the model that points to it.
 */
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/db_rows.h"
#include "app/core/util/size_text.h"
#include "app/domain/quran/surah_index.h"
#include "app/domain/update/update_check.h"
#include "app/features/settings/data/settings_labels.h"
#include "app/features/settings/presentation/media_pause_permission.h"
#include "app/features/settings/presentation/settings_screen_model.h"
#include "app/features/settings/presentation/storage_screen_model.h"
#include "tests/support/await_future.h"
#include "tests/support/model_signal_log.h"
#include "tests/support/test_app.h"

#include <QFile>
#include <QPromise>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace settings_labels;

namespace {

struct Fixture {
  // Declared before the container so that it is destroyed after it; the folder can then be removed
  // once the database in it is let go.
  QTemporaryDir dir;
  StateContainer c;
  Fixture() {
    test_app::useFolders(c, dir.path(), QStringLiteral("docs"));
    // Puts a ready answer in place of the update check, so a model built on the fixture does not
    // wait for it.
    c.overrideProvider(updateInfoProvider, [](Ref<QFuture<UpdateInfo>>&) {
      return QtFuture::makeReadyFuture(UpdateInfo{.currentVersion = QStringLiteral("1.8.3")});
    });
  }
  SettingsStatePtr state() { return c.read(settingsControllerProvider)->state(); }
  void change(const SettingsController::Change& fn) { c.read(settingsControllerProvider)->mutate(fn); }
};

// With a null pointer the result stands for a check that found no latest version.
UpdateInfo update(const char* latest) {
  UpdateInfo info{.currentVersion = QStringLiteral("1.8.3")};
  if (latest) {
    info.latestVersion = QString::fromLatin1(latest);
    info.downloadUrl = QUrl(QStringLiteral("https://example.org/setup.exe"));
  }
  return info;
}

}  // namespace

class TestSettingsScreen : public QObject {
  Q_OBJECT

 private slots:
  void localeLabels() {
    const AppLocalizations en(QStringLiteral("en"));
    QCOMPARE(detail::localeLabel(QStringLiteral("system"), en), en.t(u"themeSystem"));
    QCOMPARE(detail::localeLabel(QStringLiteral("id"), en), QStringLiteral("Bahasa Indonesia"));
    QCOMPARE(detail::localeLabel(QStringLiteral("ar"), en), QStringLiteral("العربية"));
    QCOMPARE(detail::localeDesc(QStringLiteral("en"), en), QStringLiteral("English (United Kingdom / United States)"));
    QCOMPARE(detail::localeDesc(QStringLiteral("system"), en), en.t(u"themeSystemDesc"));
    // A code outside the choices is shown as it stands, also when it holds odd characters.
    QCOMPARE(detail::localeLabel(QStringLiteral("fr"), en), QStringLiteral("fr"));
    QCOMPARE(detail::localeDesc(QStringLiteral("<b>x</b>"), en), QStringLiteral("<b>x</b>"));
  }

  // For a surah goal the label column holds just the part after the name, which the test puts in
  // front from the surah column. For a juz goal the target is a count, for a surah goal it is the
  // surah's number.
  void goalLabels_data() {
    QTest::addColumn<QuranGoalKind>("kind");
    QTest::addColumn<qint64>("target");
    QTest::addColumn<int>("surah");  // the surah named, 0 for none
    QTest::addColumn<QString>("label");
    QTest::newRow("juz") << QuranGoalKind::juzPerDay << qint64(2) << 0 << QStringLiteral("2 × Juz per day");
    QTest::newRow("surah 18") << QuranGoalKind::surahPerWeek << qint64(18) << 18 << QStringLiteral(" · Surah per week");
    // Targets outside 1 to 114 are moved to the nearer end: 0 gives 1, 200 gives 114.
    QTest::newRow("surah 0 → 1") << QuranGoalKind::surahPerWeek << qint64(0) << 1
                                 << QStringLiteral(" · Surah per week");
    QTest::newRow("surah 200 → 114") << QuranGoalKind::surahPerWeek << qint64(200) << 114
                                     << QStringLiteral(" · Surah per week");
    QTest::newRow("lowest target") << QuranGoalKind::surahPerWeek << std::numeric_limits<qint64>::min() << 1
                                   << QStringLiteral(" · Surah per week");
    // A custom goal has no text of its own, so the target 5 does not appear.
    QTest::newRow("custom") << QuranGoalKind::custom << qint64(5) << 0 << QString();
  }
  void goalLabels() {
    QFETCH(QuranGoalKind, kind);
    QFETCH(qint64, target);
    QFETCH(int, surah);
    QFETCH(QString, label);
    const AppLocalizations en(QStringLiteral("en"));
    QCOMPARE(detail::goalLabel(kind, target, en), (surah ? SurahIndex::byNumber(surah).name : QString()) + label);
  }

  void surahField() {
    QCOMPARE(surahFieldLabel(2), QStringLiteral("2. ") + SurahIndex::byNumber(2).name);
    // The number in front is limited along with the name: 999 is shown as 114.
    QCOMPARE(surahFieldLabel(999), QStringLiteral("114. ") + SurahIndex::byNumber(114).name);
  }

  void adhanCardTexts() {
    const AppLocalizations en(QStringLiteral("en"));
    QCOMPARE(detail::adhanCardLabel(AdhanCardStyle::off, en), QStringLiteral("Notification only"));
    QCOMPARE(detail::adhanCardLabel(AdhanCardStyle::fullScreen, en), QStringLiteral("Full screen"));
    QCOMPARE(detail::adhanCardDesc(AdhanCardStyle::window, en), en.t(u"adhanCardWindowDesc"));
  }

  // The site name is passed in lower case and comes out in capitals. The build number follows the
  // version in brackets and disappears with it: an empty version leaves just the first part,
  // although 24 is passed.
  void footer() {
    const AppLocalizations en(QStringLiteral("en"));
    const QString base = QStringLiteral("TAVREL.APP — MADE WITH CARE  ·  v1.8.3 (24)");
    // No latest version known (check skipped, running or failed): the line ends after the build.
    QCOMPARE(footerText(QStringLiteral("tavrel.app"), QStringLiteral("1.8.3"), QStringLiteral("24"), std::nullopt, en),
             base);
    QCOMPARE(
        footerText(QStringLiteral("tavrel.app"), QStringLiteral("1.8.3"), QStringLiteral("24"), update(nullptr), en),
        base);
    QCOMPARE(
        footerText(QStringLiteral("tavrel.app"), QStringLiteral("1.8.3"), QStringLiteral("24"), update("1.8.3"), en),
        base + QStringLiteral("  ·  Up to date"));
    QCOMPARE(
        footerText(QStringLiteral("tavrel.app"), QStringLiteral("1.8.3"), QStringLiteral("24"), update("1.9.0"), en),
        base + QStringLiteral("  ·  ↑ v1.9.0 available"));
    // Without version information the version part is left out.
    QCOMPARE(footerText(QStringLiteral("tavrel.app"), QString(), QStringLiteral("24"), std::nullopt, en),
             QStringLiteral("TAVREL.APP — MADE WITH CARE"));
  }

  void megabytesAndTotals() {
    // A megabyte is 1048576 bytes here, so 2621440 / 1048576 = 2.5, shown with one decimal.
    QCOMPARE(megabytes(2621440), QStringLiteral("2.5 MB"));
    QCOMPARE(megabytes(7340032), QStringLiteral("7.0 MB"));
    QCOMPARE(megabytes(totalBytes({2621440, 7340032})), QStringLiteral("9.5 MB"));
    QCOMPARE(megabytes(totalBytes({1572864, 524288})), QStringLiteral("2.0 MB"));
    QCOMPARE(megabytes(totalBytes({})), QStringLiteral("0.0 MB"));
    // Sizes that would overflow the sum stay at the largest value; negative sizes count as nothing.
    const qint64 max = std::numeric_limits<qint64>::max();
    // Signed overflow is undefined in C++, so the sum has to be limited before the addition, not
    // corrected afterwards.
    QCOMPARE(totalBytes({max, max, 5}), max);
    QCOMPARE(totalBytes({-5, 10}), qint64(10));
  }

  void storageListsTheSeededPacks() {
    Fixture f;
    const auto db = f.c.read(appDatabaseProvider);
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1700000000000);
    awaitResult(db->insert(db->installedPacks(),
                           InstalledPacksCompanion::insert(QStringLiteral("hadith-bukhari"), 3, when, 2621440,
                                                           QStringLiteral("/p/a"), QStringLiteral("hadith"))
                               .toPartialRow()));
    awaitResult(db->insert(db->installedPacks(),
                           InstalledPacksCompanion::insert(QStringLiteral("<b>audio</b>"), 1, when, 7340032,
                                                           QStringLiteral("/p/b"), QStringLiteral("audio"))
                               .toPartialRow()));
    StorageScreenModel vm(&f.c);
    // The read is asynchronous: the model starts out loading, even though the rows are already in
    // the database.
    QVERIFY(vm.loading());
    QTRY_VERIFY(!vm.loading());
    QCOMPARE(vm.error(), QString());
    QCOMPARE(vm.total(), QStringLiteral("9.5 MB"));
    const QVariantList packs = rowsOf(vm.packs());
    QCOMPARE(packs.size(), 2);
    QCOMPARE(packs[0].toMap().value(QStringLiteral("size")).toString(), QStringLiteral("2.5 MB"));
    QCOMPARE(packs[0].toMap().value(QStringLiteral("subtitle")).toString(), QStringLiteral("v3  ·  hadith"));
    QCOMPARE(packs[1].toMap().value(QStringLiteral("size")).toString(), QStringLiteral("7.0 MB"));
    // Markup in a pack id is handed on unchanged, neither removed nor escaped.
    QCOMPARE(packs[1].toMap().value(QStringLiteral("packId")).toString(), QStringLiteral("<b>audio</b>"));
  }

  void storageWithoutPacksAndWithAFailedRead() {
    {
      Fixture f;
      StorageScreenModel vm(&f.c);
      QTRY_VERIFY(!vm.loading());
      QCOMPARE(vm.total(), QStringLiteral("0.0 MB"));
      QCOMPARE(vm.packs()->rowCount(), 0);
    }
    // The database cannot open (its folder is a file): the read fails and the screen shows the
    // error view instead of spinning on.
    QTemporaryDir dir;
    // A plain file takes the place of the documents folder, so no path below it can be created.
    // The support folder stays valid, which leaves the database as the failing part.
    const QString notAFolder = dir.filePath(QStringLiteral("file"));
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    StateContainer c;
    c.overrideProvider(appSupportDirProvider, [path = dir.path()](Ref<QString>&) { return path; });
    c.overrideProvider(documentsDirProvider, [notAFolder](Ref<QString>&) { return notAFolder; });
    StorageScreenModel vm(&c);
    QTRY_VERIFY(!vm.loading());
    QVERIFY(!vm.error().isEmpty());
  }

  void goalLabelFollowsTheSettings() {
    Fixture f;
    SettingsScreenModel vm(&f.c);
    // Attached before the change, so that it counts the signals of saveGoal. Kind and target are
    // two fields, and a signal for each would make the count 2.
    QSignalSpy changed(&vm, &SettingsScreenModel::goalLabelChanged);
    QCOMPARE(vm.goalLabel(), QStringLiteral("1 × ") + AppLocalizations::of(&vm).t(u"goalKindJuzPerDay"));
    // Saving the goal is one change of kind and target together.
    vm.saveGoal(QStringLiteral("surahPerWeek"), 2);
    QCOMPARE(f.state()->quranGoalKind, QuranGoalKind::surahPerWeek);
    QCOMPARE(f.state()->quranGoalTarget, qint64(2));
    QCOMPARE(changed.count(), 1);
    QVERIFY(vm.goalLabel().startsWith(SurahIndex::byNumber(2).name));
    // Turning goals off keeps the stored goal.
    f.change([](const SettingsState& s) { return s.copyWith({.quranGoalEnabled = false}); });
    QCOMPARE(f.state()->quranGoalTarget, qint64(2));
    // The label depends on the goal itself and not on whether goals are enabled, so no second
    // signal comes.
    QCOMPARE(changed.count(), 1);
  }

  void refusedMediaPauseTurnsTheSwitchOffAgain() {
    Fixture f;
    int asked = 0;
    QPromise<bool> answer;
    // The promise is started but gets no result yet, so the test can look at the state between the
    // switch and the answer.
    answer.start();
    f.c.overrideProvider(mediaPausePermissionProvider, [&](Ref<MediaPausePermission>&) {
      return MediaPausePermission([&] {
        ++asked;
        return answer.future();
      });
    });
    SettingsScreenModel vm(&f.c);
    vm.setPauseMedia(true);
    QVERIFY(f.state()->pauseMediaAtAdhan);  // stored at once, before the answer
    answer.addResult(false);
    answer.finish();
    // The refusal has to undo a value that was already stored; the event loop runs until it has.
    QTRY_VERIFY(!f.state()->pauseMediaAtAdhan);
    QCOMPARE(asked, 1);
    // Turning it off asks nothing.
    vm.setPauseMedia(false);
    QCOMPARE(asked, 1);
  }

  void grantedMediaPauseStaysOn() {
    Fixture f;
    SettingsScreenModel vm(&f.c);
    vm.setPauseMedia(true);
    // Gives a refusal time to arrive. Without this the check could pass merely because the answer
    // was still on its way.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QVERIFY(f.state()->pauseMediaAtAdhan);
  }
};

// Creates the application object before the tests run; the event loop they wait in needs one.
QTEST_MAIN(TestSettingsScreen)
#include "tst_settings_screen.moc"
