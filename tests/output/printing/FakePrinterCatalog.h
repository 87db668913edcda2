#pragma once

#include "output/printing/PrinterCatalog.h"

#include <QPageSize>
#include <QPrinter>
#include <QString>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// Printers of the test's own that write PDF files into the test's folder,
// one file per printer, through the same code path as real ones. Registered
// while it lives.
class FakePrinterCatalog : public PrinterCatalog {
public:
    explicit FakePrinterCatalog(QString folder) : folder_(std::move(folder)) { Register(this); }
    ~FakePrinterCatalog() override { Register(nullptr); }

    // `opens` false: listed, yet no printer can be made for it.
    void Add(const QString& name, const QString& makeAndModel, bool opens = true)
    {
        printers_.push_back({{name, makeAndModel}, opens});
    }
    void Remove(const QString& name)
    {
        std::erase_if(printers_, [&](const Printer& printer) { return printer.entry.name == name; });
    }
    void SetDefault(const QString& name) { default_ = name; }

    std::vector<PrinterEntry> Printers() const override
    {
        std::vector<PrinterEntry> entries;
        for (const Printer& printer : printers_)
            entries.push_back(printer.entry);
        return entries;
    }
    QString DefaultPrinterName() const override { return default_; }
    std::unique_ptr<QPrinter> NewPrinter(const QString& name) const override
    {
        const auto found = Find(name);
        if (found == printers_.end() || !found->opens)
            return nullptr;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(OutputFile(name));
        printer->setFullPage(true);
        printer->setPageSize(QPageSize(QPageSize::A4));
        return printer;
    }

    // Where the named printer writes.
    QString OutputFile(const QString& name) const
    {
        return folder_ + QStringLiteral("/printer%1.pdf").arg(Find(name) - printers_.begin());
    }

private:
    struct Printer {
        PrinterEntry entry;
        bool opens = true;
    };

    std::vector<Printer>::const_iterator Find(const QString& name) const
    {
        return std::find_if(printers_.begin(), printers_.end(),
                            [&](const Printer& printer) { return printer.entry.name == name; });
    }

    QString folder_;
    QString default_;
    std::vector<Printer> printers_;
};
