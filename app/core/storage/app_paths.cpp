#include "app/core/storage/app_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

bool makePrivateFolder(const QString& path) {
  const QFileInfo info(path);
  if (info.isDir()) return true;
  QDir().mkpath(info.absolutePath());
  const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  return QDir().mkdir(info.absoluteFilePath(), owner) || QFileInfo(path).isDir();
}

namespace {
QString ensured(QStandardPaths::StandardLocation location, const QString& sub = {}) {
  QString dir = QStandardPaths::writableLocation(location);
  if (location == QStandardPaths::TempLocation) {
    QDir().mkpath(dir);  // shared with everybody
    return dir;
  }
  makePrivateFolder(dir);
  if (!sub.isEmpty()) {
    dir = QDir(dir).filePath(sub);
    makePrivateFolder(dir);
  }
  return dir;
}
}  // namespace

Provider<QString> documentsDirProvider("documentsDir", [](Ref<QString>&) {
  return ensured(QStandardPaths::AppDataLocation, QStringLiteral("documents"));
});
Provider<QString> appSupportDirProvider("appSupportDir",
                                        [](Ref<QString>&) { return ensured(QStandardPaths::AppDataLocation); });
Provider<QString> tempDirProvider("tempDir", [](Ref<QString>&) { return ensured(QStandardPaths::TempLocation); });
