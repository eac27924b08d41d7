/*
 * Mounts a size-limited tmpfs over a temporary folder and can fill it or make it read-only.
 * Filling and emptying work through one hidden file in that folder.
 */
#include "tests/support/small_tmpfs.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// Reads errno, so it must be called before another call can change it.
QString errnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }
}  // namespace

SmallTmpfs::SmallTmpfs(qint64 bytes) : _bytes(bytes) {
  if (!_dir.isValid()) {
    _whyNot = QStringLiteral("no temporary folder for the mount point");
    return;
  }
  const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
  if (::mount("tmpfs", QFile::encodeName(_dir.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
    _whyNot = QStringLiteral("cannot mount a small tmpfs here (%1); the full and read-only disk cases need it")
                  .arg(errnoText());
    return;
  }
  _mounted = true;
}

SmallTmpfs::~SmallTmpfs() {
  // Detaching works even while a file there is still open. It runs before the folder member is
  // destroyed, so the folder is no longer a mount point when it is removed.
  if (_mounted) ::umount2(QFile::encodeName(_dir.path()).constData(), MNT_DETACH);
}

bool SmallTmpfs::fill() {
  const QByteArray path = QFile::encodeName(filePath(QStringLiteral(".filler")));
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (fd < 0) return false;
  const QByteArray chunk(4096, 'x');
  bool full = false;
  // The limit of twice the size ends the loop on a disk that never reports being full.
  for (qint64 written = 0; written <= _bytes * 2;) {
    const ssize_t n = ::write(fd, chunk.constData(), size_t(chunk.size()));
    if (n < 0) {
      // Other write errors do not count as full.
      full = errno == ENOSPC;
      break;
    }
    written += n;
  }
  ::close(fd);
  return full;
}

void SmallTmpfs::unfill() { QFile::remove(filePath(QStringLiteral(".filler"))); }

bool SmallTmpfs::remountReadOnly() {
  return ::mount("tmpfs", QFile::encodeName(_dir.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}
