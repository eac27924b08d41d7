#include "app/core/storage/stored_value.h"

#include "app/core/util/diag.h"

Q_LOGGING_CATEGORY(lcStoredValue, "tavrel.settings")

namespace {
template <typename T>
std::optional<T> checked(const PrefsStore& prefs, const QString& key, std::optional<T> value, const char* expected) {
  if (!value && prefs.contains(key)) {
    diag(lcStoredValue(), "preference of the wrong type read as its default",
         key + QStringLiteral(" is not ") + QLatin1String(expected));
  }
  return value;
}
}  // namespace

namespace stored_io {

template <typename T>
std::optional<T> read(const PrefsStore& prefs, const QString& key) {
  if constexpr (std::is_same_v<T, bool>) return checked(prefs, key, prefs.getBool(key), "a flag");
  if constexpr (std::is_same_v<T, qint64>) return checked(prefs, key, prefs.getInt(key), "an integer");
  if constexpr (std::is_same_v<T, double>) return checked(prefs, key, prefs.getDouble(key), "a real");
  if constexpr (std::is_same_v<T, QString>) return checked(prefs, key, prefs.getString(key), "a text");
  if constexpr (std::is_same_v<T, QStringList>) return checked(prefs, key, prefs.getStringList(key), "a text list");
}
template std::optional<bool> read(const PrefsStore&, const QString&);
template std::optional<qint64> read(const PrefsStore&, const QString&);
template std::optional<double> read(const PrefsStore&, const QString&);
template std::optional<QString> read(const PrefsStore&, const QString&);
template std::optional<QStringList> read(const PrefsStore&, const QString&);

bool write(PrefsStore& prefs, const QString& key, bool value) { return prefs.setBool(key, value); }
bool write(PrefsStore& prefs, const QString& key, qint64 value) { return prefs.setInt(key, value); }
bool write(PrefsStore& prefs, const QString& key, double value) { return prefs.setDouble(key, value); }
bool write(PrefsStore& prefs, const QString& key, const QString& value) { return prefs.setString(key, value); }
bool write(PrefsStore& prefs, const QString& key, const QStringList& value) { return prefs.setStringList(key, value); }

bool writeVariant(PrefsStore& prefs, const QString& key, const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool: return write(prefs, key, value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong: return write(prefs, key, qint64(value.toLongLong()));
    case QMetaType::Double: return write(prefs, key, value.toDouble());
    case QMetaType::QString: return write(prefs, key, value.toString());
    case QMetaType::QStringList: return write(prefs, key, value.toStringList());
    default: return false;
  }
}

bool erase(PrefsStore& prefs, const QString& key) { return prefs.remove(key); }

}  // namespace stored_io
