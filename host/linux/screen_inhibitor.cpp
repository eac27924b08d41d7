/*
 * Keeps the screen awake through the first D-Bus service that grants it: ScreenSaver, then the
 * desktop portal, then logind. Requests are asynchronous; each reply handler either stores what
 * the later release needs (cookie, request path or descriptor) and ends in `acquired`, or moves on
 * to the next service, down to `failed`. What is wanted is kept apart from what is held, so a call
 * made while a request is under way only changes the wish, which is settled when the answer
 * arrives.
 */
#include "host/linux/screen_inhibitor.h"

#include "host/linux/logind_names.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>

namespace tavrel::host {

namespace {

constexpr int kCallTimeoutMs = 3000;
const QString kWho = QStringLiteral("Tavrel");
const QString kWhy = QStringLiteral("Adhan or recitation on screen");

const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// The portal's inhibit flag for "idle" (the session would otherwise blank or lock).
constexpr uint kPortalIdle = 8;

// The watcher is a child of `context`, so `handle` never runs once the context is destroyed.
// Errors and timeouts reach it too, as messages that `hasReply` turns down.
template <typename F>
void onReply(QObject* context, const QDBusConnection& bus, const QDBusMessage& call, F&& handle) {
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs), context);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                   [handle = std::forward<F>(handle)](QDBusPendingCallWatcher* w) {
                     w->deleteLater();
                     handle(w->reply());
                   });
}

bool hasReply(const QDBusMessage& m) { return m.type() == QDBusMessage::ReplyMessage && !m.arguments().isEmpty(); }

}  // namespace

ScreenInhibitor::ScreenInhibitor(QDBusConnection session, QDBusConnection system, QObject* parent)
    : QObject(parent), _session(std::move(session)), _system(std::move(system)) {}

ScreenInhibitor::~ScreenInhibitor() {
  // A request still on its way is dropped with the connection's match on this object; services
  // also forget a client's inhibits when it leaves the bus.
  blockSignals(true);
  _wanted = false;
  release();
}

void ScreenInhibitor::setInhibited(bool on) {
  _wanted = on;
  // On, off, on during one request sends nothing more, and the granted inhibit is kept.
  if (_pending) return;  // settled when the answer comes
  if (on && _through == Through::nothing) {
    // Set before the attempt: with both buses disconnected, `failed` runs inside this very call
    // and has to clear it.
    _pending = true;
    tryScreenSaver();
  } else if (!on) {
    release();
  }
}

void ScreenInhibitor::tryScreenSaver() {
  // The portal is on the session bus as well, so it is skipped too.
  if (!_session.isConnected()) return tryLogind();
  auto call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                                             QStringLiteral("Inhibit"));
  call << kWho << kWhy;
  onReply(this, _session, call, [this](const QDBusMessage& reply) {
    // An error or a value of another type counts as a refusal, because `UnInhibit` later has to
    // send back the exact cookie.
    if (!hasReply(reply) || reply.arguments().constFirst().metaType() != QMetaType::fromType<uint>()) {
      return tryPortal();
    }
    _cookie = reply.arguments().constFirst().toUInt();
    acquired(Through::screenSaver);
  });
}

void ScreenInhibitor::tryPortal() {
  auto call = QDBusMessage::createMethodCall(
      kPortalService, kPortalPath, QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
  call << QString() << kPortalIdle << QVariantMap{{QStringLiteral("reason"), kWhy}};
  onReply(this, _session, call, [this](const QDBusMessage& reply) {
    if (!hasReply(reply) || reply.arguments().constFirst().metaType() != QMetaType::fromType<QDBusObjectPath>()) {
      return tryLogind();
    }
    _portalRequest = reply.arguments().constFirst().value<QDBusObjectPath>().path();
    acquired(Through::portal);
  });
}

void ScreenInhibitor::tryLogind() {
  if (!_system.isConnected()) return failed();
  auto call = QDBusMessage::createMethodCall(kLogindService, kLogindPath, kLogindManager, QStringLiteral("Inhibit"));
  call << QStringLiteral("idle") << kWho << kWhy << QStringLiteral("block");
  onReply(this, _system, call, [this](const QDBusMessage& reply) {
    if (!hasReply(reply)) return failed();
    const auto fd = reply.arguments().constFirst().value<QDBusUnixFileDescriptor>();
    if (!fd.isValid()) return failed();
    // The lock lasts while the descriptor is open; this copy keeps it open after the reply is
    // gone.
    _lock = fd;
    acquired(Through::logind);
  });
}

void ScreenInhibitor::acquired(Through through) {
  _pending = false;
  _through = through;
  if (!_wanted) release();  // turned off while the request was on its way
  emit changed();
}

void ScreenInhibitor::failed() {
  // `_through` is still `nothing`, so the next `setInhibited(true)` starts again from the first
  // service; nothing retries by itself.
  _pending = false;
  emit changed();
}

// Returns at once when nothing is held, which includes a request still under way: `acquired` calls
// this again if the wish has changed. The bus messages are sent without waiting for an answer.
void ScreenInhibitor::release() {
  switch (_through) {
    case Through::nothing: return;
    case Through::screenSaver: {
      auto call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                                                 QStringLiteral("UnInhibit"));
      call << _cookie;
      _session.send(call);
      break;
    }
    case Through::portal:
      _session.send(QDBusMessage::createMethodCall(
          kPortalService, _portalRequest, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close")));
      _portalRequest.clear();
      break;
    case Through::logind:
      _lock = QDBusUnixFileDescriptor();  // closing the descriptor ends the lock
      break;
  }
  _through = Through::nothing;
  emit changed();
}

}  // namespace tavrel::host
