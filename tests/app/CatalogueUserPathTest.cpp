// "Catalogus afdrukken" in the template selection window: a set template of
// ten pages that the editor saved, printed twice on a printer that writes PDF
// files; the title heads the first sheet and every sheet of a copy holds up
// to nine framed thumbnails. On a machine without print queues the
// catalogue goes into a PDF file the user names.

#include "OutputFixture.h"
#include "TestHome.h"

#include "app/jobs/JobCommandIds.h"
#include "common/RegistryAccess.h"
#include "dialogs/CFLDlgSaveAsJob.h"
#include "dialogs/CFLDlgSaveAsTemplate.h"
#include "library/browsers/CFLJobThumbList.h"
#include "library/selection/CFLFrmSelectTmplt.h"
#include "library/selection/CFLVwSelectTmpltList.h"
#include "output/dialogs/CFLDlgPrintCatalog.h"
#include "output/dialogs/CopiesSpinBox.h"
#include "output/printing/PdfFilePrinter.h"
#include "support/WhenWindowShows.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <deque>
#include <functional>
#include <optional>

namespace apptest {
namespace {

namespace fs = std::filesystem;

class CatalogueUserPathTest : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        home_.emplace(Path("home"));
        store_ = TestHome::Documents() + "/Folimo2/Template/Set Template";
        WriteMachineString(kRegRootPath, "SETTEMPLATE_FOLDER", store_);
    }
    void TearDown() override
    {
        PdfFilePrinter::SetFileQuestion({});
        OutputFixture::TearDown();
    }

    // File > new job of `pages` A4 pages, saved as the set template `name`.
    // `dress` changes the job before it is saved.
    void SaveSetTemplate(const QString& name, int pages, const std::function<void()>& dress = {})
    {
        AnswerNewJob(name, true, pages);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        if (dress)
            dress();
        SaveAsSetTemplate(name, store_);
    }

    // Chooses the template `name` once the list shows `count` of them.
    static void ChooseTemplate(CFLVwSelectTmpltList& view, const QString& name, int count)
    {
        CFLJobThumbList& list = *view.GetListCtrl();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.Model().rowCount() == count && !list.IsScanning(); }, 20000));
        int row = -1;
        for (int i = 0; i < list.Model().rowCount(); ++i) {
            if (list.Model().GetText(i, 0) == name)
                row = i;
        }
        ASSERT_GE(row, 0);
        list.selectionModel()->setCurrentIndex(list.Model().index(row), QItemSelectionModel::ClearAndSelect);
        ASSERT_TRUE(view.CatalogButton()->isEnabled());
    }

    // One sheet in colour at 50 dpi.
    QImage ColourSheet(const QString& file, int page) const
    {
        const QString prefix = QString::fromStdString(Path("colour"));
        QProcess process;
        process.start(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"), QString::number(page),
                       QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), file, prefix});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return {};
        return QImage(prefix + QStringLiteral(".ppm"));
    }
    static QRgb PixelAtMm(const QImage& sheet, double xMm, double yMm)
    {
        return sheet.pixel(static_cast<int>(xMm / 25.4 * 50), static_cast<int>(yMm / 25.4 * 50)) | 0xFF000000u;
    }

    // Runs `user` in the template window once it shows, then closes it.
    void WhenWindowOpens(std::function<void(CFLVwSelectTmpltList&)> user)
    {
        WhenWindowShows<CFLFrmSelectTmplt>(
            [user](CFLFrmSelectTmplt& window) { user(*static_cast<CFLVwSelectTmpltList*>(window.ListView())); },
            &ran_);
    }

    // One sheet at 50 dpi, grey, hairlines one pixel wide.
    QImage Sheet(const QString& file, int page) const
    {
        const QString prefix = QString::fromStdString(Path("sheet"));
        QProcess process;
        process.start(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"), QStringLiteral("-aaVector"),
                       QStringLiteral("no"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                       QString::number(page), QStringLiteral("-singlefile"), file, prefix});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return {};
        return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
    }
    static bool DarkIn(const QImage& sheet, double leftMm, double topMm, double widthMm, double heightMm)
    {
        const auto px = [](double mm) { return static_cast<int>(mm / 25.4 * 50); };
        for (int y = px(topMm); y <= px(topMm + heightMm) && y < sheet.height(); ++y)
            for (int x = px(leftMm); x <= px(leftMm + widthMm) && x < sheet.width(); ++x)
                if (qGray(sheet.pixel(x, y)) < 100)
                    return true;
        return false;
    }

    std::string store_;
    bool ran_ = false;

private:
    std::optional<TestHome> home_;
};

TEST_F(CatalogueUserPathTest, TwoCopiesOfATenPageTemplatePrintFourSheetsTitledOnce)
{
    ASSERT_TRUE(Start());
    SaveSetTemplate(QStringLiteral("Reis"), 10);

    bool printed = false;
    WhenWindowOpens([&](CFLVwSelectTmpltList& view) {
        ChooseTemplate(view, QStringLiteral("Reis"), 1);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CFLDlgPrintCatalog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QLineEdit* copies = dialog->findChild<CopiesSpinBox*>(QStringLiteral("copiesEdit"))->findChild<QLineEdit*>();
            copies->clear();
            QTest::keyClicks(copies, QStringLiteral("2"));
            printed = true;
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("printButton")), Qt::LeftButton);
        });
        QTest::mouseClick(view.CatalogButton(), Qt::LeftButton);
    });
    questions_.answers = {UserQuestions::kOk};
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenTemplate));
    ASSERT_TRUE(ran_);
    ASSERT_TRUE(printed);

    const QString pdf = printers_->OutputFile(QStringLiteral("Kantoor"));
    EXPECT_EQ(PdfField(pdf, "Pages"), QStringLiteral("4"));
    EXPECT_EQ(PdfField(pdf, "Title"), QStringLiteral("Orbeck Folimo - Reis"));
    // The fake printer prints the whole A4 sheet: the title at (15, 10) mm,
    // the cells from (15, 20) mm every 60 mm across and 80 mm down.
    const QImage first = Sheet(pdf, 1);
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(DarkIn(first, 15, 10, 40, 6));
    EXPECT_FALSE(DarkIn(Sheet(pdf, 3), 15, 10, 40, 6));
    for (int cell = 0; cell < 9; ++cell) {
        const double left = 15 + 60 * (cell % 3);
        const double top = 20 + 80 * (cell / 3);
        // The frame's top edge, and the caption below the box.
        EXPECT_TRUE(DarkIn(first, left, top - 0.5, 50, 1)) << cell;
        EXPECT_TRUE(DarkIn(first, left + 10, top + 52, 30, 4.5)) << cell;
    }
}

// The machine has no print queue: "PDF-bestand" asks for the file, a
// cancelled question leaves the dialog open without a word, and the named
// file holds both copies of the catalogue on A4 sheets of nine cells.
TEST_F(CatalogueUserPathTest, WithoutPrintQueuesTheCatalogueGoesIntoTheNamedPdfFile)
{
    printers_->Remove(QStringLiteral("Kantoor"));
    printers_->SetDefault(QString());
    ASSERT_TRUE(Start());
    SaveSetTemplate(QStringLiteral("Bruiloft"), 2);
    // Page 1 of "Zomer" is red over most of its area.
    SaveSetTemplate(QStringLiteral("Zomer"), 12, [this] { SquareOn(0, {1000, 1000, 20000, 28700}, kRed); });

    const QString file = QString::fromStdString(Path("printed")) + QStringLiteral("/catalogus");
    std::deque<QString> answers = {QString(), file};
    int asked = 0;
    PdfFilePrinter::SetFileQuestion([&](QWidget*, const QString&) {
        ++asked;
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    });
    QStringList listed;
    bool stayedOpen = false;
    WhenWindowOpens([&](CFLVwSelectTmpltList& view) {
        ChooseTemplate(view, QStringLiteral("Zomer"), 2);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CFLDlgPrintCatalog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* list = dialog->findChild<QComboBox*>(QStringLiteral("printerList"));
            for (int i = 0; i < list->count(); ++i)
                listed << list->itemText(i);
            QLineEdit* copies = dialog->findChild<CopiesSpinBox*>(QStringLiteral("copiesEdit"))->findChild<QLineEdit*>();
            copies->clear();
            QTest::keyClicks(copies, QStringLiteral("2"));
            auto* print = dialog->findChild<QPushButton*>(QStringLiteral("printButton"));
            QTest::mouseClick(print, Qt::LeftButton);
            stayedOpen = dialog->isVisible() && messages_.shown.empty();
            QTest::mouseClick(print, Qt::LeftButton);
        });
        QTest::mouseClick(view.CatalogButton(), Qt::LeftButton);
    });
    questions_.answers = {UserQuestions::kOk};
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenTemplate));
    ASSERT_TRUE(ran_);

    EXPECT_EQ(listed, QStringList{QStringLiteral("PDF-bestand")});
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(stayedOpen) << "a cancelled file question prints nothing and says nothing";
    EXPECT_TRUE(messages_.shown.empty());
    const QString pdf = file + QStringLiteral(".pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // Twelve pages at nine a sheet, twice.
    EXPECT_EQ(PdfField(pdf, "Pages"), QStringLiteral("4"));
    EXPECT_TRUE(PdfField(pdf, "Page size").endsWith(QStringLiteral("(A4)"))) << PdfField(pdf, "Page size").toStdString();
    EXPECT_EQ(PdfField(pdf, "Title"), QStringLiteral("Orbeck Folimo - Zomer"));

    // The sheet is the whole A4 page: page 1's thumbnail in the first cell,
    // at (15, 20) mm, a portrait page fitted into 50 mm and centred; the
    // second cell, 60 mm to the right, holds an empty page.
    for (int sheet : {1, 3}) {
        const QImage image = ColourSheet(pdf, sheet);
        ASSERT_FALSE(image.isNull()) << sheet;
        EXPECT_TRUE(ColourNear(PixelAtMm(image, 15 + 25, 20 + 25), kRed, 40)) << sheet;
        EXPECT_TRUE(ColourNear(PixelAtMm(image, 15 + 60 + 25, 20 + 25), kWhite, 40)) << sheet;
        EXPECT_TRUE(ColourNear(PixelAtMm(image, 15 + 3, 20 + 25), kWhite, 40)) << "beside the fitted page, " << sheet;
    }
}

}  // namespace
}  // namespace apptest
