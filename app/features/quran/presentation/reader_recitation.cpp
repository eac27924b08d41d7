/*
 * Mirrors the recitation player's state for the reader and decides when the page should follow the
 * recited ayah. Changes of controller, surah, recite-along or playback all run through update(),
 * which emits followAyah when the recited ayah changes and the follow rules allow it. The clock is
 * passed in, so the hold after a scroll is measured against it.
 */
#include "app/features/quran/presentation/reader_recitation.h"

#include "app/domain/quran_audio/quran_audio_controller.h"

#include <chrono>
#include <utility>

namespace {
// How long a user's scroll holds back following.
constexpr auto kHold = std::chrono::seconds(10);
}  // namespace

ReaderRecitation::ReaderRecitation(std::function<QDateTime()> now, QObject* parent)
    : QObject(parent), _now(std::move(now)) {}

ReaderRecitation::~ReaderRecitation() { disconnect(_playbackConnection); }

// The controller publishes every change (positions too) through playbackChanged.
void ReaderRecitation::setController(std::shared_ptr<QuranAudioController> controller) {
  if (controller != _controller) {
    disconnect(_playbackConnection);
    _controller = std::move(controller);
    if (_controller) {
      _playbackConnection =
          connect(_controller.get(), &QuranAudioController::playbackChanged, this, [this] { update(); });
    }
  }
  update();
}

void ReaderRecitation::setSurah(int surah, int ayahCount) {
  if (surah == _surah) return;
  _surah = surah;
  _ayahCount = ayahCount;
  // A hold left from the previous surah must not delay following in the new one.
  _follow = {};
  update();
}

void ReaderRecitation::setReciteAlong(bool on) {
  if (on == _reciteAlong) return;
  _reciteAlong = on;
  update();
}

void ReaderRecitation::update() {
  if (!_controller) return;
  const QuranPlayback& p = _controller->playback();
  // Zero stands for "none" here, as surahs and ayahs count from 1.
  _playbackSurah.set(p.surah.value_or(0));
  _playbackAyah.set(p.ayah.value_or(0));
  _playing.set(p.playing);
  _loopTotal.set(p.loopTotal);
  // Position updates arrive here too, so following is considered only when the recited ayah itself
  // has changed, not on every tick.
  if (_reciting.set(surah_reader::recitingAyah(_reciteAlong, _surah, p))) {
    if (followRecitation(_follow, _reciting.get(), _now())) emit followAyah(recitingAyah());
  }
}

// Each scroll restarts the hold: one at 12:00:00 holds until 12:00:10, another at 12:00:06 moves
// that to 12:00:16.
void ReaderRecitation::userScrolled() { _follow.hold = _now().addMSecs(std::chrono::milliseconds(kHold).count()); }

void ReaderRecitation::recitationButton() {
  if (!_controller || _surah == 0) return;
  const QuranPlayback& p = _controller->playback();
  // Playback that names an ayah does not count as the whole surah, so the button then starts the
  // surah instead of pausing.
  const bool current = p.surah == _surah && !p.ayah;
  if (current && p.playing) {
    _controller->pause();
  } else if (current) {
    _controller->resume();
  } else {
    _controller->playSurah(_surah);
  }
}

void ReaderRecitation::playFromAyah(int ayah) {
  if (!_controller || _surah == 0 || ayah < 1 || ayah > _ayahCount) return;
  const QuranPlayback& p = _controller->playback();
  // Only an ayah that is sounding is paused; tapped again while paused, it goes through playAyah,
  // not resume.
  if (p.surah == _surah && p.ayah == ayah && p.playing) {
    _controller->pause();
  } else {
    _controller->playAyah(_surah, ayah);
  }
}
