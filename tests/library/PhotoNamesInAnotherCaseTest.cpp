// Two photos of a job whose file names differ only in case are two photos:
// a commit, a copy into another job and a drop act on the very file a record
// or the list spells, never on the one the case-forgiving lookup would find,
// and a job that already holds both reads each record from its own file.

#include "ImageStoreFixture.h"

#include "library/database/CFLImageInfoDB.h"
#include "platform/files/FolderCaseProbe.h"
#include "support/CaseIgnoringTarget.h"
#include "support/LoopVolume.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testfiles::ReadFile;
using testfiles::WriteFile;

constexpr const char* kKinds[] = {"Thumbnails", "EditThumbnails", "Originals"};

// A record whose three files are all named `name` in their folders.
std::unique_ptr<ImageInfoRecord> RecordNamed(const std::string& id, const std::string& name, bool pending)
{
    auto record = std::make_unique<ImageInfoRecord>(false);
    record->id = id;
    record->displayName = name;
    record->thumbnailPath = std::string("Thumbnails\\") + name;
    record->editThumbnailPath = std::string("EditThumbnails\\") + name;
    record->originalPath = std::string("Originals\\") + name;
    record->pending = pending;
    return record;
}

class PhotoNamesInAnotherCaseTest : public ImageStoreFixture {
protected:
    void SetUp() override
    {
        ImageStoreFixture::SetUp();
        database_.SetFileLocator(&locator_);
    }

    // The three files of a photo below `contents`, each holding its kind
    // and `bytes`.
    static void WriteFiles(const fs::path& contents, const std::string& name, const std::string& bytes)
    {
        for (const char* kind : kKinds)
            ASSERT_TRUE(WriteFile(contents / kind / name, std::string(kind) + ":" + bytes));
    }

    static void ExpectFiles(const fs::path& contents, const std::string& name, const std::string& bytes)
    {
        for (const char* kind : kKinds) {
            ASSERT_TRUE(fs::is_regular_file(contents / kind / name)) << kind << "/" << name;
            EXPECT_EQ(ReadFile(contents / kind / name), std::string(kind) + ":" + bytes) << kind << "/" << name;
        }
    }

    void Add(std::unique_ptr<ImageInfoRecord> record)
    {
        ASSERT_NE(database_.GetImageListStore().Add(std::move(record)), nullptr);
    }

    void ExpectASaveAsKeepsBothPhotos(const fs::path& target);
};

}  // namespace

// A saved photo "Name.jpg" beside a step on "name.JPG": a commit of a new
// photo of that name, a copy of both into another job, and a drop of the
// listed "name.JPG" whose file is already gone. The saved photo's files stay
// byte for byte what they were.
TEST_F(PhotoNamesInAnotherCaseTest, AStepOnANameInAnotherCaseLeavesTheOtherFileAsItWas)
{
    const struct {
        const char* what;
        std::function<void()> step;
        // Where the saved photo's files and the other's then lie.
        std::function<fs::path()> contents;
        bool otherStays;
    } rows[] = {
        {"a commit (put) of a new photo",
         [this] {
             WriteFiles(pending_, "name.JPG", "new");
             Add(RecordNamed("ID-2", "name.JPG", true));
             ASSERT_TRUE(database_.CommitPendingImages()) << database_.GetLastError();
             ASSERT_TRUE(database_.Save());
         },
         [this] { return committed_; }, true},
        {"a commit beside the job, as a save in place writes it",
         [this] {
             WriteFiles(pending_, "name.JPG", "new");
             Add(RecordNamed("ID-2", "name.JPG", true));
             const fs::path beside = root_ / "beside";
             ASSERT_TRUE(database_.BeginSaveBeside(beside.string()));
             ASSERT_TRUE(database_.CommitPendingImages()) << database_.GetLastError();
             const auto saved = database_.EndSaveBeside();
             for (const char* kind : kKinds) {
                 const std::string name = std::string(kind) + "/name.JPG";
                 EXPECT_NE(std::find(saved.written.begin(), saved.written.end(), name), saved.written.end())
                     << name;
                 EXPECT_EQ(ReadFile(beside / "ImageContents" / name), std::string(kind) + ":new");
             }
             EXPECT_FALSE(fs::exists(beside / "ImageContents" / "Originals" / "Name.jpg"));
         },
         [this] { return committed_; }, false},
        {"a copy of both into another job (Save As)",
         [this] {
             WriteFiles(committed_, "name.JPG", "new");
             Add(RecordNamed("ID-2", "name.JPG", false));
             ASSERT_TRUE(database_.CopyImageFilesTo((root_ / "Copy.JOB").string(), nullptr));
         },
         [this] { return root_ / "Copy.JOB" / "ImageContents"; }, true},
        {"a drop of a listed name whose file is gone",
         [this] {
             WriteFiles(committed_, "name.JPG", "trashed");
             Add(RecordNamed("ID-2", "name.JPG", false));
             ASSERT_TRUE(database_.DeleteImage(1));
             ASSERT_TRUE(database_.EmptyTrash());
             // The part of an earlier save that was carried out.
             for (const char* kind : kKinds)
                 fs::remove(committed_ / kind / "name.JPG");
             ASSERT_TRUE(database_.Save());
         },
         [this] { return committed_; }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        ASSERT_TRUE(database_.ResetAll());
        WriteFiles(committed_, "Name.jpg", "saved");
        Add(RecordNamed("ID-1", "Name.jpg", false));
        row.step();
        ExpectFiles(committed_, "Name.jpg", "saved");
        const fs::path contents = row.contents();
        ExpectFiles(contents, "Name.jpg", "saved");
        if (row.otherStays) {
            ExpectFiles(contents, "name.JPG", "new");
        }
    }
}

// A job the earlier build saved with two records whose files differ only in
// case reads each record from its own file, and a turn of one and a save
// keep them apart.
TEST_F(PhotoNamesInAnotherCaseTest, TwoRecordsOnNamesInAnotherCaseKeepTheirOwnFiles)
{
    WriteFiles(committed_, "Name.jpg", "first");
    WriteFiles(committed_, "name.JPG", "second");
    Add(RecordNamed("ID-1", "Name.jpg", false));
    Add(RecordNamed("ID-2", "name.JPG", false));
    for (int index : {0, 1}) {
        ImageInfoRecord paths;
        ASSERT_TRUE(database_.GetImagePaths(&paths, index, 0));
        const std::string bytes = index == 0 ? "first" : "second";
        EXPECT_EQ(ReadFile(paths.originalPath), "Originals:" + bytes);
        EXPECT_EQ(ReadFile(paths.thumbnailPath), "Thumbnails:" + bytes);
    }
    // The second photo changes in the work copy, as a turn leaves it.
    WriteFiles(pending_, "name.JPG", "turned");
    database_.GetImageInfo(1, 0)->pending = true;
    ASSERT_TRUE(database_.CommitPendingImages()) << database_.GetLastError();
    ASSERT_TRUE(database_.Save());
    ExpectFiles(committed_, "Name.jpg", "first");
    ExpectFiles(committed_, "name.JPG", "turned");
    ASSERT_TRUE(database_.CopyImageFilesTo((root_ / "Copy.JOB").string(), nullptr));
    ExpectFiles(root_ / "Copy.JOB" / "ImageContents", "Name.jpg", "first");
    ExpectFiles(root_ / "Copy.JOB" / "ImageContents", "name.JPG", "turned");
}

// The second photo is pending (turned, or newly put) but has none of its
// files in the work copy yet, where the first photo's turned files lie under
// the name in the other case: every reader of the second photo finds its own
// committed files, never the first photo's work files.
TEST_F(PhotoNamesInAnotherCaseTest, APendingPhotoIsReadFromItsOwnFilesNotFromAWorkFileInAnotherCase)
{
    WriteFiles(committed_, "Name.jpg", "first");
    WriteFiles(committed_, "name.JPG", "second");
    WriteFiles(pending_, "Name.jpg", "first turned");
    Add(RecordNamed("ID-1", "Name.jpg", true));
    Add(RecordNamed("ID-2", "name.JPG", true));
    const ImageInfoRecord second = *database_.GetImageInfo(1, 0);
    const std::string own = "Originals:second";
    const struct {
        const char* reader;
        std::function<std::string()> original;
        // Where the reader looks: the work copy only, or where the file is.
        bool workOnly;
    } rows[] = {
        {"ResolvePaths",
         [&] {
             ImageInfoRecord out;
             locator_.ResolvePaths(second, &out);
             return out.originalPath;
         },
         false},
        {"ResolvePathsInOwnFolder",
         [&] {
             ImageInfoRecord out;
             locator_.ResolvePathsInOwnFolder(second, &out);
             return out.originalPath;
         },
         true},
        {"ResolveInOwnFolder", [&] { return locator_.ResolveInOwnFolder(second.originalPath, true); }, true},
        {"GetImagePaths by index",
         [&] {
             ImageInfoRecord out;
             database_.GetImagePaths(&out, 1, 0);
             return out.originalPath;
         },
         true},
        {"GetOriginalPath", [&] { return database_.GetOriginalPath(1, 0); }, true},
        {"GetImagePaths by id (pages, print, export)",
         [&] {
             ImageRecordServices::Paths paths;
             database_.GetImagePaths("ID-2", true, &paths);
             return paths.original;
         },
         false},
        {"MakeWorkPath", [&] { return database_.MakeWorkPath(second.originalPath); }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reader);
        const std::string path = row.original();
        if (row.workOnly) {
            EXPECT_EQ(path, (pending_ / "Originals" / "name.JPG").string());
            EXPECT_FALSE(fs::exists(path));
        } else {
            EXPECT_EQ(ReadFile(path), own);
        }
    }
    // The first photo still reads its own turned work file.
    ImageInfoRecord first;
    ASSERT_TRUE(locator_.ResolvePaths(*database_.GetImageInfo(0, 0), &first));
    EXPECT_EQ(ReadFile(first.originalPath), "Originals:first turned");

    // A save commits each photo's own files, and a Save As copies them.
    ASSERT_TRUE(database_.CommitPendingImages()) << database_.GetLastError();
    ExpectFiles(committed_, "Name.jpg", "first turned");
    ExpectFiles(committed_, "name.JPG", "second");
}

// A Save As onto a folder that takes the two names for one file: the later
// photo's files go under a name free in every case, its record names them
// (and gets its own back when the Save As does not land); where no such
// name can be made, nothing is written and the two photos are named. As a
// folder answered by the seam, and on a real exFAT volume, whose driver
// gives the two spellings of one file two inode numbers.
void PhotoNamesInAnotherCaseTest::ExpectASaveAsKeepsBothPhotos(const fs::path& target)
{
    WriteFiles(committed_, "Name.jpg", "first");
    WriteFiles(committed_, "name.JPG", "second");
    WriteFiles(committed_, "name(1).jpg", "third");
    Add(RecordNamed("ID-1", "Name.jpg", false));
    Add(RecordNamed("ID-2", "name.JPG", false));
    Add(RecordNamed("ID-3", "name(1).jpg", false));
    const fs::path copy = target / "Copy.JOB" / "ImageContents";
    std::string first;
    std::string second;
    EXPECT_FALSE(database_.FindCopyClash((target / "Copy.JOB").string(), &first, &second));
    ASSERT_TRUE(database_.CopyImageFilesTo((target / "Copy.JOB").string(), nullptr));
    ExpectFiles(copy, "Name.jpg", "first");
    // "name(1).JPG" would be the third photo's file there, too.
    ExpectFiles(copy, "name(2).JPG", "second");
    ExpectFiles(copy, "name(1).jpg", "third");
    EXPECT_EQ(database_.GetImageInfo(0, 0)->originalPath, "Originals\\Name.jpg");
    EXPECT_EQ(database_.GetImageInfo(1, 0)->originalPath, "Originals\\name(2).JPG");
    EXPECT_EQ(database_.GetImageInfo(1, 0)->thumbnailPath, "Thumbnails\\name(2).JPG");
    EXPECT_EQ(database_.GetImageInfo(2, 0)->originalPath, "Originals\\name(1).jpg");
    database_.RevertCopiedNames();
    EXPECT_EQ(database_.GetImageInfo(1, 0)->originalPath, "Originals\\name.JPG");
    EXPECT_EQ(database_.GetImageInfo(1, 0)->editThumbnailPath, "EditThumbnails\\name.JPG");

    // Names as long as a file name may be: the numbered one would be longer.
    const std::string longName = std::string(251, 'a') + ".jpg";
    std::string otherCase = longName;
    otherCase[0] = 'A';
    WriteFiles(committed_, longName, "long");
    WriteFiles(committed_, otherCase, "other long");
    Add(RecordNamed("ID-4", longName, false));
    Add(RecordNamed("ID-5", otherCase, false));
    const fs::path refused = target / "Refused.JOB";
    ASSERT_TRUE(database_.FindCopyClash(refused.string(), &first, &second));
    EXPECT_EQ(first, longName);
    EXPECT_EQ(second, otherCase);
    EXPECT_FALSE(database_.CopyImageFilesTo(refused.string(), nullptr));
    EXPECT_FALSE(fs::exists(refused)) << "nothing is written";
}

TEST_F(PhotoNamesInAnotherCaseTest, ASaveAsOntoAFolderThatIgnoresCaseKeepsBothPhotos)
{
    const CaseIgnoringTarget target;
    ExpectASaveAsKeepsBothPhotos(root_);
    EXPECT_FALSE(target.asked.empty()) << "the target folder is asked, not the system";
}

TEST_F(PhotoNamesInAnotherCaseTest, ASaveAsOntoARealExfatVolumeKeepsBothPhotos)
{
    const LoopVolume stick(LoopVolume::Format::kExfat);
    if (!stick.Unusable().empty())
        GTEST_SKIP() << stick.Unusable();
    ExpectASaveAsKeepsBothPhotos(stick.Root());
}

// Two records whose names differ only in case on a folder that holds one
// file for both (a copy onto a stick that merged them, or a pair a file
// manager copied there): a photo put in the trash, the trash emptied and
// the job saved, the other photo keeps that file, in the job folder and in
// the work copy. On a disk that tells the cases apart the trashed photo's
// own files go.
TEST_F(PhotoNamesInAnotherCaseTest, ATrashedPhotoNeverTakesAFileAnotherPhotoNamesInAnotherCase)
{
    const LoopVolume stick(LoopVolume::Format::kExfat);
    const struct {
        const char* what;
        bool onStick;
        bool workCopies;
        int trashed;
    } rows[] = {
        {"the job on the stick, the first photo trashed", true, false, 0},
        {"the job on the stick, the second photo trashed", true, false, 1},
        {"the work copies on the stick, the first photo trashed", true, true, 0},
        {"the work copies on the stick, the second photo trashed", true, true, 1},
        {"the job on a disk that tells cases apart, the first photo trashed", false, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.onStick && !stick.Unusable().empty())
            continue;
        TearDown();
        SetUp();
        const fs::path top = row.onStick ? fs::path(stick.Root()) / "Rij" : root_;
        fs::remove_all(top / "Album.JOB");
        fs::remove_all(top / "work");
        if (row.onStick) {
            ASSERT_TRUE(row.workCopies ? database_.SetWorkImageContentsFolder((top / "work" / "Album.JOB").string())
                                       : database_.SetImageContentsFolder((top / "Album.JOB").string()));
        }
        const fs::path folder =
            (row.workCopies ? top / "work" / "Album.JOB" : top / "Album.JOB") / "ImageContents";
        ASSERT_TRUE(database_.ResetAll());
        WriteFiles(folder, "Autumn.jpg", "first");
        if (!row.onStick)
            WriteFiles(folder, "autumn.jpg", "second");
        Add(RecordNamed("ID-1", "Autumn.jpg", row.workCopies));
        Add(RecordNamed("ID-2", "autumn.jpg", row.workCopies));
        const std::string kept = row.trashed == 0 ? "autumn.jpg" : "Autumn.jpg";

        ASSERT_TRUE(database_.DeleteImage(row.trashed));
        ASSERT_TRUE(database_.EmptyTrash());
        for (const char* kind : kKinds)
            EXPECT_TRUE(fs::is_regular_file(folder / kind / kept)) << kind << " after the trash was emptied";
        ASSERT_TRUE(database_.CommitPendingImages()) << database_.GetLastError();
        ASSERT_TRUE(database_.Save());
        ASSERT_EQ(database_.GetImageCount(0), 1);
        ImageInfoRecord paths;
        ASSERT_TRUE(database_.GetImagePaths(&paths, 0, 0));
        for (const std::string& file : {paths.thumbnailPath, paths.editThumbnailPath, paths.originalPath})
            EXPECT_TRUE(fs::is_regular_file(file)) << file;
        if (!row.onStick) {
            ExpectFiles(folder, kept, "second");
            for (const char* kind : kKinds)
                EXPECT_FALSE(fs::exists(folder / kind / "Autumn.jpg")) << kind;
        }
        fs::remove_all(top);
    }    if (!stick.Unusable().empty())
        GTEST_SKIP() << "the rows on the stick: " << stick.Unusable();
}

// A save of a job on the stick that puts a photo's file under one spelling
// and drops the other, or drops a name a photo's record spells in another
// case: the file stays, as that photo's own. On a disk that tells the cases
// apart the two names are two files, and the dropped one goes.
TEST_F(PhotoNamesInAnotherCaseTest, ASaveOnTheStickKeepsADroppedFileAKeptPhotosNameOpens)
{
    const LoopVolume stick(LoopVolume::Format::kExfat);
    const struct {
        const char* what;
        bool onStick;
        bool put;
    } rows[] = {
        {"the stick, the kept name put by the save", true, true},
        {"the stick, the kept name only in the list", true, false},
        {"a disk that tells cases apart, the kept name put by the save", false, true},
        {"a disk that tells cases apart, the kept name only in the list", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.onStick && !stick.Unusable().empty())
            continue;
        TearDown();
        SetUp();
        ASSERT_TRUE(database_.ResetAll());
        const fs::path job = (row.onStick ? fs::path(stick.Root()) : root_) / "Zomer.JOB";
        fs::remove_all(job);
        WriteFiles(job / "ImageContents", "Autumn.jpg", "first");
        if (!row.onStick)
            WriteFiles(job / "ImageContents", "autumn.jpg", "second");
        Add(RecordNamed("ID-2", "autumn.jpg", false));
        std::vector<std::string> put;
        std::vector<std::string> dropped;
        for (const char* kind : kKinds) {
            if (row.put)
                put.push_back(std::string("ImageContents/") + kind + "/autumn.jpg");
            dropped.push_back(std::string("ImageContents/") + kind + "/Autumn.jpg");
        }
        const std::vector<std::string> named = database_.NamedPhotoFiles(job.string(), put, dropped);
        if (row.onStick) {
            EXPECT_EQ(std::set<std::string>(named.begin(), named.end()),
                      std::set<std::string>(dropped.begin(), dropped.end()));
        } else {
            EXPECT_TRUE(named.empty()) << named.front();
        }
        fs::remove_all(job);
    }    if (!stick.Unusable().empty())
        GTEST_SKIP() << "the rows on the stick: " << stick.Unusable();
}
// On a folder that tells the cases apart the copy keeps every name.
TEST_F(PhotoNamesInAnotherCaseTest, ASaveAsOntoAFolderThatTellsCasesApartKeepsEveryName)
{
    WriteFiles(committed_, "Name.jpg", "first");
    WriteFiles(committed_, "name.JPG", "second");
    Add(RecordNamed("ID-1", "Name.jpg", false));
    Add(RecordNamed("ID-2", "name.JPG", false));
    if (platform::FolderCaseProbe::Current().IgnoresCase(root_.string()))
        GTEST_SKIP() << "the temporary folder ignores case";
    ASSERT_TRUE(database_.CopyImageFilesTo((root_ / "Copy.JOB").string(), nullptr));
    ExpectFiles(root_ / "Copy.JOB" / "ImageContents", "Name.jpg", "first");
    ExpectFiles(root_ / "Copy.JOB" / "ImageContents", "name.JPG", "second");
    EXPECT_EQ(database_.GetImageInfo(1, 0)->originalPath, "Originals\\name.JPG");
}
