// The editing view's output commands: print and export. Each is a thin
// driver: its dialog chooses, the undo history goes for the memory the
// rendering needs, and the chosen pages are rendered one by one under a
// progress window whose Stop button ends the run after the current page.
#include "app/CFolimoView.h"

#include "app/CMainFrame.h"
#include "app/CurrentPageAside.h"
#include "app/JobInView.h"
#include "app/OutputProgress.h"
#include "app/PageImagesForRendering.h"
#include "app/PagePrinter.h"
#include "common/Preferences.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "model/records/JobPaperInfo.h"
#include "output/OutputPageList.h"
#include "output/dialogs/CFLDlgPrint.h"
#include "output/printing/CPrinterInfo.h"

#include <algorithm>

namespace {

constexpr int kCommandPrint = 32856;

constexpr int kStringAppName = 57344;
constexpr int kStringPrintCaption = 1904;
constexpr int kStringOutputFailed = 20071;
constexpr char kOutputFailedText[] = "Onvoldoende virtueel geheugen voor besturingssysteem (Windows).";

bool IsDoublePageJob(const CFLJobController& controller)
{
    const CFLAttrJob* job = controller.GetAttrJob();
    const JobPaperInfo* paper = job ? job->GetPaperInfo() : nullptr;
    return paper && paper->viewStyle == kViewDoublePage;
}

bool IsChosen(const OutputPageList& pages, int pageNumber)
{
    return std::find(pages.begin(), pages.end(), pageNumber) != pages.end();
}

QString PrintDocumentName(const CFLJobController& controller)
{
    QString name = LoadStringOr(kStringAppName, "Orbeck Folimo");
    const CFLAttrJob* job = controller.GetAttrJob();
    if (job && job->GetJobName())
        name += QStringLiteral(" - ") + QString::fromUtf8(job->GetJobName());
    return name;
}

// The chosen pages in ascending order, a whole copy per round. 1 also when
// the user stopped; else the result of the page that failed.
int PrintChosenPages(const CFLJobController& controller, const OutputPageList& pages, PagePrinter& printer,
                     OutputProgress& progress)
{
    const int count = controller.GetPageCount();
    for (int round = 0; round < printer.Rounds(); ++round) {
        for (int i = 0; i < count; ++i) {
            if (progress.PumpAndIsCancelled())
                return kCmdOk;
            progress.ShowPage(i + 1, count);
            CFLPage* page = controller.GetPage(i);
            if (!page || !IsChosen(pages, i + 1))
                continue;
            // Every picture of the page, its background from the file and
            // shadows for them: a page printed without them lacks its photos.
            PageImagesForRendering images(*page);
            int result = images.Load(true);
            if (result == kCmdOk)
                result = printer.PrintPage(*page, progress.Sink());
            if (result != kCmdOk)
                return result;
        }
    }
    return kCmdOk;
}

}  // namespace

void CFolimoView::BindOutputCommands()
{
    printerInfo_ = std::make_unique<CPrinterInfo>();
    runPrintDialog_ = [](CFLDlgPrint& dialog) { return dialog.exec(); };
    const auto hasJob = [] { return ControllerWithJob() != nullptr; };
    CommandRouter& commands = frame_->Commands();
    commands.Bind(kCommandPrint, [this] { OnPrint(); }, hasJob);
}

void CFolimoView::UnbindOutputCommands()
{
    frame_->Commands().Unbind(kCommandPrint);
}

void CFolimoView::OnPrint()
{
    CFLJobController* controller = ControllerWithJob();
    if (!controller)
        return;
    EndTextEditing();
    const int pageCount = controller->GetPageCount();
    if (pageCount <= 0)
        return;
    CFLDlgPrint dialog(printerInfo_.get());
    dialog.SetCropMarksAvailable(IsDoublePageJob(*controller));
    if (runPrintDialog_(dialog) != QDialog::Accepted)
        return;
    const CPrinterInfo* chosen = dialog.GetPrinterInfo();
    if (!chosen) {
        UserMessages::ShowWarning(kStringOutputFailed, kOutputFailedText);
        return;
    }
    printerInfo_->CopyFrom(*chosen);
    controller->DiscardHistory();
    frame_->RefreshUndoButtons();
    OutputPageList pages;
    int ok = 0;
    MakeOutputPageList(*controller, dialog.GetFlags(), dialog.GetRangeText(), &pages, &ok);

    int result = kCmdOk;
    {
        PagePrinter printer(*this, *printerInfo_, PrintDocumentName(*controller), dialog.GetCropMarks(),
                            GetCmsConversion() != 0 ? GetColorSpace() : 0);
        FlSize pageSize;
        if (!controller->GetPageSize(&pageSize) || !printer.Prepare(pageSize))
            return;
        OutputProgress progress(*frame_, kStringPrintCaption, pageCount);
        CurrentPageAside aside(*this);
        result = PrintChosenPages(*controller, pages, printer, progress);
    }
    // A printer that cannot start a document or a sheet is a failure too.
    if (result != kCmdOk)
        UserMessages::ShowWarning(kStringOutputFailed, kOutputFailedText);
}
