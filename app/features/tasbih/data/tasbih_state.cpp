/*
 * Keeps the counting rules of the tasbih; targets are looked up from presets() on each use, so
 * they follow the closing variant at once.
 */
#include "app/features/tasbih/data/tasbih_state.h"

#include <algorithm>

namespace tasbih {

std::array<Preset, kPresetCount> presets(bool closer33) {
  return {{
      {QStringLiteral("سُبْحَانَ ٱللَّه"), QStringLiteral("Subḥān Allāh"), 33},
      {QStringLiteral("ٱلْحَمْدُ لِلَّه"), QStringLiteral("Alḥamdulillāh"), 33},
      {QStringLiteral("ٱللَّهُ أَكْبَر"), QStringLiteral("Allāhu Akbar"), closer33 ? 33 : 34},
      {QStringLiteral("لَا إِلَٰهَ إِلَّا ٱللَّه"), QStringLiteral("Lā ilāha illā Allāh"), 100},
      {QStringLiteral("أَسْتَغْفِرُ ٱللَّه"), QStringLiteral("Astaghfirullāh"), 100},
  }};
}

double State::progress() const { return std::clamp(double(count()) / double(target()), 0.0, 1.0); }

Feedback State::tap(bool vibrate) {
  Feedback feedback{.click = vibrate};
  int& n = _counts[std::size_t(_selected)];
  n += 1;
  // With a target of 33, the 33rd tap gets past this line: the count returns to 0 and the round
  // goes up.
  if (n < target()) return feedback;
  n = 0;
  _round += 1;
  feedback.roundDone = vibrate;
  if (_selected < kPresetCount - 1) _selected += 1;
  return feedback;
}

void State::reset() {
  _counts[std::size_t(_selected)] = 0;
  _round = 1;
}

void State::select(int preset) {
  if (preset >= 0 && preset < kPresetCount) _selected = preset;
}

void State::setCloser33(bool closer33) {
  _closer33 = closer33;
  // Without this, a count of 33 out of 34 would already stand at the new target of 33.
  _counts[2] = 0;
}

}  // namespace tasbih
