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
constexpr unsigned kNoJobFileReason = 38004;
constexpr unsigned kNoRightsReason = 38010;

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

// A job folder this user may not enter is refused for want of rights, not
// as a folder without a job file, whether the job file or its folder is
// given.
TEST_F(ReadOnlyJobPermissionTest, AJobFolderWithoutAnyRightsIsRefusedForWantOfRights)
{
    SKIP_WHEN_ROOT();
    MakeJob();
    const QString reason = LoadString(kNoRightsReason);
    ASSERT_FALSE(reason.isEmpty());
    const std::string given[] = {JobFile("Zomer"), JobFolder("Zomer")};
    for (const std::string& path : given) {
        SCOPED_TRACE(path);
        fs::permissions(JobFolder("Zomer"), fs::perms::none);
        messages_.shown.clear();
        const bool started = Start({QString::fromStdString(path)});
        fs::permissions(JobFolder("Zomer"), fs::perms::owner_all);
        ASSERT_TRUE(started);
        EXPECT_EQ(OpenJob(), nullptr);
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_TRUE(messages_.shown[0].contains(reason)) << messages_.shown[0].toStdString();
        EXPECT_FALSE(messages_.shown[0].contains(LoadString(kNoJobFileReason))) << messages_.shown[0].toStdString();
        Quit();
    }
}

// A job this user may not read is refused for want of rights, whether it is
// opened from the command line or through File > Open, and nothing on disk
// changes: the job file itself unreadable, its folder given by its own path
// without any rights, and its folder without the right to enter it, given
// by the folder or by the job file.
TEST_F(ReadOnlyJobPermissionTest, AJobThatCannotBeReadIsRefusedForWantOfRightsAndLeftAsItWas)
{
    SKIP_WHEN_ROOT();
    MakeJob();
    const QString reason = LoadString(kNoRightsReason);
    ASSERT_FALSE(reason.isEmpty());
    const fs::perms listOnly = fs::perms::owner_read | fs::perms::owner_write;
    const struct {
        const char* what;
        std::string changed;
        fs::perms rights;
        std::string given;
    } rows[] = {
        {"job file without rights", JobFile("Zomer"), fs::perms::none, JobFile("Zomer")},
        {"job folder without rights, by its path", JobFolder("Zomer"), fs::perms::none, JobFolder("Zomer")},
        {"job folder that cannot be entered, by its path", JobFolder("Zomer"), listOnly, JobFolder("Zomer")},
        {"job folder that cannot be entered, by its job file", JobFolder("Zomer"), listOnly, JobFile("Zomer")},
    };
    const auto before = testfiles::FolderBytes(Jobs());
    for (const auto& row : rows) {
        for (const bool fromMenu : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (fromMenu ? ", File > Open" : ", command line"));
            const fs::perms had = fs::status(row.changed).permissions();
            if (fromMenu) {
                ASSERT_TRUE(Start());
            }
            messages_.shown.clear();
            fs::permissions(row.changed, row.rights);
            if (fromMenu) {
                JobMenu()->SetJobFileChooser([&](QWidget*) { return row.given; });
                EXPECT_TRUE(ChooseMenuItem(kCommandOpenJob));
            } else {
                EXPECT_TRUE(Start({QString::fromStdString(row.given)}));
            }
            const bool opened = OpenJob() != nullptr;
            Quit();
            fs::permissions(row.changed, had);
            EXPECT_FALSE(opened);
            ASSERT_EQ(messages_.shown.size(), 1u);
            EXPECT_TRUE(messages_.shown[0].contains(reason)) << messages_.shown[0].toStdString();
            EXPECT_EQ(testfiles::FolderBytes(Jobs()), before);
        }
    }
}

// The title says read-only while the folder is; once the user has given the
// rights back and a save has succeeded, it no longer does.
TEST_F(ReadOnlyJobPermissionTest, TheTitleDropsReadOnlyOnceTheFolderBecameWritableAndASaveSucceeded)
{
    SKIP_WHEN_ROOT();
    MakeJob();
    {
        const testfiles::WriteRightsTaken readOnly({JobFolder("Zomer")}, true);
        ASSERT_TRUE(Start({QString::fromStdString(JobFile("Zomer"))}));
        ASSERT_NE(OpenJob(), nullptr);
        EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Zomer (alleen-lezen) - Orbeck Folimo"));
    }
    ASSERT_TRUE(Controller()->SetModified(true));
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_TRUE(questions_.asked.empty());
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_FALSE(Controller()->IsModified());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Zomer - Orbeck Folimo"));
}

}  // namespace
}  // namespace apptest
