// Bestand > Afdrukken... on a machine without print queues: the user picks
// "PDF-bestand", names the file, and gets the job's pages in it.

#include "OutputFixture.h"

#include "output/dialogs/CFLDlgPrint.h"
#include "output/printing/PdfFilePrinter.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>

namespace apptest {
namespace {

constexpr int kCommandPrint = 32856;

class PrintToPdfFileUserPathTest : public OutputFixture {
protected:
    // PdfFilePrinter keeps the question in static state, and the test's lambda captures locals by
    // reference. It is emptied here, also after a failed ASSERT, so that no later call reaches
    // variables that are gone.
    void TearDown() override
    {
        PdfFilePrinter::SetFileQuestion({});
        OutputFixture::TearDown();
    }
};

TEST_F(PrintToPdfFileUserPathTest, ATwoPageJobPrintsIntoTheNamedPdfFile)
{
    // Both calls come before Start(), so the program already starts without this queue and without
    // a default printer.
    printers_->Remove(QStringLiteral("Kantoor"));
    printers_->SetDefault(QString());
    ASSERT_TRUE(Start());
    SetViewSize(kViewSize);
    AnswerNewJob(QStringLiteral("Zomer"), true, 2);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    ASSERT_EQ(Controller()->GetPageCount(), 2);
    // Different places and colours per page let the pixel checks below tell which page was printed
    // where.
    SquareOn(0, kRedSquare, kRed);
    SquareOn(1, kGreenSquare, kGreen);

    // The answer has no suffix: "/zomer" given here must come out as "/zomer.pdf", the path
    // checked below.
    const QString file = QString::fromStdString(Path("printed")) + QStringLiteral("/zomer");
    QString askedFilter;
    PdfFilePrinter::SetFileQuestion([&](QWidget*, const QString& filter) {
        askedFilter = filter;
        return file;
    });
    QStringList listed;
    bool printEnabled = false;
    // The runner takes the place of the user at the dialog. It fills the captured locals while
    // ChooseMenuItem runs, so they are checked only after the command returns.
    Commands()->Output().SetPrintDialogRunner([&](CFLDlgPrint& dialog) {
        dialog.show();
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("printerList"));
        for (int i = 0; i < list->count(); ++i)
            listed << list->itemText(i);
        auto* print = dialog.findChild<QPushButton*>(QStringLiteral("printButton"));
        // Read before the click, because click() on a disabled button does nothing and would leave
        // only a missing file to explain the failure.
        printEnabled = print->isEnabled();
        print->click();
        return dialog.result();
    });

    ASSERT_TRUE(ChooseMenuItem(kCommandPrint));

    EXPECT_EQ(listed, QStringList{QStringLiteral("PDF-bestand")});
    EXPECT_TRUE(printEnabled);
    EXPECT_EQ(askedFilter, QStringLiteral("PDF-bestanden (*.pdf)"));
    EXPECT_TRUE(messages_.shown.empty());
    const QString pdf = file + QStringLiteral(".pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(PdfField(pdf, "Pages"), QStringLiteral("2"));
    EXPECT_TRUE(PdfField(pdf, "Page size").endsWith(QStringLiteral("(A4)"))) << PdfField(pdf, "Page size").toStdString();
    const QImage second = PdfPage(pdf, 2);
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(ColourNear(PixelAt(second, Centre(kGreenSquare)), kGreen, 30));
    EXPECT_TRUE(ColourNear(PixelAt(second, Centre(kRedSquare)), kWhite, 30)) << "page 1's square is not on page 2";
    const QImage first = PdfPage(pdf, 1);
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(ColourNear(PixelAt(first, Centre(kRedSquare)), kRed, 30));
}

}  // namespace
}  // namespace apptest
