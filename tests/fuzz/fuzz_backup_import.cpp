// A file offered as a backup and imported into a device that holds some data already: a file the
// check refuses is refused by the import with the same kind of error and changes nothing; a file
// the check accepts is written whole.
#include "app/core/storage/app_database.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/features/backup/data/backup_import.h"
#include "app/features/backup/data/backup_validation.h"
#include "tests/fuzz/fuzz_scratch.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/test_app.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>

namespace {

template <typename T>
void settle(const QFuture<T>& future) {
  if (future.isFinished()) return;
  QFutureWatcher<T> watcher;
  QEventLoop loop;
  QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
  watcher.setFuture(future);
  if (!future.isFinished()) loop.exec();
}

struct Device {
  StateContainer c;
  Device() {
    test_app::useFolders(c, fuzz::scratch().path(), QStringLiteral("docs"));
    c.overrideProvider(backupRefreshProvider, [](Ref<BackupRefresh>&) -> BackupRefresh {
      return [] { return QtFuture::makeReadyFuture(true); };
    });
    c.read(sharedPrefsProvider)->setString(QStringLiteral("s.locale"), QStringLiteral("id"));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  static int argc = 1;
  static char name[] = "fuzz_backup_import";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  static Device device;

  const QByteArray bytes = fuzz::bytes(data, size);
  std::optional<BackupError> refused;
  try {
    (void)BackupActions(&device.c).inspect(bytes);
  } catch (const BackupException& e) {
    refused = e.error();
  }
  const auto prefs = device.c.read(sharedPrefsProvider);
  const QStringList keysBefore = prefs->keys();

  QFuture<ImportResult> imported = BackupActions(&device.c).importBytes(bytes);
  settle(imported);
  try {
    imported.waitForFinished();
    fuzz::check(!refused, "an import writes only what the check accepts");
  } catch (const BackupException& e) {
    fuzz::check(refused && *refused == e.error(), "the import refuses what the check refuses, for the same reason");
    fuzz::check(prefs->keys() == keysBefore, "a refused file changes no preference");
  } catch (...) {
    fuzz::check(!refused, "a refused file fails as refused");
  }
  return 0;
}
