#pragma once

#include "host_api/plugin_registry.h"

namespace tavrel::plugins {

// Registers every platform service in the registry's slot order. `owner` becomes the parent of the
// service objects, so they live as long as the host's window.
void registerPlugins(host_api::PluginRegistry& registry, QObject* owner);

}  // namespace tavrel::plugins
