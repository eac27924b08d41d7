#include "app/core/settings/settings_controller.h"

#include "app/core/util/diag.h"

#include <QFuture>

Q_DECLARE_LOGGING_CATEGORY(lcSettings)

namespace {
QFuture<bool> finished(bool ok) { return QtFuture::makeReadyFuture(ok); }
}  // namespace

SettingsController::SettingsController(std::shared_ptr<SettingsRepository> repo, SettingsStatePtr previous,
                                       QObject* parent)
    : QObject(parent), _repo(std::move(repo)), _state(std::move(previous)) {}

SettingsController::~SettingsController() { stop(); }

SettingsStatePtr SettingsController::state() const { return _state ? _state : defaultSettingsState(); }

void SettingsController::load() {
  if (_status != Status::loading) return;
  SettingsState loadedState;
  QString error;
  try {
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
    stop();
    emit stateChanged();
    return;
  }

  // Changes made while loading are applied again, in order, on top of what was stored.
  auto pending = std::move(_pending);
  _pending.clear();
  for (const auto& p : pending) {
    try {
      loadedState = p.change(loadedState);
    } catch (...) {
      diag(lcSettings(), "settings change failed", describeCurrentException());
    }
  }
  _status = Status::ready;
  _state = std::make_shared<const SettingsState>(std::move(loadedState));
  emit stateChanged();
  emit loaded();
  if (!pending.empty()) {
    const bool ok = store();
    for (const auto& p : pending) {
      p.promise->addResult(ok);
      p.promise->finish();
    }
  }
}

void SettingsController::stop() {
  auto pending = std::move(_pending);
  _pending.clear();
  for (const auto& p : pending) {
    p.promise->addResult(false);
    p.promise->finish();
  }
}

bool SettingsController::publish(const Change& change, const SettingsState& base) {
  try {
    _state = std::make_shared<const SettingsState>(change(base));
  } catch (...) {
    diag(lcSettings(), "settings change failed", describeCurrentException());
    return false;
  }
  emit stateChanged();
  return true;
}

// Stores the newest state, not the one of the change that asked: a change made by a listener of
// stateChanged comes before this write and must not be overwritten by an older state.
bool SettingsController::store() { return _repo->write(*_state); }

QFuture<bool> SettingsController::mutate(Change change) {
  if (!change) return finished(false);
  switch (_status) {
    case Status::ready:
      if (!publish(change, *_state)) return finished(false);
      return finished(store());
    case Status::failed:
      if (!_state) {
        diag(lcSettings(), "settings change refused", _error);
        return finished(false);
      }
      if (!publish(change, *_state)) return finished(false);
      return finished(store());
    case Status::loading: {
      if (!publish(change, *state())) return finished(false);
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
      ref.onDispose([controller] { controller->stop(); });
      controller->load();
      return controller;
    });

Provider<SettingsStatePtr> settingsStateProvider("settingsState", [](Ref<SettingsStatePtr>& ref) {
  const auto& controller = ref.watch(settingsControllerProvider);
  SettingsController* c = controller.get();
  const auto connection =
      QObject::connect(c, &SettingsController::stateChanged, c, [c, set = ref.setter()] { set(c->state()); });
  ref.onDispose([connection] { QObject::disconnect(connection); });
  return c->state();
});
