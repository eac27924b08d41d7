#include "app/core/time/local_zone.h"

#include "app/core/util/diag.h"

#include <QFile>
#include <QFileInfo>

#include <ctime>

Q_DECLARE_LOGGING_CATEGORY(lcTime)

LocalZoneWatch::LocalZoneWatch(QString file, QByteArray tzValue, QObject* parent)
    : QObject(parent), _file(std::move(file)), _tzValue(std::move(tzValue)), _seen(fingerprint()) {
  // A zone set by the system's settings replaces the link (a rename in the folder); a new release
  // of the zone data rewrites the file it names.
  const QString folder = QFileInfo(_file).absolutePath();
  if (!_watcher.addPath(folder)) {
    diag(lcTime(), "zone changes not followed", folder + QStringLiteral(" cannot be watched"));
  }
  watchFile();
  connect(&_watcher, &QFileSystemWatcher::directoryChanged, this, &LocalZoneWatch::check);
  connect(&_watcher, &QFileSystemWatcher::fileChanged, this, &LocalZoneWatch::check);
}

QByteArray LocalZoneWatch::fingerprint() const {
  const QFileInfo link(_file);
  const QFileInfo data(link.canonicalFilePath());
  return link.symLinkTarget().toUtf8() + '\n' + QByteArray::number(data.size()) + '\n' +
         QByteArray::number(data.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch()) + '\n' +
         QByteArray::number(data.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch());
}

void LocalZoneWatch::watchFile() {
  if (!_watcher.files().isEmpty()) _watcher.removePaths(_watcher.files());
  if (QFileInfo::exists(_file)) _watcher.addPath(_file);
}

void LocalZoneWatch::check() {
  const QByteArray now = fingerprint();
  if (now == _seen) return;  // another file of the folder changed
  _seen = now;
  watchFile();  // a replaced link leaves the watch on the old file
  // The library keeps what it read while TZ keeps its value. Another spelling of the same path
  // makes it read the file now (so no conversion meanwhile sees another zone); back on the usual
  // spelling it finds the file it just read and keeps it.
  const QFileInfo info(_file);
  qputenv("TZ", ":" + QFile::encodeName(info.absolutePath() + QStringLiteral("/./") + info.fileName()));
  tzset();
  qputenv("TZ", _tzValue);
  tzset();
  emit changed();
}
