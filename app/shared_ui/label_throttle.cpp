/*
 * Limits how often a changing label is exposed. LabelThrottle holds the rule and reaches its timer
 * only through callbacks; LabelThrottler backs these with a QTimer and turns each true result into
 * shownChanged. The throttle exists from componentComplete() on, and until then the label itself
 * is what is shown.
 */
#include "app/shared_ui/label_throttle.h"

void LabelThrottle::start(const QString& label) {
  _shown = label;
  _pending.reset();
  startInterval();
}

bool LabelThrottle::update(const QString& label) {
  // Going back to the exposed label cancels a waiting one: with A shown and B waiting, a new A
  // leaves nothing to announce.
  if (label == _shown) {
    _pending.reset();
    return false;
  }
  if (!_running) {
    _shown = label;
    startInterval();
    return true;
  }
  _pending = label;
  return false;
}

bool LabelThrottle::intervalEnded(bool onScreen) {
  _running = false;
  const std::optional<QString> next = std::exchange(_pending, std::nullopt);
  // No new interval starts here, so the next different label is taken at once.
  if (!next || *next == _shown || !onScreen) return false;
  _shown = *next;
  startInterval();
  return true;
}

void LabelThrottle::dispose() {
  if (_running && _timer.cancel) _timer.cancel();
  _running = false;
  _pending.reset();
}

void LabelThrottle::startInterval() {
  _running = true;
  if (_timer.start) _timer.start(_intervalMs);
}

LabelThrottler::LabelThrottler(QObject* parent) : QObject(parent) {
  _timer.setSingleShot(true);
  connect(&_timer, &QTimer::timeout, this, [this] {
    if (_throttle && _throttle->intervalEnded()) emit shownChanged();
  });
}

LabelThrottler::~LabelThrottler() {
  if (_throttle) _throttle->dispose();
}

void LabelThrottler::componentComplete() {
  _throttle = std::make_unique<LabelThrottle>(
      _interval, LabelThrottle::Timer{[this](int ms) { _timer.start(ms); }, [this] { _timer.stop(); }});
  _throttle->start(_label);
  emit shownChanged();
}

void LabelThrottler::setLabel(const QString& label) {
  if (label == _label) return;
  _label = label;
  emit labelChanged();
  // Until the throttle exists, shown() returns the label, so both properties change together.
  if (!_throttle) {
    emit shownChanged();
    return;
  }
  if (_throttle->update(label)) emit shownChanged();
}

void LabelThrottler::setInterval(int ms) {
  if (ms == _interval) return;
  _interval = ms;
  emit intervalChanged();
}
