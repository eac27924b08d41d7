#pragma once

// Text forms and hashes of the database row records and partial rows, for tests: made from the
// column lists of db_rows.h.
//   rowText(PrayerLogData{1, "2025-03-05", "fajr", "prayed"})
//     == "PrayerLogData(id: 1, date: 2025-03-05, prayer: fajr, status: prayed)"
//   rowText(PrayerLogCompanion::insert(...)) == "PrayerLogCompanion(id: absent, date: present(...), ...)"
// QCOMPARE shows rows in this form when they differ.

#include "app/core/storage/db_rows.h"

#include <QHashFunctions>
#include <QStringList>

#include <cstring>

template <typename T>
concept DbRecord = requires {
  T::recordName;
  T::isPartialRow;
};

namespace db_row_forms {
inline QString show(const QString& v) { return v; }
inline QString show(qint64 v) { return QString::number(v); }
inline QString show(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString show(const QDateTime& v) { return v.toString(Qt::ISODateWithMs); }
template <typename T>
QString show(const std::optional<T>& v) {
  return v ? show(*v) : QStringLiteral("null");
}
template <typename T>
QString showMember(const Member<T>& v) {
  return v ? QStringLiteral("present(") + show(*v) + QLatin1Char(')') : QStringLiteral("absent");
}

inline size_t hashOf(const QString& v) { return qHash(v); }
inline size_t hashOf(qint64 v) { return qHash(v); }
inline size_t hashOf(bool v) { return qHash(v); }
inline size_t hashOf(const QDateTime& v) { return qHash(v.toMSecsSinceEpoch()); }
template <typename T>
size_t hashOf(const std::optional<T>& v) {
  return v ? hashOf(*v) + 1 : 0;
}
}  // namespace db_row_forms

// The record name, then each member as "name: value" in column order.
template <DbRecord R>
QString rowText(const R& r) {
  QStringList parts;
  R::forEachColumn(r, [&](const char* name, const char*, const auto& value) {
    if constexpr (R::isPartialRow) {
      parts << QString::fromLatin1(name) + QStringLiteral(": ") + db_row_forms::showMember(value);
    } else {
      parts << QString::fromLatin1(name) + QStringLiteral(": ") + db_row_forms::show(value);
    }
  });
  return QString::fromLatin1(R::recordName) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Combines every member in order.
template <DbRecord R>
size_t rowHash(const R& r, size_t seed = 0) {
  R::forEachColumn(r, [&](const char*, const char*, const auto& value) {
    seed = QtPrivate::QHashCombine()(seed, db_row_forms::hashOf(value));
  });
  return seed;
}

// QtTest's text of a row in a failed comparison.
template <DbRecord R>
char* toString(const R& r) {
  return qstrdup(rowText(r).toUtf8().constData());
}
