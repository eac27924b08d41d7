/*
 * Holds the preferences in memory as JSON values and writes the whole file anew when they change.
 * Loading fills PrefsValues, an insertion-ordered list with an index by key; an unreadable file is
 * set aside and the store starts empty. Setters pass through put and flush, which writes at once
 * or, inside update, only marks the store dirty. stage writes edited values to a second path, to
 * be settled by commitStaged or discardStaged. The provider settles an interrupted import before
 * the store reads its file.
 */
#include "app/core/storage/prefs_store.h"

#include "app/core/storage/app_database.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/import_marker.h"
#include "app/core/storage/stored_keys.h"
#include "app/core/util/diag.h"
#include "app/core/util/json_depth.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcPrefs, "tavrel.prefs")

using nlohmann::ordered_json;

namespace {
std::string keyOf(const QString& key) { return key.toStdString(); }
}  // namespace

PrefsStore::PrefsStore(QString filePath, QObject* parent) : QObject(parent), _filePath(std::move(filePath)) {
  removeStaleTemporaries();
  load();
}

void PrefsStore::removeStaleTemporaries() {
  // A save that was cut short (the process killed between creating its temporary and renaming it)
  // leaves "<file>.XXXXXX" beside the file; nothing else writes that name.
  const QFileInfo info(_filePath);
  const QDir dir = info.absoluteDir();
  // The name is escaped because its dots would match any character. "preferences.json.Ab12Cd"
  // matches; names with ".corrupt-" or ".import-" do not, since a hyphen is outside the class.
  const QRegularExpression temporary(QStringLiteral("^") + QRegularExpression::escape(info.fileName()) +
                                     QStringLiteral("\\.[A-Za-z0-9]{6}$"));
  for (const QString& name : dir.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
    if (temporary.match(name).hasMatch()) QFile::remove(dir.filePath(name));
  }
}

PrefsStore::~PrefsStore() = default;

void PrefsStore::load() {
  QFile file(_filePath);
  // A missing file is an ordinary first start: the store stays empty and nothing is reported or
  // written.
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    moveAside(file.errorString());
    return;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    // The text is copied before close(), which resets the file's error. Closing comes before the
    // rename because some platforms refuse to rename an open file.
    const QString error = file.errorString();
    file.close();
    moveAside(error);
    return;
  }
  file.close();
  // Checked on the raw bytes, before any value is built, because converting and dumping nested
  // values recurses once per level.
  if (!jsonNestingWithin(std::string_view(bytes.constData(), size_t(bytes.size())))) {
    moveAside(QStringLiteral("the document is nested too deeply"));
    return;
  }
  try {
    // Each top-level member is taken out as the parser finishes it, in the file's order (an
    // ordered object would find each key by a linear search, a map would sort them).
    PrefsValues values;
    // Room for the entries of a typical file without a rehash on the way.
    values.index.reserve(size_t(bytes.size()) / 96);
    // The key arrives in an event of its own before its value, so it is held here until that value
    // is complete.
    std::string key;
    using Event = nlohmann::json::parse_event_t;
    const nlohmann::json::parser_callback_t take = [&](int depth, Event event, nlohmann::json& parsed) {
      // Depth 1 is a member of the top-level object. In {"a": 1, "b": [2, 3]} the 1 is stored at
      // once; 2 and 3 arrive at depth 2 and stay in their array, which is stored as b when it ends
      // at depth 1.
      if (depth != 1) return true;
      if (event == Event::key) {
        key = parsed.get<std::string>();
        return true;
      }
      if (event == Event::value || event == Event::object_end || event == Event::array_end) {
        // A key that occurs twice keeps its first position and its last value.
        values.set(key, ordered_json(std::move(parsed)));
        return false;  // not kept in the parsed document
      }
      return true;
    };
    const nlohmann::json doc = nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size(), take);
    // The elements of a top-level array also arrive at depth 1 and land in `values`; this check
    // rejects such a document before they are used.
    if (!doc.is_object()) {
      moveAside(QStringLiteral("the document is not an object"));
      return;
    }
    // Reached only after a complete parse, so a document that breaks off half-way leaves no
    // partial set of values.
    _values = std::move(values);
  } catch (const std::exception& e) {
    moveAside(QString::fromUtf8(e.what()));
  }
}

void PrefsStore::moveAside(const QString& reason) {
  _values = {};
  const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
  QString aside = _filePath + QStringLiteral(".corrupt-") + stamp;
  // Two files set aside within the same millisecond would share a name, so -1, -2 and so on are
  // tried until one is free.
  for (int n = 1; QFileInfo::exists(aside); ++n) {
    aside = _filePath + QStringLiteral(".corrupt-") + stamp + QLatin1Char('-') + QString::number(n);
  }
  if (QFile::rename(_filePath, aside)) {
    diag(lcPrefs(), "unreadable preferences set aside",
         reason + QStringLiteral(" (kept as ") + QFileInfo(aside).fileName() + QLatin1Char(')'));
  } else {
    diag(lcPrefs(), "unreadable preferences ignored", reason + QStringLiteral(" (could not be set aside)"));
  }
}

const ordered_json* PrefsStore::find(const QString& key) const { return _values.find(keyOf(key)); }

// A key is in the index only while its entry holds a value, so the optional can be dereferenced
// unchecked. The pointer goes into `entries`; a later set or erase may invalidate it.
const ordered_json* PrefsValues::find(const std::string& key) const {
  const auto it = index.find(key);
  return it == index.end() ? nullptr : &*entries[it->second].second;
}

void PrefsValues::set(const std::string& key, ordered_json value) {
  // For a new key the stored position is entries.size(), the slot that emplace_back fills next. An
  // existing key keeps its place: setting a, b, a leaves the order a, b.
  const auto [it, added] = index.try_emplace(key, entries.size());
  if (added) {
    entries.emplace_back(key, std::move(value));
  } else {
    entries[it->second].second = std::move(value);
  }
}

bool PrefsValues::erase(const std::string& key) {
  const auto it = index.find(key);
  if (it == index.end()) return false;
  // Emptying the slot keeps the positions of later entries valid; removing it would shift them
  // all. A key set again after this goes to the end.
  entries[it->second].second.reset();
  index.erase(it);
  // Close the holes once they are half of the entries: linear, and rare.
  if (entries.size() > 64 && index.size() < entries.size() / 2) {
    // With 100 entries this is reached when 49 keys remain, as 50 is not less than 50. Lists of up
    // to 64 entries keep their holes.
    std::vector<std::pair<std::string, std::optional<ordered_json>>> kept;
    kept.reserve(index.size());
    for (auto& entry : entries) {
      if (!entry.second) continue;
      // kept.size() is the slot the entry is about to take, so the index must be updated before
      // the push.
      index[entry.first] = kept.size();
      kept.push_back(std::move(entry));
    }
    entries = std::move(kept);
  }
  return true;
}

// Gives one member per line, each value compact, and {} when nothing is left. `first` decides on
// the comma because the first slot may be a hole.
std::string PrefsValues::dump() const {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : entries) {
    if (!value) continue;
    out += first ? "\n " : ",\n ";
    first = false;
    out += ordered_json(key).dump();
    out += ": ";
    // Invalid UTF-8 in a value is written as the replacement character; the default handler would
    // throw.
    out += value->dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  }
  out += first ? "}" : "\n}";
  return out;
}

// Like the other getters, it converts nothing: a value of another type reads the same as a missing
// key.
std::optional<bool> PrefsStore::getBool(const QString& key) const {
  const auto* v = find(key);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

std::optional<qint64> PrefsStore::getInt(const QString& key) const {
  const auto* v = find(key);
  if (!v) return std::nullopt;
  // The parser stores non-negative integers as unsigned, while setInt stores signed ones. This
  // test comes first because is_number_integer() is true for both, and a value above
  // 9223372036854775807 has to be refused, not wrapped to a negative.
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) return std::nullopt;
    return static_cast<qint64>(u);
  }
  if (v->is_number_integer()) return v->get<std::int64_t>();
  return std::nullopt;
}

std::optional<double> PrefsStore::getDouble(const QString& key) const {
  const auto* v = find(key);
  // An integer such as 3 in the file is not accepted. setDouble(3.0) is written as 3.0 and so
  // reads back.
  if (!v || !v->is_number_float()) return std::nullopt;
  return v->get<double>();
}

std::optional<QString> PrefsStore::getString(const QString& key) const {
  const auto* v = find(key);
  if (!v || !v->is_string()) return std::nullopt;
  return QString::fromStdString(v->get_ref<const std::string&>());
}

std::optional<QStringList> PrefsStore::getStringList(const QString& key) const {
  const auto* v = find(key);
  if (!v || !v->is_array()) return std::nullopt;
  QStringList out;
  out.reserve(static_cast<qsizetype>(v->size()));
  for (const auto& item : *v) {
    // One item that is not a string rejects the whole list; an empty array still gives an empty
    // list.
    if (!item.is_string()) return std::nullopt;
    out << QString::fromStdString(item.get_ref<const std::string&>());
  }
  return out;
}

bool PrefsStore::setBool(const QString& key, bool v) { return put(key, ordered_json(v)); }
bool PrefsStore::setInt(const QString& key, qint64 v) { return put(key, ordered_json(static_cast<std::int64_t>(v))); }

bool PrefsStore::setDouble(const QString& key, double v) {
  // JSON has no form for NaN or infinity; the library would write null, which getDouble then reads
  // as missing.
  if (!std::isfinite(v)) {
    diag(lcPrefs(), "value refused", key + QStringLiteral(" is not a finite number"));
    return false;
  }
  return put(key, ordered_json(v));
}

bool PrefsStore::setString(const QString& key, const QString& v) { return put(key, ordered_json(v.toStdString())); }

bool PrefsStore::setStringList(const QString& key, const QStringList& v) {
  // Made an array explicitly, so an empty list is saved as [] and not as null.
  ordered_json list = ordered_json::array();
  for (const auto& s : v) list.push_back(s.toStdString());
  return put(key, std::move(list));
}

// Asks _refuses but not _allows, so a key that put would turn down as not allowed can still be
// removed. A missing key counts as success and causes no write.
bool PrefsStore::remove(const QString& key) {
  if (_refuses && _refuses(key)) return false;
  if (!_values.erase(keyOf(key))) return true;
  return flush();
}

bool PrefsStore::contains(const QString& key) const { return find(key) != nullptr; }

QStringList PrefsStore::keys() const {
  QStringList out;
  out.reserve(static_cast<qsizetype>(_values.size()));
  for (const auto& [key, value] : _values.entries) {
    if (value) out << QString::fromStdString(key);
  }
  return out;
}

// Setters inside `edits` change memory and return true; the outermost call makes one write for all
// of them, so a write failure shows in its result alone. Nested calls only lower the depth.
bool PrefsStore::update(const std::function<void()>& edits) {
  ++_batchDepth;
  try {
    edits();
  } catch (...) {
    --_batchDepth;
    throw;
  }
  if (--_batchDepth > 0) return true;
  if (!_dirty) return true;
  return flush();
}

// Both rules are asked before memory changes. After that the value stays in memory even when the
// write fails, so false means either refused or not saved.
bool PrefsStore::put(const QString& key, ordered_json value) {
  if (_refuses && _refuses(key)) return false;
  if (_allows && !_allows(key)) return false;
  _values.set(keyOf(key), std::move(value));
  return flush();
}

bool PrefsStore::stage(const QString& stagedPath, const std::function<void()>& edits) {
  // stage() clears _dirty for its own purposes, which would drop the pending write of a
  // surrounding update().
  if (_batchDepth > 0) throw std::logic_error("stage() inside update()");
  discardStaged();
  // The copy serves to restore memory, and its presence also marks a stage as pending for
  // commitStaged and discardStaged.
  _beforeStage = _values;
  _stagedPath = stagedPath;
  // A raised depth makes flush() hold back, so the edits reach memory without touching the real
  // file.
  ++_batchDepth;
  try {
    edits();
  } catch (...) {
    --_batchDepth;
    _dirty = false;
    discardStaged();
    throw;
  }
  --_batchDepth;
  // The edits go to the staged path, so no write to the real file is owed for them.
  _dirty = false;
  if (writeFile(_stagedPath)) return true;
  discardStaged();
  return false;
}

bool PrefsStore::commitStaged() {
  if (!_beforeStage) return true;
  // Dropped before the rename: from here on the staged values stay in force, even if the rename
  // fails.
  _beforeStage.reset();
  std::error_code error;
  std::filesystem::rename(std::filesystem::path(_stagedPath.toStdString()),
                          std::filesystem::path(_filePath.toStdString()), error);
  if (!error) return true;
  diag(lcPrefs(), "staged write not renamed", QString::fromStdString(error.message()));
  QFile::remove(_stagedPath);
  return flush();  // the values are in memory; one more try the usual way
}

// Does nothing without a pending stage, which lets stage() call it unconditionally at its start.
void PrefsStore::discardStaged() {
  if (!_beforeStage) return;
  _values = std::move(*_beforeStage);
  _beforeStage.reset();
  QFile::remove(_stagedPath);
}

bool PrefsStore::flush() {
  if (_batchDepth > 0) {
    _dirty = true;
    // True here means deferred, not written.
    return true;
  }
  _dirty = false;
  return writeFile(_filePath);
}

bool PrefsStore::writeFile(const QString& path) {
  // The text is built before any file is opened, so an exception while dumping leaves the disk
  // untouched.
  const std::string text = _values.dump();
  const QFileInfo info(path);
  if (!makePrivateFolder(info.absolutePath())) {
    diag(lcPrefs(), "write failed", QStringLiteral("cannot create ") + info.absolutePath());
    return false;
  }
  // QSaveFile writes to a temporary beside the target and renames it in commit(), so a failure
  // before that leaves the old file whole.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    diag(lcPrefs(), "write failed", file.errorString());
    return false;
  }
  // Readable by the user only, whatever the file had before.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const auto size = static_cast<qint64>(text.size());
  // The bytes may still sit in the write buffer after write(); a full disk shows only when they
  // are flushed, and the save must be cancelled then, before it replaces the old file.
  if (file.write(text.data(), size) != size || !file.flush()) {
    diag(lcPrefs(), "write failed", file.errorString());
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    diag(lcPrefs(), "write failed", file.errorString());
    return false;
  }
  return true;
}

Provider<std::shared_ptr<PrefsStore>> sharedPrefsProvider("sharedPrefs", [](Ref<std::shared_ptr<PrefsStore>>& ref) {
  const QString path = QDir(ref.watch(appSupportDirProvider)).filePath(QStringLiteral("preferences.json"));
  // An import cut short by a kill is finished or undone before the preferences are read.
  const QString documents = ref.watch(documentsDirProvider);
  if (!documents.isEmpty()) {
    import_marker::finishInterrupted(path, QDir(documents).filePath(AppDatabase::fileName()));
  }
  auto prefs = std::make_shared<PrefsStore>(path);
  // load() has already filled the values by now, and it does so without asking _refuses or
  // _allows, which put and remove consult.
  installStoredKeyRule(*prefs);
  return prefs;
});
