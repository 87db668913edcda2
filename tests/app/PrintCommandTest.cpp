// Bestand > Afdrukken... through the whole program onto a printer that
// writes PDF files: the chosen pages in ascending order, each copy whole,
// with the photos the pages hold.

#include "OutputFixture.h"

#include "widgets/CFLDlgProgressWithCancel.h"
#include "common/StringTable.h"
#include "model/CmdResult.h"
#include "output/dialogs/CFLDlgPrint.h"
#include "output/dialogs/CopiesSpinBox.h"
#include "output/printing/CPrinterInfo.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace apptest {
namespace {

constexpr int kCommandPrint = 32856;
constexpr int kOutputFailed = 20071;

// Presses Stop in the progress window as soon as events run.
void StopSoon()
{
    // The zero timer fires at the first event handling after this call. Called from the print
    // dialog just before Print is pressed, it finds the progress window among the top level
    // windows once printing lets events run. It fires once, and without such a window it does
    // nothing.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* progress = qobject_cast<CFLDlgProgressWithCancel*>(window))
                progress->OnCancel();
        }
    });
}

// The titles the progress window shows, in order.
class ProgressTitles : public QObject {
public:
    // The filter sits on the application, because the progress window does not exist yet when a
    // test creates this object.
    ProgressTitles() { qApp->installEventFilter(this); }
    ~ProgressTitles() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* progress = qobject_cast<CFLDlgProgressWithCancel*>(watched);
        // A title equal to the last one noted is skipped, so setting the same text twice gives one
        // entry. The event comes after the change, so windowTitle() is already the new text.
        if (progress && event->type() == QEvent::WindowTitleChange
            && (titles.isEmpty() || titles.back() != progress->windowTitle()))
            titles << progress->windowTitle();
        return false;
    }
    QStringList titles;
};

class PrintCommandTest : public OutputFixture {
protected:
    // The user chooses the range and the copies in the next print dialog
    // and presses Print; `meanwhile` runs just before.
    void AnswerPrint(const QString& range, int copies, std::function<void()> meanwhile = {})
    {
        // The runner is called later, when the menu command opens the dialog, so range, copies and
        // `meanwhile` are captured by value. The range button is clicked before the text is set,
        // to make the typed pages the ones that count. The dialog's result is handed back as a
        // modal run would do.
        Commands()->Output().SetPrintDialogRunner([range, copies, meanwhile](CFLDlgPrint& dialog) {
            dialog.show();
            dialog.findChild<QRadioButton*>(QStringLiteral("rangePages"))->click();
            dialog.findChild<QLineEdit*>(QStringLiteral("rangeEdit"))->setText(range);
            dialog.findChild<CopiesSpinBox*>(QStringLiteral("copiesEdit"))->SetValue(copies);
            if (meanwhile)
                meanwhile();
            dialog.findChild<QPushButton*>(QStringLiteral("printButton"))->click();
            return dialog.result();
        });
    }

    QString Printed() const { return printers_->OutputFile(QStringLiteral("Kantoor")); }

    // Page `page` of the printed file shows the squares and the photo of
    // job page `jobPage` where they are, and white where the others are.
    void ExpectJobPage(int page, int jobPage)
    {
        // The trace names both page numbers in a failure, since one test calls this for several
        // pages.
        SCOPED_TRACE(testing::Message() << "printed page " << page << ", job page " << jobPage);
        const QImage printed = PdfPage(Printed(), page);
        ASSERT_FALSE(printed.isNull());
        // Each mark belongs to one job page, and page 3 has two. For job page 3 the blue and
        // yellow places must have their colours while the red and green places are white, so a
        // wrong page fails on what is absent as well as on what is missing.
        const struct {
            int jobPage;
            FlRect where;
            QRgb colour;
        } marks[] = {{1, kRedSquare, kRed}, {2, kGreenSquare, kGreen}, {3, kBlueSquare, kBlue}, {3, kPhotoFrame, kYellow}};
        for (const auto& mark : marks) {
            const QRgb expected = mark.jobPage == jobPage ? mark.colour : kWhite;
            // The margin of 30 leaves room for small colour shifts on the way through the PDF file
            // and back to pixels.
            EXPECT_TRUE(ColourNear(PixelAt(printed, Centre(mark.where)), expected, 30));
        }
    }
};

TEST_F(PrintCommandTest, ChosenPagesPrintInAscendingOrderAWholeCopyAtATime)
{
    StartWithThreePages();
    // Duplicating makes an undo step, so that the empty history checked after printing is a result
    // of the print.
    ASSERT_TRUE(Controller()->SelectAll());
    ASSERT_EQ(Controller()->Duplicate(), kCmdOk);
    ASSERT_GT(Controller()->GetUndoCount(), 0);
    // Two pages in two copies make four sheets. The typed order 3,1 is sorted, and a copy is
    // finished before the next begins: 1, 3, 1, 3.
    AnswerPrint(QStringLiteral("3,1"), 2);

    ASSERT_TRUE(ChooseMenuItem(kCommandPrint));

    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(PdfField(Printed(), "Pages"), QStringLiteral("4"));
    EXPECT_TRUE(PdfField(Printed(), "Page size").endsWith(QStringLiteral("(A4)")));
    ExpectJobPage(1, 1);
    ExpectJobPage(2, 3);
    ExpectJobPage(3, 1);
    ExpectJobPage(4, 3);
    EXPECT_EQ(Commands()->Output().GetPrinterInfo().GetCopies(), 2) << "the next print starts from the copies chosen";

    // A print that goes through empties the undo history; ACancelledDialogKeepsTheHistory shows
    // the other case. The checks after it see that the window takes input, paints and has its
    // pictures again.
    EXPECT_EQ(Controller()->GetUndoCount(), 0);
    EXPECT_FALSE(View()->IsPaintingSuppressed());
    EXPECT_TRUE(Frame()->isEnabled());
    EXPECT_TRUE(Page()->AreImagesLoaded());
    EXPECT_TRUE(ColourNear(At(Surface(), PagePoint(Centre(kRedSquare).x, Centre(kRedSquare).y)), kRed));
    // Page indexes count from 0, so index 2 is job page 3, the one with the photo. It was loaded
    // for printing and is not the page shown.
    EXPECT_FALSE(Controller()->GetPage(2)->AreImagesLoaded()) << "pages not shown keep no pictures";
}

// The page shown gives its photo up while the pages print and shows it
// again afterwards, loaded while the progress window still answered.
TEST_F(PrintCommandTest, ThePhotoOfThePageShownComesBackAfterPrinting)
{
    StartWithThreePages();
    // Index 2 is the third page, which holds the photo. Page 1 is printed below, so the page shown
    // is not among the printed ones and still has to get its photo back.
    ASSERT_TRUE(Controller()->SelectPage(2));
    View()->RepaintWholePage();
    const QPoint photo = PagePoint(Centre(kPhotoFrame).x, Centre(kPhotoFrame).y);
    ASSERT_TRUE(ColourNear(At(Surface(), photo), kYellow, 30));
    AnswerPrint(QStringLiteral("1"), 1);
    ASSERT_TRUE(ChooseMenuItem(kCommandPrint));
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(PdfField(Printed(), "Pages"), QStringLiteral("1"));
    EXPECT_TRUE(Page()->AreImagesLoaded());
    EXPECT_TRUE(ColourNear(At(Surface(), photo), kYellow, 30));
}

TEST_F(PrintCommandTest, TheProgressTitleCountsTheSheetsOfTheRun)
{
    StartWithThreePages();
    AnswerPrint(QStringLiteral("3,1"), 2);
    // Must exist before the command runs, since the printing takes place inside ChooseMenuItem.
    ProgressTitles progress;
    ASSERT_TRUE(ChooseMenuItem(kCommandPrint));
    const QString caption = LoadString(1904);
    QStringList counted;
    for (const QString& title : progress.titles) {
        // Titles without a count are passed over, and the caption is cut off the rest. Pages 1 and
        // 3 in two copies count to 4: the total is sheets of the run, not chosen pages.
        if (title.startsWith(caption + QStringLiteral(" - (")))
            counted << title.mid(caption.size());
    }
    EXPECT_EQ(counted, (QStringList{QStringLiteral(" - (1/4)"), QStringLiteral(" - (2/4)"), QStringLiteral(" - (3/4)"),
                                    QStringLiteral(" - (4/4)")}));
}

TEST_F(PrintCommandTest, ADeviceThatMakesCopiesGetsEachPageOnce)
{
    // With a device that repeats pages itself, two pages in two copies give a file of two pages
    // and a copy count of 2 on the printer. Without it the program sends the repeats, as in the
    // first test.
    printers_->deviceCopies = true;
    StartWithThreePages();
    AnswerPrint(QStringLiteral("1-2"), 2);
    ASSERT_TRUE(ChooseMenuItem(kCommandPrint));
    EXPECT_EQ(Commands()->Output().GetPrinterInfo().GetPrinter()->copyCount(), 2) << "the device was asked for two";
    EXPECT_EQ(PdfField(Printed(), "Pages"), QStringLiteral("2"));
    ExpectJobPage(1, 1);
    ExpectJobPage(2, 2);
}

TEST_F(PrintCommandTest, StopBeforeTheFirstPageSendsNothing)
{
    StartWithThreePages();
    // StopSoon runs before Print is pressed, so its timer is already waiting when the progress
    // window appears. The stop then comes before a page is sent and no output file is made, nor is
    // a message shown.
    AnswerPrint(QStringLiteral("1-3"), 1, StopSoon);
    ASSERT_TRUE(ChooseMenuItem(kCommandPrint));
    EXPECT_FALSE(QFile::exists(Printed()));
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_TRUE(Frame()->isEnabled());
    EXPECT_TRUE(Page()->AreImagesLoaded());
}

TEST_F(PrintCommandTest, APrinterThatCannotStartIsReported)
{
    // The folders in this path are not made, so the PDF file cannot be opened and the printer
    // fails at its start.
    printers_->outputFile = QString::fromStdString(Path("missing/folder/out.pdf"));
    StartWithThreePages();
    AnswerPrint(QStringLiteral("2"), 1);
    ASSERT_TRUE(ChooseMenuItem(kCommandPrint));
    EXPECT_TRUE(messages_.Showed(kOutputFailed));
    // One failure gives one message, and the window must be usable and painting again after it.
    EXPECT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(Frame()->isEnabled());
    EXPECT_FALSE(View()->IsPaintingSuppressed());
}

TEST_F(PrintCommandTest, ACancelledDialogKeepsTheHistory)
{
    StartWithThreePages();
    ASSERT_TRUE(Controller()->SelectAll());
    ASSERT_EQ(Controller()->Duplicate(), kCmdOk);
    // AnswerPrint always presses Print, so this test sets a runner of its own that rejects the
    // dialog. The undo steps must survive, because they are given up only for a print that really
    // runs.
    Commands()->Output().SetPrintDialogRunner([](CFLDlgPrint& dialog) {
        dialog.show();
        dialog.reject();
        return dialog.result();
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandPrint));
    EXPECT_GT(Controller()->GetUndoCount(), 0);
    EXPECT_FALSE(QFile::exists(Printed()));
}

}  // namespace
}  // namespace apptest
