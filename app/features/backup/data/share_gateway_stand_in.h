#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

// Stand-in for the desktop share gateway until the shared one exists; the backup reaches sharing
// only through shareGatewayProvider, so the swap is this file alone.
//
// Sharing one file: on this desktop there is no share sheet, so the user is asked where to save a
// copy (the save dialog proposes the file's name in the Documents folder). Save writes the copy
// atomically; Cancel writes nothing. The gateway keeps no copies of its own.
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
};

// A save dialog in place of a share sheet; `choose` asks for the target path (empty: cancelled).
class SaveDialogShareGateway : public ShareGateway {
 public:
  using Chooser = std::function<QString(const QString& suggestedName)>;
  explicit SaveDialogShareGateway(Chooser choose) : _choose(std::move(choose)) {}
  QFuture<void> shareFile(const QString& path, const QString& mime, const QString& text,
                          std::optional<QRect> origin) override;
  std::optional<QString> copiesFolder() const override { return std::nullopt; }

 private:
  Chooser _choose;
};

extern Provider<std::shared_ptr<ShareGateway>> shareGatewayProvider;
