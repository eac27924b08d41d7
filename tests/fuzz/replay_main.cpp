// Runs a fuzz target over the files of its corpus folders (and single files), in name order: the
// regression test of a target in the normal test run.
#include "tests/fuzz/fuzz_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

int main(int argc, char** argv) {
  QStringList files;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (QFileInfo(arg).isDir()) {
      const QDir dir(arg);
      for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) files << dir.filePath(name);
    } else {
      files << arg;
    }
  }
  if (files.isEmpty()) {
    std::fprintf(stderr, "usage: %s <corpus folder or file>...\n", argv[0]);
    return 2;
  }
  QElapsedTimer timer;
  timer.start();
  for (const QString& path : files) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
      return 2;
    }
    const QByteArray input = file.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
  }
  std::printf("%lld inputs replayed in %lld ms\n", static_cast<long long>(files.size()),
              static_cast<long long>(timer.elapsed()));
  return 0;
}
