#pragma once

#include "app/core/settings/settings_enums.h"
#include "app/core/theme/app_theme.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantAnimation>

class StateContainer;
class SystemColorScheme;

// A text style as QML reads it: Text { font: Theme.headlineLarge.font; color: ...color;
// lineHeight: ...lineHeight }.
class ThemeTextStyleValue {
  Q_GADGET
  QML_VALUE_TYPE(themeTextStyle)
  Q_PROPERTY(QFont font MEMBER font CONSTANT)
  Q_PROPERTY(QColor color MEMBER color CONSTANT)
  Q_PROPERTY(qreal lineHeight MEMBER lineHeight CONSTANT)
 public:
  QFont font;
  QColor color;
  qreal lineHeight = 1.0;  // proportional; 1.0 when the style sets none
  bool operator==(const ThemeTextStyleValue& o) const {
    return font == o.font && color == o.color && lineHeight == o.lineHeight;
  }
};

// The current look of the application, one instance per process. The root view drives it with
// setMode / setHighContrast / setReduceMotion; every screen binds to its colours and text styles.
// A change of brightness fades every colour over 200 ms (linear), at once when motion is reduced.
class Theme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

  // Inputs.
  Q_PROPERTY(QString mode READ modeName WRITE setModeName NOTIFY modeChanged)  // "system", "light", "dark"
  Q_PROPERTY(bool highContrast READ highContrast WRITE setHighContrast NOTIFY highContrastChanged)
  Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
  // The text size factor (the user's choice times the platform's); every text style is scaled by it.
  Q_PROPERTY(qreal textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged)
  // Outputs.
  Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)                                   // the brightness in force
  Q_PROPERTY(bool systemDark READ systemDark NOTIFY systemDarkChanged)                 // what the desktop prefers
  Q_PROPERTY(int animationDuration READ animationDuration NOTIFY reduceMotionChanged)  // 0 when reduced
  Q_PROPERTY(int headingWeight READ headingWeight NOTIFY highContrastChanged)

  // Colour roles (animated together).
  Q_PROPERTY(QColor canvas READ canvas NOTIFY colorsChanged)
  Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged)
  Q_PROPERTY(QColor text READ text NOTIFY colorsChanged)
  Q_PROPERTY(QColor muted READ muted NOTIFY colorsChanged)
  Q_PROPERTY(QColor border READ border NOTIFY colorsChanged)
  Q_PROPERTY(QColor outline READ border NOTIFY colorsChanged)
  Q_PROPERTY(QColor outlineVariant READ border NOTIFY colorsChanged)
  Q_PROPERTY(QColor accent READ accent NOTIFY colorsChanged)
  Q_PROPERTY(QColor primary READ accent NOTIFY colorsChanged)
  Q_PROPERTY(QColor onAccent READ onAccent NOTIFY colorsChanged)
  Q_PROPERTY(QColor highestContainer READ highestContainer NOTIFY colorsChanged)
  Q_PROPERTY(QColor error READ error NOTIFY colorsChanged)
  Q_PROPERTY(QColor onError READ onError NOTIFY colorsChanged)
  Q_PROPERTY(QColor errorText READ errorText NOTIFY colorsChanged)
  Q_PROPERTY(QColor successText READ successText NOTIFY colorsChanged)
  Q_PROPERTY(QColor tertiary READ tertiary NOTIFY colorsChanged)
  Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY colorsChanged)
  Q_PROPERTY(QColor navigationBackground READ navigationBackground NOTIFY colorsChanged)
  Q_PROPERTY(QColor snackBar READ snackBar NOTIFY colorsChanged)
  Q_PROPERTY(QColor snackBarText READ snackBarText NOTIFY colorsChanged)
  Q_PROPERTY(QColor splash READ splash NOTIFY colorsChanged)
  Q_PROPERTY(QColor highlight READ highlight NOTIFY colorsChanged)
  Q_PROPERTY(QColor modalBarrier READ modalBarrier NOTIFY colorsChanged)
  Q_PROPERTY(QColor sliderOverlay READ sliderOverlay NOTIFY colorsChanged)
  Q_PROPERTY(QColor filledButtonBackground READ accent NOTIFY colorsChanged)
  Q_PROPERTY(QColor filledButtonForeground READ onAccent NOTIFY colorsChanged)
  Q_PROPERTY(QColor gold READ gold CONSTANT)  // the ornaments' gold, the same in both themes
  // The brand screen's colours, the same in both themes: dark green ground, cream and sand text.
  Q_PROPERTY(QColor brandGround READ brandGround CONSTANT)
  Q_PROPERTY(QColor brandCream READ brandCream CONSTANT)
  Q_PROPERTY(QColor brandSand READ brandSand CONSTANT)
  // The number inside the gold star outline of the reader's header (over the brand green).
  Q_PROPERTY(QColor headerStarNumber READ headerStarNumber CONSTANT)
  // The theme picker's swatches (system, light, dark) and the white ground of printed QR codes,
  // the same in both themes.
  Q_PROPERTY(QColor swatchSystem READ swatchSystem CONSTANT)
  Q_PROPERTY(QColor swatchLight READ swatchLight CONSTANT)
  Q_PROPERTY(QColor swatchDark READ swatchDark CONSTANT)
  Q_PROPERTY(QColor qrPaper READ qrPaper CONSTANT)
  // The mosque boards' colours, always dark whatever the theme: a near-black ground, white and
  // grey text, teal for the next prayer, gold for the clock, and the cells' quiet lines.
  Q_PROPERTY(QColor boardGround READ boardGround CONSTANT)
  Q_PROPERTY(QColor boardText READ boardText CONSTANT)
  Q_PROPERTY(QColor boardGrey READ boardGrey CONSTANT)
  Q_PROPERTY(QColor boardTeal READ boardTeal CONSTANT)
  Q_PROPERTY(QColor boardClock READ boardClock CONSTANT)
  Q_PROPERTY(QColor boardLine READ boardLine CONSTANT)
  // The masjid display's cells and controls, and its light palette beside the dark one above:
  // ground, text, grey, clock (accent), teal (headings, current prayer), cells, the current
  // cell's fill, the seconds and the overlay buttons' ground. The light grey and seconds are a
  // little darker than a plain mix so they read on the cells (4.5:1) and the ground (3:1, large).
  Q_PROPERTY(QColor boardSurface READ boardSurface CONSTANT)
  Q_PROPERTY(QColor boardCurrentFill READ boardCurrentFill CONSTANT)
  Q_PROPERTY(QColor boardControlFill READ boardControlFill CONSTANT)
  Q_PROPERTY(QColor boardLightGround READ boardLightGround CONSTANT)
  Q_PROPERTY(QColor boardLightText READ boardLightText CONSTANT)
  Q_PROPERTY(QColor boardLightGrey READ boardLightGrey CONSTANT)
  Q_PROPERTY(QColor boardLightClock READ boardLightClock CONSTANT)
  Q_PROPERTY(QColor boardLightTeal READ boardLightTeal CONSTANT)
  Q_PROPERTY(QColor boardLightSurface READ boardLightSurface CONSTANT)
  Q_PROPERTY(QColor boardLightCurrentFill READ boardLightCurrentFill CONSTANT)
  Q_PROPERTY(QColor boardLightSeconds READ boardLightSeconds CONSTANT)
  Q_PROPERTY(QColor boardLightControlFill READ boardLightControlFill CONSTANT)
  Q_PROPERTY(QColor goldLight READ goldLight NOTIFY colorsChanged)
  Q_PROPERTY(QColor onGold READ onGold NOTIFY colorsChanged)
  Q_PROPERTY(QColor goldText READ goldText NOTIFY colorsChanged)
  Q_PROPERTY(QColor goldControl READ goldControl NOTIFY colorsChanged)
  Q_PROPERTY(QColor controlBorder READ controlBorder NOTIFY colorsChanged)
  Q_PROPERTY(QColor controlFill READ controlFill NOTIFY colorsChanged)
  Q_PROPERTY(QColor segmentText READ segmentText NOTIFY colorsChanged)
  Q_PROPERTY(QColor citationInk READ citationInk NOTIFY colorsChanged)
  Q_PROPERTY(QColor citationFill READ citationFill NOTIFY colorsChanged)
  Q_PROPERTY(QColor citationBorder READ citationBorder NOTIFY colorsChanged)
  Q_PROPERTY(QColor cardSurface READ cardSurface NOTIFY colorsChanged)
  Q_PROPERTY(QColor swatchBorder READ swatchBorder NOTIFY colorsChanged)
  Q_PROPERTY(QColor focusRing READ focusRing NOTIFY colorsChanged)
  // Tint roles (see AppThemeData).
  Q_PROPERTY(QColor selectedFill READ selectedFill NOTIFY colorsChanged)
  Q_PROPERTY(QColor hoverFill READ hoverFill NOTIFY colorsChanged)
  Q_PROPERTY(QColor pressedFill READ pressedFill NOTIFY colorsChanged)
  Q_PROPERTY(QColor disabledText READ disabledText NOTIFY colorsChanged)
  Q_PROPERTY(QColor disabledFill READ disabledFill NOTIFY colorsChanged)
  Q_PROPERTY(QColor subtleFill READ subtleFill NOTIFY colorsChanged)
  Q_PROPERTY(QColor accentFill READ accentFill NOTIFY colorsChanged)
  Q_PROPERTY(QColor accentFillHover READ accentFillHover NOTIFY colorsChanged)
  Q_PROPERTY(QColor accentChip READ accentChip NOTIFY colorsChanged)
  Q_PROPERTY(QColor accentChipHover READ accentChipHover NOTIFY colorsChanged)
  Q_PROPERTY(QColor accentOutline READ accentOutline NOTIFY colorsChanged)
  Q_PROPERTY(QColor warningFill READ warningFill NOTIFY colorsChanged)
  Q_PROPERTY(QColor warningOutline READ warningOutline NOTIFY colorsChanged)
  Q_PROPERTY(QColor goldFill READ goldFill NOTIFY colorsChanged)
  Q_PROPERTY(QColor goldOutline READ goldOutline NOTIFY colorsChanged)
  Q_PROPERTY(QColor goldGlow READ goldGlow NOTIFY colorsChanged)
  Q_PROPERTY(QColor accentFade READ accentFade NOTIFY colorsChanged)
  Q_PROPERTY(QColor goldFade READ goldFade NOTIFY colorsChanged)
  Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY colorsChanged)
  Q_PROPERTY(QColor divider READ divider NOTIFY colorsChanged)
  Q_PROPERTY(QColor dragHandle READ dragHandle NOTIFY colorsChanged)
  Q_PROPERTY(QColor hoverSurface READ hoverSurface NOTIFY colorsChanged)
  Q_PROPERTY(QColor selectedCard READ selectedCard NOTIFY colorsChanged)
  Q_PROPERTY(QColor hoverCard READ hoverCard NOTIFY colorsChanged)
  Q_PROPERTY(QColor filledButtonHover READ filledButtonHover NOTIFY colorsChanged)
  Q_PROPERTY(QColor controlFillHover READ controlFillHover NOTIFY colorsChanged)
  // The mosque board's quiet marks and the reader header's lifted brand ground, the same in both
  // themes.
  Q_PROPERTY(QColor boardNextFill READ boardNextFill CONSTANT)
  Q_PROPERTY(QColor boardDim READ boardDim CONSTANT)
  Q_PROPERTY(QColor boardClockDim READ boardClockDim CONSTANT)
  Q_PROPERTY(QColor brandGroundLight READ brandGroundLight CONSTANT)
  // The ornaments' gold fully transparent: the far end of a gold glow.
  Q_PROPERTY(QColor goldClear READ goldClear CONSTANT)

  // Fonts: the first installed family of each preference list.
  Q_PROPERTY(QString serifFamily READ serifFamily CONSTANT)
  Q_PROPERTY(QString monoFamily READ monoFamily CONSTANT)

  // Text styles.
  Q_PROPERTY(ThemeTextStyleValue displayLarge READ displayLarge NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue displayMedium READ displayMedium NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue headlineLarge READ headlineLarge NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue headlineMedium READ headlineMedium NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue titleLarge READ titleLarge NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue titleMedium READ titleMedium NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue bodyLarge READ bodyLarge NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue bodyMedium READ bodyMedium NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue bodySmall READ bodySmall NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue labelSmall READ labelSmall NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue appBarTitle READ appBarTitle NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue kicker READ kicker NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue citationLabel READ citationLabel NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue fieldText READ fieldText NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue segmentLabel READ segmentLabel NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue sheetTitle READ sheetTitle NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue optionLabel READ optionLabel NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue optionDescription READ optionDescription NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue buttonLabel READ buttonLabel NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue adhanTitle READ adhanTitle NOTIFY stylesChanged)
  Q_PROPERTY(ThemeTextStyleValue adhanTime READ adhanTime NOTIFY stylesChanged)

  // Component metrics.
  Q_PROPERTY(qreal cardRadius READ cardRadius CONSTANT)
  Q_PROPERTY(qreal dialogRadius READ dialogRadius CONSTANT)
  Q_PROPERTY(qreal sheetRadius READ sheetRadius CONSTANT)
  Q_PROPERTY(qreal iconSize READ iconSize CONSTANT)
  Q_PROPERTY(qreal readableWidth READ readableWidth CONSTANT)
  Q_PROPERTY(qreal sheetMaxWidth READ sheetMaxWidth CONSTANT)
  Q_PROPERTY(qreal navigationBarHeight READ navigationBarHeight CONSTANT)
  Q_PROPERTY(qreal iconButtonSize READ iconButtonSize CONSTANT)
  Q_PROPERTY(qreal fieldHeight READ fieldHeight CONSTANT)
  Q_PROPERTY(qreal chipHeight READ chipHeight CONSTANT)
  Q_PROPERTY(qreal listRowHeight READ listRowHeight CONSTANT)
  Q_PROPERTY(qreal listRowHeightLarge READ listRowHeightLarge CONSTANT)
  Q_PROPERTY(qreal cardMinWidth READ cardMinWidth CONSTANT)
  Q_PROPERTY(qreal barThickness READ barThickness CONSTANT)
  Q_PROPERTY(qreal iconSizeSmall READ iconSizeSmall CONSTANT)
  Q_PROPERTY(qreal iconSizeMedium READ iconSizeMedium CONSTANT)
  Q_PROPERTY(qreal bulletSize READ bulletSize CONSTANT)
  Q_PROPERTY(qreal strokeMedium READ strokeMedium CONSTANT)
  Q_PROPERTY(qreal strokeBold READ strokeBold CONSTANT)
  Q_PROPERTY(qreal floatingButtonClearance READ floatingButtonClearance CONSTANT)
  // The spacing scale, control heights, radii and elevation (see AppThemeData).
  Q_PROPERTY(qreal spaceHalf READ spaceHalf CONSTANT)
  Q_PROPERTY(qreal space1 READ space1 CONSTANT)
  Q_PROPERTY(qreal space2 READ space2 CONSTANT)
  Q_PROPERTY(qreal space3 READ space3 CONSTANT)
  Q_PROPERTY(qreal space4 READ space4 CONSTANT)
  Q_PROPERTY(qreal space5 READ space5 CONSTANT)
  Q_PROPERTY(qreal space6 READ space6 CONSTANT)
  Q_PROPERTY(qreal space8 READ space8 CONSTANT)
  Q_PROPERTY(qreal space10 READ space10 CONSTANT)
  Q_PROPERTY(qreal space12 READ space12 CONSTANT)
  Q_PROPERTY(qreal controlHeightSmall READ controlHeightSmall CONSTANT)
  Q_PROPERTY(qreal controlHeight READ controlHeight CONSTANT)
  Q_PROPERTY(qreal controlHeightLarge READ controlHeightLarge CONSTANT)
  Q_PROPERTY(qreal radiusSmall READ radiusSmall CONSTANT)
  Q_PROPERTY(qreal radiusControl READ radiusControl CONSTANT)
  Q_PROPERTY(qreal radiusTile READ radiusTile CONSTANT)
  Q_PROPERTY(qreal radiusLarge READ radiusLarge CONSTANT)
  Q_PROPERTY(qreal elevationLow READ elevationLow CONSTANT)
  Q_PROPERTY(qreal elevationHigh READ elevationHigh CONSTANT)

 public:
  // Without a system colour scheme the "system" mode reads as light.
  explicit Theme(SystemColorScheme* system, QObject* parent = nullptr);
  ~Theme() override;

  // The process's theme, created on first use; QML's singleton is this same object. When the
  // process has a state container, it follows the settings (theme mode, high contrast, reduced
  // motion); a page rendered for a screenshot keeps the theme it asked for.
  static Theme* instance();
  // Applies the settings now and after every change of them.
  void followSettings(StateContainer* container);
  static Theme* create(QQmlEngine*, QJSEngine*);

  AppThemeMode mode() const { return _mode; }
  void setMode(AppThemeMode mode);
  QString modeName() const { return enumName(_mode); }
  void setModeName(const QString& name) { setMode(enumFromName<AppThemeMode>(name)); }
  bool highContrast() const { return _highContrast; }
  void setHighContrast(bool on);
  bool reduceMotion() const { return _reduceMotion; }
  void setReduceMotion(bool on);
  qreal textScale() const { return _textScale; }
  void setTextScale(qreal scale);

  bool dark() const { return _target.brightness == ThemeBrightness::dark; }
  bool systemDark() const;
  int animationDuration() const { return _reduceMotion ? 0 : kAnimationMs; }
  int headingWeight() const { return AppTheme::headingWeight(_highContrast); }
  // True while a change of colours is fading in.
  bool animating() const;

  // The theme now chosen (its colours are the end point of any running fade).
  const AppThemeData& data() const { return _target; }

  QColor canvas() const { return _shown.canvas; }
  QColor surface() const { return _shown.surface; }
  QColor text() const { return _shown.text; }
  QColor muted() const { return _shown.muted; }
  QColor border() const { return _shown.border; }
  QColor accent() const { return _shown.accent; }
  QColor onAccent() const { return _shown.onAccent; }
  QColor highestContainer() const { return _shown.highestContainer; }
  QColor error() const { return _shown.error; }
  QColor onError() const { return _shown.onError; }
  QColor errorText() const { return _shown.errorText; }
  QColor successText() const { return _shown.successText; }
  QColor tertiary() const { return _shown.tertiary; }
  QColor onTertiary() const { return _shown.onTertiary; }
  QColor navigationBackground() const { return _shown.navigationBackground; }
  QColor snackBar() const { return _shown.snackBar; }
  QColor snackBarText() const { return _shown.snackBarText; }
  QColor splash() const { return _shown.splash; }
  QColor highlight() const { return _shown.highlight; }
  QColor modalBarrier() const { return _shown.modalBarrier; }
  QColor sliderOverlay() const { return _shown.sliderOverlay; }
  static QColor gold() { return QColor::fromRgb(0xD6B17A); }
  static QColor brandGround() { return QColor::fromRgb(0x0A1F1C); }
  // The reader's paper mode: cream pages, dark ink, the reference line in a dark gold (4.5:1 on the
  // cream) and the action icons in a muted gold on dark cards.
  static QColor paperCream() { return QColor::fromRgb(0xFAF3E0); }
  static QColor paperInk() { return QColor::fromRgb(0x1A1611); }
  static QColor paperDarkGold() { return QColor::fromRgb(0x8A6A2C); }
  static QColor paperMutedGold() { return QColor::fromRgb(0xB8A98A); }
  // The paper card of the dark theme: the same warm paper dimmed to the dark palette, with cream ink,
  // the gold reference line and the muted gold icons.
  static QColor paperDim() { return QColor::fromRgb(0x2A241B); }
  static QColor brandCream() { return QColor::fromRgb(0xF3EBDC); }
  static QColor swatchSystem() { return QColor::fromRgb(0x14B8A6); }
  static QColor swatchLight() { return QColor::fromRgb(0xFAFAF9); }
  static QColor swatchDark() { return QColor::fromRgb(0x1C1917); }
  static QColor qrPaper() { return QColor::fromRgb(0xFFFFFF); }
  static QColor brandSand() { return QColor::fromRgb(0xB9AA8C); }
  static QColor headerStarNumber() { return brandCream(); }
  static QColor boardGround() { return QColor::fromRgb(0x050807); }
  static QColor boardText() { return QColor::fromRgb(0xFFFFFF); }
  static QColor boardGrey() { return QColor::fromRgb(0x7A8580); }
  static QColor boardTeal() { return QColor::fromRgb(0x5EEAD4); }
  static QColor boardClock() { return QColor::fromRgb(0xFFC857); }
  static QColor boardLine() { return QColor::fromRgb(0x1C2623); }
  static QColor boardSurface() { return QColor::fromRgb(0x0E1412); }
  static QColor boardCurrentFill() { return AppTheme::withAlpha(boardTeal(), 0.18f); }
  static QColor boardControlFill() { return AppTheme::withAlpha(boardGrey(), 0.2f); }
  static QColor boardLightGround() { return QColor::fromRgb(0xFAFAF9); }
  static QColor boardLightText() { return QColor::fromRgb(0x1C1917); }
  static QColor boardLightGrey() { return QColor::fromRgb(0x625C57); }
  static QColor boardLightClock() { return QColor::fromRgb(0x0F766E); }
  static QColor boardLightTeal() { return QColor::fromRgb(0x0F766E); }
  static QColor boardLightSurface() { return QColor::fromRgb(0xF0EEEC); }
  static QColor boardLightCurrentFill() { return AppTheme::withAlpha(boardLightTeal(), 0.18f); }
  static QColor boardLightSeconds() { return QColor::fromRgb(0x2F8A84); }
  static QColor boardLightControlFill() { return AppTheme::withAlpha(QColor::fromRgb(0x78716C), 0.2f); }
  QColor goldLight() const { return _shown.goldLight; }
  QColor onGold() const { return _shown.onGold; }
  QColor goldText() const { return _shown.goldText; }
  QColor goldControl() const { return _shown.goldControl; }
  QColor controlBorder() const { return _shown.controlBorder; }
  QColor controlFill() const { return _shown.controlFill; }
  QColor segmentText() const { return _shown.segmentText; }
  QColor citationInk() const { return _shown.citationInk; }
  QColor citationFill() const { return _shown.citationFill; }
  QColor citationBorder() const { return _shown.citationBorder; }
  QColor cardSurface() const { return _shown.cardSurface; }
  QColor swatchBorder() const { return _shown.swatchBorder; }
  QColor focusRing() const { return _shown.focusRing; }
  QColor selectedFill() const { return _shown.selectedFill; }
  QColor hoverFill() const { return _shown.hoverFill; }
  QColor pressedFill() const { return _shown.pressedFill; }
  QColor disabledText() const { return _shown.disabledText; }
  QColor disabledFill() const { return _shown.disabledFill; }
  QColor subtleFill() const { return _shown.subtleFill; }
  QColor accentFill() const { return _shown.accentFill; }
  QColor accentFillHover() const { return _shown.accentFillHover; }
  QColor accentChip() const { return _shown.accentChip; }
  QColor accentChipHover() const { return _shown.accentChipHover; }
  QColor accentOutline() const { return _shown.accentOutline; }
  QColor warningFill() const { return _shown.warningFill; }
  QColor warningOutline() const { return _shown.warningOutline; }
  QColor goldFill() const { return _shown.goldFill; }
  QColor goldOutline() const { return _shown.goldOutline; }
  QColor goldGlow() const { return _shown.goldGlow; }
  QColor accentFade() const { return _shown.accentFade; }
  QColor goldFade() const { return _shown.goldFade; }
  QColor secondaryText() const { return _shown.secondaryText; }
  QColor divider() const { return _shown.divider; }
  QColor dragHandle() const { return _shown.dragHandle; }
  QColor hoverSurface() const { return _shown.hoverSurface; }
  QColor selectedCard() const { return _shown.selectedCard; }
  QColor hoverCard() const { return _shown.hoverCard; }
  QColor filledButtonHover() const { return _shown.filledButtonHover; }
  QColor controlFillHover() const { return _shown.controlFillHover; }
  static QColor boardNextFill() { return AppTheme::withAlpha(boardTeal(), 0.08f); }
  static QColor boardDim() { return AppTheme::withAlpha(boardText(), 0.7f); }
  static QColor boardClockDim() { return AppTheme::withAlpha(boardClock(), 0.7f); }
  static QColor brandGroundLight() { return brandGround().lighter(190); }
  static QColor goldClear() { return AppTheme::withAlpha(gold(), 0.0f); }

  QString serifFamily() const;
  QString monoFamily() const;

  ThemeTextStyleValue displayLarge() const { return styleOf(_target.displayLarge); }
  ThemeTextStyleValue displayMedium() const { return styleOf(_target.displayMedium); }
  ThemeTextStyleValue headlineLarge() const { return styleOf(_target.headlineLarge); }
  ThemeTextStyleValue headlineMedium() const { return styleOf(_target.headlineMedium); }
  ThemeTextStyleValue titleLarge() const { return styleOf(_target.titleLarge); }
  ThemeTextStyleValue titleMedium() const { return styleOf(_target.titleMedium); }
  ThemeTextStyleValue bodyLarge() const { return styleOf(_target.bodyLarge); }
  ThemeTextStyleValue bodyMedium() const { return styleOf(_target.bodyMedium); }
  ThemeTextStyleValue bodySmall() const { return styleOf(_target.bodySmall); }
  ThemeTextStyleValue labelSmall() const { return styleOf(_target.labelSmall); }
  ThemeTextStyleValue appBarTitle() const { return styleOf(_target.appBarTitle); }
  ThemeTextStyleValue kicker() const { return styleOf(_target.kicker); }
  ThemeTextStyleValue citationLabel() const { return styleOf(_target.citationLabel); }
  ThemeTextStyleValue fieldText() const { return styleOf(_target.fieldText); }
  ThemeTextStyleValue segmentLabel() const { return styleOf(_target.segmentLabel); }
  ThemeTextStyleValue sheetTitle() const { return styleOf(_target.sheetTitle); }
  ThemeTextStyleValue optionLabel() const { return styleOf(_target.optionLabel); }
  ThemeTextStyleValue optionDescription() const { return styleOf(_target.optionDescription); }
  ThemeTextStyleValue buttonLabel() const { return styleOf(_target.buttonLabel); }
  ThemeTextStyleValue adhanTitle() const { return styleOf(_target.adhanTitle); }
  ThemeTextStyleValue adhanTime() const { return styleOf(_target.adhanTime); }
  // A style as QML sees it, its size multiplied by the text scale.
  ThemeTextStyleValue styleOf(const ThemeTextStyle& s) const;
  // The style of that name ("kicker", "bodyMedium", ...), or nullptr.
  const ThemeTextStyle* styleNamed(QStringView name) const;

  qreal cardRadius() const { return _target.cardRadius; }
  qreal dialogRadius() const { return _target.dialogRadius; }
  qreal sheetRadius() const { return _target.sheetRadius; }
  qreal iconSize() const { return _target.iconSize; }
  qreal readableWidth() const { return _target.readableWidth; }
  qreal sheetMaxWidth() const { return _target.sheetMaxWidth; }
  qreal navigationBarHeight() const { return _target.navigationBarHeight; }
  qreal iconButtonSize() const { return _target.iconButtonSize; }
  qreal fieldHeight() const { return _target.fieldHeight; }
  qreal chipHeight() const { return _target.chipHeight; }
  qreal listRowHeight() const { return _target.listRowHeight; }
  qreal listRowHeightLarge() const { return _target.listRowHeightLarge; }
  qreal cardMinWidth() const { return _target.cardMinWidth; }
  qreal barThickness() const { return _target.barThickness; }
  qreal iconSizeSmall() const { return _target.iconSizeSmall; }
  qreal iconSizeMedium() const { return _target.iconSizeMedium; }
  qreal bulletSize() const { return _target.bulletSize; }
  qreal strokeMedium() const { return _target.strokeMedium; }
  qreal strokeBold() const { return _target.strokeBold; }
  qreal floatingButtonClearance() const { return _target.floatingButtonClearance; }
  qreal spaceHalf() const { return _target.spaceHalf; }
  qreal space1() const { return _target.space1; }
  qreal space2() const { return _target.space2; }
  qreal space3() const { return _target.space3; }
  qreal space4() const { return _target.space4; }
  qreal space5() const { return _target.space5; }
  qreal space6() const { return _target.space6; }
  qreal space8() const { return _target.space8; }
  qreal space10() const { return _target.space10; }
  qreal space12() const { return _target.space12; }
  qreal controlHeightSmall() const { return _target.controlHeightSmall; }
  qreal controlHeight() const { return _target.controlHeight; }
  qreal controlHeightLarge() const { return _target.controlHeightLarge; }
  qreal radiusSmall() const { return _target.radiusSmall; }
  qreal radiusControl() const { return _target.radiusControl; }
  qreal radiusTile() const { return _target.radiusTile; }
  qreal radiusLarge() const { return _target.radiusLarge; }
  qreal elevationLow() const { return _target.elevationLow; }
  qreal elevationHigh() const { return _target.elevationHigh; }

  // The heat map's cell for a share of prayers logged (0 to 1) over `ground`, and the digits on it.
  // QML: `Theme.heatFill(level, Theme.canvas)` (reading the canvas keeps the binding live through
  // a change of theme).
  Q_INVOKABLE QColor heatFill(qreal level, const QColor& ground) const {
    return AppTheme::heatFill(_shown, level, ground);
  }
  Q_INVOKABLE QColor heatText(qreal level, const QColor& ground) const {
    return AppTheme::heatText(_shown, level, ground);
  }

  // A font of the preferred monospace family (the section labels, citation chips, star labels).
  Q_INVOKABLE QFont monoFont(qreal pixelSize, int weight = 400, qreal letterSpacing = 0) const;
  // The monospace font of a small label for this text: letter spacing pulls joined scripts
  // (Arabic) apart, so a text with right-to-left letters gets none.
  Q_INVOKABLE QFont labelFont(const QString& text, qreal pixelSize, int weight, qreal letterSpacing,
                              bool allUppercase = false) const;
  static bool hasRightToLeftLetters(const QString& text);
  Q_INVOKABLE QFont serifFont(qreal pixelSize, int weight = 400, qreal letterSpacing = 0) const;
  // The font of a text style for this text: the style's own font, or for a text with Arabic
  // letters the Arabic label face, larger by kArabicLabelScale, without letter spacing or
  // capitals. QML: `font: Theme.scriptFont(Theme.kicker, text)` (reading the style keeps the
  // binding live when the styles change).
  Q_INVOKABLE QFont scriptFont(const ThemeTextStyleValue& style, const QString& text) const;
  // The same for a style by name ("kicker", "bodyMedium", ...; body medium when unknown).
  QFont fontFor(const QString& styleName, const QString& text) const;
  QString arabicLabelFamily() const;

  static constexpr int kAnimationMs = 200;

 signals:
  void modeChanged();
  void highContrastChanged();
  void reduceMotionChanged();
  void textScaleChanged();
  void darkChanged();
  void systemDarkChanged();
  void colorsChanged();
  void stylesChanged();

 private:
  void rebuild();
  void applyColors(qreal progress);

  QPointer<SystemColorScheme> _system;
  AppThemeMode _mode = EnumInfo<AppThemeMode>::defaultValue;
  bool _highContrast = false;
  bool _reduceMotion = false;
  qreal _textScale = 1.0;
  bool _modeFixed = false;  // a preview asked for one theme
  AppThemeData _from;       // colours when the running fade started
  AppThemeData _target;     // the theme now chosen
  AppThemeData _shown;      // what is on screen: _from blended towards _target
  QVariantAnimation _fade;
};
