/*
 * Forwards hashing and unpacking to a table of functions fetched once from a loadable module, and
 * judges by itself whether an entry's name may be written below a folder. That check needs no
 * module, so it answers even when loading failed.
 */
#include "app/domain/content_packs/pack_files.h"

#include "app/core/util/app_module.h"

namespace {

// The archive module's functions, loaded at the first call (from any thread).
const PackArchiveFunctions& archive() {
  static QString failure;
  static const PackArchiveFunctions* const functions = [] {
    using Entry = const PackArchiveFunctions* (*)();
    const auto entry =
        reinterpret_cast<Entry>(appModuleEntry(QStringLiteral("archive.so"), "tavrel_archive_functions", &failure));
    return entry ? entry() : nullptr;
  }();
  // The lookup runs once per process, so after a failed load each later call throws too.
  if (!functions) throw PackArchiveError(QStringLiteral("no archive support: %1").arg(failure).toStdString());
  return *functions;
}

}  // namespace

QString sha256OfFile(const QString& path) { return archive().sha256OfFile(path); }

namespace pack_archive {

bool isSafeEntryName(const QString& name) {
  if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\')) return false;
  if (name.size() >= 2 && name.at(1) == u':') return false;  // a drive: "C:x"
  for (const QChar c : name) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
  }
  // Whole parts are compared: "a/../b" is refused, while "notes..txt" passes.
  for (const QString& part : QString(name).replace(u'\\', u'/').split(u'/')) {
    if (part == QLatin1String("..")) return false;
  }
  return true;
}

void unpack(const QString& zipPath, const QString& target) { archive().unpack(zipPath, target); }

}  // namespace pack_archive
