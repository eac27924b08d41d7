/*
 * Registers a system-wide hot key through a host plug-in and turns failures into log lines.
 * GlobalHotkey passes only changes of the setting to SystemHotkeyRegistrar, which calls the
 * HotKeyService and hands back a future that carries no error. HostHotKeyService calls the plug-in
 * by method name, matches its answers by request number and its key presses by hot-key id. The
 * same id must therefore be used for registering and unregistering.
 */
#include "app/platform/global_hotkey.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/util/diag.h"
#include "app/core/util/future_settled.h"
#include "app/domain/notifications/plan_strings.h"
#include "app/l10n/app_localizations.h"
#include "app/platform/host_services.h"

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

// Each call makes a new id, so the returned value has to be kept: a second call could not
// unregister the first key.
HotKey quickPanelHotKey() {
  return HotKey{QUuid::createUuid().toString(QUuid::WithoutBraces), Qt::Key_A, Qt::MetaModifier | Qt::AltModifier};
}

HostHotKeyService::HostHotKeyService(QObject* service, std::function<QString()> description, QObject* parent)
    : HotKeyService(parent), _service(service), _description(std::move(description)) {
  // The plug-in is known only as a QObject, so signals are connected by their text. A signature
  // that does not match fails at run time, not when compiling.
  connect(service, SIGNAL(requestFinished(int, QString)), this, SLOT(onRequestFinished(int, QString)));
  connect(service, SIGNAL(hotKeyDown(QString)), this, SLOT(onHotKeyDown(QString)));
}

QFuture<void> HostHotKeyService::await(int request) {
  // The number stays 0 when the service is gone or the call by name fails, so both cases end here
  // as a failed future.
  if (request <= 0) {
    return QtFuture::makeExceptionalFuture(std::make_exception_ptr(std::runtime_error("the hot-key service failed")));
  }
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  // The promise is filed only after the plug-in has returned the number, so requestFinished must
  // come after that return to find it.
  _pending.insert(request, promise);
  return promise->future();
}

QFuture<void> HostHotKeyService::registerHotKey(const HotKey& hotKey, std::function<void()> onKeyDown) {
  int request = 0;
  if (_service) {
    // Stored before the request, so a press that comes as soon as the key is registered finds its
    // handler. The same id replaces the earlier handler.
    _handlers.insert(hotKey.id, std::move(onKeyDown));
    QMetaObject::invokeMethod(_service, "registerHotKey", Q_RETURN_ARG(int, request), Q_ARG(QString, hotKey.id),
                              Q_ARG(int, int(hotKey.key)), Q_ARG(int, int(hotKey.modifiers.toInt())),
                              Q_ARG(QString, _description ? _description() : QString()));
  }
  return await(request);
}

QFuture<void> HostHotKeyService::unregisterHotKey(const HotKey& hotKey) {
  // Removed before the request, so presses stop running the handler whatever the plug-in answers.
  _handlers.remove(hotKey.id);
  int request = 0;
  if (_service) {
    QMetaObject::invokeMethod(_service, "unregisterHotKey", Q_RETURN_ARG(int, request), Q_ARG(QString, hotKey.id));
  }
  return await(request);
}

void HostHotKeyService::onRequestFinished(int request, const QString& error) {
  // Taking the entry out means a promise is finished at most once; an unknown or repeated number
  // gives null and is ignored.
  const auto promise = _pending.take(request);
  if (!promise) return;
  if (!error.isEmpty()) promise->setException(std::make_exception_ptr(std::runtime_error(error.toStdString())));
  promise->finish();
}

void HostHotKeyService::onHotKeyDown(const QString& id) {
  const auto it = _handlers.constFind(id);
  // An empty std::function would throw when called, so it is treated like an unknown id.
  if (it == _handlers.constEnd() || !*it) return;
  const auto handler = *it;  // it may unregister
  handler();
}

Provider<std::shared_ptr<HotKeyService>> hotKeyServiceProvider(
    "hotKeyService", [](Ref<std::shared_ptr<HotKeyService>>& ref) -> std::shared_ptr<HotKeyService> {
      QObject* service = hostService("hot_key");
      if (!service) return std::make_shared<MissingHotKeyService>();
      StateContainer* c = &ref.container();
      // The container is held as a plain pointer and must outlive the calls of this function.
      // Without a settings state the label follows the system's languages.
      return std::make_shared<HostHotKeyService>(service, [c] {
        const auto settings = c->read(settingsControllerProvider)->state();
        const QString setting = settings ? settings->locale : QStringLiteral("system");
        return AppLocalizations(appLanguage(setting, QLocale::system().uiLanguages())).trayQuickPanel();
      });
    });

SystemHotkeyRegistrar::SystemHotkeyRegistrar(HotKey hotKey, std::shared_ptr<HotKeyService> service)
    : _hotKey(std::move(hotKey)), _service(std::move(service)) {}

// A failure can be thrown by the call itself or arrive through its future. Both are logged and the
// returned future finishes normally, so a caller learns when the attempt ended but not whether it
// worked.
QFuture<void> SystemHotkeyRegistrar::registerKey(std::function<void()> handler) {
  QFuture<void> call;
  try {
    call = _service->registerHotKey(_hotKey, std::move(handler));
  } catch (...) {
    diag(lcHotkey(), "not registered", describeCurrentException());
    return QtFuture::makeReadyFuture();
  }
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  whenSettled(call, _service.get(), [promise](const QString& error) {
    if (!error.isEmpty()) diag(lcHotkey(), "not registered", error);
    promise->finish();
  });
  return promise->future();
}

QFuture<void> SystemHotkeyRegistrar::unregisterKey() {
  QFuture<void> call;
  try {
    // Handled as in registerKey(): a throw and a failed future both end as a log line.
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
  // The calls true, true, false register once, drop the second handler, then unregister. A first
  // call with false does nothing, as _last starts false.
  if (on == _last) return QtFuture::makeReadyFuture();
  _last = on;
  return on ? _registrar.registerKey(std::move(handler)) : _registrar.unregisterKey();
}
