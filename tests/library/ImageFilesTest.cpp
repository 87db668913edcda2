// Import, rotation, commit and the moved sources of the job's image
// database, on real pictures in a job folder and its working copy.

#include "library/database/CFLFolderTreeDB.h"

#include "ImageStoreFixture.h"
#include "../storage/JobMgrFakes.h"
#include "common/CFLImageHelper.h"
#include "common/ImageExifInfo.h"
#include "common/StoreFolderNames.h"
#include "common/StringTable.h"
#include "library/LibraryStringIds.h"
#include "library/database/ImportRefusals.h"
#include "platform/images/ImageFileWriters.h"
#include "support/ExifTestPicture.h"
#include "support/FileBytes.h"
#include "support/FourChannelJpeg.h"
#include "support/MarkedPicture.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testfiles::ReadFile;
using testfiles::WriteFile;

// Looks at the middle of each quarter of the picture, for a 64 x 48 photo (16, 12), (48, 12), (48,
// 36) and (16, 36). That is well away from the edges, where JPEG blurs the colours. A file that
// cannot be read gives kNone, as does a picture with no red quarter, so neither passes for a
// turned photo.
Corner RedCorner(const std::string& path)
{
    const QImage image(QString::fromStdString(path));
    if (image.isNull())
        return Corner::kNone;
    const int w = image.width();
    const int h = image.height();
    const std::pair<Corner, QPoint> corners[] = {{Corner::kTopLeft, {w / 4, h / 4}},
                                                 {Corner::kTopRight, {3 * w / 4, h / 4}},
                                                 {Corner::kBottomRight, {3 * w / 4, 3 * h / 4}},
                                                 {Corner::kBottomLeft, {w / 4, 3 * h / 4}}};
    for (const auto& [corner, point] : corners) {
        // The margins leave room for the colour shifts of JPEG. Red alone would not do: white has
        // a full red channel too, and only its blue rules it out.
        if (qRed(image.pixel(point)) > 200 && qBlue(image.pixel(point)) < 60)
            return corner;
    }
    return Corner::kNone;
}

// The regular files below a folder, relative to it.
std::vector<std::string> FilesBelow(const fs::path& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    // A folder not made yet gives the same empty list as one that was emptied, so a test can
    // compare with an empty vector in both cases.
    if (!fs::is_directory(folder, ec))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), folder).string());
    }
    // Directory iteration has no fixed order; sorting makes the list comparable.
    std::sort(files.begin(), files.end());
    return files;
}

// Records keep their paths with backslashes. Where the system separates folders by a slash,
// "Originals\a.jpg" would be one odd file name, so tests convert it to "Originals/a.jpg" before
// they open the file.
std::string Native(const std::string& stored)
{
    std::string native = stored;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

}  // namespace

// Gives the database a locator, a progress sink and a folder of source photos. A photo goes from
// photos into the work copy (pending_) by an import and on into the job folder (committed_) by a
// commit; the tests look at the files in each place and at the records.
class ImageFilesTest : public ImageStoreFixture {
protected:
    void SetUp() override
    {
        ImageStoreFixture::SetUp();
        fs::create_directories(root_ / "photos");
        // Turning needs the locator: without one RotateImage refuses with kImageDBNoLocator, as
        // RotationRefusalsSetTheirCodes shows.
        database_.SetFileLocator(&locator_);
        database_.SetProgressSink(&progress_);
    }

    // Writes JPEG data whatever the extension says, which the import test uses for a .tif. A
    // method that returns a value cannot use ASSERT, so a failed write is reported here and the
    // test goes on.
    std::string Photo(const std::string& name, const QImage& image = MarkedPicture(64, 48))
    {
        const std::string path = (root_ / "photos" / name).string();
        EXPECT_TRUE(platform::WriteJpegFile(path, image, 95, {}));
        return path;
    }

    // Hands back a copy, so a test can keep the paths and compare them after later imports, turns
    // and saves. A refused import is reported with its error code and gives an empty record
    // instead of a null pointer.
    ImageInfoRecord Imported(const std::string& source, bool move = false)
    {
        ImageInfoRecord* record = database_.ImportImage(source, 0, move);
        EXPECT_NE(record, nullptr) << source << " error " << database_.GetLastError();
        return record ? *record : ImageInfoRecord();
    }

    // One stored path names the file in both places: here in the work copy, below in the job
    // folder.
    fs::path Work(const std::string& stored) const { return pending_ / Native(stored); }
    fs::path Committed(const std::string& stored) const { return committed_ / Native(stored); }

    // Commit and save, as the job manager's save does.
    void SaveDatabase()
    {
        // The photo list goes last: a failed commit ends this helper before Save, so no list is
        // written for files that did not arrive. The ASSERTs leave only the helper; a caller that
        // must stop as well wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(database_.EmptyTrash());
        ASSERT_TRUE(database_.CommitPendingImages()) << database_.GetLastError();
        ASSERT_TRUE(database_.Save()) << database_.GetLastError();
    }

    // The database holds its address, so a test that wants to count from zero assigns a new value
    // to it instead of replacing the object. A range of -1 means that no progress was sent.
    FakeProgressSink progress_;
};

TEST_F(ImageFilesTest, ImportWritesThreeFilesIntoTheWorkCopyOnly)
{
    const std::string bmp = (root_ / "photos" / "c.bmp").string();
    ASSERT_TRUE(MarkedPicture(30, 20).save(QString::fromStdString(bmp), "BMP"));
    // JPEG data under a .tif name: the import has to go by the contents, and the copy keeps the
    // name it came with.
    const std::string jpegInTif = Photo("b.tif");
    const std::string sources[] = {Photo("a.jpg"), jpegInTif, bmp};
    for (const std::string& source : sources) {
        const ImageInfoRecord record = Imported(source);
        EXPECT_EQ(database_.GetLastError(), kImageDBOk);
        EXPECT_TRUE(record.pending);
        EXPECT_EQ(record.displayName, fs::path(source).filename().string());
        EXPECT_EQ(record.originalPath, "Originals\\" + record.displayName);
        EXPECT_TRUE(fs::is_regular_file(Work(record.thumbnailPath))) << source;
        EXPECT_TRUE(fs::is_regular_file(Work(record.editThumbnailPath))) << source;
        // A source that needs no turn is copied byte for byte, not encoded again.
        EXPECT_EQ(ReadFile(Work(record.originalPath)), ReadFile(source)) << source;
        EXPECT_EQ(record.fileInfo.fileSize, fs::file_size(source));
        EXPECT_GT(record.fileInfo.summary.width, 0) << source;
        EXPECT_TRUE(fs::exists(source)) << "an import copies";
    }
    EXPECT_EQ(database_.GetImageCount(0), 3);
    // An import leaves the job folder alone; it does not even exist before the first commit.
    EXPECT_FALSE(fs::exists(committed_));
}

// A camera's portrait photo, stored sideways with Exif orientation 6 (turn
// a quarter clockwise) or 7 (turn three quarters and mirror), comes into the
// job upright; the user's file is only read.
TEST_F(ImageFilesTest, APhotoStoredTurnedComesInUprightAndItsSourceStaysAsItWas)
{
    // The unturned picture has its red quarter at the top left. A quarter clockwise takes it to
    // the top right. For 7, three quarters clockwise take it to the bottom left and the mirroring
    // then to the bottom right, so a turn without the mirroring would be noticed.
    const struct {
        int orientation;
        Corner red;
    } rows[] = {{6, Corner::kTopRight}, {7, Corner::kBottomRight}, {1, Corner::kTopLeft}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.orientation);
        const std::string source = (root_ / "photos" / ("camera" + std::to_string(row.orientation) + ".jpg")).string();
        ExifTestValues exif;
        exif.orientation = static_cast<std::uint16_t>(row.orientation);
        ASSERT_TRUE(WriteExifTestJpeg(source, MarkedPicture(64, 48), exif));
        const std::string before = ReadFile(source);

        const ImageInfoRecord record = Imported(source);
        // Orientations from 5 up swap the sides: 64 x 48 becomes 48 x 64.
        const QSize upright = row.orientation >= 5 ? QSize(48, 64) : QSize(64, 48);
        EXPECT_EQ(record.fileInfo.summary.width, upright.width());
        EXPECT_EQ(record.fileInfo.summary.height, upright.height());
        // The photo is so small that both thumbnails keep its full size, so one expected size
        // serves the three files.
        for (const std::string* stored : {&record.originalPath, &record.thumbnailPath, &record.editThumbnailPath}) {
            EXPECT_EQ(QImage(QString::fromStdString(Work(*stored).string())).size(), upright) << *stored;
            EXPECT_EQ(RedCorner(Work(*stored).string()), row.red) << *stored;
        }
        ImageExifInfo copy(Work(record.originalPath).string().c_str());
        // The pixels are upright now. An orientation of 6 left in the copy would make a viewer
        // turn them a second time.
        EXPECT_LE(copy.exifOrientation, 1);
        EXPECT_EQ(ReadFile(source), before);
    }
    // Nothing of the folder in which a turned copy is prepared may stay behind in the work copy.
    for (const std::string& file : FilesBelow(pending_))
        EXPECT_EQ(file.find("Staging"), std::string::npos) << file;
}

// The message after an addition names the first ten refused files with the
// reason where it is known, and counts the rest.
TEST(ImportRefusalsTest, TheMessageNamesTheFirstTenWithTheirReasonsAndCountsTheRest)
{
    // Thirteen refusals in a chosen order: one for its colours, one missing, ten damaged, one
    // without a known reason. Ten are named, so kapot9, kapot10 and vreemd fall into the count of
    // 3 at the end.
    ImportRefusals refused;
    refused.Add("/camera/cmyk.jpg", ImportRefusals::ReasonOf(kImageDBColourFormat));
    refused.Add("/camera/gone.jpg", ImportRefusals::Reason::Missing);
    for (int i = 1; i <= 10; ++i)
        refused.Add("/camera/kapot" + std::to_string(i) + ".jpg", ImportRefusals::ReasonOf(kImageDBImportFailed));
    refused.Add("/camera/vreemd.jpg", ImportRefusals::ReasonOf(kImageDBNoRecord));
    ASSERT_EQ(refused.Count(), 13);
    const QStringList lines = refused.Message(kStringPhotosNotAdded).split(QLatin1Char('\n'));
    const QString headline =
        QString::asprintf(LoadString(static_cast<unsigned>(kStringPhotosNotAdded)).toUtf8().constData(), 13);
    // The headline comes from the string table and may have line breaks of its own, so the
    // positions below are counted from its last line.
    const int headlineLines = static_cast<int>(headline.split(QLatin1Char('\n')).size());
    // After the headline come an empty line, ten names and the line with the count.
    ASSERT_EQ(lines.size(), headlineLines + 1 + 10 + 1);
    EXPECT_EQ(lines.mid(0, headlineLines).join(QLatin1Char('\n')), headline);
    EXPECT_EQ(lines[headlineLines + 1], QStringLiteral("cmyk.jpg (%1)").arg(LoadString(kStringRefusedColourModel)));
    EXPECT_EQ(lines[headlineLines + 2], QStringLiteral("gone.jpg (%1)").arg(LoadString(kStringRefusedMissing)));
    EXPECT_EQ(lines[headlineLines + 3], QStringLiteral("kapot1.jpg (%1)").arg(LoadString(kStringRefusedDamaged)));
    // The tenth name: cmyk and gone take the first two places, which leaves eight for the kapot
    // files.
    EXPECT_EQ(lines[headlineLines + 10], QStringLiteral("kapot8.jpg (%1)").arg(LoadString(kStringRefusedDamaged)));
    EXPECT_EQ(lines.back(), LoadString(kStringRefusedMore).arg(3));

    // An unknown reason leaves the name without brackets, and a single refusal adds no line with a
    // count.
    ImportRefusals one;
    one.Add("/camera/vreemd.jpg", ImportRefusals::Reason::Unknown);
    EXPECT_EQ(one.Message(kStringFilesCannotBeUsed),
              LoadString(static_cast<unsigned>(kStringFilesCannotBeUsed)) + QStringLiteral("\n\nvreemd.jpg"));

    // A name that is not UTF-8 is shown as the photo would be, read as Latin-1.
    ImportRefusals latin1;
    // A lone E9 byte before a full stop is not valid UTF-8; in Latin-1 it is an e with an acute
    // accent.
    latin1.Add("/kaart/kapot\xE9.jpg", ImportRefusals::Reason::Damaged);
    EXPECT_TRUE(latin1.Message(kStringPhotosNotAdded)
                    .endsWith(QStringLiteral("\nkapot\u00E9.jpg (%1)").arg(LoadString(kStringRefusedDamaged))));
}

// Names the job's files cannot carry: a backslash from an archive made on
// Windows, Latin-1 from an old memory card. The picture is read by its own
// bytes and kept under a name of our own; the user still sees the photo's
// name; the save commits it and a reopened list finds it.
TEST_F(ImageFilesTest, PhotosWhoseNamesTheJobCannotCarryEnterUnderNamesOfOurOwn)
{
    // The order of the rows matters. The second row's name is stored in UTF-8, which is just the
    // name the third row brings, so only the third gets "(1)". In the last row the control
    // character becomes an underscore in the file name, stays in the name shown, and is dropped
    // from the saved list.
    const struct {
        std::string name;
        std::string original;
        std::string shown;
        // The name as the saved photo list keeps it.
        std::string saved;
    } rows[] = {
        {"vakantie\\strand.jpg", "Originals\\vakantie_strand.jpg", "vakantie\\strand.jpg", "vakantie\\strand.jpg"},
        {"caf\xE9.jpg", "Originals\\caf\xC3\xA9.jpg", "caf\xC3\xA9.jpg", "caf\xC3\xA9.jpg"},
        // Both taken already: the safe name is made unique like any other.
        {"caf\xC3\xA9.jpg", "Originals\\caf\xC3\xA9(1).jpg", "caf\xC3\xA9.jpg", "caf\xC3\xA9.jpg"},
        // A control, which no XML file can hold: the photo list still saves.
        {"zon\x01" "ne.jpg", "Originals\\zon_ne.jpg", "zon\x01" "ne.jpg", "zonne.jpg"},
    };
    std::vector<ImageInfoRecord> records;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.original);
        // Written under a plain name and renamed by bytes: Qt's writers take
        // only UTF-8 names.
        const fs::path source = root_ / "photos" / row.name;
        // The rename takes plain.jpg away again, so the next row can write it anew.
        fs::rename(Photo("plain.jpg"), source);
        records.push_back(Imported(source.string()));
        const ImageInfoRecord& record = records.back();
        EXPECT_EQ(record.originalPath, row.original);
        EXPECT_EQ(record.displayName, row.shown);
        EXPECT_EQ(ReadFile(Work(record.originalPath)), ReadFile(source));
        EXPECT_TRUE(fs::is_regular_file(Work(record.thumbnailPath)));
        EXPECT_GT(record.fileInfo.summary.width, 0);
    }
    // Without the wrapper a failed save would end only the helper, and the reopened list below
    // would be read from a job that was not saved.
    ASSERT_NO_FATAL_FAILURE(SaveDatabase());
    // A second store without a work copy: what it finds can only come from the job folder and the
    // list saved there.
    CFLFolderTreeDB reopened;
    ASSERT_TRUE(reopened.SetImageContentsFolder((root_ / "Album.JOB").string()));
    ASSERT_TRUE(reopened.Load());
    ASSERT_EQ(reopened.GetImageCount(0), static_cast<int>(std::size(rows)));
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        ImageInfoRecord back;
        ASSERT_TRUE(reopened.GetImageInfoCopy(&back, i, 0));
        // The shown name is compared with what XML could keep, the path with the very name the
        // import chose, since the file is found by it.
        EXPECT_EQ(back.displayName, rows[i].saved);
        EXPECT_EQ(back.originalPath, rows[i].original);
        EXPECT_TRUE(fs::is_regular_file(reopened.GetOriginalPath(i, 0))) << reopened.GetOriginalPath(i, 0);
    }
}

TEST_F(ImageFilesTest, ANameTakenInEitherFolderGetsAUniqueOne)
{
    // Neither file belongs to a record, so the names can only be found taken by looking into the
    // folders. One lies in the job folder among the originals, the other in the work copy among
    // the thumbnails: a name has to be free in both places.
    WriteFile(committed_ / "Originals" / "a.jpg", "committed");
    WriteFile(pending_ / "Thumbnails" / "b.jpg", "pending");
    const std::string sameAsCommitted = Photo("a.jpg");
    const std::string sameAsPending = Photo("b.jpg");
    const ImageInfoRecord a = Imported(sameAsCommitted);
    const ImageInfoRecord b = Imported(sameAsPending);
    EXPECT_NE(a.originalPath, "Originals\\a.jpg");
    EXPECT_NE(b.thumbnailPath, "Thumbnails\\b.jpg");
    EXPECT_EQ(a.displayName, "a.jpg");
    EXPECT_EQ(b.displayName, "b.jpg");
    // The files that were there first keep their contents, so the new name was chosen before
    // anything was written.
    EXPECT_EQ(ReadFile(committed_ / "Originals" / "a.jpg"), "committed");
    EXPECT_EQ(ReadFile(pending_ / "Thumbnails" / "b.jpg"), "pending");
}

// A run of imports reads the job's store folders once, in the work copy and
// in the job folder. A photo put in the trash, whose files the save still
// has to remove (gone already but for the list), keeps its names taken in
// every case for each photo of the run, and the save keeps every new file.
TEST_F(ImageFilesTest, ARunOfImportsReadsEachStoreFolderOnce)
{
    const ImageInfoRecord trashed = Imported(Photo("gone.jpg"));
    SaveDatabase();
    // The photo is already committed, so emptying the trash only notes its files for removal; the
    // next save removes them from the job folder.
    ASSERT_TRUE(database_.DeleteImage(0));
    ASSERT_TRUE(database_.EmptyTrash());
    const std::vector<std::string> trashedNames{trashed.thumbnailPath, trashed.editThumbnailPath,
                                                trashed.originalPath};
    // With the files gone by hand, no folder listing shows their names. Only the list of files
    // still to be removed can keep them taken.
    for (const std::string& name : trashedNames)
        fs::remove(Committed(name));

    // Shared by the imports below, so names given out earlier in the run count as taken without
    // another look at the disk.
    StoreFolderNames run;
    // Names are compared without regard to case. GONE.JPG meets the trashed gone.jpg and gets (1);
    // Gone.jpg meets both gone.jpg and GONE(1).JPG and gets (2); the last one gets (3). A name
    // differing only in case would be the same file on a disk that ignores case, and the save
    // would remove the new photo with the old.
    const struct {
        const char* source;
        const char* original;
    } rows[] = {{"GONE.JPG", "Originals\\GONE(1).JPG"},
                {"Gone.jpg", "Originals\\Gone(2).jpg"},
                {"gone.jpg", "Originals\\gone(3).jpg"}};
    std::vector<ImageInfoRecord> imported;
    for (const auto& row : rows) {
        // Each in a folder of its own: the names differ only in case.
        const fs::path folder = root_ / "photos" / std::to_string(imported.size());
        fs::create_directories(folder);
        const std::string source = (folder / row.source).string();
        ASSERT_TRUE(platform::WriteJpegFile(source, MarkedPicture(64, 48), 95, {}));
        const ImageInfoRecord* record = database_.ImportImage(source, 0, false, &run);
        ASSERT_NE(record, nullptr) << row.source << " error " << database_.GetLastError();
        EXPECT_EQ(record->originalPath, row.original);
        EXPECT_EQ(record->displayName, row.source);
        imported.push_back(*record);
    }
    // Three store folders in two places make six listings, however many photos the run brings in.
    EXPECT_EQ(run.FoldersListed(), 6);

    // This save removes the trashed photo's three names and commits the new files; the loop below
    // checks that the removal took none of them.
    SaveDatabase();
    for (const ImageInfoRecord& record : imported) {
        for (const std::string* name : {&record.thumbnailPath, &record.editThumbnailPath, &record.originalPath})
            EXPECT_TRUE(fs::is_regular_file(Committed(*name))) << *name;
    }
}

TEST_F(ImageFilesTest, AFailedImportLeavesNoFileAndNoRecord)
{
    const std::string cmyk = (root_ / "photos" / "cmyk.jpg").string();
    ASSERT_TRUE(WriteFourChannelJpeg(cmyk, false));
    const std::string empty = (root_ / "photos" / "empty.jpg").string();
    WriteFile(empty, "");
    const std::string text = (root_ / "photos" / "notes.jpg").string();
    WriteFile(text, "these are words, not a picture");
    // A JPEG's first bytes only: a picture by its header, damaged by its body.
    const std::string cut = (root_ / "photos" / "cut.jpg").string();
    WriteFile(cut, ReadFile(Photo("whole.jpg")).substr(0, 20));
    // Named in Latin-1, read by its bytes: the colour model is the reason.
    const std::string cmykLatin1 = (root_ / "photos" / "cmyk\xE9.jpg").string();
    WriteFile(cmykLatin1, ReadFile(cmyk));
    // A whole picture that Qt can read: its palette format alone is the reason for the refusal.
    QImage palette(40, 30, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(200, 30, 30), qRgb(30, 200, 30)});
    palette.fill(1);
    const std::string bmp = (root_ / "photos" / "palette.bmp").string();
    ASSERT_TRUE(palette.save(QString::fromStdString(bmp), "BMP"));
    // The first four are pictures the job does not take, by size or by colours; the last three are
    // not readable as pictures. The two groups have different codes, so that the user can be told
    // why.
    const struct {
        std::string source;
        int error;
    } cases[] = {
        {Photo("wide.jpg", MarkedPicture(12000, 800)), kImageDBImageTooLarge},
        {cmyk, kImageDBColourFormat},
        {cmykLatin1, kImageDBColourFormat},
        {bmp, kImageDBColourFormat},
        {empty, kImageDBImportFailed},
        {text, kImageDBImportFailed},
        {cut, kImageDBImportFailed},
    };
    for (const auto& row : cases) {
        // Cleared for each row, otherwise the code of the row before could pass for this one's:
        // three rows in succession expect the same colour error.
        database_.SetLastError(kImageDBOk);
        EXPECT_EQ(database_.ImportImage(row.source, 0, false), nullptr) << row.source;
        EXPECT_EQ(database_.GetLastError(), row.error) << row.source;
        // A refusal may come after a file was written; the work copy must still end up as empty as
        // it was.
        EXPECT_EQ(FilesBelow(pending_), std::vector<std::string>()) << row.source;
        EXPECT_TRUE(fs::exists(row.source));
    }
    EXPECT_EQ(database_.GetImageCount(0), 0);
}

TEST_F(ImageFilesTest, AddImageFileCountsOneUseInTheTree)
{
    const ImageInfoRecord record = database_.AddImageFile(Photo("a.jpg"));
    EXPECT_EQ(record.useCount, 1);
    EXPECT_EQ(record.groupIds, std::vector<int>{GroupRecord::kTreeId});
    EXPECT_EQ(database_.GetImageCount(GroupRecord::kTreeId), 1);
    // The record is returned by value, so a failure cannot be a null pointer; an empty id stands
    // for it.
    EXPECT_TRUE(database_.AddImageFile((root_ / "missing.jpg").string()).id.empty());
}

TEST_F(ImageFilesTest, AMovedSourceStaysUntilASaveHasCommittedIt)
{
    const std::string source = Photo("moved.jpg");
    Imported(source, true);
    database_.DeleteMovedSources();
    EXPECT_TRUE(fs::exists(source)) << "nothing saved yet";

    // The index cannot be written: the save fails and the source stays.
    fs::create_directories(committed_ / "imageinfo.xml");
    // The commit itself succeeds and the photo's files reach the job folder. Only the list fails,
    // because a folder stands where imageinfo.xml should go, so it is the written list that
    // releases the source, not the copied files.
    ASSERT_TRUE(database_.CommitPendingImages());
    EXPECT_FALSE(database_.Save());
    EXPECT_EQ(database_.GetLastError(), kImageDBFileNotWritten);
    EXPECT_EQ(database_.CountPendingImages(0), 1) << "the pending flags stay";
    // The job has the picture, but no saved list names it. Deleting the source now would lose the
    // photo for the user if the program ended here.
    database_.DeleteMovedSources();
    EXPECT_TRUE(fs::exists(source));

    // The folder in the way is empty, so a plain remove is enough, and the same pending photo can
    // be saved after all.
    fs::remove(committed_ / "imageinfo.xml");
    SaveDatabase();
    database_.DeleteMovedSources();
    EXPECT_FALSE(fs::exists(source));
}

TEST_F(ImageFilesTest, AnUnsavedCloseKeepsAMovedSource)
{
    const std::string source = Photo("moved.jpg");
    Imported(source, true);
    // Dropping the records has to drop the noted sources too. Otherwise the save of the empty job
    // below would count as the one the source waited for, and the user's only copy would go.
    database_.ClearAll();
    ASSERT_TRUE(database_.ResetAll());
    SaveDatabase();
    database_.DeleteMovedSources();
    EXPECT_TRUE(fs::exists(source));
}

TEST_F(ImageFilesTest, AMovedSourceIsKeptWhenTheCommittedCopyDiffers)
{
    const std::string source = Photo("moved.jpg");
    const ImageInfoRecord record = Imported(source, true);
    SaveDatabase();
    // The file is there under the right name but holds three bytes. Its existence is not enough:
    // the source is deleted only when the committed copy matches it.
    WriteFile(Committed(record.originalPath), "cut");
    database_.DeleteMovedSources();
    EXPECT_TRUE(fs::exists(source));
}

// RotateImage turns just the thumbnail and adds up the angle; ApplyPendingRotations later turns
// the edit thumbnail and the original by the sum. The backup belongs to the whole cycle, from the
// first turn to the apply.
TEST_F(ImageFilesTest, TwoQuarterTurnsKeepOneBackupAndApplyTurnsTheOtherFiles)
{
    const ImageInfoRecord record = Imported(Photo("a.jpg"));
    const std::string firstThumbnail = ReadFile(Work(record.thumbnailPath));
    ASSERT_TRUE(database_.RotateImage(0, 0, 90, 0));
    ASSERT_TRUE(database_.RotateImage(0, 0, 90, 0));
    EXPECT_EQ(database_.GetRotation(0, 0), 180);
    EXPECT_EQ(RedCorner(Work(record.thumbnailPath)), Corner::kBottomRight);
    // The backup holds the thumbnail from before the first turn. Had the second turn renewed it, a
    // restore would bring back a picture turned by 90 degrees.
    EXPECT_EQ(ReadFile(Work(record.thumbnailPath).string() + ".bak"), firstThumbnail);
    EXPECT_EQ(RedCorner(Work(record.editThumbnailPath)), Corner::kTopLeft) << "turned only on apply";

    ASSERT_TRUE(database_.ApplyPendingRotations());
    // Half a turn takes the red quarter from the top left to the bottom right, now in the larger
    // files too.
    EXPECT_EQ(RedCorner(Work(record.editThumbnailPath)), Corner::kBottomRight);
    EXPECT_EQ(RedCorner(Work(record.originalPath)), Corner::kBottomRight);
    // The files carry the turn now, so the angle goes back to 0; left at 180 it would be applied
    // again by the next apply.
    EXPECT_EQ(database_.GetRotation(0, 0), 0);
    EXPECT_FALSE(database_.GetRotationsRestored());
    for (const std::string& file : FilesBelow(pending_))
        EXPECT_EQ(fs::path(file).extension(), ".jpg") << file << ": no backup stays";
    // Two calls of RotateImage, but one photo to turn: the range counts photos.
    EXPECT_EQ(progress_.range, 1);
    EXPECT_EQ(progress_.positions, (std::vector<int>{0, 1}));
    EXPECT_EQ(progress_.texts.back(), "Updating ImageGroup ... Done\n");
}

TEST_F(ImageFilesTest, ApplyKeepsTheExifDataOfTheOriginal)
{
    const std::string source = (root_ / "photos" / "exif.jpg").string();
    ASSERT_TRUE(WriteExifTestJpeg(source));
    const ImageInfoRecord record = Imported(source);
    ASSERT_TRUE(database_.RotateImage(0, 0, 90, 0));
    ASSERT_TRUE(database_.ApplyPendingRotations());
    CFLImageHelper reader;
    ASSERT_TRUE(reader.ReadExifSummary(Work(record.originalPath).string().c_str()));
    // Differing bytes prove that the original was really written anew; an untouched file would
    // keep its Exif data without any effort and the check below would mean nothing.
    EXPECT_NE(ReadFile(Work(record.originalPath)), ReadFile(source)) << "turned";
    EXIF_SUMMARY_INFO summary {};
    reader.GetExifSummary(&summary);
    EXPECT_STREQ(summary.make, "Maker");
}

TEST_F(ImageFilesTest, TurnsThatCancelOutAreNotApplied)
{
    const ImageInfoRecord record = Imported(Photo("a.jpg"));
    const std::string original = ReadFile(Work(record.originalPath));
    ASSERT_TRUE(database_.RotateImage(0, 0, 90, 0));
    ASSERT_TRUE(database_.RotateImage(0, 0, -90, 0));
    // 90 and -90 add up to 0, so there is nothing left for the apply to do.
    EXPECT_EQ(database_.GetRotation(0, 0), 0);
    EXPECT_TRUE(database_.ApplyPendingRotations());
    EXPECT_EQ(progress_.range, -1) << "nothing to rotate sends no progress";
    // Byte for byte the same: turning there and back through JPEG would have cost quality for no
    // change.
    EXPECT_EQ(ReadFile(Work(record.originalPath)), original);
}

TEST_F(ImageFilesTest, RotationRefusalsSetTheirCodes)
{
    Imported(Photo("a.jpg"));
    // For this last argument no path can be found, unlike the 0 the other tests pass for the
    // thumbnail.
    EXPECT_FALSE(database_.RotateImage(0, 0, 90, 2));
    EXPECT_EQ(database_.GetLastError(), kImageDBPathUnresolved);
    database_.SetLastError(kImageDBOk);
    // Only one photo was imported, so index 5 is past the end.
    EXPECT_FALSE(database_.RotateImage(5, 0, 90, 0));
    CFLFolderTreeDB noLocator;
    EXPECT_FALSE(noLocator.RotateImage(0, 0, 90, 0));
    EXPECT_EQ(noLocator.GetLastError(), kImageDBNoLocator);
    // A turn by 0 degrees succeeds before a locator or even a photo is looked for; this store has
    // neither.
    EXPECT_TRUE(noLocator.RotateImage(0, 0, 0, 0));
}

// An apply that fails halfway must not leave a photo whose thumbnail stands differently from its
// original, so the thumbnails go back to their state before the cycle.
TEST_F(ImageFilesTest, AFailedTurnOfTheOriginalRestoresAllThreeFiles)
{
    const ImageInfoRecord record = Imported(Photo("a.jpg"));
    const std::string thumbnail = ReadFile(Work(record.thumbnailPath));
    const std::string edit = ReadFile(Work(record.editThumbnailPath));
    // Spoiled after the import, so the thumbnails are good and the failure comes only with the
    // original. RotateImage still succeeds, because it does not touch this file.
    WriteFile(Work(record.originalPath), "no longer a picture");
    ASSERT_TRUE(database_.RotateImage(0, 0, 90, 0));

    EXPECT_FALSE(database_.ApplyPendingRotations());
    // Tells the caller that turns the user had seen were taken back; the angle is 0 again to match
    // the restored thumbnail.
    EXPECT_TRUE(database_.GetRotationsRestored());
    EXPECT_EQ(database_.GetRotation(0, 0), 0);
    EXPECT_EQ(ReadFile(Work(record.thumbnailPath)), thumbnail);
    EXPECT_EQ(ReadFile(Work(record.editThumbnailPath)), edit);
    EXPECT_EQ(ReadFile(Work(record.originalPath)), "no longer a picture");
    // A used backup is removed, so it cannot be mistaken for one of a later cycle.
    EXPECT_FALSE(fs::exists(Work(record.thumbnailPath).string() + ".bak"));
}

TEST_F(ImageFilesTest, ANewCycleTakesAFreshBackup)
{
    const ImageInfoRecord record = Imported(Photo("a.jpg"));
    ASSERT_TRUE(database_.RotateImage(0, 0, 90, 0));
    ASSERT_TRUE(database_.ApplyPendingRotations());
    // The thumbnail after the first cycle: what a restore in the second one has to bring back, not
    // the state after the import.
    const std::string turned = ReadFile(Work(record.thumbnailPath));
    // A backup left over from an earlier cycle (a crash) must not come back.
    WriteFile(Work(record.thumbnailPath).string() + ".bak", "stale");
    // The first turn of a new cycle has to write over the old backup. If it kept a file already
    // there, the failed apply below would put "stale" in place of the thumbnail.
    ASSERT_TRUE(database_.RotateImage(0, 0, 90, 0));
    WriteFile(Work(record.originalPath), "no longer a picture");
    EXPECT_FALSE(database_.ApplyPendingRotations());
    EXPECT_EQ(ReadFile(Work(record.thumbnailPath)), turned);
}

TEST_F(ImageFilesTest, ARotatedCommittedPhotoKeepsItsFilesOverSaves)
{
    const ImageInfoRecord record = Imported(Photo("a.jpg"));
    SaveDatabase();
    // The photo has been committed and is no longer pending; the turn has to make it so again, or
    // the next save would leave it out.
    ASSERT_TRUE(database_.RotateImage(0, 0, 180, 0));
    // Nothing calls ApplyPendingRotations here, so the save has to carry the turn into the edit
    // thumbnail and the original itself.
    SaveDatabase();
    for (const std::string* name : {&record.thumbnailPath, &record.editThumbnailPath, &record.originalPath})
        EXPECT_EQ(RedCorner(Committed(*name)), Corner::kBottomRight) << *name;

    CFLFolderTreeDB reopened;
    // A locator is made for one store, so the reopened one needs its own.
    CFLImageFileLocator locator(&reopened);
    reopened.SetFileLocator(&locator);
    ASSERT_TRUE(reopened.SetImageContentsFolder((root_ / "Album.JOB").string()));
    // A new work copy, which starts without this photo's files: they are found in the job folder,
    // and the turn below has to work from there.
    ASSERT_TRUE(reopened.SetWorkImageContentsFolder((root_ / "work2").string()));
    ASSERT_TRUE(reopened.Load());
    ASSERT_EQ(reopened.GetImageCount(0), 1);
    // The turn is in the saved files, so the list must not ask for it once more.
    EXPECT_EQ(reopened.GetRotation(0, 0), 0);
    for (const std::string& path :
         {reopened.GetThumbnailPath(0, 0), reopened.GetEditThumbnailPath(0, 0), reopened.GetOriginalPath(0, 0)})
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
    ASSERT_TRUE(reopened.RotateImage(0, 0, 90, 0));
    // Only a turn was asked for, yet the commit deals with all three files, even though the work
    // copy did not begin with them.
    EXPECT_TRUE(reopened.CommitPendingImages()) << reopened.GetLastError();
    EXPECT_TRUE(reopened.Save());
}

TEST_F(ImageFilesTest, CommitReportsThePendingImagesOnly)
{
    Imported(Photo("a.jpg"));
    Imported(Photo("b.jpg"));
    SaveDatabase();
    Imported(Photo("c.jpg"));
    // The earlier commits have filled the sink; starting afresh leaves only what the next commit
    // sends.
    progress_ = FakeProgressSink();
    ASSERT_TRUE(database_.CommitPendingImages());
    // The job holds three photos, but a and b were saved before, so the bar runs from 0 to 1 for c
    // alone.
    EXPECT_EQ(progress_.range, 1);
    EXPECT_EQ(progress_.positions, (std::vector<int>{0, 1}));
    EXPECT_EQ(progress_.texts,
              (std::vector<std::string>{"Saving ImageGroup ... c.jpg\n", "Saving ImageGroup ... Done\n"}));
    EXPECT_EQ(progress_.pumps, 3);
}

TEST_F(ImageFilesTest, EachFileThatCannotBeCommittedHasItsCode)
{
    const struct {
        std::string folder;
        int error;
    } cases[] = {{"Thumbnails", kImageDBThumbnailNotCommitted},
                 {"EditThumbnails", kImageDBEditThumbnailNotCommitted},
                 {"Originals", kImageDBOriginalNotCommitted}};
    const ImageInfoRecord record = Imported(Photo("a.jpg"));
    for (const auto& row : cases) {
        const fs::path blocked = committed_ / row.folder / "a.jpg";
        // A folder that is not empty can be neither overwritten by a file nor removed by a simple
        // remove, so the commit fails at exactly this file. The three stores are blocked in turn
        // to draw out each code.
        fs::create_directories(blocked / "in the way");
        EXPECT_FALSE(database_.CommitPendingImages()) << row.folder;
        EXPECT_EQ(database_.GetLastError(), row.error) << row.folder;
        fs::remove_all(blocked);
    }
    // After three failures the photo is still pending, so the commit succeeds as soon as the way
    // is free.
    EXPECT_TRUE(database_.CommitPendingImages());
    EXPECT_EQ(ReadFile(Committed(record.originalPath)), ReadFile(Work(record.originalPath)));
}

TEST_F(ImageFilesTest, ACommitNeverWritesIntoALinkedFile)
{
    const ImageInfoRecord record = Imported(Photo("a.jpg"));
    SaveDatabase();
    const fs::path outside = root_ / "outside.jpg";
    // Two names for the same data: writing into the committed thumbnail would change outside.jpg
    // as well, while replacing the file leaves the link with the old contents.
    fs::create_hard_link(Committed(record.thumbnailPath), outside);
    const std::string before = ReadFile(outside);
    ASSERT_TRUE(database_.RotateImage(0, 0, 90, 0));
    SaveDatabase();
    EXPECT_EQ(ReadFile(outside), before);
    // The turned thumbnail did arrive; without this check a save that did nothing would pass.
    EXPECT_NE(ReadFile(Committed(record.thumbnailPath)), before);
}

TEST_F(ImageFilesTest, AChangeFromAPumpedEventIsRefusedAsBusy)
{
    Imported(Photo("a.jpg"));
    const std::string other = Photo("b.jpg");
    bool refused = false;
    // Runs in the middle of the commit, when the sink lets waiting events through, as a click of
    // the user would. A change to the photos or groups at that moment would alter the list the
    // commit is working through. The flag starts as false, so a commit that pumps no events fails
    // the test too.
    progress_.onPump = [&] {
        refused = database_.ImportImage(other, 0, false) == nullptr && database_.GetLastError() == kImageDBBusy
                  && !database_.DeleteImage(0) && database_.AddGroup("late") == -1;
    };
    EXPECT_TRUE(database_.CommitPendingImages());
    EXPECT_TRUE(refused);
    // Taken out before the next call, which is meant to succeed and should not run into the
    // refusals again.
    progress_.onPump = nullptr;
    EXPECT_NE(database_.ImportImage(other, 0, false), nullptr) << "once the commit is over";
}

// A save clears the pending flags once the photo list is written; when the
// save then does not land (its staging folder abandoned), the job folder
// still holds what it held before, and only the work copy knows better.
TEST_F(ImageFilesTest, WhatASaveThatDidNotLandLeftIsCommittedByTheNextAndNothingElse)
{
    // Each row makes a landed save, then a change whose save is thrown away, and checks what the
    // next commit brings into the job folder.
    struct Row {
        const char* name;
        // Runs after the first landed save; true when the save after it is
        // to be abandoned.
        std::function<bool()> change;
        // The red corner each committed file shows after the next commit.
        Corner expected;
        // Whether the commit after the abandoned save has a photo to bring over; exactly one in
        // the rows with a change.
        bool commits;
    };
    const std::vector<Row> rows{
        {"nothing pending", [] { return false; }, Corner::kTopLeft, false},
        {"a photo added",
         [&] {
             Imported(Photo("b.jpg"));
             return true;
         },
         Corner::kTopLeft, true},
        {"a photo turned", [&] { return database_.RotateImage(0, 0, 180, 0); }, Corner::kBottomRight, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one database, so its records and both folders are cleared; a photo left
        // from the row before would shift the indexes and the counts.
        ASSERT_TRUE(database_.ResetAll());
        fs::remove_all(root_ / "Album.JOB");
        fs::remove_all(root_ / "work");
        Imported(Photo("a.jpg"));
        SaveDatabase();
        // The job folder as the landed save left it, by links as a save's
        // staging holds it: the next save replaces files, never writes into them.
        const fs::path landed = root_ / "landed";
        fs::remove_all(landed);
        fs::copy(committed_, landed, fs::copy_options::recursive | fs::copy_options::create_hard_links);
        // The row without a change skips the abandoned save: it shows that a landed save leaves
        // nothing for the next commit.
        if (row.change()) {
            SaveDatabase();
            // Abandoned: the job folder is the landed one again.
            fs::remove_all(committed_);
            // The job folder lacks the change again, while the database has just saved it and
            // cleared its flag. Trusting the flag alone, the next commit would skip the photo and
            // the job would keep the old files.
            fs::rename(landed, committed_);
        }
        // The photo counts as pending again although its flag was cleared by the save that was
        // lost.
        EXPECT_EQ(database_.CountPendingImages(0), row.commits ? 1 : 0);
        progress_ = FakeProgressSink();
        ASSERT_TRUE(database_.CommitPendingImages()) << database_.GetLastError();
        // Only the photo that was lost is committed, even in the row where the job holds two; with
        // nothing to do no range is set.
        EXPECT_EQ(progress_.range, row.commits ? 1 : -1) << "the images committed";
        for (int i = 0; i < database_.GetImageCount(0); ++i) {
            ImageInfoRecord record;
            ASSERT_TRUE(database_.GetImageInfoCopy(&record, i, 0));
            for (const std::string* name : {&record.thumbnailPath, &record.editThumbnailPath, &record.originalPath}) {
                // The work copy holds the newest state, so equal bytes mean that nothing of the
                // lost save is missing.
                EXPECT_EQ(ReadFile(Committed(*name)), ReadFile(Work(*name))) << *name;
                // The expected corner is that of a.jpg, the first photo; the added b.jpg is
                // covered by the comparison of bytes.
                if (i == 0) {
                    EXPECT_EQ(RedCorner(Committed(*name).string()), row.expected) << *name;
                }
            }
        }
        ASSERT_TRUE(database_.Save());
        EXPECT_EQ(database_.CountPendingImages(0), 0) << "once committed";
    }
}

TEST_F(ImageFilesTest, EmptyingTheTrashTakesTheBackupsWithTheFiles)
{
    const ImageInfoRecord record = Imported(Photo("a.jpg"));
    // Leaves a backup beside the thumbnail, a file that no path in the record names.
    ASSERT_TRUE(database_.RotateImage(0, 0, 90, 0));
    ASSERT_TRUE(database_.DeleteImage(0));
    ASSERT_TRUE(database_.EmptyTrash());
    // The photo was not committed, so its files go from the work copy at once, without a save, and
    // the backup must not stay behind as a file nobody owns.
    EXPECT_EQ(FilesBelow(pending_), std::vector<std::string>());
}
