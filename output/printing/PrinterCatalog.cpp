/*
 * Decides who repeats copies, testing for PDF before asking Qt.
 */
#include "output/printing/PrinterCatalog.h"

#include <QPrinter>

bool PrinterCatalog::MakesCopies(const QPrinter& printer)
{
    return printer.outputFormat() != QPrinter::PdfFormat && printer.supportsMultipleCopies();
}
