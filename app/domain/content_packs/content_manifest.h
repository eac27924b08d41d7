#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// The catalogue of downloadable content packs that the API server offers ("/v1/manifest"): for
// each pack its id, kind, titles, version, size, download address, SHA-256 digest and licence. The
// catalogue is all or nothing: one bad entry makes the whole document invalid.

// The kinds of pack, in the order of the library's headings and filters.
enum class PackType { quranText, quranTranslation, quranTafsir, quranAudio, hadith, dua, content, fiqh, unknown };

namespace pack_type {
// The kind of a catalogue wire name ("quran_audio" → quranAudio); exact and case-sensitive, any
// other text is unknown.
PackType parse(const QString& wireName);
// The member's own name, as stored with an installed pack ("quranText", "hadith", ...).
QString storedName(PackType type);
}  // namespace pack_type

// Thrown when a catalogue does not read; the message names the entry and key at fault.
class ManifestFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One catalogue entry.
struct PackEntry {
  QString id;
  PackType type = PackType::unknown;
  std::vector<std::pair<QString, QString>> title;  // language code → text, in document order
  std::int64_t version = 0;
  std::int64_t sizeBytes = 0;  // 0 when the catalogue gives none
  QString sha256;              // empty when the catalogue gives none
  QString url;                 // "url", else "base_url", else empty
  std::optional<QString> license;

  // An element of "packs"; throws ManifestFormatError.
  static PackEntry fromJson(const nlohmann::ordered_json& value);
  // The title under `language`, else under "en", else the first one.
  QString titleFor(const QString& language) const;
  // Whether an id may name a folder of its own: [A-Za-z0-9._-]{1,100}, neither "." nor "..".
  static bool isSafeId(const QString& id);

  friend bool operator==(const PackEntry&, const PackEntry&) = default;
};

struct ContentManifest {
  std::vector<PackEntry> packs;  // in catalogue order

  // The document object; throws ManifestFormatError.
  static ContentManifest fromJson(const nlohmann::ordered_json& document);
  // The answer's bytes: UTF-8 JSON within the nesting limit, then fromJson; throws
  // ManifestFormatError.
  static ContentManifest parse(const QByteArray& body);

  friend bool operator==(const ContentManifest&, const ContentManifest&) = default;
};
