/*
 * Renders one A4 page with a blue box through the view proxy onto a QPrinter that writes a PDF
 * file, then checks the number of pieces delivered, the progress range and that the file starts as
 * a PDF.
 */
#include "view/RenderFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace {

class PrintToPdfTest : public RenderFixture {};

// The print command's road onto a real printer device: the page goes out in
// pieces through the printer's own Dc.
TEST_F(PrintToPdfTest, OnePagePrintsToAPdfPrinter)
{
    SetDword("PrintDivSize", 512);
    OpenPage(kA4Width, kA4Height);
    AddBox({2000, 2000, 19000, 14000}, ColorRGB{0, 0, 255});
    const QString path = work_.filePath("page.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(150);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    {
        // The inner block ends the Dc before the file is opened below, so that it is read only
        // when the printing is over.
        gfx::Dc dc(&printer);
        ASSERT_TRUE(dc.IsValid());
        EXPECT_TRUE(dc.IsPrinting());
        dc.SetMapMode(gfx::MapMode::HiMetric);
        CFLViewProxy& proxy = BuildProxy(kViewOutputPrinter, dc, QSize(printer.width(), printer.height()));
        RecordingProgress progress;
        ASSERT_EQ(proxy.RenderPage(page_, &dc, &progress), 1);
        const PieceRenderCounts& counts = proxy.GetLastRenderCounts();
        // A4 at 150 dots per inch is about 1240 by 1754 pixels; in pieces of 512 that takes 3
        // across and 4 down, the last ones partly filled. The progress range is the same 12 for a
        // single copy.
        EXPECT_EQ(counts.piecesDelivered, 3 * 4);
        EXPECT_EQ(progress.ranges, std::vector<int>{3 * 4 * 1});
    }
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GT(bytes.size(), 1000);
}

}  // namespace
