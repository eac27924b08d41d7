/*
 * Registers and releases one global key combination through a replaceable service, and turns the
 * service's failures into log lines, so callers get futures that finish without an exception. An
 * on/off switch decides whether a call reaches the registrar at all; the registrar hands its
 * stored key to the service and wraps the service's future in one of its own. The service built
 * here by default refuses registration, which takes the logged path.
 */
#include "app/desktop/global_hotkey.h"

#include "app/core/util/diag.h"
#include "app/core/util/future_settled.h"

#include <QPromise>

#include <QUuid>

Q_LOGGING_CATEGORY(lcHotkey, "tavrel.hotkey")

namespace {

// Until the host offers a global hot-key service: every registration fails.
class MissingHotKeyService final : public HotKeyService {
 public:
  QFuture<void> registerHotKey(const HotKey&, std::function<void()>) override {
    return QtFuture::makeExceptionalFuture(std::make_exception_ptr(std::runtime_error("no global shortcut service")));
  }
  QFuture<void> unregisterHotKey(const HotKey&) override { return QtFuture::makeReadyFuture(); }
};

}  // namespace

// The id is random, so two calls give different HotKey values for the same keys. The registrar
// keeps one value and passes it to both registration and release.
HotKey quickPanelHotKey() {
  return HotKey{QUuid::createUuid().toString(QUuid::WithoutBraces), Qt::Key_A, Qt::MetaModifier | Qt::AltModifier};
}

Provider<std::shared_ptr<HotKeyService>> hotKeyServiceProvider(
    "hotKeyService", [](Ref<std::shared_ptr<HotKeyService>>&) -> std::shared_ptr<HotKeyService> {
      return std::make_shared<MissingHotKeyService>();
    });

SystemHotkeyRegistrar::SystemHotkeyRegistrar(HotKey hotKey, std::shared_ptr<HotKeyService> service)
    : _hotKey(std::move(hotKey)), _service(std::move(service)) {}

QFuture<void> SystemHotkeyRegistrar::registerKey(std::function<void()> handler) {
  QFuture<void> call;
  try {
    // The service may throw before it returns a future, which the catch handles; a failure inside
    // the future arrives as error text in the callback below.
    call = _service->registerHotKey(_hotKey, std::move(handler));
  } catch (...) {
    diag(lcHotkey(), "not registered", describeCurrentException());
    return QtFuture::makeReadyFuture();
  }
  // Shared so that the callback keeps the promise alive after this function has returned.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  whenSettled(call, _service.get(), [promise](const QString& error) {
    if (!error.isEmpty()) diag(lcHotkey(), "not registered", error);
    // Runs after an error too: the caller's future ends normally and the log alone tells of the
    // failure.
    promise->finish();
  });
  return promise->future();
}

QFuture<void> SystemHotkeyRegistrar::unregisterKey() {
  QFuture<void> call;
  try {
    call = _service->unregisterHotKey(_hotKey);
  } catch (...) {
    diag(lcHotkey(), "not unregistered", describeCurrentException());
    return QtFuture::makeReadyFuture();
  }
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  whenSettled(call, _service.get(), [promise](const QString& error) {
    if (!error.isEmpty()) diag(lcHotkey(), "not unregistered", error);
    promise->finish();
  });
  return promise->future();
}

QFuture<void> GlobalHotkey::sync(bool on, std::function<void()> handler) {
  // Repeating the current state does nothing and drops the handler, so a different handler takes
  // effect only after switching off and on again.
  if (on == _last) return QtFuture::makeReadyFuture();
  _last = on;
  return on ? _registrar.registerKey(std::move(handler)) : _registrar.unregisterKey();
}
