#pragma once

#include <QFuture>
#include <QString>

class StateContainer;

// Stand-ins until the desktop shell and the desktop commands exist: the shell would own the tray
// and run the commands of its menu. Only what the tray's menu asks for is here.

// Runs a command of the tray menu: "open" shows and focuses the window, "support" and "masjid"
// show it and open their screens, "quick" shows the window, "quit" ends the program.
QFuture<void> runTrayCommandStandIn(StateContainer& container, const QString& command);

// Starts the tray for the process (after the desktop boot); it is disposed when the application
// quits.
void startDesktopTray(StateContainer& container);

namespace tavrel::host_api {
class Messenger;
}

// Starts the in-app adhan (the controller's 15-second ticks) and answers the host's "willSleep"
// and "didWake" on "app.tavrel/desktop" through SleepWatch; both end when the application quits.
void startDesktopAdhan(StateContainer& container, tavrel::host_api::Messenger* messenger);
