/*
 * Numbers hot key requests and passes them to a backend chosen at the first request: the portal
 * when the session bus offers it, otherwise X11 in an X11 session, otherwise none. Requests made
 * while the choice is under way wait in _waiting until adopt() runs them in order. Outcomes come
 * back through requestFinished with the request's number.
 */
#include "plugins/hot_key_plugin.h"

#include "plugins/portal_hot_keys.h"
#include "plugins/x11_hot_keys.h"

#include <QDBusConnection>
#include <QPointer>

namespace tavrel::plugins {

namespace {

// An X11 session: an X display and no Wayland one (under Wayland an X grab only sees keys
// typed into X programs).
bool isX11Session() {
  // DISPLAY alone is not enough, as a Wayland session usually sets it too for X programs: with
  // both DISPLAY and WAYLAND_DISPLAY set this is false.
  return !qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
         qgetenv("XDG_SESSION_TYPE") != "wayland";
}

std::unique_ptr<HotKeyBackend> x11OrNone(bool x11Session) {
  if (!x11Session) return nullptr;
  auto x11 = std::make_unique<X11HotKeys>();
  if (!x11->isConnected()) return nullptr;
  return x11;
}

}  // namespace

void chooseHotKeyBackend(QObject* context, BackendChoice chosen) {
  chooseHotKeyBackendOn(QDBusConnection::sessionBus(), isX11Session(), context, std::move(chosen));
}

void chooseHotKeyBackendOn(QDBusConnection bus, bool x11Session, QObject* context, BackendChoice chosen) {
  // Without a bus the answer is given before this function returns; callers must be ready for
  // that.
  if (!bus.isConnected()) {
    chosen(x11OrNone(x11Session));
    return;
  }
  PortalHotKeys::probe(bus, context, [bus, x11Session, chosen](bool offered) {
    if (offered) {
      chosen(std::make_unique<PortalHotKeys>(bus));
      return;
    }
    chosen(x11OrNone(x11Session));
  });
}

HotKeyPlugin::HotKeyPlugin(QObject* parent, Chooser chooser) : QObject(parent), _chooser(std::move(chooser)) {}

HotKeyPlugin::~HotKeyPlugin() = default;

int HotKeyPlugin::registerHotKey(const QString& id, int key, int modifiers, const QString& description) {
  const int request = _nextRequest++;
  const HotKeyBinding binding{id, key, modifiers, description};
  run([binding](HotKeyBackend& backend, HotKeyBackend::Done done) { backend.bind(binding, std::move(done)); }, request,
      QStringLiteral("no global shortcut service"));
  return request;
}

int HotKeyPlugin::unregisterHotKey(const QString& id) {
  const int request = _nextRequest++;
  // Without a backend nothing is held: nothing to give back.
  run([id](HotKeyBackend& backend, HotKeyBackend::Done done) { backend.unbind(id, std::move(done)); }, request,
      QString());
  return request;
}

void HotKeyPlugin::run(const std::function<void(HotKeyBackend&, HotKeyBackend::Done)>& work, int request,
                       const QString& withoutBackend) {
  QPointer<HotKeyPlugin> self(this);
  // Answers always come later than the call, so the caller knows the request's number first.
  auto finish = [self, request](const QString& error) {
    // The backend may answer after the plugin is gone, so the guarded pointer is tested before
    // use.
    if (!self) return;
    QMetaObject::invokeMethod(
        self.data(),
        [self, request, error] {
          if (self) emit self->requestFinished(request, error);
        },
        Qt::QueuedConnection);
  };
  auto go = [self, work, finish, withoutBackend] {
    if (!self) return;
    // No backend ends the request with the caller's text: an error for registering, an empty one
    // for unregistering.
    if (!self->_backend) {
      finish(withoutBackend);
      return;
    }
    work(*self->_backend, finish);
  };
  if (_choice == Choice::done) {
    go();
    return;
  }
  // Queued, and the state set to asking, before the chooser is called: it may answer at once, and
  // adopt() then runs this request inside the call. Setting asking afterwards would overwrite the
  // done that adopt() stored.
  _waiting.push_back(go);
  if (_choice == Choice::notAsked) {
    _choice = Choice::asking;
    _chooser(this, [self](std::unique_ptr<HotKeyBackend> backend) {
      if (self) self->adopt(std::move(backend));
    });
  }
}

void HotKeyPlugin::adopt(std::unique_ptr<HotKeyBackend> backend) {
  _backend = std::move(backend);
  if (_backend) connect(_backend.get(), &HotKeyBackend::pressed, this, &HotKeyPlugin::hotKeyDown);
  _choice = Choice::done;
  // Moved out first, so the loop walks a list of its own; with the state already done, a request
  // made meanwhile goes straight to the backend.
  const auto waiting = std::move(_waiting);
  _waiting.clear();
  for (const auto& go : waiting) go();
}

}  // namespace tavrel::plugins
