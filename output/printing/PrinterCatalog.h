#pragma once

#include "common/RegisteredService.h"

#include <QString>

#include <memory>
#include <vector>

class QPrinter;

// One printer the machine offers: its queue name and the make and model its
// driver reports.
struct PrinterEntry {
    QString name;
    QString makeAndModel;
};

// The machine's printers. The program registers the one on the print system
// at start-up; tests register one that prints into PDF files.
class PrinterCatalog : public RegisteredService<PrinterCatalog> {
public:
    virtual ~PrinterCatalog() = default;

    // In the print system's order.
    virtual std::vector<PrinterEntry> Printers() const = 0;
    // The full name, however long; empty when the machine has no default.
    virtual QString DefaultPrinterName() const = 0;
    // A printer on the named queue with its driver's defaults, at high
    // resolution with the origin at the printable area; nullptr when the
    // catalogue does not list the name or the printer cannot be used.
    virtual std::unique_ptr<QPrinter> NewPrinter(const QString& name) const = 0;

    // Whether the device makes the copies itself; when not, whoever prints
    // repeats the pages. PDF output never does.
    static bool MakesCopies(const QPrinter& printer);
    // The same for a printer this catalogue made; by default the rule above.
    virtual bool DeviceMakesCopies(const QPrinter& printer) const { return MakesCopies(printer); }
};
