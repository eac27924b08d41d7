/*
 * Keeps an unowned pointer to the host's plug-in registry; lookups give null while none is set.
 */
#include "app/platform/host_services.h"

#include "host_api/plugin_registry.h"

#include <QPointer>

namespace {
tavrel::host_api::PluginRegistry* gRegistry = nullptr;
}  // namespace

void setHostPlugins(tavrel::host_api::PluginRegistry* registry) { gRegistry = registry; }

QObject* hostService(const char* slot) { return gRegistry ? gRegistry->service(QString::fromLatin1(slot)) : nullptr; }
