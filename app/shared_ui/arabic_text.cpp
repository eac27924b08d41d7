/*
 * Turns the reading settings into families, sizes and line heights for Arabic script, and enum
 * values into the text keys of their labels. arabicStyle picks the families, scales and bounds the
 * size and chooses the line height; arabicFont makes the QFont, converting pixels to points at the
 * screen's logical resolution. The ArabicStyles methods turn enum names from QML into enum values
 * and call the free functions, so both kinds of caller get the same rules. No state is kept
 * between calls.
 */
#include "app/shared_ui/arabic_text.h"

#include "app/l10n/app_localizations.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kMinDrawnPx = 8.0;
constexpr qreal kMaxDrawnPx = 200.0;
constexpr qreal kDefaultPx = 28.0;

// Logical dots per inch at which Qt turns point sizes into pixels.
qreal logicalDpi() {
  // Without a QGuiApplication instance there is no screen to ask, so the 96 dpi default applies,
  // as it does when there is no primary screen.
  const QScreen* screen =
      qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
  const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  // arabicFont divides by this value, so a zero or negative resolution is replaced as well.
  return dpi > 0 ? dpi : 96.0;
}

QString latin(const char* s) { return QString::fromLatin1(s); }

}  // namespace

QString arabicFamilyFor(ArabicFont font) {
  switch (font) {
    case ArabicFont::uthmani: return QStringLiteral("Amiri Quran");
    case ArabicFont::indoPak: return QStringLiteral("Scheherazade New");
    case ArabicFont::amiri: return QStringLiteral("Amiri");
  }
  return QStringLiteral("Amiri Quran");
}

qreal lineHeightFor(LineSpacing spacing) {
  switch (spacing) {
    case LineSpacing::compact: return 1.5;
    case LineSpacing::comfortable: return 1.9;
    case LineSpacing::roomy: return 2.4;
  }
  return 1.9;
}

qreal drawnArabicPx(qreal px) {
  // This test comes first because std::clamp would hand a NaN back unchanged. Infinity also gives
  // 28, not the 200 limit.
  if (!std::isfinite(px)) return kDefaultPx;
  return std::clamp(px, kMinDrawnPx, kMaxDrawnPx);
}

// At 96 dpi, 23.8 px becomes 23.8 × 72 / 96 = 17.85 pt. The size is bounded here too, so a caller
// may pass a raw one.
QFont arabicFont(const QStringList& families, qreal pixelSize) {
  QFont f;
  if (!families.isEmpty()) f.setFamily(families.first());
  f.setFamilies(families);
  // A point size keeps the fraction; Qt turns it back into pixels at the logical resolution.
  f.setPointSizeF(drawnArabicPx(pixelSize) * 72.0 / logicalDpi());
  return f;
}

ArabicTextStyle arabicStyle(const SettingsState& settings, qreal scale, std::optional<qreal> height) {
  ArabicTextStyle s;
  // The chosen family may repeat a fallback: uthmani leaves {Amiri Quran, Amiri} after
  // removeDuplicates, while indoPak keeps all three. The first occurrence stays, so the chosen
  // family remains in front.
  s.families = {arabicFamilyFor(settings.arabicFont), QStringLiteral("Amiri Quran"), QStringLiteral("Amiri")};
  s.families.removeDuplicates();
  // The bounds apply after scaling: a stored 250 at scale 0.5 draws at 125, not 100.
  s.pixelSize = drawnArabicPx(settings.arabicTextPx * scale);
  // A given height is taken as it is; ArabicStyles::style drops unusable ones before calling.
  s.lineHeight = height ? *height : lineHeightFor(settings.lineSpacing);
  return s;
}

// The keys are string literals, so the pointer stays valid and the caller frees nothing.
const char* uiTextScaleKey(UiTextScale value) {
  switch (value) {
    case UiTextScale::small: return "sizeSmall";
    case UiTextScale::normal: return "sizeDefault";
    case UiTextScale::large: return "sizeLarge";
    case UiTextScale::xLarge: return "sizeXLarge";
    case UiTextScale::huge: return "sizeHuge";
  }
  return "sizeDefault";
}

const char* lineSpacingKey(LineSpacing value) {
  switch (value) {
    case LineSpacing::compact: return "spacingCompact";
    case LineSpacing::comfortable: return "spacingComfortable";
    case LineSpacing::roomy: return "spacingRoomy";
  }
  return "spacingComfortable";
}

const char* lineSpacingDescriptionKey(LineSpacing value) {
  switch (value) {
    case LineSpacing::compact: return "lineSpacingCompactDesc";
    case LineSpacing::comfortable: return "lineSpacingComfortableDesc";
    case LineSpacing::roomy: return "lineSpacingRoomyDesc";
  }
  return "lineSpacingComfortableDesc";
}

const char* arabicFontKey(ArabicFont value) {
  switch (value) {
    case ArabicFont::uthmani: return "fontUthmani";
    case ArabicFont::indoPak: return "fontIndoPak";
    case ArabicFont::amiri: return "fontAmiri";
  }
  return "fontUthmani";
}

const char* arabicFontDescriptionKey(ArabicFont value) {
  switch (value) {
    case ArabicFont::uthmani: return "arabicFontUthmaniDesc";
    case ArabicFont::indoPak: return "arabicFontIndoPakDesc";
    case ArabicFont::amiri: return "arabicFontAmiriDesc";
  }
  return "arabicFontUthmaniDesc";
}

QString uiTextScaleLabel(UiTextScale value, const AppLocalizations& l) { return l.t(uiTextScaleKey(value)); }
QString lineSpacingLabel(LineSpacing value, const AppLocalizations& l) { return l.t(lineSpacingKey(value)); }
QString arabicFontLabel(ArabicFont value, const AppLocalizations& l) { return l.t(arabicFontKey(value)); }

// --- QML

QString ArabicStyles::familyFor(const QString& arabicFont) {
  return arabicFamilyFor(enumFromName<ArabicFont>(arabicFont));
}

qreal ArabicStyles::lineHeightFor(const QString& lineSpacing) {
  // The leading :: reaches the free function, which the member of the same name would otherwise
  // hide. The key methods below need it too.
  return ::lineHeightFor(enumFromName<LineSpacing>(lineSpacing));
}

QFont ArabicStyles::textFont(const QString& font, qreal pixelSize) {
  QStringList families{familyFor(font), QStringLiteral("Amiri"), QStringLiteral("serif")};
  families.removeDuplicates();
  return arabicFont(families, pixelSize);
}

QFont ArabicStyles::styleFont(const QString& font, qreal pixelSize) {
  QStringList families{familyFor(font), QStringLiteral("Amiri Quran"), QStringLiteral("Amiri")};
  families.removeDuplicates();
  return arabicFont(families, pixelSize);
}

QFont ArabicStyles::familyFont(const QString& family, qreal pixelSize) {
  QStringList families{family, QStringLiteral("Amiri"), QStringLiteral("serif")};
  families.removeDuplicates();
  return arabicFont(families, pixelSize);
}

// Fills just the three settings arabicStyle reads. With 28 px, scale 0.85 and roomy the result is
// 23.8 px, line height 2.4 and a line advance of 57.12 px.
ArabicStyleValue ArabicStyles::style(qreal arabicTextPx, const QString& font, const QString& lineSpacing, qreal scale,
                                     const QVariant& height) {
  SettingsState settings;
  settings.arabicTextPx = arabicTextPx;
  settings.arabicFont = enumFromName<ArabicFont>(font);
  settings.lineSpacing = enumFromName<LineSpacing>(lineSpacing);
  std::optional<qreal> h;
  if (height.isValid() && !height.isNull()) {
    bool ok = false;
    const qreal v = height.toDouble(&ok);
    // A zero, negative, non-finite or non-numeric height leaves h empty, so the line spacing
    // decides.
    if (ok && std::isfinite(v) && v > 0) h = v;
  }
  const ArabicTextStyle s = arabicStyle(settings, scale, h);
  return {.font = s.font(), .pixelSize = s.pixelSize, .lineHeight = s.lineHeight, .lineAdvance = s.lineAdvance()};
}

QString ArabicStyles::uiTextScaleKey(const QString& value) {
  return latin(::uiTextScaleKey(enumFromName<UiTextScale>(value)));
}
QString ArabicStyles::lineSpacingKey(const QString& value) {
  return latin(::lineSpacingKey(enumFromName<LineSpacing>(value)));
}
QString ArabicStyles::lineSpacingDescriptionKey(const QString& value) {
  return latin(::lineSpacingDescriptionKey(enumFromName<LineSpacing>(value)));
}
QString ArabicStyles::arabicFontKey(const QString& value) {
  return latin(::arabicFontKey(enumFromName<ArabicFont>(value)));
}
QString ArabicStyles::arabicFontDescriptionKey(const QString& value) {
  return latin(::arabicFontDescriptionKey(enumFromName<ArabicFont>(value)));
}
