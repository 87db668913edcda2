/*
 * Writes files in a temporary folder made anew for each test and removed with the fixture, then
 * reads them back. One test takes the path of open, Append and Close to a complete file; the other
 * shows that a failure at any step carries through to Close.
 */
#include "platform/files/WriteBehindFile.h"

#include "support/FileBytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using platform::WriteBehindFile;

namespace {

class WriteBehindFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    std::string PathOf(const char* name) const { return dir_.path().toStdString() + "/" + name; }

    QTemporaryDir dir_;
};

TEST_F(WriteBehindFileTest, PiecesOfEverySizeMakeTheWholeFileAndReplaceAnOldOne)
{
    const std::string path = PathOf("imageinfo.xml");
    // The old file is 9 MiB and the new one ends below 8 MiB, so old bytes left at the end would
    // show in the comparison.
    ASSERT_TRUE(testfiles::WriteFile(path, std::string(9u << 20, 'o')));
    // Pieces of uneven sizes, past several points where the disk is asked
    // to start writing.
    std::string expected;
    WriteBehindFile file(path);
    ASSERT_TRUE(file.IsOpen());
    // Sizes run 1, 4, 13, 40 and so on; the remainder keeps each piece under 1 MiB, so 2391484
    // becomes 294332. The letter depends on the offset, which helps to show pieces lost or
    // swapped.
    for (std::size_t piece = 1; expected.size() < (7u << 20); piece = piece * 3 + 1) {
        const std::string bytes(piece % (1u << 20), static_cast<char>('a' + expected.size() % 26));
        ASSERT_TRUE(file.Append(bytes.data(), bytes.size()));
        expected += bytes;
    }
    ASSERT_TRUE(file.Append("", 0));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(testfiles::ReadFile(path), expected);
}

TEST_F(WriteBehindFileTest, AFileThatCannotBeMadeOrWrittenFails)
{
    const std::string target = PathOf("doel.xml");
    ASSERT_TRUE(testfiles::WriteFile(target, "doel"));
    const std::string link = PathOf("verwijzing.xml");
    fs::create_symlink(target, link);
    // A missing parent folder, a symbolic link and an empty path; following the link would
    // overwrite its target, which is read again afterwards.
    for (const std::string& path : {PathOf("ontbreekt/imageinfo.xml"), link, std::string()}) {
        WriteBehindFile file(path);
        EXPECT_FALSE(file.IsOpen()) << path;
        EXPECT_FALSE(file.Append("x", 1)) << path;
        EXPECT_FALSE(file.Close()) << path;
    }
    EXPECT_EQ(testfiles::ReadFile(target), "doel");

    // A device with no room: the write fails, and so do the later ones and
    // the close.
    WriteBehindFile full("/dev/full");
    if (!full.IsOpen())
        GTEST_SKIP() << "no /dev/full here";
    EXPECT_FALSE(full.Append("x", 1));
    // An empty piece succeeds on a good file, so its refusal here shows that the earlier failure
    // is remembered.
    EXPECT_FALSE(full.Append("", 0));
    EXPECT_FALSE(full.Close());
}

}  // namespace
