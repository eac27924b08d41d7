#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <utility>

// Tajweed markup: Arabic text with rule segments <tajweed class=ghunnah>نّ</tajweed> and the
// ayah-end marker <span class=end>٥</span>. The markup comes from the network: it is scanned by one
// expression and everything else shows literally, never read as rich text.

// One run of a verse as drawn.
struct TajweedSpan {
  enum class Kind { plain, rule, endMarker };
  Kind kind = Kind::plain;
  QString text;
  std::optional<QColor> color;       // none: the paragraph's colour
  std::optional<QColor> background;  // none: no background
  std::optional<qreal> fontSize;     // logical pixels; none: the paragraph's size
  QString ruleClass;                 // a rule segment's class, lower-cased
  bool clickable = false;            // a tap acts on it and the pointer is a hand over it
  QString label;                     // spoken label (rule segments)

  bool operator==(const TajweedSpan&) const = default;
};

// The spoken label of a rule segment from its letters and its lower-cased class.
using TajweedLabelFor = std::function<QString(const QString& letters, const QString& ruleClass)>;

// The colour tables, in the order of the rule classes (19 entries each).
const QList<std::pair<QString, QColor>>& tajweedDarkColors();
const QList<std::pair<QString, QColor>>& tajweedLightColors();

namespace tajweed_detail {
// The colour of a class in the table for dark or light backgrounds; a class not in the table is
// white on dark and black on light.
QColor colorFor(const QString& ruleClass, bool dark);
}  // namespace tajweed_detail

// The ayah-end marker's colour: gold on dark, darker gold on light.
QColor tajweedEndMarkerColor(bool dark);

// The spans of one verse for a view of its own: plain text inherits the paragraph's style; a
// rule segment is coloured by its class, clickable, labelled; the end marker is " ٥ " at 14 px in
// the marker colour. Empty markup gives no span.
QList<TajweedSpan> parseTajweedSpans(QStringView markup, bool dark, const TajweedLabelFor& labelFor);

// The spans of one verse for a larger paragraph (a mushaf page): plain and rule spans are all
// clickable (the caller acts on the whole verse); `color`, when given, replaces every rule colour
// and colours the plain text; `background` is set on every span but the end marker, which becomes
// whatever `endMarker` makes of the trimmed marker text.
QList<TajweedSpan> tajweedAyahSpans(QStringView markup, std::optional<QColor> background,
                                    const std::function<TajweedSpan(const QString& marker)>& endMarker,
                                    std::optional<QColor> color, bool dark, const TajweedLabelFor& labelFor);
