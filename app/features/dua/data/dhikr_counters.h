#pragma once

#include "app/core/state/state_container.h"
#include "app/core/storage/prefs_store.h"

#include <QFuture>
#include <QString>

#include <memory>

// How many times each item of the du'a collection was recited: one integer preference per item,
// "s.dhikrCount.<category id>.<place>", kept until the reader resets it (never by date). Reads come
// from memory; a write updates memory at once and then the file, so two quick taps both count. A
// write that fails keeps the count in memory (the store logs the failure).
class DhikrCounters {
 public:
  explicit DhikrCounters(std::shared_ptr<PrefsStore> prefs);

  static QString key(const QString& categoryId, int index);

  // The stored count; 0 when absent or stored as another type.
  int get(const QString& categoryId, int index) const;
  QFuture<bool> set(const QString& categoryId, int index, int count);
  // The count plus one, stored; the new count.
  QFuture<int> increment(const QString& categoryId, int index);
  // Removes the item's key: it reads 0 again.
  QFuture<bool> reset(const QString& categoryId, int index);

 private:
  std::shared_ptr<PrefsStore> _prefs;
};

extern Provider<std::shared_ptr<DhikrCounters>> dhikrCountersProvider;
