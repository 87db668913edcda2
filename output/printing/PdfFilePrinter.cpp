/*
 * Sets up a QPrinter that writes PDF: New makes it, ChooseFile gives it a path and FitToPage sets
 * its sheet to the job's page. The path comes from a save dialog, or from a replacement question
 * held once for the whole process. ChooseFile looks that question up at each call, so a change
 * takes effect at the next one.
 */
#include "output/printing/PdfFilePrinter.h"

#include "common/StringTable.h"

#include <QFileDialog>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <utility>

namespace {

PdfFilePrinter::FileQuestion& Question()
{
    static PdfFilePrinter::FileQuestion question;
    return question;
}

QString AskFile(QWidget* parent, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, PdfFilePrinter::Name(), QString(), filter);
}

}  // namespace

QString PdfFilePrinter::Name() { return LoadStringOr(kStringName, "PDF-bestand"); }

bool PdfFilePrinter::Is(const QString& printerName) { return !printerName.isEmpty() && printerName == Name(); }

std::unique_ptr<QPrinter> PdfFilePrinter::New()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setFullPage(true);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return printer;
}

bool PdfFilePrinter::ChooseFile(QPrinter& printer, QWidget* parent)
{
    const QString filter = LoadStringOr(kStringFilter, "PDF-bestanden (*.pdf)");
    QString path = Question() ? Question()(parent, filter) : AskFile(parent, filter);
    if (path.isEmpty())
        return false;
    // Case does not matter: "Plan.PDF" stays as it is, while "plan.v2" becomes "plan.v2.pdf".
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    printer.setOutputFileName(path);
    return true;
}

void PdfFilePrinter::FitToPage(QPrinter& printer, const FlSize& pageSize)
{
    if (pageSize.cx <= 0 || pageSize.cy <= 0)
        return;
    // Named sizes are portrait: a wide page is a turned one, so the file
    // names its paper (A4) either way.
    const bool wide = pageSize.cx > pageSize.cy;
    // A page of 29700 x 21000 is wide, so its short side is 210 mm and its long side 297 mm: A4,
    // turned by the landscape layout below.
    const double shortSide = (wide ? pageSize.cy : pageSize.cx) / 100.0;
    const double longSide = (wide ? pageSize.cx : pageSize.cy) / 100.0;
    // The fuzzy match lets a size a rounding step away from a standard one still take that paper's
    // name.
    const QPageSize sheet(QSizeF(shortSide, longSide), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(sheet, wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void PdfFilePrinter::SetFileQuestion(FileQuestion question) { Question() = std::move(question); }
