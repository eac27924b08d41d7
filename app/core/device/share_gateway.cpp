/*
 * Shares a file on the desktop by saving a copy where the user chooses, and also puts images on
 * the clipboard. The source is read whole first, an image then goes to the clipboard, and the
 * bytes are written once a chooser has returned a target. The chooser asks the portal and turns to
 * a dialog only when the portal's future fails. A cancel travels as an empty optional and ends
 * without an error, while failures travel as exceptions inside the returned future.
 */
#include "app/core/device/share_gateway.h"

#include "app/core/device/portal_call.h"
#include "app/core/util/diag.h"
#include "app/core/util/save_file.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QStandardPaths>
#include <QUrl>

#include <stdexcept>

// Debug messages of this category stay off unless a logging rule enables them.
Q_LOGGING_CATEGORY(lcShare, "tavrel.share", QtInfoMsg)

namespace {

using Target = std::optional<QString>;

// The SaveFile answer: the chosen place, none when cancelled (or ended some other way); a place
// that is not a local file fails.
Target readSaveAnswer(uint response, const QVariantMap& results) {
  if (response != 0) return std::nullopt;
  const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
  if (uris.isEmpty()) return std::nullopt;
  const QUrl url(uris.constFirst());
  if (!url.isLocalFile()) {
    // FileChooserRequest::answer catches this and fails the future, so PortalOrDialogSaveChooser
    // goes on to open the dialog.
    throw std::runtime_error(
        (QStringLiteral("the portal chose a place that is not a local file: ") + uris.constFirst()).toStdString());
  }
  return url.toLocalFile();
}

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
  QVariantMap options{{QStringLiteral("modal"), true}, {QStringLiteral("current_name"), suggestedName}};
  // The folder goes as a NUL-terminated byte string.
  if (!folder.isEmpty()) options.insert(QStringLiteral("current_folder"), QFile::encodeName(folder) + '\0');
  // The request path is built from the bus name and the token, so a prefix other than the file
  // picker's keeps the two apart on a shared connection.
  return portal::askFileChooser<Target>(_bus, _service, QStringLiteral("SaveFile"),
                                        QStringLiteral("tavrel_share_%1").arg(++_requests), options, &readSaveAnswer);
}

QFuture<Target> DialogSaveChooser::chooseSaveTarget(const QString& suggestedName, const QString& folder) {
  try {
    // The folder /home/u/Pictures with a.png proposes /home/u/Pictures/a.png; without a folder the
    // bare name is proposed. An empty reply counts as a cancel.
    const QString chosen = _choose(folder.isEmpty() ? suggestedName : QDir(folder).filePath(suggestedName));
    return QtFuture::makeReadyFuture(chosen.isEmpty() ? Target() : Target(chosen));
  } catch (...) {
    return QtFuture::makeExceptionalFuture<Target>(std::current_exception());
  }
}

QFuture<Target> PortalOrDialogSaveChooser::chooseSaveTarget(const QString& suggestedName, const QString& folder) {
  // Taking the future instead of its value lets the continuation see a failure. Everything it
  // needs is captured by value, since the portal may answer long after this call has returned.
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

// image/png gives true; application/pdf gives false, which skips the clipboard and makes
// shareFile() suggest the documents folder.
bool DesktopShareGateway::putsOnClipboard(const QString& mime) const {
  return mime.startsWith(QLatin1String("image/"));
}

// Offers the same content in several forms, so the pasting program can take the raw bytes, a
// decoded picture or the text. Bytes that Qt cannot decode are still offered under their MIME
// type. The caller owns the returned object.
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
    // The clipboard takes ownership of the data; without a clipboard it has to be deleted here.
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
    // This continuation takes the target itself, so when the chooser fails it is skipped and the
    // error passes on to the returned future. It holds its own copy of the bytes, so the source
    // file may change or vanish while the user is choosing.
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
