// A save into a job's own folder drops the committed files of photos put in
// the trash, and a save that fails keeps them listed for the next. A file the
// saved photo list names is never dropped, however it came to be listed, by
// the commit or by the recovery of a record an earlier save left; and a photo
// imported meanwhile takes none of the listed names.

#include "ImageStoreFixture.h"

#include "library/database/CFLImageInfoDB.h"
#include "platform/images/ImageFileWriters.h"
#include "storage/JobFolderStaging.h"
#include "storage/JobFolderUpdate.h"
#include "storage/JobImageDatabase.h"
#include "support/CaseIgnoringTarget.h"
#include "support/FileBytes.h"
#include "support/RecordingDiskSync.h"

#include <QImage>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testfiles::ReadFile;
using testfiles::WriteFile;

constexpr char kListName[] = "imageinfo.xml";

// One record for each original name, the other two names its own, added
// to the store.
void AddRecords(CFLImageInfoDB& list, const std::vector<std::string>& originals)
{
    int id = 0;
    for (const std::string& original : originals) {
        auto record = std::make_unique<ImageInfoRecord>(false);
        record->id = "ID-" + std::to_string(++id);
        record->thumbnailPath = "Thumbnails\\t" + std::to_string(id) + ".jpg";
        record->editThumbnailPath = "EditThumbnails\\e" + std::to_string(id) + ".jpg";
        record->originalPath = original;
        ASSERT_NE(list.Add(std::move(record)), nullptr);
    }
}

// A photo list of such records.
void WriteList(const fs::path& path, const std::vector<std::string>& originals)
{
    CFLImageInfoDB list(ImageInfoPathForm::kRelative);
    AddRecords(list, originals);
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(list.Save(path.c_str()));
}

class PhotoFileDropsTest : public ImageStoreFixture {
protected:
    void SetUp() override
    {
        ImageStoreFixture::SetUp();
        // The rows of a table share the database: each begins with none.
        ASSERT_TRUE(database_.ResetAll());
        database_.SetFileLocator(&locator_);
        JobImageDatabase::Register(&database_);
        ASSERT_TRUE(WriteFile(Job() / "Album.JOF", "job"));
        fs::create_directories(committed_);
    }

    void TearDown() override
    {
        JobImageDatabase::Register(nullptr);
        ImageStoreFixture::TearDown();
    }

    fs::path Job() const { return root_ / "Album.JOB"; }

    // The camera's IMG_0001.JPG, a picture of 60 x 40, imported; null when
    // it could not be.
    ImageInfoRecord* ImportCameraPhoto()
    {
        const fs::path source = root_ / "camera" / "IMG_0001.JPG";
        fs::create_directories(source.parent_path());
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        if (!platform::WriteJpegFile(source.string(), picture, 90, {}))
            return nullptr;
        return database_.ImportImage(source.string(), 0, false);
    }
};

// A save's drops and the list they meet. Names below "ImageContents".
struct DropRow {
    const char* what;
    // The job's photo files with their bytes.
    std::map<std::string, std::string> files;
    // The originals the job's own list names; none: a list that cannot be
    // read (only a recovery meets one: a save holds its records).
    std::optional<std::vector<std::string>> list;
    // The originals the list the save puts names; none: no list is put.
    std::optional<std::vector<std::string>> putList;
    // Photo files the save puts, with their bytes.
    std::map<std::string, std::string> put;
    std::vector<std::string> dropped;
    // Afterwards: the files that stay, with their bytes, and those gone.
    std::map<std::string, std::string> kept;
    std::vector<std::string> gone;
    // The job folder answers as one on a file system that ignores case.
    bool ignoresCase = false;
};

std::vector<DropRow> DropRows()
{
    return {
        {"a file the list names and one it does not",
         {{"Originals/a.jpg", "a"}, {"Originals/b.jpg", "b"}},
         std::vector<std::string>{"Originals\\a.jpg"},
         std::nullopt,
         {},
         {"Originals/a.jpg", "Originals/b.jpg"},
         {{"Originals/a.jpg", "a"}},
         {"Originals/b.jpg"}},
        {"a file the list names in another case, as a job made on Windows does",
         {{"Originals/A.JPG", "a"}},
         std::vector<std::string>{"originals\\a.jpg"},
         std::nullopt,
         {},
         {"Originals/A.JPG"},
         {{"Originals/A.JPG", "a"}},
         {}},
        {"a file of another case beside the one the list names",
         {{"Originals/a.jpg", "a"}, {"Originals/A.JPG", "other"}},
         std::vector<std::string>{"Originals\\a.jpg"},
         std::nullopt,
         {},
         {"Originals/A.JPG"},
         {{"Originals/a.jpg", "a"}},
         {"Originals/A.JPG"}},
        {"a file only the list the save puts names",
         {{"Thumbnails/a.jpg", "a"}},
         std::vector<std::string>{},
         std::vector<std::string>{"Thumbnails\\a.jpg"},
         {},
         {"Thumbnails/a.jpg"},
         {{"Thumbnails/a.jpg", "a"}},
         {}},
        {"a new photo's file the save puts under the listed name",
         {{"EditThumbnails/a.jpg", "trashed"}},
         std::vector<std::string>{},
         std::vector<std::string>{"EditThumbnails\\a.jpg"},
         {{"EditThumbnails/a.jpg", "new"}},
         {"EditThumbnails/a.jpg"},
         {{"EditThumbnails/a.jpg", "new"}},
         {}},
        {"a put beside a kept file whose name differs only in case",
         {{"Originals/Name.jpg", "first"}},
         std::vector<std::string>{"Originals\\Name.jpg"},
         std::vector<std::string>{"Originals\\Name.jpg", "Originals\\name.JPG"},
         {{"Originals/name.JPG", "second"}},
         {},
         {{"Originals/Name.jpg", "first"}, {"Originals/name.JPG", "second"}},
         {}},
        {"a drop whose file is gone, beside one whose name differs only in case",
         {{"Originals/Name.jpg", "kept"}},
         std::vector<std::string>{},
         std::nullopt,
         {},
         {"Originals/name.JPG"},
         {{"Originals/Name.jpg", "kept"}},
         {"Originals/name.JPG"}},
        // On a file system that ignores case the put is the dropped file:
        // the drop stays undone.
        {"a put under a dropped name in another case, on a folder that ignores case",
         {{"Thumbnails/name.JPG", "trashed"}},
         std::vector<std::string>{},
         std::vector<std::string>{"Thumbnails\\NAME.jpg"},
         {{"Thumbnails/NAME.jpg", "new"}},
         {"Thumbnails/name.JPG"},
         {{"Thumbnails/NAME.jpg", "new"}, {"Thumbnails/name.JPG", "trashed"}},
         {},
         true},
        // Where the folder tells the cases apart the dropped file is the
        // trashed photo's own, and goes.
        {"a put under a dropped name in another case, on a folder that tells cases apart",
         {{"Thumbnails/name.JPG", "trashed"}},
         std::vector<std::string>{},
         std::vector<std::string>{"Thumbnails\\NAME.jpg"},
         {{"Thumbnails/NAME.jpg", "new"}},
         {"Thumbnails/name.JPG"},
         {{"Thumbnails/NAME.jpg", "new"}},
         {"Thumbnails/name.JPG"}},
        {"a list that cannot be read",
         {{"Originals/a.jpg", "a"}},
         std::nullopt,
         std::nullopt,
         {},
         {"Originals/a.jpg"},
         {{"Originals/a.jpg", "a"}},
         {}},
    };
}

// The job of the row, and the files the save puts written below `putFolder`
// (its list included), by their paths below the job.
std::vector<std::string> PrepareRow(const DropRow& row, const fs::path& contents, const fs::path& putFolder)
{
    for (const auto& [name, bytes] : row.files)
        EXPECT_TRUE(WriteFile(contents / name, bytes));
    if (row.list)
        WriteList(contents / kListName, *row.list);
    else
        EXPECT_TRUE(WriteFile(contents / kListName, "<imageInfoDB"));
    std::vector<std::string> put;
    const fs::path putContents = putFolder / "ImageContents";
    if (row.putList) {
        WriteList(putContents / kListName, *row.putList);
        put.push_back(std::string("ImageContents/") + kListName);
    }
    for (const auto& [name, bytes] : row.put) {
        EXPECT_TRUE(WriteFile(putContents / name, bytes));
        put.push_back("ImageContents/" + name);
    }
    return put;
}

void ExpectRowOutcome(const DropRow& row, const fs::path& contents)
{
    for (const auto& [name, bytes] : row.kept) {
        ASSERT_TRUE(fs::is_regular_file(contents / name)) << name;
        EXPECT_EQ(ReadFile(contents / name), bytes) << name;
    }
    for (const std::string& name : row.gone)
        EXPECT_FALSE(fs::exists(contents / name)) << name;
}

}  // namespace

// The commit checks every drop against the records of the list it saves: a
// file they name stays, and the record written says only what still goes.
TEST_F(PhotoFileDropsTest, TheCommitDropsNoFileTheSavedListNamesAndRecordsOnlyWhatGoes)
{
    for (const DropRow& row : DropRows()) {
        if (!row.list)
            continue;
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        std::optional<CaseIgnoringTarget> target;
        if (row.ignoresCase)
            target.emplace();
        AddRecords(database_.GetImageListStore(), row.putList ? *row.putList : *row.list);
        JobFolderUpdate update(Job().string());
        ASSERT_TRUE(update.Begin({}));
        for (const std::string& put : PrepareRow(row, committed_, update.PutFolder()))
            update.Put(put);
        for (const std::string& dropped : row.dropped)
            update.Drop("ImageContents/" + dropped);
        const fs::path jobFile = fs::path(update.UpdateFolder()) / "Album.JOF";
        fs::remove(jobFile);
        ASSERT_TRUE(WriteFile(jobFile, "saved job"));
        const std::string written = JobFolderStaging::UpdateRecordPathFor(Job().string()) + ".new";
        std::string record;
        {
            RecordingDiskSync sync;
            sync.onCall = [&](const RecordingDiskSync::Call& call) {
                if (call.path == written)
                    record = ReadFile(written);
            };
            ASSERT_EQ(update.Commit("Album.JOF"), JobFolderUpdate::Outcome::kLanded);
        }
        ExpectRowOutcome(row, committed_);
        EXPECT_EQ(ReadFile(Job() / "Album.JOF"), "saved job");
        for (const auto& [name, bytes] : row.kept)
            EXPECT_EQ(record.find("drop ImageContents/" + name + "\n"), std::string::npos) << record;
        for (const std::string& name : row.gone)
            EXPECT_NE(record.find("drop ImageContents/" + name + "\n"), std::string::npos) << record;
    }
}

// A record an earlier save left, whose drops name files the photo list
// names (the list it puts, or the job's own), is finished without them.
TEST_F(PhotoFileDropsTest, TheRecoveryOfAnEarlierRecordDropsNoFileTheListNames)
{
    for (const DropRow& row : DropRows()) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        std::optional<CaseIgnoringTarget> target;
        if (row.ignoresCase)
            target.emplace();
        const fs::path update = JobFolderStaging::UpdatePathFor(Job().string());
        const std::vector<std::string> put = PrepareRow(row, committed_, update / ".folimo-put");
        fs::create_directories(update);
        std::string record = "folimo-update 1\n";
        for (const std::string& name : put)
            record += "put " + name + "\n";
        for (const std::string& name : row.dropped)
            record += "drop ImageContents/" + name + "\n";
        ASSERT_TRUE(WriteFile(JobFolderStaging::UpdateRecordPathFor(Job().string()), record + "end\n"));
        EXPECT_TRUE(JobFolderUpdate::Recover(Job().string()));
        ExpectRowOutcome(row, committed_);
        EXPECT_FALSE(fs::exists(update));
        EXPECT_FALSE(fs::exists(JobFolderStaging::UpdateRecordPathFor(Job().string())));
    }
}

// A photo put in the trash whose save did not land keeps its committed files
// listed to go, though some are gone already (the part of the save that was
// carried out). The same photo imported again takes none of those names, in
// whichever of its three folders the file is gone, and a save keeps every
// file of the new photo.
TEST_F(PhotoFileDropsTest, ANewPhotoTakesNoNameStillListedToGo)
{
    for (const char* goneFolder : {"Thumbnails", "EditThumbnails", "Originals"}) {
        SCOPED_TRACE(goneFolder);
        TearDown();
        SetUp();
        ImageInfoRecord* first = ImportCameraPhoto();
        ASSERT_NE(first, nullptr);
        const ImageInfoRecord trashed = *first;
        ASSERT_TRUE(database_.CommitPendingImages());
        ASSERT_TRUE(database_.Save());
        ASSERT_TRUE(database_.DeleteImage(0));
        ASSERT_TRUE(database_.EmptyTrash());
        const std::vector<std::string> trashedNames{trashed.thumbnailPath, trashed.editThumbnailPath,
                                                    trashed.originalPath};
        for (const std::string& name : trashedNames) {
            const std::string file = database_.MakeCommittedPath(name);
            ASSERT_TRUE(fs::is_regular_file(file)) << file;
            if (name.rfind(std::string(goneFolder) + "\\", 0) == 0)
                fs::remove(file);
        }

        ImageInfoRecord* again = ImportCameraPhoto();
        ASSERT_NE(again, nullptr);
        const std::vector<std::string> newNames{again->thumbnailPath, again->editThumbnailPath, again->originalPath};
        for (std::size_t kind = 0; kind < 3; ++kind)
            EXPECT_NE(newNames[kind], trashedNames[kind]);
        EXPECT_EQ(again->displayName, "IMG_0001.JPG");
        ASSERT_TRUE(database_.CommitPendingImages());
        ASSERT_TRUE(database_.Save());
        for (const std::string& name : newNames)
            EXPECT_TRUE(fs::is_regular_file(database_.MakeCommittedPath(name))) << name;
        for (const std::string& name : trashedNames)
            EXPECT_FALSE(fs::exists(database_.MakeCommittedPath(name))) << name;
    }
}

// A save that writes the list into the committed folder (a whole save)
// keeps a listed file that a record of the list names, and forgets it once
// it has landed.
TEST_F(PhotoFileDropsTest, AWholeSaveKeepsAListedFileARecordNames)
{
    ImageInfoRecord* imported = ImportCameraPhoto();
    ASSERT_NE(imported, nullptr);
    auto named = std::make_unique<ImageInfoRecord>(*imported);
    ASSERT_TRUE(database_.CommitPendingImages());
    ASSERT_TRUE(database_.Save());
    ASSERT_TRUE(database_.DeleteImage(0));
    ASSERT_TRUE(database_.EmptyTrash());
    // A record that names the same files, as a list made elsewhere may.
    named->id = "ID-OTHER";
    ASSERT_NE(database_.GetImageListStore().Add(std::move(named)), nullptr);
    const ImageInfoRecord kept = *database_.GetImageInfo(0, 0);
    ASSERT_TRUE(database_.Save());
    for (const std::string* name : {&kept.thumbnailPath, &kept.editThumbnailPath, &kept.originalPath})
        EXPECT_TRUE(fs::is_regular_file(database_.MakeCommittedPath(*name))) << *name;
    database_.SaveLanded();
    // Once no record names them, the next save removes them.
    ASSERT_TRUE(database_.DeleteImage(0));
    ASSERT_TRUE(database_.EmptyTrash());
    ASSERT_TRUE(database_.Save());
    for (const std::string* name : {&kept.thumbnailPath, &kept.editThumbnailPath, &kept.originalPath})
        EXPECT_FALSE(fs::exists(database_.MakeCommittedPath(*name))) << *name;
}
