// A job saved into its own folder after its photo list changed: the list and
// the photo files the change concerns are put in place by the save's record,
// every other photo file stays the very file it was, and a save stopped
// before its record leaves the job as it was, after it is finished by the
// next open.

#include "library/database/CFLFolderTreeDB.h"

#include "../storage/JobMgrFixture.h"
#include "library/database/CFLImageFileLocator.h"
#include "platform/images/ImageFileWriters.h"
#include "storage/JobFolderStaging.h"
#include "support/FileBytes.h"
#include "support/RecordingDiskSync.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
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

    CFLFolderTreeDB database_;
    CFLImageFileLocator locator_{&database_};
};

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
    const auto changeAll = [this] {
        for (const Change& change : Changes())
            change.make();
    };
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
