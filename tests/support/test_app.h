#pragma once
// The set-up that tests and benchmarks over the application share: a state container whose
// folders lie in a temporary folder, its clock, the process's instance while it lives, and
// waiting for the event loop.
//
//   test_app::App app;                                   // folders in app.folders
//   app.setClock(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
//   SomeModel vm(&app.container);
//   test_app::settle(50);                                // 50 ms of the event loop

#include "app/core/state/state_container.h"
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

// Points the container's folders into `root`: documents in `root/<documents>`, the application's
// support folder `root` itself, temporary files in `root/tmp`.
inline void useFolders(StateContainer& c, const QString& root, const QString& documents = QStringLiteral("documents")) {
  c.overrideProvider(documentsDirProvider, [path = root + u'/' + documents](Ref<QString>&) { return path; });
  c.overrideProvider(appSupportDirProvider, [root](Ref<QString>&) { return root; });
  c.overrideProvider(tempDirProvider, [path = root + QStringLiteral("/tmp")](Ref<QString>&) { return path; });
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
      container.overrideProvider(clockProvider,
                                 [now = _now](Ref<ClockFn>&) -> ClockFn { return [now] { return *now; }; });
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
