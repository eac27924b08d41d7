#pragma once

#include <QStringList>

namespace tavrel::host {

// The hidden-start test of a second instance: a plain substring search of the raw command line,
// so "--hiddenX" counts too (the application's own test wants the exact element).
bool commandLineMentionsHidden(const QStringList& rawArguments);

// The arguments handed to the application: everything after the program name, in order.
QStringList applicationArguments(const QStringList& rawArguments);

// The whole start: single instance, window, channels, plug-ins, application library, event loop.
// Returns the process's exit code.
int runHost(int argc, char** argv);

}  // namespace tavrel::host
