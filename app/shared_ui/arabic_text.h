#pragma once

#include "app/core/settings/settings_enums.h"
#include "app/core/settings/settings_state.h"

#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class AppLocalizations;

// How every screen draws Arabic script: the family of the reading font, the size of the reading
// text and the line height of the line spacing, all three from the settings.

// The family of a reading font: "Amiri Quran", "Scheherazade New" or "Amiri".
QString arabicFamilyFor(ArabicFont font);
// The line height of a spacing, as a multiple of the font size: 1.5, 1.9 or 2.4.
qreal lineHeightFor(LineSpacing spacing);
// A size as drawn: a stored size may come from a restored backup (0, -5, 10,000), so drawing keeps
// to 8..200 px; a size that is not a number draws at the default 28.
qreal drawnArabicPx(qreal px);
// A font of these families (the first one wanted, the rest in order as fallbacks) at a size in
// logical pixels, kept fractional (23.8 px stays 23.8, where QFont's pixel size would round).
QFont arabicFont(const QStringList& families, qreal pixelSize);

// A text style for Arabic script: family (with the fallbacks "Amiri Quran", "Amiri"), size and
// line height. It sets no colour.
struct ArabicTextStyle {
  QStringList families;
  qreal pixelSize = 28.0;
  qreal lineHeight = 1.9;  // a multiple of the font size
  QFont font() const { return arabicFont(families, pixelSize); }
  // The distance between two baselines in pixels.
  qreal lineAdvance() const { return pixelSize * lineHeight; }
  bool operator==(const ArabicTextStyle&) const = default;
};

// The style of the settings' reading font at `arabicTextPx` × scale, with the given line height
// or else the line spacing's.
ArabicTextStyle arabicStyle(const SettingsState& settings, qreal scale = 1.0,
                            std::optional<qreal> height = std::nullopt);

// Labels of the reading choices in a language.
QString uiTextScaleLabel(UiTextScale value, const AppLocalizations& l);
QString lineSpacingLabel(LineSpacing value, const AppLocalizations& l);
QString arabicFontLabel(ArabicFont value, const AppLocalizations& l);
// The text keys of the labels and descriptions, for QML (which looks them up with L10n.t so that
// they follow a change of language).
const char* uiTextScaleKey(UiTextScale value);
const char* lineSpacingKey(LineSpacing value);
const char* lineSpacingDescriptionKey(LineSpacing value);
const char* arabicFontKey(ArabicFont value);
const char* arabicFontDescriptionKey(ArabicFont value);

// `arabicStyle` as QML reads it: `font: s.font; lineHeightMode: Text.FixedHeight;
// lineHeight: s.lineAdvance`.
class ArabicStyleValue {
  Q_GADGET
  QML_VALUE_TYPE(arabicStyleValue)
  Q_PROPERTY(QFont font MEMBER font CONSTANT)
  Q_PROPERTY(qreal pixelSize MEMBER pixelSize CONSTANT)
  Q_PROPERTY(qreal lineHeight MEMBER lineHeight CONSTANT)
  Q_PROPERTY(qreal lineAdvance MEMBER lineAdvance CONSTANT)
 public:
  QFont font;
  qreal pixelSize = 28.0;
  qreal lineHeight = 1.9;
  qreal lineAdvance = 28.0 * 1.9;
  bool operator==(const ArabicStyleValue&) const = default;
};

// The same rules for QML. Values are the settings' enum names ("uthmani", "roomy", "xLarge"); an
// unknown name reads as the default.
//
//   Text { font: ArabicStyles.font(AppSettings.arabicFont, 28 * 0.85) }
//   L10n.t(ArabicStyles.lineSpacingKey(AppSettings.lineSpacing))
class ArabicStyles : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;

  Q_INVOKABLE static QString familyFor(const QString& arabicFont);
  Q_INVOKABLE static qreal lineHeightFor(const QString& lineSpacing);
  Q_INVOKABLE static qreal drawnPx(qreal px) { return drawnArabicPx(px); }
  // The font of `ArabicText`: the reading font, then "Amiri", then "serif".
  Q_INVOKABLE static QFont textFont(const QString& arabicFont, qreal pixelSize);
  // The font of `arabicStyle`: the reading font, then "Amiri Quran", then "Amiri".
  Q_INVOKABLE static QFont styleFont(const QString& arabicFont, qreal pixelSize);
  // A font of one family (with "Amiri" and "serif" behind it), such as "Amiri" for a rule name.
  Q_INVOKABLE static QFont familyFont(const QString& family, qreal pixelSize);

  // `arabicStyle` over the given settings values (QML passes AppSettings' properties, so the
  // binding follows them); `height` undefined or null uses the line spacing's.
  Q_INVOKABLE static ArabicStyleValue style(qreal arabicTextPx, const QString& arabicFont, const QString& lineSpacing,
                                            qreal scale = 1.0, const QVariant& height = {});

  // The position of a text size among small, normal, large, xLarge, huge (an unknown name reads
  // as normal).
  Q_INVOKABLE static int uiTextScaleIndex(const QString& value) {
    return static_cast<int>(enumFromName<UiTextScale>(value));
  }
  Q_INVOKABLE static QString uiTextScaleKey(const QString& value);
  Q_INVOKABLE static QString lineSpacingKey(const QString& value);
  Q_INVOKABLE static QString lineSpacingDescriptionKey(const QString& value);
  Q_INVOKABLE static QString arabicFontKey(const QString& value);
  Q_INVOKABLE static QString arabicFontDescriptionKey(const QString& value);
};
