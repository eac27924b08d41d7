#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

// The main window's bounds in the logical pixels of window control and display enumeration. The
// same rectangle kind is read (WindowGateway::frame) and set (WindowGateway::setFrame), so a frame
// saved and restored does not move by the title bar's height at each start.
struct WindowFrame {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  friend bool operator==(const WindowFrame&, const WindowFrame&) = default;

  // left = x, top = y, right = x + width, bottom = y + height.
  QRectF rect() const { return QRectF(x, y, width, height); }

  // "x,y,width,height", each with exactly one digit after the point: "-1520.0,80.0,1200.0,800.0".
  QString encode() const;
  // A frame only from exactly four pieces that are all finite decimal numbers; none otherwise.
  static std::optional<WindowFrame> decode(const std::optional<QString>& text);
  // "WindowFrame(x, y, width, height)".
  QString debugText() const;
};

// Window constants.
inline constexpr double kDefaultWindowWidth = 1200;
inline constexpr double kDefaultWindowHeight = 800;
inline constexpr double kMinimumWindowWidth = 420;
inline constexpr double kMinimumWindowHeight = 600;
inline constexpr int kFrameSaveDelayMs = 500;
// The work area used when display enumeration reports no display.
inline const QRectF kFallbackWorkArea{0, 0, 1200, 800};

// One display as display enumeration reports it: its full size and, where the display reports
// them, the position and size of its visible area (without panels and docks).
struct DisplayInfo {
  QSizeF size;
  std::optional<QPointF> visiblePosition;
  std::optional<QSizeF> visibleSize;

  friend bool operator==(const DisplayInfo&, const DisplayInfo&) = default;
};

// The work area of a display: its visible position (0, 0 when none) and visible size (its full
// size when none).
QRectF workAreaOf(const DisplayInfo& display);

// The first work area, in the reported order, that holds the frame's centre (left and top edges
// belong to an area, right and bottom edges do not); the first area without a frame or when none
// holds it. `areas` must not be empty.
QRectF screenFor(const std::optional<WindowFrame>& frame, const QList<QRectF>& areas);

// The frame to apply: the saved size held between the minimum (420 x 600) and the area, and the
// position moved inside the area; without a frame the default size (1200 x 800) centred.
WindowFrame restoreFrame(const std::optional<WindowFrame>& frame, const QRectF& area);
