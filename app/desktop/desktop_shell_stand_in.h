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
