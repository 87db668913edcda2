#include "library/database/CFLImageInfoDB.h"
#include "library/database/CFLXMLFolderImageInfoWriter.h"
#include "library/database/ImageStoreErrors.h"

#include "ImageStoreFixture.h"

#include <sstream>

namespace fs = std::filesystem;

using testfiles::ReadFile;
using testfiles::WriteFile;

namespace {

const char kWindowsFixture[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>
<imageInfoDB corp="Orbeck Corp" version="2.0" sortCondition="3">
  <imageInfo id="9F1C-22-33-44" occupied="0" rotate="0">
    <imageThumbnailPath>Thumbnails\IMG_1.TIF</imageThumbnailPath>
    <imageEditThumbnailPath>EditThumbnails\IMG_1.TIF</imageEditThumbnailPath>
    <imageOriginalPath>Originals\IMG_1.JPG</imageOriginalPath>
    <imageDisplayName>IMG_1.JPG</imageDisplayName>
    <exifInfo>
      <fileTime>
        <highDateTime>30000000</highDateTime>
        <lowDateTime>-1</lowDateTime>
      </fileTime>
      <fileSize>2048</fileSize>
      <colorSpace>1</colorSpace>
    </exifInfo>
  </imageInfo>
</imageInfoDB>
)";

std::string Record(const std::string& inside, const std::string& attributes = "id=\"x\"")
{
    return "<imageInfo " + attributes + ">" + inside + "</imageInfo>";
}

std::string Database(const std::string& records)
{
    return "<imageInfoDB corp=\"Orbeck Corp\" version=\"2.0\" sortCondition=\"3\">" + records + "</imageInfoDB>";
}

}  // namespace

class ImageInfoFileTest : public ImageStoreFixture {
protected:
    void SetUp() override
    {
        ImageStoreFixture::SetUp();
        file_ = committed_ / "imageinfo.xml";
        fs::create_directories(committed_);
    }

    fs::path file_;
};

TEST_F(ImageInfoFileTest, AJobDatabaseRoundTripsFieldByField)
{
    CFLImageInfoDB written;
    written.Add(MakeJobRecord());
    auto plain = std::make_unique<ImageInfoRecord>(false);
    plain->id = "plain";
    plain->originalPath = "Originals\\p.bmp";
    written.Add(std::move(plain));
    ASSERT_TRUE(written.Save(file_.c_str()));

    const std::string text = ReadFile(file_);
    for (const char* part : {
             "version=\"2.0\"", "sortCondition=\"3\"", "rotate=\"-90\"", "occupied=\"2\"",
             "<imageThumbnailPath>Thumbnails\\IMG_1.jpg</imageThumbnailPath>",
             "<imageEditThumbnailPath/>",
             "<lowDateTime>-2023406815</lowDateTime>",
             "<highDateTime>31068724</highDateTime>",
             "<id>-5</id>",
             "<colorSpace>65535</colorSpace>",
             // The record without Exif data.
             "<exifInfo>\n      <fileTime>\n        <highDateTime>0</highDateTime>\n"
             "        <lowDateTime>0</lowDateTime>\n      </fileTime>\n      <colorSpace>0</colorSpace>\n",
         })
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    for (const char* absent : {"fileSize", "numOfSrcImgFiles"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;

    CFLImageInfoDB read;
    ASSERT_TRUE(read.Load(file_.c_str()));
    ASSERT_EQ(read.GetCount(), 2);
    const ImageInfoRecord& back = *read.GetAt(0);
    const auto expected = MakeJobRecord();
    EXPECT_EQ(back.id, expected->id);
    EXPECT_EQ(back.thumbnailPath, "Thumbnails\\IMG_1.jpg");
    EXPECT_EQ(back.editThumbnailPath, "");
    EXPECT_EQ(back.originalPath, expected->originalPath);
    EXPECT_EQ(back.displayName, expected->displayName);
    EXPECT_EQ(back.groupIds, expected->groupIds);
    EXPECT_EQ(back.useCount, 2);
    EXPECT_EQ(back.rotation, -90);
    EXPECT_FALSE(back.pending);
    EXPECT_EQ(back.fileInfo.GetFileTimeTicks(), expected->fileInfo.GetFileTimeTicks());
    EXPECT_EQ(back.fileInfo.fileSize, 0u);
    const EXIF_SUMMARY_INFO& summary = back.fileInfo.summary;
    EXPECT_STREQ(summary.fileName, "C:\\Photos\\IMG_1.JPG");
    EXPECT_STREQ(summary.dateTimeOriginal, "2024:05:06 07:08:09");
    EXPECT_STREQ(summary.make, "Canon");
    EXPECT_STREQ(summary.sizeTypeName, "Exif JPEG");
    EXPECT_STREQ(summary.exifVersionText, "Exif Version 2.21");
    EXPECT_EQ(summary.width, 4000);
    EXPECT_EQ(summary.height, 3000);
    EXPECT_EQ(summary.colorSpace, 65535);
    const ImageInfoRecord& second = *read.GetAt(1);
    EXPECT_TRUE(second.groupIds.empty());
    EXPECT_EQ(second.fileInfo.summary.colorSpace, 0);
}

TEST_F(ImageInfoFileTest, MarkupCharactersInNamesComeBackAsTheyWere)
{
    CFLImageInfoDB written;
    auto record = MakeJobRecord();
    record->id = "a&\"<b>'";
    record->displayName = "Zee & <zon> \"strand\" \xC3\xA9\xE2\x82\xAC";
    record->originalPath = "Originals\\R&D <1>.jpg";
    written.Add(std::move(record));
    ASSERT_TRUE(written.Save(file_.c_str()));
    CFLImageInfoDB read;
    ASSERT_TRUE(read.Load(file_.c_str()));
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetAt(0)->id, "a&\"<b>'");
    EXPECT_EQ(read.GetAt(0)->displayName, "Zee & <zon> \"strand\" \xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(read.GetAt(0)->originalPath, "Originals\\R&D <1>.jpg");
}

TEST_F(ImageInfoFileTest, SizesOf2GBAndMoreComeBackToTheSameBits)
{
    CFLImageInfoDB written;
    auto record = MakeJobRecord();
    record->fileInfo.fileSize = 0xC000'0000u;
    written.Add(std::move(record));
    ASSERT_TRUE(written.Save(file_.c_str()));
    EXPECT_NE(ReadFile(file_).find("<fileSize>-1073741824</fileSize>"), std::string::npos);
    CFLImageInfoDB read;
    ASSERT_TRUE(read.Load(file_.c_str()));
    EXPECT_EQ(read.GetAt(0)->fileInfo.fileSize, 0xC000'0000u);
}

TEST_F(ImageInfoFileTest, AFolderDatabaseKeepsAbsolutePathsAndItsFileCount)
{
    auto record = MakeJobRecord();
    record->originalPath = "/home/user/Photos/IMG_1.JPG";
    record->thumbnailPath = "/home/user/Photos/FLThumbnails/IMG_1.jpg";
    std::vector<std::unique_ptr<ImageInfoRecord>> records;
    records.push_back(std::move(record));
    CFLXMLFolderImageInfoWriter writer(file_.c_str(), "UTF-8");
    writer.SetNumOfSrcImgFiles(7);
    ASSERT_TRUE(writer.Write(records, 3));
    EXPECT_NE(ReadFile(file_).find("version=\"2.01\""), std::string::npos);

    CFLImageInfoDB read(ImageInfoPathForm::kAbsolute);
    ImageInfoDBHeader header;
    ASSERT_TRUE(read.LoadWithHeader(file_.c_str(), &header));
    EXPECT_EQ(header.corp, "Orbeck Corp");
    EXPECT_EQ(header.version, "2.01");
    EXPECT_EQ(header.sortCondition, 3);
    EXPECT_EQ(header.numOfSrcImgFiles, 7);
    EXPECT_EQ(header.records, &read.GetRecords());
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetAt(0)->originalPath, "/home/user/Photos/IMG_1.JPG");
    EXPECT_EQ(read.GetAt(0)->thumbnailPath, "/home/user/Photos/FLThumbnails/IMG_1.jpg");

    // A job database would never hold them.
    CFLImageInfoDB job;
    EXPECT_FALSE(job.Load(file_.c_str()));
}

TEST_F(ImageInfoFileTest, AJobDatabaseNeverWritesANameItCouldNotReadBack)
{
    CFLImageInfoDB written;
    auto record = MakeJobRecord();
    record->originalPath = "/tmp/elsewhere.jpg";
    written.Add(std::move(record));
    ASSERT_TRUE(written.Save(file_.c_str()));
    CFLImageInfoDB read;
    ASSERT_TRUE(read.Load(file_.c_str()));
    EXPECT_EQ(read.GetAt(0)->originalPath, "");
}

TEST_F(ImageInfoFileTest, AFileMadeOnWindowsFindsItsFilesWhateverTheirCase)
{
    ASSERT_TRUE(WriteFile(file_, kWindowsFixture));
    ASSERT_TRUE(WriteFile(committed_ / "thumbnails" / "img_1.tif", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11)));
    Touch(committed_ / "Originals" / "img_1.jpg");
    CFLImageInfoDB store;
    store.SetFileLocator(&locator_);
    ASSERT_TRUE(store.Load(file_.c_str()));
    ASSERT_EQ(store.GetCount(), 1);
    const ImageInfoRecord& record = *store.GetAt(0);
    EXPECT_EQ(record.fileInfo.fileTimeLow, -1);
    EXPECT_EQ(record.fileInfo.GetFileTimeTicks(), (30000000ULL << 32) | 0xFFFFFFFFu);
    EXPECT_EQ(record.fileInfo.fileSize, 2048u);

    ImageInfoRecord resolved;
    locator_.ResolvePaths(record, &resolved);
    EXPECT_EQ(resolved.thumbnailPath, (committed_ / "thumbnails" / "img_1.tif").string());
    EXPECT_EQ(ReadFile(resolved.thumbnailPath).substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(resolved.originalPath, (committed_ / "Originals" / "img_1.jpg").string());
    std::uint64_t ticks = 0;
    EXPECT_TRUE(record.GetOriginalFileTime(&locator_, &ticks));
    EXPECT_GT(ticks, 0u);
}

TEST_F(ImageInfoFileTest, AMissingFileLoadsAsNothing)
{
    CFLImageInfoDB store;
    store.Add(MakeRecord("a", "a.jpg"));
    EXPECT_TRUE(store.Load((committed_ / "none.xml").c_str()));
    EXPECT_EQ(store.GetCount(), 1);
}

TEST_F(ImageInfoFileTest, ARecordWithAnIdTakenInItsFileGetsANewIdAndOneNamingNoPhotoIsLeftOut)
{
    const std::string text =
        Database(Record("<imageDisplayName>first</imageDisplayName>", "id=\"a\"") +
                 Record("<imageDisplayName>second</imageDisplayName>", "id=\"a\" occupied=\"2\"") +
                 Record("", "occupied=\"1\"") + Record("", "id=\"b\""));
    ASSERT_TRUE(WriteFile(file_, text));
    CFLImageInfoDB store;
    ASSERT_TRUE(store.Load(file_.c_str()));
    ASSERT_EQ(store.GetCount(), 3);
    EXPECT_EQ(store.FindById("a")->displayName, "first");
    const ImageInfoRecord* second = store.GetAt(1);
    EXPECT_NE(second->id, "a");
    EXPECT_FALSE(second->id.empty());
    EXPECT_EQ(second->displayName, "second");
    EXPECT_EQ(second->useCount, 2);
    EXPECT_EQ(store.FindById(second->id), second);
    EXPECT_EQ(store.TakeRepairedIds(), 1);
    EXPECT_EQ(store.TakeRepairedIds(), 0);
    EXPECT_EQ(store.TakeDroppedRecords(), 1) << "the record without id or photo file";
    EXPECT_TRUE(store.IsModified()) << "the next save keeps the repaired record";
    // The same file again adds nothing: its ids are the records read before.
    ASSERT_TRUE(store.Load(file_.c_str()));
    EXPECT_EQ(store.GetCount(), 3);
}

// A record whose id is empty, blank or lost with its attribute's name keeps
// its photo under a new id, with its files, groups and use count, and the
// next save writes it.
TEST_F(ImageInfoFileTest, ARecordWithoutAUsableIdKeepsItsPhotoUnderANewId)
{
    const std::string body = "<imageThumbnailPath>Thumbnails\\z.jpg</imageThumbnailPath>"
                             "<imageOriginalPath>Originals\\z.jpg</imageOriginalPath>"
                             "<imageDisplayName>z.jpg</imageDisplayName>"
                             "<imageGroupIds><id>1</id><id>1700000000</id></imageGroupIds>";
    struct Row {
        const char* what;
        const char* attributes;
    };
    const Row rows[] = {
        {"empty id", R"(id="" occupied="3" rotate="0")"},
        {"blank id", R"(id="  " occupied="3" rotate="0")"},
        {"the attribute's name damaged", R"(i4="9F1C-22" occupied="3" rotate="0")"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(WriteFile(file_, Database(Record("<imageOriginalPath>Originals\\y.jpg</imageOriginalPath>",
                                                     "id=\"y\"") +
                                              Record(body, row.attributes))));
        CFLImageInfoDB store;
        ASSERT_TRUE(store.Load(file_.c_str()));
        ASSERT_EQ(store.GetCount(), 2);
        const ImageInfoRecord* kept = store.GetAt(1);
        ASSERT_NE(kept, nullptr);
        EXPECT_NE(kept->id.find_first_not_of(' '), std::string::npos);
        EXPECT_NE(kept->id, "y");
        EXPECT_EQ(store.FindById(kept->id), kept);
        EXPECT_EQ(kept->originalPath, "Originals\\z.jpg");
        EXPECT_EQ(kept->thumbnailPath, "Thumbnails\\z.jpg");
        EXPECT_EQ(kept->groupIds, (std::vector<int>{1, 1'700'000'000}));
        EXPECT_EQ(kept->useCount, 3);
        EXPECT_EQ(store.TakeRepairedIds(), 1);
        EXPECT_EQ(store.TakeDroppedRecords(), 0);
        EXPECT_TRUE(store.IsModified());

        // Read again on top, the record is the one read before.
        ASSERT_TRUE(store.Load(file_.c_str()));
        EXPECT_EQ(store.GetCount(), 2);
        EXPECT_EQ(store.TakeRepairedIds(), 0);

        // Saved, it comes back under its new id.
        const std::string id = kept->id;
        const fs::path saved = committed_ / "saved.xml";
        ASSERT_TRUE(store.Save(saved.c_str()));
        CFLImageInfoDB reread;
        ASSERT_TRUE(reread.Load(saved.c_str()));
        ASSERT_EQ(reread.GetCount(), 2);
        ASSERT_NE(reread.FindById(id), nullptr);
        EXPECT_EQ(reread.FindById(id)->originalPath, "Originals\\z.jpg");
        EXPECT_EQ(reread.TakeRepairedIds(), 0);
    }
}

TEST_F(ImageInfoFileTest, TextsLongerThanTheirFieldAreCut)
{
    std::string accents;
    for (int k = 0; k < 150; ++k)
        accents += "\xC3\xA9";
    const std::string text = Database(Record("<exifInfo><make>" + accents + "</make><filepath>" +
                                             std::string(300, 'p') + "</filepath><dateTimeOriginal>" +
                                             std::string(25, '9') + "</dateTimeOriginal></exifInfo>"));
    ASSERT_TRUE(WriteFile(file_, text));
    CFLImageInfoDB store;
    ASSERT_TRUE(store.Load(file_.c_str()));
    const EXIF_SUMMARY_INFO& summary = store.GetAt(0)->fileInfo.summary;
    EXPECT_EQ(std::string(summary.make), accents.substr(0, 254));
    EXPECT_EQ(std::string(summary.fileName), std::string(259, 'p'));
    EXPECT_EQ(std::string(summary.dateTimeOriginal), std::string(19, '9'));
}

TEST_F(ImageInfoFileTest, RotationsAreReadWithinOneTurn)
{
    ASSERT_TRUE(WriteFile(file_, Database(Record("", "id=\"a\" rotate=\"2147483520\"") +
                                          Record("", "id=\"b\" rotate=\"-450\""))));
    CFLImageInfoDB store;
    ASSERT_TRUE(store.Load(file_.c_str()));
    EXPECT_EQ(store.GetAt(0)->rotation, 2147483520 % 360);
    EXPECT_EQ(store.GetAt(1)->rotation, -90);
}

TEST_F(ImageInfoFileTest, HostileFilesAreRefusedWithTheirReasonAndChangeNothing)
{
    struct Row {
        const char* name;
        std::string text;
        const char* reason;
    };
    const std::string valid = Database(Record("<imageOriginalPath>Originals\\a.jpg</imageOriginalPath>"));
    const Row rows[] = {
        {"truncated", valid.substr(0, valid.size() - 5), "not well-formed"},
        {"empty", "", "not well-formed"},
        {"entity", "<!DOCTYPE imageInfoDB [<!ENTITY e \"Originals\\a.jpg\">]>" +
                       Database(Record("<imageOriginalPath>&e;</imageOriginalPath>")),
         "not well-formed"},
        {"climbing", Database(Record("<imageOriginalPath>..\\..\\Documents\\x.doc</imageOriginalPath>")),
         "imageOriginalPath"},
        {"climbing inside", Database(Record("<imageThumbnailPath>Thumbnails/../../x</imageThumbnailPath>")),
         "imageThumbnailPath"},
        {"absolute", Database(Record("<imageEditThumbnailPath>/etc/passwd</imageEditThumbnailPath>")),
         "imageEditThumbnailPath"},
        {"backslash root", Database(Record("<imageOriginalPath>\\Windows\\x</imageOriginalPath>")),
         "imageOriginalPath"},
        {"drive letter", Database(Record("<imageOriginalPath>C:\\Photos\\a.jpg</imageOriginalPath>")),
         "imageOriginalPath"},
        {"count beyond 32 bits", Database(Record("", "id=\"x\" occupied=\"1099511627776\"")), "occupied"},
        {"negative count", Database(Record("", "id=\"x\" occupied=\"-1\"")), "occupied"},
        {"negative file count",
         "<imageInfoDB version=\"2.01\" numOfSrcImgFiles=\"-1\">" + Record("") + "</imageInfoDB>",
         "numOfSrcImgFiles"},
        {"file count beyond 32 bits",
         "<imageInfoDB numOfSrcImgFiles=\"1099511627776\">" + Record("") + "</imageInfoDB>", "numOfSrcImgFiles"},
        {"rotation beyond 32 bits", Database(Record("", "id=\"x\" rotate=\"-99999999999\"")), "rotate"},
        {"negative width", Database(Record("<exifInfo><imageSize><imageWidth>-1</imageWidth>"
                                           "<imageHeight>5</imageHeight></imageSize></exifInfo>")),
         "negative"},
        {"time beyond 32 bits", Database(Record("<exifInfo><fileTime><highDateTime>4294967296</highDateTime>"
                                                "</fileTime></exifInfo>")),
         "highDateTime"},
        {"group id beyond 32 bits",
         Database(Record("<imageGroupIds><id>1</id><id>99999999999999999999999</id></imageGroupIds>")),
         "group id"},
        {"sort condition beyond 32 bits",
         "<imageInfoDB sortCondition=\"4294967299\">" + Record("") + "</imageInfoDB>", "sortCondition"},
    };
    for (const Row& row : rows) {
        const fs::path path = committed_ / (std::string(row.name) + ".xml");
        ASSERT_TRUE(WriteFile(path, row.text));
        CFLImageInfoDB store;
        store.Add(MakeRecord("kept", "kept.jpg"));
        EXPECT_FALSE(store.Load(path.c_str())) << row.name;
        EXPECT_EQ(store.GetCount(), 1) << row.name;
        EXPECT_EQ(store.GetAt(0)->id, "kept") << row.name;
        EXPECT_EQ(store.GetLastError(), kStoreErrorFileRefused) << row.name;
        const std::string problem = store.GetLoadProblem();
        EXPECT_NE(problem.find(path.string()), std::string::npos) << problem;
        EXPECT_NE(problem.find(row.reason), std::string::npos) << row.name << ": " << problem;
    }
}

TEST_F(ImageInfoFileTest, TooManyGroupIdsInOneRecordAreRefused)
{
    std::string ids;
    for (int k = 0; k <= 10'000; ++k)
        ids += "<id>7</id>";
    ASSERT_TRUE(WriteFile(file_, Database(Record("<imageGroupIds>" + ids + "</imageGroupIds>"))));
    CFLImageInfoDB store;
    EXPECT_FALSE(store.Load(file_.c_str()));
    EXPECT_NE(store.GetLoadProblem().find("10001 group ids"), std::string::npos) << store.GetLoadProblem();
}

TEST_F(ImageInfoFileTest, MoreThanAMillionRecordsAreRefused)
{
    std::string text = "<imageInfoDB>";
    text.reserve(13 * 1'000'001 + 40);
    for (int k = 0; k < 1'000'001; ++k)
        text += "<imageInfo/>";
    text += "</imageInfoDB>";
    ASSERT_TRUE(WriteFile(file_, text));
    CFLImageInfoDB store;
    EXPECT_FALSE(store.Load(file_.c_str()));
    EXPECT_EQ(store.GetCount(), 0);
    EXPECT_NE(store.GetLoadProblem().find("1000001 records"), std::string::npos) << store.GetLoadProblem();
}

TEST_F(ImageInfoFileTest, NoPrefixOfAValidFileCrashesTheReader)
{
    CFLImageInfoDB written;
    written.Add(MakeJobRecord());
    written.Add(MakeRecord("b", "b.jpg"));
    ASSERT_TRUE(written.Save(file_.c_str()));
    const std::string whole = ReadFile(file_);
    ASSERT_GT(whole.size(), 500u);
    const fs::path part = committed_ / "part.xml";
    for (std::size_t length = 0; length < whole.size(); ++length) {
        ASSERT_TRUE(WriteFile(part, whole.substr(0, length)));
        CFLImageInfoDB store;
        const bool loaded = store.Load(part.c_str());
        // Only the whole document, perhaps without its last line break, reads.
        EXPECT_EQ(loaded, store.GetCount() == 2) << length;
        EXPECT_EQ(loaded, length + 1 >= whole.size()) << length;
    }
}
