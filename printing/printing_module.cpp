// The printing module's entry point, looked up by name at the program's first print: the print
// dialog, then the document's pages on the chosen printer.
#include "app/core/util/print_pages.h"

#include <QPrintDialog>
#include <QPrinter>

extern "C" Q_DECL_EXPORT int tavrel_printing_print(const QString& documentName, const PaintPages& paint,
                                                   QString* error) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(documentName);
  QPrintDialog dialog(&printer);
  if (dialog.exec() != QDialog::Accepted) return 0;
  return paint(printer, error) ? 1 : -1;
}
