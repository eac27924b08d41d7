/*
 * Keeps one source per followed target, keyed by the target's address, and folds their states into
 * one loading flag and one error text. A new follow first passes through replaceSource; watches
 * and futures then report through settle.
 */
#include "app/core/viewmodel/view_model.h"

#include "app/core/util/diag.h"

ViewModel::ViewModel(QObject* parent) : ViewModel(StateContainer::instance(), parent) {}

ViewModel::ViewModel(StateContainer* container, QObject* parent) : QObject(parent), _container(container) {
  Q_ASSERT_X(container, "ViewModel", "no state container");
}

// The targets are members of derived classes and are already destroyed here, while QObject drops
// its own connections only later, so a signal in between would reach a dead target.
ViewModel::~ViewModel() {
  for (auto& [target, source] : _sources) {
    for (const auto& c : source.connections) disconnect(c);
  }
}

ViewModel::Source& ViewModel::replaceSource(const void* target) {
  Source& source = _sources[target];
  for (const auto& c : source.connections) disconnect(c);
  source = Source{};
  // Numbers start at 1, so the 0 that sourceGeneration gives for an unknown target never equals a
  // real one.
  source.generation = ++_generations;
  return source;
}

quint64 ViewModel::sourceGeneration(const void* target) const {
  const auto it = _sources.find(target);
  return it == _sources.end() ? 0 : it->second.generation;
}

void ViewModel::settle(const void* target, const QString& error, bool waiting) {
  Source& source = _sources[target];
  if (!error.isEmpty() && error != source.error) {
    diag(lcViewModel(), "source failed", QString::fromLatin1(metaObject()->className()) + QStringLiteral(": ") + error);
  }
  source.waiting = waiting;
  source.error = error;

  // With several failed sources, the first non-empty error in address order of the targets is
  // shown.
  bool loading = false;
  QString firstError;
  for (const auto& [t, s] : _sources) {
    loading = loading || s.waiting;
    if (firstError.isEmpty()) firstError = s.error;
  }
  if (loading != _loading) {
    _loading = loading;
    emit loadingChanged();
  }
  if (firstError != _error) {
    _error = firstError;
    emit errorChanged();
  }
}

void ViewModel::whenFinished(QFuture<void> future, std::function<void(const QString& error)> done) {
  auto* watcher = new QFutureWatcher<void>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [watcher, done = std::move(done)] {
    watcher->deleteLater();
    QString error;
    try {
      watcher->future().waitForFinished();  // finished already: only rethrows a stored failure
    } catch (...) {
      error = describeCurrentException();
    }
    done(error);
  });
  // Set after connecting, so that a future already finished is still reported.
  watcher->setFuture(std::move(future));
}
