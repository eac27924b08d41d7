#pragma once
// The set-up that tests and benchmarks over the application share: a state container whose
// folders lie in a temporary folder, its clock and database, the process's instance while it
// lives, and waiting for the event loop.
//
//   test_app::App app;                                   // folders in app.folders
//   app.setClock(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
//   SomeModel vm(&app.container);
//   test_app::settle(50);                                // 50 ms of the event loop

#include "app/core/state/state_container.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/app_paths.h"
#include "app/core/time/day_tick.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace test_app {

// Points the container's folders into `root`: documents in `root/<documents>` (`root` itself when
// `documents` is "."), the application's support folder `root` itself, temporary files in `root/tmp`.
inline void useFolders(StateContainer& c, const QString& root, const QString& documents = QStringLiteral("documents")) {
  const QString documentsPath = documents == u'.' ? root : root + u'/' + documents;
  c.overrideProvider(documentsDirProvider, [documentsPath](Ref<QString>&) { return documentsPath; });
  c.overrideProvider(appSupportDirProvider, [root](Ref<QString>&) { return root; });
  c.overrideProvider(tempDirProvider, [path = root + QStringLiteral("/tmp")](Ref<QString>&) { return path; });
}

// The container's database is `db` (one the test opened itself, e.g. to seed it first).
inline void useDatabase(StateContainer& c, std::shared_ptr<AppDatabase> db) {
  c.overrideProvider(appDatabaseProvider, [db = std::move(db)](Ref<std::shared_ptr<AppDatabase>>&) { return db; });
}

// The container's clock is `clock`.
inline void useClock(StateContainer& c, ClockFn clock) {
  c.overrideProvider(clockProvider, [clock = std::move(clock)](Ref<ClockFn>&) { return clock; });
}

// Runs the event loop for `ms` milliseconds, in slices of `slice` ms.
inline void settle(int ms, int slice = 10) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, slice);
}

// Handles what the event loop holds, `rounds` times over (work that posts more work).
inline void spin(int rounds) {
  for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents();
}

// A container over a fresh temporary folder (see useFolders), the process's instance while it
// lives when asked for.
class App {
 public:
  enum class Instance { none, process };
  explicit App(Instance instance = Instance::none, const QString& documents = QStringLiteral("documents")) {
    useFolders(container, folders.path(), documents);
    if (instance == Instance::process) StateContainer::setInstance(&container);
  }
  ~App() {
    if (StateContainer::instance() == &container) StateContainer::setInstance(nullptr);
  }
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The clock reads `at` until set again.
  void setClock(const QDateTime& at) {
    *_now = at;
    if (!_clockSet) {
      _clockSet = true;
      useClock(container, [now = _now] { return *now; });
    }
  }
  QDateTime now() const { return *_now; }

  QTemporaryDir folders;
  StateContainer container;

 private:
  std::shared_ptr<QDateTime> _now = std::make_shared<QDateTime>();
  bool _clockSet = false;
};

}  // namespace test_app
