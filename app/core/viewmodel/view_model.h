#pragma once

#include "app/core/state/state_container.h"
#include "app/core/storage/app_database.h"
#include "app/core/viewmodel/live_list_model.h"
#include "app/core/viewmodel/vm_value.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <exception>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// The base of a screen's view model: the one C++ object a screen's QML creates, whose properties
// the screen binds to. A property is a VmValue (or a LiveList for a list) fed by `follow` from a
// state cell, a database watch or a future; the property's signal fires only when its value
// changes. `loading` is true while a watch or future has given nothing yet, and `error` holds the
// text of a failed one (also written as one diagnostic line), for the screen's loading and error
// states.
//
//   class CounterScreenModel : public ViewModel {
//     Q_OBJECT
//     QML_ELEMENT
//     Q_PROPERTY(QDate today READ today NOTIFY todayChanged)
//    public:
//     explicit CounterScreenModel(QObject* parent = nullptr) : ViewModel(parent) {
//       follow(_today, dayTickProvider);
//     }
//     QDate today() const { return _today; }
//    signals:
//     void todayChanged();
//    private:
//     VmValue<QDate> _today{this, &CounterScreenModel::todayChanged};
//   };
//
// Following a target again replaces its source (a new search gives a new watch; a later future
// wins over an earlier one still running). Everything runs on the UI thread.
class ViewModel : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
  Q_PROPERTY(QString error READ error NOTIFY errorChanged)

 public:
  // Reads the process's state container; a test may give its own.
  explicit ViewModel(QObject* parent = nullptr);
  ViewModel(StateContainer* container, QObject* parent);
  ~ViewModel() override;

  bool loading() const { return _loading; }
  QString error() const { return _error; }

 signals:
  void loadingChanged();
  void errorChanged();

 protected:
  // A function that passes its argument on unchanged: the default of every `map`.
  struct AsIs {
    template <typename V>
    decltype(auto) operator()(V&& v) const {
      return std::forward<V>(v);
    }
  };

  StateContainer& container() const { return *_container; }
  template <typename U>
  const U& read(const Provider<U>& cell) const {
    return _container->read(cell);
  }

  // target.set(map(value of the cell)) now and after every change of the cell.
  template <typename Target, typename U, typename Map = AsIs>
  void follow(Target& target, const Provider<U>& cell, Map map = {}) {
    Source& source = replaceSource(&target);
    StateContainer* c = _container;
    auto update = [c, &cell, &target, map] { target.set(map(c->read(cell))); };
    source.connections.push_back(connect(c->cell(cell), &CellBase::changed, this, update));
    update();
  }

  // target.set(map(value)) for the watch's current value, if any, and every new one; the watch is
  // kept alive until the target follows something else or this object goes.
  template <typename Target, typename U, typename Map = AsIs>
  void follow(Target& target, std::shared_ptr<DbWatch<U>> watch, Map map = {}) {
    Source& source = replaceSource(&target);
    if (!watch) return settle(&target, QStringLiteral("no watch"));
    DbWatch<U>* w = watch.get();
    source.keep = std::move(watch);
    source.waiting = true;
    source.connections.push_back(connect(w, &DbWatchBase::updated, this, [this, w, &target, map] {
      if (w->value()) target.set(map(*w->value()));
      settle(&target, {});
    }));
    source.connections.push_back(
        connect(w, &DbWatchBase::failed, this, [this, &target](const QString& error) { settle(&target, error); }));
    if (w->value()) {
      target.set(map(*w->value()));
      settle(&target, {});
    } else {
      settle(&target, w->lastError(), /*waiting=*/w->lastError().isEmpty());
    }
  }

  // target.set(map(result)) when the future completes, unless the target follows something newer by
  // then. A cancelled future (its database closed) ends the wait without a value. Watched, not
  // continued: a QFuture holds a single continuation, so a second `.then` on a future that a cell
  // shares would silently take the first one's place; any number of watchers may follow one future.
  template <typename Target, typename U, typename Map = AsIs>
  void follow(Target& target, QFuture<U> future, Map map = {}) {
    const quint64 generation = replaceSource(&target).generation;
    settle(&target, {}, /*waiting=*/true);
    auto* watcher = new QFutureWatcher<U>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, &target, map, generation] {
      watcher->deleteLater();
      if (sourceGeneration(&target) != generation) return;
      QFuture<U> done = watcher->future();
      try {
        done.waitForFinished();  // finished already: only rethrows a stored failure
      } catch (const std::exception& e) {
        return settle(&target, QString::fromUtf8(e.what()));
      } catch (...) {
        return settle(&target, QStringLiteral("unknown error"));
      }
      if (!done.isCanceled() && done.resultCount() > 0) target.set(map(done.result()));
      settle(&target, {});
    });
    watcher->setFuture(std::move(future));
  }

  // Calls done with the failure's text, empty on success, once the future has finished, unless
  // this object is gone by then (the screen closed: the result is dropped). Watched, not continued.
  void whenFinished(QFuture<void> future, std::function<void(const QString& error)> done);

  // Calls fn now and again after every change of any of the cells (for a value made of several).
  template <typename... U>
  void onChange(std::function<void()> fn, const Provider<U>&... cells) {
    (connect(_container->cell(cells), &CellBase::changed, this, fn), ...);
    fn();
  }

 private:
  struct Source {
    std::vector<QMetaObject::Connection> connections;
    std::shared_ptr<void> keep;
    quint64 generation = 0;
    bool waiting = false;
    QString error;
  };

  Source& replaceSource(const void* target);
  quint64 sourceGeneration(const void* target) const;
  // Records the outcome of a target's source and updates `loading` and `error`.
  void settle(const void* target, const QString& error, bool waiting = false);

  StateContainer* _container;
  std::map<const void*, Source> _sources;
  quint64 _generations = 0;
  bool _loading = false;
  QString _error;
};
