#pragma once

#include <QNetworkAccessManager>
#include <QQmlNetworkAccessManagerFactory>
#include <QString>

// The network access of the QML engine (pictures of news items and articles): every address that
// isPermittedUrl refuses is refused here too, whatever a page's HTML or a server's answer names,
// and answers are kept in a disk cache of bounded size.
inline constexpr qint64 kImageCacheBytes = 64 * 1024 * 1024;

class PermittedNetworkAccessManager : public QNetworkAccessManager {
  Q_OBJECT
 public:
  using QNetworkAccessManager::QNetworkAccessManager;

 protected:
  QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;
};

class PermittedNetworkFactory : public QQmlNetworkAccessManagerFactory {
 public:
  // `cacheFolder` empty: no disk cache.
  explicit PermittedNetworkFactory(QString cacheFolder, qint64 cacheBytes = kImageCacheBytes)
      : _cacheFolder(std::move(cacheFolder)), _cacheBytes(cacheBytes) {}
  // Called by the engine from its loader threads: makes new objects only.
  QNetworkAccessManager* create(QObject* parent) override;

 private:
  const QString _cacheFolder;
  const qint64 _cacheBytes;
};
