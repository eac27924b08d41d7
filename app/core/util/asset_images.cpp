#include "app/core/util/asset_images.h"

#include "app/core/util/assets.h"
#include "host_api/image_file.h"

#include <QQmlEngine>
#include <QQuickImageProvider>

namespace {

constexpr auto kProvider = "asset";

class AssetImageProvider : public QQuickImageProvider {
 public:
  AssetImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

  // From Qt Quick's image reading thread for an asynchronous Image.
  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override {
    const QString path = assetPath(id);  // empty for a name leading outside the assets
    if (path.isEmpty()) return {};
    return tavrel::host_api::readImageFile(path, requestedSize, nullptr, size);
  }
};

}  // namespace

QUrl assetImageUrl(QQmlEngine* engine, const QString& relative) {
  if (!engine) return assetUrl(relative);
  const QString name = QString::fromLatin1(kProvider);
  if (!engine->imageProvider(name)) engine->addImageProvider(name, new AssetImageProvider);
  QUrl url;
  url.setScheme(QStringLiteral("image"));
  url.setHost(name);
  url.setPath(QLatin1Char('/') + relative);
  return url;
}
