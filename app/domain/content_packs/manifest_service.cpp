/*
 * Serves the catalogue from the preferences while the stored copy is young enough, and from the
 * network otherwise. When the network gives nothing usable, the stored copy of whatever age is
 * taken, and failing that an empty manifest. An accepted answer is stored with its time, which
 * lets the next fetch skip the network. Reading the store is a free function, so the network
 * callback can use it without the service object.
 */
#include "app/domain/content_packs/manifest_service.h"

#include "app/core/remote/fetch_whole.h"
#include "app/core/remote/http_client.h"
#include "app/core/storage/stored_value.h"
#include "app/core/util/diag.h"

#include <QNetworkRequest>
#include <QPromise>

#include <utility>

Q_LOGGING_CATEGORY(lcPacks, "tavrel.packs")

ManifestService::ManifestService(std::shared_ptr<PrefsStore> prefs, std::shared_ptr<QNetworkAccessManager> client,
                                 QUrl endpoint, ClockFn clock, std::chrono::milliseconds answerLimit)
    : _prefs(std::move(prefs)),
      _client(std::move(client)),
      _endpoint(std::move(endpoint)),
      _clock(std::move(clock)),
      _answerLimit(answerLimit) {}

namespace {

// Body and stamp must both be present, or there is no cached copy. The body is parsed anew on each
// read, so one that does not parse counts as absent too. ignoreTtl skips the age test alone.
std::optional<ContentManifest> readStored(const std::shared_ptr<PrefsStore>& prefs, const ClockFn& clock,
                                          bool ignoreTtl) {
  if (!prefs) return std::nullopt;
  const auto body = StoredValue(*prefs, stored::manifestBody).read();
  const auto cachedAt = StoredValue(*prefs, stored::manifestCachedAt).read();
  if (!body || !cachedAt) return std::nullopt;
  // A stamp in the future counts as fresh: the age is negative.
  const qint64 age = readClock(clock).toMSecsSinceEpoch() - *cachedAt;
  // An age equal to kMaxAge still passes; one millisecond more does not.
  if (!ignoreTtl && age > std::chrono::milliseconds(ManifestService::kMaxAge).count()) return std::nullopt;
  try {
    return ContentManifest::parse(body->toUtf8());
  } catch (const ManifestFormatError&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<ContentManifest> ManifestService::_readCache(bool ignoreTtl) const {
  return readStored(_prefs, _clock, ignoreTtl);
}

QFuture<ContentManifest> ManifestService::fetch() {
  if (auto fresh = _readCache()) return QtFuture::makeReadyFuture(std::move(*fresh));
  auto promise = std::make_shared<QPromise<ContentManifest>>();
  promise->start();
  QFuture<ContentManifest> future = promise->future();
  // The answer may come after this service was replaced: the steps hold what they use.
  auto fallback = [prefs = _prefs, clock = _clock, promise] {
    // The empty manifest means the caller cannot tell a failed first download from a catalogue
    // without packs.
    promise->addResult(readStored(prefs, clock, /*ignoreTtl=*/true).value_or(ContentManifest{}));
    promise->finish();
  };
  // Without a client the promise is completed before the future is handed out, so the caller
  // receives a finished one.
  if (!_client) {
    fallback();
    return future;
  }
  fetchWhole(_client, QNetworkRequest(_endpoint), _answerLimit,
             [prefs = _prefs, clock = _clock, promise, fallback](const WholeAnswer& answer) {
               // Success codes other than 200 take the fallback as well, since only a 200 is read
               // as a catalogue.
               if (!answer.ok() || answer.status != 200) return fallback();
               try {
                 // Parsed before anything is stored: a refused body throws here, and the earlier
                 // copy stays in place for the fallback.
                 ContentManifest manifest = ContentManifest::parse(answer.body);
                 if (prefs) {
                   // Both values are set in one update because readStored needs the pair, and a
                   // new body with an old stamp would be judged by the wrong age.
                   prefs->update([&] {
                     StoredValue(*prefs, stored::manifestBody).set(QString::fromUtf8(answer.body));
                     StoredValue(*prefs, stored::manifestCachedAt).set(readClock(clock).toMSecsSinceEpoch());
                   });
                 }
                 promise->addResult(std::move(manifest));
                 promise->finish();
               } catch (const ManifestFormatError& e) {
                 diag(lcPacks(), "catalogue refused", e);
                 fallback();
               }
             });
  return future;
}

Provider<std::shared_ptr<ManifestService>> manifestServiceProvider(
    "manifestService", [](Ref<std::shared_ptr<ManifestService>>& ref) {
      // Watching these inputs replaces the service when one of them changes; a download already
      // under way still ends with the values it captured.
      return std::make_shared<ManifestService>(ref.watch(sharedPrefsProvider), ref.watch(httpClientProvider),
                                               apiUrl(ref.watch(apiBaseUrlProvider), QStringLiteral("/v1/manifest")),
                                               ref.watch(clockProvider));
    });

// The cell holds the future and not the manifest, so readers must wait for it; a replaced service
// leads to a new fetch.
Provider<QFuture<ContentManifest>> manifestProvider("manifest", [](Ref<QFuture<ContentManifest>>& ref) {
  return ref.watch(manifestServiceProvider)->fetch();
});
