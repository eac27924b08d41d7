#include "app/core/util/assets.h"

#include "app/core/util/diag.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QMutex>
#include <QSet>

Q_LOGGING_CATEGORY(lcAssets, "tavrel.assets")

namespace {

QMutex overrideMutex;
QString overrideDir;  // guarded by overrideMutex

QString defaultAssetsDir() {
  const QString programDir =
      QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
  return QDir::cleanPath(programDir + QStringLiteral("/data/assets"));
}

}  // namespace

QString assetsDir() {
  {
    QMutexLocker lock(&overrideMutex);
    if (!overrideDir.isEmpty()) return overrideDir;
  }
  return defaultAssetsDir();
}

void setAssetsDir(const QString& dir) {
  QMutexLocker lock(&overrideMutex);
  overrideDir = dir.isEmpty() ? QString() : QDir::cleanPath(QDir(dir).absolutePath());
}

QString assetPath(const QString& relative) {
  QString name = relative;
  if (name.startsWith(u"asset:///")) name = name.mid(9);
  if (name.startsWith(u"assets/")) name = name.mid(7);
  if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(u'\\')) return {};
  const QString clean = QDir::cleanPath(name);
  if (clean == u"." || clean == u".." || clean.startsWith(u"../") || clean.contains(u'\\')) return {};
  return assetsDir() + u'/' + clean;
}

QUrl assetUrl(const QString& relative) {
  const QString path = assetPath(relative);
  return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

std::optional<QByteArray> readAsset(const QString& relative, QString* error) {
  const QString path = assetPath(relative);
  if (path.isEmpty()) {
    if (error) *error = QStringLiteral("not an asset name: ") + relative;
    return std::nullopt;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = path + QStringLiteral(": ") + file.errorString();
    return std::nullopt;
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    if (error) *error = path + QStringLiteral(": ") + file.errorString();
    return std::nullopt;
  }
  return bytes;
}

QStringList appFontFiles() {
  return {
      QStringLiteral("fonts/Amiri-Regular.ttf"),
      QStringLiteral("fonts/Amiri-Bold.ttf"),
      QStringLiteral("fonts/Amiri-Italic.ttf"),
      QStringLiteral("fonts/AmiriQuran-Regular.ttf"),
      QStringLiteral("fonts/ScheherazadeNew-Regular.ttf"),
      QStringLiteral("fonts/SourceSerif4-Regular.ttf"),
      QStringLiteral("fonts/SourceSerif4-Medium.ttf"),
      QStringLiteral("fonts/SourceSerif4-SemiBold.ttf"),
      QStringLiteral("fonts/SourceSerif4-Italic.ttf"),
      QStringLiteral("fonts/IBMPlexSansArabic-Regular.ttf"),
      QStringLiteral("fonts/IBMPlexSansArabic-Medium.ttf"),
      QStringLiteral("fonts/IBMPlexSansArabic-SemiBold.ttf"),
      QStringLiteral("fonts/IBMPlexSansArabic-Bold.ttf"),
      QStringLiteral("fonts/MaterialIcons-Regular.ttf"),
      QStringLiteral("fonts/MaterialIconsOutlined-Regular.ttf"),
  };
}

QStringList registerAppFonts() {
  QStringList families;
  QSet<QString> seen;
  for (const QString& file : appFontFiles()) {
    const QString path = assetPath(file);
    if (!QFile::exists(path)) {
      diag(lcAssets(), "font failed", path + QStringLiteral(": missing"));
      continue;
    }
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) {
      diag(lcAssets(), "font failed", path + QStringLiteral(": not a usable font"));
      continue;
    }
    for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
      if (!seen.contains(family)) {
        seen.insert(family);
        families << family;
      }
    }
  }
  return families;
}
