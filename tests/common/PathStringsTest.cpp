/*
 * Checks the path functions in two groups: those that work on the text alone, and those that look
 * at or change the disk. The text tests are tables, and where a function has narrow, string and
 * wide forms the same row often goes through several of them. The disk tests use PathsOnDisk,
 * which gives each test its own temporary folder. One test changes the current folder of the whole
 * process and has to put it back.
 */
#include "common/PathStrings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

// Rows marked "Windows:" show what a Windows-only form means here: a drive
// or a '\' is an ordinary character of a name, and '/' is the separator.

TEST(PathStrings, JoinPutsExactlyOneSeparatorBetween)
{
    // One separator is dropped from the name or added after the folder as needed. An empty folder
    // adds none, so the name stays relative, while an empty name still leaves the folder with its
    // separator.
    const struct {
        const char* folder;
        const char* name;
        const char* joined;
    } rows[] = {
        {"/photos", "a.jpg", "/photos/a.jpg"},
        {"/photos/", "a.jpg", "/photos/a.jpg"},
        {"/photos", "/a.jpg", "/photos/a.jpg"},
        {"", "a.jpg", "a.jpg"},
        {"/", "a.jpg", "/a.jpg"},
        {"/photos", "", "/photos/"},
        {"/photos", "//a.jpg", "/photos//a.jpg"},  // only one leading separator is dropped
        {"C:\\Photos", "a.jpg", "C:\\Photos/a.jpg"},  // Windows: '\' is part of the name
    };
    for (const auto& row : rows) {
        std::string out;
        EXPECT_TRUE(JoinPath(&out, row.folder, row.name));
        EXPECT_EQ(out, row.joined) << row.folder << " + " << row.name;
        // Writes into the same string again, so the function must replace the earlier result and
        // not append to it.
        EXPECT_TRUE(JoinPathStd(&out, row.folder, row.name));
        EXPECT_EQ(out, row.joined);
        std::u16string wide;
        // The converted texts are kept in named variables because utf16() points into them and
        // must stay valid during the call.
        const QString folder = QString::fromUtf8(row.folder);
        const QString name = QString::fromUtf8(row.name);
        EXPECT_TRUE(JoinPathW(&wide, reinterpret_cast<const char16_t*>(folder.utf16()),
                              reinterpret_cast<const char16_t*>(name.utf16())));
        EXPECT_EQ(QString::fromStdU16String(wide).toStdString(), row.joined);
    }
    std::string out = "kept";
    EXPECT_FALSE(JoinPath(&out, nullptr, "a"));
    EXPECT_FALSE(JoinPath(&out, "a", nullptr));
    // A refused join leaves the output as it was.
    EXPECT_EQ(out, "kept");
}

TEST(PathStrings, FindsTheFileNameAndExtension)
{
    // A trailing separator stays with the last component, so "/photos/sub/" gives "sub/". The
    // extension starts at the last dot of that component: the dot in "/photo.album/name" does not
    // count, and neither does one followed by a space later on, as in "photo.jpg copy".
    const struct {
        const char* path;
        const char* name;
        const char* extension;
    } rows[] = {
        {"/photos/a.jpg", "a.jpg", ".jpg"},
        {"/photos/a.b.c", "a.b.c", ".c"},
        {"/photos/sub/", "sub/", ""},
        {"a.jpg", "a.jpg", ".jpg"},
        {"/", "/", ""},
        {"", "", ""},
        {"/photo.album/name", "name", ""},
        {"/a/my photo.jpg", "my photo.jpg", ".jpg"},
        {"/a/photo.jpg copy", "photo.jpg copy", ""},
        {"C:\\Photos\\a.jpg", "C:\\Photos\\a.jpg", ".jpg"},  // Windows: no separator here
    };
    for (const auto& row : rows) {
        EXPECT_STREQ(GetFileNamePart(row.path), row.name) << row.path;
        EXPECT_EQ(GetFileNamePartStd(row.path), row.name) << row.path;
        EXPECT_EQ(GetExtensionPartStd(row.path), row.extension) << row.path;
    }
    EXPECT_EQ(GetFileNamePart(nullptr), nullptr);
}

TEST(PathStrings, TellsRelativeAndRootPaths)
{
    // Only a leading '/' makes a path absolute, so the empty path counts as relative. A path made
    // of separators alone is the root.
    const struct {
        const char* path;
        bool relative;
        bool root;
    } rows[] = {
        {"/", false, true},      {"//", false, true},        {"/home", false, false},
        {"photos", true, false}, {"", true, false},          {"./a", true, false},
        {"C:\\", true, false},   {"\\\\server\\share", true, false},  // Windows forms are plain names
    };
    for (const auto& row : rows) {
        EXPECT_EQ(IsRelativePathStd(row.path), row.relative) << row.path;
        EXPECT_EQ(IsRelativePath(row.path), row.relative) << row.path;
        EXPECT_EQ(IsRootPathStd(row.path), row.root) << row.path;
    }
}

// A path given relative to the folder the program runs in is kept whole;
// ".." is resolved as the file system does, through a link to its target's
// parent, not by cutting the text.
TEST(PathStrings, RelativePathsAreMadeWholeFromTheCurrentFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The temporary folder may itself be reached through a link. The current folder is reported
    // with links resolved, so the expected texts must start from the resolved path.
    const std::string root = fs::canonical(dir.path().toStdString()).string();
    fs::create_directories(root + "/Jobs/Album.JOB");
    fs::create_directories(root + "/Elders/diep");
    // The link leads into another branch: "link/.." is therefore Elders, whereas cutting the text
    // would give Jobs.
    fs::create_directory_symlink(root + "/Elders/diep", root + "/Jobs/link");
    const fs::path startedIn = fs::current_path();
    // The current folder belongs to the whole process, so later tests would be affected. The
    // checks below are EXPECTs, which carry on after a failure and so reach the line that restores
    // it.
    fs::current_path(root + "/Jobs");
    // An absolute path is only tidied and need not exist, as the /srv row shows. The empty path
    // stays empty and does not become the current folder.
    const struct {
        const char* given;
        std::string whole;
    } rows[] = {
        {"Album.JOB/Album.JOF", root + "/Jobs/Album.JOB/Album.JOF"},
        {"./Album.JOB/./Album.JOF", root + "/Jobs/Album.JOB/Album.JOF"},
        {".", root + "/Jobs"},
        {"../Jobs/Album.JOB", root + "/Jobs/Album.JOB"},
        {"link/../x.JOF", root + "/Elders/x.JOF"},
        {"/srv//jobs/./a.JOF", "/srv/jobs/a.JOF"},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MakeAbsolutePathStd(row.given), row.whole) << row.given;
    fs::current_path(startedIn);
}

TEST(PathStrings, EditsTheLastComponent)
{
    const struct {
        const char* path;
        bool removed;
        const char* withoutSpec;
    } specRows[] = {
        {"/a/b", true, "/a"}, {"/a", true, "/"}, {"/", false, "/"},
        {"a", true, ""},      {"a/", true, "a"}, {"", false, ""},
    };
    for (const auto& row : specRows) {
        std::string path = row.path;
        EXPECT_EQ(RemoveFileSpec(path), row.removed) << row.path;
        EXPECT_EQ(path, row.withoutSpec) << row.path;
        std::u16string wide = QString::fromUtf8(row.path).toStdU16String();
        EXPECT_EQ(RemoveFileSpecW(wide), row.removed);
        EXPECT_EQ(QString::fromStdU16String(wide).toStdString(), row.withoutSpec);
    }

    std::string path = "/a/b.jpg";
    EXPECT_TRUE(RemoveExtension(path));
    EXPECT_EQ(path, "/a/b");
    // Having no extension to remove is a success too; only the empty path gives false.
    EXPECT_TRUE(RemoveExtension(path));
    EXPECT_EQ(path, "/a/b");
    path.clear();
    EXPECT_FALSE(RemoveExtension(path));

    path = "/a/b";
    EXPECT_TRUE(AddExtension(path, ".jpg"));
    EXPECT_EQ(path, "/a/b.jpg");
    // An existing extension is neither replaced nor followed by a second one, and an empty
    // extension is refused.
    EXPECT_FALSE(AddExtension(path, ".png"));
    EXPECT_EQ(path, "/a/b.jpg");
    EXPECT_FALSE(AddExtension(path, ""));

    path = "/a/b/c";
    EXPECT_TRUE(StripToRoot(path));
    EXPECT_EQ(path, "/");
    path = "a/b";
    // A relative path has no root to strip to, so it is refused and keeps its text.
    EXPECT_FALSE(StripToRoot(path));
    EXPECT_EQ(path, "a/b");

    const struct {
        const char* path;
        const char* withSeparator;
    } trailingRows[] = {{"/a", "/a/"}, {"/a/", "/a/"}, {"", ""}, {"C:\\A", "C:\\A/"}};
    // The empty text gets no separator, since that would turn it into the root.
    for (const auto& row : trailingRows) {
        std::string text = row.path;
        AddTrailingBackslash(text);
        EXPECT_EQ(text, row.withSeparator);
        std::u16string wide = QString::fromUtf8(row.path).toStdU16String();
        AddTrailingBackslashW(wide);
        EXPECT_EQ(QString::fromStdU16String(wide).toStdString(), row.withSeparator);
    }
}

TEST(PathStrings, ValidFileNamesHoldNoReservedCharacter)
{
    EXPECT_FALSE(IsValidFileNameW(nullptr));
    // An empty name passes, so callers that need a name must test for that themselves; null does
    // not pass.
    EXPECT_TRUE(IsValidFileNameW(u""));
    EXPECT_TRUE(IsValidFileNameW(u"Vakantie 2024 (1).jpg"));
    EXPECT_TRUE(IsValidFileNameW(u"Caf\u00e9 \u65e5\u672c"));
    // The list goes beyond what file systems forbid: '#', '&' and '%' are refused, and so is a
    // tab.
    for (const char16_t* bad : {u"a#b", u"a&b", u"a/b", u"a\\b", u"a:b", u"a*b", u"a?b", u"a\"b",
                                u"a<b", u"a>b", u"a|b", u"a%b", u"a\tb"})
        EXPECT_FALSE(IsValidFileNameW(bad)) << QString::fromStdU16String(bad).toStdString();
}

TEST(PathStrings, MatchesWildcardSpecsWithoutRegardToCase)
{
    // A spec may list several patterns split by ';', with a space after it ignored. '?' stands for
    // exactly one character, "*.*" also matches a name without a dot, and an empty spec matches
    // nothing.
    const struct {
        const char* file;
        const char* spec;
        bool matches;
    } rows[] = {
        {"IMG_001.JPG", "*.jpg", true},    {"a.tif", "*.jpg;*.tif", true}, {"a.tif", "*.jpg; *.tif", true},
        {"a.png", "*.jpg;*.tif", false},   {"noext", "*.*", true},          {"a1.jpg", "a?.jpg", true},
        {"a12.jpg", "a?.jpg", false},      {"", "*", true},                 {"abc", "", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MatchesFileSpec(row.file, row.spec), row.matches) << row.file << " ~ " << row.spec;
    EXPECT_FALSE(MatchesFileSpec(nullptr, "*"));
    EXPECT_FALSE(MatchesFileSpec("a", nullptr));
    EXPECT_TRUE(MatchesNamePrefix("pageThumbnail.jpg", "PAGE"));
    EXPECT_FALSE(MatchesNamePrefix("thumb.jpg", "page"));
    EXPECT_FALSE(MatchesNamePrefix(nullptr, "page"));
}

TEST(PathStrings, KnowsImageFileNames)
{
    for (const char* yes : {"a.jpg", "/x/A.JPEG", "b.Jpe", "c.tif", "d.TIFF", "e.bmp"})
        EXPECT_TRUE(IsImageFileName(yes)) << yes;
    // The extension must be complete and belong to the last component, so "a.jpgx" and
    // "/x.jpg/name" are refused, as is "jpg" without a dot.
    for (const char* no : {"a.png", "jpg", "/x.jpg/name", "a.jpgx", ""})
        EXPECT_FALSE(IsImageFileName(no)) << no;
    EXPECT_FALSE(IsImageFileName(nullptr));
}

// Gives each test an empty folder of its own, removed together with the fixture.
class PathsOnDisk : public ::testing::Test {
protected:
    std::string P(const char* relative) const { return dir_.filePath(QString::fromUtf8(relative)).toStdString(); }
    // Creates missing parent folders first, as opening a file for writing does not. The stream is
    // a temporary, so the file is closed when the statement ends.
    void Touch(const char* relative) const
    {
        fs::create_directories(fs::path(P(relative)).parent_path());
        std::ofstream(P(relative)) << "x";
    }
    QTemporaryDir dir_;
};

TEST_F(PathsOnDisk, UniqueNamesCountUpBeforeTheExtension)
{
    Touch("x/a.jpg");
    Touch("x/a(1).jpg");
    // The name and its (1) are both taken, so the count goes on to (2). A free name is kept
    // without a number.
    std::string path = P("x/a.jpg");
    EXPECT_TRUE(MakeUniqueFileName(path));
    EXPECT_EQ(path, P("x/a(2).jpg"));

    path = P("x/free.jpg");
    EXPECT_TRUE(MakeUniqueFileName(path));
    EXPECT_EQ(path, P("x/free.jpg"));

    // The folder name has a dot but the file name has none, so the number goes at the very end.
    Touch("x.d/noext");
    path = P("x.d/noext");
    EXPECT_TRUE(MakeUniqueFileName(path));
    EXPECT_EQ(path, P("x.d/noext(1)"));

    path.clear();
    EXPECT_FALSE(MakeUniqueFileName(path));
}

TEST_F(PathsOnDisk, UniqueNamesInFoldersAvoidTheNameInEveryFolder)
{
    Touch("one/b.jpg");
    Touch("two/b(1).jpg");
    // The target folder holds no such file. The name is taken in "one" and its (1) in "two", so
    // the first number free everywhere is 2.
    std::string path = P("target/b.jpg");
    EXPECT_TRUE(MakeUniqueFileNameInFolders(path, {P("one"), P("two")}));
    EXPECT_EQ(path, P("target/b(2).jpg"));
}

// A job's names are found regardless of case, and its folder may lie on a
// file system that ignores case: a free name is free in every case.
TEST_F(PathsOnDisk, AFreeNameIsFreeInEveryCase)
{
    Touch("target/Name.jpg");
    Touch("one/NAME(1).JPG");
    Touch("target/\xC3\x89t\xC3\xA9.jpg");  // "Été.jpg"
    // In the first row Name.jpg takes the name and NAME(1).JPG in the other folder takes the first
    // number, which leaves (2). The chosen name keeps the letters as they were wanted. Names in
    // "taken" block a choice without any file on disk.
    const struct {
        const char* wanted;
        std::set<std::string> taken;
        const char* chosen;
    } rows[] = {
        {"target/name.JPG", {}, "target/name(2).JPG"},
        {"target/NAME.jpg", {}, "target/NAME(2).jpg"},
        // A name kept for a file to come (one listed to drop) in another case.
        {"target/other.jpg", {"OTHER.JPG"}, "target/other(1).jpg"},
        {"target/other.jpg", {"Other(1).jpg", "other.jpg"}, "target/other(2).jpg"},
        // Beyond ASCII, as the stored-path lookup compares them.
        {"target/\xC3\xA9T\xC3\x89.JPG", {}, "target/\xC3\xA9T\xC3\x89(1).JPG"},
        {"target/names.jpg", {}, "target/names.jpg"},
    };
    for (const auto& row : rows) {
        std::string path = P(row.wanted);
        EXPECT_TRUE(MakeUniqueFileNameInFolders(path, {P("one")}, row.taken)) << row.wanted;
        EXPECT_EQ(path, P(row.chosen)) << row.wanted;
    }
    // Without a folder list only the file's own folder counts, so the (1) in "one" does not stand
    // in the way.
    std::string alone = P("target/NAME.JPG");
    EXPECT_TRUE(MakeUniqueFileName(alone));
    EXPECT_EQ(alone, P("target/NAME(1).JPG"));
}

TEST_F(PathsOnDisk, CreatesFolderTrees)
{
    fs::create_directories(P("a"));
    EXPECT_EQ(CreateFolderTree(P("a/b/c").c_str()), 0);
    EXPECT_TRUE(fs::is_directory(P("a/b/c")));
    // A trailing separator and a tree that already exists both count as success.
    EXPECT_EQ(CreateFolderTree(P("a/b/c/").c_str()), 0);

    Touch("f/file");
    // A file in the way is a failure, both as the last component and as a parent.
    EXPECT_EQ(CreateFolderTree(P("f/file").c_str()), -1);
    EXPECT_EQ(CreateFolderTree(P("f/file/sub").c_str()), -1);
    EXPECT_EQ(CreateFolderTree(nullptr), -1);

    // Only the part before the last separator is created; the name after it is left alone. "m/o/"
    // ends in a separator, so there the whole path is a folder.
    EXPECT_TRUE(MakeFolderPathStd(P("m/n/name.jpg")));
    EXPECT_TRUE(fs::is_directory(P("m/n")));
    EXPECT_FALSE(fs::exists(P("m/n/name.jpg")));
    EXPECT_TRUE(MakeFolderPath(P("m/o/").c_str()));
    EXPECT_TRUE(fs::is_directory(P("m/o")));
    EXPECT_FALSE(MakeFolderPathStd(P("f/file/x/name")));
    EXPECT_FALSE(MakeFolderPath(nullptr));
}

TEST_F(PathsOnDisk, ExistenceAndUsability)
{
    Touch("e/file");
    EXPECT_TRUE(DoesPathExistStd(P("e/file")));
    EXPECT_TRUE(DoesPathExist(P("e").c_str()));
    EXPECT_FALSE(DoesPathExistStd(P("e/none")));
    EXPECT_FALSE(DoesPathExist(nullptr));
    // The link itself is on the disk but its target is not. The check follows links, so the path
    // does not exist.
    fs::create_symlink(P("e/none"), P("e/dangling"));
    EXPECT_FALSE(DoesPathExistStd(P("e/dangling")));

    // With false any text that is not empty will do; with true the path must also exist.
    EXPECT_TRUE(IsUsablePath("/none/at/all", false));
    EXPECT_FALSE(IsUsablePath("/none/at/all", true));
    EXPECT_FALSE(IsUsablePath("", false));
    EXPECT_FALSE(IsUsablePath(nullptr, false));
}

TEST(PathStrings, GuidTextsAreUniqueAndFormed)
{
    std::set<std::string> seen;
    // The groups may be shorter than their full width, so readers of these texts cannot rely on
    // fixed positions.
    const std::regex form("[0-9A-F]{1,8}-[0-9A-F]{1,4}-[0-9A-F]{1,4}-[0-9A-F]{1,8}");
    for (int i = 0; i < 50; ++i) {
        std::string text;
        ASSERT_TRUE(MakeGuidText(&text));
        EXPECT_TRUE(std::regex_match(text, form)) << text;
        seen.insert(text);
    }
    // The set drops duplicates, so a repeated text would make it smaller than the number of calls.
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_FALSE(MakeGuidText(nullptr));
}

}  // namespace
