/*
 * Follows the current recitation controller and copies its playback into the values the player
 * shows. start() makes the lasting connections and calls attach(), which subscribes to one
 * controller at a time; each playbackChanged then runs update(). Actions go the other way,
 * straight to the controller, and do nothing when there is none, so the shown state changes only
 * once the controller publishes it. The offer for an empty player is kept apart, in updateOffer(),
 * and depends on the last read place and the language.
 */
#include "app/features/quran_audio/presentation/audio_mini_player_model.h"

#include "app/domain/quran/last_read_repo.h"
#include "app/domain/quran/surah_index.h"
#include "app/features/quran_audio/presentation/mini_player_rules.h"
#include "app/l10n/localization_scope.h"

AudioMiniPlayerModel::AudioMiniPlayerModel(QObject* parent) : ViewModel(parent) { start(); }

AudioMiniPlayerModel::AudioMiniPlayerModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  start();
}

void AudioMiniPlayerModel::start() {
  connect(container().cell(quranAudioControllerProvider), &CellBase::changed, this, [this] { attach(); });
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, [this] {
    // The test that skips the queue rows in update() does not look at the language, so the rows
    // must be marked stale here or they would keep the old surah names.
    _queueBuilt = false;
    update();
    updateOffer();
  });
  onChange([this] { updateOffer(); }, lastReadProvider);
  attach();
}

void AudioMiniPlayerModel::updateOffer() {
  const std::optional<LastRead>& r = read(lastReadProvider);
  // No last read place, or a surah number the index does not know, falls back to surah 1.
  const SurahMeta* meta = r ? SurahIndex::find(r->surah) : nullptr;
  _offerSurah = meta ? r->surah : 1;
  _offerName.set(SurahIndex::byNumber(_offerSurah).titleFor(LocalizationScope::instance()->language()));
}

void AudioMiniPlayerModel::startRecitation() {
  if (auto* c = controller()) c->playSurah(_offerSurah);
}

void AudioMiniPlayerModel::attach() {
  // The old controller's connection goes first; otherwise a replaced controller that is still
  // alive would keep triggering update().
  disconnect(_sub);
  _controller = read(quranAudioControllerProvider);
  if (_controller) {
    _sub = connect(_controller.get(), &QuranAudioController::playbackChanged, this, [this] { update(); });
  }
  // A new controller may have the same index and playing state as the old one, so the rows are
  // rebuilt without comparing.
  _queueBuilt = false;
  update();
}

QuranAudioController* AudioMiniPlayerModel::controller() const { return _controller.get(); }

void AudioMiniPlayerModel::update() {
  const QuranPlayback& p = _controller ? _controller->playback() : QuranPlayback::idle();
  _shown.set(p.surah.has_value());
  // Wider than shown: a queue with no current surah counts as loaded too.
  _loaded.set(p.surah.has_value() || !p.queue.isEmpty());
  const QString language = LocalizationScope::instance()->language();
  const SurahMeta* meta = p.surah ? SurahIndex::find(*p.surah) : nullptr;
  _title.set(meta ? meta->titleFor(language) : QString());
  _detail.set(mini_player::detailText(p));
  _playing.set(p.playing);
  _progress.set(mini_player::progress(double(p.position.count()), double(p.duration.count())));
  _previousEnabled.set(mini_player::previousEnabled(p));
  _nextEnabled.set(mini_player::nextEnabled(p));
  _loopMode.set(mini_player::loopModeName(p.loopMode));
  _loopModeKey.set(mini_player::loopModeKey(p.loopMode));
  _sleepSet.set(p.sleep.has_value());
  const mini_player::SleepLine line = mini_player::sleepLine(p.sleep);
  _sleepLineKey.set(line.key);
  _sleepLeft.set(line.t);
  _checkedSleepRow.set(mini_player::checkedSleepRow(p.sleep));
  _queueLength.set(int(p.queue.size()));

  // The queue rows only change with the queue, the index or playing; position updates skip them.
  if (_queueBuilt && p.queue.isSharedWith(_lastQueue) && p.index == _lastIndex && p.playing == _lastPlaying) return;
  _queueBuilt = true;
  _lastQueue = p.queue;
  _lastIndex = p.index;
  _lastPlaying = p.playing;
  std::vector<QueueRow> rows;
  rows.reserve(size_t(p.queue.size()));
  for (int i = 0; i < p.queue.size(); ++i) {
    const QueueItem& item = p.queue.at(i);
    const SurahMeta* m = SurahIndex::find(item.surah);
    // With three items, index 1 and playing, only row 1 is both current and playing; paused, it is
    // current alone. A surah missing from the index gives an empty name and a count of 0.
    rows.push_back(QueueRow{mini_player::queueRowKey(item, i), i, item.surah, item.ayah.value_or(0),
                            m ? m->titleFor(language) : QString(), m ? m->ayahCount : 0, i == p.index,
                            i == p.index && p.playing});
  }
  _queue.set(rows);
}

QString AudioMiniPlayerModel::mmss(double seconds) { return mini_player::mmss(seconds); }

bool AudioMiniPlayerModel::wideLayout(double rowWidth) { return mini_player::wideLayout(rowWidth); }

bool AudioMiniPlayerModel::hasSecondLine(const QString& detail, bool wide, const QString& loopMode) {
  // An unknown loop mode name is treated as off, whereas setLoopMode() ignores such a name.
  return mini_player::hasSecondLine(detail, wide, mini_player::loopModeFromName(loopMode).value_or(LoopMode::off));
}

void AudioMiniPlayerModel::cycleLoop() {
  if (auto* c = controller()) c->cycleLoop();
}

void AudioMiniPlayerModel::setLoopMode(const QString& mode) {
  const auto m = mini_player::loopModeFromName(mode);
  if (auto* c = controller(); c && m) c->setLoopMode(*m);
}

void AudioMiniPlayerModel::previous() {
  if (auto* c = controller()) c->previous();
}

void AudioMiniPlayerModel::playPause() {
  auto* c = controller();
  if (!c) return;
  // Asks the controller for its state at the moment of the click instead of using the copy in
  // _playing.
  if (c->playback().playing) {
    c->pause();
  } else {
    c->resume();
  }
}

void AudioMiniPlayerModel::next() {
  if (auto* c = controller()) c->next();
}

void AudioMiniPlayerModel::stop() {
  if (auto* c = controller()) c->stop();
}

void AudioMiniPlayerModel::jumpToIndex(int index) {
  if (auto* c = controller()) c->jumpToIndex(index);
}

void AudioMiniPlayerModel::removeAt(int index) {
  if (auto* c = controller()) c->removeAt(index);
}

void AudioMiniPlayerModel::reorder(int oldIndex, int newIndex) {
  if (auto* c = controller()) c->reorder(oldIndex, newIndex);
}

void AudioMiniPlayerModel::setSleepMinutes(int minutes) {
  if (auto* c = controller()) c->setSleepTimer(std::chrono::minutes(minutes));
}

void AudioMiniPlayerModel::setSleepEndOfSurah() {
  // No duration, with the flag set, asks for a stop at the end of the surah; setSleepOff() passes
  // no duration and leaves the flag at its default.
  if (auto* c = controller()) c->setSleepTimer(std::nullopt, true);
}

void AudioMiniPlayerModel::setSleepOff() {
  if (auto* c = controller()) c->setSleepTimer(std::nullopt);
}
