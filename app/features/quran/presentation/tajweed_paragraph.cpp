#include "app/features/quran/presentation/tajweed_paragraph.h"

#include "app/shared_ui/arabic_text.h"

#include <QPainter>
#include <QTextOption>

#include <algorithm>

void TajweedParagraph::layout(const QList<TajweedSpan>& spans, const QFont& font, qreal lineAdvance, qreal width) {
  _spans = spans;
  _rules.clear();

  QString text;
  QList<QTextLayout::FormatRange> formats;
  QList<std::pair<qsizetype, qsizetype>> ranges;  // start and length of each span
  for (const TajweedSpan& s : spans) {
    const qsizetype start = text.size();
    text += s.text;
    ranges.append({start, s.text.size()});
    if (s.text.isEmpty() || (!s.color && !s.background && !s.fontSize)) continue;
    QTextLayout::FormatRange f;
    f.start = static_cast<int>(start);
    f.length = static_cast<int>(s.text.size());
    if (s.color) f.format.setForeground(*s.color);
    if (s.background) f.format.setBackground(*s.background);
    if (s.fontSize) {
      QFont smaller = arabicFont(font.families(), *s.fontSize);
      f.format.setFont(smaller, QTextCharFormat::FontPropertiesSpecifiedOnly);
    }
    formats.append(f);
  }

  _layout.clearLayout();
  _layout.setText(text);
  _layout.setFont(font);
  QTextOption option(Qt::AlignRight | Qt::AlignAbsolute);
  option.setTextDirection(Qt::RightToLeft);
  option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  option.setUseDesignMetrics(true);
  _layout.setTextOption(option);
  _layout.setFormats(formats);
  _layout.setCacheEnabled(true);

  // Without a width the lines are laid out once to learn the widest, then right-aligned in it.
  const auto run = [&](qreal lineWidth) {
    qreal y = 0;
    _naturalWidth = 0;
    _layout.beginLayout();
    for (QTextLine line = _layout.createLine(); line.isValid(); line = _layout.createLine()) {
      if (lineWidth > 0) line.setLineWidth(lineWidth);
      // The line's own height is centred in the fixed line advance.
      line.setPosition(QPointF(0, y + (lineAdvance - line.height()) / 2));
      _naturalWidth = std::max(_naturalWidth, line.naturalTextWidth());
      y += lineAdvance;
    }
    _layout.endLayout();
    return y;
  };
  qreal y = run(width);
  if (width <= 0 && !text.isEmpty()) y = run(std::max<qreal>(1, _naturalWidth));
  _height = text.isEmpty() ? 0 : y;

  for (int i = 0; i < spans.size(); ++i) {
    const TajweedSpan& s = spans[i];
    if (s.kind != TajweedSpan::Kind::rule || !s.clickable) continue;
    Region region{.span = i, .rects = {}};
    const auto [start, length] = ranges[i];
    for (int l = 0; l < _layout.lineCount() && length > 0; ++l) {
      const QTextLine line = _layout.lineAt(l);
      const qsizetype from = std::max<qsizetype>(start, line.textStart());
      const qsizetype to = std::min<qsizetype>(start + length, line.textStart() + line.textLength());
      if (from >= to) continue;
      const qreal x1 = line.cursorToX(static_cast<int>(from));
      const qreal x2 = line.cursorToX(static_cast<int>(to));
      region.rects.append(QRectF(std::min(x1, x2), line.y(), std::abs(x2 - x1), line.height()));
    }
    _rules.append(region);
  }
}

void TajweedParagraph::draw(QPainter* painter, const QColor& baseColor) const {
  painter->save();
  painter->setPen(baseColor);
  _layout.draw(painter, QPointF(0, 0));
  painter->restore();
}

int TajweedParagraph::ruleSpanAt(const QPointF& point) const {
  for (const Region& r : _rules) {
    for (const QRectF& rect : r.rects) {
      if (rect.contains(point)) return r.span;
    }
  }
  return -1;
}
