#pragma once

#include "app/core/state/state_container.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/time/day_tick.h"
#include "app/domain/content_packs/content_manifest.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcPacks)

// Fetches the catalogue ("/v1/manifest") and keeps the last good answer in the preferences
// ("manifest.body" and "manifest.cachedAt", this installation's own). A stored copy is used
// without a request for 24 hours (exactly 24 hours still counts, a stamp in the future too), and
// of any age when the server cannot be reached or answers badly. A body replaces the stored copy
// only once it reads as a catalogue, so a broken answer never empties the library.
class ManifestService {
 public:
  static constexpr std::chrono::hours kMaxAge{24};
  static constexpr std::chrono::seconds kAnswerLimit{15};

  ManifestService(std::shared_ptr<PrefsStore> prefs, std::shared_ptr<QNetworkAccessManager> client, QUrl endpoint,
                  ClockFn clock, std::chrono::milliseconds answerLimit = kAnswerLimit);

  // The catalogue: the fresh stored copy, else the server's, else the stored copy of any age, else
  // the empty catalogue. Never fails for network, server or format faults. A refused answer writes
  // one line "[packs] catalogue refused: <reason>". Completes on the UI thread.
  QFuture<ContentManifest> fetch();

  // The stored copy when it is fresh (or of any age with ignoreTtl); none when a key is missing or
  // the copy no longer reads (the keys are left as they are).
  std::optional<ContentManifest> _readCache(bool ignoreTtl = false) const;

  const QUrl& endpoint() const { return _endpoint; }

 private:
  std::shared_ptr<PrefsStore> _prefs;
  std::shared_ptr<QNetworkAccessManager> _client;
  QUrl _endpoint;
  ClockFn _clock;
  std::chrono::milliseconds _answerLimit;
};

// The one service, over the shared preferences, HTTP client and clock.
extern Provider<std::shared_ptr<ManifestService>> manifestServiceProvider;
// The current catalogue, fetched on first read and kept until invalidated (the library's refresh).
extern Provider<QFuture<ContentManifest>> manifestProvider;
