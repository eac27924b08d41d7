#include "app/core/theme/theme.h"

#include "app/core/preview/preview_options.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/theme/system_color_scheme.h"

#include <QDBusConnection>
#include <QFontInfo>
#include <QGuiApplication>

namespace {

QColor blend(const QColor& a, const QColor& b, qreal t) {
  if (t >= 1) return b;
  if (t <= 0) return a;
  const auto mix = [t](float x, float y) { return x + (y - x) * static_cast<float>(t); };
  return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                          mix(a.alphaF(), b.alphaF()));
}

void blendColors(AppThemeData& out, const AppThemeData& a, const AppThemeData& b, qreal t) {
  QColor AppThemeData::*roles[] = {&AppThemeData::canvas,
                                   &AppThemeData::surface,
                                   &AppThemeData::text,
                                   &AppThemeData::muted,
                                   &AppThemeData::border,
                                   &AppThemeData::accent,
                                   &AppThemeData::onAccent,
                                   &AppThemeData::highestContainer,
                                   &AppThemeData::error,
                                   &AppThemeData::onError,
                                   &AppThemeData::tertiary,
                                   &AppThemeData::onTertiary,
                                   &AppThemeData::navigationBackground,
                                   &AppThemeData::snackBar,
                                   &AppThemeData::snackBarText,
                                   &AppThemeData::splash,
                                   &AppThemeData::highlight,
                                   &AppThemeData::modalBarrier,
                                   &AppThemeData::sliderOverlay,
                                   &AppThemeData::controlBorder,
                                   &AppThemeData::controlFill,
                                   &AppThemeData::segmentText,
                                   &AppThemeData::onGold,
                                   &AppThemeData::goldLight,
                                   &AppThemeData::goldText,
                                   &AppThemeData::goldControl,
                                   &AppThemeData::citationInk,
                                   &AppThemeData::citationFill,
                                   &AppThemeData::citationBorder,
                                   &AppThemeData::cardSurface,
                                   &AppThemeData::swatchBorder,
                                   &AppThemeData::focusRing,
                                   &AppThemeData::errorText,
                                   &AppThemeData::successText,
                                   &AppThemeData::selectedFill,
                                   &AppThemeData::hoverFill,
                                   &AppThemeData::pressedFill,
                                   &AppThemeData::disabledText,
                                   &AppThemeData::disabledFill,
                                   &AppThemeData::subtleFill,
                                   &AppThemeData::accentFill,
                                   &AppThemeData::accentFillHover,
                                   &AppThemeData::accentChip,
                                   &AppThemeData::accentChipHover,
                                   &AppThemeData::accentOutline,
                                   &AppThemeData::warningFill,
                                   &AppThemeData::warningOutline,
                                   &AppThemeData::goldFill,
                                   &AppThemeData::goldOutline,
                                   &AppThemeData::goldGlow,
                                   &AppThemeData::accentFade,
                                   &AppThemeData::goldFade,
                                   &AppThemeData::secondaryText,
                                   &AppThemeData::divider,
                                   &AppThemeData::dragHandle,
                                   &AppThemeData::hoverSurface,
                                   &AppThemeData::selectedCard,
                                   &AppThemeData::hoverCard,
                                   &AppThemeData::filledButtonHover,
                                   &AppThemeData::controlFillHover};
  for (auto role : roles) out.*role = blend(a.*role, b.*role, t);
}

// The first family of the list the font system actually has; generic names ("serif",
// "monospace") resolve through the platform's font configuration.
QString resolveFamily(const QStringList& families, QFont::StyleHint hint) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return families.constFirst();
  QFont f;
  f.setFamilies(families);
  f.setStyleHint(hint);
  const QString actual = QFontInfo(f).family();
  return actual.isEmpty() ? families.constFirst() : actual;
}

QFont makeFont(const QString& family, qreal pixelSize, int weight, qreal letterSpacing) {
  QFont f(family);
  // Item sizes are whole pixels in Qt Quick; fractional design sizes round to the nearest.
  f.setPixelSize(std::max(1, qRound(pixelSize)));
  f.setWeight(static_cast<QFont::Weight>(weight));
  if (letterSpacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return f;
}

Theme* g_instance = nullptr;

}  // namespace

Theme::Theme(SystemColorScheme* system, QObject* parent) : QObject(parent), _system(system) {
  _target = AppTheme::build(ThemeBrightness::dark, false);
  rebuild();
  _shown = _target;
  _from = _target;
  _fade.setStartValue(0.0);
  _fade.setEndValue(1.0);
  _fade.setDuration(kAnimationMs);
  _fade.setEasingCurve(QEasingCurve::Linear);
  connect(&_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { applyColors(v.toReal()); });
  if (_system) {
    connect(_system, &SystemColorScheme::prefersDarkChanged, this, [this] {
      emit systemDarkChanged();
      rebuild();
    });
  }
}

Theme::~Theme() {
  if (g_instance == this) g_instance = nullptr;
}

Theme* Theme::instance() {
  if (!g_instance) {
    auto* system = new SystemColorScheme(QDBusConnection::sessionBus());
    g_instance = new Theme(system, QCoreApplication::instance());
    system->setParent(g_instance);
    system->start();
    // A page rendered outside the program (screenshots) asks for one theme.
    if (const auto& preview = previewOptions(); preview && !preview->theme.isEmpty()) {
      g_instance->setMode(enumFromName<AppThemeMode>(preview->theme));
      g_instance->_modeFixed = true;
    }
    if (auto* container = StateContainer::instance()) g_instance->followSettings(container);
    g_instance->_fade.stop();  // the first look appears at once
    g_instance->applyColors(1.0);
  }
  return g_instance;
}

void Theme::followSettings(StateContainer* container) {
  if (!container) return;
  QPointer<StateContainer> c = container;
  const auto apply = [this, c] {
    if (!c) return;
    const SettingsStatePtr& s = c->read(settingsStateProvider);
    if (!s) return;
    if (!_modeFixed) setMode(s->themeMode);
    setHighContrast(s->highContrast);
    setReduceMotion(s->reduceMotion);
  };
  connect(container->cell(settingsStateProvider), &CellBase::changed, this, apply);
  apply();
}

Theme* Theme::create(QQmlEngine*, QJSEngine*) {
  Theme* t = instance();
  QQmlEngine::setObjectOwnership(t, QQmlEngine::CppOwnership);
  return t;
}

void Theme::setMode(AppThemeMode mode) {
  if (mode == _mode) return;
  _mode = mode;
  emit modeChanged();
  rebuild();
}

void Theme::setHighContrast(bool on) {
  if (on == _highContrast) return;
  _highContrast = on;
  emit highContrastChanged();
  rebuild();
}

void Theme::setReduceMotion(bool on) {
  if (on == _reduceMotion) return;
  _reduceMotion = on;
  emit reduceMotionChanged();
  if (on && animating()) {
    _fade.stop();
    applyColors(1.0);
  }
}

void Theme::setTextScale(qreal scale) {
  if (!(scale > 0) || qFuzzyCompare(scale, _textScale)) return;
  _textScale = scale;
  emit textScaleChanged();
  emit stylesChanged();
}

bool Theme::systemDark() const { return _system && _system->prefersDark(); }

bool Theme::animating() const { return _fade.state() == QAbstractAnimation::Running; }

void Theme::rebuild() {
  bool dark = true;
  switch (_mode) {
    case AppThemeMode::system: dark = systemDark(); break;
    case AppThemeMode::light: dark = false; break;
    case AppThemeMode::dark: dark = true; break;
  }
  const bool wasDark = this->dark();
  const bool hadBold = _target.boldHeadings;
  AppThemeData next = AppTheme::build(dark ? ThemeBrightness::dark : ThemeBrightness::light, _highContrast);
  const bool colorsMove = next.brightness != _target.brightness;
  _from = _shown;  // a fade that is interrupted continues from what is on screen
  _target = std::move(next);
  if (wasDark != dark) emit darkChanged();
  if (hadBold != _target.boldHeadings || wasDark != dark) emit stylesChanged();
  if (!colorsMove) return;
  _fade.stop();
  if (_reduceMotion) {
    applyColors(1.0);
  } else {
    _fade.start();
  }
}

void Theme::applyColors(qreal progress) {
  blendColors(_shown, _from, _target, progress);
  emit colorsChanged();
}

QString Theme::serifFamily() const {
  static const QString family = resolveFamily(AppTheme::serifFamilies(), QFont::Serif);
  return family;
}

QString Theme::monoFamily() const {
  static const QString family = resolveFamily(AppTheme::monoFamilies(), QFont::Monospace);
  return family;
}

QFont Theme::monoFont(qreal pixelSize, int weight, qreal letterSpacing) const {
  QFont f = makeFont(monoFamily(), pixelSize, weight, letterSpacing);
  f.setStyleHint(QFont::Monospace);
  return f;
}

bool Theme::hasRightToLeftLetters(const QString& text) {
  for (const QChar c : text) {
    const auto d = c.direction();
    if (d == QChar::DirR || d == QChar::DirAL) return true;
  }
  return false;
}

// The shipped face by name: registered at start, and a font without it falls back by script.
QString Theme::arabicLabelFamily() const { return AppTheme::arabicLabelFamily(); }

QFont Theme::labelFont(const QString& text, qreal pixelSize, int weight, qreal letterSpacing, bool allUppercase) const {
  if (hasRightToLeftLetters(text)) {
    return makeFont(arabicLabelFamily(), pixelSize * AppTheme::kArabicLabelScale, weight, 0);
  }
  QFont f = monoFont(pixelSize, weight, letterSpacing);
  if (allUppercase) f.setCapitalization(QFont::AllUppercase);
  return f;
}

QFont Theme::scriptFont(const ThemeTextStyleValue& style, const QString& text) const {
  if (!hasRightToLeftLetters(text)) return style.font;
  return makeFont(arabicLabelFamily(), style.font.pixelSize() * AppTheme::kArabicLabelScale, style.font.weight(), 0);
}

QFont Theme::fontFor(const QString& styleName, const QString& text) const {
  const ThemeTextStyle* s = styleNamed(styleName);
  return scriptFont(styleOf(s ? *s : _target.bodyMedium), text);
}

const ThemeTextStyle* Theme::styleNamed(QStringView name) const {
  const std::pair<const char*, const ThemeTextStyle AppThemeData::*> styles[] = {
      {"displayLarge", &AppThemeData::displayLarge},   {"displayMedium", &AppThemeData::displayMedium},
      {"headlineLarge", &AppThemeData::headlineLarge}, {"headlineMedium", &AppThemeData::headlineMedium},
      {"titleLarge", &AppThemeData::titleLarge},       {"titleMedium", &AppThemeData::titleMedium},
      {"bodyLarge", &AppThemeData::bodyLarge},         {"bodyMedium", &AppThemeData::bodyMedium},
      {"bodySmall", &AppThemeData::bodySmall},         {"labelSmall", &AppThemeData::labelSmall},
      {"appBarTitle", &AppThemeData::appBarTitle},     {"kicker", &AppThemeData::kicker},
      {"citationLabel", &AppThemeData::citationLabel}, {"fieldText", &AppThemeData::fieldText},
      {"segmentLabel", &AppThemeData::segmentLabel},   {"sheetTitle", &AppThemeData::sheetTitle},
      {"optionLabel", &AppThemeData::optionLabel},     {"optionDescription", &AppThemeData::optionDescription},
      {"buttonLabel", &AppThemeData::buttonLabel},     {"adhanTitle", &AppThemeData::adhanTitle},
      {"adhanTime", &AppThemeData::adhanTime},
  };
  for (const auto& [n, member] : styles) {
    if (name == QLatin1String(n)) return &(_target.*member);
  }
  return nullptr;
}

QFont Theme::serifFont(qreal pixelSize, int weight, qreal letterSpacing) const {
  QFont f = makeFont(serifFamily(), pixelSize, weight, letterSpacing);
  f.setStyleHint(QFont::Serif);
  return f;
}

ThemeTextStyleValue Theme::styleOf(const ThemeTextStyle& s) const {
  ThemeTextStyleValue v;
  const qreal size = s.size * _textScale;
  if (s.serif) {
    v.font = serifFont(size, s.weight, s.letterSpacing);
  } else if (s.mono) {
    v.font = monoFont(size, s.weight, s.letterSpacing);
  } else {
    v.font = makeFont(QGuiApplication::font().family(), size, s.weight, s.letterSpacing);
  }
  if (s.upper) v.font.setCapitalization(QFont::AllUppercase);
  v.color = s.muted ? _target.muted : _target.text;
  v.lineHeight = s.lineHeight > 0 ? s.lineHeight : 1.0;
  return v;
}
