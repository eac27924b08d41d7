#include "app/core/theme/app_theme.h"

#include <algorithm>
#include <cmath>

using AppTheme::withAlpha;

namespace {

QColor rgb(unsigned v) { return QColor::fromRgb(static_cast<QRgb>(v)); }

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

namespace {
qreal relativeLuminance(const QColor& c) {
  const auto channel = [](float v) {
    return v <= 0.03928f ? qreal(v) / 12.92 : std::pow((qreal(v) + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
}  // namespace

qreal contrastRatio(const QColor& a, const QColor& b) {
  const qreal la = relativeLuminance(a);
  const qreal lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor composite(const QColor& over, const QColor& background) {
  const float a = over.alphaF();
  const auto mix = [a](float x, float y) { return x * a + y * (1 - a); };
  return QColor::fromRgbF(mix(over.redF(), background.redF()), mix(over.greenF(), background.greenF()),
                          mix(over.blueF(), background.blueF()));
}

QColor heatFill(const AppThemeData& theme, qreal level, const QColor& ground) {
  // On the dark canvas the ramp runs a little weaker: at full strength the middle cells are a
  // mid-tone on which neither light nor dark digits read.
  const qreal strength = std::clamp(level, 0.0, 1.0) * (theme.brightness == ThemeBrightness::dark ? 0.9 : 1.0);
  return composite(withAlpha(theme.accent, strength), ground);
}

QColor heatText(const AppThemeData& theme, qreal level, const QColor& ground) {
  const QColor fill = heatFill(theme, level, ground);
  return contrastRatio(theme.text, fill) >= contrastRatio(theme.onAccent, fill) ? theme.text : theme.onAccent;
}

QString arabicLabelFamily() { return QStringLiteral("IBM Plex Sans Arabic"); }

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
  t.errorText = rgb(dark ? 0xF87171 : 0xB91C1C);
  t.successText = rgb(dark ? 0x4ADE80 : 0x15803D);
  t.tertiary = rgb(0xD6B17A);
  t.onTertiary = rgb(0x1C1917);
  t.navigationBackground = dark ? withAlpha(rgb(0x1C1917), 0.92) : withAlpha(rgb(0xFFFFFF), 0.96);
  t.snackBar = rgb(dark ? 0x292524 : 0x1C1917);
  t.snackBarText = rgb(0xFFFFFF);

  t.splash = withAlpha(t.accent, 0.06);
  t.highlight = withAlpha(t.accent, 0.04);
  t.modalBarrier = withAlpha(rgb(0x000000), 0.55);
  t.sliderOverlay = withAlpha(t.accent, 0.12);

  // 3.05:1 against the canvas: the border colours moved towards the text just far enough.
  t.controlBorder = rgb(dark ? 0x665C5A : 0x9A928E);
  t.controlFill = dark ? withAlpha(rgb(0xFFFFFF), 0.04) : withAlpha(rgb(0x000000), 0.025);
  t.segmentText = rgb(dark ? 0xA8A29E : 0x57534E);
  t.onGold = rgb(0x1A1410);
  t.goldLight = rgb(0xE3C690);
  t.goldText = rgb(dark ? 0xD6B17A : 0x82632A);
  t.goldControl = rgb(dark ? 0xD6B17A : 0xBE893A);
  t.citationInk = rgb(dark ? 0x5EEAD4 : 0x115E59);
  t.citationFill = dark ? withAlpha(t.accent, 0.08) : rgb(0xF5F5F4);
  t.citationBorder = dark ? withAlpha(t.accent, 0.22) : rgb(0xE7E5E4);
  t.cardSurface = rgb(dark ? 0x14322D : 0xFFFFFF);
  t.swatchBorder = rgb(0xA8A29E);
  t.focusRing = t.accent;

  t.selectedFill = withAlpha(t.accent, dark ? 0.12 : 0.10);
  t.hoverFill = withAlpha(t.text, 0.04);
  t.pressedFill = t.splash;
  t.disabledText = t.segmentText;
  t.disabledFill = withAlpha(t.text, 0.06);
  t.subtleFill = withAlpha(t.accent, dark ? 0.06 : 0.04);
  t.accentFill = withAlpha(t.accent, dark ? 0.10 : 0.06);
  t.accentFillHover = withAlpha(t.accent, dark ? 0.14 : 0.10);
  t.accentChip = withAlpha(t.accent, dark ? 0.18 : 0.08);
  t.accentChipHover = withAlpha(t.accent, dark ? 0.26 : 0.12);
  t.accentOutline = withAlpha(t.accent, 0.35);
  t.warningFill = withAlpha(t.tertiary, dark ? 0.10 : 0.07);
  t.warningOutline = withAlpha(t.tertiary, 0.45);
  t.goldFill = withAlpha(t.tertiary, dark ? 0.14 : 0.12);
  t.goldOutline = withAlpha(t.tertiary, 0.45);
  t.goldGlow = withAlpha(t.tertiary, 0.12);
  t.accentFade = withAlpha(t.accent, 0.02);
  t.goldFade = withAlpha(t.tertiary, 0.02);
  t.secondaryText = withAlpha(t.text, 0.65);
  t.divider = withAlpha(t.border, 0.6);
  // 3:1 against the sheet's surface.
  t.dragHandle = rgb(dark ? 0x746A67 : 0x8C847F);
  t.hoverSurface = composite(t.splash, t.surface);
  t.selectedCard = composite(withAlpha(t.accent, 0.10), t.cardSurface);
  t.hoverCard = composite(t.splash, t.cardSurface);
  // Lighter on the dark theme; darker on the light one, where a lighter teal loses the white label.
  t.filledButtonHover = dark ? t.accent.lighter(108) : t.accent.darker(112);
  t.controlFillHover = dark ? withAlpha(rgb(0xFFFFFF), 0.06) : withAlpha(rgb(0x000000), 0.05);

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

  t.kicker = t.labelSmall;
  t.kicker.upper = true;
  t.citationLabel = style(10.5, 500, 0.2, 0, false);
  t.citationLabel.mono = true;
  t.citationLabel.upper = true;
  t.fieldText = style(14, 400, 0, 0, false);
  t.segmentLabel = style(14, 500, 0.2, 0, false);
  t.sheetTitle = style(18, 600, 0, 0, false);
  t.optionLabel = style(15, 500, 0, 0, false);
  t.optionDescription = style(12, 400, 0, 1.4, false);
  t.optionDescription.muted = true;
  t.buttonLabel = style(t.filledButtonTextSize, t.filledButtonTextWeight, 0, 0, false);
  t.adhanTitle = style(34, 500, -0.4, 1.15, true);
  t.adhanTime = style(64, 300, -1.0, 1.05, false);
  return t;
}

}  // namespace AppTheme
