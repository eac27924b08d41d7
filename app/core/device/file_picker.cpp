/*
 * Lets the user pick a file through the desktop portal over D-Bus or through Qt's own dialog, and
 * reports its path and size. The combined picker asks the portal first and opens the dialog only
 * when the portal's future fails, so a cancel, which is an empty list, does not bring up a second
 * chooser. For images both narrow the choice to what QImageReader reads, the portal by MIME type
 * and the dialog by file name pattern.
 */
#include "app/core/device/file_picker.h"

#include "app/core/device/portal_call.h"
#include "app/core/util/diag.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QPromise>
#include <QUrl>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcFilePicker, "tavrel.picker")

namespace {

// The portal's filter list, a(sa(us)): a name, then rules of (0: glob pattern | 1: MIME type).
struct PortalFilterRule {
  uint kind = 1;
  QString pattern;
};
struct PortalFilter {
  QString name;
  QList<PortalFilterRule> rules;
};
using PortalFilters = QList<PortalFilter>;

}  // namespace

Q_DECLARE_METATYPE(PortalFilterRule)
Q_DECLARE_METATYPE(PortalFilter)
Q_DECLARE_METATYPE(PortalFilters)

namespace {

// QtDBus derives a type's signature from its writing operator, so the order here, uint then
// string, is what yields (us).
QDBusArgument& operator<<(QDBusArgument& arg, const PortalFilterRule& rule) {
  arg.beginStructure();
  arg << rule.kind << rule.pattern;
  arg.endStructure();
  return arg;
}
// Registering a D-Bus type needs a reading operator too, although the pickers here only send
// filters; it must mirror the writing order.
const QDBusArgument& operator>>(const QDBusArgument& arg, PortalFilterRule& rule) {
  arg.beginStructure();
  arg >> rule.kind >> rule.pattern;
  arg.endStructure();
  return arg;
}
QDBusArgument& operator<<(QDBusArgument& arg, const PortalFilter& filter) {
  arg.beginStructure();
  arg << filter.name << filter.rules;
  arg.endStructure();
  return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, PortalFilter& filter) {
  arg.beginStructure();
  arg >> filter.name >> filter.rules;
  arg.endStructure();
  return arg;
}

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

// The language is read at each call, so a picker opened after a language change shows the new
// label.
QString imagesLabel() { return AppLocalizations(LocalizationScope::instance()->language()).t("pickerImages"); }

// A custom type inside a QVariant can be sent over D-Bus only once it is registered, and the two
// list types count as types of their own. Later calls merely repeat the registration.
QVariant portalImageFilters() {
  qDBusRegisterMetaType<PortalFilterRule>();
  qDBusRegisterMetaType<QList<PortalFilterRule>>();
  qDBusRegisterMetaType<PortalFilter>();
  qDBusRegisterMetaType<PortalFilters>();
  PortalFilter images{imagesLabel(), {}};
  for (const QString& type : readableImageMimeTypes()) images.rules.append({1, type});
  return QVariant::fromValue(PortalFilters{images});
}

}  // namespace

QStringList readableImageMimeTypes() {
  QStringList types;
  for (const QByteArray& type : QImageReader::supportedMimeTypes()) types.append(QString::fromLatin1(type));
  return types;
}

PortalFilePicker::PortalFilePicker(QDBusConnection bus, QString service)
    : _bus(std::move(bus)), _service(std::move(service)) {}

QFuture<QList<PickedFile>> PortalFilePicker::pickFiles(PickFilter filter) {
  QVariantMap options{{QStringLiteral("multiple"), false}};
  if (filter == PickFilter::image) options.insert(QStringLiteral("filters"), portalImageFilters());
  // The counter gives each request its own token, tavrel_open_1, then tavrel_open_2, so
  // overlapping requests of one picker listen on different object paths.
  return portal::askFileChooser<QList<PickedFile>>(_bus, _service, QStringLiteral("OpenFile"),
                                                   QStringLiteral("tavrel_open_%1").arg(++_requests), options,
                                                   &readOpenAnswer);
}

std::optional<QString> PortalFilePicker::clearTemporaryFiles() { return kNoCopies; }

QFuture<QList<PickedFile>> DialogFilePicker::pickFiles(PickFilter filter) {
  // Qt widgets cannot be created under a plain QGuiApplication, so this case has to fail before
  // the dialog is constructed.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    return failed(QStringLiteral("the file dialog needs a QApplication"));
  }
  auto promise = std::make_shared<QPromise<QList<PickedFile>>>();
  promise->start();
  auto* dialog = new QFileDialog();
  // The dialog has no parent to delete it, so closing must free it.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  if (filter == PickFilter::image) {
    // One filter of every readable format (one filter per MIME type would offer a single format
    // at a time, the first chosen).
    QStringList globs;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
      globs.append(QStringLiteral("*.") + QString::fromLatin1(format));
    }
    // With the formats png and jpg the filter reads "label (*.png *.jpg)", the spaces separating
    // patterns of a single filter.
    dialog->setNameFilter(QStringLiteral("%1 (%2)").arg(imagesLabel(), globs.join(u' ')));
  }
  // The signal comes for accepting and rejecting alike, so a cancel also finishes the promise,
  // with an empty list.
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, promise](int result) {
    QList<PickedFile> files;
    if (result == QDialog::Accepted) {
      for (const QString& path : dialog->selectedFiles()) files.append(pickedFile(path));
    }
    promise->addResult(files);
    promise->finish();
  });
  // open() returns at once, and the future completes later from the event loop.
  dialog->open();
  return promise->future();
}

std::optional<QString> DialogFilePicker::clearTemporaryFiles() { return kNoCopies; }

DesktopFilePicker::DesktopFilePicker(QDBusConnection bus)
    : _portal(std::make_shared<PortalFilePicker>(std::move(bus))), _dialog(std::make_shared<DialogFilePicker>()) {}

QFuture<QList<PickedFile>> DesktopFilePicker::pickFiles(PickFilter filter) {
  // The continuation takes the future itself rather than its value, so it also runs after a
  // failure; result() then rethrows and leads to the dialog. Capturing the shared dialog keeps it
  // alive if this picker is destroyed meanwhile, and unwrap() flattens the nested future.
  return _portal->pickFiles(filter)
      .then(QtFuture::Launch::Sync,
            [dialog = _dialog, filter](QFuture<QList<PickedFile>> portal) -> QFuture<QList<PickedFile>> {
              try {
                return QtFuture::makeReadyFuture(portal.result());
              } catch (const std::exception& e) {
                diag(lcFilePicker(), "desktop portal file chooser unavailable", e);
                return dialog->pickFiles(filter);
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
