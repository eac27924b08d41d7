/*
 * Fetches the tafsir of one ayah from an English and an Indonesian service and turns failed
 * answers into missing entries. Each language has a callback-style method that looks in the cache,
 * sends a request on a miss, extracts the text with its static parser and stores what it found.
 * english and indonesian wrap these methods in futures, while all starts both and joins their
 * answers. The answer callbacks hold the shared cache and not the service, so they do not need the
 * service to outlive the request.
 */
#include "app/features/quran/data/tafsir_service.h"

#include "app/core/remote/fetch_whole.h"
#include "app/core/remote/http_client.h"

#include <QPromise>

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using Json = nlohmann::ordered_json;

const QString kIndonesianLabel = QStringLiteral("Kemenag · Tafsir Ringkas (id)");

Json parseBody(const QByteArray& body) {
  // A malformed body gives a discarded value instead of an exception; it is not an object, so the
  // callers' is_object check covers it too.
  return Json::parse(body.constData(), body.constData() + body.size(), nullptr, /*allow_exceptions=*/false);
}

// The member `name` of an object when it is an object (`data`), else null.
const Json* objectMember(const Json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && it->is_object() ? &*it : nullptr;
}

// A JSON number as the integer the services mean by it (3.0 and 3.5 are 3); none for anything
// else or a value outside int's range.
std::optional<int> wholeNumber(const Json& v) {
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
  }
  if (v.is_number_unsigned() || !v.is_number_float()) return std::nullopt;
  const double d = std::trunc(v.get<double>());
  // Casting a double outside int's range is undefined, so the range is checked first. It is
  // checked after truncation: 2147483647.5 becomes 2147483647 and passes.
  if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) return std::nullopt;
  return static_cast<int>(d);
}

// Turns a callback-style call into a future. start runs before this function returns, so it may
// capture the caller's arguments by reference. The callback it receives must be called exactly
// once, as that call both adds the result and finishes the future.
template <typename T>
QFuture<T> promised(const std::function<void(std::function<void(T)>)>& start) {
  // QPromise can only be moved, while std::function needs a callable it can copy, so the promise
  // is held by a shared pointer.
  auto promise = std::make_shared<QPromise<T>>();
  promise->start();
  const auto future = promise->future();
  start([promise](T value) {
    promise->addResult(std::move(value));
    promise->finish();
  });
  return future;
}

}  // namespace

TafsirService::TafsirService(std::shared_ptr<QNetworkAccessManager> client, TafsirSources sources)
    : _client(std::move(client)),
      _sources(std::move(sources)),
      _cache(std::make_shared<QHash<QString, TafsirEntry>>()) {}

std::optional<QString> TafsirService::englishText(const QByteArray& body) {
  const Json doc = parseBody(body);
  if (!doc.is_object()) return std::nullopt;
  const Json* data = objectMember(doc, "data");
  if (!data) return std::nullopt;
  const auto text = data->find("text");
  if (text == data->end() || !text->is_string()) return std::nullopt;
  return QString::fromStdString(text->get<std::string>());
}

std::optional<QString> TafsirService::indonesianText(const QByteArray& body, int ayah) {
  const Json doc = parseBody(body);
  if (!doc.is_object()) return std::nullopt;
  const Json* data = objectMember(doc, "data");
  if (!data) return std::nullopt;
  const auto list = data->find("tafsir");
  if (list == data->end() || !list->is_array()) return std::nullopt;
  for (const Json& item : *list) {
    if (!item.is_object()) return std::nullopt;
    const auto number = item.find("ayat");
    // An item without a usable number compares unequal to ayah and is skipped, whereas a matching
    // item without text ends the search with none.
    if (number == item.end() || wholeNumber(*number) != ayah) continue;
    const auto text = item.find("teks");
    if (text == item.end() || !text->is_string()) return std::nullopt;
    return QString::fromStdString(text->get<std::string>());
  }
  return std::nullopt;
}

void TafsirService::englishThen(int surah, int ayah, Done done) {
  const QString key = QStringLiteral("en-%1-%2").arg(surah).arg(ayah);
  // On a hit, done runs before this method returns, so callers must have their state ready before
  // they call.
  if (const auto it = _cache->constFind(key); it != _cache->constEnd()) return done(*it);
  const QUrl url = apiUrl(_sources.englishBase,
                          QStringLiteral("/v1/ayah/%1:%2/%3").arg(surah).arg(ayah).arg(_sources.englishEdition));
  fetchWhole(_client, QNetworkRequest(url), _sources.timeLimit,
             [cache = _cache, key, label = _sources.englishLabel, done](const WholeAnswer& answer) {
               // done is called whatever the answer was, with entry left empty on failure;
               // otherwise the waiting future would not finish. Only a found text reaches the
               // cache, so a failure is not remembered.
               std::optional<TafsirEntry> entry;
               if (answer.ok() && answer.status == 200) {
                 if (const auto text = englishText(answer.body)) {
                   entry = TafsirEntry{label, *text};
                   cache->insert(key, *entry);
                 }
               }
               done(entry);
             });
}

void TafsirService::indonesianThen(int surah, int ayah, Done done) {
  const QString key = QStringLiteral("id-%1-%2").arg(surah).arg(ayah);
  if (const auto it = _cache->constFind(key); it != _cache->constEnd()) return done(*it);
  // The request names only the surah, and the ayah is picked out of the answer. Just that ayah is
  // cached, so asking for the next one in the same surah sends another request.
  const QUrl url = apiUrl(_sources.indonesianBase, QStringLiteral("/api/v2/tafsir/%1").arg(surah));
  fetchWhole(_client, QNetworkRequest(url), _sources.timeLimit,
             [cache = _cache, key, ayah, done](const WholeAnswer& answer) {
               std::optional<TafsirEntry> entry;
               if (answer.ok() && answer.status == 200) {
                 if (const auto text = indonesianText(answer.body, ayah)) {
                   entry = TafsirEntry{kIndonesianLabel, *text};
                   cache->insert(key, *entry);
                 }
               }
               done(entry);
             });
}

QFuture<std::optional<TafsirEntry>> TafsirService::english(int surah, int ayah) {
  return promised<std::optional<TafsirEntry>>([&](auto done) { englishThen(surah, ayah, std::move(done)); });
}

QFuture<std::optional<TafsirEntry>> TafsirService::indonesian(int surah, int ayah) {
  return promised<std::optional<TafsirEntry>>([&](auto done) { indonesianThen(surah, ayah, std::move(done)); });
}

QFuture<QList<TafsirEntry>> TafsirService::all(int surah, int ayah) {
  struct Both {
    std::optional<TafsirEntry> en, id;
    // Set to 2 before either lookup starts, because a cached entry settles at once. If it were
    // raised per lookup, a cached English entry would bring it to 0 and deliver the list without
    // the Indonesian one.
    int pending = 2;
  };
  return promised<QList<TafsirEntry>>([&](std::function<void(QList<TafsirEntry>)> done) {
    // Shared by the two callbacks, which can run after all has returned.
    auto both = std::make_shared<Both>();
    const auto settle = [both, done] {
      if (--both->pending > 0) return;
      QList<TafsirEntry> entries;
      if (both->en) entries.append(*both->en);
      if (both->id) entries.append(*both->id);
      done(entries);
    };
    englishThen(surah, ayah, [both, settle](std::optional<TafsirEntry> e) {
      both->en = std::move(e);
      settle();
    });
    indonesianThen(surah, ayah, [both, settle](std::optional<TafsirEntry> e) {
      both->id = std::move(e);
      settle();
    });
  });
}

TafsirSources builtInTafsirSources() {
  // The time limit is not listed, so it keeps its default of 8000 ms.
  return {QUrl(QStringLiteral(TAVREL_TAFSIR_EN_BASE_URL)), QStringLiteral(TAVREL_TAFSIR_EN_EDITION),
          QStringLiteral(TAVREL_TAFSIR_EN_LABEL), QUrl(QStringLiteral(TAVREL_TAFSIR_ID_BASE_URL))};
}

Provider<TafsirSources> tafsirSourcesProvider("tafsirSources",
                                              [](Ref<TafsirSources>&) { return builtInTafsirSources(); });

Provider<std::shared_ptr<TafsirService>> tafsirServiceProvider(
    "tafsirService", [](Ref<std::shared_ptr<TafsirService>>& ref) {
      return std::make_shared<TafsirService>(ref.watch(httpClientProvider), ref.watch(tafsirSourcesProvider));
    });

ProviderFamily<QFuture<QList<TafsirEntry>>, AyahTafsirKey> ayahTafsirProvider(
    "ayahTafsir", [](Ref<QFuture<QList<TafsirEntry>>>& ref, const AyahTafsirKey& key) {
      return ref.watch(tafsirServiceProvider)->all(key.surah, key.ayah);
    });
