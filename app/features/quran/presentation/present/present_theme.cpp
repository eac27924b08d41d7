#include "app/features/quran/presentation/present/present_theme.h"

#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_value.h"

#include <array>

namespace present {

namespace {

struct Row {
  PresentTheme theme;
  const char* name;
  PresentColors colors;
};

// Ground, Arabic, translation, muted, help. The help line and the sepia muted text are the
// nearest shades of the faint originals (#57534E, #A89070, #A8A29E; #8B7355) that keep 4.5:1
// against their ground, so the key help and the reference stay readable on a projector too.
const std::array<Row, 3> kThemes = {{
    {PresentTheme::dark,
     "dark",
     {QColor(0xFF000000), QColor(0xFFFFFFFF), QColor(0xFFE7E5E4), QColor(0xFFA8A29E), QColor(0xFF777470)}},
    {PresentTheme::sepia,
     "sepia",
     {QColor(0xFFF4ECD8), QColor(0xFF3B2F2F), QColor(0xFF5B4636), QColor(0xFF7D684C), QColor(0xFF796851)}},
    {PresentTheme::light,
     "light",
     {QColor(0xFFFFFFFF), QColor(0xFF1C1917), QColor(0xFF44403C), QColor(0xFF78716C), QColor(0xFF797572)}},
}};

const Row& rowOf(PresentTheme theme) {
  for (const Row& r : kThemes) {
    if (r.theme == theme) return r;
  }
  return kThemes.front();
}

}  // namespace

PresentColors colorsOf(PresentTheme theme) { return rowOf(theme).colors; }

QString themeName(PresentTheme theme) { return QString::fromLatin1(rowOf(theme).name); }

std::optional<PresentTheme> themeFromName(const QString& name) {
  for (const Row& r : kThemes) {
    if (name == QLatin1String(r.name)) return r.theme;
  }
  return std::nullopt;
}

PresentTheme nextTheme(PresentTheme theme) {
  for (std::size_t i = 0; i < kThemes.size(); ++i) {
    if (kThemes[i].theme == theme) return kThemes[(i + 1) % kThemes.size()].theme;
  }
  return PresentTheme::dark;
}

PresentTheme storedTheme(const PrefsStore* prefs) {
  if (!prefs) return PresentTheme::dark;
  const auto name = prefs->getString(stored::presentTheme.key);
  return name ? themeFromName(*name).value_or(PresentTheme::dark) : PresentTheme::dark;
}

bool storeTheme(PrefsStore* prefs, PresentTheme theme) {
  return prefs && StoredValue(*prefs, stored::presentTheme).set(themeName(theme));
}

}  // namespace present
