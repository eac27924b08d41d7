#pragma once

#include "app/core/settings/settings_state.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The running mushaf text of the surah reader: the ayahs set one after another in right-to-left
// paragraphs of ten, each ayah closed by a numbered rosette.
namespace mushaf {

// The number in Arabic-Indic digits: 255 gives "٢٥٥".
QString arabicIndic(int n);

// The paragraphs of a surah of `ayahCount` ayahs: (first ayah, how many), ten to a paragraph,
// the last one holding the rest.
std::vector<std::pair<int, int>> paragraphs(int ayahCount);

// How the running text is set from the settings: the reading font (then "Amiri", then "Source
// Serif 4"), the reading size plus 2, its own line heights (2.0, 2.15, 2.5) and word spacing -3.
struct TextStyle {
  QStringList families;
  qreal pixelSize = 30;
  qreal lineHeight = 2.15;  // a multiple of the size: the distance between two baselines
  QFont font() const;
  bool operator==(const TextStyle&) const = default;
};
TextStyle textStyle(const SettingsState& settings);

// Room left in the text after each ayah for its rosette: 26 pixels and one on each side.
inline constexpr qreal kMarkerSlot = 28;

}  // namespace mushaf
