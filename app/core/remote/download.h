#pragma once

#include <QFuture>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

// An answer with a status the download cannot use. Its text is "HTTP <status> for <url>".
class DownloadHttpException : public std::runtime_error {
 public:
  DownloadHttpException(int statusCode, const QUrl& url);
  int statusCode() const { return _statusCode; }
  const QUrl& url() const { return _url; }

 private:
  int _statusCode;
  QUrl _url;
};

// A body that ended before the announced length. `expected` counts the bytes already in the file
// before a resumed request. Its text is "Connection closed after <received> of <expected> bytes".
class ShortReadException : public std::runtime_error {
 public:
  ShortReadException(qint64 received, qint64 expected);
  qint64 received() const { return _received; }
  qint64 expected() const { return _expected; }

 private:
  qint64 _received;
  qint64 _expected;
};

// A failure of the transfer itself: no connection, a reset, an aborted or refused request, a
// request to an address that is not permitted. Retried by the download unless `retryable` is false.
class DownloadNetworkException : public std::runtime_error {
 public:
  DownloadNetworkException(const QString& text, bool retryable = true);
  bool retryable() const { return _retryable; }

 private:
  bool _retryable;
};

// No status and headers within the time limit of one attempt.
class DownloadTimeoutException : public std::runtime_error {
 public:
  explicit DownloadTimeoutException(std::chrono::milliseconds limit);
};

// A 206 answer that does not continue the bytes already held (its Content-Range starts elsewhere,
// is missing or is unreadable). The partial file is emptied and the next attempt starts over.
class RangeMismatchException : public std::runtime_error {
 public:
  RangeMismatchException(qint64 have, const QString& contentRange);
};

// The target file could not be created, opened or written.
class DownloadFileException : public std::runtime_error {
 public:
  explicit DownloadFileException(const QString& text);
};

// Waits `delay`, then calls `done` once on the UI thread.
using DownloadWaitFn = std::function<void(std::chrono::milliseconds delay, std::function<void()> done)>;

struct DownloadOptions {
  // Attempts in all; the wait before attempt n + 1 is n × retryUnit.
  int attempts = 4;
  std::chrono::milliseconds retryUnit{1000};
  // Time limit for the status and headers of one attempt; the body has none.
  std::chrono::milliseconds headTimeout{30000};
  // Null: a single-shot timer.
  DownloadWaitFn wait;
};

// Fetches `url` into `filePath`, resuming with a byte range when an attempt breaks off and retrying
// transient failures (client and socket errors, the head time-out, short bodies, 408, 429, 5xx).
// The file is emptied first: a call never continues a file left by an earlier call. `onProgress`
// gets the fraction done after every chunk when the answer announces its length. The future
// completes when the file holds the whole body, or fails with the last error after the file was
// deleted. Runs on the UI thread; `client` is kept alive until the call completes.
QFuture<void> downloadWithResume(std::shared_ptr<QNetworkAccessManager> client, std::function<void(double)> onProgress,
                                 const QString& filePath, const QUrl& url, DownloadOptions options = {});
