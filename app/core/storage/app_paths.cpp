/*
 * Finds the folders the program works in and creates them on demand. The three providers at the
 * end all go through ensured(), which asks Qt for the standard location and then takes one of two
 * routes: lasting folders are made by makePrivateFolder, the temporary one by privateTempFolder.
 * An empty string from the second route means refusal, and its reason is passed to diag.
 */
#include "app/core/storage/app_paths.h"

#include "app/core/util/diag.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

Q_LOGGING_CATEGORY(lcPaths, "tavrel.paths", QtInfoMsg)

bool makePrivateFolder(const QString& path) {
  const QFileInfo info(path);
  if (info.isDir()) return true;
  QDir().mkpath(info.absolutePath());
  const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  // mkdir also fails when something else created the folder since the check above, so a second
  // look decides the result.
  return QDir().mkdir(info.absoluteFilePath(), owner) || QFileInfo(path).isDir();
}

QString privateTempFolder(const QString& base, QString* problem) {
  const auto refuse = [problem](const QString& why) {
    if (problem) *problem = why;
    return QString();
  };
  if (base.isEmpty()) return refuse(QStringLiteral("no temporary folder"));
#ifdef Q_OS_UNIX
  const QString dir = QDir(base).filePath(QStringLiteral("tavrel-%1").arg(::getuid()));
  const QByteArray path = QFile::encodeName(dir);
  // EEXIST is no failure here: whatever already has the name is judged by the checks below.
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
    return refuse(dir + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
  }
  struct stat st {};
  // lstat describes the entry itself; stat would follow a link and report its target, so the link
  // test below could never match.
  if (::lstat(path.constData(), &st) != 0) {
    return refuse(dir + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
  }
  if (S_ISLNK(st.st_mode)) return refuse(dir + QStringLiteral(" is a link"));
  if (!S_ISDIR(st.st_mode)) return refuse(dir + QStringLiteral(" is not a folder"));
  if (st.st_uid != ::getuid()) return refuse(dir + QStringLiteral(" belongs to another user"));
  // 077 covers the group and other bits: 0755 leaves 055 and is refused, 0700 leaves 0.
  if ((st.st_mode & 077) != 0) return refuse(dir + QStringLiteral(" is open to other users"));
  return dir;
#else
  // The temporary folder is the user's own here.
  const QString dir = QDir(base).filePath(QStringLiteral("tavrel"));
  if (!makePrivateFolder(dir)) return refuse(dir + QStringLiteral(" cannot be created"));
  return dir;
#endif
}

namespace {
QString ensured(QStandardPaths::StandardLocation location, const QString& sub = {}) {
  QString dir = QStandardPaths::writableLocation(location);
  if (location == QStandardPaths::TempLocation) {
    QString problem;
    dir = privateTempFolder(dir, &problem);
    if (dir.isEmpty()) diag(lcPaths(), "no private temporary folder", problem);
    return dir;
  }
  // Made before the subfolder, because makePrivateFolder restricts only the last folder of a path
  // and creates missing parents with default permissions.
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
