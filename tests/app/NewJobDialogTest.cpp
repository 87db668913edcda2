#include "AppFixture.h"

#include "dialogs/CFLDlgCreateNewJob.h"
#include "dialogs/CFLDlgSelFolder.h"
#include "dialogs/PageSetupAnswer.h"
#include "model/CFLPaperInfoMgr.h"
#include "storage/CFLWinJobMgr.h"
#include "storage/JobFolderStaging.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// The dialog inside the running program, as the New job command makes it.
class NewJobDialogTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        MakeDialog(app_->GetDocument()->GetJobMgr());
    }
    void MakeDialog(CFLWinJobMgr* jobMgr)
    {
        dialog_ = std::make_unique<CFLDlgCreateNewJob>(Frame(), jobMgr, Frame()->GetJobOwner(), Frame());
        dialog_->SetPageSetupStep([this](QWidget*, PageSetupAnswer* answer) {
            ++pageSetups_;
            if (!answerPageSetup_)
                return false;
            answer->paper = JobPaperInfo{21000, 29700, "A4", kPaperPortrait, kViewSinglePage, 1};
            answer->pageCount = 2;
            return true;
        });
    }
    void TearDown() override
    {
        dialog_.reset();
        AppFixture::TearDown();
    }

    // Presses OK with the fields as given; true when the dialog ended.
    bool PressOk(const QString& name, const QString& folder)
    {
        dialog_->setResult(QDialog::Rejected);
        dialog_->SetJobName(name);
        dialog_->SetFolder(folder);
        dialog_->accept();
        return dialog_->result() == QDialog::Accepted;
    }

    QLineEdit* NameEdit() const
    {
        for (QLineEdit* edit : dialog_->findChildren<QLineEdit*>())
            if (edit->text() == dialog_->GetJobName())
                return edit;
        return nullptr;
    }

    std::unique_ptr<CFLDlgCreateNewJob> dialog_;
    bool answerPageSetup_ = true;
    int pageSetups_ = 0;
};

TEST_F(NewJobDialogTest, EachRefusedNameOrFolderShowsItsMessageAndKeepsTheDialogOpen)
{
    const QString jobs = QString::fromStdString(Jobs());
    struct Row {
        const char* what;
        QString name;
        QString folder;
        int message;
    };
    const Row rows[] = {
        {"no name", QString(), jobs, 20078},
        {"no folder", QStringLiteral("Taak"), QString(), 20075},
        {"folder too long", QStringLiteral("Taak"), jobs + QStringLiteral("/") + QString(200, u'x'), 20005},
        {"the root", QStringLiteral("Taak"), QStringLiteral("/"), 20057},
        {"a system folder", QStringLiteral("Taak"), QStringLiteral("/usr/share/folimo-test"), 20057},
        {"a relative folder", QStringLiteral("Taak"), QStringLiteral("Jobs/Taken"), 20076},
        {"a separator in the name", QStringLiteral("a:b"), jobs, 20053},
        {"a wildcard in the name", QStringLiteral("a*b"), jobs, 20053},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        messages_.shown.clear();
        EXPECT_FALSE(PressOk(row.name, row.folder));
        EXPECT_TRUE(messages_.Showed(row.message));
        EXPECT_EQ(messages_.shown.size(), 1u);
        EXPECT_FALSE(dialog_->IsCreated());
    }
    EXPECT_FALSE(fs::exists("/usr/share/folimo-test"));
    EXPECT_TRUE(fs::is_empty(Jobs()));
}

TEST_F(NewJobDialogTest, AMissingFolderIsMadeWithItsParents)
{
    ASSERT_TRUE(PressOk(QStringLiteral("Taak"), QString::fromStdString(Jobs() + "/een/twee")));
    EXPECT_TRUE(dialog_->IsCreated());
    EXPECT_TRUE(fs::is_regular_file(Jobs() + "/een/twee/Taak.JOB/Taak.JOF"));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(NewJobDialogTest, AnExistingJobIsReplacedOnlyAfterOk)
{
    const std::string old = JobFolder("Taak") + "/old.txt";
    fs::create_directories(JobFolder("Taak"));
    { std::ofstream(old) << "old"; }

    questions_.answers = {UserQuestions::kCancel};
    EXPECT_FALSE(PressOk(QStringLiteral("Taak"), QString::fromStdString(Jobs())));
    EXPECT_EQ(questions_.asked, std::vector<int>{20051});
    ASSERT_TRUE(NameEdit());
    EXPECT_EQ(NameEdit()->selectedText(), QStringLiteral("Taak"));
    EXPECT_EQ(pageSetups_, 0);
    EXPECT_TRUE(fs::exists(old));
    EXPECT_FALSE(dialog_->IsCreated());

    questions_.answers = {UserQuestions::kOk};
    ASSERT_TRUE(PressOk(QStringLiteral("Taak"), QString::fromStdString(Jobs())));
    EXPECT_TRUE(dialog_->IsCreated());
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::is_regular_file(JobFile("Taak")));
    EXPECT_FALSE(fs::exists(JobFolderStaging::MovedAsidePathFor(JobFolder("Taak"))));
}

TEST_F(NewJobDialogTest, TheNextDialogStartsInTheFolderLastUsed)
{
    const std::string folder = Jobs() + "/later";
    ASSERT_TRUE(PressOk(QStringLiteral("Taak"), QString::fromStdString(folder)));
    CFLDlgCreateNewJob next(Frame(), app_->GetDocument()->GetJobMgr(), Frame()->GetJobOwner());
    EXPECT_EQ(next.GetFolder().toStdString(), folder);
    EXPECT_EQ(next.GetJobName(), QStringLiteral("Untitled"));
}

TEST_F(NewJobDialogTest, BrowseTakesOnlyAFolderChosenWithOk)
{
    const std::string kept = Jobs() + "/kept";
    fs::create_directories(kept);
    const QString deleted = QString::fromStdString(kept + "/deleted");
    const struct {
        bool ok;
        std::string folder;
    } rows[] = {{true, kept}, {false, deleted.toStdString()}};
    for (const auto& row : rows) {
        dialog_->SetFolder(deleted);
        // The folder dialog runs modally: answer it once it is up.
        QTimer::singleShot(0, [&row] {
            auto* folders = qobject_cast<CFLDlgSelFolder*>(QApplication::activeModalWidget());
            ASSERT_TRUE(folders);
            if (row.ok)
                folders->accept();
            else
                folders->reject();
        });
        QPushButton* browse = nullptr;
        for (QPushButton* button : dialog_->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("&Bladeren..."))
                browse = button;
        ASSERT_TRUE(browse);
        browse->click();
        EXPECT_EQ(dialog_->GetFolder().toStdString(), row.folder) << row.ok;
    }
}

}  // namespace
}  // namespace apptest
