#pragma once

#include "app/core/state/state_container.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The stored values in the order first stored, with an index by key: a lookup, a new key and a
// replaced value take constant time, so loading and writing stay linear in the file's size. A
// removed key leaves a hole that the next compaction closes.
struct PrefsValues {
  std::vector<std::pair<std::string, std::optional<nlohmann::ordered_json>>> entries;
  std::unordered_map<std::string, size_t> index;

  const nlohmann::ordered_json* find(const std::string& key) const;
  void set(const std::string& key, nlohmann::ordered_json value);
  bool erase(const std::string& key);  // false when absent
  size_t size() const { return index.size(); }
  // `{"key": value, ...}`, one key per line, in the order first stored.
  std::string dump() const;
};

// Key-value preferences: every key lives in memory, and the whole set is kept in one JSON file
// that is replaced atomically on each write (QSaveFile: a temporary file renamed over the old one),
// so a write that is cut short never leaves a half-written file behind.
//
// Values are typed: bool, int (qint64), double, text and text list. A value stored with another
// type than the one asked for reads as absent: 9 and 9.0 differ, "true" is not a bool.
//
// The file is readable by the user only (0600); the save temporaries of writes that were cut short
// are removed when the store starts.
//
// A corrupt, unreadable or too deeply nested file is moved aside (renamed with the suffix ".corrupt-<time>") and the
// store starts empty with one diagnostic line. A failed write returns false with one diagnostic
// line; the new value stays in memory, so the running program goes on with it.
//
// Everything runs on the UI thread.
class PrefsStore : public QObject {
  Q_OBJECT
 public:
  explicit PrefsStore(QString filePath, QObject* parent = nullptr);
  ~PrefsStore() override;

  const QString& filePath() const { return _filePath; }

  std::optional<bool> getBool(const QString& key) const;
  std::optional<qint64> getInt(const QString& key) const;
  std::optional<double> getDouble(const QString& key) const;
  std::optional<QString> getString(const QString& key) const;
  std::optional<QStringList> getStringList(const QString& key) const;

  // Each changes the value in memory at once and then writes the file; false when the write
  // failed. Doubles that are not finite (NaN, infinities) have no JSON form and are refused
  // (false, nothing changes).
  bool setBool(const QString& key, bool v);
  bool setInt(const QString& key, qint64 v);
  bool setDouble(const QString& key, double v);
  bool setString(const QString& key, const QString& v);
  bool setStringList(const QString& key, const QStringList& v);
  bool remove(const QString& key);  // true also when the key was absent

  bool contains(const QString& key) const;  // a value of any type
  QStringList keys() const;                 // in the order first stored

  // Runs edits (any of the setters above) and writes the file once at the end; the setters called
  // inside return true and the result of the one write is returned here. Nested calls write once,
  // at the end of the outermost.
  bool update(const std::function<void()>& edits);

  // A change that must land together with another store's commit, in two steps. stage() runs the
  // edits like update() but writes the whole set to `stagedPath` (beside the file) instead of the
  // file; the new values are read at once. commitStaged() then renames the staged file over the
  // file (no space is needed for that); discardStaged() removes it and puts the values back as
  // they were before stage(). stage() answers false when the staged file could not be written, and
  // then it has already discarded (an edit that throws discards too, and the exception goes on).
  bool stage(const QString& stagedPath, const std::function<void()>& edits);
  bool commitStaged();
  void discardStaged();

  // For tests: a write or removal of a key for which `refuses` answers true is refused (the setter
  // or remove() returns false and nothing changes). An empty function refuses nothing.
  void setRefusalForTests(std::function<bool(const QString& key)> refuses) { _refuses = std::move(refuses); }

  // Which keys may be written (a removal is always allowed): a write of a key for which `allows`
  // answers false is refused. An empty function allows every key. See installStoredKeyRule.
  void setKeyRule(std::function<bool(const QString& key)> allows) { _allows = std::move(allows); }

 private:
  void removeStaleTemporaries();
  void load();
  void moveAside(const QString& reason);
  bool put(const QString& key, nlohmann::ordered_json value);
  bool flush();
  bool writeFile(const QString& path);
  const nlohmann::ordered_json* find(const QString& key) const;

  QString _filePath;
  PrefsValues _values;
  int _batchDepth = 0;
  bool _dirty = false;
  // The values before stage(), while a staged file waits for commitStaged() or discardStaged().
  std::optional<PrefsValues> _beforeStage;
  QString _stagedPath;
  std::function<bool(const QString& key)> _refuses;
  std::function<bool(const QString& key)> _allows;
};

// The process's preferences, in the file "preferences.json" of the application-support folder.
extern Provider<std::shared_ptr<PrefsStore>> sharedPrefsProvider;
