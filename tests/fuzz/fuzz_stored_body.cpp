// A stored copy of a server document (text in the preferences) read back by the cache at start,
// then handed to both document readers.
#include "app/core/hijri/official_months.h"
#include "app/core/remote/remote_json_cache.h"
#include "app/domain/history/history_event.h"
#include "tests/fuzz/fuzz_scratch.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  static const auto prefs =
      std::make_shared<PrefsStore>(QDir(fuzz::scratch().path()).filePath(QStringLiteral("stored-body.json")));
  static const auto cache = RemoteJsonCache::create(
      prefs, nullptr, QUrl(QStringLiteral("https://127.0.0.1/v1/doc")), std::chrono::hours(1),
      [] { return QDateTime::currentDateTime(); }, QStringLiteral("doc"));
  prefs->setString(cache->bodyKey(), QString::fromUtf8(fuzz::bytes(data, size)));
  const auto document = cache->cached();
  if (document) fuzz::check(document->is_object(), "a served copy is an object");
  const std::optional<RemoteJsonCache::Json> copy = document;  // copies the whole value, as the cells do
  (void)parseHistory(copy);
  (void)parseOfficialMonths(copy, QStringLiteral("id"));
  return 0;
}
