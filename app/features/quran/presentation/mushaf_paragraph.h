#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QStringList>
#include <QTextLayout>

#include <memory>

class QQuickPaintedItem;

// One paragraph of the reader's running mushaf text: up to ten ayahs set right to left and
// justified, each followed by its numbered rosette (`first` + i in Arabic-Indic digits), drawn
// with the text at `markers[i]` (item coordinates), where QML lays the rosette's button. The first line starts at the
// top and the last one ends at the bottom; the leading between lines is spread above and below the glyphs in proportion
// to them.
//
// A surah can hold dozens of paragraphs a few screens tall each; only those marked `shown` keep
// painted ink (a texture of their size), the others keep their size and rosette slots.
//
//   MushafParagraph { width: parent.width; first: 11; texts: [...]; families: [...]; pixelSize: 30;
//                     lineHeight: 2.15; markerColor: Theme.gold; markerLabelColor: Theme.goldText;
//                     markerFont: Theme.monoFont(12, 700) }
class MushafParagraph : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList texts READ texts WRITE setTexts NOTIFY textsChanged REQUIRED)
  Q_PROPERTY(int first READ first WRITE setFirst NOTIFY textsChanged REQUIRED)
  Q_PROPERTY(QStringList families READ families WRITE setFamilies NOTIFY styleChanged)
  Q_PROPERTY(qreal pixelSize READ pixelSize WRITE setPixelSize NOTIFY styleChanged)
  Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY styleChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  // The rosettes' gold, their numbers' colour, and the numbers' family and weight.
  Q_PROPERTY(QColor markerColor READ markerColor WRITE setMarkerColor NOTIFY colorChanged)
  Q_PROPERTY(QColor markerLabelColor READ markerLabelColor WRITE setMarkerLabelColor NOTIFY colorChanged)
  Q_PROPERTY(QFont markerFont READ markerFont WRITE setMarkerFont NOTIFY colorChanged)
  // Whether the text is drawn: false for a paragraph far from the part of the view on screen.
  Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
  // The rosette slot of each ayah, in order; empty until laid out.
  Q_PROPERTY(QList<QRectF> markers READ markers NOTIFY markersChanged)

 public:
  explicit MushafParagraph(QQuickItem* parent = nullptr);
  ~MushafParagraph() override;

  QStringList texts() const { return _texts; }
  void setTexts(const QStringList& texts);
  int first() const { return _first; }
  void setFirst(int first);
  QStringList families() const { return _families; }
  void setFamilies(const QStringList& families);
  qreal pixelSize() const { return _pixelSize; }
  void setPixelSize(qreal size);
  qreal lineHeight() const { return _lineHeight; }
  void setLineHeight(qreal height);
  QColor color() const { return _color; }
  void setColor(const QColor& color);
  QColor markerColor() const { return _markerColor; }
  void setMarkerColor(const QColor& color);
  QColor markerLabelColor() const { return _markerLabelColor; }
  void setMarkerLabelColor(const QColor& color);
  QFont markerFont() const { return _markerFont; }
  void setMarkerFont(const QFont& font);
  bool shown() const { return _shown; }
  void setShown(bool shown);
  QList<QRectF> markers() const { return _markers; }

  // Draws the laid-out text and its rosettes at the item's origin (nothing before the first layout).
  void draw(QPainter* painter) const;

 signals:
  void textsChanged();
  void styleChanged();
  void colorChanged();
  void shownChanged();
  void markersChanged();

 protected:
  void componentComplete() override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  void relayout();
  void setMarkers(const QList<QRectF>& markers);
  void updateInk();

  QStringList _texts;
  QStringList _families;
  qreal _pixelSize = 30;
  qreal _lineHeight = 2.15;
  QColor _color = Qt::black;
  int _first = 1;
  QColor _markerColor = Qt::darkYellow;
  QColor _markerLabelColor = Qt::black;
  QFont _markerFont;
  bool _shown = true;
  QQuickPaintedItem* _ink = nullptr;  // a child, so the rosettes stack above it
  std::unique_ptr<QTextLayout> _layout;
  QList<QRectF> _markers;
  qreal _laidOutWidth = -1;
};
