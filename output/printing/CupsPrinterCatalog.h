#pragma once

#include "output/printing/PrinterCatalog.h"

// The printers of the print system (CUPS), as Qt lists them.
class CupsPrinterCatalog : public PrinterCatalog {
public:
    std::vector<PrinterEntry> Printers() const override;
    QString DefaultPrinterName() const override;
    std::unique_ptr<QPrinter> NewPrinter(const QString& name) const override;
};
