#pragma once

#include "app/core/state/state_container.h"

#include <QDBusConnection>
#include <QFuture>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// A file the user picked, with the size the picker saw.
struct PickedFile {
  QString path;
  qint64 size = 0;
  bool operator==(const PickedFile&) const = default;
};

// What the picker offers: any file, or the image formats this program can read.
enum class PickFilter { anyFile, image };

// The desktop's "open a file" picker. Tests give a fake.
class FilePickerGateway {
 public:
  virtual ~FilePickerGateway() = default;
  // One file. Answers the files picked: none when the user cancelled.
  virtual QFuture<QList<PickedFile>> pickFiles(PickFilter filter = PickFilter::anyFile) = 0;
  // Removes the temporary copies the picker made of picked files; the error's text when that
  // failed or the picker has no such request.
  virtual std::optional<QString> clearTemporaryFiles() = 0;
};

// The XDG desktop portal's FileChooser.OpenFile over the session bus. The future fails (with the
// bus error's text) when the portal cannot be asked: no bus, no portal, no file chooser.
class PortalFilePicker : public FilePickerGateway {
 public:
  static constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";

  explicit PortalFilePicker(QDBusConnection bus, QString service = QString::fromLatin1(kPortalService));
  QFuture<QList<PickedFile>> pickFiles(PickFilter filter = PickFilter::anyFile) override;
  std::optional<QString> clearTemporaryFiles() override;  // the portal makes no copies

 private:
  QDBusConnection _bus;
  QString _service;
  int _requests = 0;
};

// Qt's own file dialog (needs a QApplication).
class DialogFilePicker : public FilePickerGateway {
 public:
  QFuture<QList<PickedFile>> pickFiles(PickFilter filter = PickFilter::anyFile) override;
  std::optional<QString> clearTemporaryFiles() override;  // the dialog makes no copies
};

// The portal when the session has one, else Qt's file dialog.
class DesktopFilePicker : public FilePickerGateway {
 public:
  explicit DesktopFilePicker(QDBusConnection bus);
  QFuture<QList<PickedFile>> pickFiles(PickFilter filter = PickFilter::anyFile) override;
  std::optional<QString> clearTemporaryFiles() override;

 private:
  std::shared_ptr<PortalFilePicker> _portal;
  std::shared_ptr<DialogFilePicker> _dialog;
};

extern Provider<std::shared_ptr<FilePickerGateway>> filePickerGatewayProvider;

// The MIME types of the images the program can read ("image/png", ...), as the portal is offered
// them.
QStringList readableImageMimeTypes();
