#include "app/core/storage/app_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString ensured(QStandardPaths::StandardLocation location, const QString& sub = {}) {
  QString dir = QStandardPaths::writableLocation(location);
  if (!sub.isEmpty()) dir = QDir(dir).filePath(sub);
  QDir().mkpath(dir);
  return dir;
}
}  // namespace

Provider<QString> documentsDirProvider("documentsDir", [](Ref<QString>&) {
  return ensured(QStandardPaths::AppDataLocation, QStringLiteral("documents"));
});
Provider<QString> appSupportDirProvider("appSupportDir",
                                        [](Ref<QString>&) { return ensured(QStandardPaths::AppDataLocation); });
Provider<QString> tempDirProvider("tempDir", [](Ref<QString>&) { return ensured(QStandardPaths::TempLocation); });
