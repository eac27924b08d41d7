#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <string_view>

namespace tavrel::host_api {

// The platform services the host registers for the application. Eleven slots, registered in the
// alphabetical order of their names; a slot stays empty until its service exists. The application
// reaches the services only through its own gateway interfaces.
class PluginRegistry {
 public:
  static constexpr std::array<std::string_view, 11> kSlotNames = {
      "geolocation", "hot_key", "media_player", "permissions",  "printing",       "screen",
      "share",       "sqlite",  "tray",         "url_launcher", "window_manager",
  };

  static bool isSlot(const QString& name);

  // Fills a slot; false for an unknown name. The registry does not own the service.
  bool registerService(const QString& name, QObject* service);
  QObject* service(const QString& name) const;
  template <typename T>
  T* service(const QString& name) const {
    return qobject_cast<T*>(service(name));
  }
  // Names in the order in which they were registered.
  const QStringList& registrationOrder() const { return _order; }

 private:
  std::array<QPointer<QObject>, kSlotNames.size()> _services;
  QStringList _order;
};

}  // namespace tavrel::host_api
