/*
 * Makes one step of a save or open go wrong and checks what is left on disk, in memory and in the
 * image database. SetUp saves a job, notes it as saved_, edits it, and notes the edits as edited_
 * and the untouched folder as files_. Tests then switch on a failure in the database, storage,
 * view, manager or disk sync, or plant what a crash leaves behind, and call SaveJob, SavePage or
 * OpenJob. ExpectNothingChanged compares everything with the three notes and ends by reopening the
 * job, which throws the edits away, so it belongs last.
 */
#include "JobMgrFixture.h"

#include "support/FileSizeLimit.h"
#include "support/RecordingDiskSync.h"
#include "storage/KeptAlbumNames.h"
#include "storage/SaveMarks.h"

#include <functional>
#include <set>

using namespace jobmgrtest;

// A saved job with changes that touch every step of the next save: the job
// file (comment), a page file (a new item), a new outside background and a
// pending photo.
class JobMgrFailureTest : public JobMgrFixture {
protected:
    // The order matters: saved_ must be taken before the first edit and edited_ after the last
    // one, or the two descriptions could not tell a kept edit from a lost one.
    void SetUp() override
    {
        JobMgrFixture::SetUp();
        MakeSavedJob();
        saved_ = Describe(*OpenJob());
        OpenJob()->SetComment("veranderd");
        Owned extra;
        extra.push_back(Figure({100, 100, 2000, 2000}));
        Place(*OpenJob()->GetPage(0), std::move(extra));
        WritePicture(library_ + "/other.jpg", QColor(0, 0, 200));
        const BgInfo background = ImageBackground(library_ + "/other.jpg");
        OpenJob()->GetPageAttr(2)->SetBackground(&background);
        WritePicture(OpenJob()->GetWorkFolder() + std::string("/ImageContents/new.jpg"), QColor(5, 5, 5));
        ASSERT_TRUE(controller_->SetModified(true));
        edited_ = Describe(*OpenJob());
        // The state of the job folder right before the save under test; every failed save is
        // measured against it.
        files_ = FolderBytes(JobFolder("Zomer"));
    }

    // The save failed as a whole: the folder, the job in memory and the
    // image database are as before it.
    void ExpectNothingChanged()
    {
        EXPECT_EQ(FolderBytes(JobFolder("Zomer")), files_);
        // Also rules out a staging or moved-aside folder left beside the job.
        EXPECT_EQ(Entries(jobs_), std::vector<std::string>{"Zomer.JOB"});
        ASSERT_TRUE(mgr_->HasJob(controller_));
        EXPECT_TRUE(mgr_->IsModified(controller_));
        // The edits must survive a failed save in memory, so that the user can try again.
        EXPECT_EQ(Describe(*OpenJob()), edited_);
        EXPECT_EQ(OpenJob()->GetJobFolder(), JobFolder("Zomer"));
        // The image database must point at the job's own folder again and not at the staging
        // folder of the save that failed.
        EXPECT_EQ(db_.committed, JobFolder("Zomer") + "/ImageContents");
        // Reopens from disk without saving, to show that the folder still loads as the old job.
        // The edits in memory are lost from here on.
        ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
        EXPECT_EQ(Describe(*OpenJob()), saved_);
    }

    std::string saved_;
    std::string edited_;
    std::map<std::string, std::string> files_;
};

// The rows switch on one failure each and give the code SaveJob must return for it. Failures of a
// page file, its picture and its background copy share one code, so the trace name tells them
// apart in a failed run.
TEST_F(JobMgrFailureTest, AFailureAtAnyStepLeavesTheJobFolderAsItWas)
{
    struct Row {
        const char* step;
        std::function<void()> inject;
        int code;
    };
    const std::vector<Row> rows{
        {"database commit", [this] { db_.failCommit = true; }, kJobMgrCommitFailed},
        {"database save", [this] { db_.failSave = true; }, kJobMgrImageDatabaseFailed},
        {"job file", [this] { storage_.failJobFile = true; }, kJobMgrJobFileNotWritten},
        {"page 0", [this] { storage_.failPageWrite = 0; }, kJobMgrPageFileNotWritten},
        {"page 1", [this] { storage_.failPageWrite = 1; }, kJobMgrPageFileNotWritten},
        {"page 2", [this] { storage_.failPageWrite = 2; }, kJobMgrPageFileNotWritten},
        {"page picture", [this] { owner_.view.failWriteFor = 1; }, kJobMgrPageFileNotWritten},
        {"background copy", [this] { mgr_->failCopies = true; }, kJobMgrPageFileNotWritten},
        {"exchange", [this] { mgr_->failSwap = true; }, kJobMgrSwapFailed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        // Each row needs a fresh job with unsaved edits, because ExpectNothingChanged reopened the
        // last one. The test framework calls SetUp before the body and TearDown after it, so this
        // pair in between keeps the calls balanced.
        TearDown();
        SetUp();
        // Comes after SetUp, which makes a saved job of its own and must not meet the failure.
        row.inject();
        // Restarts the count, so that failPageWrite = 1 means the second page written by this save
        // and is not shifted by pages written while the job was set up.
        storage_.pageWrites = 0;
        const int landed = db_.landedSaves;
        EXPECT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), row.code);
        EXPECT_FALSE(owner_.progressShown);
        EXPECT_EQ(db_.landedSaves, landed) << "moved photos stay where the user had them";
        // All switches are turned off before the check, which opens the job, and before the next
        // row. The value -1 stands for no page, since 0 is the first one.
        db_.failCommit = false;
        db_.failSave = false;
        storage_.failJobFile = false;
        storage_.failPageWrite = -1;
        owner_.view.failWriteFor = -1;
        mgr_->failCopies = false;
        mgr_->failSwap = false;
        ExpectNothingChanged();
    }
}

// Covers data that was written but could not be forced to disk. The code follows the step that
// syncs: the job file and a page's folder report their own failure, while PageContents and a page
// picture are synced late enough to count as a failed swap.
TEST_F(JobMgrFailureTest, ASyncThatFailsBeforeTheSwapLeavesTheJobAsItWas)
{
    struct Row {
        const char* step;
        const char* kind;
        // Whether the call on the path (below the staging folder) fails.
        std::function<bool(const std::string& staging, const std::string& path)> fails;
        int code;
    };
    // The job file is first written under a name with a changing end after ".part", so that row
    // compares a prefix; the others know the full path.
    const std::vector<Row> rows{
        {"job file data", "data",
         [](const std::string& staging, const std::string& path) { return path.rfind(staging + "/Zomer.JOF.part", 0) == 0; },
         kJobMgrJobFileNotWritten},
        {"page folder", "folder",
         [](const std::string& staging, const std::string& path) { return path == staging + "/PageContents/001.JPF"; },
         kJobMgrPageFileNotWritten},
        {"page contents folder", "folder",
         [](const std::string& staging, const std::string& path) { return path == staging + "/PageContents"; },
         kJobMgrSwapFailed},
        {"page picture", "data",
         [](const std::string& staging, const std::string& path) {
             return path == staging + "/PageContents/000.JPF/pageThumbnail.jpg";
         },
         kJobMgrSwapFailed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        TearDown();
        SetUp();
        {
            // Lives in this inner block so that the failing sync is gone before the job is opened
            // again below.
            RecordingDiskSync sync;
            const std::string staging = JobFolderStaging::StagingPathFor(JobFolder("Zomer"));
            sync.fails = [&](const RecordingDiskSync::Call& call) {
                return call.kind == row.kind && row.fails(staging, call.path);
            };
            EXPECT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), row.code);
            // Proves that the call meant to fail was really made. Without it, a save that failed
            // elsewhere with the same code would pass.
            EXPECT_TRUE(std::any_of(sync.calls.begin(), sync.calls.end(), sync.fails));
        }
        ExpectNothingChanged();
    }
}

TEST_F(JobMgrFailureTest, AFileSystemThatRefusesToGrowAFileMidSave)
{
    // Large enough for the image database's file, too small for a page file.
    int result = kJobMgrOk;
    {
        // The limit ends with this block; the checks afterwards must be free to write files again.
        const FileSizeLimit limit(600);
        result = mgr_->SaveJob(controller_, kJobSaveJob, &owner_);
    }
    // Which file reaches the limit first depends on the sizes, so any of these four steps may be
    // the one that fails. Success and a failed swap are not accepted.
    EXPECT_TRUE(result == kJobMgrJobFileNotWritten || result == kJobMgrPageFileNotWritten
                || result == kJobMgrCommitFailed || result == kJobMgrImageDatabaseFailed)
        << result;
    ExpectNothingChanged();
}

// A picture that cannot be drawn (failFor) is not the same as one that cannot be written
// (failWriteFor, which fails the save in the rows above): here the old picture is kept and the
// save succeeds.
TEST_F(JobMgrFailureTest, APageThatCannotBeDrawnKeepsItsPictureAndTheSaveGoesOn)
{
    const std::string picture = JobFolder("Zomer") + "/PageContents/001.JPF/pageThumbnail.jpg";
    const std::string before = ReadFile(picture);
    // An empty or missing picture would make the comparison after the save worthless.
    ASSERT_FALSE(before.empty());
    owner_.view.failFor = 1;
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    EXPECT_EQ(ReadFile(picture), before);
    EXPECT_FALSE(fs::exists(JobFolder("Zomer") + "/PageContents/001.JPF/~pageThumbnail.jpg"));
}

// A failed save must not mark anything as written. The second save gets no new edits, yet it has
// to bring the pending photo, the pages and the job file into the folder.
TEST_F(JobMgrFailureTest, TheSaveAfterAFailureWritesEverything)
{
    storage_.failPageWrite = 1;
    storage_.pageWrites = 0;
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrPageFileNotWritten);
    storage_.failPageWrite = -1;
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    EXPECT_TRUE(fs::exists(JobFolder("Zomer") + "/ImageContents/new.jpg"));
    const std::string written = Describe(*OpenJob());
    ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
    EXPECT_EQ(Describe(*OpenJob()), written);
}

// The mark file in the staging folder shows it to be the program's own unfinished save. It can
// therefore be deleted without a message, and the job opens in its last saved state.
TEST_F(JobMgrFailureTest, AStagingFolderLeftByACrashIsRemovedAtTheNextOpen)
{
    const std::string staging = JobFolderStaging::StagingPathFor(JobFolder("Zomer"));
    WriteFile(staging + "/Zomer.JOF", "half written");
    WriteFile(JobFolderStaging::OwnSaveMarkIn(staging), "");
    // Cleared so that the check at the end sees the messages of this open alone.
    messages_.shown.clear();
    ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_EQ(Describe(*OpenJob()), saved_);
    EXPECT_TRUE(messages_.shown.empty());
}

// A folder of the staging folder's name without the save's mark is not one
// the program can tell for its own unfinished save: it is kept beside the
// job under a plain name, and named.
TEST_F(JobMgrFailureTest, AStagingFolderWithoutTheSavesMarkIsKeptAndNamed)
{
    const std::string staging = JobFolderStaging::StagingPathFor(JobFolder("Zomer"));
    WriteFile(staging + "/Zomer.JOF", "someone's");
    messages_.shown.clear();
    ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
    EXPECT_FALSE(fs::exists(staging));
    // Index 1 is the first kept name, which is free here because nothing else was kept beside this
    // job.
    EXPECT_EQ(ReadFile(KeptAlbumNames::PathFor(JobFolder("Zomer"), KeptAlbumNames::Kind::kOld, 1) + "/Zomer.JOF"), "someone's");
    EXPECT_EQ(Describe(*OpenJob()), saved_);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_NE(messages_.shown[0].find(KeptAlbumNames::PathFor(JobFolder("Zomer"), KeptAlbumNames::Kind::kOld, 1)), std::string::npos) << messages_.shown[0];
}

// Sets up a stop between the two renames of a swap: the old job has been moved aside and nothing
// has taken its place. The open must put it back before it can read the job file.
TEST_F(JobMgrFailureTest, AJobMovedAsideByACrashIsPutBackAtTheNextOpen)
{
    const std::string aside = JobFolderStaging::MovedAsidePathFor(JobFolder("Zomer"));
    fs::rename(JobFolder("Zomer"), aside);
    ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
    EXPECT_FALSE(fs::exists(aside));
    EXPECT_EQ(FolderBytes(JobFolder("Zomer")), files_);
    EXPECT_EQ(Describe(*OpenJob()), saved_);
}

// The same token in both folders proves that they belong to one save, so the old folder really was
// replaced by the present job and may be deleted.
TEST_F(JobMgrFailureTest, AnOldFolderMovedAsideBesideANewJobIsRemovedAtTheNextSave)
{
    const std::string aside = JobFolderStaging::MovedAsidePathFor(JobFolder("Zomer"));
    fs::create_directories(aside);
    WriteFile(aside + "/Zomer.JOF", "the job before the last save");
    // The save that moved it aside put its own folder in the job's place.
    const std::string token = SaveMarks::NewToken();
    ASSERT_TRUE(SaveMarks::MarkOldFolder(aside, token));
    ASSERT_TRUE(SaveMarks::MarkStaging(JobFolder("Zomer"), token));
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    EXPECT_EQ(Entries(jobs_), std::vector<std::string>{"Zomer.JOB"});
    // The mark is of use only until the old folder has been dealt with, so the finished save
    // leaves none in the job.
    EXPECT_FALSE(fs::exists(JobFolderStaging::OwnSaveMarkIn(JobFolder("Zomer"))));
}

// The same beside a job folder whose mark is an earlier version's (no
// token), or another save's: the old folder is kept and named, never
// removed.
TEST_F(JobMgrFailureTest, AnOldFolderBesideAJobWithAnotherMarkIsKeptAtTheNextSave)
{
    const std::string aside = JobFolderStaging::MovedAsidePathFor(JobFolder("Zomer"));
    const std::string kept = KeptAlbumNames::PathFor(JobFolder("Zomer"), KeptAlbumNames::Kind::kOld, 1);
    for (const bool earlierVersion : {true, false}) {
        SCOPED_TRACE(earlierVersion ? "an earlier version's mark" : "another save's mark");
        fs::create_directories(aside);
        WriteFile(aside + "/Zomer.JOF", "the job before the last save");
        if (earlierVersion) {
            WriteFile(JobFolderStaging::OwnSaveMarkIn(JobFolder("Zomer")), "");
        } else {
            // Two separate calls give two different tokens, so the old folder cannot be tied to
            // the job beside it.
            ASSERT_TRUE(SaveMarks::MarkOldFolder(aside, SaveMarks::NewToken()));
            ASSERT_TRUE(SaveMarks::MarkStaging(JobFolder("Zomer"), SaveMarks::NewToken()));
        }
        messages_.shown.clear();
        ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
        EXPECT_EQ(ReadFile(kept + "/Zomer.JOF"), "the job before the last save");
        EXPECT_FALSE(fs::exists(JobFolderStaging::OwnSaveMarkIn(JobFolder("Zomer"))));
        // The next open names it.
        ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_NE(messages_.shown[0].find(kept), std::string::npos) << messages_.shown[0];
        EXPECT_EQ(Entries(jobs_), (std::vector<std::string>{fs::path(kept).filename().string(), "Zomer.JOB"}));
        // Frees the first kept name for the second pass, which expects the same path and exactly
        // two entries in the jobs folder.
        fs::remove_all(kept);
    }
}

// Three failures follow one another: a page of a set template, a single page template, and the
// exchange of a page template. The folder is compared once after all of them, as none may leave a
// trace.
TEST_F(JobMgrFailureTest, AFailedTemplateSaveLeavesTheTemplateFolderAsItWas)
{
    const std::string templates = root_ + "/Templates";
    const std::string setTemplate = templates + "/Bruiloft.STF";
    const std::string pageTemplate = templates + "/Blad.PTF";
    OpenJob()->GetTemplateAttr()->SetPath(CFLString(setTemplate.c_str()));
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveSetTemplate, &owner_), kJobMgrOk);
    // Page 0 gets a template of its own, while page 1 keeps the path inside the set template. The
    // end of the test checks both, since a failed save must not redirect either.
    OpenJob()->GetPageAttr(0)->GetTemplateAttr()->SetPath(CFLString(pageTemplate.c_str()));
    ASSERT_EQ(mgr_->SavePage(controller_, 0, kJobSavePageTemplate), kJobMgrOk);
    const auto files = FolderBytes(templates);
    std::string pagePath;
    ASSERT_TRUE(OpenJob()->GetPageAttr(1)->GetTemplateAttr()->GetPath(&pagePath));
    EXPECT_EQ(pagePath, setTemplate + "/PageContents/001.PTF");

    // Changes the template, so that a save that went through in part would differ from the files
    // noted above.
    OpenJob()->GetTemplateAttr()->SetComment(CFLString("anders"));
    storage_.failPageWrite = 2;
    storage_.pageWrites = 0;
    EXPECT_EQ(mgr_->SaveJob(controller_, kJobSaveSetTemplate, &owner_), kJobMgrPageFileNotWritten);
    // SavePage writes a single page, so its failure is set on the first write after the count is
    // restarted.
    storage_.failPageWrite = 0;
    storage_.pageWrites = 0;
    EXPECT_EQ(mgr_->SavePage(controller_, 0, kJobSavePageTemplate), kJobMgrPageFileNotWritten);
    mgr_->failSwap = true;
    EXPECT_EQ(mgr_->SavePage(controller_, 0, kJobSavePageTemplate), kJobMgrSwapFailed);

    EXPECT_EQ(FolderBytes(templates), files);
    EXPECT_EQ(Entries(templates), (std::vector<std::string>{"Blad.PTF", "Bruiloft.STF"}));
    std::string path;
    ASSERT_TRUE(OpenJob()->GetTemplateAttr()->GetPath(&path));
    EXPECT_EQ(path, setTemplate);
    ASSERT_TRUE(OpenJob()->GetPageAttr(1)->GetTemplateAttr()->GetPath(&path));
    EXPECT_EQ(path, pagePath);
    ASSERT_TRUE(OpenJob()->GetPageAttr(0)->GetTemplateAttr()->GetPath(&path));
    EXPECT_EQ(path, pageTemplate);
}
