#pragma once

#include <QByteArray>
#include <QStringList>

namespace tavrel::host {

// The hidden-start test of a second instance: a plain substring search of the raw command line,
// so "--hiddenX" counts too (the application's own test wants the exact element).
bool commandLineMentionsHidden(const QStringList& rawArguments);

// The arguments handed to the application: everything after the program name, in order.
QStringList applicationArguments(const QStringList& rawArguments);

// Whether to run the X11 platform plug-in (XWayland) instead of the default: in a Wayland session
// with an X display, unless QT_QPA_PLATFORM names a plug-in.
bool shouldUseXcb(const QByteArray& qpaPlatform, const QByteArray& sessionType, const QByteArray& waylandDisplay,
                  const QByteArray& x11Display);

// The whole start: single instance, window, channels, plug-ins, application library, event loop.
// Returns the process's exit code.
int runHost(int argc, char** argv);

}  // namespace tavrel::host
