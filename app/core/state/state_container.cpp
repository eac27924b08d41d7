#include "app/core/state/state_container.h"

#include "app/core/util/diag.h"

#include <QLoggingCategory>
#include <QMetaMethod>

#include <algorithm>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcState, "tavrel.state")

namespace {
StateContainer* gInstance = nullptr;

QString cellError(const CellBase* cell, const QString& error) {
  return QString::fromUtf8(cell->provider()->name()) + QStringLiteral(": ") + error;
}
}  // namespace

StateContainer* StateContainer::instance() { return gInstance; }
void StateContainer::setInstance(StateContainer* container) { gInstance = container; }

void CellBase::runDisposers() {
  auto disposers = std::move(_disposers);
  _disposers.clear();
  // Hooks run newest first, like destructors.
  for (auto it = disposers.rbegin(); it != disposers.rend(); ++it) {
    try {
      (*it)();
    } catch (...) {
      diag(lcState(), "dispose failed", cellError(this, describeCurrentException()));
    }
  }
}

bool CellBase::hasListeners() const {
  static const QMetaMethod signal = QMetaMethod::fromSignal(&CellBase::changed);
  return isSignalConnected(signal);
}

void CellBase::disconnectNotify(const QMetaMethod& signal) {
  if (signal == QMetaMethod::fromSignal(&CellBase::changed)) _container->noteUse(this);
}

StateContainer::~StateContainer() {
  _closing = true;
  // Dispose newest first so nothing outlives a cell it watches.
  std::vector<CellBase*> built;
  for (const auto& [provider, cell] : _cells) {
    if (cell->_built) built.push_back(cell.get());
  }
  std::sort(built.begin(), built.end(), [](CellBase* a, CellBase* b) { return a->_builtAt > b->_builtAt; });
  for (auto* cell : built) {
    dispose(cell);
    cell->clearValue();
  }
  if (gInstance == this) gInstance = nullptr;
}

void StateContainer::build(CellBase* cell) {
  if (cell->_building) {
    throw std::logic_error(std::string("state cell depends on itself: ") + cell->_provider->name());
  }
  cell->_building = true;
  ++cell->_generation;
  try {
    cell->_differs = cell->buildValue();
  } catch (...) {
    cell->_building = false;
    cell->runDisposers();
    for (auto* dep : cell->_dependencies) dep->_dependents.erase(cell);
    cell->_dependencies.clear();
    throw;
  }
  cell->_building = false;
  cell->_built = true;
  cell->_builtAt = ++_builds;
}

// Runs the cell's dispose hooks and forgets what it watches; the value stays until the next build
// so that the new value can be compared with it.
void StateContainer::dispose(CellBase* cell) {
  if (!cell->_built) return;
  cell->_built = false;
  ++cell->_generation;
  cell->runDisposers();
  for (auto* dep : cell->_dependencies) {
    dep->_dependents.erase(cell);
    noteUse(dep);
  }
  cell->_dependencies.clear();
}

void StateContainer::link(CellBase* dependent, CellBase* dependency) {
  if (std::find(dependent->_dependencies.begin(), dependent->_dependencies.end(), dependency) ==
      dependent->_dependencies.end()) {
    dependent->_dependencies.push_back(dependency);
    dependency->_dependents.insert(dependent);
  }
}

// Every built cell that watches this one, directly or not, in dependency order. A cell is always
// built after the cells it watches (they are read during its build, or were built before), and a
// rebuild of a cell rebuilds everything that watches it afterwards; so the order of the builds is
// an order in which every cell comes after its inputs.
std::vector<CellBase*> StateContainer::downstreamOf(CellBase* cell) {
  const quint64 walk = ++_walks;
  std::vector<CellBase*> found;
  std::vector<CellBase*> pending{cell};
  while (!pending.empty()) {
    CellBase* c = pending.back();
    pending.pop_back();
    for (auto* d : c->_dependents) {
      if (d->_built && d->_visit != walk) {
        d->_visit = walk;
        found.push_back(d);
        pending.push_back(d);
      }
    }
  }
  std::sort(found.begin(), found.end(), [](CellBase* a, CellBase* b) { return a->_builtAt < b->_builtAt; });
  return found;
}

// Disposes the cells downstream of a changed cell (watchers first) and, when asked, the changed
// cell itself; builds them again inputs first; then announces every cell whose value differs.
void StateContainer::rebuild(CellBase* changed, const std::vector<CellBase*>& downstream, bool rebuildChanged) {
  for (auto it = downstream.rbegin(); it != downstream.rend(); ++it) dispose(*it);
  bool changedDiffers = true;
  if (rebuildChanged) {
    dispose(changed);
    build(changed);
    changedDiffers = changed->_differs;
  }
  std::vector<CellBase*> announce;
  if (changedDiffers) announce.push_back(changed);
  for (auto* d : downstream) {
    if (!d->_built) {  // a build of an earlier one may have built it already
      try {
        build(d);
      } catch (...) {
        diag(lcState(), "rebuild failed", cellError(d, describeCurrentException()));
        continue;
      }
    }
    if (d->_differs) announce.push_back(d);
  }
  for (auto* c : announce) emit c->changed();
}

void StateContainer::propagate(CellBase* changed) { rebuild(changed, downstreamOf(changed), false); }

void StateContainer::invalidate(const ProviderBase& provider) {
  const auto it = _cells.find(&provider);
  if (it == _cells.end() || !it->second->_built) return;
  CellBase* cell = it->second.get();
  rebuild(cell, downstreamOf(cell), true);
}

void StateContainer::noteUse(CellBase* cell) {
  if (_closing || !cell->_provider->releasedWhenUnused()) return;
  _releaseCandidates.insert(cell->_provider);
  if (_releaseQueued) return;
  _releaseQueued = true;
  QMetaObject::invokeMethod(this, &StateContainer::releaseUnused, Qt::QueuedConnection);
}

// Releases the family members among the cells used since the last check that nothing watches and
// nothing listens to.
void StateContainer::releaseUnused() {
  _releaseQueued = false;
  const auto candidates = std::move(_releaseCandidates);
  _releaseCandidates.clear();
  for (const auto* provider : candidates) {
    const auto it = _cells.find(provider);
    if (it == _cells.end()) continue;
    CellBase* cell = it->second.get();
    if (cell->_building || !cell->_dependents.empty() || cell->hasListeners()) continue;
    dispose(cell);
    // An overridden member is built again from its override when it is next read.
    if (cell->_overridden) {
      cell->clearValue();
      continue;
    }
    _cells.erase(it);
  }
}
