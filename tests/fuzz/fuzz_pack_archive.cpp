// Pack archives from the network: the first half of the input is an entry name checked by the
// containment rule, the whole input is unpacked as a ZIP archive. A name the rule accepts stays
// inside the pack's folder, and unpacking writes nothing beside it, whatever the bytes.
#include "app/domain/content_packs/pack_files.h"
#include "tests/fuzz/fuzz_scratch.h"
#include "tests/fuzz/fuzz_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  const QByteArray input = fuzz::bytes(data, size);
  const QString name = QString::fromUtf8(input.left(input.size() / 2));
  const QString target = fuzz::scratch().filePath(QStringLiteral("pack/v1"));
  if (pack_archive::isSafeEntryName(name)) {
    const QString joined = QDir::cleanPath(QDir(target).filePath(name));
    fuzz::check(joined == target || joined.startsWith(target + u'/'), "an accepted name stays inside the folder");
  }

  QDir(fuzz::scratch().filePath(QStringLiteral("pack"))).removeRecursively();
  const QString zip = fuzz::scratch().filePath(QStringLiteral("in.zip"));
  QFile file(zip);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(input);
  file.close();
  try {
    pack_archive::unpack(zip, target);
  } catch (const PackArchiveError&) {
  }
  const QStringList beside =
      QDir(fuzz::scratch().path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  for (const QString& entry : beside) {
    fuzz::check(entry == u"pack" || entry == u"in.zip", "nothing is written beside the pack's folder");
  }
  QDirIterator it(fuzz::scratch().filePath(QStringLiteral("pack")),
                  QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    fuzz::check(!it.fileInfo().isSymLink(), "no link is unpacked");
  }
  return 0;
}
