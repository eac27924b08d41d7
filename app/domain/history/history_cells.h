#pragma once

#include "app/core/remote/remote_json_cache.h"
#include "app/core/state/state_container.h"
#include "app/domain/history/history_event.h"

#include <QFuture>

#include <memory>

// The history document "/v1/history" kept in the preferences ("history.v1.*", 7 days); null
// while the preferences are not there.
extern Provider<std::shared_ptr<RemoteJsonCache>> historyCacheProvider;

// The events of the stored document, parsed once per stored body (refreshHistory rebuilds the
// cell when the body changed).
extern Provider<HistoryEvents> historyEventsProvider;

// The events of today's corrected Hijri day, by year.
extern Provider<HistoryEvents> todayHistoryProvider;

// Revalidates the stored document and re-reads the events when the stored body changed. A failure
// ends it with one diagnostic line.
QFuture<void> refreshHistory(StateContainer& container);
