#pragma once

#include <QString>
#include <QtGlobal>

// The program's optional parts that bring large libraries with them (Qt Multimedia, Qt
// Positioning, Qt Print Support) are modules of their own beside the application library
// (data/media.so, data/positioning.so, data/printing.so). Each is loaded at its first use, so a
// start that does not need one does not load its libraries; once loaded it stays for the rest of
// the process.
//
// The entry point `entry` of the module file `fileName`, loading the module; null with `error`
// set when the module or its entry point cannot be found.
QFunctionPointer appModuleEntry(const QString& fileName, const char* entry, QString* error);
