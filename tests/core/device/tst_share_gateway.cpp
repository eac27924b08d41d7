// The share gateway of this desktop: an image goes on the clipboard (bytes and share text), then
// the portal's save dialog (a fake FileChooser on a private session bus) or, without a portal, the
// plain save dialog; Save writes a copy atomically, Cancel writes nothing.
#include "app/core/device/share_gateway.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_file_chooser_portal.h"
#include "tests/support/private_session_bus.h"

#include <QBuffer>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Encodes a small 8 by 4 image in memory. The same bytes serve as the source file and as the
// expected value for the saved file and the clipboard.
QByteArray pngBytes() {
  QImage image(8, 4, QImage::Format_ARGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// QVERIFY returns from the function it stands in, so a failed open ends only this helper, which
// must return void. The file is closed on return, so the bytes are on disk before the gateway
// reads them.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A file that cannot be opened reads as empty, which fails a comparison with non-empty expected
// bytes.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Each test starts its own session bus, so the portal name exists only where the test registers it
// and the result does not depend on the desktop that runs the tests.
class TestShareGateway : public QObject {
  Q_OBJECT
 private slots:
  void portalSavesTheImageAndTheClipboardHasIt() {
    PrivateSessionBus bus;
    QVERIFY2(bus.isRunning(), qPrintable(bus.error()));
    // The fake portal and the gateway use two separate connections, so the request really travels
    // over the bus as it would between two processes.
    QDBusConnection service = bus.connect(QStringLiteral("portal"));
    FakeFileChooserPortal chooser(service);
    // The object is exported before the name is claimed, so a client that sees the name also finds
    // something that answers there.
    QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &chooser,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("tavrel-share-Qur_an_2_255_Al_Baqarah_.png"));
    const QByteArray png = pngBytes();
    writeFile(source, png);
    const QString pictures = dir.filePath(QStringLiteral("Pictures"));
    QVERIFY(QDir().mkpath(pictures));
    const QString target = QDir(pictures).filePath(QStringLiteral("chosen.png"));
    // The target already exists with other content, so the later comparison proves that saving
    // replaces a file and leaves none of its old bytes.
    writeFile(target, "an older file");
    chooser.uris = {QUrl::fromLocalFile(target).toString()};

    // Counts uses of the fallback dialog. With a portal that answers it must stay at 0, even
    // though the dialog is wired in.
    int dialogs = 0;
    auto dialog = std::make_shared<DialogSaveChooser>([&](const QString&) {
      ++dialogs;
      return QString();
    });
    // The chooser is the portal first and the dialog second. The clipboard function is the real
    // one here, so the test can read the result back from QGuiApplication.
    DesktopShareGateway gateway({
        .chooser = std::make_shared<PortalOrDialogSaveChooser>(
            std::make_shared<PortalSaveChooser>(bus.connect(QStringLiteral("app"))), dialog),
        .setClipboard = &DesktopShareGateway::systemClipboard,
        .picturesFolder = pictures,
        .documentsFolder = dir.filePath(QStringLiteral("Documents")),
    });
    QVERIFY(gateway.putsOnClipboard(QStringLiteral("image/png")));
    QVERIFY(!gateway.copiesFolder());

    const QString text = QStringLiteral("Qur'an 2:255 (Al-Baqarah) · tavrel.app");
    awaitResult(gateway.shareFile(source, QStringLiteral("image/png"), text, QRect(1, 2, 3, 4)));
    QCOMPARE(readFile(target), png);  // byte for byte, over the older file
    QCOMPARE(chooser.lastOptions.value(QStringLiteral("current_name")).toString(),
             QStringLiteral("tavrel-share-Qur_an_2_255_Al_Baqarah_.png"));
    // The folder travels as encoded file-name bytes with a closing zero byte, not as a string, so
    // the expected value needs the explicit '\0'.
    QCOMPARE(chooser.lastOptions.value(QStringLiteral("current_folder")).toByteArray(),
             QFile::encodeName(pictures) + '\0');
    QCOMPARE(dialogs, 0);
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    QVERIFY(clip);
    QCOMPARE(clip->data(QStringLiteral("image/png")), png);
    QCOMPARE(clip->text(), text);

    // Cancel: nothing written, the clipboard copy stays.
    QVERIFY(QFile::remove(target));
    // From here the fake portal answers as if the user had cancelled. The uris set above stay in
    // place, so the response code alone has to stop the write.
    chooser.response = 1;
    // Emptied first, so that the image found afterwards can only come from the second share.
    QGuiApplication::clipboard()->clear();
    awaitResult(gateway.shareFile(source, QStringLiteral("image/png"), text, std::nullopt));
    QCOMPARE(chooser.calls, 2);
    // Hidden files are listed too, so a temporary file left by an abandoned save would show up.
    QCOMPARE(QDir(pictures).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")), png);

    // A place that cannot be written fails the share; nothing is left behind.
    chooser.response = 0;
    // The parent folder of this path does not exist, so the write must fail. The portal itself
    // reports success, which puts the failure in the saving step.
    chooser.uris = {QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing/chosen.png"))).toString()};
    QVERIFY(awaitError(gateway.shareFile(source, QStringLiteral("image/png"), text, std::nullopt))
                .startsWith(QLatin1String("could not save")));
    // The gateway must not create the absent folder to make the save succeed.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
  }

  void withoutPortalTheDialogAsks() {
    PrivateSessionBus bus;  // a bus on which nobody holds the portal's name
    QVERIFY2(bus.isRunning(), qPrintable(bus.error()));
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("tavrel-backup-2026-06-10.tavrel"));
    writeFile(source, "the bytes");
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("saved"))));
    // These locals are captured by reference: the dialog reports the path it was offered in
    // proposed and returns whatever answer holds at that moment, so changing answer scripts the
    // next share.
    QString proposed;
    QString answer = dir.filePath(QStringLiteral("saved/backup.tavrel"));
    int clipboards = 0;
    DesktopShareGateway gateway({
        .chooser = std::make_shared<PortalOrDialogSaveChooser>(
            std::make_shared<PortalSaveChooser>(bus.connect(QStringLiteral("app"))),
            std::make_shared<DialogSaveChooser>([&](const QString& path) {
              proposed = path;
              return answer;
            })),
        .setClipboard =
            [&](QMimeData* data) {
              ++clipboards;
              delete data;
            },
        .picturesFolder = dir.filePath(QStringLiteral("Pictures")),
        .documentsFolder = dir.filePath(QStringLiteral("Documents")),
    });

    // A backup: the dialog alone, in the documents folder; no clipboard.
    QVERIFY(!gateway.putsOnClipboard(QStringLiteral("application/json")));
    // The dialog is reached only after the portal has been tried, and each such fallback logs one
    // warning. It is expected again before the second share, because the portal is tried anew
    // every time.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[share\\] desktop portal file chooser unavailable: "));
    awaitResult(gateway.shareFile(source, QStringLiteral("application/json"), QString(), std::nullopt));
    // The proposal joins the documents folder with the name of the source file. That folder is not
    // created here; it is only a suggestion, and the dialog answers with a path elsewhere.
    QCOMPARE(proposed, dir.filePath(QStringLiteral("Documents/tavrel-backup-2026-06-10.tavrel")));
    QCOMPARE(readFile(answer), QByteArray("the bytes"));
    QCOMPARE(clipboards, 0);

    // Cancel writes nothing.
    QVERIFY(QFile::remove(answer));
    // An empty path is how the dialog reports that the user cancelled.
    answer.clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[share\\] desktop portal file chooser unavailable: "));
    awaitResult(gateway.shareFile(source, QStringLiteral("application/json"), QString(), std::nullopt));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("saved"))).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A file that cannot be read fails before anything is asked.
    proposed.clear();
    // The type is an image on purpose: it would go on the clipboard, so the count of 0 below shows
    // that reading the source comes before the clipboard as well as before the dialog.
    QVERIFY(awaitError(gateway.shareFile(dir.filePath(QStringLiteral("gone.png")), QStringLiteral("image/png"),
                                         QString(), std::nullopt))
                .startsWith(QLatin1String("could not read")));
    QVERIFY(proposed.isEmpty());
    QCOMPARE(clipboards, 0);
  }
};

// The clipboard belongs to QGuiApplication, so the variant without a GUI would not do here.
QTEST_MAIN(TestShareGateway)
#include "tst_share_gateway.moc"
