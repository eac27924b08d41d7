#include "app/core/remote/http_client.h"

#include <QCoreApplication>

namespace {
void releaseClient(QNetworkAccessManager* client) {
  // The last reference can go while the application object itself is being destroyed (a pending
  // event held it): the process is ending, so leave the client rather than touch its threads.
  if (!QCoreApplication::instance() || QCoreApplication::closingDown()) return;
  // Replies of the client may still be delivering signals: let the event loop delete it.
  client->clearConnectionCache();
  client->deleteLater();
}
}  // namespace

Provider<std::shared_ptr<QNetworkAccessManager>> httpClientProvider("httpClient",
                                                                    [](Ref<std::shared_ptr<QNetworkAccessManager>>&) {
                                                                      return std::shared_ptr<QNetworkAccessManager>(
                                                                          new QNetworkAccessManager, releaseClient);
                                                                    });

Provider<QUrl> apiBaseUrlProvider("apiBaseUrl", [](Ref<QUrl>&) { return builtInApiBaseUrl(); });

QUrl builtInApiBaseUrl() { return QUrl(QStringLiteral(TAVREL_API_BASE_URL)); }

QString webDomain() { return QStringLiteral(TAVREL_WEB_DOMAIN); }

QUrl apiUrl(const QUrl& base, const QString& path) {
  QUrl url = base;
  QString prefix = base.path();
  while (prefix.endsWith(u'/')) prefix.chop(1);
  url.setPath(prefix + (path.startsWith(u'/') ? path : QStringLiteral("/") + path));
  return url;
}

bool isPermittedUrl(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == u"https") return true;
  return scheme == u"http" && url.host() == u"127.0.0.1";
}
