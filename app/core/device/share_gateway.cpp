#include "app/core/device/share_gateway.h"

#include "app/core/util/diag.h"
#include "app/core/util/save_file.h"

#include <QClipboard>
#include "app/core/device/portal_call.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QPromise>
#include <QStandardPaths>
#include <QUrl>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcShare, "tavrel.share", QtInfoMsg)

namespace {

using Target = std::optional<QString>;

template <typename T>
QFuture<T> failed(const QString& error) {
  return QtFuture::makeExceptionalFuture<T>(std::make_exception_ptr(std::runtime_error(error.toStdString())));
}

// One SaveFile request: waits for the portal's Response on the request's object path.
class SaveRequest : public QObject {
  Q_OBJECT
 public:
  SaveRequest(QDBusConnection bus, QString service) : _bus(std::move(bus)), _service(std::move(service)) {
    _promise.start();
  }
  QFuture<Target> future() { return _promise.future(); }

  bool listen(const QString& path) {
    if (path == _path) return true;
    if (!_path.isEmpty()) stopListening();
    _path = path;
    return _bus.connect(_service, _path, QString::fromLatin1(PortalSaveChooser::kRequestInterface),
                        QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
  }

  void fail(const QString& error) {
    if (_finished) return;
    _promise.setException(std::make_exception_ptr(std::runtime_error(error.toStdString())));
    done();
  }

 public slots:
  // 0: chosen; 1: cancelled; 2: ended some other way (counted as cancelled).
  void onResponse(uint response, const QVariantMap& results) {
    if (_finished) return;
    Target target;
    if (response == 0) {
      const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
      if (!uris.isEmpty()) {
        const QUrl url(uris.constFirst());
        if (!url.isLocalFile()) {
          fail(QStringLiteral("the portal chose a place that is not a local file: ") + uris.constFirst());
          return;
        }
        target = url.toLocalFile();
      }
    }
    _promise.addResult(target);
    done();
  }

 private:
  void stopListening() {
    _bus.disconnect(_service, _path, QString::fromLatin1(PortalSaveChooser::kRequestInterface),
                    QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
  }
  void done() {
    _finished = true;
    stopListening();
    _promise.finish();
    deleteLater();
  }

  QDBusConnection _bus;
  QString _service;
  QString _path;
  QPromise<Target> _promise;
  bool _finished = false;
};

QByteArray readWhole(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error(QStringLiteral("could not read %1: %2").arg(path, file.errorString()).toStdString());
  }
  return file.readAll();
}

}  // namespace

PortalSaveChooser::PortalSaveChooser(QDBusConnection bus, QString service)
    : _bus(std::move(bus)), _service(std::move(service)) {}

QFuture<Target> PortalSaveChooser::chooseSaveTarget(const QString& suggestedName, const QString& folder) {
  if (!_bus.isConnected()) return failed<Target>(QStringLiteral("no session bus"));
  // The portal names the request object after our bus name and the token, so the answer is
  // listened for before the call returns.
  const QString token = QStringLiteral("tavrel_share_%1").arg(++_requests);
  auto* request = new SaveRequest(_bus, _service);
  auto future = request->future();
  request->listen(portal::requestPath(_bus, token));

  QVariantMap options{{QStringLiteral("handle_token"), token},
                      {QStringLiteral("modal"), true},
                      {QStringLiteral("current_name"), suggestedName}};
  // The folder goes as a NUL-terminated byte string.
  if (!folder.isEmpty()) options.insert(QStringLiteral("current_folder"), QFile::encodeName(folder) + '\0');
  portal::callFileChooser(_bus, _service, QStringLiteral("SaveFile"), options, request);
  return future;
}

QFuture<Target> DialogSaveChooser::chooseSaveTarget(const QString& suggestedName, const QString& folder) {
  try {
    const QString chosen = _choose(folder.isEmpty() ? suggestedName : QDir(folder).filePath(suggestedName));
    return QtFuture::makeReadyFuture(chosen.isEmpty() ? Target() : Target(chosen));
  } catch (...) {
    return QtFuture::makeExceptionalFuture<Target>(std::current_exception());
  }
}

QFuture<Target> PortalOrDialogSaveChooser::chooseSaveTarget(const QString& suggestedName, const QString& folder) {
  return _portal->chooseSaveTarget(suggestedName, folder)
      .then(QtFuture::Launch::Sync,
            [dialog = _dialog, suggestedName, folder](QFuture<Target> portal) -> QFuture<Target> {
              try {
                return QtFuture::makeReadyFuture(portal.result());
              } catch (const std::exception& e) {
                diag(lcShare(), "desktop portal file chooser unavailable", e);
                return dialog->chooseSaveTarget(suggestedName, folder);
              }
            })
      .unwrap();
}

bool DesktopShareGateway::putsOnClipboard(const QString& mime) const {
  return mime.startsWith(QLatin1String("image/"));
}

QMimeData* DesktopShareGateway::clipboardContent(const QByteArray& bytes, const QString& mime, const QString& text) {
  auto* data = new QMimeData();
  data->setData(mime, bytes);
  const QImage image = QImage::fromData(bytes);
  if (!image.isNull()) data->setImageData(image);
  if (!text.isEmpty()) data->setText(text);
  return data;
}

void DesktopShareGateway::systemClipboard(QMimeData* data) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) {
    clipboard->setMimeData(data);
  } else {
    delete data;
  }
}

QFuture<void> DesktopShareGateway::shareFile(const QString& path, const QString& mime, const QString& text,
                                             std::optional<QRect> /*origin: no sheet to anchor here*/) {
  try {
    const QByteArray bytes = readWhole(path);
    const bool clipboard = putsOnClipboard(mime);
    if (clipboard && _parts.setClipboard) _parts.setClipboard(clipboardContent(bytes, mime, text));
    const QString folder = clipboard ? _parts.picturesFolder : _parts.documentsFolder;
    return _parts.chooser->chooseSaveTarget(QFileInfo(path).fileName(), folder)
        .then(QtFuture::Launch::Sync, [bytes](const Target& target) {
          if (!target) return;  // cancelled: nothing written (an image stays on the clipboard)
          if (const auto error = writeFileAtomically(*target, bytes)) {
            throw std::runtime_error(QStringLiteral("could not save %1: %2").arg(*target, *error).toStdString());
          }
        });
  } catch (...) {
    return QtFuture::makeExceptionalFuture(std::current_exception());
  }
}

Provider<std::shared_ptr<ShareGateway>> shareGatewayProvider(
    "shareGateway", [](Ref<std::shared_ptr<ShareGateway>>& ref) -> std::shared_ptr<ShareGateway> {
      // The dialog proposes a whole path; the save dialog cell keeps it as it is.
      auto chooser = std::make_shared<PortalOrDialogSaveChooser>(
          std::make_shared<PortalSaveChooser>(QDBusConnection::sessionBus()),
          std::make_shared<DialogSaveChooser>(ref.watch(saveFileChooserProvider)));
      return std::make_shared<DesktopShareGateway>(DesktopShareGateway::Parts{
          .chooser = chooser,
          .setClipboard = &DesktopShareGateway::systemClipboard,
          .picturesFolder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
          .documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
      });
    });

#include "share_gateway.moc"
