#pragma once

#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_keys.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

// A key with the type of its value and what an absent key reads as.
template <typename T>
struct StoredKey {
  QString key;
  T fallback{};
};

// A family of keys: a prefix and the type of every key in it.
template <typename T>
struct StoredFamily {
  QString prefix;
  T fallback{};
  StoredKey<T> at(const QString& rest) const { return {prefix + rest, fallback}; }
};

// The typed constant of every row of TAVREL_STORED_KEYS and TAVREL_STORED_FAMILIES.
namespace stored {
#define TAVREL_STORED_KEY_CONSTANT(name, type, init, key, kind, scope) \
  inline const StoredKey<type> name{QStringLiteral(key), init};
TAVREL_STORED_KEYS(TAVREL_STORED_KEY_CONSTANT)
#undef TAVREL_STORED_KEY_CONSTANT
#define TAVREL_STORED_FAMILY_CONSTANT(name, type, init, prefix, kind, scope) \
  inline const StoredFamily<type> name{QStringLiteral(prefix), init};
TAVREL_STORED_FAMILIES(TAVREL_STORED_FAMILY_CONSTANT)
#undef TAVREL_STORED_FAMILY_CONSTANT
}  // namespace stored

// The one way values reach the preferences. A read of a key that holds a value of another type
// gives nothing with one line "[settings] preference of the wrong type read as its default"; the
// next write replaces it. Writes answer whether the file was written (the store keeps the value in
// memory either way).
namespace stored_io {
// T: bool, qint64, double, QString or QStringList (instantiated in stored_value.cpp).
template <typename T>
std::optional<T> read(const PrefsStore& prefs, const QString& key);

bool write(PrefsStore& prefs, const QString& key, bool value);
bool write(PrefsStore& prefs, const QString& key, qint64 value);
bool write(PrefsStore& prefs, const QString& key, double value);
bool write(PrefsStore& prefs, const QString& key, const QString& value);
bool write(PrefsStore& prefs, const QString& key, const QStringList& value);
// A bool, an integer, a double, a text or a text list; false for any other kind of value.
bool writeVariant(PrefsStore& prefs, const QString& key, const QVariant& value);
// True also when the key was absent.
bool erase(PrefsStore& prefs, const QString& key);
}  // namespace stored_io

// One stored value: StoredValue(*prefs, stored::closeHintShown).set(true).
template <typename T>
class StoredValue {
 public:
  StoredValue(PrefsStore& prefs, StoredKey<T> key) : _prefs(prefs), _key(std::move(key)) {}

  const QString& key() const { return _key.key; }
  // The stored value; nothing when absent or of another type.
  std::optional<T> read() const { return stored_io::read<T>(_prefs, _key.key); }
  // The stored value, or the row's default.
  T value() const { return read().value_or(_key.fallback); }
  bool isStored() const { return _prefs.contains(_key.key); }
  bool set(const T& value) const { return stored_io::write(_prefs, _key.key, value); }
  bool clear() const { return stored_io::erase(_prefs, _key.key); }

 private:
  PrefsStore& _prefs;
  StoredKey<T> _key;
};

template <typename T>
StoredValue(PrefsStore&, StoredKey<T>) -> StoredValue<T>;
