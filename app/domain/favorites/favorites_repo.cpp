/*
 * Keeps bookmarks as rows found by their kind and ref, and offers them as single writes and as
 * live queries. Writes that depend on whether a row exists look it up and change it in one
 * transaction, so the answer still holds when the change is made. The live queries watch the
 * bookmarks table. The cells at the end share one set of keys, from which each item's state is
 * answered in memory instead of by a query of its own.
 */
#include "app/domain/favorites/favorites_repo.h"

#include "app/core/time/day_tick.h"

namespace {

SqlExpr matchItem(const QString& kind, const QString& ref) {
  return sql::both(sql::equals(QStringLiteral("kind"), kind), sql::equals(QStringLiteral("ref"), ref));
}

bool exists(DbSession& s, const QString& kind, const QString& ref) {
  return s.selectSingle({&db_tables::bookmarks(), matchItem(kind, ref), {}, 1}).has_value();
}

// Unreadable rows are skipped, so one damaged bookmark does not cost the whole list.
std::vector<Bookmark> readAll(DbSession& s, const std::optional<SqlExpr>& where) {
  std::vector<Bookmark> list;
  for (const auto& row :
       s.select({&db_tables::bookmarks(), where, {{QStringLiteral("created_at"), true}}, std::nullopt})) {
    if (auto bookmark = readRowOrSkip<Bookmark>(row, db_tables::bookmarks())) list.push_back(std::move(*bookmark));
  }
  return list;
}

// Text of nothing but white space becomes no value, so a reflection is passed on either trimmed
// and non-empty or as none.
std::optional<QString> trimmedOrNull(const QString& text) {
  const QString t = text.trimmed();
  return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}
}  // namespace

FavoritesRepo::FavoritesRepo(std::shared_ptr<AppDatabase> db, Clock clock)
    : _db(std::move(db)), _clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {}

QFuture<void> FavoritesRepo::add(const QString& kind, const QString& ref, const std::optional<QString>& note) {
  // The time is read when the call is made, not when the transaction gets its turn.
  const QDateTime now = _clock();
  return _db->transaction([kind, ref, note, now](DbSession& s) {
    // A second add changes nothing: the first note and creation time stay.
    if (exists(s, kind, ref)) return;
    s.insert(db_tables::bookmarks(), BookmarksCompanion::insert(now, kind, ref, note).toPartialRow());
  });
}

QFuture<void> FavoritesRepo::remove(const QString& kind, const QString& ref) {
  return _db->run([kind, ref](DbSession& s) { s.remove(db_tables::bookmarks(), matchItem(kind, ref)); });
}

QFuture<void> FavoritesRepo::toggle(const QString& kind, const QString& ref, const std::optional<QString>& note) {
  const QDateTime now = _clock();
  return _db->transaction([kind, ref, note, now](DbSession& s) {
    // Deciding inside the transaction lets the second of two quick toggles see the result of the
    // first and undo it. Removal drops the whole row, its note and reflection included.
    if (exists(s, kind, ref)) {
      s.remove(db_tables::bookmarks(), matchItem(kind, ref));
    } else {
      s.insert(db_tables::bookmarks(), BookmarksCompanion::insert(now, kind, ref, note).toPartialRow());
    }
  });
}

QFuture<bool> FavoritesRepo::isFavorite(const QString& kind, const QString& ref) {
  return _db->run([kind, ref](DbSession& s) { return exists(s, kind, ref); });
}

QFuture<void> FavoritesRepo::setReflection(const QString& kind, const QString& ref, const QString& text) {
  const std::optional<QString> reflection = trimmedOrNull(text);
  const QDateTime now = _clock();
  return _db->transaction([kind, ref, reflection, now](DbSession& s) {
    // Writing a reflection for an item that has no bookmark creates one without a note. For an
    // existing bookmark, the reflection is the only field set in the change.
    if (exists(s, kind, ref)) {
      BookmarksCompanion change;
      change.reflection = reflection;
      s.update(db_tables::bookmarks(), matchItem(kind, ref), change.toPartialRow());
    } else {
      s.insert(db_tables::bookmarks(),
               BookmarksCompanion::insert(now, kind, ref, std::nullopt, reflection).toPartialRow());
    }
  });
}

std::shared_ptr<DbWatch<bool>> FavoritesRepo::watchIsFavorite(const QString& kind, const QString& ref) {
  return _db->watch<bool>({&db_tables::bookmarks()}, [kind, ref](DbSession& s) { return exists(s, kind, ref); });
}

// No order is asked for, because the keys end up in a set.
std::shared_ptr<DbWatch<FavoritesRepo::KeySet>> FavoritesRepo::watchKeys() {
  return _db->watch<KeySet>({&db_tables::bookmarks()}, [](DbSession& s) {
    KeySet keys;
    for (const auto& row : s.select({&db_tables::bookmarks(), std::nullopt, {}, std::nullopt})) {
      const Bookmark b = Bookmark::fromRow(row);
      keys.emplace(b.kind, b.ref);
    }
    return keys;
  });
}

std::shared_ptr<DbWatch<FavoritesRepo::BookmarkList>> FavoritesRepo::watchAll() {
  return _db->watch<BookmarkList>({&db_tables::bookmarks()}, [](DbSession& s) { return readAll(s, std::nullopt); });
}

std::shared_ptr<DbWatch<FavoritesRepo::BookmarkList>> FavoritesRepo::watchSearch(const QString& query) {
  const QString q = query.trimmed().toLower();
  if (q.isEmpty()) return watchAll();
  // A query of " Sea " becomes "%sea%" and finds a row when at least one of the three columns
  // below contains it.
  const QString pattern = QLatin1Char('%') + q + QLatin1Char('%');
  // LIKE ignores case by itself, as far as lower() would fold it (ASCII, or all of Unicode where
  // SQLite has ICU); folding every value first costs a scan of thousands of rows several times over.
  auto contains = [&pattern](const char* column) {
    return sql::like(sql::column(QString::fromLatin1(column)), sql::value(pattern));
  };
  const SqlExpr where = sql::either(sql::either(contains("reflection"), contains("note")), contains("ref"));
  // The condition is captured by value, because the reader runs again after this call has
  // returned.
  return _db->watch<BookmarkList>({&db_tables::bookmarks()}, [where](DbSession& s) { return readAll(s, where); });
}

Provider<std::shared_ptr<FavoritesRepo>> favoritesRepoProvider("favoritesRepo",
                                                               [](Ref<std::shared_ptr<FavoritesRepo>>& ref) {
                                                                 return std::make_shared<FavoritesRepo>(
                                                                     ref.watch(appDatabaseProvider));
                                                               });

Provider<std::optional<FavoritesRepo::KeySet>> favoriteKeysProvider(
    "favoriteKeys", [](Ref<std::optional<FavoritesRepo::KeySet>>& ref) {
      auto watch = ref.watch(favoritesRepoProvider)->watchKeys();
      auto set = ref.setter();
      // The bare pointer avoids a watch that owns itself through its own connection; the dispose
      // step keeps the shared one.
      QObject::connect(watch.get(), &DbWatchBase::updated, watch.get(), [w = watch.get(), set] { set(w->value()); });
      ref.onDispose([watch] { watch->disconnect(); });
      return std::optional<FavoritesRepo::KeySet>();
    });

ProviderFamily<std::optional<bool>, FavoriteKey> isFavoriteProvider("isFavorite", [](Ref<std::optional<bool>>& ref,
                                                                                     const FavoriteKey& key) {
  const auto& keys = ref.watch(favoriteKeysProvider);
  // Until the first key set arrives the answer is none and not false, so "not known yet" can be
  // told from "not a favourite".
  if (!keys) return std::optional<bool>();
  return std::optional<bool>(keys->count(key) > 0);
});
