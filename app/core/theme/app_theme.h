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
  bool upper = false;  // shown in capitals (Latin scripts; joined scripts have none)
};

struct AppThemeData {
  ThemeBrightness brightness = ThemeBrightness::dark;
  bool boldHeadings = false;

  // Colour roles.
  QColor canvas, surface, text, muted, border, accent, onAccent, highestContainer;
  QColor error, onError, tertiary, onTertiary;
  // Error words on the canvas or a surface (error is a fill: too dark for text on the dark theme).
  QColor errorText;
  // Words that confirm a good state (an amount above a threshold, a duty met), green on both themes.
  QColor successText;
  QColor navigationBackground, snackBar, snackBarText;
  // Touch feedback and overlays.
  QColor splash, highlight, modalBarrier, sliderOverlay;
  // The shared elements' own colours. Controls (field outlines, status discs) keep at least 3:1
  // against the canvas, texts at least 4.5:1 against what they sit on.
  QColor controlBorder;  // outline of an input field at rest
  QColor controlFill;    // fill of input fields and segmented controls
  QColor segmentText;    // label of an unselected segment
  QColor onGold;         // text on the gold selection
  QColor goldLight;      // the lighter end of the gold selection's gradient
  QColor goldText;       // gold numbers and texts: the gold, darkened on light pages for 4.5:1
  QColor goldControl;    // a gold outline (focused field): 3:1 against the canvas
  QColor citationInk, citationFill, citationBorder;
  QColor cardSurface;   // the mihrab card
  QColor swatchBorder;  // ring of a colour swatch
  QColor focusRing;     // keyboard focus on any shared element

  // Tint roles: the washes, outlines and secondary inks that screens lay over the canvas or a
  // surface. Each is named by what it marks; the contrast test checks the text drawn on every
  // fill and every ink against what it sits on.
  QColor selectedFill;                 // a chosen chip, option or row
  QColor hoverFill;                    // a row or plain button under the pointer
  QColor pressedFill;                  // a row or plain button while pressed
  QColor disabledText;                 // the label of a control that cannot be used now
  QColor disabledFill;                 // the ground of a control that cannot be used now
  QColor subtleFill;                   // the quiet accent wash of an informational card
  QColor accentFill, accentFillHover;  // an accent card that can be opened (khatam tile, context strip)
  QColor accentChip, accentChipHover;  // an icon disc, a badge or a small accent button
  QColor accentOutline;                // the border of an accent card
  QColor warningFill, warningOutline;  // a notice in gold (update banner, event sheet)
  QColor goldFill;                     // a gold badge or medallion
  QColor goldOutline;                  // the border of a gold badge
  QColor goldGlow;                     // the faint gold halo of a focused field or chosen segment
  QColor accentFade, goldFade;         // the far end of an accent or gold wash that fades out
  QColor secondaryText;                // captions and hints: text at reduced strength
  QColor divider;                      // hairlines inside cards and sheets
  QColor dragHandle;                   // the grip of a sheet
  QColor hoverSurface;                 // a surface card under the pointer
  QColor selectedCard, hoverCard;      // a choice card (onboarding) chosen, under the pointer
  QColor filledButtonHover;            // a filled button under the pointer
  QColor controlFillHover;             // an input-like choice under the pointer

  // Text styles.
  ThemeTextStyle displayLarge, displayMedium, headlineLarge, headlineMedium, titleLarge, titleMedium;
  ThemeTextStyle bodyLarge, bodyMedium, bodySmall, labelSmall;
  ThemeTextStyle appBarTitle;
  // The shared elements' text styles.
  ThemeTextStyle kicker, citationLabel, fieldText, segmentLabel, sheetTitle, optionLabel, optionDescription;
  ThemeTextStyle buttonLabel;
  ThemeTextStyle adhanTitle;  // the adhan card's title: serif, 34, medium
  ThemeTextStyle adhanTime;   // the adhan card's prayer time: 64, light

  // The spacing scale in 4-px steps (space1 = 4 px ... space12 = 48 px), with a half step for
  // the gap between a line and its caption.
  qreal spaceHalf = 2, space1 = 4, space2 = 8, space3 = 12, space4 = 16, space5 = 20, space6 = 24, space8 = 32,
        space10 = 40, space12 = 48;
  // Control heights: a compact chip or icon button, a button or field, a list row.
  qreal controlHeightSmall = 32, controlHeight = 40, controlHeightLarge = 48;
  // Corner radii of small marks (badges, bars), controls (buttons, chips, fields), tiles, and large
  // cards and dialogs.
  qreal radiusSmall = 4, radiusControl = 8, radiusTile = 12, radiusLarge = 20;
  // Elevation: the blur of a shadow under a raised card and under a floating sheet or menu.
  qreal elevationLow = 4, elevationHigh = 16;

  // Component metrics that screens read.
  qreal cardRadius = 10, dialogRadius = 14, sheetRadius = 16, snackBarRadius = 10;
  qreal navigationBarHeight = 64, navigationRailMinWidth = 76;
  qreal filledButtonPaddingH = 20, filledButtonPaddingV = 15, filledButtonTextSize = 16;
  int filledButtonTextWeight = 600;
  qreal listTilePaddingH = 18, listTilePaddingV = 4;
  qreal appBarTitleSpacing = 22;
  qreal iconSize = 24;        // icons unless an element says otherwise
  qreal readableWidth = 760;  // widest text column of a screen
  qreal sheetMaxWidth = 560;  // a bottom sheet on a wide window
  // Sizes the shared elements and screens have in common: a round icon button or badge, a text
  // field, a chip, list rows, the narrowest a card is laid out for, a thin bar (a progress track, a stripe), icons
  // smaller than the default, a bullet dot, strokes heavier than a hairline, and the room a list
  // leaves below its last row for a floating button.
  qreal iconButtonSize = 36, fieldHeight = 44, chipHeight = 34, listRowHeight = 52, listRowHeightLarge = 56;
  qreal cardMinWidth = 360, barThickness = 3, iconSizeSmall = 18, iconSizeMedium = 20, bulletSize = 5;
  qreal strokeMedium = 1.5, strokeBold = 2, floatingButtonClearance = 96;

  // Filled buttons: accent background with on-accent text.
  QColor filledButtonBackground() const { return accent; }
  QColor filledButtonForeground() const { return onAccent; }
};

namespace AppTheme {

// Font families in order of preference; the first one the system has is used.
QStringList serifFamilies();  // "serif", "Source Serif 4", "Source Serif Pro", "Georgia"
QStringList monoFamilies();   // "monospace", "IBM Plex Mono", "Menlo"
// The face of short Arabic labels set beside Latin monospace ones.
QString arabicLabelFamily();  // "IBM Plex Sans Arabic"
// Arabic letters read smaller than Latin ones at one pixel size; labels in Arabic are set this
// much larger.
inline constexpr qreal kArabicLabelScale = 1.2;

// The heading weight: 600 with bold headings (high contrast), else 500.
int headingWeight(bool boldHeadings);

AppThemeData build(ThemeBrightness brightness, bool boldHeadings);

// The heat map's cell for a share of prayers logged (0 to 1): the accent at that strength over the
// ground it is drawn on (the canvas), and the digits drawn on it (text or on-accent, whichever
// reads better).
QColor heatFill(const AppThemeData& theme, qreal level, const QColor& ground);
QColor heatText(const AppThemeData& theme, qreal level, const QColor& ground);

// The colour at that opacity (0 to 1).
inline QColor withAlpha(QColor c, qreal opacity) {
  c.setAlphaF(static_cast<float>(opacity));
  return c;
}

// WCAG 2.1 contrast ratio of two opaque colours (1 to 21).
qreal contrastRatio(const QColor& a, const QColor& b);
// A colour with opacity drawn over an opaque background, as the eye sees it.
QColor composite(const QColor& over, const QColor& background);
inline AppThemeData light(bool boldHeadings) { return build(ThemeBrightness::light, boldHeadings); }
inline AppThemeData dark(bool boldHeadings) { return build(ThemeBrightness::dark, boldHeadings); }

}  // namespace AppTheme
