#include "JobMgrFixture.h"

#include "common/StoredPath.h"
#include "model/commands/CFLCmdMove.h"
#include "storage/JobFolderStaging.h"
#include "support/FolderOnAnotherFileSystem.h"
#include "support/RecordingDiskSync.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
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

namespace {

// Whether any call of the save went through a staging of the whole folder.
bool StagedWhole(const RecordingDiskSync& sync)
{
    return std::any_of(sync.calls.begin(), sync.calls.end(), [](const RecordingDiskSync::Call& call) {
        return call.path.find(".folimo-staging") != std::string::npos;
    });
}

// The names below a folder, files and folders, without their bytes.
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& [name, bytes] : FolderBytes(folder))
        names.insert(name);
    return names;
}

}  // namespace

// The edits a save in place meets, each on the saved three-page job (pages
// 0 and 2 with an image background each, page 1 with a colour).
class JobSaveInPlaceTest : public JobSaveChangedPagesTest {
protected:
    struct Edit {
        const char* name;
        std::function<void()> make;
    };

    std::vector<Edit> Edits()
    {
        const auto newPage = [this] {
            CFLAttrPage attributes;
            BgInfo colour;
            colour.bgType = kBgColor;
            colour.color = ColorRGB{4, 5, 6};
            attributes.SetBackground(&colour);
            EXPECT_TRUE(mgr_->AddPage(controller_, &attributes, 1));
        };
        return {
            {"the job's comment", [this] { OpenJob()->SetComment("anders"); }},
            {"a page changed", [this] { MoveItemsOf(2, 500); }},
            {"a page deleted", [this] { EXPECT_EQ(controller_->DeletePage(1), kCmdOk); }},
            {"a page with its own background deleted", [this] { EXPECT_EQ(controller_->DeletePage(0), kCmdOk); }},
            {"a page moved", [this] { EXPECT_EQ(controller_->MovePage(0, 3), 1); }},
            {"a page added", newPage},
            {"a page deleted and one added",
             [this, newPage] {
                 EXPECT_EQ(controller_->DeletePage(1), kCmdOk);
                 newPage();
             }},
        };
    }

    std::string Zomer() const { return JobFolder("Zomer"); }
};

TEST_F(JobSaveInPlaceTest, ASaveInPlaceWritesAndSyncsOnlyWhatChanged)
{
    {
        // Nothing but the job file: it alone is written and synced.
        OpenJob()->SetComment("anders");
        RecordingDiskSync sync;
        ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
        const std::vector<std::string> data = sync.PathsOf("data");
        ASSERT_EQ(data.size(), 1u);
        EXPECT_EQ(fs::path(data[0]).parent_path(), fs::path(Zomer()));
        EXPECT_EQ(fs::path(data[0]).filename().string().rfind("Zomer.JOF", 0), 0u) << data[0];
        EXPECT_EQ(sync.PathsOf("folder"), std::vector<std::string>{Zomer()});
    }
    {
        // One page: no file or folder of another page is synced.
        MoveItemsOf(2, 500);
        const std::string changed = fs::path(PageFolder(OpenJob()->GetPage(2))).filename().string();
        RecordingDiskSync sync;
        ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
        EXPECT_FALSE(StagedWhole(sync));
        // What was written is on the disk before the record that puts it in
        // place: the page's files and folder, their parent, the job file.
        const std::string update = JobFolderStaging::UpdatePathFor(Zomer());
        const std::string pageFolder = update + "/PageContents/" + changed;
        const auto record = std::find(sync.calls.begin(), sync.calls.end(), RecordingDiskSync::Call{"folder", jobs_});
        ASSERT_NE(record, sync.calls.end());
        for (const RecordingDiskSync::Call& written :
             {RecordingDiskSync::Call{"data", pageFolder + "/pageInfo.JLX"}, RecordingDiskSync::Call{"data", pageFolder + "/pageThumbnail.jpg"},
              RecordingDiskSync::Call{"folder", pageFolder}, RecordingDiskSync::Call{"folder", update + "/PageContents"},
              RecordingDiskSync::Call{"data", update + "/Zomer.JOF"}, RecordingDiskSync::Call{"folder", update}}) {
            EXPECT_NE(std::find(sync.calls.begin(), record, written), record) << written.kind << " " << written.path;
        }
        // ...and the job's own folders after the steps.
        for (const std::string& folder : {Zomer() + "/PageContents", Zomer()}) {
            EXPECT_NE(std::find(record, sync.calls.end(), RecordingDiskSync::Call{"folder", folder}), sync.calls.end())
                << folder;
        }
        for (const RecordingDiskSync::Call& call : sync.calls) {
            for (CFLPage* page : OpenJob()->GetPages()) {
                const std::string other = fs::path(PageFolder(page)).filename().string();
                if (other != changed) {
                    EXPECT_EQ(call.path.find(other), std::string::npos) << call.kind << " " << call.path;
                }
            }
        }
    }
    EXPECT_EQ(Entries(jobs_), std::vector<std::string>{"Zomer.JOB"});
}

// The folder a save in place leaves is the one a save of the whole folder
// leaves (a photo list with changes is saved whole), and reads back the same.
TEST_F(JobSaveInPlaceTest, EveryEditLeavesTheFolderASaveOfTheWholeFolderLeaves)
{
    for (const Edit& edit : Edits()) {
        SCOPED_TRACE(edit.name);
        std::set<std::string> names[2];
        std::string read[2];
        for (const bool whole : {false, true}) {
            TearDown();
            SetUp();
            edit.make();
            db_.modified = whole;
            const std::string edited = Describe(*OpenJob());
            RecordingDiskSync sync;
            ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
            EXPECT_EQ(StagedWhole(sync), whole);
            names[whole] = Names(Zomer());
            EXPECT_EQ(Entries(jobs_), std::vector<std::string>{"Zomer.JOB"});
            ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
            read[whole] = Describe(*OpenJob());
            EXPECT_EQ(read[whole], edited);
        }
        EXPECT_EQ(names[false], names[true]);
        EXPECT_EQ(read[false], read[true]);
    }
}

TEST_F(JobSaveInPlaceTest, AKillAtAnySyncOfASaveInPlaceLeavesTheLastSavedJobOrTheNewOne)
{
    for (const Edit& edit : Edits()) {
        SCOPED_TRACE(edit.name);
        TearDown();
        SetUp();
        const std::string saved = Describe(*OpenJob());
        edit.make();
        const std::string edited = Describe(*OpenJob());
        const std::set<std::string> savedNames = Names(Zomer());
        std::vector<fs::path> killedAt;
        {
            RecordingDiskSync sync;
            sync.onCall = [&](const RecordingDiskSync::Call&) {
                const fs::path copy = root_ + "/killed" + std::to_string(killedAt.size());
                fs::copy(jobs_, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
                killedAt.push_back(copy);
            };
            ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
            ASSERT_FALSE(StagedWhole(sync));
        }
        ASSERT_FALSE(killedAt.empty());
        bool sawOld = false;
        bool sawNew = false;
        for (const fs::path& jobs : killedAt) {
            SCOPED_TRACE(jobs.string());
            const std::string folder = (jobs / "Zomer.JOB").string();
            ASSERT_EQ(mgr_->OpenJob(controller_, (folder + "/Zomer.JOF").c_str(), false), kJobMgrOk);
            const std::string read = Describe(*OpenJob());
            EXPECT_TRUE(read == saved || read == edited) << read;
            sawOld = sawOld || read == saved;
            sawNew = sawNew || read == edited;
            // What the save left beside the job and in it is gone.
            EXPECT_EQ(Entries(jobs), std::vector<std::string>{"Zomer.JOB"});
            EXPECT_EQ(Names(folder), read == edited ? Names(Zomer()) : savedNames);
        }
        EXPECT_EQ(Describe(*OpenJob()), edited);
        // The syncs before the commit point and after it were both met.
        EXPECT_TRUE(sawOld);
        EXPECT_TRUE(sawNew);
    }
}

// Caught at the moment its record is on the disk, a save is finished from
// whichever of the record's steps a crash stopped it at, half-way through
// replacing a page folder included.
TEST_F(JobSaveInPlaceTest, ALeftOverRecordIsFinishedFromAnyStep)
{
    MoveItemsOf(2, 500);
    ASSERT_EQ(controller_->DeletePage(0), kCmdOk);
    const std::string edited = Describe(*OpenJob());
    const std::string record = JobFolderStaging::UpdateRecordPathFor(Zomer());
    const fs::path atRecord = root_ + "/atRecord";
    {
        RecordingDiskSync sync;
        sync.onCall = [&](const RecordingDiskSync::Call& call) {
            if (call.kind == "folder" && call.path == jobs_ && fs::exists(record) && !fs::exists(atRecord))
                fs::copy(jobs_, atRecord, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        };
        ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    }
    const std::set<std::string> editedNames = Names(Zomer());
    ASSERT_TRUE(fs::exists(atRecord));
    // The steps as the record lists them, each taken as a crash leaves it.
    std::vector<std::string> lines;
    std::ifstream in(atRecord / fs::path(record).filename());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_GE(lines.size(), 5u) << "a page, the job file, a page dropped and its background";
    const fs::path update = atRecord / fs::path(JobFolderStaging::UpdatePathFor(Zomer())).filename();
    const auto take = [&](const fs::path& jobs, const std::string& line, bool half) {
        const fs::path job = jobs / "Zomer.JOB";
        const fs::path written = jobs / update.filename();
        if (line.rfind("replace ", 0) == 0) {
            const std::string relative = line.substr(8);
            if (fs::is_directory(job / relative))
                fs::remove_all(job / relative);
            if (!half)
                fs::rename(written / relative, job / relative);
        } else if (line.rfind("drop ", 0) == 0 && !half) {
            fs::remove_all(job / line.substr(5));
        }
    };
    int cases = 0;
    for (std::size_t taken = 0; taken + 1 < lines.size(); ++taken) {
        for (const bool half : {false, true}) {
            SCOPED_TRACE(std::to_string(taken) + (half ? " and half the next" : ""));
            const fs::path jobs = root_ + "/case" + std::to_string(cases++);
            fs::copy(atRecord, jobs, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
            for (std::size_t i = 1; i <= taken; ++i)
                take(jobs, lines[i], false);
            if (half)
                take(jobs, lines[taken + 1], true);
            const std::string folder = (jobs / "Zomer.JOB").string();
            ASSERT_EQ(mgr_->OpenJob(controller_, (folder + "/Zomer.JOF").c_str(), false), kJobMgrOk);
            EXPECT_EQ(Describe(*OpenJob()), edited);
            EXPECT_EQ(Entries(jobs), std::vector<std::string>{"Zomer.JOB"});
            EXPECT_EQ(Names(folder), editedNames);
        }
    }
}

// A sync that fails before the record is written leaves the job as it was
// and nothing beside it; the next save goes through.
TEST_F(JobSaveInPlaceTest, ASyncThatFailsBeforeTheRecordLeavesTheJobAsItWas)
{
    std::size_t calls = 0;
    std::size_t recordCall = 0;
    {
        MoveItemsOf(2, 500);
        RecordingDiskSync sync;
        ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
        calls = sync.calls.size();
        const auto parent = std::find(sync.calls.begin(), sync.calls.end(), RecordingDiskSync::Call{"folder", jobs_});
        ASSERT_NE(parent, sync.calls.end());
        recordCall = static_cast<std::size_t>(parent - sync.calls.begin());
    }
    ASSERT_LT(recordCall, calls);
    for (std::size_t failing = 0; failing <= recordCall; ++failing) {
        SCOPED_TRACE(failing);
        TearDown();
        SetUp();
        const std::string saved = Describe(*OpenJob());
        const auto files = FolderBytes(Zomer());
        MoveItemsOf(2, 500);
        {
            RecordingDiskSync sync;
            std::size_t index = 0;
            sync.fails = [&](const RecordingDiskSync::Call&) { return index++ == failing; };
            EXPECT_NE(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
        }
        EXPECT_EQ(FolderBytes(Zomer()), files);
        EXPECT_EQ(Entries(jobs_), std::vector<std::string>{"Zomer.JOB"});
        ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
        ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
        EXPECT_NE(Describe(*OpenJob()), saved);
    }
}

// A save that begins by finishing one a crash left, and leaves a step of it
// undone (a folder of the job that is a mount point now), names that step
// when it ends, not only at the next open; the open after it does not name
// it again.
TEST_F(JobSaveInPlaceTest, ASaveThatRanARecoveryNamesTheStepsItLeftUndone)
{
    const std::string mounted = Zomer() + "/PageContents/999.JPF";
    WriteFile(mounted + "/pageInfo.JLX", "on the mount");
    WriteFile(JobFolderStaging::UpdatePathFor(Zomer()) + "/.folimo-put/ImageContents/extra.jpg", "photo");
    WriteFile(JobFolderStaging::UpdateRecordPathFor(Zomer()),
              "folimo-update 1\nput ImageContents/extra.jpg\ndrop PageContents/999.JPF\nend\n");
    const FolderOnAnotherFileSystem mount(mounted);
    OpenJob()->SetComment("anders");
    messages_.shown.clear();
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_NE(messages_.shown.front().find(mounted), std::string::npos) << messages_.shown.front();
    EXPECT_EQ(ReadFile(mounted + "/pageInfo.JLX"), "on the mount");
    EXPECT_EQ(ReadFile(Zomer() + "/ImageContents/extra.jpg"), "photo");
    EXPECT_EQ(Entries(jobs_), std::vector<std::string>{"Zomer.JOB"});

    messages_.shown.clear();
    ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
    EXPECT_TRUE(messages_.shown.empty());
}
