/*
 * Answers for the print system's printers through QPrinterInfo, asking it on each call and keeping
 * no list of its own.
 */
#include "output/printing/CupsPrinterCatalog.h"

#include <QPrinter>
#include <QPrinterInfo>

std::vector<PrinterEntry> CupsPrinterCatalog::Printers() const
{
    std::vector<PrinterEntry> printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        printers.push_back({info.printerName(), info.makeAndModel()});
    return printers;
}

QString CupsPrinterCatalog::DefaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

std::unique_ptr<QPrinter> CupsPrinterCatalog::NewPrinter(const QString& name) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // A name the system does not list is refused here, before a printer object is made; the check
    // below catches one that came out unusable.
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Device coordinates start at the printable area, as the page code
    // expects of a printer.
    printer->setFullPage(false);
    if (!printer->isValid())
        return nullptr;
    return printer;
}
