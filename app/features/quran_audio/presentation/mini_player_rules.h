#pragma once

#include "app/domain/quran_audio/quran_audio_controller.h"

#include <QString>

#include <chrono>
#include <optional>

// Rules of the recitation bar, kept out of QML so they can be tested without a window.
namespace mini_player {

// The row is wide (all buttons) from this width on, narrow (menu) below it.
inline constexpr double kWideRowWidth = 476;

// "m:ss" with the whole seconds rounded up: 61.0 → "1:01", 0.4 → "0:01", 899.2 → "15:00"; a
// non-finite or negative duration reads "0:00".
QString mmss(double seconds);
QString mmss(std::chrono::milliseconds duration);

// Position over duration, held to 0..1; 0 while the duration is zero, negative or not finite.
double progress(double positionMs, double durationMs);

// "2:255 · 3 / 12": surah:ayah when the current item is an ayah, then the place in the queue
// when it holds more than one item; empty for a lone whole surah.
QString detailText(const QuranPlayback& playback);

bool wideLayout(double rowWidth);
bool previousEnabled(const QuranPlayback& playback);
bool nextEnabled(const QuranPlayback& playback);
// Whether the title has a second line (the detail text, or the loop icon in the narrow row).
bool hasSecondLine(const QString& detail, bool wide, LoopMode loopMode);

// "off", "one", "all" and back; the text-table key of the mode's name ("loopModeOne").
QString loopModeName(LoopMode mode);
std::optional<LoopMode> loopModeFromName(const QString& name);
QString loopModeKey(LoopMode mode);

// The line under the bar while a sleep timer runs: its text key and the {t} value.
struct SleepLine {
  QString key;  // "sleepTimerStopsAfterSurah" or "sleepTimerStopsIn"; empty without a timer
  QString t;
  friend bool operator==(const SleepLine&, const SleepLine&) = default;
};
SleepLine sleepLine(const std::optional<SleepTimer>& sleep);

// Which row of the sleep sheet carries the check mark: "sleep-surah", "sleep-off" or none (a
// running minute timer checks no row).
QString checkedSleepRow(const std::optional<SleepTimer>& sleep);

// The element key of a queue row: "2-255-4", "19-all-0".
QString queueRowKey(const QueueItem& item, int index);

}  // namespace mini_player
