#pragma once

#include <QObject>
#include <QPointer>

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// The state container: one per process (tests make their own). A Provider<T> describes a cell;
// the container creates the cell's value on its first read, rebuilds it when a cell it watches
// changes, runs its dispose hooks before a rebuild and when the container goes, and tells every
// listener through the cell's changed() signal. Everything runs on the UI thread.
//
// Rules (see DESIGN.md):
// - A change reaches every cell downstream of it in dependency order: first their dispose hooks
//   run, watchers before what they watch; then they are built again, inputs before the cells that
//   watch them, each once; then changed() fires, inputs first, with the whole graph up to date.
// - changed() fires only for a value that differs from the cell's last one: values are compared
//   with operator== where the type has one (a shared_ptr by identity); a type without one always
//   counts as changed. Setting or publishing an equal value does nothing at all.
// - Family members are released (dispose hooks run, value dropped) once nothing watches them and
//   nothing is connected to their changed() signal, checked from the event loop after their last
//   use. Plain cells live as long as the container.

class StateContainer;
template <typename T>
class Ref;

namespace state_detail {
// Whether a value of type T can be compared: operator== that compiles, also inside the standard
// containers (whose operator== is declared for every element type).
template <typename T>
struct Comparable : std::bool_constant<std::equality_comparable<T>> {};
template <typename T>
struct Comparable<std::optional<T>> : Comparable<T> {};
template <typename A, typename B>
struct Comparable<std::pair<A, B>> : std::conjunction<Comparable<A>, Comparable<B>> {};
template <typename T, typename A>
struct Comparable<std::vector<T, A>> : Comparable<T> {};
template <typename T, typename C, typename A>
struct Comparable<std::set<T, C, A>> : Comparable<T> {};
template <typename K, typename V, typename C, typename A>
struct Comparable<std::map<K, V, C, A>> : std::conjunction<Comparable<K>, Comparable<V>> {};
template <typename R, typename... Args>
struct Comparable<std::function<R(Args...)>> : std::false_type {};

template <typename T>
bool sameValue(const T& a, const T& b) {
  if constexpr (Comparable<T>::value) {
    return a == b;
  } else {
    return false;
  }
}
}  // namespace state_detail

class ProviderBase {
 public:
  explicit ProviderBase(const char* name, bool releasedWhenUnused = false)
      : _name(name), _releasedWhenUnused(releasedWhenUnused) {}
  ProviderBase(const ProviderBase&) = delete;
  ProviderBase& operator=(const ProviderBase&) = delete;
  const char* name() const { return _name; }
  // Family members: their cells go once nothing watches or listens to them.
  bool releasedWhenUnused() const { return _releasedWhenUnused; }

 private:
  const char* _name;
  bool _releasedWhenUnused;
};

template <typename T>
class Provider : public ProviderBase {
 public:
  using Create = std::function<T(Ref<T>&)>;
  Provider(const char* name, Create create, bool releasedWhenUnused = false)
      : ProviderBase(name, releasedWhenUnused), _create(std::move(create)) {}
  const Create& create() const { return _create; }

 private:
  Create _create;
};

// A family of cells keyed by an argument compared by value; each argument gets its own cell,
// which a container releases when it is no longer used (or, for a family made with
// `releasedWhenUnused` false, keeps until it is invalidated or the container goes). The
// description of a member (a name and the argument) stays with the family, which every container
// shares, so a reference to it stays valid.
template <typename T, typename Arg>
class ProviderFamily {
 public:
  using Create = std::function<T(Ref<T>&, const Arg&)>;
  ProviderFamily(const char* name, Create create, bool releasedWhenUnused = true)
      : _name(name), _create(std::move(create)), _releasedWhenUnused(releasedWhenUnused) {}
  const Provider<T>& operator()(const Arg& arg) const {
    auto it = _members.find(arg);
    if (it == _members.end()) {
      auto create = [c = _create, arg](Ref<T>& ref) { return c(ref, arg); };
      it = _members.emplace(arg, std::make_unique<Provider<T>>(_name, std::move(create), _releasedWhenUnused)).first;
    }
    return *it->second;
  }

 private:
  const char* _name;
  Create _create;
  bool _releasedWhenUnused;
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

  void disconnectNotify(const QMetaMethod& signal) override;

  // Builds the value; true when it differs from the value before (or there was none).
  virtual bool buildValue() = 0;
  virtual void clearValue() = 0;
  void runDisposers();
  bool hasListeners() const;

  StateContainer* _container;
  const ProviderBase* _provider;
  bool _built = false;
  bool _building = false;
  bool _differs = false;     // the last build gave a value that differs from the one before
  bool _overridden = false;  // made by overrideProvider: released, it keeps its create function
  quint64 _generation = 0;
  quint64 _builtAt = 0;                       // the container's build counter when this build finished
  quint64 _visit = 0;                         // marks cells already collected in one walk of the graph
  std::vector<CellBase*> _dependencies;       // cells this one watches
  std::unordered_set<CellBase*> _dependents;  // cells that watch this one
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
  bool buildValue() override;
  void clearValue() override { _value.reset(); }
  // Takes a value published from outside a build; false when it equals the current one.
  bool replaceValue(T value) {
    if (_value && state_detail::sameValue(*_value, value)) return false;
    _value = std::move(value);
    return true;
  }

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

  // Publishes a new value for this cell; does nothing once this build of the cell was disposed
  // (a timer or a stream of an earlier build may still call it), nor for a value equal to the
  // current one.
  std::function<void(T)> setter() const {
    return [cell = QPointer<CellBase>(_cell), gen = _cell->_generation](T value) {
      if (!cell || cell->_generation != gen || !cell->isBuilt()) return;
      if (static_cast<Cell<T>*>(cell.data())->replaceValue(std::move(value))) notifyChanged(cell.data());
    };
  }

 private:
  static void notifyChanged(CellBase* cell);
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
    noteUse(c);
    if (!c->_built) build(c);
    return c->value();
  }

  // The live cell (created, not necessarily built): connect to its changed() signal.
  template <typename T>
  CellBase* cell(const Provider<T>& provider) {
    auto* c = cellFor(provider);
    noteUse(c);
    if (!c->_built) build(c);
    return c;
  }

  // Replaces the value of a cell (building it first) and rebuilds what watches it; does nothing
  // when the value equals the current one.
  template <typename T>
  void set(const Provider<T>& provider, T value) {
    auto* c = cellFor(provider);
    noteUse(c);
    if (!c->_built) build(c);
    if (c->replaceValue(std::move(value))) propagate(c);
  }

  // Disposes a cell and, when it was built, builds it again (and everything that watches it).
  void invalidate(const ProviderBase& provider);

  // Gives a cell another create function; for tests and for the application's own wiring.
  // Must come before the first read of the cell.
  template <typename T>
  void overrideProvider(const Provider<T>& provider, typename Provider<T>::Create create) {
    Q_ASSERT(!_cells.count(&provider));
    auto cell = std::make_unique<Cell<T>>(this, &provider, std::move(create));
    cell->_overridden = true;
    _cells.emplace(&provider, std::move(cell));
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
  friend class CellBase;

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
  std::vector<CellBase*> downstreamOf(CellBase* cell);
  void rebuild(CellBase* changed, const std::vector<CellBase*>& downstream, bool rebuildChanged);
  void propagate(CellBase* changed);
  void link(CellBase* dependent, CellBase* dependency);
  void noteUse(CellBase* cell);
  void releaseUnused();

  std::unordered_map<const ProviderBase*, std::unique_ptr<CellBase>> _cells;
  quint64 _builds = 0;
  quint64 _walks = 0;
  std::unordered_set<const ProviderBase*> _releaseCandidates;
  bool _releaseQueued = false;
  bool _closing = false;
};

template <typename T>
bool Cell<T>::buildValue() {
  Ref<T> ref(_container, this);
  T value = _create(ref);
  const bool differs = !_value || !state_detail::sameValue(*_value, value);
  _value = std::move(value);
  return differs;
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
void Ref<T>::notifyChanged(CellBase* cell) {
  cell->_container->propagate(cell);
}
