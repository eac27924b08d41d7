#include "app/core/state/state_container.h"

#include <QLoggingCategory>

#include <algorithm>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcState, "tavrel.state")

namespace {
StateContainer* gInstance = nullptr;
}

StateContainer* StateContainer::instance() { return gInstance; }
void StateContainer::setInstance(StateContainer* container) { gInstance = container; }

void CellBase::runDisposers() {
  auto disposers = std::move(_disposers);
  _disposers.clear();
  // Hooks run newest first, like destructors.
  for (auto it = disposers.rbegin(); it != disposers.rend(); ++it) {
    try {
      (*it)();
    } catch (const std::exception& e) {
      qCWarning(lcState).noquote() << "[state] dispose failed:" << _provider->name() << e.what();
    }
  }
}

StateContainer::~StateContainer() {
  // Dispose newest first so nothing outlives a cell it watches.
  while (!_buildOrder.empty()) dispose(_buildOrder.back());
  if (gInstance == this) gInstance = nullptr;
}

void StateContainer::build(CellBase* cell) {
  if (cell->_building) {
    throw std::logic_error(std::string("state cell depends on itself: ") + cell->_provider->name());
  }
  cell->_building = true;
  ++cell->_generation;
  try {
    cell->buildValue();
  } catch (...) {
    cell->_building = false;
    cell->runDisposers();
    for (auto* dep : cell->_dependencies) {
      std::erase(dep->_dependents, cell);
    }
    cell->_dependencies.clear();
    throw;
  }
  cell->_building = false;
  cell->_built = true;
  _buildOrder.push_back(cell);
}

void StateContainer::dispose(CellBase* cell) {
  if (!cell->_built) return;
  cell->_built = false;
  ++cell->_generation;
  std::erase(_buildOrder, cell);
  cell->runDisposers();
  for (auto* dep : cell->_dependencies) std::erase(dep->_dependents, cell);
  cell->_dependencies.clear();
  cell->clearValue();
}

void StateContainer::link(CellBase* dependent, CellBase* dependency) {
  if (std::find(dependent->_dependencies.begin(), dependent->_dependencies.end(), dependency) ==
      dependent->_dependencies.end()) {
    dependent->_dependencies.push_back(dependency);
    dependency->_dependents.push_back(dependent);
  }
}

std::vector<CellBase*> StateContainer::watchersOf(CellBase* cell) const {
  std::vector<CellBase*> affected;
  std::vector<CellBase*> pending{cell};
  while (!pending.empty()) {
    CellBase* c = pending.back();
    pending.pop_back();
    for (auto* d : c->_dependents) {
      if (d->_built && std::find(affected.begin(), affected.end(), d) == affected.end()) {
        affected.push_back(d);
        pending.push_back(d);
      }
    }
  }
  return affected;
}

void StateContainer::rebuildAll(const std::vector<CellBase*>& cells) {
  for (auto* d : cells) {
    if (!d->_built) {  // a read of an earlier one may have rebuilt it already
      try {
        build(d);
      } catch (const std::exception& e) {
        qCWarning(lcState).noquote() << "[state] rebuild failed:" << d->_provider->name() << e.what();
        continue;
      }
    }
    emit d->changed();
  }
}

// Every built cell that watches the changed one, directly or not, is disposed newest first (so a
// cell never outlives what it uses) and then built again in order, each announcing its new value.
void StateContainer::propagate(CellBase* changed) {
  const auto watchers = watchersOf(changed);
  for (auto it = watchers.rbegin(); it != watchers.rend(); ++it) dispose(*it);
  emit changed->changed();
  rebuildAll(watchers);
}

void StateContainer::invalidate(const ProviderBase& provider) {
  const auto it = _cells.find(&provider);
  if (it == _cells.end() || !it->second->_built) return;
  CellBase* cell = it->second.get();
  const auto watchers = watchersOf(cell);
  for (auto w = watchers.rbegin(); w != watchers.rend(); ++w) dispose(*w);
  dispose(cell);
  build(cell);
  emit cell->changed();
  rebuildAll(watchers);
}
