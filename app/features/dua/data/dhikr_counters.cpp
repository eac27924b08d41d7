/*
 * Keeps recitation counts as 64-bit preferences and hands them out as non-negative ints. Every
 * access goes through countOf, which ties a category and a place to one stored value. The store is
 * called directly, so the returned futures are already finished.
 */
#include "app/features/dua/data/dhikr_counters.h"

#include "app/core/storage/stored_value.h"

#include <algorithm>
#include <limits>

DhikrCounters::DhikrCounters(std::shared_ptr<PrefsStore> prefs) : _prefs(std::move(prefs)) {}

namespace {
// The key must match the one key() returns, as both name the same preference; for category "a" and
// index 2 it ends in "a.2".
StoredValue<qint64> countOf(PrefsStore& prefs, const QString& categoryId, int index) {
  return {prefs, stored::dhikrCount.at(categoryId + u'.' + QString::number(index))};
}
}  // namespace

QString DhikrCounters::key(const QString& categoryId, int index) {
  return stored::dhikrCount.at(categoryId + u'.' + QString::number(index)).key;
}

int DhikrCounters::get(const QString& categoryId, int index) const {
  const qint64 stored = countOf(*_prefs, categoryId, index).value();
  // Clamped before the cast, so a stored -3 reads as 0 and 3,000,000,000 reads as 2,147,483,647
  // instead of wrapping.
  return int(std::clamp<qint64>(stored, 0, std::numeric_limits<int>::max()));
}

QFuture<bool> DhikrCounters::set(const QString& categoryId, int index, int count) {
  return QtFuture::makeReadyFuture(countOf(*_prefs, categoryId, index).set(count));
}

QFuture<int> DhikrCounters::increment(const QString& categoryId, int index) {
  const int now = get(categoryId, index);
  // Stops at the largest int, since adding one there would overflow. It starts from the clamped
  // count, so a stored -3 becomes 1.
  const int next = now < std::numeric_limits<int>::max() ? now + 1 : now;
  countOf(*_prefs, categoryId, index).set(next);  // false: kept in memory, logged by the store
  return QtFuture::makeReadyFuture(next);
}

QFuture<bool> DhikrCounters::reset(const QString& categoryId, int index) {
  return QtFuture::makeReadyFuture(countOf(*_prefs, categoryId, index).clear());
}

Provider<std::shared_ptr<DhikrCounters>> dhikrCountersProvider("dhikrCounters",
                                                               [](Ref<std::shared_ptr<DhikrCounters>>& ref) {
                                                                 return std::make_shared<DhikrCounters>(
                                                                     ref.watch(sharedPrefsProvider));
                                                               });
