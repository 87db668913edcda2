/*
 * Carries the print, export and catalogue print commands from the frame's router to finished
 * output. Print and export share one path: commit the typed text, run the dialog, discard the undo
 * history, turn the dialog's range into a page list and pass that through
 * UnreadableOutputPages::Skip. The pages are then rendered in an inner block that holds the
 * progress and the CurrentPageAside. Failure messages for the rendering and the follow-up programs
 * wait until that block has ended and both objects are gone.
 */
#include "app/output/OutputCommands.h"

#include "app/AppStringIds.h"
#include "app/frame/CMainFrame.h"
#include "app/output/CurrentPageAside.h"
#include "app/output/UnreadableOutputPages.h"
#include "app/shell/CFolimoApp.h"
#include "app/view/CFolimoView.h"
#include "app/view/JobInView.h"
#include "app/view/TypedText.h"
#include "common/FileFolderHelpers.h"
#include "common/PathStrings.h"
#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "common/WorkFolders.h"
#include "dialogs/DialogStringIds.h"
#include "library/LibraryStringIds.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/records/JobPaperInfo.h"
#include "output/ExportNaming.h"
#include "output/ExportSettings.h"
#include "output/OutputPageList.h"
#include "output/OutputStringIds.h"
#include "output/ProofEntryFile.h"
#include "output/dialogs/CFLDlgExportImage.h"
#include "output/dialogs/CFLDlgPrint.h"
#include "output/dialogs/CFLDlgPrintCatalog.h"
#include "output/printing/CPrinterInfo.h"
#include "output/printing/PagePrinter.h"
#include "output/progress/OutputProgress.h"
#include "platform/files/SpecialFolders.h"
#include "view/rendering/PageImageSaver.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kCommandPrint = 32856;
constexpr int kCommandExport = 32785;
constexpr int kCommandPrintCatalog = 32825;
// The destructor unbinds from this list, so a command bound in the constructor must be added here
// too.
constexpr int kOutputCommands[] = {kCommandPrint, kCommandExport, kCommandPrintCatalog};

constexpr char kOutputFailedText[] = "Onvoldoende virtueel geheugen voor besturingssysteem (Windows).";

// The export dialog's first pages: all of them, every one.
constexpr int kExportDialogFlags = PageRangeFlags::kAll | PageRangeFlags::kEvery | PageRangeFlags::kTiff;
// The box SavePageImage is given; the export resolution replaces it.
constexpr int kExportBoxWidth = 1024;
constexpr int kExportBoxHeight = 768;

// Also false when the job has no attributes or no paper record; print then offers no crop marks
// and export does not store the crop mark choice.
bool IsDoublePageJob(const CFLJobController& controller)
{
    const CFLAttrJob* job = controller.GetAttrJob();
    const JobPaperInfo* paper = job ? job->GetPaperInfo() : nullptr;
    return paper && paper->viewStyle == kViewDoublePage;
}

// An empty list matches no page, so the export loop then runs through the job without writing
// anything.
bool IsChosen(const OutputPageList& pages, int pageNumber)
{
    return std::find(pages.begin(), pages.end(), pageNumber) != pages.end();
}

// The job name is read as UTF-8 and added only when there is one: a job named Album gives the
// application name followed by " - Album".
QString PrintDocumentName(const CFLJobController& controller)
{
    QString name = LoadStringOr(kStringAppName, "Orbeck Folimo");
    const CFLAttrJob* job = controller.GetAttrJob();
    if (job && job->GetJobName())
        name += QStringLiteral(" - ") + QString::fromUtf8(job->GetJobName());
    return name;
}

}  // namespace

// The frame goes to the progress window twice: as the widget that is disabled, and as the
// WindowFeedback that puts the focus back in the edit view.
OutputCommands::OutputCommands(CMainFrame& frame, CFolimoView& view, CFLJobController& controller)
    : frame_(frame),
      view_(view),
      controller_(controller),
      progressWindow_(frame, frame),
      printerInfo_(std::make_unique<CPrinterInfo>()),
      runPrintDialog_([](CFLDlgPrint& dialog) { return dialog.exec(); }),
      runExportDialog_([](CFLDlgExportImage& dialog) { return dialog.exec(); }),
      runPrintCatalogDialog_([](CFLDlgPrintCatalog& dialog) { return dialog.exec(); })
{
    // Print and export are bound with this check; the catalogue print is bound without it because
    // it uses nothing of the job.
    const auto hasJob = [this] { return controller_.HasJob(); };
    CommandRouter& commands = frame_.Commands();
    commands.Bind(kCommandPrint, [this] { OnPrint(); }, hasJob);
    commands.Bind(kCommandExport, [this] { OnExport(); }, hasJob);
    commands.Bind(kCommandPrintCatalog, [this] { OnPrintCatalog(); });
}

OutputCommands::~OutputCommands()
{
    // The router is the frame's and its handlers capture this object, so they must be gone before
    // the object is.
    for (int id : kOutputCommands)
        frame_.Commands().Unbind(id);
}

void OutputCommands::OnPrintCatalog()
{
    // The runner's answer is dropped: accepting and cancelling end the command in the same way.
    CFLDlgPrintCatalog dialog;
    runPrintCatalogDialog_(dialog);
}

void OutputCommands::OnPrint()
{
    // These methods are public and can be called without going through the router, so the job is
    // checked again here.
    CFLJobController* controller = ControllerWithJob(controller_);
    if (!controller)
        return;
    // The text being typed becomes part of the page before it is rendered.
    TypedText::Commit(controller);
    // Counted after the text is committed. This is the total of the job, not of the chosen pages,
    // and it is also what the progress is given below.
    const int pageCount = controller->GetPageCount();
    if (pageCount <= 0)
        return;
    CFLDlgPrint dialog(*controller, printerInfo_.get());
    dialog.SetCropMarksAvailable(IsDoublePageJob(*controller));
    if (runPrintDialog_(dialog) != QDialog::Accepted)
        return;
    const CPrinterInfo* chosen = dialog.GetPrinterInfo();
    if (!chosen) {
        UserMessages::ShowWarning(kStringLowMemory, kOutputFailedText);
        return;
    }
    // Stored before rendering, so the choice is remembered even when the printing then fails.
    // Being a copy, it does not need the dialog to live on.
    printerInfo_->CopyFrom(*chosen);
    // Done only after the dialog was accepted: cancelling keeps the undo history. The buttons are
    // refreshed because there is nothing left for them to undo.
    controller->DiscardHistory();
    frame_.RefreshUndoButtons();
    OutputPageList pages;
    int ok = 0;
    MakeOutputPageList(*controller, dialog.GetFlags(), dialog.GetRangeText(), &pages, &ok);
    UnreadableOutputPages::Skip(*controller, &pages);

    int result = kCmdOk;
    {
        // The last argument is the colour space only while CMS conversion is on, and 0 otherwise.
        // Declared first in this block, the printer outlives the progress and the aside.
        PagePrinter printer(view_, *printerInfo_, PrintDocumentName(*controller), dialog.GetCropMarks(),
                            GetCmsConversion() != 0 ? GetColorSpace() : 0);
        FlSize pageSize;
        // Both checks come before the progress and the aside are made, so returning here leaves
        // the window and the page's pictures as they were.
        if (!controller->GetPageSize(&pageSize) || !printer.Prepare(pageSize))
            return;
        OutputProgress progress(progressWindow_, kStringPrintCaption, pageCount);
        // Declared after the progress and so destroyed before it: the page is painted again while
        // the progress still exists.
        CurrentPageAside aside(view_, *controller);
        // The pages are printed from this thread and only the reload goes to the worker. The
        // reload comes last because the pictures would take up the memory that printing needs, and
        // its kCmdOk is not stored, so the print result stays intact.
        result = printer.PrintPages(*controller, pages, progress);
        // The window keeps answering while the current page's photos load.
        progress.RunOnWorker([&aside] {
            aside.ReloadPictures();
            return kCmdOk;
        });
    }
    // A printer that cannot start a document or a sheet is a failure too.
    if (result != kCmdOk)
        UserMessages::ShowWarning(kStringLowMemory, kOutputFailedText);
}

namespace {

// The remembered folder comes first, then the Documents folder if it exists; an empty string means
// that neither was found.
std::string InitialExportFolder()
{
    std::string folder;
    if (LoadLastFolder(RegKeyPath("Export"), &folder) && !folder.empty())
        return folder;
    const std::string documents = platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Documents);
    return !documents.empty() && DoesPathExistStd(documents) ? documents : std::string();
}

// What the user chose in the export dialog.
struct ExportChoice {
    int followUp = CFLDlgExportImage::kFollowUpNone;
    int flags = 0;
    QString rangeText;
    int cropMarks = 0;
    bool jpeg = false;
    std::string folder;
    std::string fileName;
};

ExportChoice ReadExportChoice(const CFLDlgExportImage& dialog)
{
    ExportChoice choice;
    dialog.GetExportSettings(&choice.followUp, &choice.flags, &choice.rangeText, &choice.cropMarks);
    // The selected file filter decides the format. The same answer later goes into both the file
    // path and the image type, which keeps the two in agreement.
    choice.jpeg = dialog.GetFilterIndex() == CFLDlgExportImage::kJpegFilterIndex;
    choice.flags |= choice.jpeg ? PageRangeFlags::kJpeg : PageRangeFlags::kTiff;
    choice.folder = dialog.GetChosenFolder();
    choice.fileName = dialog.GetChosenFileName();
    return choice;
}

// The export's page loop and what it leaves for the follow-up program.
struct ExportRun {
    int result = kCmdOk;
    // The folder of the last page written; empty when none was.
    std::string lastFolder;
};

// Called on the export's worker; entry is null unless the proof program follows. A page enters the
// entry one chosen page late. With pages 2 and 4 chosen out of 5, saving page 2 sets waiting to 2;
// once page 4 is saved, page 2 is added and waiting becomes 4; page 4 is added after the series
// has ended well. A Stop noticed after page 4 leaves only page 2 in the entry.
ExportRun ExportChosenPages(PageImageSaver& pictures, const CFLJobController& controller, const OutputPageList& pages,
                            const ExportChoice& choice, int dpi, OutputProgress& progress, ProofEntryFile* entry)
{
    ExportRun run;
    const int count = controller.GetPageCount();
    // The pages share their page pictures, and a page's file is finished
    // while the next page is drawn: a page goes into the entry once its file
    // is written. Stop drops the page being drawn when it was pressed.
    pictures.BeginPageSeries();
    int waiting = 0;  // the page whose file may still be finishing; 0 for none
    std::string waitingPath;
    bool stopped = false;
    for (int i = 0; i < count; ++i) {
        // Asked before the page is looked up, so a Stop is also noticed while pages that were not
        // chosen are passed over.
        if (progress.PumpAndIsCancelled()) {
            stopped = true;
            break;
        }
        if (!IsChosen(pages, i + 1)) {
            progress.Pump();
            continue;
        }
        progress.ShowPage(i + 1, count);
        const std::string path = MakeExportFilePath(choice.folder, choice.fileName, i + 1, choice.jpeg);
        // Taken from the finished path rather than from choice.folder, so a subfolder that the
        // naming may add is made as well.
        const std::string folder = QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
        if (EnsureFolder(folder))
            run.lastFolder = folder;
        const FlSize pieces = ExportSettings::ChoosePieceSize();
        // SavePageImage counts pages from 0, while the list, the file path and the entry count
        // from 1: index 3 is written as page 4.
        run.result = pictures.SavePageImage(i, choice.jpeg ? kPageImageJpeg : kPageImageTiff, path, kExportBoxWidth,
                                            kExportBoxHeight, true, dpi, &pieces, progress.Sink(),
                                            choice.cropMarks != 0);
        // The entry lacks the waiting page after this break, which does no harm: OnExport returns
        // on a failure before the entry is written.
        if (run.result != kCmdOk)
            break;
        if (entry && waiting)
            entry->AddImage(waiting, waitingPath);
        waiting = i + 1;
        waitingPath = path;
        progress.Pump();
    }
    // Reached from every way out of the loop, which is why the loop breaks and does not return: a
    // series that was begun must be ended. Its result counts only when no page failed before, so
    // the first error is the one reported.
    const int last = pictures.EndPageSeries(!stopped);
    if (run.result == kCmdOk)
        run.result = last;
    if (run.result == kCmdOk && !stopped && waiting && entry)
        entry->AddImage(waiting, waitingPath);
    return run;
}

// The outside program's failure is the user's to know: the pictures are
// written, yet nothing takes them over.
void ReportProgramNotStarted(int programStringId, const char* fallbackName)
{
    UserMessages::ShowWarningText(QStringLiteral("Het programma %1 kan niet worden gestart.")
                                      .arg(LoadStringOr(static_cast<unsigned>(programStringId), fallbackName)));
}

}  // namespace

std::string OutputCommands::MakeProofEntryPath()
{
    std::string work;
    if (!GetWorkFolder(&work) || work.empty())
        return {};
    const QString folder = QDir(QString::fromStdString(work)).filePath(QStringLiteral("Gyex"));
    if (!EnsureFolder(folder.toStdString()))
        return {};
    // Only the path is made here; the file itself is left to the caller. The name has 14 digits
    // down to the second, so names sort by time and two calls within one second give the same
    // path.
    const QDateTime now = QDateTime::currentDateTime();
    return QDir(folder).filePath(now.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".ini")).toStdString();
}

void OutputCommands::OnExport()
{
    CFLJobController* controller = ControllerWithJob(controller_);
    if (!controller)
        return;
    TypedText::Commit(controller);
    // Handed to the dialog and used again below to decide whether the crop mark choice is stored.
    const bool doublePage = IsDoublePageJob(*controller);
    CFLDlgExportImage dialog(*controller, InitialExportFolder(), std::string(), CFLDlgExportImage::kFollowUpNone,
                             kExportDialogFlags, doublePage, QFileDialog::Options(), LoadString(kStringFileTypes),
                             &view_);
    dialog.SetFilterIndex(CFLDlgExportImage::kTiffFilterIndex);
    dialog.SetTitle(LoadString(kStringExportTitle));
    if (runExportDialog_(dialog) != QDialog::Accepted)
        return;

    controller->DiscardHistory();
    frame_.RefreshUndoButtons();
    const ExportChoice choice = ReadExportChoice(dialog);
    // Skipped for other jobs so that exporting one of them does not overwrite the remembered
    // choice. Any non-zero value is stored as 1.
    if (doublePage)
        WriteRegDword(platform::RegHive::User, RegKeyPath("Export"), "Tombo", choice.cropMarks != 0 ? 1 : 0);
    // Nothing is exported into a folder that cannot be made.
    if (!EnsureFolder(choice.folder)) {
        UserMessages::ShowWarning(kStringNoRights, "U hebt geen rechten voor de geselecteerde map.");
        return;
    }
    const JobPaperInfo* paper = controller->GetAttrJob()->GetPaperInfo();
    // One resolution serves all pages of the run; without a paper record the size is given as 0 by
    // 0.
    const int dpi = paper ? ExportSettings::ChooseDpi(paper->width, paper->height) : ExportSettings::ChooseDpi(0, 0);
    OutputPageList pages;
    int ok = 0;
    MakeOutputPageList(*controller, choice.flags, choice.rangeText, &pages, &ok);
    UnreadableOutputPages::Skip(*controller, &pages);
    const bool proof = choice.followUp == CFLDlgExportImage::kFollowUpProof;
    const std::string entryPath = proof ? MakeProofEntryPath() : std::string();
    // Built for each export, but only a proof export passes it to the page loop and writes it.
    ProofEntryFile entry(controller->GetPageCount());

    // Declared outside the block because the worker fills it by reference and the follow-up reads
    // it afterwards. This relies on RunOnWorker returning only when the work is done.
    ExportRun run;
    {
        OutputProgress progress(progressWindow_, kStringExportCaption, controller->GetPageCount());
        CurrentPageAside aside(view_, *controller);
        // The pages are drawn on a worker, and the current page's photos
        // loaded again there; the busy scope keeps the job and the view's
        // page pictures from the interface meanwhile.
        progress.RunOnWorker([&] {
            // The reload follows whatever the result is, so a stopped or failed export gets the
            // pictures back here too, and the aside's destructor is left with the painting.
            run = ExportChosenPages(view_, *controller, pages, choice, dpi, progress, proof ? &entry : nullptr);
            aside.ReloadPictures();
            return run.result;
        });
    }
    // Tested before the general failure below, which would otherwise report a missing profile as a
    // lack of memory.
    if (run.result == kCmdProfileMissing) {
        UserMessages::ShowWarning(kStringExportProfileMissing,
                                  "Het profiel bij de kleurruimte is niet geïnstalleerd.");
        return;
    }
    if (run.result != kCmdOk) {
        UserMessages::ShowWarning(kStringLowMemory, kOutputFailedText);
        return;
    }
    // A Stop alone is no failure: while the result is kCmdOk the follow-up program is still
    // started, with the pages finished so far.
    if (choice.followUp == CFLDlgExportImage::kFollowUpLayout && !CFolimoApp::LaunchLayoutProgram(run.lastFolder))
        ReportProgramNotStarted(kStringLayoutProgram, "Orbeck ORPLayout");
    // The proof program reads the entry file as soon as it starts.
    if (proof && (!entry.Write(entryPath) || !CFolimoApp::LaunchProofProgram(entryPath)))
        ReportProgramNotStarted(kStringProofProgram, "Orbeck Galleyon EX");
}
