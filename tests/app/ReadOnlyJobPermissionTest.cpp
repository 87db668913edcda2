#include "AppFixture.h"

#include "dialogs/CFLDlgSaveAsJob.h"
#include "support/FileBytes.h"
#include "support/PermissionTests.h"

#include <filesystem>

namespace apptest {
namespace {

namespace fs = std::filesystem;

constexpr int kCommandSaveAs = 32776;
constexpr int kReadOnlySaveAsQuestion = 38006;

// A job in a folder this user may read but not change, opened and edited by
// the user: Save never touches it and offers Save as instead.
class ReadOnlyJobPermissionTest : public AppFixture {
protected:
    void MakeJob()
    {
        ASSERT_TRUE(Start());
        AnswerNewJob(QStringLiteral("Zomer"), true, 3);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        ASSERT_NE(OpenJob(), nullptr);
        Quit();
    }

    // The next Save as dialog saves as `name` in `folder`.
    void AnswerSaveAs(const std::string& folder, const QString& name)
    {
        JobMenu()->SetSaveAsDialogRunner([folder, name](CFLDlgSaveAsJob& dialog) {
            dialog.SetFolderProbe([](const QString&) { return true; });
            QDir().mkpath(QString::fromStdString(folder));
            dialog.setDirectory(QString::fromStdString(folder));
            dialog.selectFile(name);
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        });
    }
};

TEST_F(ReadOnlyJobPermissionTest, AJobThatCannotBeSavedInPlaceOpensReadOnlyAndSaveOffersSaveAs)
{
    SKIP_WHEN_ROOT();
    struct Row {
        const char* what;
        bool wholeJob;
    };
    const Row rows[] = {{"the job folder read-only", true}, {"the parent read-only", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MakeJob();
        const std::string elsewhere = Path("Elders");
        const auto before = testfiles::FolderBytes(Jobs());
        {
            const testfiles::WriteRightsTaken readOnly({row.wholeJob ? JobFolder("Zomer") : Jobs()}, row.wholeJob);
            ASSERT_TRUE(Start({QString::fromStdString(JobFile("Zomer"))}));
            ASSERT_NE(OpenJob(), nullptr);
            EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Zomer (alleen-lezen) - Orbeck Folimo"));

            // Save, and Cancel in the question: nothing is written anywhere.
            ASSERT_TRUE(Controller()->SetModified(true));
            questions_.answers = {UserQuestions::kCancel};
            ASSERT_TRUE(ChooseMenuItem(kCommandSave));
            EXPECT_EQ(questions_.asked, std::vector<int>{kReadOnlySaveAsQuestion});
            EXPECT_TRUE(Controller()->IsModified());
            EXPECT_TRUE(messages_.shown.empty());

            // Save again, and OK: the job goes where the user chooses.
            questions_.asked.clear();
            questions_.answers = {UserQuestions::kOk};
            AnswerSaveAs(elsewhere, QStringLiteral("Kopie"));
            ASSERT_TRUE(ChooseMenuItem(kCommandSave));
            EXPECT_EQ(questions_.asked, std::vector<int>{kReadOnlySaveAsQuestion});
            EXPECT_TRUE(messages_.shown.empty());
            EXPECT_FALSE(Controller()->IsModified());
            EXPECT_STREQ(OpenJob()->GetJobFolder(), (elsewhere + "/Kopie.JOB").c_str());
            EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Kopie - Orbeck Folimo"));
            Quit();
            EXPECT_EQ(testfiles::FolderBytes(Jobs()), before) << "the original untouched, nothing beside it";
        }
        EXPECT_TRUE(fs::is_regular_file(elsewhere + "/Kopie.JOB/Kopie.JOF"));
        EXPECT_TRUE(fs::is_regular_file(elsewhere + "/Kopie.JOB/PageContents/002.JPF/pageThumbnail.jpg"));
        ASSERT_TRUE(Start({QString::fromStdString(elsewhere + "/Kopie.JOB/Kopie.JOF")}));
        ASSERT_NE(OpenJob(), nullptr);
        EXPECT_EQ(OpenJob()->GetPageCount(), 3);
        Quit();
        fs::remove_all(Jobs());
        fs::remove_all(elsewhere);
        fs::create_directories(Jobs());
        questions_.asked.clear();
    }
}

TEST_F(ReadOnlyJobPermissionTest, SaveAsIntoItsOwnReadOnlyFolderSaysItCannotBeSaved)
{
    SKIP_WHEN_ROOT();
    MakeJob();
    const auto before = testfiles::FolderBytes(Jobs());
    const testfiles::WriteRightsTaken readOnly({JobFolder("Zomer")}, true);
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Zomer"))}));
    ASSERT_TRUE(Controller()->SetModified(true));
    AnswerSaveAs(Jobs(), QStringLiteral("Zomer"));
    ASSERT_TRUE(ChooseMenuItem(kCommandSaveAs));
    EXPECT_TRUE(questions_.asked.empty());
    EXPECT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(Controller()->IsModified());
    Quit();
    EXPECT_EQ(testfiles::FolderBytes(Jobs()), before);
}

}  // namespace
}  // namespace apptest
