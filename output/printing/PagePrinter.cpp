/*
 * Prints the chosen pages of a job as one document on the held printer. The constructor settles
 * who repeats the copies, Prepare fixes the page size and the mappings, and PrintPages walks the
 * job and hands each chosen page to PrintPage. The first PrintPage opens the device context and
 * builds the proxy; later ones start a new sheet and use the same two, so Prepare must come first.
 * The destructor ends the document and then gives the printer its copy count back.
 */
#include "output/printing/PagePrinter.h"

#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "output/pictures/PageImagesForRendering.h"
#include "output/printing/CPrinterInfo.h"
#include "output/printing/PdfFilePrinter.h"
#include "output/printing/PrinterCatalog.h"
#include "platform/gfx/Dc.h"
#include "view/proxy/CFLViewProxy.h"
#include "output/progress/OutputProgress.h"
#include "view/proxy/ViewProxySetup.h"
#include "view/rendering/PrintColourConverter.h"

#include <QPrinter>

#include <algorithm>
#include <cstdlib>

namespace {

bool IsChosen(const OutputPageList& pages, int pageNumber)
{
    return std::find(pages.begin(), pages.end(), pageNumber) != pages.end();
}

}  // namespace

PagePrinter::PagePrinter(CFLViewServices& window, CPrinterInfo& printer, const QString& documentName,
                         bool cropMarks, int workingColourSpace)
    : window_(window),
      printer_(printer),
      cropMarks_(cropMarks),
      colours_(PrintColourConverter::ForWorkingSpace(workingColourSpace))
{
    QPrinter* device = printer_.GetPrinter();
    if (!device)
        return;
    device->setDocName(documentName);
    // Remembered before the count may be set to 1, so that the destructor can restore it.
    copies_ = printer_.GetCopies();
    const PrinterCatalog* catalog = PrinterCatalog::Get();
    if (catalog && catalog->DeviceMakesCopies(*device))
        return;
    // The device would print each page once: the caller repeats the copies.
    rounds_ = copies_;
    device->setCopyCount(1);
}

PagePrinter::~PagePrinter()
{
    proxy_.reset();
    // Ending the painter ends the document and sends it.
    dc_.reset();
    // The count stays what the user chose for the next print.
    if (QPrinter* device = printer_.GetPrinter())
        device->setCopyCount(copies_);
}

int PagePrinter::PrinterDpi() const
{
    const QPrinter* device = printer_.GetPrinter();
    const int dpi = device ? device->resolution() : 0;
    // A device that tells no resolution is taken at kItemDpi, which also keeps pageScale from
    // dividing by zero.
    return dpi > 0 ? dpi : static_cast<int>(kItemDpi);
}

bool PagePrinter::Prepare(const FlSize& pageSize)
{
    if (!printer_.GetPrinter() || pageSize.cx <= 0 || pageSize.cy <= 0)
        return false;
    pageSize_ = pageSize;
    // The file's sheet takes the page's size here, before PrintPage creates the context and so
    // begins the document.
    if (PdfFilePrinter::Is(printer_.GetPrinterName()))
        PdfFilePrinter::FitToPage(*printer_.GetPrinter(), pageSize);
    // The page inside its own size: it covers the sheet from its corner.
    return ComputeViewMapping(pageSize.cx, pageSize.cy, pageSize.cx, pageSize.cy, 0, 0, 100.0, &pageToPrinter_,
                              &printerToPage_, false);
}

int PagePrinter::PrintPage(CFLPage& page, platform::ProgressSink* progress)
{
    if (!dc_) {
        dc_ = printer_.CreateDC();
        if (!dc_)
            return kCmdMissing;
        dc_->SetMapMode(gfx::MapMode::HiMetric);
        // The client area is the page size in device pixels; abs drops the sign a flipped axis
        // would give.
        const FlSize pixels = dc_->LPtoDP(pageSize_);
        ViewProxySetup setup;
        setup.viewToPage = &printerToPage_;
        setup.pageToView = &pageToPrinter_;
        setup.viewWindow = &window_;
        setup.clientRect = {0, 0, std::abs(pixels.cx), std::abs(pixels.cy)};
        setup.highQuality = true;
        setup.showEditingAids = false;
        setup.drawDirect = true;
        setup.outputKind = kViewOutputPrinter;
        setup.pageScale = kItemDpi / static_cast<float>(PrinterDpi());
        setup.spreadLineInOutput = cropMarks_;
        setup.printColours = colours_.get();
        proxy_ = std::make_unique<CFLViewProxy>(setup);
    } else if (!printer_.GetPrinter()->newPage()) {
        return kCmdMissing;
    }
    return proxy_->RenderPage(&page, dc_.get(), progress);
}

int PagePrinter::PrintPages(const CFLJobController& controller, const OutputPageList& pages,
                            OutputProgress& progress)
{
    const int count = controller.GetPageCount();
    // The title counts the sheets of this run, not the pages of the job.
    int chosen = 0;
    // Counting walks the job, not the list, so a number listed twice counts once and one outside
    // the job not at all. Three chosen pages in two rounds make 6 sheets.
    for (int i = 0; i < count; ++i)
        chosen += IsChosen(pages, i + 1) ? 1 : 0;
    const int sheets = chosen * rounds_;
    int sheet = 0;
    for (int round = 0; round < rounds_; ++round) {
        for (int i = 0; i < count; ++i) {
            // Cancelling answers kCmdOk as well; sheets already drawn stay in the document.
            if (progress.PumpAndIsCancelled())
                return kCmdOk;
            CFLPage* page = controller.GetPage(i);
            if (!page || !IsChosen(pages, i + 1))
                continue;
            progress.ShowPage(++sheet, sheets);
            // A page printed without its pictures lacks its photos.
            PageImagesForRendering images(*page);
            // The images object lives for one pass of the loop, so what it loaded is let go before
            // the next page loads.
            int result = images.Load(true);
            if (result == kCmdOk)
                result = PrintPage(*page, progress.Sink());
            if (result != kCmdOk)
                return result;
        }
    }
    return kCmdOk;
}
