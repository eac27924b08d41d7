/*
 * Holds the running settings and decides when they reach the preferences file. mutate() shows a
 * change at once through publish() and restarts a single-shot timer that ends in store(); flush(),
 * retire() and stop() bring that write forward. Until load() has run, changes collect in _pending
 * and are replayed there on the stored state. Futures waiting for a write sit in _waiting and are
 * answered together by the next store(). The providers at the end create and load the controller
 * and carry its state into a cell.
 */
#include "app/core/settings/settings_controller.h"

#include "app/core/util/diag.h"

#include <QFuture>

Q_DECLARE_LOGGING_CATEGORY(lcSettings)

namespace {
QFuture<bool> finished(bool ok) { return QtFuture::makeReadyFuture(ok); }
}  // namespace

SettingsController::SettingsController(std::shared_ptr<SettingsRepository> repo, SettingsStatePtr previous,
                                       QObject* parent)
    : QObject(parent), _repo(std::move(repo)), _state(std::move(previous)) {
  _writeTimer.setSingleShot(true);
  _writeTimer.setInterval(defaultWriteDelayMs);
  connect(&_writeTimer, &QTimer::timeout, this, [this] { store(); });
}

SettingsController::~SettingsController() { stop(); }

SettingsStatePtr SettingsController::state() const { return _state ? _state : defaultSettingsState(); }

void SettingsController::load() {
  // A controller loads once; after a success or a failure, loading again takes a new controller.
  if (_status != Status::loading) return;
  SettingsState loadedState;
  QString error;
  try {
    // Migrations come first because they write keys that read() then picks up.
    if (_repo->applyMigrations()) {
      loadedState = _repo->read();
    } else {
      error = QStringLiteral("a migration could not be stored");
    }
  } catch (...) {
    error = describeCurrentException();
  }
  if (!error.isEmpty()) {
    _status = Status::failed;
    _error = error;
    diag(lcSettings(), "settings load failed", _error);
    // No write is pending during the load, so this only answers the queued changes with false.
    stop();
    emit stateChanged();
    return;
  }

  // Changes made while loading are applied again, in order, on top of what was stored.
  auto pending = std::move(_pending);
  _pending.clear();
  // Kept to see whether the replay changed anything: a change that sets the value already stored
  // needs no write.
  const SettingsState stored = loadedState;
  for (const auto& p : pending) {
    try {
      loadedState = p.change(loadedState);
    } catch (...) {
      diag(lcSettings(), "settings change failed", describeCurrentException());
    }
  }
  // Set before the signals, so a listener that calls mutate() takes the normal path and does not
  // land in _pending.
  _status = Status::ready;
  const bool changed = !loadedState.sameValues(stored);
  _state = std::make_shared<const SettingsState>(std::move(loadedState));
  emit stateChanged();
  emit loaded();
  // If the replay changed something, these futures finish with the write started below; if not,
  // the file already holds the values and they answer true now.
  for (const auto& p : pending) {
    if (changed) {
      _waiting.push_back(p.promise);
    } else {
      p.promise->addResult(true);
      p.promise->finish();
    }
  }
  if (changed) _writeTimer.start();
}

// A second call finds nothing pending and does nothing, so the provider and the destructor can
// both call it.
void SettingsController::stop() {
  flush();
  auto pending = std::move(_pending);
  _pending.clear();
  for (const auto& p : pending) {
    p.promise->addResult(false);
    p.promise->finish();
  }
}

SettingsController::Published SettingsController::publish(const Change& change, const SettingsState& base) {
  try {
    SettingsState next = change(base);
    if (next.sameValues(base)) return Published::same;
    // A new object replaces the old one, so whoever holds the earlier pointer keeps an unchanged
    // snapshot.
    _state = std::make_shared<const SettingsState>(std::move(next));
  } catch (...) {
    diag(lcSettings(), "settings change failed", describeCurrentException());
    return Published::failed;
  }
  emit stateChanged();
  return Published::changed;
}

QFuture<bool> SettingsController::nextWrite() {
  auto promise = std::make_shared<QPromise<bool>>();
  promise->start();
  QFuture<bool> future = promise->future();
  _waiting.push_back(std::move(promise));
  return future;
}

// Stores the newest state: every change published since the last write is in it.
bool SettingsController::store() {
  // flush() can get here while the quiet time still runs; without the stop, the timeout would
  // write a second time.
  _writeTimer.stop();
  bool ok = false;
  try {
    // The timer and _waiting are used only after a state was published, so _state is set here.
    // Once retired, ok stays false and the file is left alone.
    if (!_retired) ok = _repo->write(*_state);
  } catch (...) {
    diag(lcSettings(), "settings write failed", describeCurrentException());
  }
  _lastWriteOk = ok;
  // Moved out before the promises finish, so a continuation that calls mutate() joins the next
  // write and does not alter the list being walked.
  auto waiting = std::move(_waiting);
  _waiting.clear();
  for (const auto& promise : waiting) {
    promise->addResult(ok);
    promise->finish();
  }
  emit written(ok);
  return ok;
}

void SettingsController::retire() {
  // Must come before the flag, since store() skips the write once _retired is set.
  flush();
  _retired = true;
}

bool SettingsController::flush() {
  if (!_writeTimer.isActive() && _waiting.empty()) return _lastWriteOk;
  return store();
}

QFuture<bool> SettingsController::mutate(Change change) {
  if (!change) return finished(false);
  switch (_status) {
    case Status::failed:
      if (!_state) {
        diag(lcSettings(), "settings change refused", _error);
        return finished(false);
      }
      [[fallthrough]];
    case Status::ready:
      switch (publish(change, *_state)) {
        case Published::failed: return finished(false);
        case Published::same:
          // Nothing new to store; a caller still learns the outcome of a write under way.
          return hasPendingWrite() ? nextWrite() : finished(_lastWriteOk);
        case Published::changed:
          _writeTimer.start();  // (re)starts the quiet time
          return nextWrite();
      }
      break;
    case Status::loading: {
      // The change runs now on the state in view and again in load() on the stored one, so it must
      // depend only on its argument. Published::same is queued too: a value equal to the default
      // may still differ from the stored one.
      if (publish(change, *state()) == Published::failed) return finished(false);
      auto promise = std::make_shared<QPromise<bool>>();
      promise->start();
      QFuture<bool> future = promise->future();
      _pending.push_back({std::move(change), std::move(promise)});
      return future;
    }
  }
  return finished(false);
}

Provider<std::shared_ptr<SettingsController>> settingsControllerProvider(
    "settingsController", [](Ref<std::shared_ptr<SettingsController>>& ref) {
      auto controller = std::make_shared<SettingsController>(ref.watch(settingsRepoProvider));
      // The callback holds its own shared pointer, so the controller is still alive when stop()
      // makes the last write.
      ref.onDispose([controller] { controller->stop(); });
      controller->load();
      return controller;
    });

Provider<SettingsStatePtr> settingsStateProvider("settingsState", [](Ref<SettingsStatePtr>& ref) {
  const auto& controller = ref.watch(settingsControllerProvider);
  SettingsController* c = controller.get();
  // With c as context the connection ends with the controller; onDispose ends it earlier when only
  // this cell goes away.
  const auto connection =
      QObject::connect(c, &SettingsController::stateChanged, c, [c, set = ref.setter()] { set(c->state()); });
  ref.onDispose([connection] { QObject::disconnect(connection); });
  return c->state();
});
