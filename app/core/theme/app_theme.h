#pragma once

#include <QColor>
#include <QStringList>

// The two visual themes, light and dark, built from one recipe: warm grey neutrals, a teal
// accent, a gold tertiary colour, flat cards with thin borders, serif headings and titles.
// Pure data: no QML, no platform calls, so it can be checked without a window.

enum class ThemeBrightness { light, dark };

// One text style. A weight of 0 means "the default weight" (400); a line height or letter
// spacing of 0 means "not set" (the font's own).
struct ThemeTextStyle {
  qreal size = 14;
  int weight = 400;
  qreal letterSpacing = 0;
  qreal lineHeight = 0;
  bool serif = false;
  bool mono = false;
  bool muted = false;  // drawn in the muted colour instead of the text colour
};

struct AppThemeData {
  ThemeBrightness brightness = ThemeBrightness::dark;
  bool boldHeadings = false;

  // Colour roles.
  QColor canvas, surface, text, muted, border, accent, onAccent, highestContainer;
  QColor error, onError, tertiary, onTertiary;
  QColor navigationBackground, snackBar, snackBarText;
  // Touch feedback and overlays.
  QColor splash, highlight, modalBarrier, sliderOverlay;

  // Text styles.
  ThemeTextStyle displayLarge, displayMedium, headlineLarge, headlineMedium, titleLarge, titleMedium;
  ThemeTextStyle bodyLarge, bodyMedium, bodySmall, labelSmall;
  ThemeTextStyle appBarTitle;

  // Component metrics that screens read.
  qreal cardRadius = 10, dialogRadius = 14, sheetRadius = 16, snackBarRadius = 10;
  qreal navigationBarHeight = 64, navigationRailMinWidth = 76;
  qreal filledButtonPaddingH = 20, filledButtonPaddingV = 15, filledButtonTextSize = 16;
  int filledButtonTextWeight = 600;
  qreal listTilePaddingH = 18, listTilePaddingV = 4;
  qreal appBarTitleSpacing = 22;

  // Filled buttons: accent background with on-accent text.
  QColor filledButtonBackground() const { return accent; }
  QColor filledButtonForeground() const { return onAccent; }
};

namespace AppTheme {

// Font families in order of preference; the first one the system has is used.
QStringList serifFamilies();  // "serif", "Source Serif 4", "Source Serif Pro", "Georgia"
QStringList monoFamilies();   // "monospace", "IBM Plex Mono", "Menlo"

// The heading weight: 600 with bold headings (high contrast), else 500.
int headingWeight(bool boldHeadings);

AppThemeData build(ThemeBrightness brightness, bool boldHeadings);
inline AppThemeData light(bool boldHeadings) { return build(ThemeBrightness::light, boldHeadings); }
inline AppThemeData dark(bool boldHeadings) { return build(ThemeBrightness::dark, boldHeadings); }

}  // namespace AppTheme
