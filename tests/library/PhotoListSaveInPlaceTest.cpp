// A job saved into its own folder after its photo list changed: the list and
// the photo files the change concerns are put in place by the save's record,
// every other photo file stays the very file it was, and a save stopped
// before its record leaves the job as it was, after it is finished by the
// next open.

#include "library/database/CFLFolderTreeDB.h"

#include "../storage/JobMgrFixture.h"
#include "library/database/CFLImageFileLocator.h"
#include "platform/files/MountIdentity.h"
#include "platform/images/ImageFileWriters.h"
#include "storage/JobFolderStaging.h"
#include "support/FileBytes.h"
#include "support/FolderOnAnotherFileSystem.h"
#include "support/ScopedMount.h"
#include "support/RecordingDiskSync.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace jobmgrtest {
namespace {

namespace fs = std::filesystem;

// The photo files below a job's "ImageContents" (its lists left out) by
// their path relative to it, with their inode.
std::map<std::string, ino_t> PhotoInodes(const fs::path& contents)
{
    std::map<std::string, ino_t> inodes;
    for (const auto& entry : fs::recursive_directory_iterator(contents)) {
        struct stat info {};
        if (entry.is_regular_file() && entry.path().extension() != ".xml" && ::lstat(entry.path().c_str(), &info) == 0)
            inodes[fs::relative(entry.path(), contents).generic_string()] = info.st_ino;
    }
    return inodes;
}

bool StagedWhole(const RecordingDiskSync& sync)
{
    return std::any_of(sync.calls.begin(), sync.calls.end(), [](const RecordingDiskSync::Call& call) {
        return call.path.find(".folimo-staging") != std::string::npos;
    });
}

// The stored name of a record as a path below "ImageContents".
std::string Below(std::string stored)
{
    std::replace(stored.begin(), stored.end(), '\\', '/');
    return stored;
}

class PhotoListSaveInPlaceTest : public JobMgrFixture {
protected:
    // The three-page job "Zomer" saved with three photos, and opened again.
    void SetUp() override
    {
        database_.SetFileLocator(&locator_);
        JobImageDatabase::Register(&database_);
        JobMgrFixture::SetUp();
        MakeEmptyJob("Zomer", 3);
        FillThreePages();
        for (const char* name : {"een.jpg", "twee.jpg", "drie.jpg"})
            ASSERT_NE(database_.ImportImage(Photo(name, QColor(30, 120, 200)), 0, false), nullptr);
        ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
        ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
        ASSERT_EQ(database_.GetImageCount(0), 3);
    }

    void TearDown() override
    {
        JobMgrFixture::TearDown();
        JobImageDatabase::Register(nullptr);
    }

    std::string Photo(const std::string& name, QColor colour)
    {
        const std::string path = root_ + "/photos/" + name;
        fs::create_directories(root_ + "/photos");
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(platform::WriteJpegFile(path, image, 95, {}));
        return path;
    }

    std::string Contents() const { return JobFolder("Zomer") + "/ImageContents"; }

    ImageInfoRecord RecordNamed(const std::string& name)
    {
        for (int i = 0; i < database_.GetImageCount(0); ++i) {
            ImageInfoRecord record;
            if (database_.GetImageInfoCopy(&record, i, 0) && record.displayName == name)
                return record;
        }
        return ImageInfoRecord();
    }

    int IndexOf(const std::string& name)
    {
        for (int i = 0; i < database_.GetImageCount(0); ++i) {
            if (database_.GetImageInfo(i, 0)->displayName == name)
                return i;
        }
        return -1;
    }

    // One change of each kind a photo list meets, and how its photo files
    // are concerned: the files of `concerned` (a photo's display name) may
    // change or go.
    struct Change {
        const char* name;
        std::function<void()> make;
        std::string concerned;
        std::function<void()> check;
        // Whether the concerned photo's files go with the save.
        bool gone = false;
    };

    std::vector<Change> Changes()
    {
        return {
            {"a group added", [this] { ASSERT_GE(database_.AddGroup("Strand"), 0); }, "",
             [this] { EXPECT_TRUE(database_.GroupNameExists("Strand")); }},
            {"a photo added",
             [this] { ASSERT_NE(database_.ImportImage(Photo("vier.jpg", Qt::red), 0, false), nullptr); }, "vier.jpg",
             [this] {
                 const ImageInfoRecord added = RecordNamed("vier.jpg");
                 ASSERT_FALSE(added.id.empty());
                 EXPECT_TRUE(fs::is_regular_file(Contents() + "/" + Below(added.originalPath)));
             }},
            {"a photo turned",
             [this] { ASSERT_TRUE(database_.RotateImage(IndexOf("twee.jpg"), 0, 90, 0)); }, "twee.jpg",
             [this] {
                 const ImageInfoRecord turned = RecordNamed("twee.jpg");
                 const QImage original(QString::fromStdString(Contents() + "/" + Below(turned.originalPath)));
                 EXPECT_EQ(original.size(), QSize(48, 64));
             }},
            // The save empties the trash.
            {"a photo in the trash", [this] { ASSERT_TRUE(database_.DeleteImage(IndexOf("een.jpg"))); }, "een.jpg",
             [this] { EXPECT_TRUE(RecordNamed("een.jpg").id.empty()); }, true},
        };
    }

    void ChangeAll()
    {
        for (const Change& change : Changes())
            change.make();
    }

    // Every record's three files exist, and the photo folder holds no photo
    // file that no record names (the lists left out).
    void ExpectEveryFileNamedAndNoOther()
    {
        std::set<fs::path> named;
        for (int i = 0; i < database_.GetImageCount(0); ++i) {
            for (int kind = 0; kind < 3; ++kind) {
                const std::string file = database_.GetImagePath(kind, i, 0);
                std::error_code ec;
                const fs::path real = fs::canonical(file, ec);
                EXPECT_FALSE(ec) << file;
                named.insert(real);
            }
        }
        for (const auto& entry : fs::recursive_directory_iterator(Contents())) {
            if (entry.is_regular_file() && !entry.is_symlink() && entry.path().extension() != ".xml") {
                EXPECT_EQ(named.count(fs::canonical(entry.path())), 1u) << "named by no record: " << entry.path();
            }
        }
    }

    CFLFolderTreeDB database_;
    CFLImageFileLocator locator_{&database_};
};

// Where a save into the job's own folder cannot carry a step as a rename
// (its photo folder a link to another folder of the job), the save is
// written whole: the job stays byte for byte as it was until the staged
// copy takes its place, and the next open finds a whole job with the
// changes.
TEST_F(PhotoListSaveInPlaceTest, AStepTheUpdateCannotCarryIsSavedWholeBeforeAnythingInTheJobChanges)
{
    struct Row {
        const char* name;
        // Prepares the saved job; may leave a mount point in place.
        std::function<std::unique_ptr<FolderOnAnotherFileSystem>()> prepare;
    };
    const std::vector<Row> rows{
        {"the photo folder a link inside the job",
         [this] {
             fs::rename(Contents() + "/Originals", Contents() + "/Other");
             fs::create_directory_symlink("Other", Contents() + "/Originals");
             return nullptr;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        const std::unique_ptr<FolderOnAnotherFileSystem> mount = row.prepare();
        const auto before = testfiles::FolderBytes(JobFolder("Zomer"));
        ChangeAll();
        {
            RecordingDiskSync sync;
            bool staging = false;
            sync.onCall = [&](const RecordingDiskSync::Call& call) {
                if (staging || call.path.find(".folimo-staging") == std::string::npos)
                    return;
                staging = true;
                EXPECT_EQ(testfiles::FolderBytes(JobFolder("Zomer")), before);
            };
            ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
            EXPECT_TRUE(staging);
        }
        if (mount) {
            EXPECT_EQ(mount->crossings, 0);
        }
        EXPECT_EQ(Entries(jobs_), std::vector<std::string>{"Zomer.JOB"});
        const auto saved = testfiles::FolderBytes(JobFolder("Zomer"));
        ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
        EXPECT_EQ(testfiles::FolderBytes(JobFolder("Zomer")), saved);
        for (const Change& change : Changes())
            change.check();
        ExpectEveryFileNamedAndNoOther();
    }
}

// A save that fails after it emptied the trash, in place or staged whole,
// leaves the trashed photo's files for the next save, which removes them:
// afterwards no photo file is left that no record names.
TEST_F(PhotoListSaveInPlaceTest, ASaveThatFailsAfterTheTrashWasEmptiedLeavesItsFilesToTheNext)
{
    struct Row {
        const char* name;
        const char* failingFolder;
        // Whether the photo folder is a link inside the job, so the save is
        // staged whole.
        bool staged;
    };
    const std::vector<Row> rows{
        {"in place", ".folimo-update", false},
        {"staged whole", ".folimo-staging", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        if (row.staged) {
            fs::rename(Contents() + "/Originals", Contents() + "/Other");
            fs::create_directory_symlink("Other", Contents() + "/Originals");
        }
        const ImageInfoRecord trashed = RecordNamed("een.jpg");
        ASSERT_TRUE(database_.DeleteImage(IndexOf("een.jpg")));
        {
            RecordingDiskSync sync;
            sync.fails = [&row](const RecordingDiskSync::Call& call) {
                return call.path.find(row.failingFolder) != std::string::npos;
            };
            ASSERT_NE(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
        }
        EXPECT_TRUE(fs::exists(Contents() + "/" + Below(trashed.originalPath)));
        ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
        for (const std::string* name : {&trashed.originalPath, &trashed.thumbnailPath, &trashed.editThumbnailPath})
            EXPECT_FALSE(fs::exists(Contents() + "/" + Below(*name))) << *name;
        ExpectEveryFileNamedAndNoOther();
        ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
        EXPECT_EQ(database_.GetImageCount(0), 2);
        ExpectEveryFileNamedAndNoOther();
    }
}

}  // namespace

TEST_F(PhotoListSaveInPlaceTest, AChangedPhotoListIsSavedInPlaceAndTheOtherPhotoFilesStayTheSameFiles)
{
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.name);
        TearDown();
        SetUp();
        const ImageInfoRecord concerned = RecordNamed(change.concerned);
        const std::map<std::string, ino_t> before = PhotoInodes(Contents());
        const std::string list = testfiles::ReadFile(Contents() + "/imageinfo.xml");
        const std::string groups = testfiles::ReadFile(Contents() + "/groupinfo.xml");
        change.make();
        {
            RecordingDiskSync sync;
            ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
            EXPECT_FALSE(StagedWhole(sync));
        }
        EXPECT_EQ(Entries(jobs_), std::vector<std::string>{"Zomer.JOB"});
        // A turn applied leaves the record as it was.
        EXPECT_EQ(testfiles::ReadFile(Contents() + "/imageinfo.xml") != list
                      || testfiles::ReadFile(Contents() + "/groupinfo.xml") != groups,
                  change.concerned != "twee.jpg");
        const std::map<std::string, ino_t> after = PhotoInodes(Contents());
        for (const auto& [file, inode] : before) {
            const bool ofConcerned = !concerned.id.empty()
                                     && (file == Below(concerned.originalPath) || file == Below(concerned.thumbnailPath)
                                         || file == Below(concerned.editThumbnailPath));
            if (ofConcerned) {
                EXPECT_EQ(after.count(file), change.gone ? 0u : 1u) << file;
                continue;
            }
            ASSERT_EQ(after.count(file), 1u) << file;
            EXPECT_EQ(after.at(file), inode) << file;
        }
        change.check();
        ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
        change.check();
    }
}

// Caught at the moment its record is on the disk, the save is finished by
// the next open: the new list and photo files in place, the trashed photo's
// files gone. Stopped by a sync that fails before the record, the job is as
// it was and the next save goes through.
TEST_F(PhotoListSaveInPlaceTest, ASaveStoppedAfterItsRecordIsFinishedAndOneStoppedBeforeLeavesTheJob)
{
    const auto changeAll = [this] { ChangeAll(); };
    const std::string record = JobFolderStaging::UpdateRecordPathFor(JobFolder("Zomer"));
    const fs::path atRecord = root_ + "/atRecord";
    changeAll();
    // The syncs that put what the save wrote on the disk before its record.
    std::vector<std::size_t> beforeRecord;
    {
        RecordingDiskSync sync;
        sync.onCall = [&](const RecordingDiskSync::Call& call) {
            if (fs::exists(atRecord))
                return;
            if (call.path.find(".folimo-update") != std::string::npos)
                beforeRecord.push_back(sync.calls.size() - 1);
            if (call.kind == "folder" && call.path == jobs_ && fs::exists(record))
                fs::copy(jobs_, atRecord, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        };
        ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
        ASSERT_FALSE(StagedWhole(sync));
    }
    const auto saved = testfiles::FolderBytes(JobFolder("Zomer"));
    ASSERT_TRUE(fs::exists(atRecord));
    const std::string stopped = (atRecord / "Zomer.JOB").string();
    ASSERT_NE(testfiles::FolderBytes(stopped), saved) << "no step was taken";
    ASSERT_EQ(mgr_->OpenJob(controller_, (stopped + "/Zomer.JOF").c_str(), false), kJobMgrOk);
    EXPECT_EQ(testfiles::FolderBytes(stopped), saved);
    EXPECT_EQ(Entries(atRecord), std::vector<std::string>{"Zomer.JOB"});
    for (const Change& change : Changes())
        change.check();

    ASSERT_FALSE(beforeRecord.empty());
    for (const std::size_t failing : beforeRecord) {
        SCOPED_TRACE(failing);
        TearDown();
        SetUp();
        const auto files = testfiles::FolderBytes(JobFolder("Zomer"));
        changeAll();
        {
            RecordingDiskSync sync;
            std::size_t index = 0;
            sync.fails = [&](const RecordingDiskSync::Call&) { return index++ == failing; };
            EXPECT_NE(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
        }
        EXPECT_EQ(testfiles::FolderBytes(JobFolder("Zomer")), files);
        EXPECT_EQ(Entries(jobs_), std::vector<std::string>{"Zomer.JOB"});
        ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
        ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
        for (const Change& change : Changes())
            change.check();
    }
}

}  // namespace jobmgrtest

namespace jobmgrtest {
namespace {

// The photo folder a mount inside the job (taken for one, or a real tmpfs
// where the test may mount): a save whose changes reach it would have to
// move it and empty it with the old tree, so it is refused with a message
// that names the folder, every file stays where it was and the mount in its
// place; a change that leaves it alone is saved in place.
TEST_F(PhotoListSaveInPlaceTest, AMountInsideTheJobIsNeverMovedOrEmptied)
{
    for (const bool real : {false, true}) {
        for (const bool touching : {true, false}) {
            SCOPED_TRACE(std::string(real ? "a real tmpfs" : "taken for a mount")
                         + (touching ? ", changes on it" : ", changes beside it"));
            TearDown();
            SetUp();
            const std::string originals = Contents() + "/Originals";
            std::unique_ptr<FolderOnAnotherFileSystem> seam;
            std::optional<ScopedMount> mount;
            if (real) {
                fs::rename(originals, originals + ".kept");
                fs::create_directory(originals);
                mount.emplace(ScopedMount::Tmpfs(originals));
                if (!mount->Made())
                    GTEST_SKIP() << ScopedMount::kSkipReason;
                fs::copy(originals + ".kept", originals, fs::copy_options::recursive);
                fs::remove_all(originals + ".kept");
            } else {
                seam = std::make_unique<FolderOnAnotherFileSystem>(originals);
            }
            const auto job = testfiles::FolderBytes(JobFolder("Zomer"));
            const auto photos = testfiles::FolderBytes(originals);
            messages_.shown.clear();
            if (touching) {
                ChangeAll();
                EXPECT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrMountInFolder);
                EXPECT_EQ(testfiles::FolderBytes(JobFolder("Zomer")), job);
                ASSERT_EQ(messages_.shown.size(), 1u);
                EXPECT_NE(messages_.shown.front().find(fs::canonical(originals).string()), std::string::npos)
                    << messages_.shown.front();
            } else {
                ASSERT_GE(database_.AddGroup("Strand"), 0);
                EXPECT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
                EXPECT_EQ(testfiles::FolderBytes(originals), photos);
                EXPECT_TRUE(messages_.shown.empty());
                ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
                EXPECT_TRUE(database_.GroupNameExists("Strand"));
            }
            EXPECT_EQ(Entries(jobs_), std::vector<std::string>{"Zomer.JOB"});
            EXPECT_TRUE(platform::MountIdentity::Current().IsMountPoint(originals));
        }
    }
}

}  // namespace
}  // namespace jobmgrtest
