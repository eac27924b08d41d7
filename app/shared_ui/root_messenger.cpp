/*
 * Holds the single current message and hides it when the one-shot timer fires, the action runs or
 * the area unmounts. The instance is created on first use and shared by C++ and the QML engine,
 * and one change signal covers all the message's properties.
 */
#include "app/shared_ui/root_messenger.h"

#include <QCoreApplication>

const RootMessengerKey rootMessengerKey;

RootMessenger* RootMessengerKey::currentState() const {
  auto* m = RootMessenger::instance();
  return m->mounted() ? m : nullptr;
}

RootMessenger::RootMessenger(QObject* parent) : QObject(parent) {
  _timer.setSingleShot(true);
  connect(&_timer, &QTimer::timeout, this, &RootMessenger::dismiss);
}

RootMessenger* RootMessenger::instance() {
  static QPointer<RootMessenger> one;
  if (!one) one = new RootMessenger(QCoreApplication::instance());
  return one;
}

RootMessenger* RootMessenger::create(QQmlEngine*, QJSEngine*) {
  auto* one = instance();
  // Without this the QML engine could take ownership and delete the instance C++ still uses.
  QJSEngine::setObjectOwnership(one, QJSEngine::CppOwnership);
  return one;
}

void RootMessenger::setMounted(bool on) {
  if (_mounted == on) return;
  _mounted = on;
  if (!on) dismiss();
  emit mountedChanged();
}

void RootMessenger::show(const QString& text, int durationMs, const QString& actionLabel,
                         std::function<void()> action) {
  _text = text;
  _actionLabel = action ? actionLabel : QString();
  _action = std::move(action);
  _shown = true;
  ++_serial;
  _timer.start(std::max(0, durationMs));
  emit messageChanged();
}

void RootMessenger::show(const QString& text, int durationMs, const QString& actionLabel, const QJSValue& action) {
  std::function<void()> run;
  if (action.isCallable()) run = [action]() mutable { action.call(); };
  show(text, durationMs, actionLabel, std::move(run));
}

void RootMessenger::runAction() {
  // Moved out first, because dismiss clears the stored action; running it last lets it show a new
  // message that stays up.
  auto action = std::move(_action);
  dismiss();
  if (action) action();
}

void RootMessenger::dismiss() {
  _timer.stop();
  _action = nullptr;
  if (!_shown) return;
  _shown = false;
  emit messageChanged();
}
