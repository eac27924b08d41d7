#pragma once

#include <QColor>
#include <QString>

#include <optional>

class PrefsStore;

// The colour sets of the presentation, in the order the theme button cycles them.
enum class PresentTheme { dark, sepia, light };

// Five opaque colours per theme: the ground, the Arabic text, the translation, the muted text
// (reference, progress, the tint of the control buttons) and the key help.
struct PresentColors {
  QColor background;
  QColor arabic;
  QColor translation;
  QColor muted;
  QColor help;
  bool operator==(const PresentColors&) const = default;
};

namespace present {

PresentColors colorsOf(PresentTheme theme);
// "dark", "sepia", "light".
QString themeName(PresentTheme theme);
// A known name, else none.
std::optional<PresentTheme> themeFromName(const QString& name);
// dark → sepia → light → dark.
PresentTheme nextTheme(PresentTheme theme);

// The stored choice: a known name stored as text, else dark (absent, another type, unknown name,
// no store).
PresentTheme storedTheme(const PrefsStore* prefs);
// Writes the choice by name; false when the store refused it (or there is none).
bool storeTheme(PrefsStore* prefs, PresentTheme theme);

}  // namespace present
