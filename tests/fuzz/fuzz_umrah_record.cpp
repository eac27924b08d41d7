// The stored umrah counter record, as any bytes under "umrah.counter.v1": the decoder and the
// store's load answer 0..7 and never overflow on a date near either end of the 64-bit range.
#include "app/core/storage/prefs_store.h"
#include "app/features/hajj/data/umrah_counter_store.h"
#include "tests/fuzz/fuzz_support.h"

#include <QDateTime>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  static QTemporaryDir dir;
  static auto prefs = std::make_shared<PrefsStore>(dir.filePath(QStringLiteral("prefs.json")));
  const QString text = QString::fromUtf8(fuzz::bytes(data, size));
  if (const auto record = decodeUmrahRecord(text)) (void)record->count;
  prefs->setString(QStringLiteral("umrah.counter.v1"), text);
  const UmrahCounterStore store(prefs, [] { return QDateTime::fromMSecsSinceEpoch(1'760'000'000'000); });
  for (UmrahMode mode : {UmrahMode::tawaf, UmrahMode::say}) {
    const int count = store.load(mode);
    fuzz::check(count >= 0 && count <= UmrahCounterStore::kRounds, "a loaded count is 0..7");
  }
  return 0;
}
