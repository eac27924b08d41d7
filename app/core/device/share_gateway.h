#pragma once

#include "app/core/state/state_container.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QFuture>
#include <QLoggingCategory>
#include <QMimeData>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The share area's diagnostics ("[share] ...").
Q_DECLARE_LOGGING_CATEGORY(lcShare)

// Handing a file to the system's share facility. Windows opens its share sheet; this desktop has
// none, so the user sees this instead: an image (with the share text) goes on the clipboard, then
// a save dialog proposes the file's name in the Pictures folder; Save writes a copy there
// atomically, Cancel keeps only the clipboard copy. Other files (backups) get the save dialog
// alone, in the Documents folder.
class ShareGateway {
 public:
  virtual ~ShareGateway() = default;
  // Shares the file at `path` (declared with the media type `mime`, with an optional text, anchored
  // at `origin` in global coordinates where the platform anchors its sheet). Finishes when the
  // share is over; fails when the file could not be handed on.
  virtual QFuture<void> shareFile(const QString& path, const QString& mime, const QString& text,
                                  std::optional<QRect> origin) = 0;
  // The folder in which the share facility keeps its own copies of shared files, when it has one.
  virtual std::optional<QString> copiesFolder() const = 0;
  // Whether sharing a file of this media type also puts it on the clipboard (the caller then says
  // so once the share is over).
  virtual bool putsOnClipboard(const QString& mime) const = 0;
};

// Asks the user where to save a copy: the chosen path, or none when cancelled. Fails when the
// dialog cannot be shown.
class SaveTargetChooser {
 public:
  virtual ~SaveTargetChooser() = default;
  virtual QFuture<std::optional<QString>> chooseSaveTarget(const QString& suggestedName, const QString& folder) = 0;
};

// The XDG desktop portal's FileChooser.SaveFile over a session bus. Fails (with the bus error's
// text) when the portal cannot be asked: no bus, no portal, no file chooser.
class PortalSaveChooser : public SaveTargetChooser {
 public:
  static constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";

  explicit PortalSaveChooser(QDBusConnection bus, QString service = QString::fromLatin1(kPortalService));
  QFuture<std::optional<QString>> chooseSaveTarget(const QString& suggestedName, const QString& folder) override;

 private:
  QDBusConnection _bus;
  QString _service;
  int _requests = 0;
};

// A synchronous save dialog (saveFileChooserProvider's, or a test's) behind the same interface; `choose` gets the
// proposed path and answers the chosen one, empty when cancelled.
class DialogSaveChooser : public SaveTargetChooser {
 public:
  using Choose = std::function<QString(const QString& proposedPath)>;
  explicit DialogSaveChooser(Choose choose) : _choose(std::move(choose)) {}
  QFuture<std::optional<QString>> chooseSaveTarget(const QString& suggestedName, const QString& folder) override;

 private:
  Choose _choose;
};

// The portal when the session has one, else the dialog.
class PortalOrDialogSaveChooser : public SaveTargetChooser {
 public:
  PortalOrDialogSaveChooser(std::shared_ptr<SaveTargetChooser> portal, std::shared_ptr<SaveTargetChooser> dialog)
      : _portal(std::move(portal)), _dialog(std::move(dialog)) {}
  QFuture<std::optional<QString>> chooseSaveTarget(const QString& suggestedName, const QString& folder) override;

 private:
  std::shared_ptr<SaveTargetChooser> _portal;
  std::shared_ptr<SaveTargetChooser> _dialog;
};

// The gateway of this desktop (see ShareGateway).
class DesktopShareGateway : public ShareGateway {
 public:
  struct Parts {
    std::shared_ptr<SaveTargetChooser> chooser;
    // Takes the clipboard's new content (the system clipboard by default).
    std::function<void(QMimeData*)> setClipboard;
    QString picturesFolder;
    QString documentsFolder;
  };
  explicit DesktopShareGateway(Parts parts) : _parts(std::move(parts)) {}

  QFuture<void> shareFile(const QString& path, const QString& mime, const QString& text,
                          std::optional<QRect> origin) override;
  std::optional<QString> copiesFolder() const override { return std::nullopt; }  // keeps no copies
  bool putsOnClipboard(const QString& mime) const override;

  // The clipboard content of an image share: the bytes under their media type (and as an image
  // for programs that only take Qt's image form), plus the text.
  static QMimeData* clipboardContent(const QByteArray& bytes, const QString& mime, const QString& text);
  // Puts data on the system clipboard (needs the GUI application).
  static void systemClipboard(QMimeData* data);

 private:
  Parts _parts;
};

extern Provider<std::shared_ptr<ShareGateway>> shareGatewayProvider;
