#include "app/core/remote/download.h"

#include "app/core/remote/http_client.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QRegularExpression>
#include <QTimer>

#include <optional>

DownloadHttpException::DownloadHttpException(int statusCode, const QUrl& url)
    : std::runtime_error(
          (QStringLiteral("HTTP %1 for ").arg(statusCode) + url.toString(QUrl::FullyEncoded)).toStdString()),
      _statusCode(statusCode),
      _url(url) {}

ShortReadException::ShortReadException(qint64 received, qint64 expected)
    : std::runtime_error(
          QStringLiteral("Connection closed after %1 of %2 bytes").arg(received).arg(expected).toStdString()),
      _received(received),
      _expected(expected) {}

DownloadNetworkException::DownloadNetworkException(const QString& text, bool retryable)
    : std::runtime_error(text.toStdString()), _retryable(retryable) {}

DownloadTimeoutException::DownloadTimeoutException(std::chrono::milliseconds limit)
    : std::runtime_error(
          QStringLiteral("No answer within %1 ms").arg(static_cast<qint64>(limit.count())).toStdString()) {}

RangeMismatchException::RangeMismatchException(qint64 have, const QString& contentRange)
    : std::runtime_error(QStringLiteral("Partial answer \"%1\" does not continue at byte %2")
                             .arg(contentRange.isEmpty() ? QStringLiteral("(no Content-Range)") : contentRange)
                             .arg(have)
                             .toStdString()) {}

DownloadFileException::DownloadFileException(const QString& text) : std::runtime_error(text.toStdString()) {}

namespace {

// The most of a body held for the interface thread at once.
constexpr qint64 kReadBuffer = 256 * 1024;

// The first byte of a single-range answer ("bytes 400-999/1000" or "bytes 400-999/*"), or nothing.
std::optional<qint64> contentRangeStart(const QString& value) {
  static const QRegularExpression pattern(QStringLiteral(R"(^\s*bytes\s+(\d{1,18})-(\d{1,18})/(\d{1,18}|\*)\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
  const auto m = pattern.match(value);
  if (!m.hasMatch()) return std::nullopt;
  const qint64 first = m.captured(1).toLongLong();
  const qint64 last = m.captured(2).toLongLong();
  if (last < first) return std::nullopt;
  if (m.captured(3) != u"*" && last >= m.captured(3).toLongLong()) return std::nullopt;
  return first;
}

bool isRetryable(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const DownloadHttpException& e) {
    const int s = e.statusCode();
    return s == 408 || s == 429 || s >= 500;
  } catch (const DownloadNetworkException& e) {
    return e.retryable();
  } catch (const DownloadTimeoutException&) {
    return true;
  } catch (const ShortReadException&) {
    return true;
  } catch (const RangeMismatchException&) {
    return true;
  } catch (...) {
    return false;
  }
}

// One attempt: one request and the file sink it writes through.
struct Attempt {
  QPointer<QNetworkReply> reply;
  qint64 have = 0;
  bool headSeen = false;
  bool timedOut = false;
  bool resumed = false;
  bool discarding = false;  // the rest of the answer is read and dropped
  bool abandon = false;     // nothing more of the answer is wanted: abort it
  std::optional<qint64> expected;
  std::unique_ptr<QFile> file;
  std::exception_ptr error;  // decided before the answer ended
};

class Download : public std::enable_shared_from_this<Download> {
 public:
  Download(std::shared_ptr<QNetworkAccessManager> client, std::function<void(double)> onProgress, QString path,
           QUrl url, DownloadOptions options)
      : _client(std::move(client)),
        _onProgress(std::move(onProgress)),
        _path(std::move(path)),
        _url(std::move(url)),
        _options(std::move(options)) {
    _promise.start();
  }

  QFuture<void> future() { return _promise.future(); }

  void start() {
    const QFileInfo info(_path);
    if (!QDir().mkpath(info.absolutePath())) {
      return finish(std::make_exception_ptr(
          DownloadFileException(QStringLiteral("Cannot create the folder %1").arg(info.absolutePath()))));
    }
    QFile file(_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !file.flush()) {
      return finish(std::make_exception_ptr(
          DownloadFileException(QStringLiteral("Cannot write %1: %2").arg(_path, file.errorString()))));
    }
    file.close();
    runAttempt();
  }

 private:
  void runAttempt() {
    ++_attemptNo;
    auto attempt = std::make_shared<Attempt>();
    _attempt = attempt;
    attempt->have = QFileInfo(_path).size();

    if (!_client) {
      return attemptEnded(std::make_exception_ptr(DownloadNetworkException(QStringLiteral("No HTTP client"), false)));
    }
    if (!isPermittedUrl(_url)) {
      return attemptEnded(std::make_exception_ptr(DownloadNetworkException(
          QStringLiteral("Refusing to request %1: only https addresses are fetched").arg(_url.toString()), false)));
    }
    QNetworkRequest request(_url);
    // Byte ranges count the bytes of the stored file: ask for the body without a content coding.
    request.setRawHeader("Accept-Encoding", "identity");
    if (attempt->have > 0) request.setRawHeader("Range", "bytes=" + QByteArray::number(attempt->have) + "-");

    QNetworkReply* reply = _client->get(request);
    // The body waits in the network thread, not here: each read then writes at most this much on the
    // interface thread, and a fast server cannot fill the memory faster than the disk takes it.
    reply->setReadBufferSize(kReadBuffer);
    attempt->reply = reply;
    auto self = shared_from_this();
    QTimer::singleShot(_options.headTimeout, reply, [attempt] {
      if (attempt->headSeen || !attempt->reply) return;
      attempt->timedOut = true;
      attempt->reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [self, attempt] { self->onReadyRead(*attempt); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [self, attempt] { self->onReadyRead(*attempt); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [self, attempt] { self->onFinished(*attempt); });
  }

  // The status and headers are known: decide what the body is.
  void onHead(Attempt& a) {
    a.headSeen = true;
    QNetworkReply* reply = a.reply;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (a.have > 0 && status == 206) {
      const QString range = QString::fromLatin1(reply->rawHeader("Content-Range"));
      if (contentRangeStart(range) != a.have) {
        // Appending this piece would corrupt the file: start over from the first byte.
        a.error = std::make_exception_ptr(RangeMismatchException(a.have, range));
        QFile file(_path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
          a.error = std::make_exception_ptr(
              DownloadFileException(QStringLiteral("Cannot write %1: %2").arg(_path, file.errorString())));
        }
        a.discarding = true;
        a.abandon = true;
        return;
      }
      a.resumed = true;
    }
    if (status != 200 && !a.resumed) {
      a.error = std::make_exception_ptr(DownloadHttpException(status, _url));
      a.discarding = true;
      return;
    }
    if (!a.resumed) a.have = 0;
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid()) a.expected = a.have + length.toLongLong();
    // A body from the first byte goes into a new file rather than a truncated one: ext4 writes a
    // truncated file's data back when it is closed (a replace-by-truncate safeguard), which would
    // stall the interface thread for as long as hundreds of megabytes take to reach the disk.
    if (!a.resumed) QFile::remove(_path);
    a.file = std::make_unique<QFile>(_path);
    const auto mode = QIODevice::WriteOnly | (a.resumed ? QIODevice::Append : QIODevice::Truncate);
    if (!a.file->open(mode)) {
      a.error = std::make_exception_ptr(
          DownloadFileException(QStringLiteral("Cannot write %1: %2").arg(_path, a.file->errorString())));
      a.file.reset();
      a.discarding = true;
      a.abandon = true;
    }
  }

  // Reads what has arrived. `ended`: the answer is complete (a redirect that was not followed is
  // then the answer). Returns false when the attempt was aborted (it may already have finished).
  bool drain(Attempt& a, bool ended) {
    QNetworkReply* reply = a.reply;
    if (!a.headSeen) {
      const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
      if (!status.isValid()) return true;
      if (!ended && status.toInt() >= 300 && status.toInt() < 400) return true;  // being followed
      onHead(a);
      if (a.abandon) {
        if (!ended) reply->abort();
        return false;
      }
    }
    const QByteArray chunk = reply->readAll();
    if (chunk.isEmpty() || a.discarding) return true;
    if (a.file->write(chunk) != chunk.size()) {
      a.error = std::make_exception_ptr(
          DownloadFileException(QStringLiteral("Cannot write %1: %2").arg(_path, a.file->errorString())));
      a.discarding = true;
      reply->abort();
      return false;
    }
    a.have += chunk.size();
    if (_onProgress && a.expected && *a.expected > 0) {
      try {
        _onProgress(static_cast<double>(a.have) / static_cast<double>(*a.expected));
      } catch (...) {
        a.error = std::current_exception();
        a.discarding = true;
        reply->abort();
        return false;
      }
    }
    return true;
  }

  void onReadyRead(Attempt& a) {
    if (&a != _attempt.get() || !a.reply) return;
    drain(a, false);
  }

  void onFinished(Attempt& a) {
    if (&a != _attempt.get() || !a.reply) return;
    QNetworkReply* reply = a.reply;
    reply->deleteLater();
    if (!a.error && !a.timedOut) drain(a, true);
    a.reply = nullptr;

    std::exception_ptr error = a.error;
    if (a.file) {
      const bool flushed = a.file->flush();
      a.file->close();
      if (!error && (!flushed || a.file->error() != QFileDevice::NoError)) {
        error = std::make_exception_ptr(
            DownloadFileException(QStringLiteral("Cannot write %1: %2").arg(_path, a.file->errorString())));
      }
      a.file.reset();
    }
    if (!error) {
      if (a.timedOut) {
        error = std::make_exception_ptr(DownloadTimeoutException(_options.headTimeout));
      } else if (!a.headSeen) {
        error = std::make_exception_ptr(DownloadNetworkException(reply->errorString()));
      } else if (reply->error() != QNetworkReply::NoError) {
        // The peer closed the connection in the middle of an announced body: a short read.
        if (reply->error() == QNetworkReply::RemoteHostClosedError && a.expected && a.have < *a.expected) {
          error = std::make_exception_ptr(ShortReadException(a.have, *a.expected));
        } else {
          error = std::make_exception_ptr(DownloadNetworkException(reply->errorString()));
        }
      } else if (a.expected && a.have < *a.expected) {
        error = std::make_exception_ptr(ShortReadException(a.have, *a.expected));
      }
    }
    attemptEnded(error);
  }

  void attemptEnded(std::exception_ptr error) {
    if (!error) return finish(nullptr);
    if (_attemptNo >= _options.attempts || !isRetryable(error)) return finish(error);
    const auto delay = _options.retryUnit * _attemptNo;
    auto self = shared_from_this();
    // The next attempt always starts from the event loop, never inside a reply's signal.
    auto next = [self] { QTimer::singleShot(0, [self] { self->runAttempt(); }); };
    if (_options.wait) {
      _options.wait(delay, next);
    } else {
      QTimer::singleShot(delay, next);
    }
  }

  void finish(std::exception_ptr error) {
    _attempt.reset();
    // This may run inside a reply's signal and this object may die with that reply: the client,
    // which owns the reply, is let go from the event loop instead.
    QTimer::singleShot(0, [client = std::move(_client)] {});
    if (error) {
      if (QFile::exists(_path)) QFile::remove(_path);
      _promise.setException(error);
    }
    _promise.finish();
  }

  std::shared_ptr<QNetworkAccessManager> _client;
  std::function<void(double)> _onProgress;
  QString _path;
  QUrl _url;
  DownloadOptions _options;
  QPromise<void> _promise;
  int _attemptNo = 0;
  std::shared_ptr<Attempt> _attempt;
};

}  // namespace

QFuture<void> downloadWithResume(std::shared_ptr<QNetworkAccessManager> client, std::function<void(double)> onProgress,
                                 const QString& filePath, const QUrl& url, DownloadOptions options) {
  auto download =
      std::make_shared<Download>(std::move(client), std::move(onProgress), filePath, url, std::move(options));
  auto future = download->future();
  download->start();
  return future;
}
