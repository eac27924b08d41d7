#include "plugins/plugin_registrant.h"

#include <functional>

namespace tavrel::plugins {

namespace {
using Factory = QObject* (*)(QObject* owner);

// One factory per slot, in the registry's order; a slot whose service does not exist yet is empty.
struct Entry {
  std::string_view name;
  Factory create;
};
constexpr Entry kEntries[] = {
    {"geolocation", nullptr}, {"hot_key", nullptr},      {"media_player", nullptr},   {"permissions", nullptr},
    {"printing", nullptr},    {"screen", nullptr},       {"share", nullptr},          {"sqlite", nullptr},
    {"tray", nullptr},        {"url_launcher", nullptr}, {"window_manager", nullptr},
};
static_assert(std::size(kEntries) == host_api::PluginRegistry::kSlotNames.size());
}  // namespace

void registerPlugins(host_api::PluginRegistry& registry, QObject* owner) {
  for (std::size_t i = 0; i < std::size(kEntries); ++i) {
    Q_ASSERT(kEntries[i].name == host_api::PluginRegistry::kSlotNames[i]);
    if (!kEntries[i].create) continue;
    if (QObject* service = kEntries[i].create(owner)) {
      registry.registerService(QString::fromUtf8(kEntries[i].name.data(), qsizetype(kEntries[i].name.size())), service);
    }
  }
}

}  // namespace tavrel::plugins
