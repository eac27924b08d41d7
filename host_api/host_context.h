#pragma once

#include "host_api/messenger.h"
#include "host_api/plugin_registry.h"

#include <QStringList>

class QQuickView;

namespace tavrel::host_api {

// What the host hands to the application library's entry point. The host owns everything here
// for the life of the process.
struct HostContext {
  static constexpr int kVersion = 1;
  int version = kVersion;
  QQuickView* window = nullptr;
  Messenger* messenger = nullptr;
  PluginRegistry* plugins = nullptr;
  QStringList arguments;  // the command line without the program name, order kept
};

// On Linux the C library reads the system's zone file again (a stat at least) at every local-time
// conversion while TZ is unset; with TZ naming that same file it reads it once. The host sets this
// value when TZ is unset, and the application follows later changes of the file itself.
inline constexpr const char* kPinnedLocalZone = ":/etc/localtime";

// The application library's entry point, resolved by name: returns 0 when the root view is up.
using AppEntry = int (*)(HostContext* context);
inline constexpr const char* kAppEntryName = "tavrel_app_main";

}  // namespace tavrel::host_api
