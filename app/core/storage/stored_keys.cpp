/*
 * Builds one table of key rows from the macro lists on first use and finds the row that describes
 * a key. The table does not change once built, so the index of exact keys and the callers can hold
 * pointers into it. The write rule given to a PrefsStore uses the same lookup, so a key becomes
 * writable by gaining a row.
 */
#include "app/core/storage/stored_keys.h"

#include "app/core/settings/settings_table.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/util/diag.h"

#include <QHash>

#include <algorithm>
#include <vector>

Q_LOGGING_CATEGORY(lcStoredKeys, "tavrel.prefs")

namespace {

template <typename T>
constexpr StoredType storedTypeOfKey() {
  if constexpr (std::is_same_v<T, bool>) return StoredType::flag;
  if constexpr (std::is_same_v<T, qint64>) return StoredType::integer;
  if constexpr (std::is_same_v<T, double>) return StoredType::real;
  if constexpr (std::is_same_v<T, QString>) return StoredType::text;
  if constexpr (std::is_same_v<T, QStringList>) return StoredType::textList;
  if constexpr (std::is_same_v<T, StoredAny>) return StoredType::any;
}

// The settings macro pastes a row's stored form onto this prefix, so each form used in the table
// needs a constant here. JSON is kept as text.
constexpr StoredType kSettingType_flag = StoredType::flag;
constexpr StoredType kSettingType_integer = StoredType::integer;
constexpr StoredType kSettingType_real = StoredType::real;
constexpr StoredType kSettingType_text = StoredType::text;
constexpr StoredType kSettingType_json = StoredType::text;

#define TAVREL_STORED_KEY_ROW(name, type, init, key, kind, scope) \
  rows.push_back({QStringLiteral(key), false, StoredKind::kind, storedTypeOfKey<type>(), StoredScope::scope});
#define TAVREL_STORED_FAMILY_ROW(name, type, init, prefix, kind, scope) \
  rows.push_back({QStringLiteral(prefix), true, StoredKind::kind, storedTypeOfKey<type>(), StoredScope::scope});

// The settings' rows in the order the repository writes them (their place).
void appendSettingRows(std::vector<StoredRow>& rows) {
  // Holds a row's place only for the sort, which lets the settings table list its rows in another
  // order than they are written.
  struct Placed {
    int place;
    StoredRow row;
  };
  std::vector<Placed> placed;
#define TAVREL_SETTING_PLACED_ROW(field, type, init, key, form, stored, backup, place) \
  placed.push_back(                                                                    \
      {place, {QStringLiteral(key), false, StoredKind::setting, kSettingType_##stored, StoredScope::backup}});
  TAVREL_SETTINGS(TAVREL_SETTING_PLACED_ROW)
#undef TAVREL_SETTING_PLACED_ROW
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.place < b.place; });
  for (auto& p : placed) rows.push_back(std::move(p.row));
}

const std::vector<StoredRow>& allRows() {
  static const std::vector<StoredRow> rows = [] {
    std::vector<StoredRow> rows;
    appendSettingRows(rows);
    TAVREL_STORED_KEYS(TAVREL_STORED_KEY_ROW)
    TAVREL_STORED_FAMILIES(TAVREL_STORED_FAMILY_ROW)
    rows.push_back({QStringLiteral("s."), true, StoredKind::setting, StoredType::any, StoredScope::backup});
    return rows;
  }();
  return rows;
}

}  // namespace

std::span<const StoredRow> storedRows() { return allRows(); }

const StoredRow* storedRowOf(const QString& key) {
  // Exact keys are tried first, so "s.setupDone" gets its own row although the family "s." matches
  // it too.
  static const QHash<QString, const StoredRow*> exact = [] {
    QHash<QString, const StoredRow*> out;
    for (const auto& row : allRows()) {
      if (!row.family) out.insert(row.key, &row);
    }
    return out;
  }();
  if (const auto* row = exact.value(key)) return row;
  const StoredRow* best = nullptr;
  for (const auto& row : allRows()) {
    // A bare prefix is not a member of its family, hence the size test. "s.dhikrCount.a.b" starts
    // with both "s." (2 characters) and "s.dhikrCount." (13), and the longer one wins whatever the
    // row order.
    if (row.family && key.size() > row.key.size() && key.startsWith(row.key) &&
        (!best || row.key.size() > best->key.size())) {
      best = &row;
    }
  }
  return best;
}

void installStoredKeyRule(PrefsStore& prefs) {
  // Replaces any rule set before. A longer key that starts with "s." passes through that family at
  // least, even without a row of its own.
  prefs.setKeyRule([](const QString& key) {
    if (storedRowOf(key)) return true;
    diag(lcStoredKeys(), "write of a key without a row refused", key);
    return false;
  });
}
