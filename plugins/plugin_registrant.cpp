/*
 * Builds the platform services from a table with one row per slot and hands them to the registry.
 * registerPlugins walks the rows in order, skips those without a factory and gives the others the
 * owner to use as parent. The table must match the registry's slot names in length and order: the
 * length is checked at compile time, the order by an assertion in debug builds.
 */
#include "plugins/plugin_registrant.h"

#ifdef TAVREL_HOT_KEYS
#include "plugins/hot_key_plugin.h"
#endif
#include "plugins/tray_plugin.h"
#include "plugins/window_manager_plugin.h"

#include <QWindow>

#include <functional>

namespace tavrel::plugins {

namespace {
using Factory = QObject* (*)(QObject* owner);

QObject* screens(QObject* owner) { return new ScreenPlugin(owner); }
QObject* tray(QObject* owner) { return new TrayPlugin(owner); }
#ifdef TAVREL_HOT_KEYS
QObject* hotKeys(QObject* owner) { return new HotKeyPlugin(owner); }
#else
// Keeps the name usable in the table when hot keys are built out: the row stays, its slot is
// skipped, and the length check still holds.
constexpr Factory hotKeys = nullptr;
#endif
// The owner is the host's window.
QObject* windowManager(QObject* owner) { return new WindowManagerPlugin(qobject_cast<QWindow*>(owner), owner); }

// One factory per slot, in the registry's order; a slot whose service does not exist yet is empty.
struct Entry {
  std::string_view name;
  Factory create;
};
constexpr Entry kEntries[] = {
    {"geolocation", nullptr},
    {"hot_key", hotKeys},
    {"media_player", nullptr},
    {"permissions", nullptr},
    {"printing", nullptr},
    {"screen", screens},
    {"share", nullptr},
    {"sqlite", nullptr},
    {"tray", tray},
    {"url_launcher", nullptr},
    {"window_manager", windowManager},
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
