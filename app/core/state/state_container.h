#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

// The state container: one per process (tests make their own). A Provider<T> describes a cell;
// the container creates the cell's value on its first read, rebuilds it when a cell it watches
// changes, runs its dispose hooks before a rebuild and when the container goes, and tells every
// listener through the cell's changed() signal. Everything runs on the UI thread.

class StateContainer;
template <typename T>
class Ref;

class ProviderBase {
 public:
  explicit ProviderBase(const char* name) : _name(name) {}
  ProviderBase(const ProviderBase&) = delete;
  ProviderBase& operator=(const ProviderBase&) = delete;
  const char* name() const { return _name; }

 private:
  const char* _name;
};

template <typename T>
class Provider : public ProviderBase {
 public:
  using Create = std::function<T(Ref<T>&)>;
  Provider(const char* name, Create create) : ProviderBase(name), _create(std::move(create)) {}
  const Create& create() const { return _create; }

 private:
  Create _create;
};

// A family of cells keyed by an argument compared by value; each argument gets its own cell.
template <typename T, typename Arg>
class ProviderFamily {
 public:
  using Create = std::function<T(Ref<T>&, const Arg&)>;
  ProviderFamily(const char* name, Create create) : _name(name), _create(std::move(create)) {}
  const Provider<T>& operator()(const Arg& arg) const {
    auto it = _members.find(arg);
    if (it == _members.end()) {
      auto create = [c = _create, arg](Ref<T>& ref) { return c(ref, arg); };
      it = _members.emplace(arg, std::make_unique<Provider<T>>(_name, std::move(create))).first;
    }
    return *it->second;
  }

 private:
  const char* _name;
  Create _create;
  mutable std::map<Arg, std::unique_ptr<Provider<T>>> _members;
};

// The live part of one cell. Its changed() signal fires after every new value.
class CellBase : public QObject {
  Q_OBJECT
 public:
  explicit CellBase(StateContainer* container, const ProviderBase* provider)
      : _container(container), _provider(provider) {}
  ~CellBase() override = default;
  const ProviderBase* provider() const { return _provider; }
  bool isBuilt() const { return _built; }

 signals:
  void changed();

 protected:
  friend class StateContainer;
  template <typename U>
  friend class Ref;

  virtual void buildValue() = 0;
  virtual void clearValue() = 0;
  void runDisposers();

  StateContainer* _container;
  const ProviderBase* _provider;
  bool _built = false;
  bool _building = false;
  quint64 _generation = 0;
  std::vector<CellBase*> _dependencies;  // cells this one watches
  std::vector<CellBase*> _dependents;    // cells that watch this one
  std::vector<std::function<void()>> _disposers;
};

template <typename T>
class Cell final : public CellBase {
 public:
  Cell(StateContainer* container, const Provider<T>* provider, typename Provider<T>::Create create)
      : CellBase(container, provider), _create(std::move(create)) {}
  const T& value() const { return *_value; }

 private:
  friend class StateContainer;
  template <typename U>
  friend class Ref;
  void buildValue() override;
  void clearValue() override { _value.reset(); }

  typename Provider<T>::Create _create;
  std::optional<T> _value;
};

// What a cell's create function gets: read and watch other cells, register dispose hooks, and a
// setter through which the cell may later publish a new value of its own (a timer, a stream).
template <typename T>
class Ref {
 public:
  Ref(StateContainer* container, Cell<T>* cell) : _container(container), _cell(cell) {}

  template <typename U>
  const U& watch(const Provider<U>& provider);
  template <typename U>
  const U& read(const Provider<U>& provider);
  void onDispose(std::function<void()> fn) { _cell->_disposers.push_back(std::move(fn)); }
  StateContainer& container() const { return *_container; }

  // Publishes a new value for this cell; does nothing once this build of the cell was disposed.
  std::function<void(T)> setter() const {
    return [cell = QPointer<CellBase>(_cell), gen = _cell->_generation, container = _container](T value) {
      if (!cell || cell->_generation != gen || !cell->isBuilt()) return;
      static_cast<Cell<T>*>(cell.data())->_value = std::move(value);
      notifyChanged(container, cell.data());
    };
  }

 private:
  static void notifyChanged(StateContainer* container, CellBase* cell);
  StateContainer* _container;
  Cell<T>* _cell;
};

class StateContainer : public QObject {
  Q_OBJECT
 public:
  explicit StateContainer(QObject* parent = nullptr) : QObject(parent) {}
  ~StateContainer() override;

  // The process's container (set by the application entry); null in tests that do not set one.
  static StateContainer* instance();
  static void setInstance(StateContainer* container);

  template <typename T>
  const T& read(const Provider<T>& provider) {
    auto* c = cellFor(provider);
    if (!c->_built) build(c);
    return c->value();
  }

  // The live cell (created, not necessarily built): connect to its changed() signal.
  template <typename T>
  CellBase* cell(const Provider<T>& provider) {
    auto* c = cellFor(provider);
    if (!c->_built) build(c);
    return c;
  }

  // Replaces the value of a built cell (or builds it first) and rebuilds what watches it.
  template <typename T>
  void set(const Provider<T>& provider, T value) {
    auto* c = cellFor(provider);
    if (!c->_built) build(c);
    c->_value = std::move(value);
    propagate(c);
  }

  // Disposes a cell and, when it was built, builds it again (and everything that watches it).
  void invalidate(const ProviderBase& provider);

  // Gives a cell another create function; for tests and for the application's own wiring.
  // Must come before the first read of the cell.
  template <typename T>
  void overrideProvider(const Provider<T>& provider, typename Provider<T>::Create create) {
    Q_ASSERT(!_cells.count(&provider));
    _cells.emplace(&provider, std::make_unique<Cell<T>>(this, &provider, std::move(create)));
  }

  bool isBuilt(const ProviderBase& provider) const {
    const auto it = _cells.find(&provider);
    return it != _cells.end() && it->second->isBuilt();
  }

 private:
  template <typename U>
  friend class Ref;
  template <typename U>
  friend class Cell;

  template <typename T>
  Cell<T>* cellFor(const Provider<T>& provider) {
    auto it = _cells.find(&provider);
    if (it == _cells.end()) {
      it = _cells.emplace(&provider, std::make_unique<Cell<T>>(this, &provider, provider.create())).first;
    }
    return static_cast<Cell<T>*>(it->second.get());
  }

  void build(CellBase* cell);
  void dispose(CellBase* cell);
  std::vector<CellBase*> watchersOf(CellBase* cell) const;
  void rebuildAll(const std::vector<CellBase*>& cells);
  void propagate(CellBase* changed);
  void link(CellBase* dependent, CellBase* dependency);

  std::unordered_map<const ProviderBase*, std::unique_ptr<CellBase>> _cells;
  std::vector<CellBase*> _buildOrder;  // built cells, oldest first
};

template <typename T>
void Cell<T>::buildValue() {
  Ref<T> ref(_container, this);
  _value = _create(ref);
}

template <typename T>
template <typename U>
const U& Ref<T>::watch(const Provider<U>& provider) {
  const U& v = _container->read(provider);
  _container->link(_cell, _container->cellFor(provider));
  return v;
}

template <typename T>
template <typename U>
const U& Ref<T>::read(const Provider<U>& provider) {
  return _container->read(provider);
}

template <typename T>
void Ref<T>::notifyChanged(StateContainer* container, CellBase* cell) {
  container->propagate(cell);
}
