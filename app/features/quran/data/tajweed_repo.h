#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>

// One ayah's Arabic text with tajweed markup, as the API server sends it.
struct TajweedVerse {
  int ayah = 0;
  QString text;

  bool operator==(const TajweedVerse&) const = default;
};

// Why a tajweed fetch failed: "tajweed fetch failed: HTTP 503", a network or time-out reason, or
// an answer of the wrong shape.
class TajweedFetchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Tajweed markup per surah from the API server ("/v1/quran/tajweed?surah=n"), each request on a
// client of its own. Successful answers are kept in memory for the life of the repository;
// failures are not, so the next call asks again.
class TajweedRepo {
 public:
  explicit TajweedRepo(QUrl apiBase, std::chrono::milliseconds timeLimit = std::chrono::seconds(12));

  // The surah's verses in the server's order; fails with TajweedFetchError.
  QFuture<QList<TajweedVerse>> fetch(int surah);

  // Parses an answer body; throws TajweedFetchError when it is not {"verses": [{"ayah", "text"}]}.
  static QList<TajweedVerse> parse(const QByteArray& body);

 private:
  QUrl _apiBase;
  std::chrono::milliseconds _timeLimit;
  std::shared_ptr<std::map<int, QList<TajweedVerse>>> _cache;
};

// The one repository (over the API base URL of the build; tests override apiBaseUrlProvider).
extern Provider<std::shared_ptr<TajweedRepo>> tajweedRepoProvider;
// The fetch of one surah's markup, per surah number.
extern ProviderFamily<QFuture<QList<TajweedVerse>>, int> tajweedSurahProvider;
