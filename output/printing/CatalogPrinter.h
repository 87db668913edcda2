#pragma once

#include "library/selection/SelectionOutputDialogs.h"
#include "output/printing/CPrinterInfo.h"
#include "output/printing/CatalogGeometry.h"

#include <QString>

#include <functional>

class CFLAttrJob;
class CFLDlgPrintCatalog;
class QPainter;
class QPrinter;
class QFont;

// Prints the catalogue of a template: the printer dialog, then the
// template's name on the first sheet and every page's thumbnail in a framed,
// captioned cell, sheet after sheet, as often as the copies say. Keeps the
// printer the user chose last (the machine's default at first) for the next
// catalogue.
class CatalogPrinter : public CatalogPrinting {
public:
    // Runs the dialog and answers its result; exec() by default.
    using DialogRunner = std::function<int(CFLDlgPrintCatalog& dialog)>;

    CatalogPrinter();
    ~CatalogPrinter() override;
    CatalogPrinter(const CatalogPrinter&) = delete;
    CatalogPrinter& operator=(const CatalogPrinter&) = delete;

    void SetDialogRunner(DialogRunner runner) { run_ = std::move(runner); }

    // Nothing is printed, and the kept printer stays, when the dialog is
    // cancelled. On the file printer the dialog asks for the file. A paper
    // too small for one cell, or a document or sheet that cannot begin, is
    // told to the user.
    void PrintCatalog(QWidget* parent, const CFLAttrJob& templateRecord) override;

    // One sheet from page *pageIndex (1-based) on, which it advances past
    // every cell it handled, drawn or skipped: a page whose thumbnail is not
    // there leaves its cell empty.
    static void DrawCatalogSheet(const CFLAttrJob& templateRecord, QPainter& painter, int* pageIndex, int pageCount,
                                 const catalog::Grid& grid, const QFont& captionFont);
    // The name in the printer queue.
    static QString DocumentName(const CFLAttrJob& templateRecord);

    const CPrinterInfo& KeptPrinter() const { return kept_; }

private:
    // Prints on the kept printer; a printer that cannot begin the document
    // or a sheet is told to the user.
    void PrintSheets(const CFLAttrJob& templateRecord, int copies);
    // The title, then every copy's sheets on the begun printer; false when a
    // sheet cannot begin.
    static bool DrawCopies(const CFLAttrJob& templateRecord, QPainter& painter, QPrinter& device,
                           const catalog::Grid& grid, int rounds);

    CPrinterInfo kept_;
    DialogRunner run_;
};
