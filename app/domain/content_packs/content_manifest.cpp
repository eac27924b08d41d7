/*
 * Turns the catalogue's bytes into typed entries. Control runs from strict JSON parsing through
 * the document checks to one pack at a time, where small helpers fetch a member, test its kind and
 * throw with the place and key. The first fault leaves by exception, so a caller gets a complete
 * manifest or none. One table links wire names, enumeration values and stored names, and the title
 * lookup works on entries already read.
 */
#include "app/domain/content_packs/content_manifest.h"

#include "app/core/util/json_strict_parse.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// A new kind needs a row in the table below: without one its wire name parses as unknown and its
// stored name is "unknown".
struct Wire {
  const char* name;
  PackType type;
  const char* stored;
};
constexpr Wire kWire[] = {
    {"quran_text", PackType::quranText, "quranText"},
    {"quran_translation", PackType::quranTranslation, "quranTranslation"},
    {"quran_tafsir", PackType::quranTafsir, "quranTafsir"},
    {"quran_audio", PackType::quranAudio, "quranAudio"},
    {"hadith", PackType::hadith, "hadith"},
    {"dua", PackType::dua, "dua"},
    {"content", PackType::content, "content"},
    {"fiqh", PackType::fiqh, "fiqh"},
};

// Not returning lets a function with a result, such as whole, end in this call without a return
// statement.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw ManifestFormatError("manifest: " + where + ": " + what);
}

// A member that must be there and not null.
const Json& required(const Json& object, const char* key, const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) fail(where, std::string(key) + " is missing");
  return *it;
}

// A member that may be absent or null: none then.
const Json* optional(const Json& object, const char* key) {
  const auto it = object.find(key);
  // The pointer leads into the given object and is valid only while that object lives unchanged.
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

QString text(const Json& value, const char* key, const std::string& where) {
  if (!value.is_string()) fail(where, std::string(key) + " is not text");
  return QString::fromStdString(value.get<std::string>());
}

// The integer part of a number within 64 bits.
std::int64_t whole(const Json& value, const char* key, const std::string& where) {
  // The parser holds non-negative integers as unsigned, so one above INT64_MAX must be kept out or
  // the conversion would wrap to a negative number. Such a value is not a float either, and so
  // reaches the failure at the end.
  if (value.is_number_integer() && !(value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX)) {
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) {
    // Cut toward zero before the range test: 3.9 gives 3 and -3.9 gives -3. The lower bound is
    // exactly -2^63, which fits, so it is included.
    const double d = std::trunc(value.get<double>());
    // Doubles at 2^63 and beyond do not fit; the largest below it does.
    if (std::isfinite(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0) return std::int64_t(d);
  }
  fail(where, std::string(key) + " is not a number within 64 bits");
}

}  // namespace

PackType pack_type::parse(const QString& wireName) {
  for (const Wire& w : kWire) {
    if (wireName == QLatin1String(w.name)) return w.type;
  }
  // An unlisted name is not an error: a catalogue with an additional kind still reads, and that
  // pack is marked unknown.
  return PackType::unknown;
}

QString pack_type::storedName(PackType type) {
  for (const Wire& w : kWire) {
    if (w.type == type) return QString::fromLatin1(w.stored);
  }
  return QStringLiteral("unknown");
}

bool PackEntry::isSafeId(const QString& id) {
  // \A and \z bind the whole text, whereas $ would also accept an id followed by a line break.
  static const QRegularExpression kId(QStringLiteral("\\A[A-Za-z0-9._-]{1,100}\\z"));
  // Dots are in the permitted set, so the two names that mean the current and the parent folder
  // need their own test.
  return id != u"." && id != u".." && kId.match(id).hasMatch();
}

PackEntry PackEntry::fromJson(const Json& value) {
  if (!value.is_object()) fail("pack", "not an object");
  PackEntry e;
  // Until the id is read, errors are placed under plain "pack"; from then on they carry the id.
  e.id = text(required(value, "id", "pack"), "id", "pack");
  const std::string where = "pack " + e.id.toStdString();
  // The id names the pack's folder and its temporary archive: nothing that can leave the root.
  if (!isSafeId(e.id)) fail("pack", "id \"" + e.id.toStdString() + "\" cannot name a folder");
  e.type = pack_type::parse(text(required(value, "type", where), "type", where));
  const Json& title = required(value, "title", where);
  if (!title.is_object()) fail(where, "title is not an object");
  for (const auto& [language, name] : title.items()) {
    // Trimming is for this test only: a title of nothing but spaces is refused, while an accepted
    // one is stored with its spaces.
    if (!name.is_string() || QString::fromStdString(name.get<std::string>()).trimmed().isEmpty()) {
      fail(where, "title " + language + " is not text");
    }
    // Appending keeps the document's order, on which the last fallback of titleFor depends.
    e.title.emplace_back(QString::fromStdString(language), QString::fromStdString(name.get<std::string>()));
  }
  // An object without members passes through the loop above, so it needs a test of its own.
  if (e.title.empty()) fail(where, "title is empty");
  e.version = whole(required(value, "version", where), "version", where);
  if (const Json* size = optional(value, "size_bytes")) e.sizeBytes = whole(*size, "size_bytes", where);
  if (const Json* sha = optional(value, "sha256")) e.sha256 = text(*sha, "sha256", where);
  // "base_url" is looked at only when "url" is absent or null. With neither, the address stays
  // empty and the entry is still accepted.
  if (const Json* url = optional(value, "url")) {
    e.url = text(*url, "url", where);
  } else if (const Json* base = optional(value, "base_url")) {
    e.url = text(*base, "base_url", where);
  }
  // Called for its check alone: the result is dropped, but a value that is not text still refuses
  // the entry. The same holds for "source_url" and, as a boolean, for "supports_per_surah".
  if (const Json* language = optional(value, "language")) text(*language, "language", where);
  if (const Json* source = optional(value, "source_url")) text(*source, "source_url", where);
  if (const Json* license = optional(value, "license")) e.license = text(*license, "license", where);
  if (const Json* perSurah = optional(value, "supports_per_surah"); perSurah && !perSurah->is_boolean()) {
    fail(where, "supports_per_surah is not a boolean");
  }
  return e;
}

QString PackEntry::titleFor(const QString& language) const {
  // Codes must match exactly. With titles under "ar" and "en", asking for "fr" gives the "en" one;
  // with "ar" and "tr" it gives "ar", the first. "en-GB" does not match "en" here and arrives
  // there only through the second loop.
  for (const auto& [code, name] : title) {
    if (code == language) return name;
  }
  for (const auto& [code, name] : title) {
    if (code == u"en") return name;
  }
  return title.empty() ? QString() : title.front().second;
}

ContentManifest ContentManifest::fromJson(const Json& document) {
  if (!document.is_object()) fail("document", "not an object");
  // This and the date below are checked for form and then dropped: any number passes as schema,
  // and the manifest keeps neither value.
  if (!required(document, "schema", "document").is_number()) fail("document", "schema is not a number");
  const QString generated = text(required(document, "generated_at", "document"), "generated_at", "document");
  if (!QDateTime::fromString(generated, Qt::ISODateWithMs).isValid()) {
    fail("document", "generated_at is not a date-time");
  }
  ContentManifest manifest;
  const Json* packs = optional(document, "packs");
  // An absent or null list is a valid, empty catalogue and not a failure.
  if (!packs) return manifest;
  if (!packs->is_array()) fail("document", "packs is not a list");
  // An exception from one entry passes straight through and discards the entries already read.
  for (const Json& pack : *packs) manifest.packs.push_back(PackEntry::fromJson(pack));
  return manifest;
}

ContentManifest ContentManifest::parse(const QByteArray& body) {
  // The explicit length means the bytes need no terminator and a zero byte does not cut them
  // short.
  const auto document = parseJsonStrict(std::string_view(body.constData(), std::size_t(body.size())));
  // Turns the parser's empty result into the same exception as the other faults, so callers have
  // one type to catch.
  if (!document) fail("document", "not UTF-8 JSON within the nesting limit");
  return fromJson(*document);
}
