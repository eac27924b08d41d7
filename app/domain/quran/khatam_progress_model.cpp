/*
 * Ties the khatam view model to the state providers and hands its operations to the repositories.
 * Both constructors run setUp, which makes each held value or list follow its provider and watches
 * for a new event stream. The operations leave the held values alone; their effects come back
 * through the followed providers.
 */
#include "app/domain/quran/khatam_progress_model.h"

#include "app/core/viewmodel/js_promise.h"

Q_LOGGING_CATEGORY(lcKhatam, "tavrel.khatam")

KhatamProgressModel::KhatamProgressModel(QObject* parent) : ViewModel(parent) { setUp(); }

KhatamProgressModel::KhatamProgressModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  setUp();
}

void KhatamProgressModel::setUp() {
  follow(_stats, khatamStatsProvider);
  follow(_lastRead, lastReadProvider);
  // An empty optional means no answer yet and shows as an empty list.
  follow(_reads, khatamAllReadsProvider,
         [](const std::optional<std::vector<SurahRead>>& rows) { return rows.value_or(std::vector<SurahRead>()); });
  follow(_completions, khatamCompletionsProvider, [](const std::optional<std::vector<KhatamCompletion>>& rows) {
    return rows.value_or(std::vector<KhatamCompletion>());
  });
  onChange([this] { listenToEvents(); }, khatamEventsProvider);
}

// The events of the current repository; a new repository brings a new stream.
void KhatamProgressModel::listenToEvents() {
  auto events = read(khatamEventsProvider);
  if (events == _events) return;
  // Operations under way can keep a replaced repository's stream alive, so without this its late
  // events would still come out of this model.
  disconnect(_startedConnection);
  disconnect(_completedConnection);
  _events = std::move(events);
  // Without a stream both connections stay cut until the provider changes again.
  if (!_events) return;
  _startedConnection =
      connect(_events.get(), &KhatamEventStream::cycleStarted, this, &KhatamProgressModel::cycleStarted);
  _completedConnection =
      connect(_events.get(), &KhatamEventStream::cycleCompleted, this, &KhatamProgressModel::cycleCompleted);
}

const KhatamStats& KhatamProgressModel::stats() const {
  // Static, so the reference handed out before the first answer stays valid.
  static const KhatamStats none;
  return _stats.get() ? *_stats.get() : none;
}

QJSValue KhatamProgressModel::markSurahRead(int surah) {
  return jsPromise(this, read(khatamRepoProvider)->markSurahRead(surah), lcKhatam(), "recording a reading failed");
}

// Position 5 records readings of surahs 1 to 4, and a failure among them stops the later ones.
QJSValue KhatamProgressModel::setCurrentPosition(int surah) {
  return jsPromise(this, read(khatamRepoProvider)->setCurrentPosition(surah), lcKhatam(),
                   "setting the position failed");
}

QJSValue KhatamProgressModel::resetCycle() {
  return jsPromise(this, read(khatamRepoProvider)->resetCycle(), lcKhatam(), "reset failed");
}

QJSValue KhatamProgressModel::saveLastRead(int surah, int ayah) {
  return jsPromise(this, read(lastReadRepoProvider)->save(surah, ayah), lcKhatam(), "saving the position failed");
}

QJSValue KhatamProgressModel::weeklySurahGoalDone(int surah) {
  return jsPromise(this, read(khatamRepoProvider)->weeklySurahGoalDone(surah), lcKhatam(), "weekly goal failed",
                   [](QJSEngine&, bool done) { return QJSValue(done); });
}

QJSValue KhatamProgressModel::todayGoalJuzTenths() {
  return jsPromise(this, read(khatamRepoProvider)->todayGoalJuzTenths(), lcKhatam(), "daily goal failed",
                   [](QJSEngine&, int tenths) { return QJSValue(tenths); });
}
