/*
 * Fetches the print function from the printing module by name, calls it and maps its integer
 * answer to a PrintOutcome.
 */
#include "app/core/util/print_pages.h"

#include "app/core/util/app_module.h"

namespace {
// The module's entry point: 1 printed, 0 cancelled, -1 failed with `error` set.
using PrintEntry = int (*)(const QString& documentName, const PaintPages& paint, QString* error);
}  // namespace

PrintOutcome printPages(const QString& documentName, const PaintPages& paint, QString* error) {
  // The looked-up symbol carries no type, so the module's function must match PrintEntry exactly.
  const auto print =
      reinterpret_cast<PrintEntry>(appModuleEntry(QStringLiteral("printing.so"), "tavrel_printing_print", error));
  if (!print) return PrintOutcome::failed;
  switch (print(documentName, paint, error)) {
    case 1: return PrintOutcome::printed;
    case 0: return PrintOutcome::cancelled;
    default: return PrintOutcome::failed;
  }
}
