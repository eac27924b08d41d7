#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QStringList>
#include <QTextLayout>

#include <memory>

// One paragraph of the reader's running mushaf text: up to ten ayahs set right to left and
// justified, each followed by an empty slot for its rosette, which QML places at `markers[i]`
// (item coordinates). The first line starts at the top and the last one ends at the bottom; the
// leading between lines is spread above and below the glyphs in proportion to them.
//
//   MushafParagraph { width: parent.width; texts: [...]; families: [...]; pixelSize: 30; lineHeight: 2.15 }
class MushafParagraph : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList texts READ texts WRITE setTexts NOTIFY textsChanged REQUIRED)
  Q_PROPERTY(QStringList families READ families WRITE setFamilies NOTIFY styleChanged)
  Q_PROPERTY(qreal pixelSize READ pixelSize WRITE setPixelSize NOTIFY styleChanged)
  Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY styleChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  // The rosette slot of each ayah, in order; empty until laid out.
  Q_PROPERTY(QList<QRectF> markers READ markers NOTIFY markersChanged)

 public:
  explicit MushafParagraph(QQuickItem* parent = nullptr);
  ~MushafParagraph() override;

  QStringList texts() const { return _texts; }
  void setTexts(const QStringList& texts);
  QStringList families() const { return _families; }
  void setFamilies(const QStringList& families);
  qreal pixelSize() const { return _pixelSize; }
  void setPixelSize(qreal size);
  qreal lineHeight() const { return _lineHeight; }
  void setLineHeight(qreal height);
  QColor color() const { return _color; }
  void setColor(const QColor& color);
  QList<QRectF> markers() const { return _markers; }

  void paint(QPainter* painter) override;

 signals:
  void textsChanged();
  void styleChanged();
  void colorChanged();
  void markersChanged();

 protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  void relayout();
  void setMarkers(const QList<QRectF>& markers);

  QStringList _texts;
  QStringList _families;
  qreal _pixelSize = 30;
  qreal _lineHeight = 2.15;
  QColor _color = Qt::black;
  std::unique_ptr<QTextLayout> _layout;
  QList<QRectF> _markers;
  qreal _laidOutWidth = -1;
};
