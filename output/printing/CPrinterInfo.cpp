#include "output/printing/CPrinterInfo.h"

#include "output/printing/PdfFilePrinter.h"
#include "output/printing/PrinterCatalog.h"
#include "platform/gfx/Dc.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintEngine>
#include <QPrinter>

#include <algorithm>
#include <utility>

namespace {

// Where Qt's CUPS engine keeps the options of the driver's own settings
// (resolution names, trays, finishing); other engines answer nothing.
constexpr auto kCupsOptionsKey = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);

CPrinterInfo::PropertiesRunner& Runner()
{
    static CPrinterInfo::PropertiesRunner runner;
    return runner;
}

void CopySettings(const QPrinter& from, QPrinter* to)
{
    to->setResolution(from.resolution());
    to->setPageLayout(from.pageLayout());
    to->setCopyCount(from.copyCount());
    to->setCollateCopies(from.collateCopies());
    to->setDuplex(from.duplex());
    to->setColorMode(from.colorMode());
    // A file printer's file is part of what the user chose for the job.
    if (from.outputFormat() == QPrinter::PdfFormat && to->outputFormat() == QPrinter::PdfFormat
        && !from.outputFileName().isEmpty())
        to->setOutputFileName(from.outputFileName());
    const QVariant options = from.printEngine()->property(kCupsOptionsKey);
    if (options.isValid())
        to->printEngine()->setProperty(kCupsOptionsKey, options);
}

}  // namespace

CPrinterInfo::CPrinterInfo() = default;

CPrinterInfo::~CPrinterInfo()
{
    Close();
}

bool CPrinterInfo::IsValid() const
{
    return !printerName_.isEmpty() && printer_;
}

std::unique_ptr<gfx::Dc> CPrinterInfo::CreateDC()
{
    if (!IsValid())
        return nullptr;
    auto dc = std::make_unique<gfx::Dc>(printer_.get());
    if (!dc->IsValid())
        return nullptr;
    return dc;
}

bool CPrinterInfo::Open(const QString& printerName)
{
    Close();
    if (PdfFilePrinter::Is(printerName)) {
        printer_ = PdfFilePrinter::New();
        printerName_ = printerName;
        return true;
    }
    const PrinterCatalog* catalog = PrinterCatalog::Get();
    if (!catalog || printerName.isEmpty())
        return false;
    // Only a printer the catalogue lists has a driver name to keep.
    const std::vector<PrinterEntry> printers = catalog->Printers();
    const auto entry = std::find_if(printers.begin(), printers.end(),
                                    [&](const PrinterEntry& printer) { return printer.name == printerName; });
    if (entry == printers.end())
        return false;
    printer_ = catalog->NewPrinter(printerName);
    if (!printer_)
        return false;
    printerName_ = printerName;
    driverName_ = entry->makeAndModel;
    return true;
}

void CPrinterInfo::Close()
{
    printerName_.clear();
    driverName_.clear();
    printer_.reset();
}

CPrinterInfo& CPrinterInfo::CopyFrom(const CPrinterInfo& other)
{
    if (&other == this)
        return *this;
    Open(other.printerName_);
    if (!other.printer_)
        return *this;
    if (!printer_) {
        // The printer is gone: its settings stay on a holder that no queue
        // stands behind, so nothing can print through it.
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
    }
    CopySettings(*other.printer_, printer_.get());
    return *this;
}

bool CPrinterInfo::EditDocumentProperties(int* result, QWidget* parent)
{
    *result = kIdOk;
    if (!printer_)
        return false;
    // Qt writes the dialog's choices into the printer only when it is
    // accepted, so Cancel leaves the settings as they were.
    QPageSetupDialog dialog(printer_.get(), parent ? parent : QApplication::activeWindow());
    const int answer = Runner() ? Runner()(dialog) : dialog.exec();
    *result = answer == QDialog::Accepted ? kIdOk : kIdCancel;
    return true;
}

bool CPrinterInfo::SetCopies(int n)
{
    if (!printer_)
        return false;
    printer_->setCopyCount(std::clamp(n, 1, GetMaxCopies()));
    return true;
}

int CPrinterInfo::GetCopies() const
{
    return printer_ ? printer_->copyCount() : 1;
}

void CPrinterInfo::SetPropertiesRunner(PropertiesRunner runner)
{
    Runner() = std::move(runner);
}
