/*
 * Converts the main window's bounds to and from text and fits a saved frame onto the displays
 * present now. At a restore, workAreaOf() turns each display into a rectangle, screenFor() picks
 * one of them and restoreFrame() fits the frame into it. These are pure functions without shared
 * state.
 */
#include "app/platform/window_frame.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

QString WindowFrame::encode() const {
  return QStringList{QString::number(x, 'f', 1), QString::number(y, 'f', 1), QString::number(width, 'f', 1),
                     QString::number(height, 'f', 1)}
      .join(u',');
}

std::optional<WindowFrame> WindowFrame::decode(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QStringList pieces = text->split(u',');
  if (pieces.size() != 4) return std::nullopt;
  double v[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    v[i] = pieces[i].toDouble(&ok);
    if (!ok || !std::isfinite(v[i])) return std::nullopt;
  }
  return WindowFrame{v[0], v[1], v[2], v[3]};
}

QString WindowFrame::debugText() const {
  return QStringLiteral("WindowFrame(%1, %2, %3, %4)").arg(x).arg(y).arg(width).arg(height);
}

QRectF workAreaOf(const DisplayInfo& display) {
  // Position and size fall back independently, so a display may combine a reported position with
  // its full size.
  const QPointF position = display.visiblePosition.value_or(QPointF(0, 0));
  const QSizeF size = display.visibleSize.value_or(display.size);
  return QRectF(position, size);
}

QRectF screenFor(const std::optional<WindowFrame>& frame, const QList<QRectF>& areas) {
  if (!frame) return areas.first();
  const double cx = frame->x + frame->width / 2;
  const double cy = frame->y + frame->height / 2;
  for (const QRectF& a : areas) {
    // With areas from 0 to 1920 and from 1920 to 3840, a centre at 1920 belongs to the second
    // only, so touching displays never both claim it.
    if (a.left() <= cx && cx < a.right() && a.top() <= cy && cy < a.bottom()) return a;
  }
  return areas.first();
}

WindowFrame restoreFrame(const std::optional<WindowFrame>& frame, const QRectF& area) {
  const double aw = area.width();
  const double ah = area.height();
  const double w0 = frame ? frame->width : kDefaultWindowWidth;
  const double h0 = frame ? frame->height : kDefaultWindowHeight;
  // Below the minimum it is the minimum, even on an area narrower than that; above it the area.
  const double width = w0 < kMinimumWindowWidth ? kMinimumWindowWidth : std::min(w0, aw);
  const double height = h0 < kMinimumWindowHeight ? kMinimumWindowHeight : std::min(h0, ah);
  // On an area of 1920 x 1040 at 0, 0 the default 1200 x 800 lands at 360, 120.
  if (!frame) return {area.left() + (aw - width) / 2, area.top() + (ah - height) / 2, width, height};
  const auto inside = [](double v, double low, double high) {
    if (v < low) return low;
    if (v > high) return high;
    return v;
  };
  // The upper limit leaves room for the window: 1200 wide on an area from 0 to 1920 allows x up to
  // 720, so a saved x of 1000 becomes 720.
  return {inside(frame->x, area.left(), area.right() - width), inside(frame->y, area.top(), area.bottom() - height),
          width, height};
}
