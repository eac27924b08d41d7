#pragma once

#include <QString>

#include <stdexcept>

// The file work of a pack, done off the interface thread: the archive's SHA-256 digest and its
// unpacking. Both read the file in blocks, so a pack of hundreds of megabytes costs little memory.
// Both are done by the archive module, data/archive.so (libcrypto and libzip), loaded at the first
// call; when it cannot be loaded they throw PackArchiveError.

// A pack archive that cannot be read, holds a name that would land outside its folder or a link,
// or cannot be written out. The text says which entry and why.
class PackArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The SHA-256 digest of a file as 64 lower-case hexadecimal digits; throws PackArchiveError when
// the file cannot be read.
QString sha256OfFile(const QString& path);

namespace pack_archive {

// Whether an entry's name may be unpacked: relative ("/x", "\x" and "C:x" are not), without a ".."
// part (split at "/" and "\"), not empty and without control characters. Folders end with "/".
bool isSafeEntryName(const QString& name);

// Unpacks the ZIP archive at `zipPath` into the folder `target`, which must not exist yet: folder
// entries become folders, file entries files (with their parent folders). Every name is checked
// first, so a refused name writes nothing; an entry that is a symbolic link (Unix mode in its
// external attributes) is refused too. Throws PackArchiveError; the caller removes `target` then.
void unpack(const QString& zipPath, const QString& target);

}  // namespace pack_archive

// What the archive module provides (its entry point "tavrel_archive_functions" returns it).
struct PackArchiveFunctions {
  QString (*sha256OfFile)(const QString& path);
  void (*unpack)(const QString& zipPath, const QString& target);
};
