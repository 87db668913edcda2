#include "library/database/CFLImageInfoDB.h"
#include "library/database/CFLXMLFolderImageInfoWriter.h"

#include "ImageStoreFixture.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>

namespace fs = std::filesystem;

using testfiles::ReadFile;
using testfiles::FolderBytes;
using testfiles::WriteFile;

namespace {

using Records = std::vector<std::unique_ptr<ImageInfoRecord>>;

// A text XmlTextWriter refuses and Qt's writer writes as U+FFFD, and that
// U+FFFD itself: the same file, once through each writer.
const char kRefused[] = "\xFF";
const char kAsQtWritesIt[] = "\xEF\xBF\xBD";

// Every field set, a size too.
std::unique_ptr<ImageInfoRecord> FullRecord(const std::string& id)
{
    auto record = ImageStoreFixture::MakeJobRecord();
    record->id = id;
    record->fileInfo.fileSize = 123'456;
    return record;
}

template <std::size_t N>
void FillWithoutNul(char (&field)[N], char c)
{
    std::memset(field, c, N);
}

struct Row {
    const char* what;
    std::function<void(ImageInfoRecord&)> change;
};

// Records as awkward as a job or a folder can make them.
const Row kRows[] = {
    {"every field", [](ImageInfoRecord&) {}},
    {"markup in every text",
     [](ImageInfoRecord& record) {
         record.id = "a&\"<b>'c]]>";
         record.displayName = "Zee & <zon> \"strand\" 'duin' ]]>";
         record.originalPath = "Originals\\R&D <1> \"x\".jpg";
         std::strcpy(record.fileInfo.summary.make, "<Make> & \"Co\" 'Ltd' ]]>");
         std::strcpy(record.fileInfo.summary.fileName, "C:\\A&B\\<c>.jpg");
     }},
    {"characters beyond ASCII, of two to four bytes",
     [](ImageInfoRecord& record) {
         record.id = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
         record.displayName = "Zo\xC3\xAB \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF";
         record.thumbnailPath = "Thumbnails\\Zo\xC3\xAB \xF0\x9F\x98\x80.jpg";
         std::strcpy(record.fileInfo.summary.make, "\xC3\x91ikon \xEF\xB7\x90 \xC2\x80\x7F");
     }},
    {"tab, line feed and carriage return",
     [](ImageInfoRecord& record) {
         record.id = "tab\tline\nreturn\r";
         record.displayName = "tab\tline\nreturn\r";
         std::strcpy(record.fileInfo.summary.make, "\t\n\r");
     }},
    {"a byte-order mark inside a text",
     [](ImageInfoRecord& record) { record.displayName = "a\xEF\xBB\xBF" "b"; }},
    {"summary fields full to their last byte, with no NUL",
     [](ImageInfoRecord& record) {
         EXIF_SUMMARY_INFO& summary = record.fileInfo.summary;
         FillWithoutNul(summary.fileName, 'f');
         FillWithoutNul(summary.dateTimeOriginal, '9');
         FillWithoutNul(summary.make, 'm');
         FillWithoutNul(summary.sizeTypeName, 't');
         FillWithoutNul(summary.exifVersionText, 'v');
     }},
    {"every optional field absent",
     [](ImageInfoRecord& record) {
         record.thumbnailPath.clear();
         record.editThumbnailPath.clear();
         record.originalPath.clear();
         record.displayName.clear();
         record.groupIds.clear();
         record.fileInfo = {};
     }},
    {"zero and negative sizes, the largest numbers",
     [](ImageInfoRecord& record) {
         record.useCount = INT_MAX;
         record.rotation = INT_MIN;
         record.groupIds = {0, -1, INT_MAX, INT_MIN};
         record.fileInfo.fileTimeLow = -1;
         record.fileInfo.fileTimeHigh = INT_MIN;
         record.fileInfo.fileSize = 0xFFFF'FFFFu;
         record.fileInfo.summary.width = 0;
         record.fileInfo.summary.height = -1;
         record.fileInfo.summary.colorSpace = 0xFFFF;
     }},
    {"a width alone, no size", [](ImageInfoRecord& record) {
         record.fileInfo.summary.width = 7;
         record.fileInfo.summary.height = 0;
         record.fileInfo.fileSize = 0;
     }},
    {"names with either separator",
     [](ImageInfoRecord& record) {
         record.thumbnailPath = "Thumbnails/sub/a.jpg";
         record.editThumbnailPath = "EditThumbnails\\sub\\a.jpg";
         record.displayName = "a/b\\c";
     }},
    {"a name outside the job's folder", [](ImageInfoRecord& record) { record.originalPath = "/tmp/elsewhere.jpg"; }},
};

// The row's record between a plain one, a null and one without id, then a
// last record whose name is the given text.
Records MakeRecords(const Row& row, const char* lastName, bool absolute)
{
    Records records;
    records.push_back(FullRecord("first"));
    auto record = FullRecord("9F1C-22-33-44");
    if (absolute) {
        record->thumbnailPath = "/home/user/Photos/FLThumbnails/IMG_1.jpg";
        record->originalPath = "/home/user/Photos/IMG_1.JPG";
    }
    row.change(*record);
    records.push_back(std::move(record));
    records.push_back(nullptr);
    records.push_back(std::make_unique<ImageInfoRecord>(false));
    auto last = FullRecord("last");
    last->displayName = lastName;
    records.push_back(std::move(last));
    return records;
}

}  // namespace

class ImageInfoWriterTest : public ImageStoreFixture {
protected:
    void SetUp() override
    {
        ImageStoreFixture::SetUp();
        fs::create_directories(committed_);
        file_ = committed_ / "imageinfo.xml";
    }

    // The file the writer makes of the records, and which way it went.
    std::string WriteBytes(CFLXMLImageInfoWriter& writer, const Records& records, int sortCondition,
                           bool* throughStreamWriter)
    {
        fs::remove(file_);
        EXPECT_TRUE(writer.Write(records, sortCondition));
        *throughStreamWriter = writer.WroteThroughStreamWriter();
        return ReadFile(file_);
    }

    // Every row once through our writer and once through Qt's, which the
    // last record's refused name forces, and the two files compared.
    void ExpectQtsBytesForEveryRow(CFLXMLImageInfoWriter& writer, int sortCondition, bool absolute)
    {
        for (const Row& row : kRows) {
            SCOPED_TRACE(row.what);
            bool throughStreamWriter = true;
            const std::string direct =
                WriteBytes(writer, MakeRecords(row, kAsQtWritesIt, absolute), sortCondition, &throughStreamWriter);
            EXPECT_FALSE(throughStreamWriter);
            const std::string qt =
                WriteBytes(writer, MakeRecords(row, kRefused, absolute), sortCondition, &throughStreamWriter);
            EXPECT_TRUE(throughStreamWriter);
            EXPECT_EQ(direct, qt);
            EXPECT_NE(direct.find(R"(<imageInfo id="last")"), std::string::npos) << direct;
        }
    }

    fs::path file_;
};

TEST_F(ImageInfoWriterTest, AJobDatabaseIsWrittenByteForByteAsQtWritesIt)
{
    CFLXMLImageInfoWriter writer(file_.c_str(), "UTF-8");
    ExpectQtsBytesForEveryRow(writer, 3, false);
    ExpectQtsBytesForEveryRow(writer, INT_MIN, false);
}

TEST_F(ImageInfoWriterTest, AFolderDatabaseIsWrittenByteForByteAsQtWritesIt)
{
    CFLXMLFolderImageInfoWriter writer(file_.c_str(), "UTF-8");
    writer.SetNumOfSrcImgFiles(12'345);
    ExpectQtsBytesForEveryRow(writer, 7, true);
    const std::string text = ReadFile(file_);
    EXPECT_NE(text.find(R"(<imageInfoDB corp="Orbeck Corp" version="2.01" sortCondition="7" numOfSrcImgFiles="12345">)"),
              std::string::npos)
        << text;
}

// A list long enough to be made in blocks on two threads: the rows' records
// at and around the blocks' edges, nulls and records without ids among
// them, and the name that decides the way in a block of the other thread.
TEST_F(ImageInfoWriterTest, AListMadeInBlocksIsWrittenByteForByteAsQtWritesIt)
{
    // The last row names a file outside the job, which is left out with a
    // warning: kept out of the thousands here.
    const std::size_t rows = std::size(kRows) - 1;
    const auto many = [rows](const char* name) {
        Records records;
        for (std::size_t index = 0; index < 3 * 1024 + 5; ++index) {
            if (index % 700 == 3) {
                records.push_back(nullptr);
            } else if (index % 900 == 4) {
                records.push_back(std::make_unique<ImageInfoRecord>(false));
            } else {
                auto record = FullRecord("id-" + std::to_string(index));
                kRows[index % rows].change(*record);
                records.push_back(std::move(record));
            }
        }
        records[1500]->displayName = name;
        return records;
    };
    CFLXMLImageInfoWriter writer(file_.c_str(), "UTF-8");
    bool throughStreamWriter = true;
    const std::string direct = WriteBytes(writer, many(kAsQtWritesIt), 5, &throughStreamWriter);
    EXPECT_FALSE(throughStreamWriter);
    const std::string qt = WriteBytes(writer, many(kRefused), 5, &throughStreamWriter);
    EXPECT_TRUE(throughStreamWriter);
    EXPECT_EQ(direct, qt);
    EXPECT_NE(direct.find(R"(<imageInfo id="id-3076")"), std::string::npos);

    // Thousands of records none of which has an id: an empty root, as Qt
    // writes it.
    Records nameless;
    for (int index = 0; index < 2500; ++index)
        nameless.push_back(std::make_unique<ImageInfoRecord>(false));
    ASSERT_TRUE(writer.Write(nameless, 0));
    EXPECT_EQ(ReadFile(file_), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<imageInfoDB corp=\"Orbeck Corp\" version=\"2.0\" sortCondition=\"0\"/>\n");
}

TEST_F(ImageInfoWriterTest, AnEmptyListIsWrittenAsQtWritesIt)
{
    CFLXMLImageInfoWriter writer(file_.c_str(), "UTF-8");
    ASSERT_TRUE(writer.Write({}, 0));
    EXPECT_FALSE(writer.WroteThroughStreamWriter());
    EXPECT_EQ(ReadFile(file_), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<imageInfoDB corp=\"Orbeck Corp\" version=\"2.0\" sortCondition=\"0\"/>\n");
    CFLImageInfoDB read;
    EXPECT_TRUE(read.Load(file_.c_str()));
    EXPECT_EQ(read.GetCount(), 0);
}

// Texts Qt's writer changes go through it, so that their files stay what
// they were: bytes that are not UTF-8 read back as U+FFFD, a leading
// byte-order mark is dropped.
TEST_F(ImageInfoWriterTest, TextsQtChangesAreWrittenAndReadBackAsBefore)
{
    struct Change {
        const char* what;
        std::string text;
        std::string readBack;
    };
    const Change changes[] = {
        {"a byte that is no UTF-8", "IMG\xFF.JPG", "IMG\xEF\xBF\xBD.JPG"},
        {"an overlong form", "a\xC0\xAF" "b", "a\xEF\xBF\xBD\xEF\xBF\xBD" "b"},
        {"an encoded surrogate", "a\xED\xA0\x80", "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a sequence cut short", "a\xE2\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a leading byte-order mark", "\xEF\xBB\xBF" "IMG.JPG", "IMG.JPG"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        Records records;
        records.push_back(FullRecord("changed"));
        records.back()->displayName = change.text;
        std::strcpy(records.back()->fileInfo.summary.make, change.text.c_str());
        CFLXMLImageInfoWriter writer(file_.c_str(), "UTF-8");
        ASSERT_TRUE(writer.Write(records, 0));
        EXPECT_TRUE(writer.WroteThroughStreamWriter());
        const std::string qt = ReadFile(file_);

        // The same file as our writer makes of the texts as Qt converts them.
        records.back()->displayName = change.readBack;
        std::strcpy(records.back()->fileInfo.summary.make, change.readBack.c_str());
        ASSERT_TRUE(writer.Write(records, 0));
        EXPECT_FALSE(writer.WroteThroughStreamWriter());
        EXPECT_EQ(ReadFile(file_), qt);

        CFLImageInfoDB read;
        ASSERT_TRUE(read.Load(file_.c_str()));
        ASSERT_EQ(read.GetCount(), 1);
        EXPECT_EQ(read.GetAt(0)->displayName, change.readBack);
        EXPECT_STREQ(read.GetAt(0)->fileInfo.summary.make, change.readBack.c_str());
    }
}

// Characters XML cannot hold are left out of the texts shown to the user,
// which come from a photo's file name and Exif data; in a file's name they
// fail the write, the file as it was (a job's photos enter under names
// without them).
TEST_F(ImageInfoWriterTest, CharactersXmlCannotHoldAreLeftOutOfShownTextsAndFailANameWrite)
{
    const std::string texts[] = {
        "bell\x07", std::string("nul\0inside", 10), "escape\x1B", "a\xEF\xBF\xBE" "b", "\xEF\xBF\xBF" "c"};
    const std::string shown[] = {"bell", "nulinside", "escape", "ab", "c"};
    for (std::size_t k = 0; k < std::size(texts); ++k) {
        SCOPED_TRACE(testing::PrintToString(texts[k]));
        Records records;
        records.push_back(FullRecord("a"));
        records.back()->displayName = texts[k];
        char (&make)[256] = records.back()->fileInfo.summary.make;
        std::memset(make, 0, sizeof make);
        std::memcpy(make, texts[k].data(), texts[k].size());
        CFLXMLImageInfoWriter writer(file_.c_str(), "UTF-8");
        ASSERT_TRUE(writer.Write(records, 0));
        EXPECT_FALSE(writer.WroteThroughStreamWriter());
        CFLImageInfoDB read;
        ASSERT_TRUE(read.Load(file_.c_str()));
        ASSERT_EQ(read.GetCount(), 1);
        EXPECT_EQ(read.GetAt(0)->displayName, shown[k]);
        // The Exif field ends at its first NUL.
        EXPECT_EQ(std::string(read.GetAt(0)->fileInfo.summary.make), k == 1 ? "nul" : shown[k]);

        // A name with a NUL is cut there, and never stored.
        if (k == 1)
            continue;
        ASSERT_TRUE(WriteFile(file_, "the old file"));
        records.back()->originalPath = "Originals\\" + texts[k] + ".jpg";
        EXPECT_FALSE(writer.Write(records, 0));
        EXPECT_TRUE(writer.WroteThroughStreamWriter());
        EXPECT_EQ(ReadFile(file_), "the old file");
        EXPECT_EQ(FolderBytes(committed_).size(), 1u) << "no temporary file left";
    }
}

// The disk full half-way through, in the first chunk or a later one, by
// either writer: false, and the old file is whole.
TEST_F(ImageInfoWriterTest, AWriteCutShortLeavesTheOldFile)
{
    const std::string old = "the old file";
    for (const bool throughQt : {false, true}) {
        for (const rlim_t limit : {rlim_t{100'000}, rlim_t{800'000}}) {
            SCOPED_TRACE(std::to_string(limit) + (throughQt ? " through Qt's writer" : ""));
            Records records;
            for (int k = 0; k < 3'000; ++k)
                records.push_back(FullRecord("record " + std::to_string(k)));
            // First, so that it is refused before the first chunk goes.
            if (throughQt)
                records.front()->displayName = kRefused;
            ASSERT_TRUE(WriteFile(file_, old));
            CFLXMLImageInfoWriter writer(file_.c_str(), "UTF-8");
            bool written = true;
            {
                FileSizeLimit stop(limit);
                ASSERT_TRUE(stop.IsSet());
                written = writer.Write(records, 0);
            }
            EXPECT_FALSE(written);
            EXPECT_EQ(writer.WroteThroughStreamWriter(), throughQt);
            EXPECT_EQ(ReadFile(file_), old);
            EXPECT_EQ(FolderBytes(committed_).size(), 1u) << "no temporary file left";

            // Without the limit the same records make a file past both sizes.
            ASSERT_TRUE(writer.Write(records, 0));
            EXPECT_GT(fs::file_size(file_), 800'000u);
        }
    }
}

TEST_F(ImageInfoWriterTest, AWriteIntoAFolderRemovedFails)
{
    const fs::path gone = root_ / "gone" / "imageinfo.xml";
    ASSERT_TRUE(WriteFile(gone, "old"));
    fs::remove_all(gone.parent_path());
    Records records;
    records.push_back(FullRecord("a"));
    CFLXMLImageInfoWriter writer(gone.c_str(), "UTF-8");
    EXPECT_FALSE(writer.Write(records, 0));
    EXPECT_FALSE(fs::exists(gone.parent_path()));
}
