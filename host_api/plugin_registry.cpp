/*
 * Maps a service name to a slot by its position in kSlotNames. The slots are QPointers, so a
 * service deleted by its owner reads back as null.
 */
#include "host_api/plugin_registry.h"

#include <QStringList>

namespace tavrel::host_api {

namespace {
int slotIndex(const QString& name) {
  const QByteArray utf8 = name.toUtf8();
  for (std::size_t i = 0; i < PluginRegistry::kSlotNames.size(); ++i) {
    if (PluginRegistry::kSlotNames[i] == std::string_view(utf8.constData(), utf8.size())) return static_cast<int>(i);
  }
  return -1;
}
}  // namespace

bool PluginRegistry::isSlot(const QString& name) { return slotIndex(name) >= 0; }

bool PluginRegistry::registerService(const QString& name, QObject* service) {
  const int i = slotIndex(name);
  if (i < 0) return false;
  _services[static_cast<std::size_t>(i)] = service;
  // Registering a name again replaces its service and moves the name to the end: tray, share, tray
  // leaves share, tray.
  _order.removeAll(name);
  _order << name;
  return true;
}

QObject* PluginRegistry::service(const QString& name) const {
  const int i = slotIndex(name);
  return i < 0 ? nullptr : _services[static_cast<std::size_t>(i)].data();
}

}  // namespace tavrel::host_api
