#pragma once

#include "app/core/state/state_container.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/db_rows.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// The user's favourites: rows of "bookmarks" named by the pair (kind, ref), e.g. ("quran", "18"),
// ("quran-ayah", "2:255"), ("hadith", "<pack>/<number>"). All rows with the same pair count as one
// favourite. The check and the write of add, toggle and setReflection run in one immediate
// transaction, so overlapping calls (also from another connection) never add a second row.
class FavoritesRepo {
 public:
  using Clock = std::function<QDateTime()>;
  using BookmarkList = std::vector<Bookmark>;
  using Key = std::pair<QString, QString>;  // (kind, ref)
  using KeySet = std::set<Key>;

  explicit FavoritesRepo(std::shared_ptr<AppDatabase> db, Clock clock = {});

  QFuture<void> add(const QString& kind, const QString& ref, const std::optional<QString>& note = std::nullopt);
  QFuture<void> remove(const QString& kind, const QString& ref);
  QFuture<void> toggle(const QString& kind, const QString& ref, const std::optional<QString>& note = std::nullopt);
  QFuture<bool> isFavorite(const QString& kind, const QString& ref);
  // Stores the text trimmed as the item's reflection (blank clears it); adds the item when it is
  // not a favourite yet.
  QFuture<void> setReflection(const QString& kind, const QString& ref, const QString& text);

  std::shared_ptr<DbWatch<bool>> watchIsFavorite(const QString& kind, const QString& ref);
  // Every favourite's (kind, ref), following every change.
  std::shared_ptr<DbWatch<KeySet>> watchKeys();
  // All favourites, newest first.
  std::shared_ptr<DbWatch<BookmarkList>> watchAll();
  // Favourites whose reflection, note or ref contains the query (trimmed, lower-cased), newest
  // first; a blank query gives watchAll. "%" and "_" in the query act as wildcards.
  std::shared_ptr<DbWatch<BookmarkList>> watchSearch(const QString& query);

  const std::shared_ptr<AppDatabase>& database() const { return _db; }

 private:
  std::shared_ptr<AppDatabase> _db;
  Clock _clock;
};

extern Provider<std::shared_ptr<FavoritesRepo>> favoritesRepoProvider;

// Every favourite's (kind, ref): one watched read of "bookmarks" that all the per-item checks
// share, so a change costs one read however many items are on screen. Empty until the first
// answer.
extern Provider<std::optional<FavoritesRepo::KeySet>> favoriteKeysProvider;

// Whether (kind, ref) is a favourite, following every change to "bookmarks"; empty until the
// first answer arrives (show it as not a favourite until then). Reads favoriteKeysProvider, and
// announces a change only for the items whose answer changed.
using FavoriteKey = FavoritesRepo::Key;
extern ProviderFamily<std::optional<bool>, FavoriteKey> isFavoriteProvider;
