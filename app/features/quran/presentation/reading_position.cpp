/*
 * Follows the reader through a surah in steps that run after a frame, when the list's items can be
 * measured. Calls that need a measurement set a flag or a value and ask for a frame; afterFrame
 * then does the first placement, the seek, the end check, the recording of the visible ayah and
 * the follow, in that order. Recording stays shut until the first scroll is done, so ayahs passed
 * on the way are not taken as read. The tracked ayah lives in _persist, outside the notifying
 * values, so its signal is sent by hand.
 */
#include "app/features/quran/presentation/reading_position.h"

#include <QLoggingCategory>
#include <QTimer>

#include <cmath>
#include <utility>

Q_LOGGING_CATEGORY(lcPosition, "tavrel.reader.position", QtInfoMsg)

using namespace surah_reader;

namespace {
constexpr double kReadingLine = 80;  // below the 56-pixel toolbar, which sits above the list
constexpr double kTargetFraction = 0.05;
constexpr double kFollowFraction = 0.18;
// In pixels: with a scroll range of 5000, scrolled takes the end as reached from offset 4960 on.
constexpr double kEndSlack = 40;
}  // namespace

ReadingPosition::ReadingPosition(std::function<QDateTime()> now, QObject* parent)
    : QObject(parent), _now(std::move(now)) {
  _persistLater.setSingleShot(true);
  connect(&_persistLater, &QTimer::timeout, this, &ReadingPosition::persistVisible);
}

void ReadingPosition::start(int surah, int ayahCount, int target) {
  // Surah 0 means nothing was open: the state is still fresh, so there is nothing to reset and
  // only the study ayah is set.
  const bool first = _surah == 0;
  if (!first) {
    _probe.reset();
    _initialScrollDone.set(false);
    _seek = {};
    _seekRunning = false;
    _seekAfterFrame = false;
    _firstFrameDone = false;
    _persistScheduled = false;
    _persistLater.stop();
    _followAyah = 0;
    _persist = {};
    emit trackedAyahChanged();
    _reachedEnd.set(false);
    _markedRead = false;
    _loaded = false;
  }
  _surah = surah;
  _ayahCount = ayahCount;
  _target = target;
  if (first) _studyAyah.set(_target > 0 ? _target : 1);
}

void ReadingPosition::setTarget(int target) {
  _target = target;
  // After the first frame a new target starts no scroll, but a seek still running reads _target on
  // each attempt and turns to it.
  if (!_firstFrameDone) _studyAyah.set(_target > 0 ? _target : 1);
}

void ReadingPosition::setLoaded(bool loaded) {
  _loaded = loaded;
  if (loaded) requestFrame();
}

void ReadingPosition::follow(int ayah) {
  _followAyah = ayah;
  requestFrame();
}

void ReadingPosition::attach(QQuickItem* list) {
  _probe.attach(list);
  requestFrame();
}

void ReadingPosition::registerItem(int ayah, QQuickItem* item) {
  _probe.registerItem(ayah, item);
  requestFrame();
}

void ReadingPosition::requestFrame() {
  _probe.requestFrame(this, [this] { afterFrame(); });
}

void ReadingPosition::setTracked(int ayah) {
  // Leaves the rest of _persist as it is, and sends no signal for an unchanged ayah.
  if (_persist.tracked == ayah) return;
  _persist.tracked = ayah;
  emit trackedAyahChanged();
}

void ReadingPosition::reveal(int ayah, double fraction, double offset) {
  _revealAyah = ayah;
  _revealFraction = fraction;
  emit animateTo(offset);
}

void ReadingPosition::afterFrame() {
  // Items may register before the text is there; their frames do nothing until setLoaded asks for
  // another.
  if (!_loaded) return;
  if (!_firstFrameDone) {
    _firstFrameDone = true;
    setTracked(_target > 0 ? _target : 1);
    if (_khatam) writeLastRead(_persist.tracked);
    // The list opens at its top, so ayah 1 or no target needs no scroll and recording may begin at
    // once.
    if (_target <= 1) {
      _initialScrollDone.set(true);
    } else {
      _seekRunning = true;
      _seekAfterFrame = true;
    }
    persistVisible();
  }
  if (_seekAfterFrame) {
    _seekAfterFrame = false;
    runSeek();
  }
  // Measured after the seek, which may just have moved the list.
  const Geometry g = geometry();
  // Only a laid-out list tells whether the surah fits (before that it has no height to scroll).
  if (_khatam && !_reachedEnd && g.attached && !g.built.empty() && surah_reader::reachedEnd(g.offset, g.maxExtent)) {
    reachEnd();
  }
  if (_persistScheduled) {
    _persistScheduled = false;
    persistVisible();
  }
  // Taken once: a recited ayah whose item is not built in this frame is dropped, not sought.
  if (const int ayah = std::exchange(_followAyah, 0)) {
    for (const AyahBox& b : g.built) {
      if (b.ayah == ayah) reveal(ayah, kFollowFraction, revealOffset(g, b.top, kFollowFraction));
    }
  }
}

void ReadingPosition::runSeek() {
  // A wait timer may fire after a new surah has ended the seek.
  if (!_seekRunning) return;
  const Geometry g = geometry();
  const SeekAction action = seekAttempt(_seek, _target, g);
  qCDebug(lcPosition) << "seek" << _seek.attempts << "kind" << action.kind << "to" << action.offset << "at" << g.offset
                      << "max" << g.maxExtent << "built" << (g.built.empty() ? 0 : g.built.front().ayah)
                      << (g.built.empty() ? 0 : g.built.back().ayah) << "step" << _seek.step;
  switch (action.kind) {
    case SeekAction::reveal:
      _seekRunning = false;
      reveal(_target, kTargetFraction, action.offset);
      // Set as the animation begins, not when it ends; from here on scrolling is recorded.
      _initialScrollDone.set(true);
      if (_khatam) writeLastRead(_target);
      setTracked(_target);
      return;
    case SeekAction::wait: QTimer::singleShot(32, this, [this] { runSeek(); }); return;
    case SeekAction::jump:
      _probe.setOffset(action.offset);
      // The items around the new offset exist only after the next frame, so the next attempt waits
      // for it.
      _seekAfterFrame = true;
      requestFrame();
      return;
    case SeekAction::giveUp:
      _seekRunning = false;
      _initialScrollDone.set(true);
      return;
  }
}

void ReadingPosition::scrolled() {
  if (_khatam && !_reachedEnd) {
    const Geometry g = geometry();
    // A list with no scroll range is left to afterFrame, which also checks that items are laid
    // out.
    if (g.attached && g.maxExtent > 0 && g.offset >= g.maxExtent - kEndSlack) reachEnd();
  }
  // However many scroll signals come before the next frame, they lead to one measurement.
  if (_persistScheduled) return;
  _persistScheduled = true;
  requestFrame();
}

void ReadingPosition::animationFinished() {
  const int ayah = std::exchange(_revealAyah, 0);
  const Geometry g = geometry();
  for (const AyahBox& b : g.built) {
    if (b.ayah != ayah) continue;
    const double wanted = revealOffset(g, b.top, _revealFraction);
    // A difference under one pixel is left alone.
    if (std::abs(wanted - g.offset) >= 1) _probe.setOffset(wanted);
  }
}

void ReadingPosition::persistVisible() {
  if (!_initialScrollDone) return;
  const Geometry g = geometry();
  if (!g.attached) return;
  auto visible = visibleAyahAt(g.built, kReadingLine);
  if (!visible) return;
  _studyAyah.set(*visible);
  // At the end of a surah in khatam mode the last ayah is the one read, though its card never
  // rises to the reading line.
  if (_khatam && _reachedEnd && surah_reader::reachedEnd(g.offset, g.maxExtent)) visible = _ayahCount;
  // The study ayah above has already moved; only the tracked ayah and the saved position keep to
  // the pause.
  if (!recordVisible(_persist, *visible, _now())) {
    // Where a scroll comes to rest is kept even when it arrives within the pause after the
    // last change.
    if (*visible != _persist.tracked && !_persistLater.isActive()) {
      _persistLater.start(std::max(std::chrono::milliseconds(1), recordWait(_persist, _now())));
    }
    return;
  }
  emit trackedAyahChanged();
  if (!_khatam) return;
  writeLastRead(*visible);
  if (*visible >= _ayahCount) reachEnd();
}

void ReadingPosition::reachEnd() {
  if (_reachedEnd) return;
  _reachedEnd.set(true);
  // Reaching the end (by scrolling, or because the surah fits) reads the surah to its last ayah:
  // the position is saved there and the surah counts as read, once per visit.
  if (_persist.tracked != _ayahCount) {
    setTracked(_ayahCount);
    writeLastRead(_ayahCount);
  }
  markRead();
}

void ReadingPosition::writeLastRead(int ayah) {
  if (_surah == 0 || ayah < 1 || ayah > _ayahCount) return;
  if (_writes.saveLastRead) _writes.saveLastRead(_surah, ayah);
}

void ReadingPosition::markRead() {
  if (_surah == 0 || _markedRead) return;
  // Shared by reachEnd and the reader's move to a later surah, so both together write one reading.
  _markedRead = true;
  if (_writes.markSurahRead) _writes.markSurahRead(_surah);
}

void ReadingPosition::tapAyah(int ayah) {
  if (ayah < 1 || ayah > _ayahCount) return;
  _studyAyah.set(ayah);
  setTracked(ayah);
  if (_khatam) writeLastRead(ayah);
}

void ReadingPosition::setStudyAyah(int ayah) {
  if (ayah >= 1 && ayah <= _ayahCount) _studyAyah.set(ayah);
}
