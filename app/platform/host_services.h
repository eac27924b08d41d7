#pragma once

#include <QObject>

namespace tavrel::host_api {
class PluginRegistry;
}

// The host's plug-in registry, handed over at start (null in tests and before the host sets it).
// The desktop gateways look their platform services up here by slot name.
void setHostPlugins(tavrel::host_api::PluginRegistry* registry);
// The service in a slot ("tray", "window_manager", "screen"), or null.
QObject* hostService(const char* slot);
