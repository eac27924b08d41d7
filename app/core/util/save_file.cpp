/*
 * Saves bytes through QSaveFile, reporting each failure as text, and offers a replaceable chooser
 * for the target path.
 */
#include "app/core/util/save_file.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>

std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty()) return QStringLiteral("no file name");
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (file.write(bytes) != bytes.size()) {
    // Taken before cancelling, so the text describes the failed write.
    const QString error = file.errorString();
    file.cancelWriting();
    return error;
  }
  // Buffered bytes may reach the disk only now, so a full disk can first show here.
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

Provider<SaveFileChooser> saveFileChooserProvider("saveFileChooser", [](Ref<SaveFileChooser>&) {
  return SaveFileChooser([](const QString& suggestedName) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(nullptr, QString(), QDir(folder).filePath(suggestedName));
  });
});
