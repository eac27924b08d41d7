#include "app/features/history/data/history_cells.h"

#include "app/core/hijri/hijri_cells.h"
#include "app/core/storage/prefs_store.h"

#include <QPointer>
#include <QPromise>

using namespace std::chrono_literals;

namespace {
const QString kBodyKey = QStringLiteral("history.v1.body");
}

Provider<std::shared_ptr<RemoteJsonCache>> historyCacheProvider(
    "historyCache", [](Ref<std::shared_ptr<RemoteJsonCache>>& ref) {
      return remoteJsonCacheFor(ref, QStringLiteral("/v1/history"), QStringLiteral("history"), 7 * 24h);
    });

Provider<HistoryEvents> historyEventsProvider("historyEvents", [](Ref<HistoryEvents>& ref) {
  const auto& cache = ref.watch(historyCacheProvider);
  try {
    return parseHistory(cache ? cache->cached() : std::nullopt);
  } catch (...) {
    return HistoryEvents();
  }
});

Provider<HistoryEvents> todayHistoryProvider("todayHistory", [](Ref<HistoryEvents>& ref) {
  const HistoryEvents& events = ref.watch(historyEventsProvider);
  const HijriCalendar& today = ref.watch(hijriTodayProvider);
  return eventsOn(events, today.hMonth, today.hijriDay);
});

QFuture<void> refreshHistory(StateContainer& container) {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  const QFuture<void> future = promise->future();
  try {
    const auto prefs = container.read(sharedPrefsProvider);
    const auto cache = container.read(historyCacheProvider);
    if (!prefs || !cache) {
      promise->finish();
      return future;
    }
    const auto before = prefs->getString(kBodyKey);
    const QPointer<StateContainer> guard(&container);
    cache->refresh()
        .then(&container,
              [guard, prefs, before, promise](const std::optional<RemoteJsonCache::Json>&) {
                try {
                  if (guard && prefs->getString(kBodyKey) != before) guard->invalidate(historyEventsProvider);
                } catch (...) {
                }
                promise->finish();
              })
        .onFailed(&container, [promise] { promise->finish(); });
  } catch (...) {
    promise->finish();
  }
  return future;
}
