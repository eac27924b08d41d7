// A preferences file as a damaged disk, another program or an old version may leave it.
#include "app/core/storage/prefs_store.h"
#include "tests/fuzz/fuzz_scratch.h"
#include "tests/fuzz/fuzz_support.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  const QDir dir(fuzz::scratch().path());
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) QFile::remove(dir.filePath(name));
  const QString path = dir.filePath(QStringLiteral("preferences.json"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  PrefsStore store(path);
  for (const QString& key : store.keys()) {
    (void)store.getBool(key);
    (void)store.getInt(key);
    (void)store.getDouble(key);
    (void)store.getString(key);
    (void)store.getStringList(key);
  }
  // The first write after loading is where a hostile file used to bring the program down.
  store.setString(QStringLiteral("s.theme"), QStringLiteral("dark"));
  fuzz::check(PrefsStore(path).getString(QStringLiteral("s.theme")) == QStringLiteral("dark"), "written value reads");
  return 0;
}
