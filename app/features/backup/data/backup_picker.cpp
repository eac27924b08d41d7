#include "app/features/backup/data/backup_picker.h"

#include "app/core/device/portal_call.h"
#include "app/core/util/diag.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPromise>
#include <QUrl>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcBackup, "tavrel.backup")

namespace {

PickedFile pickedFile(const QString& path) { return {path, QFileInfo(path).size()}; }

QFuture<QList<PickedFile>> failed(const QString& error) {
  QPromise<QList<PickedFile>> promise;
  promise.start();
  promise.setException(std::make_exception_ptr(std::runtime_error(error.toStdString())));
  promise.finish();
  return promise.future();
}

const QString kNoCopies = QStringLiteral("the picker keeps no copies to clear");

// The OpenFile answer: the files picked, none when cancelled (or ended some other way).
QList<PickedFile> readOpenAnswer(uint response, const QVariantMap& results) {
  QList<PickedFile> files;
  if (response != 0) return files;
  for (const QString& uri : results.value(QStringLiteral("uris")).toStringList()) {
    const QUrl url(uri);
    files.append(pickedFile(url.isLocalFile() ? url.toLocalFile() : uri));
  }
  return files;
}

}  // namespace

PortalFilePicker::PortalFilePicker(QDBusConnection bus, QString service)
    : _bus(std::move(bus)), _service(std::move(service)) {}

QFuture<QList<PickedFile>> PortalFilePicker::pickFiles() {
  return portal::askFileChooser<QList<PickedFile>>(_bus, _service, QStringLiteral("OpenFile"),
                                                   QStringLiteral("tavrel_backup_%1").arg(++_requests),
                                                   QVariantMap{{QStringLiteral("multiple"), false}}, &readOpenAnswer);
}

std::optional<QString> PortalFilePicker::clearTemporaryFiles() { return kNoCopies; }

QFuture<QList<PickedFile>> DialogFilePicker::pickFiles() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    return failed(QStringLiteral("the file dialog needs a QApplication"));
  }
  auto promise = std::make_shared<QPromise<QList<PickedFile>>>();
  promise->start();
  auto* dialog = new QFileDialog();
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, promise](int result) {
    QList<PickedFile> files;
    if (result == QDialog::Accepted) {
      for (const QString& path : dialog->selectedFiles()) files.append(pickedFile(path));
    }
    promise->addResult(files);
    promise->finish();
  });
  dialog->open();
  return promise->future();
}

std::optional<QString> DialogFilePicker::clearTemporaryFiles() { return kNoCopies; }

DesktopFilePicker::DesktopFilePicker(QDBusConnection bus)
    : _portal(std::make_shared<PortalFilePicker>(std::move(bus))), _dialog(std::make_shared<DialogFilePicker>()) {}

QFuture<QList<PickedFile>> DesktopFilePicker::pickFiles() {
  return _portal->pickFiles()
      .then(QtFuture::Launch::Sync,
            [dialog = _dialog](QFuture<QList<PickedFile>> portal) -> QFuture<QList<PickedFile>> {
              try {
                return QtFuture::makeReadyFuture(portal.result());
              } catch (const std::exception& e) {
                diag(lcBackup(), "desktop portal file chooser unavailable", e);
                return dialog->pickFiles();
              }
            })
      .unwrap();
}

// Neither picker copies files.
std::optional<QString> DesktopFilePicker::clearTemporaryFiles() { return kNoCopies; }

Provider<std::shared_ptr<FilePickerGateway>> filePickerGatewayProvider(
    "filePickerGateway", [](Ref<std::shared_ptr<FilePickerGateway>>&) -> std::shared_ptr<FilePickerGateway> {
      return std::make_shared<DesktopFilePicker>(QDBusConnection::sessionBus());
    });
