/*
 * Checks the arithmetic of a catalogue sheet on its own, then prints whole catalogues to PDF and
 * measures the result. The geometry tests call the catalog functions with plain numbers; boxes are
 * in hundredths of a millimetre. The printing tests share a fixture whose SetUp builds a ten-page
 * record and its thumbnails. In them a DialogRunner plays the user on the print dialog, and
 * PrintCatalog acts on the result it returns. Finished files are read back with pdfinfo and
 * pdftoppm, so the page, title and pixel checks fail where those tools are not installed.
 */
#include "output/printing/CatalogPrinter.h"

#include "common/RegistryAccess.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrJobTemplate.h"
#include "model/CFLAttrPage.h"
#include "output/dialogs/CFLDlgPrintCatalog.h"
#include "output/dialogs/CopiesSpinBox.h"
#include "output/printing/CatalogGeometry.h"
#include "output/printing/PdfFilePrinter.h"

#include "output/dialogs/PrinterDialogFixture.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Numbers expected in warnings_.shown: the first when not one cell fits the paper, the second when
// the document cannot begin.
constexpr int kPaperTooSmall = 61789;
constexpr int kPrinterNotStarted = 61792;

// A printable area in whole millimetres and the grid expected for it.
struct GridCase {
    int widthMm;
    int heightMm;
    int columns;
    int rows;
};

TEST(CatalogGeometryTest, TheGridHoldsTheCellsThePrintableAreaFits)
{
    // Cells repeat every 60 mm across and 80 mm down, and the first box starts 15 mm in and 20 mm
    // down. That offset is why an area exactly 80 mm high still holds no row.
    const GridCase cases[] = {
        {200, 287, 3, 3},  // A4 with 5 mm margins
        {287, 200, 4, 2},  // the same on its side
        {210, 297, 3, 3},
        {55, 80, 0, 0},    // narrower than one cell
        {100, 20, 1, 0},   // too low for one row
        {0, 0, 0, 0},
    };
    for (const GridCase& c : cases) {
        const catalog::Grid grid = catalog::GridFor(c.widthMm, c.heightMm);
        EXPECT_EQ(grid.columns, c.columns) << c.widthMm << "x" << c.heightMm;
        EXPECT_EQ(grid.rows, c.rows) << c.widthMm << "x" << c.heightMm;
        // One missing direction is enough to make the grid empty: 100 x 20 has a column but no
        // row.
        EXPECT_EQ(grid.IsEmpty(), c.columns == 0 || c.rows == 0);
    }
    // Ten pages at nine a sheet take two sheets.
    const catalog::Grid a4 = catalog::GridFor(200, 287);
    // Rounding up: (10 + 9 - 1) / 9 = 18 / 9 = 2, where plain 10 / 9 would lose the sheet with the
    // tenth page.
    EXPECT_EQ((10 + a4.CellsPerSheet() - 1) / a4.CellsPerSheet(), 2);
}

TEST(CatalogGeometryTest, CellsPicturesAndCaptionsSitWhereTheSheetPutsThem)
{
    EXPECT_EQ(catalog::CellBox(0, 0), (FlRect{1500, 2000, 6500, 7000}));
    // Column 2 starts at 1500 + 2 * 6000 = 13500 and row 1 at 2000 + 8000 = 10000; the box itself
    // is 5000 square.
    EXPECT_EQ(catalog::CellBox(2, 1), (FlRect{13500, 10000, 18500, 15000}));

    const FlRect box = catalog::CellBox(1, 1);
    FlRect place;
    // A landscape picture fills the width and is centred vertically.
    ASSERT_TRUE(catalog::PicturePlace({400, 300}, box, &place));
    // 400 x 300 scaled to a width of 5000 is 3750 high; the 1250 left over is split into 625 above
    // and below.
    EXPECT_EQ(place, (FlRect{box.left, box.top + 625, box.right, box.top + 625 + 3750}));
    // A portrait one fills the height and is centred horizontally.
    ASSERT_TRUE(catalog::PicturePlace({300, 600}, box, &place));
    // 300 x 600 scaled to a height of 5000 is 2500 wide, which leaves 1250 on either side.
    EXPECT_EQ(place, (FlRect{box.left + 1250, box.top, box.left + 3750, box.bottom}));
    // A picture without width has no proportions to scale by, so no place is given.
    EXPECT_FALSE(catalog::PicturePlace({0, 10}, box, &place));

    // The caption 2 mm below the box, whatever the picture, centred on it.
    EXPECT_EQ(catalog::CaptionPlace(box, 1000), (FlPoint{box.left + 2000, box.bottom + 200}));
    // An odd width must not shift the caption: half of 1001 is cut to 500, and 2500 - 500 is again
    // 2000. Halving the difference, 3999 / 2, would give 1999.
    EXPECT_EQ(catalog::CaptionPlace(box, 1001), (FlPoint{box.left + 2000, box.bottom + 200}));
}

TEST(CatalogGeometryTest, APrinterWithoutAResolutionCountsAsThreeHundredDpi)
{
    // Zero and negative answers both fall back to 300, while a real resolution passes unchanged.
    EXPECT_EQ(catalog::PrintDpi(0), 300);
    EXPECT_EQ(catalog::PrintDpi(-3), 300);
    EXPECT_EQ(catalog::PrintDpi(1200), 1200);
}

// A ten-page template whose thumbnails lie in its folder: page 2 landscape,
// page 4's file missing, page 7 with a path that leaves the folder.
class CatalogPrinterTest : public outputtest::PrinterDialogFixture<CFLDlgPrintCatalog> {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines below already use its catalogue of
        // printers and its temporary folder.
        PrinterDialogFixture::SetUp();
        catalog_.SetDefault(QStringLiteral("zeta"));
        WriteMachineString(kRegRootPath, "PRINTER_MATCH", "orbeck");
        const QString folder = QString::fromStdString(Temp()) + QStringLiteral("/Reis.TOF.d");
        ASSERT_TRUE(QDir().mkpath(folder));
        CFLAttrJobTemplate attributes;
        // The template file lies in its folder.
        attributes.SetPath(CFLString(folder.toUtf8().constData()));
        attributes.SetName(CFLString("Reis"));
        record_.SetTemplateAttr(attributes);
        for (int page = 1; page <= 10; ++page) {
            CFLAttrPage pageAttributes;
            // The stored path has a backslash, while the file below is written with a slash, so
            // the pictures are found only if the separator is translated when they are loaded.
            const QString stored = QStringLiteral("Page%1\\thumb.jpg").arg(page);
            if (page == 7)
                EXPECT_FALSE(pageAttributes.SetThumbFilePath("..\\x.jpg"));
            else
                ASSERT_TRUE(pageAttributes.SetThumbFilePath(stored.toUtf8().constData()));
            // Pages 4 and 7 are added like the others, so they keep their cells and the pages
            // after them do not move up. The index counts from 0.
            record_.AddPage(pageAttributes, page - 1);
            if (page == 4 || page == 7)
                continue;
            ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("Page%1").arg(page)));
            QImage thumb(page == 2 ? 400 : 300, page == 2 ? 300 : 400, QImage::Format_RGB32);
            // This yellow has a grey value of about 205: too light for DarkPixels, which counts
            // below 100, yet dark enough for the picture test, which counts below 240. Frames and
            // captions can thus be told from pictures.
            thumb.fill(QColor(250, 220, 60));
            ASSERT_TRUE(thumb.save(folder + QStringLiteral("/Page%1/thumb.jpg").arg(page)));
        }
        // Whatever lies beside the folder is not the template's.
        QImage outside(300, 400, QImage::Format_RGB32);
        // Page 7's refused path would lead to this file. Red has a grey value of about 87, so it
        // would show up as dark pixels in page 7's cell if it were printed.
        outside.fill(Qt::red);
        ASSERT_TRUE(outside.save(QString::fromStdString(Temp()) + QStringLiteral("/x.jpg")));
    }

    // The dialog on `printer`, with 5 mm margins, `copies`, then Afdrukken.
    CatalogPrinter::DialogRunner PrintOn(const QString& printer, int copies)
    {
        // The runner replaces showing the dialog: it works the widgets directly and hands back the
        // result the click left. It keeps a pointer to the fixture, so it must not be called after
        // the test ends.
        return [this, printer, copies](CFLDlgPrintCatalog& dialog) {
            // Noted before the list is touched, so this is the printer the dialog offered, not the
            // one chosen below.
            shownPrinter_ = dialog.GetPrinterInfo() ? dialog.GetPrinterInfo()->GetPrinterName() : QString();
            auto* list = dialog.findChild<QComboBox*>(QStringLiteral("printerList"));
            list->setCurrentIndex(list->findText(printer));
            // Fetched after the choice in the list, so that the margins are set on the printer
            // that will print.
            QPrinter* device = dialog.GetPrinterInfo()->GetPrinter();
            // Without full page, painting starts at the corner of the printable area, 5 mm in from
            // the paper's edges. CellMm adds the same 5 mm back.
            device->setFullPage(false);
            device->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
            QLineEdit* text = dialog.findChild<CopiesSpinBox*>(QStringLiteral("copiesEdit"))->findChild<QLineEdit*>();
            text->setText(QString::number(copies));
            dialog.findChild<QPushButton*>(QStringLiteral("printButton"))->click();
            return dialog.result();
        };
    }

    // One field of pdfinfo's report, or an empty string when the tool fails, takes longer than 30
    // seconds or does not list the field. The name goes into the pattern as it is, so it must hold
    // no special characters.
    static QString PdfField(const QString& file, const char* name)
    {
        QProcess process;
        process.start(QStringLiteral("pdfinfo"), {file});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return {};
        const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QString::fromUtf8(name)),
                                      QRegularExpression::MultilineOption);
        return line.match(QString::fromUtf8(process.readAllStandardOutput())).captured(1).trimmed();
    }

    // One sheet at 100 dpi, grey; hairlines one pixel wide.
    QImage Sheet(const QString& file, int page) const
    {
        // Every call writes the same sheet.pgm. Images returned earlier stay valid, as QImage
        // reads the whole file into memory.
        const QString prefix = QString::fromStdString(Temp()) + QStringLiteral("/sheet");
        QProcess process;
        process.start(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"), QStringLiteral("-aaVector"),
                       QStringLiteral("no"), QStringLiteral("-f"),
                       QString::number(page), QStringLiteral("-l"), QString::number(page),
                       QStringLiteral("-singlefile"), file, prefix});
        // A failure gives a null image, on which DarkPixels counts 0; a check that expects no dark
        // pixels would then pass, so callers should test for null first.
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return {};
        return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
    }

    // Dark pixels in a rectangle of the sheet given in mm.
    static int DarkPixels(const QImage& sheet, double leftMm, double topMm, double widthMm, double heightMm)
    {
        // At 100 dpi a millimetre is just under 4 pixels: 20 mm becomes pixel 78, the fraction cut
        // off.
        const auto px = [](double mm) { return static_cast<int>(mm / 25.4 * 100); };
        int dark = 0;
        // Both ends are included, and the far ends are clipped to the sheet. The near ends are
        // not, so left and top must not be negative.
        for (int y = px(topMm); y <= px(topMm + heightMm) && y < sheet.height(); ++y)
            for (int x = px(leftMm); x <= px(leftMm + widthMm) && x < sheet.width(); ++x)
                dark += qGray(sheet.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    }
    // The cell of a page (1-based) on its sheet, in mm of the paper.
    static QRectF CellMm(int page)
    {
        // Nine cells a sheet, three in a row: page 10 gives index 0, the first cell of the second
        // sheet. This holds only for paper with a 3 x 3 grid.
        const int index = (page - 1) % 9;
        const FlRect box = catalog::CellBox(index % 3, index / 3);
        return {5 + box.left / 100.0, 5 + box.top / 100.0, 50, 50};
    }

    // The catalogue to print, filled by SetUp with the template's attributes and its ten pages.
    CFLAttrJob record_;
    // The printer name the dialog showed when a PrintOn runner last got it.
    QString shownPrinter_;
};

TEST_F(CatalogPrinterTest, TwoCopiesPrintFourSheetsWithTheTitleOnlyOnTheFirst)
{
    CatalogPrinter printer;
    printer.SetDialogRunner(PrintOn(QStringLiteral("zeta"), 2));
    printer.PrintCatalog(nullptr, record_);
    EXPECT_TRUE(warnings_.shown.empty());
    const QString pdf = catalog_.OutputFile(QStringLiteral("zeta"));
    // Ten pages take two sheets, and two copies make four.
    EXPECT_EQ(PdfField(pdf, "Pages"), QStringLiteral("4"));
    EXPECT_EQ(PdfField(pdf, "Title"), QStringLiteral("Orbeck Folimo - Reis"));

    // The title at (15 mm, 10 mm) of the printable area.
    const QRectF title(20, 15, 30, 7);
    for (int sheet = 1; sheet <= 4; ++sheet) {
        const QImage image = Sheet(pdf, sheet);
        ASSERT_FALSE(image.isNull()) << sheet;
        // Sheet 3 begins the second copy and must not repeat the title. The area ends 22 mm down,
        // above the first boxes at 25 mm, so no frame is counted.
        EXPECT_EQ(DarkPixels(image, title.x(), title.y(), title.width(), title.height()) > 0, sheet == 1) << sheet;
    }

    // Sheet 1 (pages 1-9) and 2 (page 10) of the first copy.
    const QImage first = Sheet(pdf, 1);
    for (int page = 1; page <= 9; ++page) {
        const QRectF cell = CellMm(page);
        // Page 4 has a path without a file and page 7 has no accepted path; both must leave their
        // cell blank.
        const bool empty = page == 4 || page == 7;
        // The frame's left edge, beside the portrait pictures.
        EXPECT_EQ(DarkPixels(first, cell.left() - 0.3, cell.top() + 20, 0.6, 10) > 0, !empty) << page;
        // The caption below the box.
        EXPECT_EQ(DarkPixels(first, cell.left() + 10, cell.bottom() + 2, 30, 4.5) > 0, !empty) << page;
        if (empty) {
            // The area reaches from 1 mm outside the box to 7 mm below it, so it takes in the
            // frame as well as the place of the caption.
            EXPECT_EQ(DarkPixels(first, cell.left() - 1, cell.top() - 1, 52, 58), 0) << page;
        }
    }
    // The landscape picture leaves the top of its box blank.
    const QImage& light = first;
    const QRectF second = CellMm(2);
    int pictureRows = 0;
    // Walks down the middle of the box in steps of 0.5 mm, leaving out 1 mm at both ends so that
    // the frame is not counted as picture.
    for (double y = second.top() + 1; y < second.bottom() - 1; y += 0.5) {
        const int x = static_cast<int>((second.left() + 25) / 25.4 * 100);
        const int row = static_cast<int>(y / 25.4 * 100);
        pictureRows += qGray(light.pixel(x, row)) < 240 ? 1 : 0;
    }
    // 400 x 300 in a 50 mm box is 37.5 mm high, or 75 steps of 0.5 mm; the tolerance takes up the
    // rounding to pixels.
    EXPECT_NEAR(pictureRows, 75, 4);  // 37.5 mm of 50
    const QImage last = Sheet(pdf, 2);
    EXPECT_GT(DarkPixels(last, CellMm(10).left() - 0.3, CellMm(10).top() + 20, 0.6, 10), 0);
    // Page 11 does not exist; its cell, the second on this sheet, must hold no frame.
    EXPECT_EQ(DarkPixels(last, CellMm(11).left() - 0.3, CellMm(11).top() + 20, 0.6, 10), 0);
}

TEST_F(CatalogPrinterTest, CancelPrintsNothingAndKeepsThePrinterOkKeepsTheChoice)
{
    CatalogPrinter printer;
    printer.SetDialogRunner([](CFLDlgPrintCatalog&) { return static_cast<int>(QDialog::Rejected); });
    printer.PrintCatalog(nullptr, record_);
    EXPECT_FALSE(QFileInfo::exists(catalog_.OutputFile(QStringLiteral("zeta"))));
    // After a cancel the kept printer is the default one that SetUp named.
    EXPECT_EQ(printer.KeptPrinter().GetPrinterName(), QStringLiteral("zeta"));

    // The same CatalogPrinter goes on being used, since the choice is kept in the object between
    // catalogues.
    printer.SetDialogRunner(PrintOn(QStringLiteral("Beta"), 1));
    printer.PrintCatalog(nullptr, record_);
    EXPECT_EQ(shownPrinter_, QStringLiteral("zeta"));
    EXPECT_EQ(PdfField(catalog_.OutputFile(QStringLiteral("Beta")), "Pages"), QStringLiteral("2"));

    // The next catalogue offers the printer chosen last.
    printer.SetDialogRunner(PrintOn(QStringLiteral("Beta"), 1));
    printer.PrintCatalog(nullptr, record_);
    EXPECT_EQ(shownPrinter_, QStringLiteral("Beta"));
}

TEST_F(CatalogPrinterTest, PaperTooSmallForOneCellIsToldAndNothingPrints)
{
    CatalogPrinter printer;
    printer.SetDialogRunner([](CFLDlgPrintCatalog& dialog) {
        QPrinter* device = dialog.GetPrinterInfo()->GetPrinter();
        // 55 x 80 mm is the size for which the grid test expects neither a column nor a row.
        device->setPageSize(QPageSize(QSizeF(55, 80), QPageSize::Millimeter));
        dialog.findChild<QPushButton*>(QStringLiteral("printButton"))->click();
        return dialog.result();
    });
    printer.PrintCatalog(nullptr, record_);
    // Comparing the whole list also proves that the message came once and that no other came with
    // it.
    EXPECT_EQ(warnings_.shown, std::vector<int>{kPaperTooSmall});
    EXPECT_FALSE(QFileInfo::exists(catalog_.OutputFile(QStringLiteral("zeta"))));
}

// Told in words of its own, not as a lack of memory; the copies the user
// chose stay for the next catalogue.
TEST_F(CatalogPrinterTest, ADocumentThatCannotBeginIsTold)
{
    CatalogPrinter printer;
    printer.SetDialogRunner([](CFLDlgPrintCatalog& dialog) {
        // The folder does not exist, so the file cannot be opened and printing fails at its start,
        // after the dialog was accepted.
        dialog.GetPrinterInfo()->GetPrinter()->setOutputFileName(QStringLiteral("/nonexistent-folder/x.pdf"));
        QLineEdit* text = dialog.findChild<CopiesSpinBox*>(QStringLiteral("copiesEdit"))->findChild<QLineEdit*>();
        text->setText(QStringLiteral("3"));
        dialog.findChild<QPushButton*>(QStringLiteral("printButton"))->click();
        return dialog.result();
    });
    printer.PrintCatalog(nullptr, record_);
    EXPECT_EQ(warnings_.shown, std::vector<int>{kPrinterNotStarted});
    EXPECT_EQ(printer.KeptPrinter().GetCopies(), 3);
}

// The file printer's copies are repeated sheets in the one file the user
// named.
TEST_F(CatalogPrinterTest, ThePdfFilePrinterWritesEveryCopyIntoTheNamedFile)
{
    const QString file = QString::fromStdString(Temp()) + QStringLiteral("/catalogus.pdf");
    // The question is static and would outlast this test, and the lambda refers to the local file
    // name. It is therefore reset right after printing, before any check.
    PdfFilePrinter::SetFileQuestion([&](QWidget*, const QString&) { return file; });
    CatalogPrinter printer;
    printer.SetDialogRunner([](CFLDlgPrintCatalog& dialog) {
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("printerList"));
        list->setCurrentIndex(list->findText(QStringLiteral("PDF-bestand")));
        QLineEdit* text = dialog.findChild<CopiesSpinBox*>(QStringLiteral("copiesEdit"))->findChild<QLineEdit*>();
        text->setText(QStringLiteral("3"));
        dialog.findChild<QPushButton*>(QStringLiteral("printButton"))->click();
        return dialog.result();
    });
    printer.PrintCatalog(nullptr, record_);
    PdfFilePrinter::SetFileQuestion({});
    EXPECT_TRUE(warnings_.shown.empty());
    // The whole A4 sheet holds nine cells: ten pages take two sheets a copy.
    EXPECT_EQ(PdfField(file, "Pages"), QStringLiteral("6"));
    EXPECT_EQ(printer.KeptPrinter().GetPrinterName(), QStringLiteral("PDF-bestand"));
    EXPECT_EQ(printer.KeptPrinter().GetCopies(), 3);
}

}  // namespace
