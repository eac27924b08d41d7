// Picking a backup file: the size limit before and while reading, one file only, the picker's
// clean-up after every read, and the desktop portal's file chooser over a private session bus.
#include "app/features/backup/data/backup_picker.h"
#include "app/features/backup/data/backup_validation.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_file_chooser_portal.h"
#include "tests/support/private_session_bus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTemporaryDir>
#include <QtTest>

namespace {

class FakePicker : public FilePickerGateway {
 public:
  QList<PickedFile> files;
  std::optional<QString> clearError;
  int clears = 0;
  QFuture<QList<PickedFile>> pickFiles(PickFilter) override { return QtFuture::makeReadyFuture(files); }
  std::optional<QString> clearTemporaryFiles() override {
    ++clears;
    return clearError;
  }
};

QString writeFile(const QTemporaryDir& dir, const QString& name, qint64 size) {
  const QString path = dir.filePath(name);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || !f.resize(size)) return {};
  return path;
}

template <typename F>
QString outcome(F&& f) {
  try {
    f();
    return QStringLiteral("ok");
  } catch (const BackupException& e) {
    return e.toString();
  } catch (const std::exception& e) {
    return QStringLiteral("error: ") + QString::fromUtf8(e.what());
  }
}

}  // namespace

class TestBackupPicker : public QObject {
  Q_OBJECT
 private slots:
  void sizeLimit() {
    QTemporaryDir dir;
    const QString exact = writeFile(dir, QStringLiteral("exact"), kBackupMaxBytes);
    QVERIFY(!exact.isEmpty());
    QCOMPARE(readPickedBackup({exact, kBackupMaxBytes}).size(), kBackupMaxBytes);
    // Refused on the reported size alone: the path is never opened.
    QCOMPARE(outcome([&] {
               readPickedBackup({dir.filePath(QStringLiteral("missing")), kBackupMaxBytes + 1});
             }),
             QStringLiteral("BackupException(notABackup: 20971521 bytes)"));
    // A file that grew after it was picked is still refused.
    const QString grown = writeFile(dir, QStringLiteral("grown"), kBackupMaxBytes + 4096);
    QCOMPARE(outcome([&] {
               readPickedBackup({grown, 10});
             }),
             QStringLiteral("BackupException(notABackup: 20975616 bytes)"));
    // A file that cannot be read gives the read error, not a backup error.
    QVERIFY(outcome([&] {
              readPickedBackup({dir.filePath(QStringLiteral("missing")), 10});
            }).startsWith(QLatin1String("error: could not read")));
  }

  void picking() {
    QTemporaryDir dir;
    const QString a = writeFile(dir, QStringLiteral("a.tavrel"), 3);
    auto picker = std::make_shared<FakePicker>();

    // Nothing, or more than one file: no bytes, nothing read, nothing to clear.
    QCOMPARE(awaitResult(pickBackupFile(picker)), std::optional<QByteArray>());
    picker->files = {{a, 3}, {a, 3}};
    QCOMPARE(awaitResult(pickBackupFile(picker)), std::optional<QByteArray>());
    QCOMPARE(picker->clears, 0);

    picker->files = {{a, 3}};
    QCOMPARE(awaitResult(pickBackupFile(picker)), std::optional<QByteArray>(QByteArray(3, '\0')));
    QCOMPARE(picker->clears, 1);

    // The clean-up runs after a failed read too; its own failure is only logged.
    picker->files = {{dir.filePath(QStringLiteral("gone")), 3}};
    picker->clearError = QStringLiteral("no copies");
    QTest::ignoreMessage(QtWarningMsg, "[backup] could not clear the picker's copy: no copies");
    QVERIFY(awaitError(pickBackupFile(picker)).startsWith(QLatin1String("could not read")));
    QCOMPARE(picker->clears, 2);

    picker->files = {{a, kBackupMaxBytes + 1}};
    picker->clearError.reset();
    QCOMPARE(awaitError(pickBackupFile(picker)), QStringLiteral("BackupException(notABackup: 20971521 bytes)"));
    QCOMPARE(picker->clears, 3);
  }

  void providerUsesTheGateway() {
    QTemporaryDir dir;
    auto picker = std::make_shared<FakePicker>();
    picker->files = {{writeFile(dir, QStringLiteral("b"), 5), 5}};
    StateContainer c;
    c.overrideProvider(filePickerGatewayProvider, [picker](Ref<std::shared_ptr<FilePickerGateway>>&) {
      return std::shared_ptr<FilePickerGateway>(picker);
    });
    QCOMPARE(awaitResult(c.read(backupPickerProvider)())->size(), 5);
  }

  void portal() {
    PrivateSessionBus privateBus;
    QVERIFY2(privateBus.isRunning(), qPrintable(privateBus.error()));
    QDBusConnection bus = privateBus.connect(QStringLiteral("client"));
    QDBusConnection portalBus = privateBus.connect(QStringLiteral("portal"));
    QVERIFY(bus.isConnected() && portalBus.isConnected());
    const QString service = QStringLiteral("app.tavrel.test.Portal%1").arg(QCoreApplication::applicationPid());
    FakeFileChooserPortal chooser(portalBus);
    QVERIFY(portalBus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &chooser,
                                     QDBusConnection::ExportAllSlots));
    QVERIFY(portalBus.registerService(service));

    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("my backup.tavrel"), 42);
    chooser.uris = {QUrl::fromLocalFile(path).toString()};
    PortalFilePicker picker(bus, service);
    QCOMPARE(awaitResult(picker.pickFiles()), QList<PickedFile>({{path, 42}}));
    QCOMPARE(chooser.lastOptions.value(QStringLiteral("multiple")), QVariant(false));
    QVERIFY(!chooser.lastOptions.contains(QStringLiteral("filters")));

    // Images only: the portal gets one filter of the readable image types, a(sa(us)).
    QCOMPARE(awaitResult(picker.pickFiles(PickFilter::image)), QList<PickedFile>({{path, 42}}));
    const QVariant filters = chooser.lastOptions.value(QStringLiteral("filters"));
    QVERIFY(filters.canConvert<QDBusArgument>());
    QCOMPARE(filters.value<QDBusArgument>().currentSignature(), QStringLiteral("a(sa(us))"));
    QVERIFY(readableImageMimeTypes().contains(QStringLiteral("image/png")));

    chooser.response = 1;  // cancelled
    QCOMPARE(awaitResult(picker.pickFiles()), QList<PickedFile>());

    // No portal: the future fails, so the desktop picker turns to the file dialog.
    PortalFilePicker none(bus, QStringLiteral("app.tavrel.test.NoSuchPortal"));
    QVERIFY(!awaitError(none.pickFiles()).isEmpty());

    portalBus.unregisterService(service);
    portalBus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
  }
};

QTEST_GUILESS_MAIN(TestBackupPicker)
#include "tst_backup_picker.moc"
