#include "library/database/ImageInfoRecord.h"

#include "common/FolderWalks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

TEST(ImageInfoRecordTest, ANewRecordIsEmptyAndGetsAnIdOnlyWhenAsked)
{
    const ImageInfoRecord plain(false);
    EXPECT_TRUE(plain.id.empty());
    EXPECT_EQ(plain.fileInfo.fileSize, 0u);
    EXPECT_EQ(plain.fileInfo.summary.make[0], '\0');
    EXPECT_FALSE(plain.IsUsed());
    const ImageInfoRecord first(true);
    const ImageInfoRecord second(true);
    EXPECT_FALSE(first.id.empty());
    EXPECT_NE(first.id, second.id);
}

TEST(ImageInfoRecordTest, ACopyCarriesEverythingAndIsIndependent)
{
    ImageInfoRecord stored(true);
    stored.useCount = 3;
    stored.rotation = 270;
    stored.pending = true;
    stored.groupIds = {1, 7};
    std::strcpy(stored.fileInfo.summary.make, "Canon");
    stored.fileInfo.fileSize = 1234;

    ImageInfoRecord copy = stored;
    EXPECT_EQ(copy.id, stored.id);
    EXPECT_EQ(copy.useCount, 3);
    EXPECT_EQ(copy.rotation, 270);
    EXPECT_TRUE(copy.pending);
    EXPECT_STREQ(copy.fileInfo.summary.make, "Canon");
    copy.groupIds.push_back(9);
    copy.rotation = 0;
    std::strcpy(copy.fileInfo.summary.make, "Nikon");
    EXPECT_EQ(stored.groupIds.size(), 2u);
    EXPECT_EQ(stored.rotation, 270);
    EXPECT_STREQ(stored.fileInfo.summary.make, "Canon");

    ImageFileInfo block{};
    EXPECT_TRUE(stored.GetFileInfo(&block));
    EXPECT_EQ(block.fileSize, 1234u);
    EXPECT_FALSE(stored.GetFileInfo(nullptr));
}

TEST(ImageInfoRecordTest, ANullTextKeepsTheOldPath)
{
    ImageInfoRecord record(false);
    ASSERT_TRUE(record.SetOriginalPath("Originals\\a.jpg"));
    EXPECT_FALSE(record.SetOriginalPath(nullptr));
    EXPECT_FALSE(record.SetThumbnailPath(nullptr));
    EXPECT_FALSE(record.SetEditThumbnailPath(nullptr));
    EXPECT_FALSE(record.SetDisplayName(nullptr));
    EXPECT_EQ(record.originalPath, "Originals\\a.jpg");
}

TEST(ImageInfoRecordTest, TheFileTimeHalvesHoldTheTicksBitForBit)
{
    ImageFileInfo info{};
    const std::uint64_t ticks = 0x01D9'8765'8000'0001ULL;  // low half with its top bit set
    info.SetFileTimeTicks(ticks);
    EXPECT_LT(info.fileTimeLow, 0);
    EXPECT_EQ(info.fileTimeHigh, 0x01D98765);
    EXPECT_EQ(info.GetFileTimeTicks(), ticks);
}

TEST(ImageInfoRecordTest, FileTimesBecomeTicksSince1601TruncatedTo100ns)
{
    using namespace std::chrono;
    const auto unixEpoch = file_clock::from_sys(sys_seconds{seconds{0}});
    EXPECT_EQ(FileTimeToTicks(unixEpoch), 116444736000000000ULL);
    EXPECT_EQ(FileTimeToTicks(unixEpoch + nanoseconds(199)), 116444736000000001ULL);
    EXPECT_EQ(FileTimeToTicks(unixEpoch - nanoseconds(1)), 116444735999999999ULL);
}

TEST(ImageInfoRecordTest, LongTextsAreCutAtACharacterBoundaryAndTerminated)
{
    struct Row {
        std::string text;
        std::size_t kept;
    };
    std::string accents;
    for (int k = 0; k < 150; ++k)
        accents += "\xC3\xA9";  // é, two bytes
    const Row rows[] = {
        {"Canon", 5},
        {std::string(255, 'x'), 255},
        {std::string(300, 'x'), 255},
        {accents, 254},
        {"x" + accents, 255},
    };
    for (const Row& row : rows) {
        char field[256];
        std::memset(field, '#', sizeof field);
        EXPECT_EQ(CopyToTextField(field, row.text), row.text.size() == row.kept) << row.text.size();
        EXPECT_EQ(std::strlen(field), row.kept);
        EXPECT_EQ(std::string(field), row.text.substr(0, row.kept));
    }
}
