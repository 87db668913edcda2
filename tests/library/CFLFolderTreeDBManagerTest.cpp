/*
 * Checks which folder the manager names as the home of a photo folder's database: the folder
 * itself when it can hold one, otherwise a mirror below "FLTreeDB" in the job's working copy. The
 * fixture swaps the manager's folder tests for lookups in two sets of paths, so a test first makes
 * folders, marks them read-only or as mounts, and then asks. The last test goes on from the answer
 * to a real controller visit, and compares folder contents before and after to show that only the
 * mirror was written.
 */
#include "library/database/CFLFolderTreeDBManagerForWin.h"

#include "library/database/CFLFolderTreeDBController.h"
#include "library/database/ImageInfoRecord.h"
#include "support/FileBytes.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// The manager with the job's working copy given by the test.
class TestManager : public CFLFolderTreeDBManagerForWin {
public:
    // Empty stands for no open job: GetWorkRoot then fails and leaves its output untouched.
    std::string workRoot;

protected:
    bool GetWorkRoot(std::string* out) override
    {
        if (workRoot.empty())
            return false;
        *out = workRoot;
        return true;
    }
};

}  // namespace

// Folder tests answered from sets of paths: the suite runs as root, which
// writes into any folder.
class CFLFolderTreeDBManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        root_ = fs::path(dir_.path().toStdString());
        work_ = root_ / "work";
        fs::create_directories(work_);
        manager_.workRoot = work_.string();
        FolderDBTests tests = FolderDBTests::System();
        // The lookup is by exact spelling, so a path must be put into the set just as the manager
        // will ask for it. A path that is no existing folder counts as not writable.
        tests.isWritable = [this](const char* path) { return readOnly_.count(path) == 0 && fs::is_directory(path); };
        tests.isDriveOrServerRoot = [this](const char* path) {
            return std::string(path) == "/" || mounts_.count(path) != 0;
        };
        // Fixed answers here and for the drive keep the location of the temporary folder from
        // deciding a result.
        tests.isInSystemFolder = [](const char*) { return false; };
        tests.isOnFixedDrive = [](const char*) { return true; };
        manager_.SetFolderTests(tests);
    }

    std::string Folder(const std::string& relative)
    {
        const fs::path path = root_ / relative;
        fs::create_directories(path);
        return path.string();
    }

    // A failed lookup is recorded with the folder's name but does not stop the test, since a fatal
    // assertion cannot be used in a function that returns a value.
    std::string Ask(const std::string& folder)
    {
        std::string answer;
        EXPECT_TRUE(manager_.GetDatabaseFolder(folder, &answer)) << folder;
        return answer;
    }

    QTemporaryDir dir_;
    fs::path root_;
    fs::path work_;
    std::set<std::string> readOnly_;
    std::set<std::string> mounts_;
    // Declared after the sets because its folder tests read them through the fixture: members are
    // destroyed in reverse order, so the manager goes first.
    TestManager manager_;
};

TEST_F(CFLFolderTreeDBManagerTest, WritableFolderAnswersItself)
{
    const std::string folder = Folder("Photos");
    EXPECT_EQ(Ask(folder), folder);
    EXPECT_EQ(Ask(folder + "/"), folder);
}

TEST_F(CFLFolderTreeDBManagerTest, RootsGetNumberedRootMirrors)
{
    const std::string mount = Folder("mnt/card");
    mounts_.insert(mount);
    EXPECT_EQ(Ask("/"), (work_ / "FLTreeDB" / "root").string());
    // "root" is already given to "/", so the second root gets the next number; asking for "/"
    // again below must find its first mirror, not take "root(2)".
    EXPECT_EQ(Ask(mount), (work_ / "FLTreeDB" / "root(1)").string());
    EXPECT_EQ(Ask("/"), (work_ / "FLTreeDB" / "root").string());
}

TEST_F(CFLFolderTreeDBManagerTest, ReadOnlyFoldersOfOneNameGetTheirOwnMirrors)
{
    const std::string first = Folder("a/Photos");
    const std::string second = Folder("b/Photos");
    readOnly_ = {first, second};
    EXPECT_EQ(Ask(first), (work_ / "FLTreeDB" / "Photos").string());
    EXPECT_EQ(Ask(second), (work_ / "FLTreeDB" / "Photos(1)").string());
    EXPECT_EQ(Ask(first), (work_ / "FLTreeDB" / "Photos").string());
}

TEST_F(CFLFolderTreeDBManagerTest, ExistingMirrorNameIsNotReused)
{
    const std::string folder = Folder("Photos");
    readOnly_ = {folder};
    // This folder is on the disk but was never assigned by the manager, so its name must be passed
    // over.
    fs::create_directories(work_ / "FLTreeDB" / "Photos");
    EXPECT_EQ(Ask(folder), (work_ / "FLTreeDB" / "Photos(1)").string());
}

TEST_F(CFLFolderTreeDBManagerTest, LinkAndTargetShareOneMirror)
{
    const std::string target = Folder("Photos");
    const fs::path link = root_ / "Link";
    fs::create_directory_symlink(target, link);
    // Both spellings are marked, or the link would count as writable and answer itself instead of
    // leading to the target's mirror.
    readOnly_ = {target, link.string()};
    const std::string answer = Ask(target);
    EXPECT_EQ(Ask(link.string()), answer);
}

TEST_F(CFLFolderTreeDBManagerTest, TooLongThumbnailNameGetsAMirror)
{
    // With a NAME_MAX of 255 the name is 253 + 2 = 255 bytes, exactly the limit; four more for
    // ".jpg" make 259.
    const std::string folder = Folder("Long");
    // The file fits the system; its thumbnail name, with ".jpg" added, does not.
    std::ofstream(fs::path(folder) / (std::string(NAME_MAX - 2, 'x') + ".j")) << "x";
    EXPECT_EQ(Ask(folder), (work_ / "FLTreeDB" / "Long").string());
}

TEST_F(CFLFolderTreeDBManagerTest, TooLongFolderPathGetsAMirror)
{
    // A folder the system still takes, but no room for "/FLThumbnails" below it.
    std::string folder = root_.string();
    // With a PATH_MAX of 4096 this is 4088, and the 13 characters of "/FLThumbnails" would bring
    // it to 4101.
    const std::size_t wanted = PATH_MAX - 8;
    // Each pass adds 201 characters, slash included, and the rest goes into one last name of at
    // most 200, within the limit for a single name. From a root of 20 characters, 20 passes reach
    // 4040, and a slash with 47 letters fills up to 4088.
    while (wanted - folder.size() > 201)
        folder += "/" + std::string(200, 'd');
    const std::string last(wanted - folder.size() - 1, 'e');
    folder += "/" + last;
    ASSERT_TRUE(fs::create_directories(folder));
    EXPECT_EQ(Ask(folder), (work_ / "FLTreeDB" / last).string());
}

TEST_F(CFLFolderTreeDBManagerTest, NoOpenJobGivesNoMirror)
{
    const std::string folder = Folder("Photos");
    readOnly_ = {folder};
    manager_.workRoot.clear();
    std::string answer;
    EXPECT_FALSE(manager_.GetDatabaseFolder(folder, &answer));
    // A writable folder answers itself and needs no working copy, so it still succeeds without a
    // job.
    EXPECT_TRUE(Ask(Folder("Writable")).size() > 0);
}

TEST_F(CFLFolderTreeDBManagerTest, NoJobManagerGivesNoMirror)
{
    // The plain class, without the test's override of GetWorkRoot; refusing every folder as
    // unwritable forces it to look for a mirror.
    CFLFolderTreeDBManagerForWin manager;
    FolderDBTests tests = FolderDBTests::System();
    tests.isWritable = [](const char*) { return false; };
    manager.SetFolderTests(tests);
    std::string answer;
    EXPECT_FALSE(manager.GetDatabaseFolder(Folder("Photos"), &answer));
}

namespace {

void WritePicture(const fs::path& path, int shade)
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(qRgb(shade, 255 - shade, 90));
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "JPEG"));
}

// Every entry below a folder, links as links, with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder)
{
    std::map<std::string, std::string> contents;
    // The iterator does not descend into linked folders by default, so a link stays one entry and
    // its target's files are not listed under it.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // The link test must come first, because is_regular_file follows links and would record
        // the target's bytes instead.
        contents[name] = entry.is_symlink() ? "link to " + fs::read_symlink(entry.path()).string()
                                            : entry.is_regular_file() ? testfiles::ReadFile(entry.path()) : "folder";
    }
    return contents;
}

}  // namespace

// A photo folder whose "FLThumbnails" someone else put there as a link (to
// the user's own folder, or to nothing) or as a file holds no database of
// its own: the visit builds its thumbnails in a mirror, and the link's
// target is neither read for records, nor written, nor emptied.
TEST_F(CFLFolderTreeDBManagerTest, AThumbnailsFolderThatIsALinkOrAFileGetsAMirror)
{
    struct Row {
        const char* what;
        std::function<void(const fs::path& place, const fs::path& docs)> make;
    };
    const Row rows[] = {
        {"a link to a folder of the user's", [](const fs::path& place, const fs::path&) {
             // A relative target is resolved from the folder holding the link, so "../docs" in
             // pics0 leads to the docs folder beside it.
             fs::create_directory_symlink("../docs", place);
         }},
        {"a link to a file of the user's", [](const fs::path& place, const fs::path& docs) {
             fs::create_symlink(docs / "imageinfo.xml", place);
         }},
        {"a link to nothing", [](const fs::path& place, const fs::path& docs) {
             fs::create_directory_symlink(docs / "gone", place);
         }},
        {"a file", [](const fs::path& place, const fs::path&) {
             ASSERT_TRUE(testfiles::WriteFile(place, "not a folder"));
         }},
    };
    int made = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const fs::path pics = Folder("pics" + std::to_string(made));
        const fs::path docs = Folder("docs");
        ASSERT_TRUE(testfiles::WriteFile(docs / "imageinfo.xml", "<the user's own file/>"));
        // Shares its name with a photo but has another shade, so a thumbnail written through the
        // link would change these bytes and show in the comparison.
        WritePicture(docs / "b.jpg", 10);
        WritePicture(pics / "a.jpg", 40);
        WritePicture(pics / "b.jpg", 80);
        const fs::path place = pics / "FLThumbnails";
        row.make(place, docs);
        // Taken once the link or file is in place, so the later comparison also proves that this
        // entry itself was neither replaced nor removed.
        const auto docsBefore = Contents(docs);
        const auto placeBefore = Contents(pics);

        // Asked directly, the visit writes nothing through the link either.
        CFLFolderTreeDBController direct;
        EXPECT_EQ(direct.GetImageInfoList(pics.string(), ""), nullptr);
        // Writes happen on another thread; without the wait, a late one could escape the
        // comparison below.
        direct.WaitForWrites();

        const std::string answer = Ask(pics.string());
        EXPECT_EQ(fs::path(answer).parent_path(), work_ / "FLTreeDB");
        CFLFolderTreeDBController controller;
        CFLImageInfoDB::Records* records = controller.GetImageInfoList(pics.string(), answer);
        controller.WaitForWrites();
        ASSERT_NE(records, nullptr);
        ASSERT_EQ(records->size(), 2u);
        for (const auto& record : *records) {
            EXPECT_EQ(fs::path(record->thumbnailPath).parent_path(), fs::path(answer) / "FLThumbnails");
            EXPECT_TRUE(fs::is_regular_file(record->thumbnailPath)) << record->thumbnailPath;
        }
        EXPECT_TRUE(fs::is_regular_file(fs::path(answer) / "FLThumbnails" / "imageinfo.xml"));
        EXPECT_EQ(Contents(docs), docsBefore);
        EXPECT_EQ(Contents(pics), placeBefore);
        // The next row makes its own docs folder afresh, while the counter gives it a new photo
        // folder and so a mirror not used before.
        fs::remove_all(docs);
        ++made;
    }
}
