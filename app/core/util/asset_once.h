#pragma once

#include "app/core/util/assets.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFuture>
#include <QPromise>
#include <QString>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// An asset read and parsed once per process, on a worker thread. Callers on the application's
// thread each get a future of their own (a Qt 6.4 future runs only the last continuation attached
// to it), answered on that thread with the same value. A failed read or parse is forgotten before
// its error reaches the callers, so the next load reads the asset again.
//
//   static AssetOnce<SurahSummaries> once(QStringLiteral("assets/content/x.json"), &SurahSummaries::parse);
//   return once.load();
template <class T>
class AssetOnce {
 public:
  // Parses the asset's bytes; throws std::exception when they do not read.
  using Parse = T (*)(const QByteArray&);

  AssetOnce(QString relativePath, Parse parse) : _path(std::move(relativePath)), _parse(parse) {}

  QFuture<T> load() {
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    const auto future = promise->future();
    if (_loaded) {
      promise->addResult(*_loaded);
      promise->finish();
      return future;
    }
    _waiting.push_back(promise);
    if (_waiting.size() > 1) return future;  // joins the read that is running
    QThreadPool::globalInstance()->start([this] {
      std::optional<T> value;
      std::string error;
      try {
        QString readError;
        const auto bytes = readAsset(_path, &readError);
        if (!bytes) throw std::runtime_error(readError.toStdString());
        value = _parse(*bytes);
      } catch (const std::exception& e) {
        error = e.what();
      }
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [this, value, error] { finish(value, error); }, Qt::QueuedConnection);
    });
    return future;
  }

 private:
  void finish(const std::optional<T>& value, const std::string& error) {
    if (value) _loaded = value;
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (const auto& promise : waiting) {
      if (value) {
        promise->addResult(*value);
      } else {
        promise->setException(std::make_exception_ptr(std::runtime_error(error)));
      }
      promise->finish();
    }
  }

  QString _path;
  Parse _parse;
  std::optional<T> _loaded;
  std::vector<std::shared_ptr<QPromise<T>>> _waiting;
};
