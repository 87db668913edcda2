// "Catalogus afdrukken" in the template selection window: a set template of
// ten pages that the editor saved, printed twice on a printer that writes PDF
// files; the title heads the first sheet and every sheet of a copy holds up
// to nine framed thumbnails.

#include "OutputFixture.h"

#include "app/jobs/JobCommandIds.h"
#include "common/RegistryAccess.h"
#include "dialogs/CFLDlgSaveAsJob.h"
#include "dialogs/CFLDlgSaveAsTemplate.h"
#include "library/browsers/CFLJobThumbList.h"
#include "library/selection/CFLFrmSelectTmplt.h"
#include "library/selection/CFLVwSelectTmpltList.h"
#include "output/dialogs/CFLDlgPrintCatalog.h"
#include "output/dialogs/CopiesSpinBox.h"
#include "platform/files/SpecialFolders.h"
#include "support/WhenWindowShows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace apptest {
namespace {

namespace fs = std::filesystem;

class CatalogueUserPathTest : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        savedHome_ = qgetenv("HOME");
        qputenv("HOME", QByteArray::fromStdString(Path("home")));
        fs::create_directories(Path("home/Documents"));
        store_ = platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Documents)
            + "/Folimo2/Template/Set Template";
        WriteMachineString(kRegRootPath, "SETTEMPLATE_FOLDER", store_);
    }
    void TearDown() override
    {
        OutputFixture::TearDown();
        qputenv("HOME", savedHome_);
    }

    // Runs `user` in the template window once it shows, then closes it.
    void WhenWindowOpens(std::function<void(CFLVwSelectTmpltList&)> user)
    {
        WhenWindowShows<CFLFrmSelectTmplt>(
            [user](CFLFrmSelectTmplt& window) { user(*static_cast<CFLVwSelectTmpltList*>(window.ListView())); },
            &ran_);
    }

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
    QByteArray savedHome_;
};

TEST_F(CatalogueUserPathTest, TwoCopiesOfATenPageTemplatePrintFourSheetsTitledOnce)
{
    ASSERT_TRUE(Start());
    AnswerNewJob(QStringLiteral("Reis"), true, 10);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    JobMenu()->SetSaveAsDialogRunner([this](CFLDlgSaveAsJob& dialog) {
        if (auto* asTemplate = dynamic_cast<CFLDlgSaveAsTemplate*>(&dialog))
            asTemplate->SetConvertMode(CFLDlgSaveAsTemplate::kSetTemplate);
        dialog.SetFolderProbe([](const QString&) { return true; });
        dialog.setDirectory(QString::fromStdString(store_));
        dialog.selectFile(QStringLiteral("Reis"));
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandSaveAsTemplate));
    ASSERT_TRUE(fs::is_regular_file(store_ + "/Reis.STF/Reis.TOF"));

    bool printed = false;
    WhenWindowOpens([&](CFLVwSelectTmpltList& view) {
        CFLJobThumbList& list = *view.GetListCtrl();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.Model().rowCount() == 1 && !list.IsScanning(); }, 20000));
        list.selectionModel()->setCurrentIndex(list.Model().index(0), QItemSelectionModel::ClearAndSelect);
        ASSERT_TRUE(view.CatalogButton()->isEnabled());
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

}  // namespace
}  // namespace apptest
