#pragma once

#include "platform/FlGeometry.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// The printer every installation offers besides the machine's, also where
// there is no print queue at all: it writes the printed pages into a PDF
// file that the user names when printing starts. The maker's-printer filter
// never hides it.
class PdfFilePrinter {
public:
    static constexpr unsigned kStringName = 308;
    static constexpr unsigned kStringFilter = 309;

    // Asks for the file's path in a save dialog over the parent and answers
    // it, empty when the user cancelled; tests answer it without a user.
    using FileQuestion = std::function<QString(QWidget* parent, const QString& filter)>;

    // "PDF-bestand", the name the printer lists under.
    static QString Name();
    static bool Is(const QString& printerName);
    // A printer writing PDF at high resolution, A4 until the page is known,
    // with no file yet.
    static std::unique_ptr<QPrinter> New();

    // Asks for the file and gives it to the printer, adding ".pdf" to a name
    // without it; false, the printer unchanged, when the user cancelled.
    static bool ChooseFile(QPrinter& printer, QWidget* parent);
    // The sheet becomes the job's page (0.01 mm) with no margins, so the
    // file's pages are the job's pages.
    static void FitToPage(QPrinter& printer, const FlSize& pageSize);

    // An empty question restores the save dialog.
    static void SetFileQuestion(FileQuestion question);
};
