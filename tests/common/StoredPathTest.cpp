/*
 * Checks the conversion between native paths and the stored form, which is relative to a base
 * folder and separated by backslashes. Reading a stored path matches names on disk without regard
 * to case, so the fixture builds a small real tree. Paths that would leave the base folder, by
 * their text or through a link, are refused with a false result and an untouched output string.
 * The StoredPathForm cases need no folder.
 */
#include "common/StoredPath.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary tree. base_ is a subfolder of it, so a test can put files
// beside the base folder and still have them removed with dir_.
class StoredPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base_ = dir_.filePath(QStringLiteral("job")).toStdString();
        fs::create_directories(base_ + "/ImageContents/Originals");
        std::ofstream(base_ + "/ImageContents/Originals/IMG_0001.JPG") << "x";
        fs::create_directories(base_ + "/PageContents/Page1");
    }
    QTemporaryDir dir_;
    std::string base_;
};

TEST_F(StoredPathTest, ReadsStoredPathsUnderTheBaseFolder)
{
    // Names that exist take their case from the disk, the others keep the stored case: in
    // imagecontents\New\a.jpg only the first name is corrected. Empty and single-dot parts vanish,
    // while dots within a name such as a..b are ordinary characters.
    const struct {
        const char* stored;
        const char* native;  // under the base folder
    } rows[] = {
        {"PageContents\\Page1\\page.xml", "/PageContents/Page1/page.xml"},
        {"ImageContents\\Originals\\IMG_0001.JPG", "/ImageContents/Originals/IMG_0001.JPG"},
        // Made on Windows with another case: the existing entries are found.
        {"imagecontents\\ORIGINALS\\img_0001.jpg", "/ImageContents/Originals/IMG_0001.JPG"},
        // Missing names stay as stored (a file still to be written).
        {"imagecontents\\New\\a.jpg", "/ImageContents/New/a.jpg"},
        {"pageContents\\Page2\\page.xml", "/PageContents/Page2/page.xml"},
        {".\\PageContents\\\\Page1", "/PageContents/Page1"},
        {"PageContents/Page1", "/PageContents/Page1"},
        {"pageThumbnail.jpg", "/pageThumbnail.jpg"},
        {"a..b\\c...jpg", "/a..b/c...jpg"},
    };
    for (const auto& row : rows) {
        std::string native;
        EXPECT_TRUE(StoredPathToNative(base_, row.stored, &native)) << row.stored;
        EXPECT_EQ(native, base_ + row.native) << row.stored;
    }
}

// A write or a removal acts on the file the stored name spells: the entry
// that differs in case is another file, though the folders on the way are
// still found as a job made on Windows names them.
TEST_F(StoredPathTest, ATargetKeepsTheFileNameAsStored)
{
    // The last row shows the split: PAGECONTENTS is matched to PageContents on disk, but page1
    // stays lower case although Page1 exists.
    const struct {
        const char* stored;
        const char* target;  // under the base folder
    } rows[] = {
        {"ImageContents\\Originals\\IMG_0001.JPG", "/ImageContents/Originals/IMG_0001.JPG"},
        {"imagecontents\\ORIGINALS\\img_0001.jpg", "/ImageContents/Originals/img_0001.jpg"},
        {"imagecontents\\New\\a.jpg", "/ImageContents/New/a.jpg"},
        {"PAGECONTENTS\\page1", "/PageContents/page1"},
    };
    for (const auto& row : rows) {
        std::string target;
        EXPECT_TRUE(StoredPathToTarget(base_, row.stored, &target)) << row.stored;
        EXPECT_EQ(target, base_ + row.target) << row.stored;
    }
    std::string target = "untouched";
    EXPECT_FALSE(StoredPathToTarget(base_, "..\\x.jpg", &target));
    EXPECT_EQ(target, "untouched");
}

TEST_F(StoredPathTest, RefusesPathsThatLeaveTheBaseFolder)
{
    // Both separators count, so a/../../b is refused like its backslash form. A drive letter is
    // refused even without a separator after it, as in c:photo.jpg, and so is a path that names
    // nothing below the base, such as .\. here. The string with the embedded zero needs its
    // explicit length, or it would end after the a.
    const std::string refused[] = {
        "",
        "\\Windows\\System32",
        "/etc/passwd",
        "C:\\Users\\anna",
        "c:photo.jpg",
        "..\\..\\home",
        "PageContents\\..\\..\\x",
        "a/../../b",
        "..",
        std::string("a\0b", 3),
        "\\\\server\\share\\x",
        ".\\.",
    };
    for (const std::string& stored : refused) {
        std::string native = "untouched";
        EXPECT_FALSE(StoredPathToNative(base_, stored, &native)) << stored;
        EXPECT_EQ(native, "untouched");
        EXPECT_FALSE(IsStoredRelativePath(stored)) << stored;
    }
    EXPECT_TRUE(IsStoredRelativePath("PageContents\\Page1\\pageInfo.JLX"));
    std::string native;
    // An empty base and a null output are refused even though the stored path itself is valid.
    EXPECT_FALSE(StoredPathToNative("", "a", &native));
    EXPECT_FALSE(StoredPathToNative(base_, "a", nullptr));
}

TEST_F(StoredPathTest, RefusesPathsThatLeaveTheBaseFolderThroughLinks)
{
    const std::string outside = dir_.filePath(QStringLiteral("photos")).toStdString();
    fs::create_directories(outside);
    std::ofstream(outside + "/holiday.jpg") << "x";
    fs::create_directory_symlink(outside, base_ + "/ImageContents/Linked");
    fs::create_symlink(outside + "/holiday.jpg", base_ + "/ImageContents/Originals/Linked.jpg");
    // The target does not exist, yet the link points outside the base and must be refused, both as
    // the last name and as a folder on the way.
    fs::create_symlink(dir_.filePath(QStringLiteral("nothing")).toStdString(), base_ + "/Dangling");
    fs::create_directory_symlink(base_ + "/PageContents", base_ + "/Alias");

    for (const char* stored : {"ImageContents\\Linked\\holiday.jpg", "imagecontents\\LINKED\\new.jpg",
                               "ImageContents\\Linked", "ImageContents\\Originals\\Linked.jpg",
                               "Dangling", "Dangling\\a.jpg"}) {
        std::string native = "untouched";
        EXPECT_FALSE(StoredPathToNative(base_, stored, &native)) << stored;
        // The target variant refuses them as well: writing to a linked name would change the file
        // outside.
        EXPECT_FALSE(StoredPathToTarget(base_, stored, &native)) << stored;
        EXPECT_EQ(native, "untouched");
    }
    // A link that stays inside the base folder is followed as it is.
    std::string native;
    EXPECT_TRUE(StoredPathToNative(base_, "Alias\\Page1", &native));
    // The answer keeps the link's own name and is not resolved to PageContents.
    EXPECT_EQ(native, base_ + "/Alias/Page1");
}

TEST_F(StoredPathTest, WritesNativePathsInTheStoredForm)
{
    // Doubled slashes and dot parts are cleaned up first; x/../y.jpg becomes y.jpg although there
    // is no folder x.
    const struct {
        std::string native;
        const char* stored;
    } rows[] = {
        {base_ + "/PageContents/Page1/page.xml", "PageContents\\Page1\\page.xml"},
        {base_ + "/./a//b.jpg", "a\\b.jpg"},
        {base_ + "/x/../y.jpg", "y.jpg"},
    };
    for (const auto& row : rows) {
        std::string stored;
        EXPECT_TRUE(NativeToStoredPath(base_, row.native, &stored)) << row.native;
        EXPECT_EQ(stored, row.stored);
        std::string back;
        EXPECT_TRUE(StoredPathToNative(base_, stored, &back));
    }
    std::string stored;
    // A trailing slash on the base must not change the result.
    EXPECT_TRUE(NativeToStoredPath(base_ + "/", base_ + "/a.jpg", &stored));
    EXPECT_EQ(stored, "a.jpg");
}

TEST_F(StoredPathTest, RefusesToStorePathsOutsideTheBaseFolder)
{
    // The base itself leaves no relative name to store. The -sibling path begins with the same
    // text as the base but is another folder, so comparing prefixes alone would not do. A
    // backslash inside a name would read back as a separator, and the lone byte 0xE9 is not valid
    // UTF-8.
    const std::string refused[] = {
        "/etc/passwd",
        base_,
        base_ + "/",
        base_ + "/../other/a.jpg",
        base_ + "-sibling/a.jpg",
        base_ + "/back\\slash.jpg",
        base_ + "/caf\xE9.jpg",
        "relative/a.jpg",
    };
    for (const std::string& native : refused) {
        std::string stored = "untouched";
        EXPECT_FALSE(NativeToStoredPath(base_, native, &stored)) << native;
        EXPECT_EQ(stored, "untouched");
    }
}

}  // namespace

TEST(StoredPathForm, RelativePathsInEitherFormBecomeTheStoredForm)
{
    // Input may use either separator; the result has backslashes only, drops ./ and doubled
    // slashes, and leaves the case of names alone.
    const struct {
        const char* relative;
        const char* stored;  // null: refused
    } rows[] = {
        {"Thumbnails/x.jpg", "Thumbnails\\x.jpg"},
        {"Thumbnails\\x.jpg", "Thumbnails\\x.jpg"},
        {"./Originals//a.JPG", "Originals\\a.JPG"},
        {"/tmp/x.jpg", nullptr},
        {"C:\\x.jpg", nullptr},
        {"Originals/../../x", nullptr},
        {"", nullptr},
    };
    for (const auto& row : rows) {
        std::string stored = "unchanged";
        EXPECT_EQ(RelativeToStoredPath(row.relative, &stored), row.stored != nullptr) << row.relative;
        EXPECT_EQ(stored, row.stored ? row.stored : "unchanged") << row.relative;
    }
}

// What the stored form can name, and the name a file the job takes gets
// when its own cannot be named: each table row a file name as the system
// gives it.
TEST(StoredPathForm, FilesEnterUnderNamesTheStoredFormCanCarry)
{
    // Bytes that are not valid UTF-8 are read as Latin-1, so 0xE9 becomes C3 A9. For the kept
    // name, backslashes, controls such as 0x01, and U+FFFE or U+FFFF then turn into one underscore
    // each. Some literals are written in two pieces because a hex escape would otherwise take the
    // following b as another digit.
    const struct {
        const char* name;
        bool storable;
        const char* utf8;      // shown to the user
        const char* entered;   // the name the job keeps
    } rows[] = {
        {"strand.jpg", true, "strand.jpg", "strand.jpg"},
        {"Caf\xC3\xA9 \xE6\x97\xA5.jpg", true, "Caf\xC3\xA9 \xE6\x97\xA5.jpg", "Caf\xC3\xA9 \xE6\x97\xA5.jpg"},
        {"\xF0\x9F\x98\x80.png", true, "\xF0\x9F\x98\x80.png", "\xF0\x9F\x98\x80.png"},
        // Unpacked from an archive made on Windows.
        {"vakantie\\strand.jpg", false, "vakantie\\strand.jpg", "vakantie_strand.jpg"},
        // Latin-1 from an old archive or memory card.
        {"caf\xE9.jpg", false, "caf\xC3\xA9.jpg", "caf\xC3\xA9.jpg"},
        {"a\\caf\xE9\\.jpg", false, "a\\caf\xC3\xA9\\.jpg", "a_caf\xC3\xA9_.jpg"},
        // Cut-off, overlong and surrogate sequences are not UTF-8 either.
        {"x\xC3.jpg", false, "x\xC3\x83.jpg", "x\xC3\x83.jpg"},
        {"\xC0\xAF.jpg", false, "\xC3\x80\xC2\xAF.jpg", "\xC3\x80\xC2\xAF.jpg"},
        {"\xED\xA0\x80.jpg", false, "\xC3\xAD\xC2\xA0\xC2\x80.jpg", "\xC3\xAD\xC2\xA0\xC2\x80.jpg"},
        // Controls, which no XML file can hold.
        {"a\x01" "b.jpg", false, "a\x01" "b.jpg", "a_b.jpg"},
        {"regel\n\t.jpg", false, "regel\n\t.jpg", "regel__.jpg"},
        {"a\xEF\xBF\xBE" "b\xEF\xBF\xBF.jpg", false, "a\xEF\xBF\xBE" "b\xEF\xBF\xBF.jpg", "a_b_.jpg"},
        {"..", false, "..", "_"},
        {"", false, "", "_"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsStorableFileName(row.name), row.storable);
        EXPECT_EQ(Utf8FileName(row.name), row.utf8);
        EXPECT_EQ(StorableFileName(row.name), row.entered);
        // Repaired names must pass the test themselves, including the underscore that replaces an
        // empty name.
        EXPECT_TRUE(IsStorableFileName(StorableFileName(row.name)));
    }
}
