#pragma once

#include <QString>

#include <array>

// The tasbih counter: five phrases counted in rounds. Reaching a phrase's target completes a round
// and moves on to the next phrase (the last stays). The third phrase is said 33 or 34 times (the
// closing variant, the one stored choice). Counts, the selection and the round live while the
// screen is open. The machine is pure: a tap answers the touch feedback it asks for.
namespace tasbih {

struct Preset {
  QString arabic;
  QString transliteration;
  int target = 0;
};

constexpr int kPresetCount = 5;

// The five phrases in their fixed order; the third's target is 33 with `closer33`, else 34.
std::array<Preset, kPresetCount> presets(bool closer33);

// What a tap asks of the device; all false when the vibrate setting is off.
struct Feedback {
  bool click = false;      // a selection click and a 20 ms buzz
  bool roundDone = false;  // a heavy impact and an 80 ms buzz at amplitude 200
  friend bool operator==(const Feedback&, const Feedback&) = default;
};

class State {
 public:
  int selected() const { return _selected; }
  int round() const { return _round; }
  bool closer33() const { return _closer33; }
  int count(int preset) const { return _counts.at(std::size_t(preset)); }
  int count() const { return count(_selected); }
  Preset preset() const { return presets(_closer33)[std::size_t(_selected)]; }
  int target() const { return preset().target; }
  // The selected phrase's count over its target (below 1: a full round starts again at 0).
  double progress() const;

  // One count on the selected phrase; a completed round clears it, adds a round and selects the
  // next phrase (not past the last).
  Feedback tap(bool vibrate);
  // Clears the selected phrase's count and starts again at round 1.
  void reset();
  // Another phrase; every count stays.
  void select(int preset);
  // The closing variant; the third phrase's count starts again.
  void setCloser33(bool closer33);

 private:
  bool _closer33 = true;
  int _selected = 0;
  int _round = 1;
  std::array<int, kPresetCount> _counts{};
};

}  // namespace tasbih
