#include "app/features/quran/presentation/mushaf_paragraph.h"

#include "app/features/quran/presentation/mushaf_text.h"
#include "app/shared_ui/ornaments.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {
// The slot right after an ayah's last word: a no-break space widened to the rosette's room, so
// that a line never starts with it.
constexpr QChar kSlot(0x00A0);

// The paragraph's painted text. Sized to the paragraph while it is shown and to nothing
// otherwise, which drops its texture.
class Ink : public QQuickPaintedItem {
 public:
  explicit Ink(MushafParagraph* paragraph) : QQuickPaintedItem(paragraph), _paragraph(paragraph) {}
  void paint(QPainter* painter) override { _paragraph->draw(painter); }

 private:
  MushafParagraph* _paragraph;
};
}  // namespace

MushafParagraph::MushafParagraph(QQuickItem* parent) : QQuickItem(parent), _ink(new Ink(this)) {}

MushafParagraph::~MushafParagraph() = default;

void MushafParagraph::setTexts(const QStringList& texts) {
  if (texts == _texts) return;
  _texts = texts;
  emit textsChanged();
  relayout();
}

void MushafParagraph::setFirst(int first) {
  if (first == _first) return;
  _first = first;
  emit textsChanged();
  _ink->update();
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
  _ink->update();
}

void MushafParagraph::setMarkerColor(const QColor& color) {
  if (color == _markerColor) return;
  _markerColor = color;
  emit colorChanged();
  _ink->update();
}

void MushafParagraph::setMarkerLabelColor(const QColor& color) {
  if (color == _markerLabelColor) return;
  _markerLabelColor = color;
  emit colorChanged();
  _ink->update();
}

void MushafParagraph::setMarkerFont(const QFont& font) {
  if (font == _markerFont) return;
  _markerFont = font;
  emit colorChanged();
  _ink->update();
}

void MushafParagraph::setShown(bool shown) {
  if (shown == _shown) return;
  _shown = shown;
  emit shownChanged();
  updateInk();
}

void MushafParagraph::componentComplete() {
  QQuickItem::componentComplete();
  relayout();
}

void MushafParagraph::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (!qFuzzyCompare(newGeometry.width(), _laidOutWidth)) relayout();
  updateInk();
}

void MushafParagraph::updateInk() { _ink->setSize(_shown ? size() : QSizeF()); }

// Laid out once the item's first properties are all set, then again for each change.
void MushafParagraph::relayout() {
  if (!isComponentComplete()) return;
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
  _ink->update();
}

void MushafParagraph::draw(QPainter* painter) const {
  if (!_layout) return;
  painter->setPen(_color);
  _layout->draw(painter, QPointF(0, 0));
  for (int i = 0; i < _markers.size(); ++i) {
    ornament::drawVerseMarker(painter, _markers[i], mushaf::arabicIndic(_first + i), _markerColor, _markerLabelColor,
                              _markerFont);
  }
}
