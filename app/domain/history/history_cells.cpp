/*
 * Links three cells into a chain: the cached history document, the events parsed from it, and
 * those of today's Hijri day. Each cell watches the one before it, so rebuilding the events also
 * renews today's list. The events cell watches the cache object and not the stored body, so a new
 * body alone does not rebuild it; refreshHistory compares the body before and after the refresh
 * and invalidates the events cell when they differ.
 */
#include "app/domain/history/history_cells.h"

#include "app/core/hijri/hijri_cells.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/util/diag.h"
#include "app/core/util/future_chain.h"

#include <QLoggingCategory>

using namespace std::chrono_literals;

Q_LOGGING_CATEGORY(lcHistory, "tavrel.history")

namespace {
// Must stay the key under which the cache stores its body. With another key both reads would give
// the same answer and new events would never be parsed.
const QString kBodyKey = QStringLiteral("history.v1.body");

// The stored body as it was before a revalidation; no preferences, nothing to compare.
struct StoredBody {
  std::shared_ptr<PrefsStore> prefs;
  std::optional<QString> before;
};

// Revalidates the stored document (nothing to do without the preferences).
QFuture<StoredBody> revalidateDocument(StateContainer& c) {
  const auto prefs = c.read(sharedPrefsProvider);
  const auto cache = c.read(historyCacheProvider);
  if (!prefs || !cache) return QtFuture::makeReadyFuture(StoredBody{});
  // Read before refresh() starts, because a refresh may replace the body and the old text is
  // needed for the comparison.
  StoredBody stored{prefs, prefs->getString(kBodyKey)};
  return cache->refresh().then(&c, [stored](const std::optional<RemoteJsonCache::Json>&) { return stored; });
}

// Parses the events again when the stored body changed.
void reparseWhenChanged(StateContainer& c, const StoredBody& stored) {
  if (stored.prefs && stored.prefs->getString(kBodyKey) != stored.before) c.invalidate(historyEventsProvider);
}
}  // namespace

Provider<std::shared_ptr<RemoteJsonCache>> historyCacheProvider(
    "historyCache", [](Ref<std::shared_ptr<RemoteJsonCache>>& ref) {
      return remoteJsonCacheFor(ref, QStringLiteral("/v1/history"), QStringLiteral("history"), 7 * 24h);
    });

Provider<HistoryEvents> historyEventsProvider("historyEvents", [](Ref<HistoryEvents>& ref) {
  const auto& cache = ref.watch(historyCacheProvider);
  try {
    // Without a cache the parser gets no document and gives an empty list.
    return parseHistory(cache ? cache->cached() : std::nullopt);
  } catch (...) {
    diag(lcHistory(), "events failed", describeCurrentException());
    return HistoryEvents();
  }
});

Provider<HistoryEvents> todayHistoryProvider("todayHistory", [](Ref<HistoryEvents>& ref) {
  const HistoryEvents& events = ref.watch(historyEventsProvider);
  const HijriCalendar& today = ref.watch(hijriTodayProvider);
  return eventsOn(events, today.hMonth, today.hijriDay);
});

QFuture<void> refreshHistory(StateContainer& container) {
  StateContainer* c = &container;
  return endChain(startChain()
                      .then(c, [c] { return revalidateDocument(*c); })
                      .unwrap()
                      .then(c, [c](const StoredBody& stored) { reparseWhenChanged(*c, stored); }),
                  c, lcHistory(), "refresh failed");
}
