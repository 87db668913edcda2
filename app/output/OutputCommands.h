#pragma once

#include "app/output/FrameProgressWindow.h"

#include <functional>
#include <memory>
#include <string>

class CFLDlgExportImage;
class CFLJobController;
class CFLDlgPrint;
class CFLDlgPrintCatalog;
class CFolimoView;
class CMainFrame;
class CPrinterInfo;

// The output commands of the File menu: print, export, and the catalogue
// print that no menu item sends. Print and export each run their dialog,
// give up the undo history for the memory and render the chosen pages under
// a progress window with a Stop button, while the view shows only its
// surround.
class OutputCommands {
public:
    using PrintDialogRunner = std::function<int(CFLDlgPrint& dialog)>;
    using ExportDialogRunner = std::function<int(CFLDlgExportImage& dialog)>;
    using PrintCatalogDialogRunner = std::function<int(CFLDlgPrintCatalog& dialog)>;

    // Binds 32856, 32785 and 32825 on the frame's router; the pages are
    // those of `controller`'s job.
    OutputCommands(CMainFrame& frame, CFolimoView& view, CFLJobController& controller);
    ~OutputCommands();
    OutputCommands(const OutputCommands&) = delete;
    OutputCommands& operator=(const OutputCommands&) = delete;

    // Prints the chosen pages and copies on the chosen printer.
    void OnPrint();
    // Writes the chosen pages as JPEG or TIFF files and hands them to the
    // chosen outside program.
    void OnExport();
    // Asks for a printer and copies for the template catalogue; nothing is
    // printed with the answer.
    void OnPrintCatalog();
    // "<work folder>/Gyex/<local time>.ini" for the proof program, the
    // folder made when missing; empty without work folder.
    static std::string MakeProofEntryPath();

    // The printer chosen last, which the next print dialog starts from.
    CPrinterInfo& GetPrinterInfo() { return *printerInfo_; }
    // The dialogs the commands run; tests answer them in place of the user.
    void SetPrintDialogRunner(PrintDialogRunner runner) { runPrintDialog_ = std::move(runner); }
    void SetExportDialogRunner(ExportDialogRunner runner) { runExportDialog_ = std::move(runner); }
    void SetPrintCatalogDialogRunner(PrintCatalogDialogRunner runner) { runPrintCatalogDialog_ = std::move(runner); }

private:
    CMainFrame& frame_;
    CFolimoView& view_;
    CFLJobController& controller_;
    FrameProgressWindow progressWindow_;
    std::unique_ptr<CPrinterInfo> printerInfo_;
    PrintDialogRunner runPrintDialog_;
    ExportDialogRunner runExportDialog_;
    PrintCatalogDialogRunner runPrintCatalogDialog_;
};
