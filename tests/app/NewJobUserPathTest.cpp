/*
 * Starts the program with its start dialog on and walks through four nested dialogs to a new job,
 * then closes the job and reads it back from its files. The answers are laid ready before
 * InitInstance is called, because that call does not return until the dialogs are done: runners
 * answer the start dialog, the page set-up and the user paper, and a timer answers the new-job
 * dialog. What the page set-up reported is kept in a local record and compared with the paper of
 * the reopened job.
 */
#include "AppFixture.h"

#include "app/shell/CFLDlgSplash.h"
#include "common/Preferences.h"
#include "dialogs/CFLDlgFreeMount.h"
#include "dialogs/CFLDlgUserDefined.h"
#include "model/CFLAttrPage.h"
#include "platform/files/SpecialFolders.h"
#include "storage/CFLWinJobMgr.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <filesystem>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// ASSERT cannot be used in a function that returns a value, so a missing child is reported by name
// and null goes back to the caller. The child is found by object name and widget type together, at
// any depth.
template <typename Widget>
Widget* Child(const QWidget& parent, const char* name)
{
    auto* child = parent.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

QStringList Items(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

using NewJobUserPathTest = AppFixture;

// From the start dialog to a free-layout job on a paper the user defines,
// with a picture background, and back from its files.
TEST_F(NewJobUserPathTest, AJobOnAUserPaperWithAPictureBackgroundComesBackAsMade)
{
    const std::string documents = platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Documents);
    ASSERT_FALSE(documents.empty());
    fs::create_directories(documents);
    const QString picture = QString::fromStdString(Path("achtergrond.jpg"));
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(200, 150, 90));
        ASSERT_TRUE(image.save(picture, "JPEG"));
    }
    CFLDlgFreeMount::SetUserPaperDialogRunner([](CFLDlgUserDefined& papers) {
        Child<QLineEdit>(papers, "nameEdit")->setText(QStringLiteral("Poster"));
        Child<QSpinBox>(papers, "widthEdit")->setValue(5000);
        Child<QSpinBox>(papers, "heightEdit")->setValue(7000);
        Child<QPushButton>(papers, "newButton")->click();
        Child<QPushButton>(papers, "closeButton")->click();
        return papers.result();
    });

    // Sizes in 0.01 inch: a poster of 50 x 70 inch.
    ASSERT_TRUE(SetUnitType(1));
    ASSERT_TRUE(SetDisplaySplash(1));
    // The program is put together step by step here, so that the start dialog's runner is in place
    // before InitInstance needs it.
    app_ = std::make_unique<CFolimoApp>();
    app_->SetInstanceFolder(QString::fromStdString(RunFolder()));
    app_->SetStartDialogRunner([](CFLDlgSplash& dialog) {
        dialog.GetNewJobButton()->click();
        return dialog.result();
    });
    bool setUp = false;
    JobPaperInfo chosen;
    // The timer fires once an event loop runs, which is the new-job dialog's own loop inside
    // InitInstance. An ASSERT in here leaves only this callback, so setUp tells the test
    // afterwards whether the page set-up was reached.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CFLDlgCreateNewJob*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetFolder().toStdString(), documents + "/Folimo2/Job");
        dialog->SetJobName(QStringLiteral("Affiche"));
        dialog->SetFolder(QString::fromStdString(Jobs()));
        dialog->SetPageSetupRunner([&](CFLDlgFreeMount& setup) {
            auto* papers = Child<QComboBox>(setup, "paperCombo");
            // Choosing the last entry brings in the paper that the user-paper runner enters, so
            // the box reads "Poster" straight afterwards.
            papers->setCurrentIndex(papers->count() - 1);
            EXPECT_EQ(papers->currentText(), QStringLiteral("Poster"));
            EXPECT_EQ(Items(*Child<QComboBox>(setup, "pageCountCombo")), (QStringList{"1", "2"}));
            EXPECT_FALSE(Child<QRadioButton>(setup, "doublePage")->isEnabled());
            Child<QComboBox>(setup, "pageCountCombo")->setCurrentIndex(1);
            Child<QCheckBox>(setup, "backgroundCheck")->setChecked(true);
            Child<QRadioButton>(setup, "imageRadio")->setChecked(true);
            Child<QLineEdit>(setup, "imagePath")->setText(picture);
            Child<QComboBox>(setup, "placementCombo")->setCurrentIndex(1);
            EXPECT_EQ(Child<QComboBox>(setup, "placementCombo")->currentText(), QStringLiteral("Inpassen"));
            setup.accept();
            setup.GetPaperInfo(&chosen);
            setUp = true;
            return setup.result() == QDialog::Accepted;
        });
        // The name, the folder and the page set-up runner have to be set before this call, which
        // uses them to make the job.
        dialog->accept();
    });
    ASSERT_TRUE(app_->InitInstance({}));
    CFLDlgFreeMount::SetUserPaperDialogRunner({});
    ASSERT_TRUE(setUp);
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_STREQ(OpenJob()->GetJobName(), "Affiche");
    EXPECT_EQ(chosen.sizeName, "Poster");

    std::string stored;
    ASSERT_TRUE(GetCustomPaperSize(1, &stored));
    // The backslashes are doubled, so the stored text holds a backslash and an n as two
    // characters, not a line break. rfind from position 0 tests only the beginning; the rest is
    // not checked.
    EXPECT_EQ(stored.rfind("1\\nPoster\\n", 0), 0u) << stored;

    // Reopened from its files, the job has what the page set-up gave it.
    CFLWinJobMgr* jobMgr = app_->GetDocument()->GetJobMgr();
    // The job is closed first so that the checks below look at what was written to its files and
    // not at the job still in memory.
    ASSERT_EQ(jobMgr->CloseJob(CFLJobController::GetExistingInstance(), true, true), kJobMgrOk);
    ASSERT_EQ(jobMgr->OpenJob(CFLJobController::GetExistingInstance(), JobFile("Affiche").c_str(), false), kJobMgrOk);
    const CFLAttrJob* job = OpenJob();
    ASSERT_NE(job, nullptr);
    ASSERT_NE(job->GetPaperInfo(), nullptr);
    EXPECT_EQ(*job->GetPaperInfo(), chosen);
    ASSERT_EQ(job->GetPageCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const BgInfo* background = job->GetPageAttr(i)->GetBackground();
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->bgType, kBgImage);
        EXPECT_EQ(background->indicate, kBgFit);
        // Only the extension is checked, so the job may keep the picture under another name or
        // folder than the one chosen.
        EXPECT_NE(background->imgPath.find(".jpg"), std::string::npos) << background->imgPath;
    }
}

}  // namespace
}  // namespace apptest
