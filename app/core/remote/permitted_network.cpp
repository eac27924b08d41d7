#include "app/core/remote/permitted_network.h"

#include "app/core/remote/http_client.h"
#include "app/core/util/diag.h"

#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QTimer>

Q_LOGGING_CATEGORY(lcEngineNetwork, "tavrel.remote.engine")

namespace {

// The answer to a refused address: an access error, reported from the event loop as a real
// failure would be.
class RefusedReply : public QNetworkReply {
 public:
  RefusedReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request, QObject* parent)
      : QNetworkReply(parent) {
    setRequest(request);
    setUrl(request.url());
    setOperation(op);
    open(QIODevice::ReadOnly);
    setError(QNetworkReply::ContentAccessDenied, QStringLiteral("address not permitted"));
    setFinished(true);
    QTimer::singleShot(0, this, [this] {
      emit errorOccurred(QNetworkReply::ContentAccessDenied);
      emit finished();
    });
  }
  void abort() override {}
  qint64 bytesAvailable() const override { return 0; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
};

}  // namespace

QNetworkReply* PermittedNetworkAccessManager::createRequest(Operation op, const QNetworkRequest& request,
                                                            QIODevice* outgoingData) {
  const QString scheme = request.url().scheme();
  // The program's own resources and files are read, not requested.
  const bool local = scheme == u"qrc" || request.url().isLocalFile();
  if (!local && !isPermittedUrl(request.url())) {
    // Only the scheme and host: a page's address may carry more than it should say.
    diag(lcEngineNetwork(), "refused",
         request.url().toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment));
    return new RefusedReply(op, request, this);
  }
  return QNetworkAccessManager::createRequest(op, request, outgoingData);
}

QNetworkAccessManager* PermittedNetworkFactory::create(QObject* parent) {
  auto* manager = new PermittedNetworkAccessManager(parent);
  if (!_cacheFolder.isEmpty()) {
    auto* cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(_cacheFolder);
    cache->setMaximumCacheSize(_cacheBytes);
    manager->setCache(cache);
  }
  return manager;
}
