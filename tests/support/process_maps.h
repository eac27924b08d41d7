#pragma once

#include <QFile>

// Whether this process has a file whose path contains `library` mapped (/proc/self/maps): what a
// program has loaded so far.
inline bool mapped(const char* library) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}
