/*
 * Verse markup is cut into an ordered list of spans that carry text, colour and what a tap needs.
 * scan() walks the markup with one regular expression and reports plain stretches and elements
 * from left to right; the two parsers turn these reports into spans. parseTajweedSpans() colours
 * by rule and makes its own end marker, while tajweedAyahSpans() can lay one colour and background
 * over the verse and leaves the marker to a callback. Span texts are copies, so the markup need
 * not outlive the call.
 */
#include "app/features/quran/presentation/tajweed_spans.h"

#include <QRegularExpression>

namespace {

QColor argb(QRgb v) { return QColor::fromRgba(v); }

// Groups 1 and 2 are a rule's class and letters, group 3 the end marker's text. The text groups
// stop at any "<", so an element with another tag inside is not matched as a whole. Class names
// are unquoted letters and underscores.
const QRegularExpression& markupExpression() {
  static const QRegularExpression re(
      QStringLiteral("<tajweed\\s+class=([a-z_]+)>([^<]*)</tajweed>|<span\\s+class=end>([^<]*)</span>"),
      QRegularExpression::CaseInsensitiveOption);
  return re;
}

// One element found in the markup.
struct Element {
  qsizetype start = 0;
  qsizetype end = 0;
  bool isRule = false;
  QString ruleClass;  // lower-cased
  QString text;       // the letters, or the marker text
};

// Calls `plain` for the text between elements and `element` for each element, left to right.
template <typename Plain, typename Found>
void scan(QStringView markup, Plain plain, Found found) {
  // Marks where the text not yet reported begins. With two plain letters, a 34-character element
  // and one more letter, 0 to 2 is plain, the element takes 2 to 36, and the rest from 36 is
  // reported after the loop.
  qsizetype cursor = 0;
  auto it = markupExpression().globalMatch(markup);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    // Elements that touch have nothing between them, and no empty plain span is made.
    if (m.capturedStart(0) > cursor) plain(markup.mid(cursor, m.capturedStart(0) - cursor).toString());
    Element e;
    e.start = m.capturedStart(0);
    e.end = m.capturedEnd(0);
    // A group that took no part in the match starts at -1, which tells the two alternatives apart
    // even when the element has no text.
    e.isRule = m.capturedStart(1) >= 0;
    if (e.isRule) {
      // The expression ignores case but the colour look-up is exact, so the class is lower-cased
      // here for both parsers.
      e.ruleClass = m.captured(1).toLower();
      e.text = m.captured(2);
    } else {
      e.text = m.captured(3);
    }
    found(e);
    cursor = e.end;
  }
  if (cursor < markup.size()) plain(markup.mid(cursor).toString());
}

}  // namespace

const QList<std::pair<QString, QColor>>& tajweedDarkColors() {
  static const QList<std::pair<QString, QColor>> table = {
      {QStringLiteral("ham_wasl"), argb(0xFF9E9E9E)},
      {QStringLiteral("madda_normal"), argb(0xFFFFC107)},
      {QStringLiteral("madda_permissible"), argb(0xFFFFB300)},
      {QStringLiteral("madda_necesssary"), argb(0xFFFF8A1A)},  // the server's spelling, three s
      {QStringLiteral("madda_necessary"), argb(0xFFFF8A1A)},
      {QStringLiteral("madda_obligatory"), argb(0xFFFF7043)},
      {QStringLiteral("qalaqah"), argb(0xFFFF5252)},
      {QStringLiteral("ikhafa_shafawi"), argb(0xFF66BB6A)},
      {QStringLiteral("ikhafa"), argb(0xFF66BB6A)},
      {QStringLiteral("idgham_shafawi"), argb(0xFFEF5350)},
      {QStringLiteral("iqlab"), argb(0xFFAB47BC)},
      {QStringLiteral("idgham_with_ghunnah"), argb(0xFFE57373)},
      {QStringLiteral("idgham_wo_ghunnah"), argb(0xFFC62828)},
      {QStringLiteral("idgham_mutajanisayn"), argb(0xFFC62828)},
      {QStringLiteral("idgham_mutaqaribayn"), argb(0xFFC62828)},
      {QStringLiteral("ghunnah"), argb(0xFF2E7D32)},
      {QStringLiteral("laam_shamsiyah"), argb(0xFF9E9E9E)},
      {QStringLiteral("slnt"), argb(0xFF9E9E9E)},
      {QStringLiteral("end"), argb(0xFFD4AF37)},
  };
  return table;
}

const QList<std::pair<QString, QColor>>& tajweedLightColors() {
  static const QList<std::pair<QString, QColor>> table = {
      {QStringLiteral("ham_wasl"), argb(0xFFBDBDBD)},
      {QStringLiteral("madda_normal"), argb(0xFFF1C40F)},
      {QStringLiteral("madda_permissible"), argb(0xFFE67E22)},
      {QStringLiteral("madda_necesssary"), argb(0xFFD35400)},
      {QStringLiteral("madda_necessary"), argb(0xFFD35400)},
      {QStringLiteral("madda_obligatory"), argb(0xFFD35400)},
      {QStringLiteral("qalaqah"), argb(0xFFE74C3C)},
      {QStringLiteral("ikhafa_shafawi"), argb(0xFF4CAF50)},
      {QStringLiteral("ikhafa"), argb(0xFF4CAF50)},
      {QStringLiteral("idgham_shafawi"), argb(0xFFE74C3C)},
      {QStringLiteral("iqlab"), argb(0xFF8E44AD)},
      {QStringLiteral("idgham_with_ghunnah"), argb(0xFFB03A2E)},
      {QStringLiteral("idgham_wo_ghunnah"), argb(0xFFB03A2E)},
      {QStringLiteral("idgham_mutajanisayn"), argb(0xFFB03A2E)},
      {QStringLiteral("idgham_mutaqaribayn"), argb(0xFFB03A2E)},
      {QStringLiteral("ghunnah"), argb(0xFF2E7D32)},
      {QStringLiteral("laam_shamsiyah"), argb(0xFFBDBDBD)},
      {QStringLiteral("slnt"), argb(0xFFBDBDBD)},
      {QStringLiteral("end"), argb(0xFFB07700)},
  };
  return table;
}

namespace tajweed_detail {
QColor colorFor(const QString& ruleClass, bool dark) {
  for (const auto& [name, color] : dark ? tajweedDarkColors() : tajweedLightColors()) {
    if (name == ruleClass) return color;
  }
  // An unknown class gets opaque white for dark and black for light, so its letters stay readable.
  return dark ? argb(0xFFFFFFFF) : argb(0xFF000000);
}
}  // namespace tajweed_detail

// Holds the same two values as the "end" entries of the tables, so they have to be changed
// together.
QColor tajweedEndMarkerColor(bool dark) { return dark ? argb(0xFFD4AF37) : argb(0xFFB07700); }

QList<TajweedSpan> parseTajweedSpans(QStringView markup, bool dark, const TajweedLabelFor& labelFor) {
  QList<TajweedSpan> spans;
  scan(
      markup, [&](QString text) { spans.append({.kind = TajweedSpan::Kind::plain, .text = std::move(text)}); },
      [&](const Element& e) {
        if (e.isRule) {
          spans.append({.kind = TajweedSpan::Kind::rule,
                        .text = e.text,
                        .color = tajweed_detail::colorFor(e.ruleClass, dark),
                        .ruleClass = e.ruleClass,
                        .clickable = true,
                        .label = labelFor ? labelFor(e.text, e.ruleClass) : QString()});
        } else {
          // A marker "5" becomes " 5 ", set off from the letters beside it. Its own size makes
          // TajweedParagraph give it a separate format range.
          spans.append({.kind = TajweedSpan::Kind::endMarker,
                        .text = QLatin1Char(' ') + e.text + QLatin1Char(' '),
                        .color = tajweedEndMarkerColor(dark),
                        .fontSize = 14.0});
        }
      });
  return spans;
}

QList<TajweedSpan> tajweedAyahSpans(QStringView markup, std::optional<QColor> background,
                                    const std::function<TajweedSpan(const QString& marker)>& endMarker,
                                    std::optional<QColor> color, bool dark, const TajweedLabelFor& labelFor) {
  QList<TajweedSpan> spans;
  const bool styled = background || color;
  scan(
      markup,
      [&](QString text) {
        TajweedSpan s{.kind = TajweedSpan::Kind::plain, .text = std::move(text), .clickable = true};
        if (styled) {
          s.color = color;
          s.background = background;
        }
        spans.append(std::move(s));
      },
      [&](const Element& e) {
        if (e.isRule) {
          // A colour passed in replaces the rule's own, but class and label stay, so the rule can
          // still be tapped and named.
          spans.append({.kind = TajweedSpan::Kind::rule,
                        .text = e.text,
                        .color = color ? *color : tajweed_detail::colorFor(e.ruleClass, dark),
                        .background = background,
                        .ruleClass = e.ruleClass,
                        .clickable = true,
                        .label = labelFor ? labelFor(e.text, e.ruleClass) : QString()});
        } else {
          // The callback supplies the whole marker, including any background, as none is added
          // here. Without a callback a default span is appended, so the list still has one span
          // per piece.
          TajweedSpan marker = endMarker ? endMarker(e.text.trimmed()) : TajweedSpan{};
          spans.append(std::move(marker));
        }
      });
  return spans;
}
