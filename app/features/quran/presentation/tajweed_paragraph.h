#pragma once

#include "app/features/quran/presentation/tajweed_spans.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QTextLayout>

class QPainter;

// One verse of spans laid out as a right-to-left paragraph: one text shaped line by line, each
// span's glyphs painted in its colour (so the letters of a word stay joined across a coloured
// group), the end marker's size as a format range, lines a fixed
// `lineAdvance` apart, each line right-aligned within `width`. It knows where each clickable span
// lies, for taps, the pointer and screen readers.
class TajweedParagraph {
 public:
  struct Region {
    int span = -1;        // index in the spans
    QList<QRectF> rects;  // one per line the span covers
  };

  // Lays the spans out; a width of 0 or less keeps every line whole (one line per paragraph).
  // `alignment` is Qt::AlignRight (the verse views), Qt::AlignJustify or Qt::AlignHCenter (a mushaf
  // page's text and its bismillah).
  void layout(const QList<TajweedSpan>& spans, const QFont& font, qreal lineAdvance, qreal width,
              Qt::Alignment alignment = Qt::AlignRight);
  void draw(QPainter* painter, const QColor& baseColor) const;

  // Lines × the line advance, plus what the glyphs need beyond the first and last line boxes.
  qreal height() const { return _height; }
  qreal naturalWidth() const { return _naturalWidth; }
  int lineCount() const { return _layout.lineCount(); }
  const QList<TajweedSpan>& spans() const { return _spans; }
  // The clickable spans of kind rule, in order, with their rectangles.
  const QList<Region>& ruleRegions() const { return _rules; }
  // The index of the rule span under a point, or -1.
  int ruleSpanAt(const QPointF& point) const;
  // The rectangles of the spans first..last (inclusive), one per line they cover.
  QList<QRectF> rectsOfSpans(int first, int last) const;

 private:
  // The rectangles of a text range, one per line it covers.
  QList<QRectF> rectsOf(qsizetype start, qsizetype length) const;

  QList<TajweedSpan> _spans;
  QList<std::pair<qsizetype, qsizetype>> _ranges;      // start and length of each span
  QList<std::pair<qsizetype, qsizetype>> _drawRanges;  // the same, moved to whole letters
  qreal _inkTop = 0;                                   // room above the first line for its ink
  qreal _advance = 0;                                  // the distance between two lines
  QTextLayout _layout;
  QList<Region> _rules;
  qreal _height = 0;
  qreal _naturalWidth = 0;
};
