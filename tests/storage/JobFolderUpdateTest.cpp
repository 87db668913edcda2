/*
 * Tests how an update to a saved job folder is finished, refused or ignored, using real files in a
 * temporary folder. Some tests plant a record and an update folder beside the job, as a stopped
 * save leaves them, then run Recover and compare folder contents byte for byte. Others drive
 * JobFolderUpdate in its working order: Begin, new files written into the update and put folders,
 * Put and Drop, then Commit. Simulated mounts and refused renames last as long as the objects that
 * make them, so scopes decide which calls meet the failure.
 */
#include "storage/JobFolderStaging.h"
#include "storage/JobFolderUpdate.h"
#include "storage/MountCrossingSteps.h"

#include "support/FileBytes.h"
#include "support/FolderOnAnotherFileSystem.h"
#include "support/ScopedMount.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testfiles::FolderBytes;
using testfiles::WriteFile;

namespace {

// Looks at the entry itself and does not follow a link, so a planted link counts as present even
// when its target is gone. An error other than a missing entry also counts as present, which makes
// the EXPECT_FALSE checks fail rather than pass by mistake.
bool Present(const fs::path& path)
{
    // Passing the error code picks the overload that reports failure instead of throwing, so a
    // missing entry is an ordinary answer here.
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// A saved job and, beside the jobs folder, a folder of someone else's files
// that a planted record tries to reach.
class JobFolderUpdateTest : public ::testing::Test {
protected:
    // Gives the files distinct texts, so that a lost, swapped or half-carried file shows up in a
    // byte comparison. Nothing is created at record_ or update_: a test plants those itself or
    // lets JobFolderUpdate make them.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path().toStdString();
        job_ = root_ + "/Jobs/Zomer.JOB";
        outside_ = root_ + "/Outside";
        WriteFile(job_ + "/Zomer.JOF", "old job");
        WriteFile(job_ + "/PageContents/000.JPF/pageInfo.JLX", "old 0");
        WriteFile(job_ + "/PageContents/001.JPF/pageInfo.JLX", "old 1");
        WriteFile(job_ + "/PageContents/MasterContents/bg.jpg", "background");
        // This page has the same path below Outside as page 001 has below the job. A link to
        // Outside planted in the update folder therefore resolves to a real page folder if it is
        // followed.
        WriteFile(outside_ + "/PageContents/001.JPF/pageInfo.JLX", "someone else's page");
        WriteFile(outside_ + "/victim", "someone else's file");
        // Both paths come from the staging class itself, so the tests plant their files where
        // Recover looks for them.
        record_ = JobFolderStaging::UpdateRecordPathFor(job_);
        update_ = JobFolderStaging::UpdatePathFor(job_);
    }

    // Removes the whole tree when the fixture is destroyed, which is after the mounts and updates
    // local to a test body are gone.
    QTemporaryDir dir_;
    std::string root_;
    std::string job_;
    std::string outside_;
    std::string record_;
    std::string update_;
};

}  // namespace

// Each row plants one bad record or one bad link, and the whole update must then count for
// nothing: no step is taken, the record and update folder are removed, and Recover still reports
// success. The rows run one after another on the same job, which works because a correct recovery
// leaves the job as it found it.
TEST_F(JobFolderUpdateTest, ARecordThatNamesAnythingButPlainPathsBelowTheJobIsIgnoredWhole)
{
    // The link rows use this well-formed text, so the link is the one thing wrong with them. If it
    // were accepted, the drop of page 000 would show in the comparison of the job folder even
    // where the replace did nothing.
    const std::string valid = "folimo-update 1\nreplace PageContents/001.JPF\ndrop PageContents/000.JPF\nend\n";
    struct Row {
        const char* record;
        // Plants what the row needs beside the job.
        std::function<void()> plant;
    };
    // The lambdas capture the fixture and locals by reference and run inside this test body, so
    // everything they refer to is still alive.
    std::vector<Row> rows{
        {"a parent's name", [&] { WriteFile(record_, "folimo-update 1\ndrop PageContents/../../../Outside\nend\n"); }},
        {"a parent's name to replace",
         [&] {
             WriteFile(update_ + "/PageContents/x", "new");
             // Counted from Jobs/Zomer.JOB, the first ".." gives Jobs and the second gives the
             // root, so this path ends at Outside/victim, a file that really exists.
             WriteFile(record_, "folimo-update 1\nreplace ../../Outside/victim\nend\n");
         }},
        {"an absolute path", [&] { WriteFile(record_, "folimo-update 1\ndrop " + outside_ + "/victim\nend\n"); }},
        {"a top folder of the job", [&] { WriteFile(record_, "folimo-update 1\ndrop PageContents\nend\n"); }},
        {"a backslash", [&] { WriteFile(record_, "folimo-update 1\ndrop PageContents\\001.JPF\nend\n"); }},
        {"no end", [&] { WriteFile(record_, "folimo-update 1\ndrop PageContents/001.JPF\n"); }},
        {"another kind of record", [&] { WriteFile(record_, "folimo-update 2\ndrop PageContents/001.JPF\nend\n"); }},
        {"an unknown step", [&] { WriteFile(record_, "folimo-update 1\nmove PageContents/001.JPF\nend\n"); }},
        {"a parent's name to put",
         [&] {
             WriteFile(update_ + "/.folimo-put/ImageContents/x", "new");
             // The path starts with a folder name that belongs in a job, so a check of the first
             // name alone would accept it. The ".." parts after it lead out of the job folder.
             WriteFile(record_, "folimo-update 1\nput ImageContents/../../Outside/victim\nend\n");
         }},
        {"a file put beside the job file",
         [&] {
             // The file to put exists and its name is plain, so the refusal must come from the
             // place it would go: directly in the job folder rather than below one of its folders.
             WriteFile(update_ + "/.folimo-put/Zomer.JOF", "new");
             WriteFile(record_, "folimo-update 1\nput Zomer.JOF\nend\n");
         }},
        {"a link as the file put",
         [&] {
             fs::create_directories(update_ + "/.folimo-put/PageContents");
             // The target is an existing regular file, so a check that follows links would see
             // nothing odd about it.
             fs::create_symlink(outside_ + "/victim", update_ + "/.folimo-put/PageContents/x");
             WriteFile(record_, "folimo-update 1\nput PageContents/x\nend\n");
         }},
        {"a link as the put folder",
         [&] {
             fs::create_directories(update_);
             // Here the link sits one level higher: the put folder itself leads to Outside, and
             // every path looked up through it would be read there.
             fs::create_symlink(outside_, update_ + "/.folimo-put");
             WriteFile(record_, "folimo-update 1\nput PageContents/victim\nend\n");
         }},
        {"a link as the record",
         [&] {
             WriteFile(root_ + "/planted", valid);
             // The record's text would pass when read through the link. create_symlink throws when
             // the name is taken, so this row also depends on the rows before it having had their
             // record removed.
             fs::create_symlink(root_ + "/planted", record_);
         }},
        {"a link as the update folder",
         [&] {
             WriteFile(record_, valid);
             // This row and the two after it put the link one level deeper each time: the update
             // folder, its PageContents, then 001.JPF. Followed, all three end at
             // Outside/PageContents/001.JPF, so a check of a single level would let two of them
             // through.
             fs::create_symlink(outside_, update_);
         }},
        {"a link on the way in the update folder",
         [&] {
             WriteFile(record_, valid);
             fs::create_directories(update_);
             fs::create_symlink(outside_ + "/PageContents", update_ + "/PageContents");
         }},
        {"a link as the new folder",
         [&] {
             WriteFile(record_, valid);
             fs::create_directories(update_ + "/PageContents");
             fs::create_symlink(outside_ + "/PageContents/001.JPF", update_ + "/PageContents/001.JPF");
         }},
    };
    // Taken once before the loop, so a change made by one row also fails the rows after it.
    const auto job = FolderBytes(job_);
    const auto outside = FolderBytes(outside_);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.record);
        row.plant();
        // An ignored record is not a failed recovery; the result must be true, or a planted file
        // could keep the job from being opened or saved.
        EXPECT_TRUE(JobFolderUpdate::Recover(job_));
        EXPECT_EQ(FolderBytes(job_), job);
        // For the link rows this also shows that the cleaning up removed the link and did not
        // empty the folder it points to.
        EXPECT_EQ(FolderBytes(outside_), outside);
        EXPECT_FALSE(Present(record_));
        EXPECT_FALSE(Present(update_));
        // The staging's recovery, which every open and save runs, leaves it
        // alone the same way.
        row.plant();
        EXPECT_TRUE(JobFolderStaging::Recover(job_));
        EXPECT_EQ(FolderBytes(job_), job);
        EXPECT_EQ(FolderBytes(outside_), outside);
        EXPECT_FALSE(Present(record_));
        EXPECT_FALSE(Present(update_));
    }
}

// Shows that the record decides what an update folder is worth. The first half has no record, so
// the new files are thrown away and the job stays old; the second half plants the same files with
// a record, and every listed step is carried out.
TEST_F(JobFolderUpdateTest, ARecordIsFinishedAndAnUpdateFolderWithoutOneIsDropped)
{
    WriteFile(update_ + "/Zomer.JOF", "new job");
    WriteFile(update_ + "/PageContents/001.JPF/pageInfo.JLX", "new 1");
    WriteFile(update_ + "/PageContents/002.JPF/pageInfo.JLX", "new 2");
    const auto old = FolderBytes(job_);
    EXPECT_TRUE(JobFolderUpdate::Recover(job_));
    EXPECT_EQ(FolderBytes(job_), old);
    EXPECT_FALSE(Present(update_));

    // Planted again because the first recovery removed the update folder with everything in it.
    WriteFile(update_ + "/Zomer.JOF", "new job");
    WriteFile(update_ + "/PageContents/001.JPF/pageInfo.JLX", "new 1");
    WriteFile(update_ + "/PageContents/002.JPF/pageInfo.JLX", "new 2");
    // No step names this file, so it must come through untouched beside the photos that are put
    // and dropped.
    WriteFile(job_ + "/ImageContents/Originals/kept.jpg", "kept");
    WriteFile(job_ + "/ImageContents/Originals/turned.jpg", "as it was");
    WriteFile(job_ + "/ImageContents/Originals/trashed.jpg", "trashed");
    WriteFile(update_ + "/.folimo-put/ImageContents/Originals/turned.jpg", "turned");
    WriteFile(update_ + "/.folimo-put/ImageContents/Originals/new.jpg", "new photo");
    WriteFile(update_ + "/.folimo-put/ImageContents/imageinfo.xml", "new list");
    // The first photo file of a folder the job has no folder for yet.
    WriteFile(update_ + "/.folimo-put/ImageContents/Thumbnails/first.jpg", "first");
    // The steps cover the cases in turn: a page that exists (001) and one that is new (002), a put
    // over an existing photo, a put of a new one and a put into a missing folder. The drops take a
    // whole page folder, a background file and a photo.
    WriteFile(record_, "folimo-update 1\nreplace PageContents/001.JPF\nreplace PageContents/002.JPF\n"
                       "put ImageContents/Originals/turned.jpg\nput ImageContents/Originals/new.jpg\n"
                       "put ImageContents/imageinfo.xml\nput ImageContents/Thumbnails/first.jpg\n"
                       "replace Zomer.JOF\ndrop PageContents/000.JPF\ndrop PageContents/MasterContents/bg.jpg\n"
                       "drop ImageContents/Originals/trashed.jpg\nend\n");
    EXPECT_TRUE(JobFolderUpdate::Recover(job_));
    // Comparing the complete map also catches leftovers, which checks of single files would miss.
    // Folders appear with a trailing slash and empty text. MasterContents is still listed although
    // its one file was dropped: dropping a file leaves its folder, while dropping 000.JPF removes
    // the folder itself.
    EXPECT_EQ(FolderBytes(job_), (std::map<std::string, std::string>{
                                     {"ImageContents/", ""},
                                     {"ImageContents/Originals/", ""},
                                     {"ImageContents/Originals/kept.jpg", "kept"},
                                     {"ImageContents/Originals/new.jpg", "new photo"},
                                     {"ImageContents/Originals/turned.jpg", "turned"},
                                     {"ImageContents/Thumbnails/", ""},
                                     {"ImageContents/Thumbnails/first.jpg", "first"},
                                     {"ImageContents/imageinfo.xml", "new list"},
                                     {"PageContents/", ""},
                                     {"PageContents/001.JPF/", ""},
                                     {"PageContents/001.JPF/pageInfo.JLX", "new 1"},
                                     {"PageContents/002.JPF/", ""},
                                     {"PageContents/002.JPF/pageInfo.JLX", "new 2"},
                                     {"PageContents/MasterContents/", ""},
                                     {"Zomer.JOF", "new job"},
                                 }));
    EXPECT_FALSE(Present(record_));
    EXPECT_FALSE(Present(update_));
}

// The part file must be built on the name of a job file that is really there. Zomer.JOF exists, so
// Zomer.JOF.part123456 goes; notes.txt is no job file and Other.JOF does not exist, so their part
// files stay.
TEST_F(JobFolderUpdateTest, OnlyAJobFileAWriterLeftHalfWrittenIsRemoved)
{
    WriteFile(job_ + "/Zomer.JOF.part123456", "half");
    WriteFile(job_ + "/notes.txt.part12", "the user's");
    WriteFile(job_ + "/Other.JOF.part7", "no job file of that name");
    EXPECT_TRUE(JobFolderStaging::Recover(job_));
    EXPECT_FALSE(Present(job_ + "/Zomer.JOF.part123456"));
    EXPECT_TRUE(Present(job_ + "/notes.txt.part12"));
    EXPECT_TRUE(Present(job_ + "/Other.JOF.part7"));
}

// A save whose steps the record cannot carry is refused at the commit,
// before anything is recorded: the job stays byte for byte as it was and
// nothing is left beside it, so that the caller can save it whole.
TEST_F(JobFolderUpdateTest, AStepTheRecordCannotCarryIsRefusedBeforeAnythingChanges)
{
    // This photo is dropped in every row and is also the file put in the last one, so it has to
    // exist from the start.
    WriteFile(job_ + "/ImageContents/Originals/a.jpg", "photo");
    fs::create_directories(job_ + "/ImageContents/Other");
    // The target is relative to the link's own folder and so stays inside the job. The row that
    // uses it is refused because a link is on the way, not because the path leaves the job.
    fs::create_directory_symlink("Other", job_ + "/ImageContents/Linked");
    struct Row {
        const char* what;
        // The path below the job folder, as a put line of the record would give it; the new file
        // is written at the same path below the put folder.
        std::string put;
        // The folder taken for a mount point, if any.
        std::string mountPoint;
    };
    // A record holds one step to a line, so the name with a line feed would be split: "put
    // ImageContents/Originals/a" and then a line "b.jpg", which is no step at all.
    const std::vector<Row> rows{
        {"a tab in a name", "ImageContents/Originals/a\tb.jpg", ""},
        {"a line feed in a name", "ImageContents/Originals/a\nb.jpg", ""},
        {"five names deep", "ImageContents/Originals/x/y/a.jpg", ""},
        {"a link on the way", "ImageContents/Linked/a.jpg", ""},
        {"a folder on another file system", "ImageContents/Originals/a.jpg", job_ + "/ImageContents/Originals"},
    };
    const auto before = FolderBytes(job_);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Stays null for the rows without a mount. It is declared before the update so that it is
        // still in force when the update is destroyed at the end of the pass.
        const std::unique_ptr<FolderOnAnotherFileSystem> mount
            = row.mountPoint.empty() ? nullptr : std::make_unique<FolderOnAnotherFileSystem>(row.mountPoint);
        JobFolderUpdate update(job_);
        ASSERT_TRUE(update.Begin({"PageContents/001.JPF"}, {"PageContents/000.JPF"}));
        // Replaced, as the writers do: the folder begins as links of the
        // job's files, the job file as a link to the job's.
        for (const std::string file : {"/PageContents/001.JPF/pageInfo.JLX", "/Zomer.JOF"}) {
            // The link has to go first: writing through it could change the job's own file, and
            // the comparison with the state before would then fail for a reason that has nothing
            // to do with Commit.
            fs::remove(update.UpdateFolder() + file);
            WriteFile(update.UpdateFolder() + file, "new");
        }
        WriteFile(update.PutFolder() + "/" + row.put, "new photo");
        update.Put(row.put);
        // An ordinary step in most rows. It shows that one step the record cannot carry refuses
        // the whole save, and that the other steps are not taken without it.
        update.Drop("ImageContents/Originals/a.jpg");
        EXPECT_EQ(update.Commit("Zomer.JOF"), JobFolderUpdate::Outcome::kCannotCarry);
        EXPECT_EQ(FolderBytes(job_), before);
        EXPECT_FALSE(Present(record_));
        EXPECT_FALSE(Present(update_));
        if (mount) {
            // Zero means the check found the other file system beforehand and no rename had to
            // fail first to discover it.
            EXPECT_EQ(mount->crossings, 0);
        }
    }
}

namespace {

// A mount made after the save checked its steps: the check sees one file
// system, the renames fail across as the system fails them.
class MountedAfterTheCheck : public FolderOnAnotherFileSystem {
public:
    using FolderOnAnotherFileSystem::FolderOnAnotherFileSystem;
    bool OnOneFileSystem(const std::string&, const std::string&) override { return true; }
};

// Names below the job that the carrying left beside its entries.
std::vector<std::string> CarriedCopies(const std::string& job)
{
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(job)) {
        // Calling rfind with position 0 tests for a prefix, so the marker counts at the start of a
        // name and not in the middle. The iterator goes down through the job's folders, because a
        // copy lies beside the entry it was made for.
        if (entry.path().filename().string().rfind(".folimo-carried-", 0) == 0)
            left.push_back(entry.path().string());
    }
    return left;
}

}  // namespace

// A record whose renames fail across a mount (made after the save checked
// its steps) never blocks the job: the next open finishes each step on the
// mount of the job's entry, the job is the new one whole, nothing is left
// beside it, and the next save lands.
TEST_F(JobFolderUpdateTest, ARecordWhoseRenamesFailAcrossAMountIsFinishedAndTheNextSaveLands)
{
    WriteFile(job_ + "/ImageContents/Originals/turned.jpg", "as it was");
    WriteFile(job_ + "/ImageContents/Originals/trashed.jpg", "trashed");
    WriteFile(update_ + "/Zomer.JOF", "new job");
    WriteFile(update_ + "/PageContents/001.JPF/pageInfo.JLX", "new 1");
    WriteFile(update_ + "/.folimo-put/ImageContents/Originals/turned.jpg", "turned");
    WriteFile(update_ + "/.folimo-put/ImageContents/Originals/new.jpg", "new photo");
    WriteFile(update_ + "/.folimo-put/ImageContents/imageinfo.xml", "new list");
    const std::string record = "folimo-update 1\nreplace PageContents/001.JPF\n"
                               "put ImageContents/Originals/turned.jpg\nput ImageContents/Originals/new.jpg\n"
                               "put ImageContents/imageinfo.xml\nreplace Zomer.JOF\n"
                               "drop PageContents/000.JPF\ndrop ImageContents/Originals/trashed.jpg\nend\n";
    // The new job whole: 000.JPF and trashed.jpg are gone, and bg.jpg is still there because no
    // step names it.
    const std::map<std::string, std::string> saved{
        {"ImageContents/", ""},
        {"ImageContents/Originals/", ""},
        {"ImageContents/Originals/new.jpg", "new photo"},
        {"ImageContents/Originals/turned.jpg", "turned"},
        {"ImageContents/imageinfo.xml", "new list"},
        {"PageContents/", ""},
        {"PageContents/001.JPF/", ""},
        {"PageContents/001.JPF/pageInfo.JLX", "new 1"},
        {"PageContents/MasterContents/", ""},
        {"PageContents/MasterContents/bg.jpg", "background"},
        {"Zomer.JOF", "new job"},
    };
    {
        MountedAfterTheCheck mount(job_ + "/ImageContents/Originals");
        WriteFile(record_, record);
        // The pages were put in place before the stop; the photos were not.
        ASSERT_EQ(platform::EntryMoves::Current().Rename(update_ + "/PageContents/001.JPF",
                                                        job_ + "/PageContents/001.JPF.tmp"),
                  0);
        // The old page folder is removed first, since a rename onto a folder that is not empty
        // fails. After the next line the record still lists page 001 while its new folder is no
        // longer in the update folder, so the recovery must take that step as already done instead
        // of failing on it.
        fs::remove_all(job_ + "/PageContents/001.JPF");
        fs::rename(job_ + "/PageContents/001.JPF.tmp", job_ + "/PageContents/001.JPF");
        EXPECT_TRUE(JobFolderStaging::Recover(job_));
        // Guards the test itself: without a rename that really met the mount, the checks below
        // would pass without the copying ever having been used.
        EXPECT_GT(mount.crossings, 0);
        EXPECT_EQ(FolderBytes(job_), saved);
        EXPECT_FALSE(Present(record_));
        EXPECT_FALSE(Present(update_));
        EXPECT_TRUE(CarriedCopies(job_).empty());
        // An empty list means every step was finished, so the next open has nothing to name.
        EXPECT_TRUE(MountCrossingSteps::TakeUnfinished(job_).empty());

        // The next save of a page lands in place.
        JobFolderUpdate update(job_);
        // This save runs while the simulated mount is still in force, but its page and job file
        // lie outside Originals.
        ASSERT_TRUE(update.Begin({"PageContents/001.JPF"}));
        for (const std::string file : {"/PageContents/001.JPF/pageInfo.JLX", "/Zomer.JOF"}) {
            fs::remove(update.UpdateFolder() + file);
            WriteFile(update.UpdateFolder() + file, "newer");
        }
        EXPECT_EQ(update.Commit("Zomer.JOF"), JobFolderUpdate::Outcome::kLanded);
        EXPECT_EQ(testfiles::ReadFile(job_ + "/PageContents/001.JPF/pageInfo.JLX"), "newer");
        EXPECT_FALSE(Present(record_));
    }

    // The same mount met by the save's own carrying: it lands.
    MountedAfterTheCheck mount(job_ + "/ImageContents/Originals");
    JobFolderUpdate update(job_);
    // No page is replaced this time, so the job file is the one link that has to be swapped for a
    // new file.
    ASSERT_TRUE(update.Begin({}));
    fs::remove(update.UpdateFolder() + "/Zomer.JOF");
    WriteFile(update.UpdateFolder() + "/Zomer.JOF", "newest");
    // The job already has new.jpg from the recovery above, so this put must replace a file on the
    // far side of the mount, while the drop below removes one there.
    WriteFile(update.PutFolder() + "/ImageContents/Originals/new.jpg", "newer photo");
    update.Put("ImageContents/Originals/new.jpg");
    update.Drop("ImageContents/Originals/turned.jpg");
    // The caller sees an ordinary landed save; that files had to be carried across the mount is
    // not reported as a separate outcome.
    EXPECT_EQ(update.Commit("Zomer.JOF"), JobFolderUpdate::Outcome::kLanded);
    EXPECT_GT(mount.crossings, 0);
    EXPECT_EQ(testfiles::ReadFile(job_ + "/ImageContents/Originals/new.jpg"), "newer photo");
    EXPECT_FALSE(Present(job_ + "/ImageContents/Originals/turned.jpg"));
    EXPECT_FALSE(Present(record_));
    EXPECT_FALSE(Present(update_));
    EXPECT_TRUE(CarriedCopies(job_).empty());
}

// A step whose entry is a mount point is never taken: the mount keeps its
// files, the other steps are finished, the record goes, and the step is
// named for the next open.
TEST_F(JobFolderUpdateTest, ARecordedStepOnAMountPointIsLeftUndoneAndNamed)
{
    WriteFile(update_ + "/PageContents/001.JPF/pageInfo.JLX", "new 1");
    WriteFile(update_ + "/Zomer.JOF", "new job");
    WriteFile(record_, "folimo-update 1\nreplace PageContents/001.JPF\nreplace Zomer.JOF\n"
                       "drop PageContents/000.JPF\nend\n");
    // The mount point is the very folder the record wants dropped, not a folder above it as in the
    // test before.
    FolderOnAnotherFileSystem mount(job_ + "/PageContents/000.JPF");
    // True although one step was left undone: a mount point in the way does not count as a failure
    // that keeps the record for another try.
    EXPECT_TRUE(JobFolderStaging::Recover(job_));
    EXPECT_EQ(testfiles::ReadFile(job_ + "/PageContents/000.JPF/pageInfo.JLX"), "old 0");
    EXPECT_EQ(testfiles::ReadFile(job_ + "/PageContents/001.JPF/pageInfo.JLX"), "new 1");
    EXPECT_EQ(testfiles::ReadFile(job_ + "/Zomer.JOF"), "new job");
    EXPECT_FALSE(Present(record_));
    EXPECT_FALSE(Present(update_));
    // Steps are named by the full path of the job's entry.
    EXPECT_EQ(MountCrossingSteps::TakeUnfinished(job_), std::vector<std::string>{job_ + "/PageContents/000.JPF"});
    // Taking the list also empties it, so the same step is not named twice.
    EXPECT_TRUE(MountCrossingSteps::TakeUnfinished(job_).empty());
}

// Real mounts, where the test may make them: a bind mount shares the device
// of the folder it shows, and a step across one is refused before anything
// is recorded, the job folder itself a mount point included.
TEST_F(JobFolderUpdateTest, AStepAcrossARealBindMountIsRefusedBeforeTheRecord)
{
    WriteFile(job_ + "/ImageContents/Originals/a.jpg", "photo");
    // Goes from the deepest folder up to the job itself, which the empty string stands for. With
    // Originals mounted the photo steps cross, with PageContents the page steps do, and with the
    // job folder mounted every step does, because the update folder lies beside the job.
    for (const std::string mounted : {"/ImageContents/Originals", "/ImageContents", "/PageContents", ""}) {
        SCOPED_TRACE("bind mount at the job" + mounted);
        // The folder is bound onto itself, so its files look the same as before and a changed
        // content can come only from the save. The mount is declared before the update and so
        // outlives it.
        const ScopedMount bind = ScopedMount::Bind(job_ + mounted, job_ + mounted);
        // Making a mount takes rights that an ordinary test run may lack; the skip ends the whole
        // test at the first one that cannot be made.
        if (!bind.Made())
            GTEST_SKIP() << ScopedMount::kSkipReason;
        const auto before = FolderBytes(job_);
        JobFolderUpdate update(job_);
        ASSERT_TRUE(update.Begin({"PageContents/001.JPF"}, {"PageContents/000.JPF"}));
        for (const std::string file : {"/PageContents/001.JPF/pageInfo.JLX", "/Zomer.JOF"}) {
            fs::remove(update.UpdateFolder() + file);
            WriteFile(update.UpdateFolder() + file, "new");
        }
        WriteFile(update.PutFolder() + "/ImageContents/Originals/b.jpg", "new photo");
        update.Put("ImageContents/Originals/b.jpg");
        update.Drop("ImageContents/Originals/a.jpg");
        EXPECT_EQ(update.Commit("Zomer.JOF"), JobFolderUpdate::Outcome::kCannotCarry);
        EXPECT_EQ(FolderBytes(job_), before);
        EXPECT_FALSE(Present(record_));
        EXPECT_FALSE(Present(update_));
    }
}

namespace {

// Refuses every rename onto the entries below a folder, as a folder the user
// may not change does.
class RefusedBelow : public platform::EntryMoves {
public:
    // The folder is stored before Install runs, so the object is ready for the first rename that
    // reaches it.
    explicit RefusedBelow(std::string folder) : folder_(std::move(folder)) { Install(this); }
    // Takes the object out of use before it is gone; a rename after that would otherwise call into
    // a destroyed object.
    ~RefusedBelow() override { Install(nullptr); }
    // A copy would call Install(nullptr) on its own destruction and so end the refusal while the
    // original is still in scope.
    RefusedBelow(const RefusedBelow&) = delete;
    RefusedBelow& operator=(const RefusedBelow&) = delete;

    int Rename(const std::string& from, const std::string& to) override
    {
        // Returns the error number itself, with 0 for success. The added slash limits the refusal
        // to entries below the folder: for ImageContents, a rename onto
        // ImageContents/Originals/new.jpg gets EACCES, while one onto Zomer.JOF is passed on and
        // really done.
        return to.rfind(folder_ + "/", 0) == 0 ? EACCES : EntryMoves::Rename(from, to);
    }

private:
    std::string folder_;
};

}  // namespace

// A step that fails for another cause keeps the record, for the next try,
// and is named for the open; a later try that finishes the record forgets
// it.
TEST_F(JobFolderUpdateTest, AStepThatFailsIsNamedUntilARecoveryFinishesIt)
{
    WriteFile(update_ + "/Zomer.JOF", "new job");
    WriteFile(update_ + "/.folimo-put/ImageContents/Originals/new.jpg", "new photo");
    // The photo's folder is already there, so the rename onto new.jpg is the step that meets the
    // refusal.
    fs::create_directories(job_ + "/ImageContents/Originals");
    WriteFile(record_, "folimo-update 1\nput ImageContents/Originals/new.jpg\nreplace Zomer.JOF\nend\n");
    {
        RefusedBelow refused(job_ + "/ImageContents");
        // False here, unlike for a mount point or an ignored record: the step may still succeed
        // later, so the record and the new files must stay.
        EXPECT_FALSE(JobFolderUpdate::Recover(job_));
        EXPECT_TRUE(Present(record_));
        EXPECT_EQ(MountCrossingSteps::TakeUnfinished(job_),
                  std::vector<std::string>{job_ + "/ImageContents/Originals/new.jpg"});
        // Fails a second time, and nothing takes the list afterwards. Whatever this try named is
        // still waiting when the good recovery runs, so the empty list below must come from that
        // recovery.
        EXPECT_FALSE(JobFolderUpdate::Recover(job_));
    }
    // The refusal ended with the block above, and the same record is now finished without anything
    // being planted again.
    EXPECT_TRUE(JobFolderUpdate::Recover(job_));
    EXPECT_TRUE(MountCrossingSteps::TakeUnfinished(job_).empty());
    EXPECT_EQ(testfiles::ReadFile(job_ + "/ImageContents/Originals/new.jpg"), "new photo");
    EXPECT_EQ(testfiles::ReadFile(job_ + "/Zomer.JOF"), "new job");
    EXPECT_FALSE(Present(record_));
    EXPECT_FALSE(Present(update_));
}
