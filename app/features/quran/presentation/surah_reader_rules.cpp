/*
 * Turns laid-out ayah boxes, scroll offsets, clock values and playback into the reader's
 * decisions: which ayah is being read, where to scroll next, when to record the position and how a
 * card is coloured. The functions scroll and save nothing themselves. What must last between calls
 * sits in Seek, Persist and Follow, which the caller keeps and passes by reference. A seek is a
 * loop run from outside: each seekAttempt gets fresh geometry and returns one action, until that
 * is reveal or giveUp.
 */
#include "app/features/quran/presentation/surah_reader_rules.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme.h"
#include "app/domain/quran_audio/quran_audio_controller.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace surah_reader {

namespace {
constexpr double kMinStep = 300;
constexpr double kEndSlack = 40;
constexpr auto kThrottle = std::chrono::milliseconds(400);
}  // namespace

// The span includes gaps between items: tops 0 and 110 with heights of 100 give 210 / 2 = 105.
std::optional<double> builtAyahHeight(const std::vector<AyahBox>& built) {
  if (built.size() < 2) return std::nullopt;
  double top = built.front().top;
  double bottom = built.front().top + built.front().height;
  for (const AyahBox& b : built) {
    top = std::min(top, b.top);
    bottom = std::max(bottom, b.top + b.height);
  }
  return (bottom - top) / double(built.size());
}

// The boxes may come in any order. With tops -300, 80 and 500 and the line at 120, the item at 80
// wins.
std::optional<int> visibleAyahAt(const std::vector<AyahBox>& built, double readingLine) {
  std::optional<AyahBox> best;
  for (const AyahBox& b : built) {
    if (b.top > readingLine) continue;
    if (!best || b.top > best->top) best = b;
  }
  return best ? std::optional<int>(best->ayah) : std::nullopt;
}

bool reachedEnd(double offset, double maxExtent) { return maxExtent <= 0 || offset >= maxExtent - kEndSlack; }

double revealOffset(const Geometry& g, double itemTop, double fraction) {
  // Adding the offset turns a viewport position into a content position: 1000 + 600 - 0.05 * 800 =
  // 1560. The inner max keeps the upper bound from dropping below 0, which std::clamp does not
  // allow.
  return std::clamp(g.offset + itemTop - fraction * g.viewport, 0.0, std::max(0.0, g.maxExtent));
}

SeekAction seekAttempt(Seek& seek, int target, const Geometry& g) {
  // Counted before anything else, so waits use up attempts too.
  if (++seek.attempts > Seek::kMaxAttempts) return {SeekAction::giveUp};
  for (const AyahBox& b : g.built) {
    if (b.ayah == target) return {SeekAction::reveal, revealOffset(g, b.top, 0.05)};
  }
  if (!g.attached) return {SeekAction::wait};

  std::optional<int> lowest;
  int highest = 0;
  for (const AyahBox& b : g.built) {
    lowest = lowest ? std::min(*lowest, b.ayah) : b.ayah;
    highest = std::max(highest, b.ayah);
  }
  const bool upward = lowest && target < *lowest;
  // A change of direction means the target was passed, so the step halves: 2400, 1200, 600, then
  // 300 at the least.
  if (upward != seek.upward) {
    seek.upward = upward;
    seek.step = std::clamp(seek.step / 2, kMinStep, Seek::kStartStep);
  }
  double distance = seek.step;
  if (!upward) {
    const auto estimate = builtAyahHeight(g.built);
    if (estimate && highest > 0 && highest < target) {
      // With ayah 20 the highest built, target 120 and a mean height of 150, this jumps 100 * 150
      // * 0.9 = 13500 instead of 2400, landing short of the estimate.
      distance = std::max(distance, double(target - highest) * *estimate * 0.9);
    }
  } else {
    distance = -distance;
  }
  const double next = std::clamp(g.offset + distance, 0.0, std::max(0.0, g.maxExtent));
  if (std::abs(next - g.offset) >= 0.5) {
    seek.stalls = 0;
    return {SeekAction::jump, next};
  }
  // The offset is pinned at an end of the range. Jumping in place gives the list another frame to
  // change; the fifth stall in a row ends the seek.
  if (++seek.stalls > Seek::kMaxStalls) return {SeekAction::giveUp};
  return {SeekAction::jump, g.offset};
}

bool recordVisible(Persist& persist, int visible, const QDateTime& now) {
  if (visible == persist.tracked) return false;
  // A refusal leaves persist untouched, so the same ayah can still be recorded by a later call.
  if (persist.lastSave.msecsTo(now) < kThrottle.count()) return false;
  persist.tracked = visible;
  persist.lastSave = now;
  return true;
}

std::chrono::milliseconds recordWait(const Persist& persist, const QDateTime& now) {
  return std::max(std::chrono::milliseconds(0), kThrottle - std::chrono::milliseconds(persist.lastSave.msecsTo(now)));
}

std::optional<int> recitingAyah(bool reciteAlong, int surah, const QuranPlayback& playback) {
  if (!reciteAlong || playback.surah != surah || !playback.playing) return std::nullopt;
  return playback.ayah;
}

bool followRecitation(Follow& follow, std::optional<int> reciting, const QDateTime& now) {
  if (!reciting || reciting == follow.followed) return false;
  // Remembered even while held, so an ayah skipped during a hold is not scrolled to once the hold
  // ends; the next one is.
  follow.followed = reciting;
  return !follow.hold || now > *follow.hold;
}

QColor overlay(const QColor& under, const QColor& over, double opacity) {
  auto mix = [opacity](double a, double b) { return a + (b - a) * opacity; };
  return QColor::fromRgbF(float(mix(under.redF(), over.redF())), float(mix(under.greenF(), over.greenF())),
                          float(mix(under.blueF(), over.blueF())), under.alphaF());
}

CardStyle cardStyle(bool paper, bool selected, bool recited, bool target, const CardPalette& palette) {
  const QColor cream = Theme::paperCream();
  const QColor gold = Theme::gold();
  const QColor darkGold = Theme::paperDarkGold();
  const QColor mutedGold = Theme::paperMutedGold();
  const QColor ink = Theme::paperInk();
  auto withAlpha = [](const QColor& c, double a) { return AppTheme::withAlpha(c, float(a)); };
  // Paper in the dark theme is the dimmed paper: a dark card like the others, warm and gold-edged.
  const bool lightCard = !palette.dark;
  const QColor base = paper ? (palette.dark ? Theme::paperDim() : cream) : palette.surface;
  const QColor baseBorder = paper ? withAlpha(gold, 0.35) : palette.outline;
  CardStyle style{QStringLiteral("base"), base, baseBorder, 1};
  if (selected) {
    style = {QStringLiteral("selected"), overlay(base, palette.primary, 0.12), palette.primary, 1.5};
  } else if (recited) {
    style = {QStringLiteral("recited"), overlay(base, gold, paper ? 0.10 : 0.08), withAlpha(gold, 0.9), 1.5};
  } else if (target) {
    style = {QStringLiteral("target"), base, withAlpha(gold, 0.8), 1.5};
  }
  // The accents depend on the theme alone, not on paper.
  style.reference = lightCard ? darkGold : gold;
  style.ink = paper ? (palette.dark ? cream : ink) : palette.text;
  // The muted gold reads at under 3:1 on a light card; the dark gold stands in for it there.
  style.action = lightCard ? darkGold : mutedGold;
  return style;
}

}  // namespace surah_reader
