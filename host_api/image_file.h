#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace tavrel::host_api {

// Reads an image file; when `fitWithin` has a side above 0, scaled smoothly to fit in it keeping its
// aspect ratio (a side of 0 or less follows the other), as Qt Quick scales an image to its source
// size, with the file's own size in `originalSize`. A format Qt reads by itself (PNG, BMP, the portable maps, XPM,
// XBM), named by the file's suffix, is read without asking the image plug-ins: finding a reader otherwise loads every
// installed plug-in (GIF, ICO, JPEG, SVG and the libraries they need) to ask each whether it reads the file. Other
// suffixes go through the plug-ins. A null image on failure, with the reader's reason in `error`.
QImage readImageFile(const QString& path, const QSize& fitWithin = {}, QString* error = nullptr,
                     QSize* originalSize = nullptr);

}  // namespace tavrel::host_api
