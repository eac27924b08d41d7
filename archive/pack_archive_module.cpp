// The archive module: a pack archive's digest (libcrypto) and its unpacking (libzip), loaded at the
// first pack the program verifies or unpacks.
#include "app/domain/content_packs/pack_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <zip.h>

#include <sys/stat.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Digest and unpacking each hold one block of 1,048,576 bytes, so memory use stays the same
// however large the file is.
constexpr qint64 kBlock = 1 << 20;

[[noreturn]] void fail(const QString& text) { throw PackArchiveError(text.toStdString()); }

struct DigestContextFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// `zip_discard` closes without writing anything back, which suits an archive opened read-only, and
// it also runs when `fail` throws halfway.
struct ArchiveClose {
  void operator()(zip_t* z) const { zip_discard(z); }
};

struct EntryClose {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// A failed `zip_open` leaves no archive to ask, only a code. The message belongs to the temporary
// error object, so it is copied before `zip_error_fini`.
QString zipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const QString text = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

// For entries made on Unix the upper 16 bits of the attributes hold the file mode: 0xA1FF0000
// gives 0xA1FF, whose type bits 0xA000 are `S_IFLNK`. Unreadable attributes or another system
// count as no link.
bool isLink(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  if (system != ZIP_OPSYS_UNIX) return false;
  return ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Returns lower-case hex, 64 characters for SHA-256. An empty file is valid: the first read gives
// 0 and the digest is that of no bytes.
QString digestFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
  std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) fail(QStringLiteral("no SHA-256"));
  std::vector<char> block(static_cast<size_t>(kBlock));
  for (;;) {
    const qint64 n = file.read(block.data(), kBlock);
    // An error must be told apart from the end of the file, or a half-read file would get a digest
    // as if it were complete.
    if (n < 0) fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    if (n == 0) break;
    EVP_DigestUpdate(context.get(), block.data(), static_cast<size_t>(n));
  }
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_DigestFinal_ex(context.get(), digest.data(), &length);
  return QString::fromLatin1(
      QByteArray(reinterpret_cast<const char*>(digest.data()), static_cast<qsizetype>(length)).toHex());
}

// Works in two passes over the same indices: the first checks names, the second writes. A failure
// in the second throws with earlier entries already on disk. An archive without entries only
// creates the target folder.
void unpackArchive(const QString& zipPath, const QString& target) {
  int code = 0;
  std::unique_ptr<zip_t, ArchiveClose> archive(
      zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
  if (!archive) fail(QStringLiteral("the archive cannot be read: %1").arg(zipErrorText(code)));
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count < 0) fail(QStringLiteral("the archive cannot be read"));

  // Names first: a refused entry anywhere writes nothing at all.
  std::vector<QString> names;
  names.reserve(static_cast<size_t>(count));
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!raw) fail(QStringLiteral("entry %1 has no readable name").arg(i));
    const QString name = QString::fromUtf8(raw);
    if (!pack_archive::isSafeEntryName(name))
      fail(QStringLiteral("entry \"%1\" would land outside the pack's folder").arg(name));
    if (isLink(archive.get(), static_cast<zip_uint64_t>(i))) {
      fail(QStringLiteral("entry \"%1\" is a symbolic link").arg(name));
    }
    names.push_back(name);
  }

  const QDir root(target);
  // The closing slash keeps neighbours apart: with "/packs/a/" as prefix, "/packs/ab/x" does not
  // match.
  const QString inside = QDir::cleanPath(target) + u'/';
  if (!QDir().mkpath(target)) fail(QStringLiteral("cannot create %1").arg(target));
  std::vector<char> block(static_cast<size_t>(kBlock));
  for (zip_int64_t i = 0; i < count; ++i) {
    const QString& name = names[static_cast<size_t>(i)];
    // Checks the resolved result as well as the name: under "/packs/a", "../b" becomes "/packs/b"
    // and is refused.
    const QString path = QDir::cleanPath(root.filePath(name));
    if (!(path + u'/').startsWith(inside))
      fail(QStringLiteral("entry \"%1\" would land outside the pack's folder").arg(name));
    // The test uses the name because `cleanPath` has removed the trailing slash from `path`.
    if (name.endsWith(u'/')) {
      if (!QDir().mkpath(path)) fail(QStringLiteral("cannot create %1").arg(path));
      continue;
    }
    // An archive need not list its folders, so parents are created for each file.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
      fail(QStringLiteral("cannot create the folder of %1").arg(path));
    std::unique_ptr<zip_file_t, EntryClose> entry(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
    if (!entry) {
      fail(QStringLiteral("entry \"%1\" cannot be read: %2").arg(name, QString::fromUtf8(zip_strerror(archive.get()))));
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      fail(QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
    }
    for (;;) {
      const zip_int64_t n = zip_fread(entry.get(), block.data(), static_cast<zip_uint64_t>(kBlock));
      if (n < 0) {
        fail(
            QStringLiteral("entry \"%1\" is damaged: %2").arg(name, QString::fromUtf8(zip_file_strerror(entry.get()))));
      }
      if (n == 0) break;
      if (out.write(block.data(), n) != n) fail(QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
    }
    // `write` may only fill the buffer, so a full disk can first show here.
    if (!out.flush()) fail(QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
    out.close();
    // `close` returns nothing, so its own failure is read from the error state.
    if (out.error() != QFileDevice::NoError) fail(QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
  }
}

}  // namespace

// C linkage keeps the symbol name plain for a lookup by name. The table and its functions are
// valid only while the module stays loaded.
extern "C" Q_DECL_EXPORT const PackArchiveFunctions* tavrel_archive_functions() {
  static const PackArchiveFunctions functions{.sha256OfFile = &digestFile, .unpack = &unpackArchive};
  return &functions;
}
