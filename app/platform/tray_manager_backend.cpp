/*
 * Passes tray commands to a service object known only as a QObject, calling its methods by name,
 * and spreads the service's events to the registered listeners. Without a service most commands
 * quietly do nothing; setIcon() is the one that throws, so a caller can notice that no icon
 * appeared.
 */
#include "app/platform/tray_manager_backend.h"

#include "app/core/util/assets.h"
#include "app/platform/host_services.h"

#include <QVariantMap>

#include <stdexcept>

HostTrayBackend::HostTrayBackend(QObject* service, QObject* parent) : TrayManagerBackend(parent), _service(service) {
  // The string form of connect needs no service type at compile time. The signatures are matched
  // at run time, so a renamed signal or slot shows up only then.
  if (_service) connect(_service, SIGNAL(trayEvent(QString, QString)), this, SLOT(onTrayEvent(QString, QString)));
}

bool HostTrayBackend::isAvailable() {
  // Stays false when the service is missing or the call does not go through.
  bool available = false;
  if (_service) QMetaObject::invokeMethod(_service, "isAvailable", Q_RETURN_ARG(bool, available));
  return available;
}

void HostTrayBackend::listen(TrayListener* listener) {
  // A second registration is ignored, otherwise one click would reach the listener twice. The list
  // holds bare pointers and owns nothing, so a listener has to unlisten before it is destroyed.
  if (!_listeners.contains(listener)) _listeners << listener;
}

void HostTrayBackend::unlisten(TrayListener* listener) { _listeners.removeAll(listener); }

void HostTrayBackend::onTrayEvent(const QString& name, const QString& key) {
  const auto listeners = _listeners;  // a handler may unlisten
  for (TrayListener* l : listeners) {
    if (name == u"leftMouseDown") l->onTrayIconMouseDown();
    if (name == u"rightMouseDown") l->onTrayIconRightMouseDown();
    if (name == u"menuItemClick") l->onTrayMenuItemClick(key);
  }
}

void HostTrayBackend::setIcon(const QString& asset) {
  if (!_service) throw std::runtime_error("no tray service");
  QString error;
  // There are two ways to fail: the call cannot be made at all, or it is made and returns a
  // non-empty reason, which becomes the exception's text.
  if (!QMetaObject::invokeMethod(_service, "setIcon", Q_RETURN_ARG(QString, error), Q_ARG(QString, assetPath(asset)))) {
    throw std::runtime_error("the tray service failed");
  }
  if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
}

void HostTrayBackend::setToolTip(const QString& text) {
  if (_service) QMetaObject::invokeMethod(_service, "setToolTip", Q_ARG(QString, text));
}

void HostTrayBackend::setMenu(const QList<TrayEntry>& entries) {
  if (!_service) return;
  QVariantList items;
  items.reserve(entries.size());
  for (const TrayEntry& e : entries) {
    QVariantMap item{
        {QStringLiteral("key"), e.key}, {QStringLiteral("label"), e.label}, {QStringLiteral("enabled"), e.enabled}};
    // The "ticked" key is left out for a plain entry, which keeps it distinct from a checkbox that
    // is off.
    if (e.ticked) item.insert(QStringLiteral("ticked"), *e.ticked);
    items << item;
  }
  QMetaObject::invokeMethod(_service, "setMenu", Q_ARG(QVariantList, items));
}

void HostTrayBackend::popUpMenu() {
  if (_service) QMetaObject::invokeMethod(_service, "popUpMenu");
}

void HostTrayBackend::destroy() {
  if (_service) QMetaObject::invokeMethod(_service, "destroy");
}

Provider<std::shared_ptr<TrayManagerBackend>> trayManagerBackendProvider(
    "trayManagerBackend", [](Ref<std::shared_ptr<TrayManagerBackend>>&) {
      return std::shared_ptr<TrayManagerBackend>(std::make_shared<HostTrayBackend>(hostService("tray")));
    });
