#include "app/core/theme/app_theme.h"

namespace {

QColor rgb(unsigned v) { return QColor::fromRgb(static_cast<QRgb>(v)); }

QColor withAlpha(QColor c, qreal opacity) {
  c.setAlphaF(static_cast<float>(opacity));
  return c;
}

ThemeTextStyle style(qreal size, int weight, qreal letterSpacing, qreal lineHeight, bool serif) {
  ThemeTextStyle s;
  s.size = size;
  s.weight = weight;
  s.letterSpacing = letterSpacing;
  s.lineHeight = lineHeight;
  s.serif = serif;
  return s;
}

}  // namespace

namespace AppTheme {

QStringList serifFamilies() {
  return {QStringLiteral("serif"), QStringLiteral("Source Serif 4"), QStringLiteral("Source Serif Pro"),
          QStringLiteral("Georgia")};
}

QStringList monoFamilies() {
  return {QStringLiteral("monospace"), QStringLiteral("IBM Plex Mono"), QStringLiteral("Menlo")};
}

int headingWeight(bool boldHeadings) { return boldHeadings ? 600 : 500; }

AppThemeData build(ThemeBrightness brightness, bool boldHeadings) {
  const bool dark = brightness == ThemeBrightness::dark;
  AppThemeData t;
  t.brightness = brightness;
  t.boldHeadings = boldHeadings;

  t.canvas = rgb(dark ? 0x0C0A09 : 0xFFFFFF);
  t.surface = rgb(dark ? 0x1C1917 : 0xFAFAF9);
  t.text = rgb(dark ? 0xF5F5F4 : 0x1C1917);
  t.muted = rgb(dark ? 0xA8A29E : 0x78716C);
  t.border = rgb(dark ? 0x292524 : 0xE7E5E4);
  t.accent = rgb(dark ? 0x5EEAD4 : 0x0F766E);
  t.onAccent = rgb(dark ? 0x0C0A09 : 0xFFFFFF);
  t.highestContainer = rgb(dark ? 0x292524 : 0xF5F5F4);
  t.error = rgb(0xB91C1C);
  t.onError = rgb(0xFFFFFF);
  t.tertiary = rgb(0xD6B17A);
  t.onTertiary = rgb(0x1C1917);
  t.navigationBackground = dark ? withAlpha(rgb(0x1C1917), 0.92) : withAlpha(rgb(0xFFFFFF), 0.96);
  t.snackBar = rgb(dark ? 0x292524 : 0x1C1917);
  t.snackBarText = rgb(0xFFFFFF);

  t.splash = withAlpha(t.accent, 0.06);
  t.highlight = withAlpha(t.accent, 0.04);
  t.modalBarrier = withAlpha(rgb(0x000000), 0.55);
  t.sliderOverlay = withAlpha(t.accent, 0.12);

  const int h = headingWeight(boldHeadings);
  t.displayLarge = style(44, h, -1.1, 1.05, true);
  t.displayMedium = style(32, h, -0.6, 1.08, true);
  t.headlineLarge = style(28, h, -0.6, 1.1, true);
  t.headlineMedium = style(22, h, -0.4, 1.18, true);
  t.titleLarge = style(17, h, -0.2, 0, true);
  t.titleMedium = style(15, 500, 0, 0, false);
  t.bodyLarge = style(15, 400, 0, 1.55, false);
  t.bodyMedium = style(14, 400, 0, 1.55, false);
  t.bodySmall = style(12, 400, 0, 1.5, false);
  t.bodySmall.muted = true;
  t.labelSmall = style(10.5, 500, 1.05, 0, false);
  t.labelSmall.mono = true;
  t.labelSmall.muted = true;
  // The app bar's title looks like title large, always at weight 500.
  t.appBarTitle = t.titleLarge;
  t.appBarTitle.weight = 500;
  return t;
}

}  // namespace AppTheme
