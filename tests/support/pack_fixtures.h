#pragma once
// Small ZIP archives and catalogue documents for the content-pack tests and benchmarks.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <zip.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pack_fixtures {

struct ZipEntry {
  QString name;  // a folder's ends with "/"
  QByteArray data;
  bool link = false;  // a symbolic link to `data`
};

// Writes `entries` as a ZIP archive to `path` (stored, not compressed, when `store` is true, so a
// flipped byte in the data is caught by the CRC rather than by the inflater); false on failure.
inline bool writeZip(const QString& path, const QList<ZipEntry>& entries, bool store = false) {
  QFile::remove(path);
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
  for (const ZipEntry& e : entries) {
    const QByteArray name = e.name.toUtf8();
    zip_int64_t index = -1;
    if (e.name.endsWith(u'/') && !e.link) {
      index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
    } else {
      // libzip frees the copy once the archive is written; an empty entry has none (libzip would
      // not free a buffer of no bytes).
      void* copy = nullptr;
      if (!e.data.isEmpty()) {
        copy = malloc(static_cast<size_t>(e.data.size()));
        memcpy(copy, e.data.constData(), static_cast<size_t>(e.data.size()));
      }
      zip_source_t* source = zip_source_buffer(archive, copy, static_cast<zip_uint64_t>(e.data.size()), copy ? 1 : 0);
      index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      if (index < 0) zip_source_free(source);
      if (index >= 0 && store) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (index < 0) {
      zip_discard(archive);
      return false;
    }
    if (e.link) {
      zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
  }
  return zip_close(archive) == 0;
}

inline QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A catalogue entry as JSON.
inline nlohmann::ordered_json entryJson(const QString& id, const char* type, qint64 version, const QString& url,
                                        const QString& sha = {}, qint64 size = 0) {
  nlohmann::ordered_json e = {
      {"id", id.toStdString()}, {"type", type},       {"title", {{"en", ("Pack " + id).toStdString()}}},
      {"version", version},     {"size_bytes", size}, {"url", url.toStdString()}};
  if (!sha.isEmpty()) e["sha256"] = sha.toStdString();
  return e;
}

inline QByteArray catalogue(const nlohmann::ordered_json& packs) {
  return QByteArray::fromStdString(
      nlohmann::ordered_json{{"schema", 1}, {"generated_at", "2026-12-01T08:00:00Z"}, {"packs", packs}}.dump());
}

}  // namespace pack_fixtures
