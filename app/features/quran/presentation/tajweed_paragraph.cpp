#include "app/features/quran/presentation/tajweed_paragraph.h"

#include "app/shared_ui/arabic_text.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

void TajweedParagraph::layout(const QList<TajweedSpan>& spans, const QFont& font, qreal lineAdvance, qreal width,
                              Qt::Alignment alignment) {
  _spans = spans;
  _rules.clear();

  QString text;
  QList<QTextLayout::FormatRange> formats;
  _ranges.clear();
  for (const TajweedSpan& s : spans) {
    const qsizetype start = text.size();
    text += s.text;
    _ranges.append({start, s.text.size()});
    // Only a change of size is a format: a format range is shaped on its own, so a colour given
    // that way would break the joining of the letters on either side. Colours are painted from
    // the glyphs of the whole line instead (see draw).
    if (s.text.isEmpty() || !s.fontSize) continue;
    QTextLayout::FormatRange f;
    f.start = static_cast<int>(start);
    f.length = static_cast<int>(s.text.size());
    QFont smaller = arabicFont(font.families(), *s.fontSize);
    f.format.setFont(smaller, QTextCharFormat::FontPropertiesSpecifiedOnly);
    formats.append(f);
  }

  _advance = lineAdvance;
  _layout.clearLayout();
  _layout.setText(text);
  _layout.setFont(font);
  QTextOption option(alignment == Qt::AlignRight ? (Qt::AlignRight | Qt::AlignAbsolute) : alignment);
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
      // The position is relative to the paragraph's first line box; draw() adds the room the ink
      // needs above it.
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

  // Each span draws the glyphs of whole letters: a span boundary that falls inside a letter with
  // its marks moves to the letter's end, so the letter (and its marks) belong to the span that
  // holds its base. A ligature split by a boundary goes to the later span.
  const auto letterEnd = [this](qsizetype pos) {
    if (pos <= 0 || pos >= _layout.text().size() || _layout.isValidCursorPosition(static_cast<int>(pos))) return pos;
    return static_cast<qsizetype>(_layout.nextCursorPosition(static_cast<int>(pos)));
  };
  _drawRanges.clear();
  for (const auto& [start, length] : std::as_const(_ranges)) {
    const qsizetype from = letterEnd(start);
    _drawRanges.append({from, std::max<qsizetype>(0, letterEnd(start + length) - from)});
  }

  // Glyphs reach beyond the line boxes where the font's lines are taller than the spacing: the
  // paragraph grows by what its ink needs above the first line and below the last, so a painted
  // item does not cut them off.
  // Only the first line's top and the last line's bottom can reach outside.
  const auto inkOf = [this](int l) {
    QRectF ink;
    if (l >= 0 && l < _layout.lineCount()) {
      for (const QGlyphRun& run : _layout.lineAt(l).glyphRuns()) ink = ink.united(run.boundingRect());
    }
    return ink;
  };
  const QRectF first = inkOf(0);
  const QRectF last = _layout.lineCount() > 1 ? inkOf(_layout.lineCount() - 1) : first;
  _inkTop = first.isNull() ? 0 : std::max<qreal>(0, -first.top());
  const qreal below = last.isNull() ? 0 : std::max<qreal>(0, last.bottom() - y);
  _height = text.isEmpty() ? 0 : _inkTop + y + below;

  for (int i = 0; i < spans.size(); ++i) {
    const TajweedSpan& s = spans[i];
    if (s.kind != TajweedSpan::Kind::rule || !s.clickable) continue;
    const auto [start, length] = _ranges[i];
    _rules.append(Region{.span = i, .rects = rectsOf(start, length)});
  }
}
QList<QRectF> TajweedParagraph::rectsOf(qsizetype start, qsizetype length) const {
  QList<QRectF> rects;
  for (int l = 0; l < _layout.lineCount() && length > 0; ++l) {
    const QTextLine line = _layout.lineAt(l);
    const qsizetype from = std::max<qsizetype>(start, line.textStart());
    const qsizetype to = std::min<qsizetype>(start + length, line.textStart() + line.textLength());
    if (from >= to) continue;
    const qreal x1 = line.cursorToX(static_cast<int>(from));
    const qreal x2 = line.cursorToX(static_cast<int>(to));
    rects.append(QRectF(std::min(x1, x2), _inkTop + line.y(), std::abs(x2 - x1), line.height()));
  }
  return rects;
}

void TajweedParagraph::draw(QPainter* painter, const QColor& baseColor) const {
  painter->save();
  for (int i = 0; i < _spans.size(); ++i) {
    if (!_spans[i].background) continue;
    const auto [start, length] = _ranges[i];
    // A background covers its line's band (the line's box is taller than the advance), so the
    // bands of two lines meet without overlapping.
    for (QRectF r : rectsOf(start, length)) {
      const qreal middle = r.center().y();
      r.setTop(middle - _advance / 2);
      r.setHeight(_advance);
      painter->fillRect(r, *_spans[i].background);
    }
  }
  // The glyphs of each span, taken from the shaping of its whole line, in the span's colour: the
  // letters keep the joined forms they have beside their neighbours of another colour.
  const QPointF origin(0, _inkTop);
  for (int l = 0; l < _layout.lineCount(); ++l) {
    const QTextLine line = _layout.lineAt(l);
    const qsizetype lineStart = line.textStart();
    const qsizetype lineEnd = lineStart + line.textLength();
    for (int i = 0; i < _spans.size(); ++i) {
      const auto [start, length] = _drawRanges[i];
      const qsizetype from = std::max(start, lineStart);
      const qsizetype to = std::min(start + length, lineEnd);
      if (from >= to) continue;
      painter->setPen(_spans[i].color.value_or(baseColor));
      const QList<QGlyphRun> runs = line.glyphRuns(static_cast<int>(from), static_cast<int>(to - from));
      for (const QGlyphRun& run : runs) painter->drawGlyphRun(origin, run);
    }
  }
  painter->restore();
}

QList<QRectF> TajweedParagraph::rectsOfSpans(int first, int last) const {
  if (first < 0 || last >= _ranges.size() || first > last) return {};
  const qsizetype start = _ranges[first].first;
  return rectsOf(start, _ranges[last].first + _ranges[last].second - start);
}

int TajweedParagraph::ruleSpanAt(const QPointF& point) const {
  for (const Region& r : _rules) {
    for (const QRectF& rect : r.rects) {
      if (rect.contains(point)) return r.span;
    }
  }
  return -1;
}
