#include "library/database/CFLFolderTreeDBController.h"

#include "common/CFLImageHelperBase.h"
#include "common/FolderWalks.h"
#include "platform/ProgressSink.h"
#include "support/ExifTestPicture.h"
#include "support/FileBytes.h"
#include "support/FileOpenCounter.h"
#include "support/RecordingDiskSync.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct CountingProgress : platform::ProgressSink {
    void SetRange(int range) override { ranges.push_back(range); }
    void SetPosition(int) override { ++steps; }
    void SetText(const std::string&) override {}
    void Pump() override {}
    std::vector<int> ranges;
    int steps = 0;
};

struct FileStamp {
    ino_t inode = 0;
    std::int64_t modified = 0;
    bool operator==(const FileStamp& other) const { return inode == other.inode && modified == other.modified; }
};

FileStamp StampOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return {info.st_ino, static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

void WritePicture(const fs::path& path, int shade, const char* format = "JPEG")
{
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(qRgb(shade, 255 - shade, 90));
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), format));
}

}  // namespace

class CFLFolderTreeDBControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path().toStdString();
        photos_ = root_ / "Photos";
        thumbs_ = photos_ / "FLThumbnails";
        fs::create_directories(photos_);
        controller_.SetProgressSink(&progress_);
    }

    // A name that is not UTF-8 has no QString that leads back to it, so
    // QTemporaryDir cannot remove such a file: the folder goes by its bytes.
    void TearDown() override
    {
        controller_.WaitForWrites();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    void AddPictures(int count)
    {
        for (int i = 0; i < count; ++i)
            WritePicture(photos_ / ("p" + std::to_string(i) + ".jpg"), i * 20);
    }

    CFLImageInfoDB::Records* Visit(const fs::path& databaseFolder = {})
    {
        progress_ = CountingProgress{};
        CFLImageInfoDB::Records* records = controller_.GetImageInfoList(photos_.string(), databaseFolder.string());
        // The visit hands its file to the writer; what is on the disk is
        // looked at once it is written.
        controller_.WaitForWrites();
        return records;
    }

    // Thumbnail stamps by original path.
    std::map<std::string, FileStamp> Stamps(const CFLImageInfoDB::Records& records)
    {
        std::map<std::string, FileStamp> stamps;
        for (const auto& record : records)
            stamps[record->originalPath] = StampOf(record->thumbnailPath);
        return stamps;
    }

    QTemporaryDir dir_;
    fs::path root_;
    fs::path photos_;
    fs::path thumbs_;
    CountingProgress progress_;
    CFLFolderTreeDBController controller_;
};

TEST_F(CFLFolderTreeDBControllerTest, SecondVisitBuildsNothing)
{
    AddPictures(10);
    auto* first = Visit();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->size(), 10u);
    EXPECT_EQ(progress_.ranges, std::vector<int>{10});
    for (const auto& record : *first) {
        EXPECT_EQ(fs::path(record->thumbnailPath).parent_path(), thumbs_);
        EXPECT_TRUE(fs::is_regular_file(record->thumbnailPath));
        EXPECT_EQ(record->fileInfo.summary.width, 320);
        EXPECT_GT(record->fileInfo.fileSize, 0u);
    }
    const auto before = Stamps(*first);
    const FileStamp database = StampOf((thumbs_ / "imageinfo.xml").string());

    CFLFolderTreeDBController again;
    again.SetProgressSink(&progress_);
    progress_ = CountingProgress{};
    auto* second = again.GetImageInfoList(photos_.string(), "");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->size(), 10u);
    EXPECT_TRUE(progress_.ranges.empty());
    EXPECT_EQ(progress_.steps, 0);
    EXPECT_EQ(Stamps(*second), before);
    EXPECT_EQ(StampOf((thumbs_ / "imageinfo.xml").string()), database);
}

// Each change rebuilds the one picture it touched; the others keep their files.
TEST_F(CFLFolderTreeDBControllerTest, ChangeRebuildsOnlyThatPicture)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        std::string changed;  // the original whose thumbnail is new; empty: none
        std::size_t count;
    };
    const std::vector<Case> cases = {
        {"add", [](const fs::path& p) { WritePicture(p / "new.jpg", 7); }, "new.jpg", 6},
        {"remove", [](const fs::path& p) { fs::remove(p / "p2.jpg"); }, "", 4},
        {"rename", [](const fs::path& p) { fs::rename(p / "p2.jpg", p / "q2.jpg"); }, "q2.jpg", 5},
        {"touch",
         [](const fs::path& p) {
             fs::last_write_time(p / "p2.jpg", fs::last_write_time(p / "p2.jpg") + std::chrono::nanoseconds(100));
         },
         "p2.jpg", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(photos_);
        fs::create_directories(photos_);
        AddPictures(5);
        const auto before = Stamps(*Visit());
        c.change(photos_);
        auto* after = Visit();
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->size(), c.count);
        EXPECT_EQ(progress_.ranges, c.changed.empty() ? std::vector<int>{} : std::vector<int>{1});
        for (const auto& [original, stamp] : Stamps(*after)) {
            const std::string name = fs::path(original).filename().string();
            if (name == c.changed)
                EXPECT_NE(before.count(original) ? before.at(original) : FileStamp{}, stamp) << name;
            else
                EXPECT_EQ(before.at(original), stamp) << name;
        }
        // The removed picture's thumbnail went with it.
        std::set<std::string> files;
        for (const auto& entry : fs::directory_iterator(thumbs_))
            files.insert(entry.path().filename().string());
        EXPECT_EQ(files.size(), c.count + 1);
    }
}

TEST_F(CFLFolderTreeDBControllerTest, OldVersionRebuildsAll)
{
    AddPictures(3);
    Visit();
    const fs::path database = thumbs_ / "imageinfo.xml";
    std::string text = testfiles::ReadFile(database);
    const auto at = text.find("\"2.01\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 6, "\"2.0\"");
    ASSERT_TRUE(testfiles::WriteFile(database, text));
    ASSERT_NE(Visit(), nullptr);
    EXPECT_EQ(progress_.ranges, std::vector<int>{3});
    EXPECT_NE(testfiles::ReadFile(database).find("\"2.01\""), std::string::npos);
}

TEST_F(CFLFolderTreeDBControllerTest, NoUsablePictureGivesNullAndNoFile)
{
    WritePicture(photos_ / "a.png", 10, "PNG");
    ASSERT_TRUE(testfiles::WriteFile(photos_ / "b.gif", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 13)));
    EXPECT_EQ(Visit(), nullptr);
    EXPECT_FALSE(fs::exists(thumbs_ / "imageinfo.xml"));
}

TEST_F(CFLFolderTreeDBControllerTest, AllFailedFolderIsNotBuiltAgain)
{
    ASSERT_TRUE(testfiles::WriteFile(photos_ / "broken.jpg", "not a picture"));
    EXPECT_EQ(Visit(), nullptr);
    EXPECT_EQ(progress_.ranges, std::vector<int>{1});
    EXPECT_TRUE(fs::exists(thumbs_ / "imageinfo.xml"));
    EXPECT_EQ(Visit(), nullptr);
    EXPECT_TRUE(progress_.ranges.empty());
}

TEST_F(CFLFolderTreeDBControllerTest, OneStemTwoKindsGetTwoThumbnails)
{
    WritePicture(photos_ / "a.jpg", 10);
    WritePicture(photos_ / "a.bmp", 200, "BMP");
    auto* records = Visit();
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->size(), 2u);
    EXPECT_NE((*records)[0]->thumbnailPath, (*records)[1]->thumbnailPath);
}

// A file system allows names no XML file can hold: the photos named so keep
// their records, so that no visit builds a thumbnail again or piles up
// thumbnails under new names, and their names read back whole.
TEST_F(CFLFolderTreeDBControllerTest, NamesXmlCannotHoldAreKeptAndNotBuiltAgain)
{
    const std::vector<std::string> names = {
        "esc\x1b.jpg",            // ESC
        "bel\x07.jpg",            // BEL
        "fffe\xEF\xBF\xBE.jpg",   // U+FFFE
        "ffff\xEF\xBF\xBF.jpg",   // U+FFFF
        "latin1\xE9t\xE9.jpg",    // not UTF-8
        "100%1B\x1b.jpg",         // a percent sign beside a control
        "100%1B.jpg",             // a percent sign alone, stored as it is
        "cr\r.jpg",               // a carriage return, which a reader turns into a line feed
        "crlf\r\n.jpg",           // and with one after it
        "tab\tlf\n.jpg",          // tab and line feed, held as they are
    };
    AddPictures(3);
    // Written under a plain name and renamed: Qt would change the bytes.
    for (std::size_t i = 0; i < names.size(); ++i) {
        WritePicture(root_ / "picture.jpg", 30 + 20 * static_cast<int>(i));
        fs::rename(root_ / "picture.jpg", photos_ / names[i]);
    }
    const std::size_t total = names.size() + 3;
    const auto thumbnails = [this] {
        std::set<std::string> files;
        for (const auto& entry : fs::directory_iterator(thumbs_))
            files.insert(entry.path().filename().string());
        return files;
    };

    auto* first = Visit();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->size(), total);
    const auto before = Stamps(*first);
    const std::set<std::string> set = thumbnails();
    EXPECT_EQ(set.size(), total + 1);  // and the database file
    EXPECT_EQ(set.count("imageinfo.xml"), 1u);

    for (int visit = 2; visit <= 3; ++visit) {
        SCOPED_TRACE(visit);
        CFLFolderTreeDBController again;
        again.SetProgressSink(&progress_);
        progress_ = CountingProgress{};
        auto* records = again.GetImageInfoList(photos_.string(), "");
        again.WaitForWrites();
        ASSERT_NE(records, nullptr);
        EXPECT_TRUE(progress_.ranges.empty()) << "thumbnails were built again";
        EXPECT_EQ(Stamps(*records), before);
        EXPECT_EQ(thumbnails(), set);
        std::set<std::string> originals;
        for (const auto& record : *records)
            originals.insert(fs::path(record->originalPath).filename().string());
        for (const std::string& name : names)
            EXPECT_EQ(originals.count(name), 1u) << name;
    }
}

// A stored address whose "%00" would end the name early names no file: it
// cannot reach the user's file (or the database) beside the thumbnail it
// seems to name.
TEST_F(CFLFolderTreeDBControllerTest, ANameDecodingToANulNamesNoFile)
{
    AddPictures(2);
    Visit();
    ASSERT_TRUE(testfiles::WriteFile(thumbs_ / "notes.txt", "mine"));
    const fs::path database = thumbs_ / "imageinfo.xml";
    std::string text = testfiles::ReadFile(database);
    const std::string thumb0 = (thumbs_ / "p0.jpg").string();
    ASSERT_NE(text.find(thumb0), std::string::npos);
    text.replace(text.find(thumb0), thumb0.size(), "file://" + (thumbs_ / "notes.txt").string() + "%00.jpg");
    ASSERT_TRUE(testfiles::WriteFile(database, text));

    auto* records = Visit();
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ(testfiles::ReadFile(thumbs_ / "notes.txt"), "mine");
    for (const auto& record : *records)
        EXPECT_EQ(fs::path(record->thumbnailPath).parent_path(), thumbs_);
}

TEST_F(CFLFolderTreeDBControllerTest, DatabaseFolderElsewhere)
{
    AddPictures(2);
    const fs::path mirror = root_ / "mirror";
    auto* records = Visit(mirror);
    ASSERT_NE(records, nullptr);
    for (const auto& record : *records) {
        EXPECT_EQ(fs::path(record->originalPath).parent_path(), photos_);
        EXPECT_EQ(fs::path(record->thumbnailPath).parent_path(), mirror / "FLThumbnails");
    }
    EXPECT_FALSE(fs::exists(thumbs_));
    EXPECT_TRUE(fs::exists(mirror / "FLThumbnails" / "imageinfo.xml"));
}

TEST_F(CFLFolderTreeDBControllerTest, StoresExactFileTimes)
{
    AddPictures(1);
    const fs::path picture = photos_ / "p0.jpg";
    fs::last_write_time(picture, fs::last_write_time(picture) + std::chrono::nanoseconds(1234500));
    auto* records = Visit();
    ASSERT_NE(records, nullptr);
    FlFileTime time;
    ASSERT_TRUE(GetFileLastWriteTime(picture.string(), &time));
    EXPECT_EQ((*records)[0]->fileInfo.GetFileTimeTicks(), FileTimeToTicks(time));
}

TEST_F(CFLFolderTreeDBControllerTest, UserFilesInThumbnailFolderSurviveRebuilds)
{
    AddPictures(2);
    Visit();
    ASSERT_TRUE(testfiles::WriteFile(thumbs_ / "notes.txt", "mine"));
    fs::remove(photos_ / "p0.jpg");
    WritePicture(photos_ / "p5.jpg", 99);
    Visit();
    fs::remove(photos_ / "p1.jpg");
    fs::remove(photos_ / "p5.jpg");
    EXPECT_EQ(Visit(), nullptr);
    EXPECT_EQ(testfiles::ReadFile(thumbs_ / "notes.txt"), "mine");
}

// A database someone else wrote names files outside its two folders: those
// records are rebuilt and nothing outside is touched.
TEST_F(CFLFolderTreeDBControllerTest, HostileRecordsAreRebuiltNotUsed)
{
    AddPictures(2);
    fs::create_directories(root_ / "Photos2");
    WritePicture(root_ / "Photos2" / "p0.jpg", 3);
    Visit();
    const fs::path outside = root_ / "victim.jpg";
    ASSERT_TRUE(testfiles::WriteFile(outside, "keep"));
    const fs::path database = thumbs_ / "imageinfo.xml";
    std::string text = testfiles::ReadFile(database);
    const std::string thumb0 = (thumbs_ / "p0.jpg").string();
    const std::string orig1 = (photos_ / "p1.jpg").string();
    ASSERT_NE(text.find(thumb0), std::string::npos);
    text.replace(text.find(thumb0), thumb0.size(), outside.string());
    text.replace(text.find(orig1), orig1.size(), (root_ / "Photos2" / "p0.jpg").string());
    ASSERT_TRUE(testfiles::WriteFile(database, text));

    auto* records = Visit();
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ(progress_.ranges, std::vector<int>{2});
    for (const auto& record : *records) {
        EXPECT_EQ(fs::path(record->originalPath).parent_path(), photos_);
        EXPECT_EQ(fs::path(record->thumbnailPath).parent_path(), thumbs_);
    }
    EXPECT_EQ(testfiles::ReadFile(outside), "keep");
    EXPECT_TRUE(fs::exists(root_ / "Photos2" / "p0.jpg"));
}

TEST_F(CFLFolderTreeDBControllerTest, DamagedDatabaseIsRebuilt)
{
    AddPictures(2);
    Visit();
    const fs::path database = thumbs_ / "imageinfo.xml";
    const std::string text = testfiles::ReadFile(database);
    for (const std::string& damaged : {text.substr(0, text.size() / 2), std::string("<x>\xff\xfe")}) {
        ASSERT_TRUE(testfiles::WriteFile(database, damaged));
        auto* records = Visit();
        ASSERT_NE(records, nullptr);
        EXPECT_EQ(records->size(), 2u);
        EXPECT_EQ(progress_.ranges, std::vector<int>{2});
    }
}

// The colour-format notice stays when a later picture fails for another reason.
TEST_F(CFLFolderTreeDBControllerTest, UnsupportedPictureIsReportedWhicheverFails)
{
    WritePicture(photos_ / "a.jpg", 1);
    WritePicture(photos_ / "b.jpg", 2);
    std::vector<FolderThumbnailJob> jobs;
    ASSERT_TRUE(controller_.PrepareImageInfoList(photos_.string(), "", &jobs));
    ASSERT_EQ(jobs.size(), 2u);
    FolderThumbnailResult unsupported;
    unsupported.id = jobs[0].id;
    unsupported.errorCode = kImageErrorUnsupported;
    FolderThumbnailResult unreadable;
    unreadable.id = jobs[1].id;
    unreadable.errorCode = kImageErrorSourceMissing;
    controller_.StoreFolderThumbnail(unsupported);
    controller_.StoreFolderThumbnail(unreadable);
    EXPECT_TRUE(controller_.HadUnsupportedImage());
    EXPECT_EQ(controller_.GetImageListStore().GetCount(), 0);
}

TEST_F(CFLFolderTreeDBControllerTest, AThumbnailBuildReadsItsPictureOnce)
{
    const fs::path source = photos_ / "exif.jpg";
    ASSERT_TRUE(WriteExifTestJpeg(source.string()));
    const fs::path thumbnail = thumbs_ / "exif.jpg";
    fs::create_directories(thumbs_);
    FileOpenCounter opens(source.string());
    ASSERT_TRUE(opens.IsWatching());
    const FolderThumbnailResult result =
        CFLFolderTreeDBController::BuildFolderThumbnail({"1", source.string(), thumbnail.string()});
    ASSERT_TRUE(result.built);
    EXPECT_EQ(opens.TakeOpens(), 1);
    EXPECT_EQ(result.fileInfo.fileSize, fs::file_size(source));
    EXPECT_EQ(result.fileInfo.summary.width, 40);
    // What a listing keeps of the Exif segment, read from the same bytes.
    EXPECT_STREQ(result.fileInfo.summary.make, "Maker");
    EXPECT_TRUE(fs::is_regular_file(thumbnail));
}

// Builds done elsewhere land one by one: the file is written when the last
// awaited one lands, a flush writes what stands, and a build of an earlier
// visit finds nothing to change.
TEST_F(CFLFolderTreeDBControllerTest, LandedBuildsWriteTheFileAfterTheLastAndLateOnesChangeNothing)
{
    AddPictures(3);
    std::vector<FolderThumbnailJob> jobs;
    ASSERT_TRUE(controller_.PrepareImageInfoList(photos_.string(), "", &jobs));
    ASSERT_EQ(jobs.size(), 3u);
    const fs::path database = thumbs_ / "imageinfo.xml";
    QImage picture;
    const FolderThumbnailResult first = CFLFolderTreeDBController::BuildFolderThumbnail(jobs[0], &picture);
    ASSERT_TRUE(first.built);
    // The cell is drawn from the thumbnail as stored, without another read.
    EXPECT_EQ(picture.size(), QImage(QString::fromStdString(jobs[0].thumbnail)).size());
    EXPECT_EQ(picture.width(), CFLFolderTreeDBController::kThumbnailBox);
    controller_.LandFolderThumbnail(first);
    EXPECT_FALSE(fs::exists(database));
    // Landing twice changes nothing and is not counted again.
    controller_.LandFolderThumbnail(first);
    controller_.LandFolderThumbnail(CFLFolderTreeDBController::BuildFolderThumbnail(jobs[1]));
    EXPECT_FALSE(fs::exists(database));
    const FolderThumbnailResult last = CFLFolderTreeDBController::BuildFolderThumbnail(jobs[2]);
    controller_.LandFolderThumbnail(last);
    controller_.WaitForWrites();
    ASSERT_TRUE(fs::exists(database));
    EXPECT_FALSE(controller_.FlushImageInfoList());

    // Another folder: the late result of this one is no record of it.
    const fs::path other = root_ / "Other";
    fs::create_directories(other);
    WritePicture(other / "x.jpg", 10);
    ASSERT_TRUE(controller_.PrepareImageInfoList(other.string(), "", &jobs));
    controller_.LandFolderThumbnail(last);
    ASSERT_EQ(controller_.GetImageListStore().GetRecords().size(), 1u);
    EXPECT_EQ(controller_.GetImageListStore().GetRecords()[0]->fileInfo.fileSize, 0u);
    // Left before its build landed: the file names the thumbnail to come.
    EXPECT_TRUE(controller_.FlushImageInfoList());
    controller_.WaitForWrites();
    CFLImageInfoDB stored(ImageInfoPathForm::kAbsolute);
    ASSERT_TRUE(stored.Load((other / "FLThumbnails" / "imageinfo.xml").string().c_str()));
    ASSERT_EQ(stored.GetRecords().size(), 1u);
    EXPECT_EQ(stored.GetRecords()[0]->thumbnailPath, jobs[0].thumbnail);
}

// Each build lands on the record of its own picture, even after the records
// were turned round and a failed build took one out before the others.
TEST_F(CFLFolderTreeDBControllerTest, EachBuildLandsOnItsOwnRecordAfterTheRecordsMoved)
{
    for (int i = 0; i < 4; ++i) {
        QImage image(100 + 60 * i, 80, QImage::Format_RGB32);
        image.fill(qRgb(40 * i, 90, 200));
        ASSERT_TRUE(image.save(QString::fromStdString((photos_ / ("p" + std::to_string(i) + ".jpg")).string())));
    }
    std::vector<FolderThumbnailJob> jobs;
    ASSERT_TRUE(controller_.PrepareImageInfoList(photos_.string(), "", &jobs));
    ASSERT_EQ(jobs.size(), 4u);
    auto& records = controller_.GetImageListStore().GetRecords();
    std::reverse(records.begin(), records.end());
    fs::remove(jobs[1].source);
    for (const FolderThumbnailJob& job : jobs)
        controller_.LandFolderThumbnail(CFLFolderTreeDBController::BuildFolderThumbnail(job));
    ASSERT_EQ(records.size(), 3u);
    for (const auto& record : records) {
        SCOPED_TRACE(record->originalPath);
        EXPECT_NE(record->originalPath, jobs[1].source);
        EXPECT_EQ(record->fileInfo.fileSize, fs::file_size(record->originalPath));
        EXPECT_EQ(record->fileInfo.summary.width, QImage(QString::fromStdString(record->originalPath)).width());
    }
}

// A photo without Exif is recorded at its own size, whichever reduction its
// thumbnail was decoded at and whatever layout it was brought to.
TEST_F(CFLFolderTreeDBControllerTest, APhotoWithoutExifIsRecordedAtItsOwnSize)
{
    const struct {
        const char* name;
        QImage::Format format;
    } rows[] = {{"colour.jpg", QImage::Format_RGB32}, {"grey.jpg", QImage::Format_Grayscale8}};
    fs::create_directories(thumbs_);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QImage photo(1200, 900, row.format);
        photo.fill(Qt::gray);
        const fs::path source = photos_ / row.name;
        ASSERT_TRUE(photo.save(QString::fromStdString(source.string()), "JPEG"));
        const FolderThumbnailResult result =
            CFLFolderTreeDBController::BuildFolderThumbnail({"1", source.string(), (thumbs_ / row.name).string()});
        ASSERT_TRUE(result.built);
        EXPECT_EQ(result.fileInfo.summary.width, 1200);
        EXPECT_EQ(result.fileInfo.summary.height, 900);
        EXPECT_EQ(QImage(QString::fromStdString((thumbs_ / row.name).string())).size(), QSize(240, 180));
    }
}

// The thumbnail as stored and the picture the cell is drawn from keep the
// photo's colours where they were.
TEST_F(CFLFolderTreeDBControllerTest, TheThumbnailAndTheCellsPictureKeepThePhotosColours)
{
    const QRgb red = qRgb(220, 30, 40);
    const QRgb blue = qRgb(30, 40, 220);
    QImage photo(1600, 1000, QImage::Format_RGB32);
    photo.fill(red);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = photo.width() / 2; x < photo.width(); ++x)
            photo.setPixel(x, y, blue);
    }
    const fs::path source = photos_ / "halves.jpg";
    ASSERT_TRUE(photo.save(QString::fromStdString(source.string()), "JPEG", 95));
    fs::create_directories(thumbs_);
    const fs::path thumbnail = thumbs_ / "halves.jpg";
    QImage picture;
    ASSERT_TRUE(CFLFolderTreeDBController::BuildFolderThumbnail({"1", source.string(), thumbnail.string()}, &picture)
                    .built);
    const QImage stored(QString::fromStdString(thumbnail.string()));
    for (const QImage& image : {stored, picture}) {
        ASSERT_EQ(image.size(), QSize(240, 150));
        for (const auto& [x, expected] : {std::pair{40, red}, std::pair{200, blue}}) {
            const QRgb found = image.pixel(x, 75);
            EXPECT_NEAR(qRed(found), qRed(expected), 8) << x;
            EXPECT_NEAR(qGreen(found), qGreen(expected), 8) << x;
            EXPECT_NEAR(qBlue(found), qBlue(expected), 8) << x;
        }
    }
}

// Thumbnails are renamed into place without waiting for the disk; the
// database file that names them is written only once each of them and their
// folder are synced (not the whole file system), and not at all while such a
// sync fails.
TEST_F(CFLFolderTreeDBControllerTest, TheDatabaseNamesOnlyThumbnailsSyncedBeforeIt)
{
    AddPictures(3);
    const std::string database = (thumbs_ / "imageinfo.xml").string();
    const auto isThumbnail = [&](const RecordingDiskSync::Call& call) {
        return call.kind == "data" && fs::path(call.path).parent_path() == thumbs_ && call.path != database
               && fs::path(call.path).extension() == ".jpg";
    };
    RecordingDiskSync sync;
    std::vector<bool> databaseAtCall;
    sync.onCall = [&](const RecordingDiskSync::Call&) { databaseAtCall.push_back(fs::exists(database)); };
    sync.fails = isThumbnail;
    ASSERT_NE(Visit(), nullptr);
    EXPECT_FALSE(sync.calls.empty());
    for (const RecordingDiskSync::Call& call : sync.calls)
        EXPECT_TRUE(isThumbnail(call)) << call.kind << " " << call.path;
    EXPECT_FALSE(fs::exists(database));

    sync.calls.clear();
    databaseAtCall.clear();
    sync.fails = nullptr;
    EXPECT_TRUE(controller_.FlushImageInfoList());
    controller_.WaitForWrites();
    EXPECT_TRUE(sync.PathsOf("filesystem").empty());
    // Every thumbnail's data, then their folder, before the database exists.
    std::set<std::string> thumbnails;
    std::size_t index = 0;
    for (; index < sync.calls.size() && isThumbnail(sync.calls[index]); ++index) {
        thumbnails.insert(sync.calls[index].path);
        EXPECT_FALSE(databaseAtCall[index]);
    }
    std::set<std::string> onDisk;
    for (const auto& entry : fs::directory_iterator(thumbs_)) {
        if (entry.path().extension() == ".jpg")
            onDisk.insert(entry.path().string());
    }
    EXPECT_EQ(thumbnails.size(), 3u);
    EXPECT_EQ(thumbnails, onDisk);
    ASSERT_LT(index, sync.calls.size());
    EXPECT_EQ(sync.calls[index], (RecordingDiskSync::Call{"folder", thumbs_.string()}));
    EXPECT_FALSE(databaseAtCall[index]);
    // The database's own commit syncs its data and the folder.
    EXPECT_EQ(sync.PathsOf("data").size(), 4u);
    EXPECT_TRUE(fs::exists(database));

    // Nothing built since: no sync is waited for.
    sync.calls.clear();
    ASSERT_NE(Visit(), nullptr);
    controller_.WaitForWrites();
    for (const RecordingDiskSync::Call& call : sync.calls)
        EXPECT_FALSE(isThumbnail(call)) << call.path;
}

// The last build lands on the user-interface thread; the sync and the write
// it starts wait for the disk on the database's writer, and a controller
// that closes first waits for them.
TEST_F(CFLFolderTreeDBControllerTest, TheLastLandingHandsTheWriteOverAndClosingWaitsForIt)
{
    AddPictures(2);
    const fs::path database = thumbs_ / "imageinfo.xml";
    std::promise<void> landed;
    const std::shared_future<void> landedSeen = landed.get_future().share();
    std::mutex seenLock;
    std::vector<std::pair<std::thread::id, bool>> calls;
    RecordingDiskSync sync;
    sync.onCall = [&](const RecordingDiskSync::Call&) {
        // A write on the landing thread would wait here in vain.
        const bool afterLanding = landedSeen.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        const std::lock_guard guard(seenLock);
        calls.emplace_back(std::this_thread::get_id(), afterLanding);
    };
    {
        CFLFolderTreeDBController controller;
        std::vector<FolderThumbnailJob> jobs;
        ASSERT_TRUE(controller.PrepareImageInfoList(photos_.string(), "", &jobs));
        ASSERT_EQ(jobs.size(), 2u);
        for (const FolderThumbnailJob& job : jobs)
            controller.LandFolderThumbnail(CFLFolderTreeDBController::BuildFolderThumbnail(job));
        landed.set_value();
    }
    EXPECT_TRUE(fs::exists(database));
    ASSERT_FALSE(calls.empty());
    for (const auto& [thread, afterLanding] : calls) {
        EXPECT_NE(thread, std::this_thread::get_id());
        EXPECT_TRUE(afterLanding);
    }
}

TEST_F(CFLFolderTreeDBControllerTest, LandingHandleExpiresWithTheController)
{
    std::weak_ptr<CFLFolderTreeDBController> handle;
    {
        CFLFolderTreeDBController controller;
        handle = controller.LandingHandle();
        EXPECT_EQ(handle.lock().get(), &controller);
    }
    EXPECT_TRUE(handle.expired());
}
