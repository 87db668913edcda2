#include "JobMgrFixture.h"

#include "common/StoredPath.h"
#include "model/commands/CFLCmdMove.h"
#include "storage/JobFolderStaging.h"
#include "support/RecordingDiskSync.h"

#include <sys/stat.h>

#include <functional>
#include <map>
#include <set>

using namespace jobmgrtest;

namespace {

ino_t Inode(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The files of one page folder, by the file each name leads to.
struct PageFiles {
    ino_t page = 0;
    ino_t picture = 0;
    bool operator==(const PageFiles&) const = default;
};

}  // namespace

// The three-page job saved and reopened; each case changes it one way and
// saves it again.
class JobSaveChangedPagesTest : public JobMgrFixture {
protected:
    void SetUp() override
    {
        JobMgrFixture::SetUp();
        MakeSavedJob();
    }

    std::string PageFolder(CFLPage* page) const
    {
        std::string stored;
        std::string file;
        if (!page->GetAttrPage()->GetJobXmlFilePath(&stored)
            || !StoredPathToNative(JobFolder("Zomer"), stored, &file))
            return {};
        return fs::path(file).parent_path().string();
    }

    // Every item of the page moved to the right by one recorded command, as
    // the editor's move does.
    void MoveItemsOf(int pageIndex, int dx)
    {
        ASSERT_TRUE(controller_->SelectPage(static_cast<short>(pageIndex)));
        ItemArray* items = nullptr;
        ASSERT_TRUE(OpenJob()->GetPage(pageIndex)->GetCurrentItemArray(&items));
        const std::vector<CFLAbstractTracker*> targets(items->begin(), items->end());
        std::unique_ptr<CFLAbstractCommand> command = std::make_unique<CFLCmdMove>(&targets, dx, 0);
        controller_->BindCommand(*command);
        ASSERT_EQ(command->Execute(), kCmdOk);
        ASSERT_EQ(controller_->AddCommand(command), kCmdOk);
    }

    // Every page folder of the open job with its files.
    std::map<std::string, PageFiles> Files() const
    {
        std::map<std::string, PageFiles> files;
        for (CFLPage* page : OpenJob()->GetPages()) {
            const std::string folder = PageFolder(page);
            files[folder] = {Inode(folder + "/pageInfo.JLX"), Inode(folder + "/pageThumbnail.jpg")};
        }
        return files;
    }

    // Saves and answers the page folders whose files were written anew.
    std::set<std::string> SaveAndListRewritten()
    {
        const std::map<std::string, PageFiles> before = Files();
        storage_.pageWrites = 0;
        EXPECT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
        std::set<std::string> rewritten;
        for (const auto& [folder, files] : Files()) {
            EXPECT_NE(files.page, 0u) << folder;
            EXPECT_NE(files.picture, 0u) << folder;
            const auto old = before.find(folder);
            if (old == before.end() || old->second != files) {
                EXPECT_TRUE(old == before.end() || (old->second.page != files.page && old->second.picture != files.picture))
                    << folder << ": a page is written whole or not at all";
                rewritten.insert(folder);
            }
        }
        EXPECT_EQ(storage_.pageWrites, static_cast<int>(rewritten.size()));
        return rewritten;
    }
};

TEST_F(JobSaveChangedPagesTest, OnlyThePagesChangedSinceTheLastSaveAreWritten)
{
    struct Row {
        const char* change;
        // Makes the change and answers the page it is to rewrite.
        std::function<CFLPage*()> make;
    };
    const std::vector<Row> rows{
        {"nothing", [&]() -> CFLPage* { return nullptr; }},
        {"a command",
         [&] {
             MoveItemsOf(2, 500);
             return OpenJob()->GetPage(2);
         }},
        {"a command undone after a save",
         [&] {
             // The move is saved while its command stays in the history, and
             // its undo changes the page again.
             MoveItemsOf(2, 500);
             storage_.pageWrites = 0;
             EXPECT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
             EXPECT_EQ(storage_.pageWrites, 1);
             if (controller_->GetUndoCount() == 0)
                 MoveItemsOf(2, 700);
             EXPECT_EQ(controller_->Undo(), kCmdOk);
             return OpenJob()->GetPage(2);
         }},
        {"a page move",
         [&] {
             CFLPage* first = OpenJob()->GetPage(0);
             EXPECT_EQ(controller_->MovePage(0, 3), 1);
             return first;
         }},
        {"a page background",
         [&] {
             BgInfo colour;
             colour.bgType = kBgColor;
             colour.color = ColorRGB{9, 8, 7};
             EXPECT_TRUE(mgr_->SetPageBackground(OpenJob(), OpenJob()->GetPage(0), &colour));
             return OpenJob()->GetPage(0);
         }},
        {"a new page",
         [&] {
             // With a background of its own: one without reads back as none.
             CFLAttrPage attributes;
             BgInfo colour;
             colour.bgType = kBgColor;
             colour.color = ColorRGB{4, 5, 6};
             attributes.SetBackground(&colour);
             EXPECT_TRUE(mgr_->AddPage(controller_, &attributes, 1));
             return OpenJob()->GetPage(OpenJob()->GetPageCount() - 1);
         }},
        {"a page picture lost on the disk",
         [&] {
             CFLPage* page = OpenJob()->GetPage(1);
             fs::remove(PageFolder(page) + "/pageThumbnail.jpg");
             return page;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        TearDown();
        SetUp();
        CFLPage* changed = row.make();
        const std::string edited = Describe(*OpenJob());
        const std::set<std::string> rewritten = SaveAndListRewritten();
        EXPECT_EQ(rewritten, changed ? std::set<std::string>{PageFolder(changed)} : std::set<std::string>{});
        // What was kept and what was written read back as the job that was saved.
        ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
        EXPECT_EQ(Describe(*OpenJob()), edited);
        // A saved page is unchanged again.
        EXPECT_TRUE(SaveAndListRewritten().empty());
    }
}

TEST_F(JobSaveChangedPagesTest, AFailedSaveLeavesItsPagesToBeWrittenByTheNext)
{
    MoveItemsOf(0, 500);
    const std::string edited = Describe(*OpenJob());
    storage_.failPageWrite = 0;
    storage_.pageWrites = 0;
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrPageFileNotWritten);
    storage_.failPageWrite = -1;
    // Undoing the failed save's steps may leave more pages to write, never
    // the changed one out.
    EXPECT_EQ(SaveAndListRewritten().count(PageFolder(OpenJob()->GetPage(0))), 1u);
    ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
    EXPECT_EQ(Describe(*OpenJob()), edited);
}

TEST_F(JobSaveChangedPagesTest, SaveAsWritesEveryPageOverFilesOfTheSameNames)
{
    // The new folder already holds a page folder by a name of this job's.
    const std::string stale = JobFolder("Winter") + "/PageContents/001.JPF";
    WriteFile(stale + "/pageInfo.JLX", "another job's page");
    WriteFile(stale + "/pageThumbnail.jpg", "another job's picture");
    CFLAttrJob target(jobs_.c_str(), "Winter", 0);
    ASSERT_TRUE(mgr_->CopyJobForSaveAs(OpenJob(), &target));
    storage_.pageWrites = 0;
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    EXPECT_EQ(storage_.pageWrites, 3);
    EXPECT_NE(ReadFile(stale + "/pageInfo.JLX"), "another job's page");
    EXPECT_NE(ReadFile(stale + "/pageThumbnail.jpg"), "another job's picture");
}

// A kill leaves the files as they are at that moment: at every point where
// the save waits for the disk, the jobs folder read after the next start's
// recovery is the job as last saved or as saved now, never a mix of the
// kept pages and the written ones.
TEST_F(JobSaveChangedPagesTest, AKillAtAnySyncOfTheSaveLeavesTheLastSavedJobOrTheNewOne)
{
    const std::string saved = Describe(*OpenJob());
    MoveItemsOf(2, 500);
    const std::string edited = Describe(*OpenJob());
    std::vector<fs::path> killedAt;
    {
        RecordingDiskSync sync;
        sync.onCall = [&](const RecordingDiskSync::Call&) {
            const fs::path copy = root_ + "/killed" + std::to_string(killedAt.size());
            fs::copy(jobs_, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
            killedAt.push_back(copy);
        };
        ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    }
    ASSERT_GT(killedAt.size(), 2u);
    for (const fs::path& jobs : killedAt) {
        SCOPED_TRACE(jobs.string());
        const std::string folder = (jobs / "Zomer.JOB").string();
        ASSERT_TRUE(JobFolderStaging::Recover(folder));
        ASSERT_EQ(mgr_->OpenJob(controller_, (folder + "/Zomer.JOF").c_str(), false), kJobMgrOk);
        const std::string read = Describe(*OpenJob());
        EXPECT_TRUE(read == saved || read == edited) << read;
    }
    // The last call, the parent's sync, comes after the swap.
    EXPECT_EQ(Describe(*OpenJob()), edited);
}
