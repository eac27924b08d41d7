#include "app/domain/content_packs/pack_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <openssl/evp.h>
#include <openssl/opensslv.h>
#include <zip.h>

#include <sys/stat.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr qint64 kBlock = 1 << 20;

[[noreturn]] void fail(const QString& text) { throw PackArchiveError(text.toStdString()); }

// The system's libcrypto digests several times faster than Qt's own SHA-256 (it uses the
// processor's SHA instructions). It is opened at the first digest rather than with the program, so
// that a start that installs no pack does not load it; without it the digest is Qt's.
struct Sha256Functions {
  EVP_MD_CTX* (*newContext)() = nullptr;
  void (*freeContext)(EVP_MD_CTX*) = nullptr;
  const EVP_MD* (*sha256)() = nullptr;
  int (*init)(EVP_MD_CTX*, const EVP_MD*, ENGINE*) = nullptr;
  int (*update)(EVP_MD_CTX*, const void*, size_t) = nullptr;
  int (*finish)(EVP_MD_CTX*, unsigned char*, unsigned int*) = nullptr;
};

const Sha256Functions* libcrypto() {
  static const std::optional<Sha256Functions> functions = []() -> std::optional<Sha256Functions> {
    // Stays loaded for the rest of the process (the QLibrary object is not unloaded).
    QLibrary library(QStringLiteral("crypto"), OPENSSL_SHLIB_VERSION);
    Sha256Functions f;
    f.newContext = reinterpret_cast<decltype(f.newContext)>(library.resolve("EVP_MD_CTX_new"));
    f.freeContext = reinterpret_cast<decltype(f.freeContext)>(library.resolve("EVP_MD_CTX_free"));
    f.sha256 = reinterpret_cast<decltype(f.sha256)>(library.resolve("EVP_sha256"));
    f.init = reinterpret_cast<decltype(f.init)>(library.resolve("EVP_DigestInit_ex"));
    f.update = reinterpret_cast<decltype(f.update)>(library.resolve("EVP_DigestUpdate"));
    f.finish = reinterpret_cast<decltype(f.finish)>(library.resolve("EVP_DigestFinal_ex"));
    if (!f.newContext || !f.freeContext || !f.sha256 || !f.init || !f.update || !f.finish) return std::nullopt;
    return f;
  }();
  return functions ? &*functions : nullptr;
}

// Feeds the digest with the file's bytes a block at a time.
template <typename Update>
void readBlocks(QFile& file, const QString& path, Update&& update) {
  std::vector<char> block(static_cast<size_t>(kBlock));
  for (;;) {
    const qint64 n = file.read(block.data(), kBlock);
    if (n < 0) fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    if (n == 0) return;
    update(block.data(), n);
  }
}

struct ArchiveClose {
  void operator()(zip_t* z) const { zip_discard(z); }
};

struct EntryClose {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

QString zipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const QString text = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

bool isLink(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  if (system != ZIP_OPSYS_UNIX) return false;
  return ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

}  // namespace

QString sha256OfFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
  const Sha256Functions* crypto = libcrypto();
  if (!crypto) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    readBlocks(file, path, [&hash](const char* data, qint64 n) { hash.addData(QByteArrayView(data, n)); });
    return QString::fromLatin1(hash.result().toHex());
  }
  const auto freeContext = [crypto](EVP_MD_CTX* c) { crypto->freeContext(c); };
  std::unique_ptr<EVP_MD_CTX, decltype(freeContext)> context(crypto->newContext(), freeContext);
  if (!context || crypto->init(context.get(), crypto->sha256(), nullptr) != 1) fail(QStringLiteral("no SHA-256"));
  readBlocks(file, path,
             [&](const char* data, qint64 n) { crypto->update(context.get(), data, static_cast<size_t>(n)); });
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  crypto->finish(context.get(), digest.data(), &length);
  return QString::fromLatin1(
      QByteArray(reinterpret_cast<const char*>(digest.data()), static_cast<qsizetype>(length)).toHex());
}

namespace pack_archive {

bool isSafeEntryName(const QString& name) {
  if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\')) return false;
  if (name.size() >= 2 && name.at(1) == u':') return false;  // a drive: "C:x"
  for (const QChar c : name) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
  }
  for (const QString& part : QString(name).replace(u'\\', u'/').split(u'/')) {
    if (part == QLatin1String("..")) return false;
  }
  return true;
}

void unpack(const QString& zipPath, const QString& target) {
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
    if (!isSafeEntryName(name)) fail(QStringLiteral("entry \"%1\" would land outside the pack's folder").arg(name));
    if (isLink(archive.get(), static_cast<zip_uint64_t>(i))) {
      fail(QStringLiteral("entry \"%1\" is a symbolic link").arg(name));
    }
    names.push_back(name);
  }

  const QDir root(target);
  const QString inside = QDir::cleanPath(target) + u'/';
  if (!QDir().mkpath(target)) fail(QStringLiteral("cannot create %1").arg(target));
  std::vector<char> block(static_cast<size_t>(kBlock));
  for (zip_int64_t i = 0; i < count; ++i) {
    const QString& name = names[static_cast<size_t>(i)];
    const QString path = QDir::cleanPath(root.filePath(name));
    if (!(path + u'/').startsWith(inside))
      fail(QStringLiteral("entry \"%1\" would land outside the pack's folder").arg(name));
    if (name.endsWith(u'/')) {
      if (!QDir().mkpath(path)) fail(QStringLiteral("cannot create %1").arg(path));
      continue;
    }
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
    if (!out.flush()) fail(QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
    out.close();
    if (out.error() != QFileDevice::NoError) fail(QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
  }
}

}  // namespace pack_archive
