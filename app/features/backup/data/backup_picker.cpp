#include "app/features/backup/data/backup_picker.h"

#include "app/core/util/diag.h"

#include <QApplication>
#include "app/core/device/portal_call.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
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

// One OpenFile request: waits for the portal's Response on the request's object path.
class PortalRequest : public QObject {
  Q_OBJECT
 public:
  PortalRequest(QDBusConnection bus, QString service) : _bus(std::move(bus)), _service(std::move(service)) {
    _promise.start();
  }
  QFuture<QList<PickedFile>> future() { return _promise.future(); }

  bool listen(const QString& path) {
    if (path == _path) return true;
    if (!_path.isEmpty()) stopListening();
    _path = path;
    return _bus.connect(_service, _path, QString::fromLatin1(PortalFilePicker::kRequestInterface),
                        QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
  }

  void fail(const QString& error) {
    _promise.setException(std::make_exception_ptr(std::runtime_error(error.toStdString())));
    done();
  }

 public slots:
  // 0: picked; 1: cancelled; 2: ended some other way.
  void onResponse(uint response, const QVariantMap& results) {
    QList<PickedFile> files;
    if (response == 0) {
      for (const QString& uri : results.value(QStringLiteral("uris")).toStringList()) {
        const QUrl url(uri);
        files.append(pickedFile(url.isLocalFile() ? url.toLocalFile() : uri));
      }
    }
    _promise.addResult(files);
    done();
  }

 private:
  void stopListening() {
    _bus.disconnect(_service, _path, QString::fromLatin1(PortalFilePicker::kRequestInterface),
                    QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
  }
  void done() {
    if (_finished) return;
    _finished = true;
    stopListening();
    _promise.finish();
    deleteLater();
  }

  QDBusConnection _bus;
  QString _service;
  QString _path;
  QPromise<QList<PickedFile>> _promise;
  bool _finished = false;
};

}  // namespace

PortalFilePicker::PortalFilePicker(QDBusConnection bus, QString service)
    : _bus(std::move(bus)), _service(std::move(service)) {}

QFuture<QList<PickedFile>> PortalFilePicker::pickFiles() {
  if (!_bus.isConnected()) return failed(QStringLiteral("no session bus"));
  // The portal names the request object after our bus name and the token, so the answer can be
  // listened for before the call returns.
  const QString token = QStringLiteral("tavrel_backup_%1").arg(++_requests);
  auto* request = new PortalRequest(_bus, _service);
  auto future = request->future();
  request->listen(portal::requestPath(_bus, token));
  portal::callFileChooser(_bus, _service, QStringLiteral("OpenFile"),
                          QVariantMap{{QStringLiteral("handle_token"), token}, {QStringLiteral("multiple"), false}},
                          request);
  return future;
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

#include "backup_picker.moc"
