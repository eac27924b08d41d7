#include "app/core/util/app_module.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

QFunctionPointer appModuleEntry(const QString& fileName, const char* entry, QString* error) {
  // The modules lie beside this library (data/app.so, data/media.so, ...).
  Dl_info self{};
  if (dladdr(reinterpret_cast<void*>(&appModuleEntry), &self) == 0 || !self.dli_fname) {
    if (error) *error = QStringLiteral("the program's own folder is unknown");
    return nullptr;
  }
  QLibrary module(QFileInfo(QString::fromLocal8Bit(self.dli_fname)).dir().filePath(fileName));
  const QFunctionPointer found = module.resolve(entry);
  if (!found && error) *error = module.errorString();
  // The QLibrary object goes without unloading: the module stays loaded.
  return found;
}
