/*
 * Shares a file by saving a copy: the chooser gives a target path, the source is read whole and
 * then written there atomically. All of this happens before shareFile returns, so its future is
 * already finished and the caller may delete the source as soon as it has it.
 */
#include "app/features/backup/data/share_gateway_stand_in.h"

#include "app/core/util/save_file.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

QFuture<void> SaveDialogShareGateway::shareFile(const QString& path, const QString& /*mime*/, const QString& /*text*/,
                                                std::optional<QRect> /*origin*/) {
  try {
    // Only the bare file name is suggested, without the folder the export lies in.
    const QString target = _choose(QFileInfo(path).fileName());
    if (target.isEmpty()) return QtFuture::makeReadyFuture();  // cancelled: nothing written
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
      throw std::runtime_error(QStringLiteral("could not read %1: %2").arg(path, source.errorString()).toStdString());
    }
    const QByteArray bytes = source.readAll();
    if (const auto error = writeFileAtomically(target, bytes)) {
      throw std::runtime_error(QStringLiteral("could not save %1: %2").arg(target, *error).toStdString());
    }
    return QtFuture::makeReadyFuture();
  } catch (...) {
    // Failures, one thrown by the chooser included, leave through the future, so callers need a
    // single error path.
    return QtFuture::makeExceptionalFuture(std::current_exception());
  }
}

Provider<std::shared_ptr<ShareGateway>> shareGatewayProvider("shareGateway",
                                                             [](Ref<std::shared_ptr<ShareGateway>>& ref) {
                                                               return std::make_shared<SaveDialogShareGateway>(
                                                                   ref.watch(saveFileChooserProvider));
                                                             });
