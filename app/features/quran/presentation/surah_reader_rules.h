#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

struct QuranPlayback;

// The reader's rules on plain values: what the screen decides from the geometry of the ayah items
// that exist, the clock and the recitation. Coordinates are the list's viewport coordinates
// (y = 0 is the top of the visible list), offsets run from 0 to the maximum scroll extent.
namespace surah_reader {

// One built ayah item, laid out.
struct AyahBox {
  int ayah = 0;
  double top = 0;
  double height = 0;
  bool operator==(const AyahBox&) const = default;
};

struct Geometry {
  bool attached = false;  // the list exists and is laid out
  double offset = 0;
  double maxExtent = 0;
  double viewport = 0;
  std::vector<AyahBox> built;
};

// The mean height of a built item: (largest bottom − smallest top) / number of items, with at
// least two items; none otherwise.
std::optional<double> builtAyahHeight(const std::vector<AyahBox>& built);

// The last item whose top has passed the reading line: the greatest top not below it.
std::optional<int> visibleAyahAt(const std::vector<AyahBox>& built, double readingLine);

// The end of the surah is reached when nothing scrolls or the offset is within 40 pixels of the end.
bool reachedEnd(double offset, double maxExtent);

// The offset that puts an item's top `fraction` down the viewport, within the scroll range.
double revealOffset(const Geometry& g, double itemTop, double fraction);

// The seek that brings the target ayah into view, one attempt at a time.
struct Seek {
  static constexpr double kStartStep = 2400;
  static constexpr int kMaxAttempts = 400;
  static constexpr int kMaxStalls = 4;
  double step = kStartStep;
  bool upward = false;
  int stalls = 0;
  int attempts = 0;
};

struct SeekAction {
  enum Kind {
    reveal,  // the target is built: animate to `offset` (its top 5 % down); done
    wait,    // the list has no position yet: try again in 32 ms
    jump,    // jump to `offset`, try again after the next frame
    giveUp,  // the seek ends without reaching the target
  };
  Kind kind = giveUp;
  double offset = 0;
  bool operator==(const SeekAction&) const = default;
};

SeekAction seekAttempt(Seek& seek, int target, const Geometry& g);

// The reading position follows the visible ayah at most once per 400 ms.
struct Persist {
  int tracked = -1;
  QDateTime lastSave = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
};
// True when `visible` is recorded now (and `persist` moved on to it).
bool recordVisible(Persist& persist, int visible, const QDateTime& now);
// How long until a new ayah is recorded again (zero when it would be now).
std::chrono::milliseconds recordWait(const Persist& persist, const QDateTime& now);

// Recite-along: the ayah that the recitation is on, when it is this surah and playing.
std::optional<int> recitingAyah(bool reciteAlong, int surah, const QuranPlayback& playback);

// A newly recited ayah is followed (remembered); it is scrolled to unless a user's scroll holds
// the follow. Returns whether to scroll to it.
struct Follow {
  std::optional<int> followed;
  std::optional<QDateTime> hold;
};
bool followRecitation(Follow& follow, std::optional<int> reciting, const QDateTime& now);

// Card colours, by precedence: selected > recited > target > base.
struct CardStyle {
  QString state;  // "selected", "recited", "target", "base"
  QColor background;
  QColor border;
  double borderWidth = 1;
  QColor reference;  // the S:A line and the transliteration
  QColor ink;        // the Arabic and the translation
  QColor action;     // the action icons at rest
  bool operator==(const CardStyle&) const = default;
};
struct CardPalette {
  QColor surface, outline, primary, text;
  bool dark = false;
};
CardStyle cardStyle(bool paper, bool selected, bool recited, bool target, const CardPalette& palette);

// `over` laid over `under` at `opacity`.
QColor overlay(const QColor& under, const QColor& over, double opacity);

}  // namespace surah_reader
