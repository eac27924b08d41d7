#include "app/features/quran/presentation/mushaf_paragraph.h"

#include "app/features/quran/presentation/mushaf_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {
// The slot right after an ayah's last word: a no-break space widened to the rosette's room, so
// that a line never starts with it.
constexpr QChar kSlot(0x00A0);
}  // namespace

MushafParagraph::MushafParagraph(QQuickItem* parent) : QQuickPaintedItem(parent) {}

MushafParagraph::~MushafParagraph() = default;

void MushafParagraph::setTexts(const QStringList& texts) {
  if (texts == _texts) return;
  _texts = texts;
  emit textsChanged();
  relayout();
}

void MushafParagraph::setFamilies(const QStringList& families) {
  if (families == _families) return;
  _families = families;
  emit styleChanged();
  relayout();
}

void MushafParagraph::setPixelSize(qreal size) {
  if (qFuzzyCompare(size, _pixelSize)) return;
  _pixelSize = size;
  emit styleChanged();
  relayout();
}

void MushafParagraph::setLineHeight(qreal height) {
  if (qFuzzyCompare(height, _lineHeight)) return;
  _lineHeight = height;
  emit styleChanged();
  relayout();
}

void MushafParagraph::setColor(const QColor& color) {
  if (color == _color) return;
  _color = color;
  emit colorChanged();
  update();
}

void MushafParagraph::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
  if (!qFuzzyCompare(newGeometry.width(), _laidOutWidth)) relayout();
}

void MushafParagraph::relayout() {
  const qreal width = this->width();
  _laidOutWidth = width;
  _layout.reset();
  if (width <= 0 || _texts.isEmpty()) {
    setImplicitHeight(0);
    setMarkers({});
    return;
  }
  const mushaf::TextStyle style{_families, _pixelSize, _lineHeight};
  const QFont font = style.font();
  QString text;
  QList<int> slotAt;
  for (const QString& ayah : _texts) {
    text += ayah.trimmed();
    slotAt << int(text.size());
    text += kSlot;
    text += QChar(u' ');
  }
  text.chop(1);
  // The slot's letter spacing makes up the rest of the rosette's room.
  QTextCharFormat slotFormat;
  slotFormat.setFontLetterSpacingType(QFont::AbsoluteSpacing);
  slotFormat.setFontLetterSpacing(mushaf::kMarkerSlot - QFontMetricsF(font).horizontalAdvance(kSlot));
  QList<QTextLayout::FormatRange> formats;
  for (int at : slotAt) formats.append({at, 1, slotFormat});

  auto layout = std::make_unique<QTextLayout>(text, font);
  QTextOption option(Qt::AlignJustify);
  option.setTextDirection(Qt::RightToLeft);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout->setTextOption(option);
  layout->setFormats(formats);
  layout->setCacheEnabled(true);
  // Baselines lie one advance apart. The leading of a line is spread above and below its glyphs
  // in proportion to them; the first line's share above and the last line's share below are left
  // out, so the text starts at the top and ends at the bottom.
  const qreal advance = style.pixelSize * style.lineHeight;
  qreal firstAbove = 0;
  qreal bottom = 0;
  layout->beginLayout();
  for (int i = 0;; ++i) {
    QTextLine line = layout->createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    const qreal glyphs = line.ascent() + line.descent();
    if (i == 0 && glyphs > 0) firstAbove = std::max<qreal>(0, advance - glyphs) * line.ascent() / glyphs;
    line.setPosition(QPointF(0, i == 0 ? 0 : i * advance - firstAbove));
    bottom = line.y() + glyphs;
  }
  layout->endLayout();
  QList<QRectF> markers;
  for (int at : slotAt) {
    const QTextLine line = layout->lineForTextPosition(at);
    if (!line.isValid()) continue;
    const qreal x1 = line.cursorToX(at);
    const qreal x2 = line.cursorToX(at + 1);
    const qreal centreX = (x1 + x2) / 2;
    const qreal centreY = line.y() + (line.ascent() + line.descent()) / 2;
    const qreal half = (mushaf::kMarkerSlot - 2) / 2;
    markers << QRectF(centreX - half, centreY - half, 2 * half, 2 * half);
  }
  _layout = std::move(layout);
  setImplicitHeight(std::ceil(bottom));
  setMarkers(markers);
}

void MushafParagraph::setMarkers(const QList<QRectF>& markers) {
  if (markers != _markers) {
    _markers = markers;
    emit markersChanged();
  }
  update();
}

void MushafParagraph::paint(QPainter* painter) {
  if (!_layout) return;
  painter->setPen(_color);
  _layout->draw(painter, QPointF(0, 0));
}
