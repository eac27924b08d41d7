#pragma once

#include "app/core/state/state_container.h"
#include "app/core/storage/app_database.h"

#include <QDateTime>
#include <QFuture>

#include <functional>
#include <memory>
#include <optional>

// Where the user last read in khatam mode.
struct LastRead {
  int surah = 0;
  int ayah = 0;
  QDateTime updatedAt;  // local time of the save

  bool operator==(const LastRead&) const = default;
};

// The one reading position, kept as row 1 of "quran_last_read". Nothing here clears it.
class LastReadRepo {
 public:
  using Clock = std::function<QDateTime()>;
  explicit LastReadRepo(std::shared_ptr<AppDatabase> db, Clock clock = {});

  // Writes row 1 (inserted, or all three values replaced) with now as its time. The numbers are
  // not checked: callers pass a verse that exists.
  QFuture<void> save(int surah, int ayah);
  // The stored position, or none while the table is empty; again after every change of the table.
  std::shared_ptr<DbWatch<std::optional<LastRead>>> watch();

 private:
  std::shared_ptr<AppDatabase> _db;
  Clock _clock;
};

extern Provider<std::shared_ptr<LastReadRepo>> lastReadRepoProvider;
// The stored position; none while it loads and when nothing was stored.
extern Provider<std::optional<LastRead>> lastReadProvider;
