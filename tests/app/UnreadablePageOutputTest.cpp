// Printing and exporting a job with a page that could not be read: the
// other pages go out, and the user hears once which page was left out.

#include "OutputFixture.h"

#include "common/StoredPath.h"
#include "model/CFLAttrPage.h"
#include "output/dialogs/CFLDlgExportImage.h"
#include "output/dialogs/CFLDlgPrint.h"
#include "output/printing/PdfFilePrinter.h"
#include "support/FileBytes.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

namespace apptest {
namespace {

namespace fs = std::filesystem;

constexpr int kCommandPrint = 32856;
constexpr int kCommandExport = 32785;

class UnreadablePageOutputTest : public OutputFixture {
protected:
    // The file question is static and would outlive the test, while the lambda set in the printing
    // test refers to a local variable of that test.
    void TearDown() override
    {
        PdfFilePrinter::SetFileQuestion({});
        OutputFixture::TearDown();
    }

    // A five-page job "Kapot" whose third page file is cut half-way, open,
    // with a square on every other page.
    void OpenJobWithACutThirdPage()
    {
        ASSERT_TRUE(Start());
        SetViewSize(kViewSize);
        AnswerNewJob(QStringLiteral("Kapot"), true, 5);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        ASSERT_EQ(Controller()->GetPageCount(), 5);
        // Pages count from 0 here, so the one left out, 2, is the third page. Each page is
        // selected before its square is placed.
        for (int page : {0, 1, 3, 4}) {
            ASSERT_TRUE(Controller()->SelectPage(static_cast<short>(page)));
            SquareOn(page, kRedSquare, kRed);
            ASSERT_TRUE(Controller()->SetModified(true));
        }
        ASSERT_TRUE(ChooseMenuItem(kCommandSave));
        std::string stored;
        std::string file;
        // The path is asked while the job is still open, and turned from its stored form into one
        // the file system accepts.
        ASSERT_TRUE(OpenJob()->GetPageAttr(2)->GetJobXmlFilePath(&stored)
                    && StoredPathToNative(JobFolder("Kapot"), stored, &file));
        // Opening another job takes Kapot out of use before its file is cut, so that opening it
        // again has to read the damaged file.
        AnswerNewJob(QStringLiteral("Zomer"), true, 1);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        const std::string text = testfiles::ReadFile(file);
        // Half of an XML file lacks its closing tags, so it cannot be parsed.
        ASSERT_TRUE(testfiles::WriteFile(file, text.substr(0, text.size() / 2)));
        JobMenu()->SetJobFileChooser([this](QWidget*) { return JobFile("Kapot"); });
        ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
        ASSERT_EQ(Controller()->GetPageCount(), 5);
        ASSERT_TRUE(OpenJob()->GetPageAttr(2)->IsUnreadable());
        // Opening the job already gives one message. It is checked and cleared here so that the
        // tests count only what printing or exporting adds.
        ASSERT_EQ(messages_.shown.size(), 1u);
        messages_.shown.clear();
    }

    void ExpectOneNoticeOfPageThree()
    {
        ASSERT_EQ(messages_.shown.size(), 1u);
        // The user sees pages counted from 1, so page index 2 is reported as 3.
        EXPECT_TRUE(messages_.shown.front().endsWith(QStringLiteral(": 3"))) << messages_.shown.front().toStdString();
        messages_.shown.clear();
    }
};

TEST_F(UnreadablePageOutputTest, PrintingToAPdfFileLeavesTheUnreadablePageOut)
{
    printers_->Remove(QStringLiteral("Kantoor"));
    printers_->SetDefault(QString());
    // An ASSERT inside the helper only returns from the helper; this wrapper makes the test stop
    // as well.
    ASSERT_NO_FATAL_FAILURE(OpenJobWithACutThirdPage());
    // Given without an extension; the file is expected under the same name with .pdf added.
    const QString file = QString::fromStdString(Path("printed")) + QStringLiteral("/kapot");
    PdfFilePrinter::SetFileQuestion([&](QWidget*, const QString&) { return file; });
    Commands()->Output().SetPrintDialogRunner([](CFLDlgPrint& dialog) {
        // Shows the dialog and presses its print button in code, then returns the result that a
        // user's click would have left.
        dialog.show();
        dialog.findChild<QPushButton*>(QStringLiteral("printButton"))->click();
        return dialog.result();
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandPrint));
    ExpectOneNoticeOfPageThree();
    const QString pdf = file + QStringLiteral(".pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(PdfField(pdf, "Pages"), QStringLiteral("4"));
    // PDF pages 1 to 4 hold job pages 1, 2, 4 and 5. Each must show its square, so a blank sheet
    // in place of the third page would be noticed.
    for (int page = 1; page <= 4; ++page)
        EXPECT_TRUE(ColourNear(PixelAt(PdfPage(pdf, page), Centre(kRedSquare)), kRed, 30)) << page;
}

TEST_F(UnreadablePageOutputTest, ExportingLeavesTheUnreadablePageOut)
{
    ASSERT_NO_FATAL_FAILURE(OpenJobWithACutThirdPage());
    const std::string folder = Path("out");
    // The range deliberately includes the unreadable page. File names keep the job's page numbers,
    // so 04 and 05 do not move up to fill the gap at 03.
    AnswerExportTo(folder, QStringLiteral("Kapot"), true, QStringLiteral("1-5"));
    ASSERT_TRUE(ChooseMenuItem(kCommandExport));
    ExpectOneNoticeOfPageThree();
    for (int page : {1, 2, 4, 5})
        EXPECT_TRUE(fs::exists(folder + "/Kapot0" + std::to_string(page) + ".JPG")) << page;
    EXPECT_FALSE(fs::exists(folder + "/Kapot03.JPG"));
}

// Without a group list that can be read, the photos the pages use still go
// out from their files.
TEST_F(UnreadablePageOutputTest, APageKeepsItsPhotoWhenTheGroupListCannotBeRead)
{
    ASSERT_TRUE(Start());
    SetViewSize(kViewSize);
    AnswerNewJob(QStringLiteral("Foto"), true, 1);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    PhotoOn(0, kPhotoFrame);
    ASSERT_TRUE(Controller()->SetModified(true));
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    AnswerNewJob(QStringLiteral("Zomer"), true, 1);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    // Written while the other job is open, so that opening Foto again meets a group list that
    // breaks off inside a tag.
    ASSERT_TRUE(testfiles::WriteFile(JobFolder("Foto") + "/ImageContents/groupinfo.xml", "<groupInfo><group"));
    JobMenu()->SetJobFileChooser([this](QWidget*) { return JobFile("Foto"); });
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    // The broken list must not keep the job from opening; without this check the export could run
    // on Zomer instead.
    ASSERT_EQ(OpenJob()->GetJobFilePath(), JobFile("Foto"));
    messages_.shown.clear();

    const std::string folder = Path("out");
    AnswerExportTo(folder, QStringLiteral("Foto"), true, QString());
    ASSERT_TRUE(ChooseMenuItem(kCommandExport));
    // Any message shown during the export fails the test, with its text as the explanation.
    for (const QString& shown : messages_.shown)
        ADD_FAILURE() << shown.toStdString();
    QImage picture(QString::fromStdString(folder + "/Foto01.JPG"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(ColourNear(PixelAt(picture, Centre(kPhotoFrame)), kYellow, 30));
}

}  // namespace
}  // namespace apptest
