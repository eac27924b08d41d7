/*
 * Reads one image through a QImageReader. The format and the target size are settled first,
 * because both count only when they are set before read().
 */
#include "host_api/image_file.h"

#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

#include <algorithm>

namespace tavrel::host_api {

QImage readImageFile(const QString& path, const QSize& fitWithin, QString* error, QSize* originalSize) {
  static const QStringList builtIn{"png", "bmp", "ppm", "pgm", "pbm", "xpm", "xbm"};
  const QString suffix = QFileInfo(path).suffix().toLower();
  QImageReader reader(path);
  if (builtIn.contains(suffix)) {
    reader.setFormat(suffix.toLatin1());
    reader.setAutoDetectImageFormat(false);
  }
  const QSize original = reader.size();
  if (originalSize) *originalSize = original;
  if (!original.isEmpty() && (fitWithin.width() > 0 || fitWithin.height() > 0)) {
    // The smaller ratio wins, so both sides fit: a 400x200 file in 100x100 gives 0.25 and 0.5,
    // hence 100x50. A ratio above 1 enlarges the image.
    double ratio = fitWithin.width() > 0 ? double(fitWithin.width()) / original.width() : 0;
    if (fitWithin.height() > 0) {
      const double byHeight = double(fitWithin.height()) / original.height();
      ratio = ratio > 0 ? std::min(ratio, byHeight) : byHeight;
    }
    reader.setScaledSize(QSize(qRound(original.width() * ratio), qRound(original.height() * ratio)));
  }
  QImage image = reader.read();
  if (image.isNull() && error) *error = reader.errorString();
  return image;
}

}  // namespace tavrel::host_api
