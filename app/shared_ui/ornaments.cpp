/*
 * Paints the ornaments and status marks of the interface. Free functions in the ornament namespace
 * compute paths and positions from plain sizes; the items keep colours and settings, ask for a
 * repaint when one changes, and combine those paths in paint(). The lattice background also runs
 * an animation whose value, the phase, moves all its stars together.
 */
#include "app/shared_ui/ornaments.h"

#include "app/core/theme/prayer_log_colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include <cmath>

namespace {

// Multiplies the colour's own alpha instead of replacing it: 0.5 on a colour of alpha 0.8 gives
// 0.4.
QColor alpha(QColor c, qreal opacity) {
  c.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0) * c.alphaF()));
  return c;
}

// The y axis points down, so angles grow clockwise on screen: 0 is right, 90 is down and -90 is
// up.
QPointF polar(QPointF centre, qreal radius, qreal degrees) {
  const qreal a = qDegreesToRadians(degrees);
  return centre + QPointF(radius * std::cos(a), radius * std::sin(a));
}

void drawRosette(QPainter* painter, QPointF centre, qreal side, const QColor& colour) {
  const qreal r = 0.46 * side;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(Qt::NoPen);
  painter->setBrush(alpha(colour, 0.55));
  const qreal d = 0.18 * r;
  for (int k = 0; k < 12; ++k) painter->drawEllipse(polar(centre, r, k * 30.0), d / 2, d / 2);
  painter->setBrush(Qt::NoBrush);
  painter->setPen(QPen(colour, 1));
  painter->drawEllipse(centre, r, r);
  painter->setPen(Qt::NoPen);
  painter->setBrush(alpha(colour, 0.18));
  painter->drawEllipse(centre, 0.78 * r, 0.78 * r);
  painter->restore();
}

}  // namespace

namespace ornament {

// Sixteen corners 22.5 degrees apart alternate between the two radii, so the eight outer points
// lie 45 degrees apart, the first at startDeg.
QPainterPath starPath(QPointF centre, qreal outer, qreal inner, qreal startDeg) {
  QPainterPath p;
  for (int i = 0; i < 16; ++i) {
    const QPointF pt = polar(centre, i % 2 == 0 ? outer : inner, i * 22.5 + startDeg);
    if (i == 0) {
      p.moveTo(pt);
    } else {
      p.lineTo(pt);
    }
  }
  p.closeSubpath();
  return p;
}

// Centred on the origin, so a painter can move the same path to any tile. With tile 100 the tips
// reach 42, which leaves 16 between neighbours in a row.
QPainterPath latticeStar(qreal tile) { return starPath(QPointF(0, 0), 0.42 * tile, 0.21 * tile, 0); }

// The shift runs round a circle of radius 4, from (0, 4) at phase 0 through (4, 0) at 0.25. Phase
// 1 meets phase 0, so a looping animation does not jump.
QPointF latticeShift(qreal phase) {
  const qreal theta = 2 * M_PI * phase;
  return {4 * std::sin(theta), 4 * std::cos(theta)};
}

// Both ends of the range are inclusive, with spare tiles around the area so that the shift
// uncovers no edge. Width 250 with tile 100 needs 3 columns and gives -1 to 4. A tile of zero or
// less gives a last index before the first, so loops over it do not run.
LatticeRange latticeRange(qreal width, qreal height, qreal tile) {
  if (tile <= 0) return {0, -1, 0, -1};
  const int columns = static_cast<int>(std::ceil(std::max<qreal>(0, width) / tile));
  const int rows = static_cast<int>(std::ceil(std::max<qreal>(0, height) / tile));
  return {-1, columns + 1, -1, rows + 1};
}

// The arch keeps a fixed size, 80 wide with its feet at y 52; the width only sets its centre. The
// point (a, 0) is a control point, so the crown passes through y 6, not 0.
QPainterPath mihrabArch(qreal width) {
  const qreal a = width / 2;
  QPainterPath p;
  p.moveTo(a - 40, 52);
  p.lineTo(a - 40, 32);
  p.quadTo(QPointF(a - 40, 12), QPointF(a - 24, 12));
  p.quadTo(QPointF(a, 0), QPointF(a + 24, 12));
  p.quadTo(QPointF(a + 40, 12), QPointF(a + 40, 32));
  p.lineTo(a + 40, 52);
  return p;
}

namespace {
qreal unit(qreal s) { return 13 * s / 352; }
QPointF origin(qreal s) { return QPointF(s / 2, s / 2) - QPointF(13 * s / 44, 13 * s / 44); }
}  // namespace

// An open path, meant to be stroked. For s 22 it starts near (7.3, 11.4), turns near (9.8, 13.8)
// and ends near (14.7, 8.2).
QPainterPath statusTick(qreal s) {
  const qreal u = unit(s);
  const QPointF o = origin(s);
  QPainterPath p;
  p.moveTo(o + QPointF(3.5 * u, 8.5 * u));
  p.lineTo(o + QPointF(6.5 * u, 11.5 * u));
  p.lineTo(o + QPointF(12.5 * u, 4.5 * u));
  return p;
}

// Row 8 is the middle of the 16-unit grid, and 4.5 to 11.5 is symmetric about it, so the dash sits
// in the glyph's centre.
QPainterPath statusDash(qreal s) {
  const qreal u = unit(s);
  const QPointF o = origin(s);
  QPainterPath p;
  p.moveTo(o + QPointF(4.5 * u, 8 * u));
  p.lineTo(o + QPointF(11.5 * u, 8 * u));
  return p;
}

// The font is taken by value because its size is replaced here to suit the box. An empty or blank
// label leaves the rosette bare.
void drawVerseMarker(QPainter* painter, const QRectF& box, const QString& label, const QColor& colour,
                     const QColor& labelColour, QFont font) {
  const qreal side = std::min(box.width(), box.height());
  if (side <= 0) return;
  const QPointF centre = box.center();
  drawRosette(painter, centre, side, colour);
  const QString shown = label.trimmed();
  if (shown.isEmpty()) return;
  font.setPixelSize(std::max(1, qRound(side * 0.42)));
  const QFontMetricsF metrics(font);
  const QSizeF ink(metrics.horizontalAdvance(shown), metrics.height());
  // Digits fill about 70 % of the line's height; the inner disc's diameter is the room.
  const qreal diagonal = std::hypot(ink.width(), ink.height() * 0.7);
  // The text's diagonal is compared with the disc's diameter because its corners touch the circle
  // first. For side 100 the room is 71.76; text 70 wide and 50 high has a diagonal of about 78.3
  // and is scaled by about 0.92.
  const qreal room = 2 * 0.78 * 0.46 * side;
  painter->save();
  painter->translate(centre);
  // Only shrinks, never enlarges. The origin already lies at the marker's centre, so the text
  // stays centred.
  if (diagonal > room) painter->scale(room / diagonal, room / diagonal);
  painter->setFont(font);
  painter->setPen(labelColour);
  painter->drawText(QRectF(QPointF(-ink.width() / 2, -ink.height() / 2), ink), Qt::AlignCenter, shown);
  painter->restore();
}

qreal statusMarkWidth(qreal s) { return 2.2 * unit(s); }

}  // namespace ornament

// ---- star lattice

IslamicPatternBackground::IslamicPatternBackground(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  setAcceptedMouseButtons(Qt::NoButton);
  setAcceptHoverEvents(false);
  _drift.setStartValue(0.0);
  _drift.setEndValue(1.0);
  _drift.setDuration(40000);
  // A loop count of -1 repeats until stop() is called.
  _drift.setLoopCount(-1);
  connect(&_drift, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    _phase = v.toReal();
    emit phaseChanged();
    update();
  });
}

void IslamicPatternBackground::setColor(const QColor& c) {
  if (c == _color) return;
  _color = c;
  emit colorChanged();
  update();
}

void IslamicPatternBackground::setPatternOpacity(qreal o) {
  if (qFuzzyCompare(o, _opacity)) return;
  _opacity = o;
  emit patternOpacityChanged();
  update();
}

void IslamicPatternBackground::setTileSize(qreal t) {
  if (qFuzzyCompare(t, _tile)) return;
  _tile = t;
  emit tileSizeChanged();
  update();
}

void IslamicPatternBackground::setAnimate(bool on) {
  if (on == _animate) return;
  _animate = on;
  emit animateChanged();
  // During creation componentComplete() makes this call instead, once the initial properties are
  // set.
  if (isComponentComplete()) updateRunning();
}

void IslamicPatternBackground::setCornerRadius(qreal r) {
  if (qFuzzyCompare(r, _radius)) return;
  _radius = r;
  emit cornerRadiusChanged();
  update();
}

void IslamicPatternBackground::componentComplete() {
  QQuickPaintedItem::componentComplete();
  updateRunning();
}

// Switching the animation off also returns the phase to 0, so the still pattern looks the same
// whenever it was stopped.
void IslamicPatternBackground::updateRunning() {
  if (_animate) {
    if (_drift.state() != QAbstractAnimation::Running) _drift.start();
  } else {
    _drift.stop();
    if (_phase != 0) {
      _phase = 0;
      emit phaseChanged();
      update();
    }
  }
}

void IslamicPatternBackground::paint(QPainter* painter) {
  ++_paints;
  if (_tile <= 0) return;
  painter->setRenderHint(QPainter::Antialiasing, true);
  // Stars are drawn right up to the item's edges and beyond, so without the clip they would show
  // in the rounded corners.
  if (_radius > 0) {
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, width(), height()), _radius, _radius);
    painter->setClipPath(clip);
  }
  painter->setPen(QPen(alpha(_color, _opacity), 0.8));
  painter->setBrush(Qt::NoBrush);
  const QPainterPath star = ornament::latticeStar(_tile);  // one path, reused for every tile
  const QPointF shift = ornament::latticeShift(_phase);
  const auto range = ornament::latticeRange(width(), height(), _tile);
  for (int r = range.firstRow; r <= range.lastRow; ++r) {
    for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
      painter->save();
      // Moves the origin to the tile's centre plus the shift: with tile 100 and phase 0, the star
      // of row 0, column 0 is centred at (50, 54).
      painter->translate(c * _tile + _tile / 2 + shift.x(), r * _tile + _tile / 2 + shift.y());
      painter->drawPath(star);
      painter->restore();
    }
  }
}

// ---- eight-pointed star

OrnamentItem::OrnamentItem(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void OrnamentItem::setColor(const QColor& c) {
  if (c == _color) return;
  _color = c;
  emit colorChanged();
  update();
}

void StarShape::paint(QPainter* painter) {
  const qreal s = std::min(width(), height());
  const qreal r = 0.46 * s;
  // Starting at -90 puts one tip straight up. A 100 by 100 item gets radii 46 and 27.6.
  const QPainterPath star = ornament::starPath(QPointF(width() / 2, height() / 2), r, 0.6 * r, -90);
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->fillPath(star, alpha(color(), 0.15));
  painter->strokePath(star, QPen(color(), 1.2));
}

// ---- mihrab

void MihrabArch::paint(QPainter* painter) {
  const qreal w = width();
  const qreal a = w / 2;
  painter->setRenderHint(QPainter::Antialiasing, true);
  QPen arch(alpha(color(), 0.45), 1.2);
  arch.setCapStyle(Qt::RoundCap);
  painter->strokePath(ornament::mihrabArch(w), arch);
  painter->setPen(Qt::NoPen);
  painter->setBrush(alpha(color(), 0.70));
  // Sits on the crown of the arch, where its middle curve passes through y 6.
  painter->drawEllipse(QPointF(a, 6), 2.2, 2.2);
  painter->setPen(QPen(alpha(color(), 0.25), 1));
  // The side lines keep 16 away from the arch's feet and 20 from the item's edges. At width 200
  // the left one runs from 20 to 44; at 152 or less there is no room and both are left out.
  if (a - 56 > 20) painter->drawLine(QPointF(20, 52), QPointF(a - 56, 52));
  if (w - 20 > a + 56) painter->drawLine(QPointF(a + 56, 52), QPointF(w - 20, 52));
}

// ---- rosette

void VerseMarkerShape::setLabel(const QString& label) {
  if (label == _label) return;
  _label = label;
  emit labelChanged();
  update();
}

void VerseMarkerShape::setLabelColor(const QColor& colour) {
  if (colour == _labelColor) return;
  _labelColor = colour;
  // A new colour or font is announced through labelChanged too, so its listeners also run when the
  // text is the same.
  emit labelChanged();
  update();
}

void VerseMarkerShape::setLabelFont(const QFont& font) {
  if (font == _labelFont) return;
  _labelFont = font;
  emit labelChanged();
  update();
}

void VerseMarkerShape::paint(QPainter* painter) {
  ornament::drawVerseMarker(painter, boundingRect(), _label, color(), _labelColor, _labelFont);
}

// ---- prayer status glyph

PrayerStatusGlyph::PrayerStatusGlyph(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void PrayerStatusGlyph::setStatus(const QString& s) {
  if (s == _status) return;
  _status = s;
  emit statusChanged();
  update();
}

void PrayerStatusGlyph::setDue(bool d) {
  if (d == _due) return;
  _due = d;
  emit dueChanged();
  update();
}

void PrayerStatusGlyph::setDark(bool d) {
  if (d == _dark) return;
  _dark = d;
  emit darkChanged();
  update();
}

// The status string selects the drawing. Any string not named here, the empty one included, takes
// the last branch, where the due flag decides between a full ring and a dashed one.
void PrayerStatusGlyph::paint(QPainter* painter) {
  const qreal s = std::min(width(), height());
  if (s <= 0) return;
  // The tick and dash paths are laid out in the square of side s at the item's top left, so the
  // disc must use that square's centre to line up with them.
  const QPointF c(s / 2, s / 2);
  const qreal r = s / 2;
  const PrayerLogColors& colors = PrayerLogColors::of(_dark);
  const QColor& accent = colors.accent;
  const QColor& jamaahFill = colors.jamaahFill;
  const QColor& missedFill = colors.missedFill;
  const QColor& muted = colors.muted;
  painter->setRenderHint(QPainter::Antialiasing, true);

  QPen markPen(colors.mark, ornament::statusMarkWidth(s));
  markPen.setCapStyle(Qt::RoundCap);
  markPen.setJoinStyle(Qt::RoundJoin);
  const auto disc = [&](const QColor& fill) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawEllipse(c, r, r);
    painter->setBrush(Qt::NoBrush);
  };

  if (_status == QLatin1String("onTime") || _status == QLatin1String("inJamaah")) {
    disc(_status == QLatin1String("onTime") ? accent : jamaahFill);
    painter->strokePath(ornament::statusTick(s), markPen);
  } else if (_status == QLatin1String("prayed")) {
    const qreal w = 2 * s / 22;
    QPen ring(accent, w);
    ring.setCapStyle(Qt::RoundCap);
    painter->setPen(ring);
    painter->setBrush(Qt::NoBrush);
    // A pen straddles its path, so the radius gives up half the line width: for s 22 the line is 2
    // wide at radius 10 and its outer edge stays at 11.
    painter->drawEllipse(c, r - w / 2, r - w / 2);
    // This tick has no filled disc behind it, so it takes the ring's colour instead of the mark
    // colour.
    markPen.setColor(accent);
    painter->strokePath(ornament::statusTick(s), markPen);
  } else if (_status == QLatin1String("missed")) {
    disc(alpha(missedFill, 0.9));
    painter->strokePath(ornament::statusDash(s), markPen);
  } else {
    const qreal w = 1.5 * s / 22;
    const qreal rr = r - w / 2;
    if (_due) {
      painter->setPen(QPen(muted, w));
      painter->setBrush(Qt::NoBrush);
      painter->drawEllipse(c, rr, rr);
    } else {
      QPen dashed(alpha(muted, 0.45), w);
      // QPen's default square cap would lengthen each dash at both ends and narrow the gaps.
      dashed.setCapStyle(Qt::FlatCap);
      const QRectF box(c.x() - rr, c.y() - rr, 2 * rr, 2 * rr);
      QPainterPath arcs;
      for (int k = 0; k < 10; ++k) {
        // Clockwise angles; QPainterPath counts counter-clockwise.
        arcs.arcMoveTo(box, -k * 36.0);
        // Ten dashes start 36 degrees apart and cover 19.8 each, which leaves gaps of 16.2. The
        // arcMoveTo() before each arc keeps a line from joining it to the previous one.
        arcs.arcTo(box, -k * 36.0, -19.8);
      }
      painter->strokePath(arcs, dashed);
    }
  }
}
