#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QVariantAnimation>

// Vector ornaments drawn in gold: the star lattice, the eight-pointed star, the mihrab outline,
// the verse-end rosette, and the prayer status glyph. Angles run clockwise from 3 o'clock (the
// y axis points down); lengths are logical pixels.
namespace ornament {

// A 16-point star around the origin: point i at angle i × 22.5° + startDeg, distance `outer`
// for even i and `inner` for odd i.
QPainterPath starPath(QPointF centre, qreal outer, qreal inner, qreal startDeg);

// Lattice tile star of tile size T (0.42 T / 0.21 T, first point at 3 o'clock).
QPainterPath latticeStar(qreal tile);
// The lattice's shift at phase t (0..1): (4 sin 2πt, 4 cos 2πt).
QPointF latticeShift(qreal phase);
// The first and last row and column drawn for a W × H layer: −1 .. ⌈W/T⌉ + 1.
struct LatticeRange {
  int firstColumn, lastColumn, firstRow, lastRow;
};
LatticeRange latticeRange(qreal width, qreal height, qreal tile);

// The mihrab outline in a band of width W (height 56).
QPainterPath mihrabArch(qreal width);

// The tick and the dash of the prayer status glyph of side s.
QPainterPath statusTick(qreal side);
QPainterPath statusDash(qreal side);
qreal statusMarkWidth(qreal side);  // 2.2 units of 13 s ÷ 352

// The verse-end marker in the largest square centred in `box`: the rosette (twelve small discs on
// a ring of radius 0.46 side, the ring, and an inner disc of 0.78 of its radius), and the label
// (trimmed) at its centre in `font` (family and weight; 0.42 of the side high), shrunk to the
// inner disc when wider.
void drawVerseMarker(QPainter* painter, const QRectF& box, const QString& label, const QColor& colour,
                     const QColor& labelColour, QFont font);

}  // namespace ornament

// The faint repeating star lattice; lets pointer events through. With `animate` it drifts once
// round a 4-pixel circle every 40 seconds.
class IslamicPatternBackground : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(qreal patternOpacity READ patternOpacity WRITE setPatternOpacity NOTIFY patternOpacityChanged)
  Q_PROPERTY(qreal tileSize READ tileSize WRITE setTileSize NOTIFY tileSizeChanged)
  Q_PROPERTY(bool animate READ animate WRITE setAnimate NOTIFY animateChanged)
  Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
  Q_PROPERTY(qreal phase READ phase NOTIFY phaseChanged)
 public:
  explicit IslamicPatternBackground(QQuickItem* parent = nullptr);

  QColor color() const { return _color; }
  void setColor(const QColor& c);
  qreal patternOpacity() const { return _opacity; }
  void setPatternOpacity(qreal o);
  qreal tileSize() const { return _tile; }
  void setTileSize(qreal t);
  bool animate() const { return _animate; }
  void setAnimate(bool on);
  qreal cornerRadius() const { return _radius; }
  void setCornerRadius(qreal r);
  qreal phase() const { return _phase; }
  int paintCount() const { return _paints; }

  void paint(QPainter* painter) override;

 signals:
  void colorChanged();
  void patternOpacityChanged();
  void tileSizeChanged();
  void animateChanged();
  void cornerRadiusChanged();
  void phaseChanged();

 public:
  void componentComplete() override;

 private:
  void updateRunning();
  QColor _color{QColor::fromRgb(0xD6B17A)};
  qreal _opacity = 0.035;
  qreal _tile = 64;
  bool _animate = false;
  qreal _radius = 0;
  qreal _phase = 0;
  int _paints = 0;
  QVariantAnimation _drift;
};

// A painted ornament in one colour (the ornaments' gold unless set); subclasses draw it.
class OrnamentItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
 public:
  explicit OrnamentItem(QQuickItem* parent = nullptr);
  QColor color() const { return _color; }
  void setColor(const QColor& c);
 signals:
  void colorChanged();

 private:
  QColor _color{QColor::fromRgb(0xD6B17A)};
};

// The eight-pointed star: 16 points around the centre, the first straight up, R = 0.46 S for the
// points and 0.6 R between them; filled at 15 % and outlined 1.2 pixels wide.
class StarShape : public OrnamentItem {
  Q_OBJECT
  QML_ELEMENT
 public:
  using OrnamentItem::OrnamentItem;
  void paint(QPainter* painter) override;
};

// The prayer niche over the top band of the mihrab card (56 pixels high).
class MihrabArch : public OrnamentItem {
  Q_OBJECT
  QML_ELEMENT
 public:
  using OrnamentItem::OrnamentItem;
  void paint(QPainter* painter) override;
};

// The verse-end rosette with its number (`ornament::drawVerseMarker`).
class VerseMarkerShape : public OrnamentItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
  Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY labelChanged)
  Q_PROPERTY(QFont labelFont READ labelFont WRITE setLabelFont NOTIFY labelChanged)
 public:
  using OrnamentItem::OrnamentItem;
  QString label() const { return _label; }
  void setLabel(const QString& label);
  QColor labelColor() const { return _labelColor; }
  void setLabelColor(const QColor& colour);
  QFont labelFont() const { return _labelFont; }
  void setLabelFont(const QFont& font);
  void paint(QPainter* painter) override;
 signals:
  void labelChanged();

 private:
  QString _label;
  QColor _labelColor{Qt::black};
  QFont _labelFont;
};

// The glyph of one prayer's log status on a square of the item's width, in the status colours of
// the dark or the light theme.
class PrayerStatusGlyph : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  // "notLogged", "prayed", "onTime", "inJamaah", "missed"; anything else draws as not logged.
  Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged)
  Q_PROPERTY(bool due READ due WRITE setDue NOTIFY dueChanged)
  Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
 public:
  explicit PrayerStatusGlyph(QQuickItem* parent = nullptr);
  QString status() const { return _status; }
  void setStatus(const QString& s);
  bool due() const { return _due; }
  void setDue(bool d);
  bool dark() const { return _dark; }
  void setDark(bool d);
  void paint(QPainter* painter) override;
 signals:
  void statusChanged();
  void dueChanged();
  void darkChanged();

 private:
  QString _status = QStringLiteral("notLogged");
  bool _due = false;
  bool _dark = true;
};
