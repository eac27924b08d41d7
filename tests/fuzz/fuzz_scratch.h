#pragma once

// One scratch folder per fuzzing process, in memory (/dev/shm) where there is one, so that the
// file writes of a target cost little.
#include <QDir>
#include <QTemporaryDir>

namespace fuzz {
inline const QTemporaryDir& scratch() {
  static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                     ? QStringLiteral("/dev/shm/tavrel-fuzz-XXXXXX")
                                     : QDir::temp().filePath(QStringLiteral("tavrel-fuzz-XXXXXX")));
  return dir;
}
}  // namespace fuzz
