#pragma once

#include "output/OutputPageList.h"
#include "view/window/ViewMapping.h"

#include <QString>

#include <memory>

class CFLJobController;
class CFLPage;
class CFLViewProxy;
class CFLViewServices;
class CPrinterInfo;
class OutputProgress;
class PrintColourConverter;
namespace gfx {
class Dc;
}
namespace platform {
class ProgressSink;
}

// One print document on the view's printer: the job's pages drawn at their
// size from the sheet's corner, each in pieces by a printing adapter.
//
// The document begins with the first page printed, so that a run stopped
// before it sends the printer nothing (painting on a printer emits a sheet
// as soon as it begins), and ends when this object goes. Copies the device
// cannot make are repeated by the caller, a whole copy at a time: Rounds()
// says how often, and the printer is asked for one copy meanwhile.
class PagePrinter {
public:
    PagePrinter(CFLViewServices& window, CPrinterInfo& printer, const QString& documentName, bool cropMarks,
                int workingColourSpace);
    ~PagePrinter();
    PagePrinter(const PagePrinter&) = delete;
    PagePrinter& operator=(const PagePrinter&) = delete;

    // The mapping for pages of `pageSize` (0.01 mm); false when a side is
    // not positive or no printer is held.
    bool Prepare(const FlSize& pageSize);
    int Rounds() const { return rounds_; }

    // Begins the document or a new sheet and draws the page, whose images
    // the caller loaded. 1; kCmdMissing when the document or the sheet
    // cannot begin; else the adapter's result.
    int PrintPage(CFLPage& page, platform::ProgressSink* progress);
    bool HasBegun() const { return dc_ != nullptr; }
    // The chosen pages (1-based) of the controller's job in ascending order,
    // a whole copy per round, each with every picture, its background from
    // the file and shadows loaded for it. 1 also when the user stopped;
    // else the result of the page that failed.
    int PrintPages(const CFLJobController& controller, const OutputPageList& pages, OutputProgress& progress);

private:
    // The printer's own resolution; 300 stands in for none.
    int PrinterDpi() const;

    CFLViewServices& window_;
    CPrinterInfo& printer_;
    bool cropMarks_;
    int copies_ = 1;
    int rounds_ = 1;
    FlSize pageSize_;
    PageToDeviceMap pageToPrinter_;
    DeviceToPageMap printerToPage_;
    std::unique_ptr<PrintColourConverter> colours_;
    std::unique_ptr<gfx::Dc> dc_;
    std::unique_ptr<CFLViewProxy> proxy_;
};
