#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

// Follows the system's time zone while TZ names its file (the host pins it, so that the C library
// reads the file once instead of at every local-time conversion). The folder holding the file and
// the file itself are watched (inotify: no timer, no wake-up while nothing changes); when the link
// or the zone data changed, the C library is made to read the file again and `changed` is emitted.
class LocalZoneWatch : public QObject {
  Q_OBJECT
 public:
  // `tzValue` is what TZ holds while the file is followed (":/etc/localtime").
  explicit LocalZoneWatch(QString file, QByteArray tzValue, QObject* parent = nullptr);

  // Compares the file with what was last read; on a difference re-reads it and emits `changed`.
  void check();

 signals:
  void changed();

 private:
  QByteArray fingerprint() const;
  void watchFile();

  QString _file;
  QByteArray _tzValue;
  QByteArray _seen;
  QFileSystemWatcher _watcher;
};
