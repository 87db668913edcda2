/*
 * Checks what a save does when folder rights stand in its way, by narrowing real permissions on a
 * job in a temporary tree. The fixture makes job Zomer and leaves it modified, so each test starts
 * with a save due. One test runs the job manager's whole save, one asks
 * JobFolderAccess::CanSaveInPlace alone, and one follows a staging folder that cannot be emptied
 * through two saves and two opens. In the first two, scoped objects hold the rights back, so the
 * braces decide which checks see narrowed folders.
 */
#include "JobMgrFixture.h"

#include "storage/JobFolderAccess.h"
#include "support/PermissionTests.h"

using namespace jobmgrtest;
using testfiles::WriteRightsTaken;

namespace {

const fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

}  // namespace

// Folders this user may read but not change, made in a temporary tree.
class JobFolderPermissionTest : public JobMgrFixture {
protected:
    // The base SetUp has to run first, as it provides the manager and controller used here. The
    // changed comment and the modified flag give the tests something to save.
    void SetUp() override
    {
        JobMgrFixture::SetUp();
        MakeSavedJob();
        OpenJob()->SetComment("veranderd");
        ASSERT_TRUE(controller_->SetModified(true));
    }

    // Leftover(1) is ".Zomer.JOB.folimo-leftover-1" inside jobs_, a sibling of the job folder.
    std::string Leftover(int number) const
    {
        return jobs_ + "/.Zomer.JOB.folimo-leftover-" + std::to_string(number);
    }
};

TEST_F(JobFolderPermissionTest, AJobThatCannotBeSavedInPlaceIsRefusedBeforeAnythingIsWritten)
{
    // Root passes permission checks whatever the mode bits say, so the refusals expected below
    // would not occur.
    SKIP_WHEN_ROOT();
    struct Row {
        const char* what;
        std::vector<std::string> folders;
        bool recursive;
    };
    // Folders are relative to jobs_, so "." is the folder that holds the job. Each of the last
    // three rows narrows a single folder, to show that one is enough for a refusal.
    const std::vector<Row> rows{
        {"the whole job read-only", {"Zomer.JOB"}, true},
        {"only the job folder read-only", {"Zomer.JOB"}, false},
        {"a page folder read-only", {"Zomer.JOB/PageContents/001.JPF"}, false},
        {"the parent read-only", {"."}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Taken anew for each row, because the successful save at the end of the previous row may
        // have changed the bytes.
        const auto before = FolderBytes(jobs_);
        std::vector<fs::path> folders;
        for (const std::string& folder : row.folders)
            folders.push_back(fs::path(jobs_) / folder);
        {
            const WriteRightsTaken readOnly(folders, row.recursive);
            EXPECT_FALSE(JobFolderAccess::CanSaveInPlace(JobFolder("Zomer")));
            EXPECT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrFolderReadOnly);
            EXPECT_EQ(FolderBytes(jobs_), before) << "nothing swapped, nothing left beside the job";
            EXPECT_TRUE(mgr_->IsModified(controller_));
        }
        // The rights back, the same job saves as ever.
        EXPECT_TRUE(JobFolderAccess::CanSaveInPlace(JobFolder("Zomer")));
        ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
        EXPECT_EQ(Entries(jobs_), std::vector<std::string>{"Zomer.JOB"});
        // The save above succeeded, so the flag is set again for the next row, which expects the
        // job to be still modified after its refusal.
        ASSERT_TRUE(controller_->SetModified(true));
    }
}

namespace {

// Rights narrowed to `kept` while it lives, given back afterwards so that
// the temporary folder can be removed.
class RightsNarrowed {
public:
    RightsNarrowed(fs::path folder, fs::perms kept)
        : folder_(std::move(folder)), before_(fs::status(folder_).permissions())
    {
        // If this throws, the destructor does not run, and there is nothing to give back.
        fs::permissions(folder_, kept);
    }
    ~RightsNarrowed()
    {
        std::error_code ec;
        // The error_code overload keeps a failure from throwing out of the destructor, which would
        // end the program.
        fs::permissions(folder_, before_, ec);
    }
    RightsNarrowed(const RightsNarrowed&) = delete;
    RightsNarrowed& operator=(const RightsNarrowed&) = delete;

private:
    // Must stay declared before before_: members are initialised in this order, and before_ reads
    // the rights through folder_ because the parameter has been moved from.
    fs::path folder_;
    fs::perms before_;
};

}  // namespace

TEST_F(JobFolderPermissionTest, EveryFolderBelowTheJobCountsButNoLinkIsEntered)
{
    SKIP_WHEN_ROOT();
    const std::string job = JobFolder("Zomer");
    const std::string deep = job + "/PageContents/001.JPF/eigen/dieper";
    const std::string outside = root_ + "/elders";
    fs::create_directories(deep);
    fs::create_directories(outside + "/alleen-lezen");
    WriteFile(deep + "/notities.txt", "van de gebruiker");
    fs::create_directory_symlink(outside + "/alleen-lezen", job + "/PageContents/000.JPF/naar-alleen-lezen");
    fs::create_directory_symlink(outside, job + "/naar-elders");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec;
    // Stays narrowed for the whole test, so the first row can only pass if neither link is
    // followed to this folder.
    const RightsNarrowed outsideReadOnly(outside + "/alleen-lezen", readOnly);
    struct Row {
        const char* what;
        std::string folder;
        fs::perms kept;
        bool saves;
    };
    const fs::perms all = fs::perms::owner_all;
    // Read without execute gives names but no access to the entries; write and execute without
    // read gives access but no listing. Either one must refuse the save.
    const std::vector<Row> rows{
        {"every folder changeable, links to read-only folders", deep, all, true},
        {"a folder deep below a page read-only", deep, readOnly, false},
        {"a folder that cannot be listed", job + "/PageContents/001.JPF/eigen",
         fs::perms::owner_write | fs::perms::owner_exec, false},
        {"a folder that cannot be entered", job + "/PageContents/001.JPF/eigen",
         fs::perms::owner_read | fs::perms::owner_write, false},
        {"a folder of files only that cannot be listed", deep, fs::perms::owner_write | fs::perms::owner_exec,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const RightsNarrowed narrowed(row.folder, row.kept);
        EXPECT_EQ(JobFolderAccess::CanSaveInPlace(job), row.saves);
    }
    // A job folder not made yet is made by the save; a link in the job
    // folder's place is not one.
    EXPECT_TRUE(JobFolderAccess::CanSaveInPlace(JobFolder("Nieuw")));
    // The link leads to a job whose rights are back by now, so the refusal comes from the link
    // itself.
    fs::create_directory_symlink(job, JobFolder("Verwijzing"));
    EXPECT_FALSE(JobFolderAccess::CanSaveInPlace(JobFolder("Verwijzing")));
}

TEST_F(JobFolderPermissionTest, ALeftoverThatCannotBeRemovedIsSetAsideAndBlocksNoSave)
{
    SKIP_WHEN_ROOT();
    // What a save interrupted by a crash left, holding a folder this user
    // may not empty.
    const std::string staging = JobFolderStaging::StagingPathFor(JobFolder("Zomer"));
    WriteFile(staging + "/vast/Zomer.JOF", "half written");
    WriteFile(JobFolderStaging::OwnSaveMarkIn(staging), "");
    // Without write permission on "vast" its file cannot be deleted, yet the staging folder around
    // it can still be renamed within jobs_. The file has to be written before this.
    fs::permissions(staging + "/vast", kWrite, fs::perm_options::remove);

    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    EXPECT_FALSE(fs::exists(staging));
    ASSERT_TRUE(fs::is_directory(Leftover(1)));
    EXPECT_EQ(ReadFile(Leftover(1) + "/vast/Zomer.JOF"), "half written");
    // Every later save goes through too.
    OpenJob()->SetComment("nog eens");
    ASSERT_TRUE(controller_->SetModified(true));
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    EXPECT_EQ(Entries(jobs_), (std::vector<std::string>{".Zomer.JOB.folimo-leftover-1", "Zomer.JOB"}));

    // The next open says where it lies, once.
    messages_.shown.clear();
    ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_NE(messages_.shown[0].find(Leftover(1)), std::string::npos) << messages_.shown[0];
    EXPECT_STREQ(OpenJob()->GetComment(), "nog eens");

    // Once the user has given the rights back, the next open removes it
    // without a word.
    fs::permissions(Leftover(1) + "/vast", fs::perms::owner_write, fs::perm_options::add);
    // Drops the message of the previous open, which would otherwise fail the check for silence.
    messages_.shown.clear();
    ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(Entries(jobs_), std::vector<std::string>{"Zomer.JOB"});
}
