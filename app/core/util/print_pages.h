#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;

// Paints a document's pages on a paged device (a printer, a PDF writer); false with `error` set
// when it could not.
using PaintPages = std::function<bool(QPagedPaintDevice& device, QString* error)>;

enum class PrintOutcome { printed, cancelled, failed };

// The system's print dialog for the document `documentName`, then its pages painted on the chosen
// printer. Qt Print Support lives in the printing module, data/printing.so, loaded at the first
// print; `failed` with `error` set when it cannot be loaded or the painting fails.
PrintOutcome printPages(const QString& documentName, const PaintPages& paint, QString* error);
