// The backup screen's steps without QML: pick and inspect, the confirmation's lines, one
// operation at a time, the messages of every failure, the import's result and the export's
// failure message.
#include "app/core/storage/app_database.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/features/backup/data/backup_import.h"
#include "app/features/backup/data/backup_picker.h"
#include "app/features/backup/data/backup_share.h"
#include "app/features/backup/data/backup_validation.h"
#include "app/features/backup/presentation/backup_screen_model.h"
#include "app/features/backup/presentation/backup_screen_texts.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Stands in for the system's file dialog: each pick is answered at once with the list set
// beforehand, whatever the filter, and clearing reports no error.
class FakePicker : public FilePickerGateway {
 public:
  QList<PickedFile> files;
  QFuture<QList<PickedFile>> pickFiles(PickFilter) override { return QtFuture::makeReadyFuture(files); }
  std::optional<QString> clearTemporaryFiles() override { return std::nullopt; }
};

// Builds an envelope that passes the checks when called without arguments, so a refusal in a test
// comes from the part that test put in.
Json document(Json prefs = Json::object(), Json db = Json::object(), const char* app = "1.8.3+24") {
  Json d = Json::object();
  d["format"] = "tavrel-backup";
  d["version"] = 1;
  d["app"] = app;
  d["createdAt"] = "2025-03-14T08:05:09.123Z";
  d["prefs"] = std::move(prefs);
  d["db"] = std::move(db);
  return d;
}

QByteArray bytesOf(const Json& d) { return QByteArray::fromStdString(d.dump()); }

// Runs the screen model on real storage in a temporary folder, with the refresh, the picker and
// the sharer replaced. The folder is declared before the container, so it is destroyed after it
// and outlives the open stores. The overrides capture this, so a Fixture must stay where it was
// built. A test that picks has to set pick first, since calling an empty std::function throws.
struct Fixture {
  QTemporaryDir dir;
  StateContainer c;
  // What the picker answers: bytes, nothing (cancelled) or a failure; counts the calls.
  std::function<QFuture<std::optional<QByteArray>>()> pick;
  int picks = 0;
  int shares = 0;
  bool shareFails = false;

  Fixture() {
    test_app::useFolders(c, dir.path(), QStringLiteral("docs"));
    c.overrideProvider(backupRefreshProvider, [](Ref<BackupRefresh>&) -> BackupRefresh {
      return [] { return QtFuture::makeReadyFuture(true); };
    });
    // Goes through the pick member at call time, so a test can set it after the fixture is built.
    // The call is counted before it is answered, which makes a pick that is still pending count as
    // well.
    c.overrideProvider(backupPickerProvider, [this](Ref<BackupPicker>&) -> BackupPicker {
      return [this] {
        ++picks;
        return pick();
      };
    });
    // Counts the attempt before deciding its outcome, so a failed share is included in shares. The
    // failure arrives through the future and is not thrown from the call.
    c.overrideProvider(backupSharerProvider, [this](Ref<BackupSharer>&) -> BackupSharer {
      return [this](const QByteArray&, const QString&, std::optional<QRect>) {
        ++shares;
        if (shareFails) {
          return QtFuture::makeExceptionalFuture<void>(std::make_exception_ptr(std::runtime_error("disk full")));
        }
        return QtFuture::makeReadyFuture();
      };
    });
  }
  // The bytes are captured by value, so a temporary from bytesOf can be passed in.
  void picks_(const QByteArray& bytes) {
    pick = [bytes] { return QtFuture::makeReadyFuture(std::optional<QByteArray>(bytes)); };
  }
  std::shared_ptr<PrefsStore> prefs() { return c.read(sharedPrefsProvider); }
};

QString en(const char* key) { return AppLocalizations(QStringLiteral("en")).t(key); }
// An invalid QVariant becomes an empty map, so a missing result shows up as a failed comparison on
// the looked-up member.
QVariantMap map(const QVariant& v) { return v.toMap(); }

}  // namespace

class TestBackupScreen : public QObject {
  Q_OBJECT

 private slots:
  void cancelledPickerShowsNothing() {
    Fixture f;
    // An empty optional is how the picker says cancelled; the model must answer with no result and
    // end the operation.
    f.pick = [] { return QtFuture::makeReadyFuture(std::optional<QByteArray>()); };
    BackupScreenModel vm(&f.c);
    QVERIFY(!awaitResult(vm.pickNow()).isValid());
    QVERIFY(!vm.running());
    QVERIFY(!vm.busy());
  }

  void refusedFilesShowTheirMessage_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("not json") << QByteArray("hello") << en("backupNotABackup");
    // The db is broken as well, so getting the newer-version message proves that the version is
    // judged before the contents.
    QTest::newRow("newer version first") << bytesOf([] {
      Json d = document();
      d["version"] = 99;
      d["db"] = "broken";
      return d;
    }()) << en("backupNewerVersion");
    // The row has none of the members a prayer log entry needs.
    QTest::newRow("invalid rows") << bytesOf(document(Json::object(), Json::parse(R"({"prayer_log":[{"x":1}]})")))
                                  << en("backupInvalid");
  }
  void refusedFilesShowTheirMessage() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    Fixture f;
    f.picks_(bytes);
    BackupScreenModel vm(&f.c);
    QCOMPARE(map(awaitResult(vm.pickNow())).value(QStringLiteral("error")).toString(), message);
    // A refusal must end the operation, otherwise the next press would start nothing.
    QVERIFY(!vm.running());
  }

  void tooLargeFileIsRefusedUnread() {
    QTemporaryDir dir;
    auto picker = std::make_shared<FakePicker>();
    // The picker reports 30 MB for a file that does not exist: reading it would fail differently.
    picker->files = {{dir.filePath(QStringLiteral("absent")), 30 * 1024 * 1024}};
    Fixture f;
    // Uses the real pickBackupFile on top of the fake gateway. The size refusal maps to the
    // not-a-backup text, while a read error would give the generic one that
    // pickerFailureIsTheGenericMessage expects.
    f.pick = [picker] { return pickBackupFile(picker); };
    BackupScreenModel vm(&f.c);
    QCOMPARE(map(awaitResult(vm.pickNow())).value(QStringLiteral("error")).toString(), en("backupNotABackup"));
  }

  void pickerFailureIsTheGenericMessage() {
    Fixture f;
    // A plain runtime_error, not a BackupException: its own text must not reach the user.
    f.pick = [] {
      return QtFuture::makeExceptionalFuture<std::optional<QByteArray>>(
          std::make_exception_ptr(std::runtime_error("permission denied")));
    };
    BackupScreenModel vm(&f.c);
    QCOMPARE(map(awaitResult(vm.pickNow())).value(QStringLiteral("error")).toString(), en("backupInvalid"));
    QVERIFY(!vm.running());
  }

  void confirmationLines() {
    const AppLocalizations l(QStringLiteral("en"));
    // Covers each way a count can appear: zero gives no line, the last-read place gives a line
    // without a number, and the others show theirs. The build number after the plus sign is cut,
    // so 2.0.1+7 reads as 2.0.1.
    BackupSummary summary{QStringLiteral("2.0.1+7"),
                          QDateTime(QDate(2026, 12, 14), QTime(10, 0)),
                          {{QStringLiteral("bookmarks"), 0},
                           {QStringLiteral("prayer_log"), 12},
                           {QStringLiteral("quran_last_read"), 1},
                           {QStringLiteral("surah_reads"), 0},
                           {QStringLiteral("khatam_completions"), 2},
                           {QStringLiteral("custom_reminders"), 0}},
                          5};
    QCOMPARE(backup_texts::backupFromLine(summary, l), QStringLiteral("Saved Dec 14, 2026 · Tavrel 2.0.1"));
    QCOMPARE(backup_texts::countLines(summary, l),
             QStringList({QStringLiteral("•  12 prayer log entries"), QStringLiteral("•  Where you last read"),
                          QStringLiteral("•  2 completed khatams"),
                          QStringLiteral("•  5 settings, playlists and counters")}));
    // Only preferences: only their line.
    summary.counts = {};
    QCOMPARE(backup_texts::countLines(summary, l),
             QStringList({QStringLiteral("•  5 settings, playlists and counters")}));
  }

  void cancelChangesNothingAndEndsTheOperation() {
    Fixture f;
    f.picks_(bytesOf(document(Json::parse(R"({"s.locale":{"type":"string","value":"ar"}})"))));
    BackupScreenModel vm(&f.c);
    const QVariantMap summary = map(awaitResult(vm.pickNow()));
    QVERIFY(summary.contains(QStringLiteral("from")));
    QCOMPARE(summary.value(QStringLiteral("lines")).toStringList().size(), 1);
    // A successful pick keeps the operation open until importNow is called with the user's answer,
    // true or false.
    QVERIFY(vm.running());
    QVERIFY(!vm.busy());  // busy only around the import proper
    QVERIFY(!awaitResult(vm.importNow(false)).isValid());
    QVERIFY(!vm.running());
    QVERIFY(!f.prefs()->contains(QStringLiteral("s.locale")));
  }

  void onlyOneOperationAtATime() {
    Fixture f;
    // Started but not finished, the promise holds the first pick at the picker stage while the
    // other calls are tried.
    QPromise<std::optional<QByteArray>> pending;
    pending.start();
    f.pick = [&pending] { return pending.future(); };
    BackupScreenModel vm(&f.c);
    QFuture<QVariant> first = vm.pickNow();
    // A second press while the picker is open, and an export meanwhile, start nothing.
    QVERIFY(!awaitResult(vm.pickNow()).isValid());
    // An ignored export returns the same empty string as a successful one, so the share count
    // below is what tells them apart.
    QCOMPARE(awaitResult(vm.exportNow(std::nullopt)), QString());
    QCOMPARE(f.picks, 1);
    QCOMPARE(f.shares, 0);
    pending.addResult(
        std::optional<QByteArray>(bytesOf(document(Json::parse(R"({"s.locale":{"type":"string","value":"ar"}})")))));
    pending.finish();
    QVERIFY(map(awaitResult(first)).contains(QStringLiteral("from")));
    // While the confirmation is open, another press starts nothing either.
    QVERIFY(!awaitResult(vm.pickNow()).isValid());
    QCOMPARE(f.picks, 1);
    const QVariantMap result = map(awaitResult(vm.importNow(true)));
    QCOMPARE(result.value(QStringLiteral("title")).toString(), en("backupRestoredTitle"));
    // The restored number counts the single preference in the document.
    QCOMPARE(result.value(QStringLiteral("text")).toString(),
             en("backupRestoredN").replace(QStringLiteral("{n}"), QStringLiteral("1")));
    QCOMPARE(f.prefs()->getString(QStringLiteral("s.locale")), std::optional<QString>(QStringLiteral("ar")));
    QVERIFY(!vm.running());
    QVERIFY(!vm.busy());
  }

  // The import reports the share of the rows written as it goes, ending at the whole, and no
  // figure once it is over.
  void importReportsItsProgress() {
    Fixture f;
    Json log = Json::array();
    const char* prayers[] = {"fajr", "dhuhr", "asr", "maghrib", "isha"};
    // Gives 100 days of five prayers with no day and prayer repeated: i = 7 becomes id 8,
    // 2020-01-02, asr.
    for (int i = 0; i < 500; ++i) {
      log.push_back({{"id", i + 1},
                     {"date", QDate(2020, 1, 1).addDays(i / 5).toString(Qt::ISODate).toStdString()},
                     {"prayer", prayers[i % 5]},
                     {"status", "onTime"}});
    }
    f.picks_(bytesOf(document(Json::object(), Json{{"prayer_log", log}})));
    BackupScreenModel vm(&f.c);
    QCOMPARE(vm.progress(), -1.0);
    QVERIFY(map(awaitResult(vm.pickNow())).contains(QStringLiteral("from")));
    QList<double> seen;
    // Connected after the pick, so the list holds just the import's signals.
    connect(&vm, &BackupScreenModel::progressChanged, this, [&] { seen << vm.progress(); });
    QVERIFY(map(awaitResult(vm.importNow(true))).contains(QStringLiteral("title")));
    QVERIFY2(seen.size() >= 3, qPrintable(QString::number(seen.size())));
    QCOMPARE(seen.first(), 0.0);
    QCOMPARE(seen.last(), -1.0);
    // The closing -1 means no figure and would break the ascending order, so it is taken off
    // before the check.
    seen.removeLast();
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QCOMPARE(seen.last(), 1.0);
    QCOMPARE(vm.progress(), -1.0);
  }

  // A checked file that cannot be written (here the preferences file's place is taken by a
  // folder) says so, and that nothing changed.
  void writeFailureSaysNothingChanged() {
    Fixture f;
    f.picks_(bytesOf(document(Json::parse(R"({"s.locale":{"type":"string","value":"ar"}})"))));
    BackupScreenModel vm(&f.c);
    QVERIFY(map(awaitResult(vm.pickNow())).contains(QStringLiteral("from")));
    const QString file = f.prefs()->filePath();
    // The remove may find no file yet, so its result is not checked; the mkdir has to succeed for
    // the write to fail.
    QFile::remove(file);
    QVERIFY(QDir().mkdir(file));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("import failed: .*cannot be replaced")));
    QCOMPARE(map(awaitResult(vm.importNow(true))).value(QStringLiteral("error")).toString(), en("backupWriteFailed"));
    // The store's value in memory must stay unset too, not just the file.
    QCOMPARE(f.prefs()->getString(QStringLiteral("s.locale")), std::nullopt);
  }

  void exportFailureShowsItsMessage() {
    Fixture f;
    f.shareFails = true;
    BackupScreenModel vm(&f.c);
    QFuture<QString> done = vm.exportNow(std::nullopt);
    // Read before the future is awaited: the model has to be busy as soon as exportNow returns.
    QVERIFY(vm.busy());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("export failed: .*disk full")));
    QCOMPARE(awaitResult(done), en("backupExportFailed"));
    QVERIFY(!vm.busy());
    // The same model must be able to export again after a failure; shares then counts both
    // attempts.
    f.shareFails = false;
    QCOMPARE(awaitResult(vm.exportNow(std::nullopt)), QString());
    QCOMPARE(f.shares, 2);
  }
};

QTEST_MAIN(TestBackupScreen)
#include "tst_backup_screen.moc"
