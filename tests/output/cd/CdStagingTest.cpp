/*
 * Checks how a CD folder is built from an installed player, the user's photos, music, skin and
 * loading picture, and how it is replaced or removed again. The fixture makes a tiny fake player
 * whose files hold recognisable text, so a test can tell from the bytes where a staged file came
 * from. Most tests fill a CdStagingInput, call Stage and read the files below work/Player. The
 * others cover the limits, the copying of originals, a folder that belongs to someone else, an old
 * staging that cannot be removed, and the list of paths to drag to a writing program.
 */
#include "output/cd/CdStaging.h"

#include "output/cd/CdWritingProgram.h"
#include "platform/images/ImageFileWriters.h"
#include "support/FileBytes.h"
#include "support/PermissionTests.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testfiles::ReadFile;
using testfiles::WriteFile;

QString Q(const std::string& path)
{
    return QString::fromStdString(path);
}

// A fake installed player and a work folder, each track with its own bytes.
class CdStagingTest : public ::testing::Test {
protected:
    // Just the parent folder "work" is made: work/Player must be absent at the start, because a
    // folder without the marker there would be refused as foreign.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        const std::string player = Path("cdr/Player");
        ASSERT_TRUE(WriteFile(player + "/index.html", "<html></html>"));
        ASSERT_TRUE(WriteFile(player + "/Autorun.inf", "[autorun]"));
        ASSERT_TRUE(WriteFile(player + "/Play_MAC/Readme.txt", "mac"));
        ASSERT_TRUE(WriteFile(player + "/System/player.js", "//"));
        ASSERT_TRUE(WriteFile(player + "/System/LIBS/MENUSKIN.CST", kInstalledSkin));
        ASSERT_TRUE(WriteFile(player + "/System/LIBS/MENUSKIN.JPG", "installed picture"));
        for (int s = 0; s < 3; ++s)
            ASSERT_TRUE(WriteFile(player + "/System/LIBS/COMMON/MEDIAS/" + CdStaging::TrackName(s), Track(s)));
        ASSERT_TRUE(QDir().mkpath(Q(Path("work"))));
        staging_ = std::make_unique<CdStaging>(player, Path("work/Player"));
    }

    std::string Path(const std::string& relative) const { return dir_.filePath(Q(relative)).toStdString(); }
    std::string Staged(const std::string& relative) const { return Path("work/Player/" + relative); }
    // Track(0) is "track A bytes"; the three texts differ, so a swapped track is seen.
    static std::string Track(int s) { return std::string("track ") + "ABC"[s] + " bytes"; }
    std::string StagedTrack(int s) const { return ReadFile(Staged("System/LIBS/COMMON/MEDIAS/") + CdStaging::TrackName(s)); }

    // Writes a real JPEG of the size asked for and gives it a known modification time, which a
    // test can look for on the staged copy.
    std::string Photo(const std::string& relative, int width, int height,
                      const QDateTime& modified = QDateTime(QDate(2020, 5, 17), QTime(10, 30)))
    {
        const std::string path = Path(relative);
        QDir().mkpath(QFileInfo(Q(path)).absolutePath());
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(40, 120, 200));
        EXPECT_TRUE(platform::WriteJpegFile(path, image, 90, {}));
        QFile file(Q(path));
        // ReadWrite keeps the contents, where WriteOnly alone would empty the picture. The time is
        // set after the writing, which would otherwise change it again.
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        return path;
    }

    // Paths are relative to the folder and sorted, because the directory iterator gives no fixed
    // order.
    std::vector<std::string> Listing(const std::string& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            names.push_back(std::filesystem::relative(entry.path(), folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static constexpr const char* kInstalledSkin = "Title=#010203\n";
    QTemporaryDir dir_;
    std::unique_ptr<CdStaging> staging_;
};

// One choice of music for the three show types, and the bytes that must result from it.
struct MusicCase {
    const char* name;
    // Per type: the installed track chosen, or -1 for the user's file.
    int choice[3];
    // What each staged track then holds: a track index, or -1 the user's file.
    int expected[3];
};

class CdStagingMusicTest : public CdStagingTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(CdStagingMusicTest, EachTypeGetsTheTrackOrFileChosenForIt)
{
    const MusicCase& c = GetParam();
    ASSERT_TRUE(WriteFile(Path("own/song.mp3"), "own song bytes"));
    CdStagingInput input;
    for (int s = 0; s < 3; ++s) {
        // For the user's own file the built-in index stays the type's own track, so the test also
        // shows that customPath goes before it.
        input.music[s].builtinIndex = c.choice[s] < 0 ? s : c.choice[s];
        if (c.choice[s] < 0)
            input.music[s].customPath = Path("own/song.mp3");
    }
    ASSERT_EQ(staging_->Stage(input, nullptr, {}), CdStaging::kStaged);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(StagedTrack(s), c.expected[s] < 0 ? "own song bytes" : Track(c.expected[s])) << "type " << s;
    // No temporary file may be left beside the tracks, as it would end up on the disc.
    EXPECT_FALSE(QFileInfo::exists(Q(Staged("System/LIBS/COMMON/MEDIAS/BGM_A.MP3.tmp"))));
}

// Swapped and Rotated are the hard cases. If the tracks were copied over one another in turn, {1,
// 0, 2} would first put B over A and then copy that B back, leaving B twice and A lost. AllTakeC
// checks that one track can serve all three types.
INSTANTIATE_TEST_SUITE_P(Choices, CdStagingMusicTest,
                         ::testing::Values(MusicCase{"Swapped", {1, 0, 2}, {1, 0, 2}},
                                           MusicCase{"OwnForB", {0, -1, 2}, {0, -1, 2}},
                                           MusicCase{"AllTakeC", {2, 2, 2}, {2, 2, 2}},
                                           MusicCase{"Rotated", {1, 2, 0}, {1, 2, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

// Type A's change is valid and type C's file does not exist. The failure must take the whole
// folder away, including what was already staged.
TEST_F(CdStagingTest, AMusicFileThatCannotBeCopiedStopsTheStagingAndRemovesTheFolder)
{
    CdStagingInput input;
    input.music[0].builtinIndex = 1;
    input.music[2].customPath = Path("own/missing.mp3");
    input.music[2].builtinIndex = 2;
    EXPECT_EQ(staging_->Stage(input, nullptr, {}), CdStaging::kMusicNotReplaced);
    EXPECT_FALSE(QFileInfo::exists(Q(Path("work/Player"))));
}

// The picture is found although its name is written thumbnail.JPG here, and it is staged under the
// installed picture's name, MENUSKIN.JPG.
TEST_F(CdStagingTest, TheChosenSkinAndItsPictureReplaceTheInstalledOnes)
{
    ASSERT_TRUE(WriteFile(Path("skins/Sea/MENUSKIN.CST"), "Background=#102030\n"));
    ASSERT_TRUE(WriteFile(Path("skins/Sea/thumbnail.JPG"), "sea picture"));
    CdStagingInput input;
    input.skinFile = Path("skins/Sea/MENUSKIN.CST");
    ASSERT_EQ(staging_->Stage(input, nullptr, {}), CdStaging::kStaged);
    EXPECT_EQ(ReadFile(Staged("System/LIBS/MENUSKIN.CST")), "Background=#102030\n");
    EXPECT_EQ(ReadFile(Staged("System/LIBS/MENUSKIN.JPG")), "sea picture");
    // The player takes its colours from this script, so the chosen skin must reach it as well as
    // the copied skin file.
    const std::string script = ReadFile(Staged("System/LIBS/SHOW.JS"));
    EXPECT_NE(script.find("\"background\": \"#102030\""), std::string::npos) << script;
}

// An empty input is valid: the installed skin file and picture stay, and the title colour in the
// script comes from that skin.
TEST_F(CdStagingTest, WithoutAChosenSkinTheInstalledSkinStays)
{
    ASSERT_EQ(staging_->Stage(CdStagingInput(), nullptr, {}), CdStaging::kStaged);
    EXPECT_EQ(ReadFile(Staged("System/LIBS/MENUSKIN.CST")), kInstalledSkin);
    EXPECT_EQ(ReadFile(Staged("System/LIBS/MENUSKIN.JPG")), "installed picture");
    const std::string script = ReadFile(Staged("System/LIBS/SHOW.JS"));
    EXPECT_NE(script.find("\"title\": \"#010203\""), std::string::npos) << script;
}

TEST_F(CdStagingTest, TheLoadingPictureIsConvertedIntoTheBox)
{
    CdStagingInput input;
    input.loadingImage = Photo("own/loading.jpg", 1600, 1000);
    ASSERT_EQ(staging_->Stage(input, nullptr, {}), CdStaging::kStaged);
    const QSize size = QImageReader(Q(Staged("System/LIBS/COMMON/MEDIAS/CUSTOM.JPG"))).size();
    // The width decides: 1600 x 0.4 = 640, and 1000 x 0.4 = 400, which keeps the aspect.
    EXPECT_EQ(size, QSize(640, 400));
    EXPECT_NE(ReadFile(Staged("System/LIBS/SHOW.JS")).find("CUSTOM.JPG"), std::string::npos);
}

// The names cover three equal ones from different folders, two that differ in case alone, and one
// without an extension. The equal ones get (1) and (2) in photo order, and the extension becomes
// .JPG throughout.
TEST_F(CdStagingTest, PhotosBecomeSmallJpegsNamedAfterThemInPhotoOrder)
{
    const QDateTime taken(QDate(2019, 3, 4), QTime(5, 6, 7));
    CdStagingInput input;
    input.photos = {Photo("a/IMG.jpg", 2000, 1500, taken), Photo("b/IMG.jpg", 300, 800), Photo("c/IMG.jpg", 640, 480),
                    Photo("d/a.jpg", 100, 100), Photo("d/A.JPG", 100, 100), Photo("d/nodot", 100, 100)};
    ASSERT_EQ(staging_->Stage(input, nullptr, {}), CdStaging::kStaged);
    const std::vector<std::string> expected{"IMG.JPG", "IMG(1).JPG", "IMG(2).JPG", "a.JPG", "A.JPG", "nodot.JPG"};
    EXPECT_EQ(staging_->VgaNames(), expected);
    const QSize large = QImageReader(Q(Staged("VGA/IMG.JPG"))).size();
    // 2000 x 1500 comes down to 640 x 480. The width may be one pixel short through rounding, the
    // height may not.
    EXPECT_EQ(large.height(), 480);
    EXPECT_GE(large.width(), 639);
    EXPECT_LE(large.width(), 640);
    // A small photo is scaled too: 800 high becomes 480, a factor of 0.6, so 300 wide becomes 180.
    EXPECT_EQ(QImageReader(Q(Staged("VGA/IMG(1).JPG"))).size(), QSize(180, 480));
    // The staged copy keeps the time of the photo, not the time of the staging.
    EXPECT_EQ(QFileInfo(Q(Staged("VGA/IMG.JPG"))).lastModified(), taken);

    // The player's script lists them in the same order.
    const std::string script = ReadFile(Staged("System/LIBS/SHOW.JS"));
    std::size_t last = 0;
    for (const std::string& name : expected) {
        // The closing quote and the VGA/ in front make the match exact, and a rising position
        // proves the order.
        const std::size_t at = script.find("\"VGA/" + name + "\"");
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GT(at, last) << name;
        last = at;
    }
}

// One file is no JPEG and one does not exist. Both are counted, neither gets a name in VgaNames(),
// and the staging still succeeds with the good photo between them.
TEST_F(CdStagingTest, PhotosThatCannotBeReadAreCountedAndTheRestStaged)
{
    ASSERT_TRUE(WriteFile(Path("p/broken.jpg"), "not a jpeg"));
    CdStagingInput input;
    input.photos = {Path("p/broken.jpg"), Photo("p/good.jpg", 50, 50), Path("p/gone.jpg")};
    ASSERT_EQ(staging_->Stage(input, nullptr, {}), CdStaging::kStaged);
    EXPECT_EQ(staging_->NotConverted(), 2);
    EXPECT_EQ(staging_->VgaNames(), std::vector<std::string>{"good.JPG"});
    EXPECT_FALSE(QFileInfo::exists(Q(Staged("VGA/broken.JPG"))));
}

TEST_F(CdStagingTest, AStopDuringTheConversionRemovesTheFolder)
{
    CdStagingInput input;
    input.photos = {Photo("p/1.jpg", 50, 50), Photo("p/2.jpg", 50, 50), Photo("p/3.jpg", 50, 50)};
    int asked = 0;
    // The third argument is asked during the work whether to stop. Here the second question gets a
    // yes, so the staging has begun by then and the folder must be removed again.
    EXPECT_EQ(staging_->Stage(input, nullptr, [&asked] { return ++asked == 2; }), CdStaging::kStopped);
    EXPECT_FALSE(QFileInfo::exists(Q(Path("work/Player"))));
}

// CheckLimits looks at the numbers in the input alone, so the photos need not exist. The limit of
// 300 photos does not hold when originals are burnt, and the size of the originals counts just in
// that case.
TEST_F(CdStagingTest, LimitsOfTheDisc)
{
    const std::uint64_t mib = 1048576;
    // The size limit lies between 500.04 and 500.05 MiB. The sizes are in hundredths of a MiB, and
    // the + 99 rounds up: 500.05 MiB is 524340428.8 bytes, so the refused case uses 524340429 and
    // not a byte less.
    struct Case {
        std::size_t photos;
        bool originals;
        std::uint64_t bytes;
        CdStaging::Result expected;
    } cases[] = {
        {300, false, 0, CdStaging::kStaged},
        {301, false, 0, CdStaging::kTooManyPhotos},
        {1000, true, 0, CdStaging::kStaged},
        {1, true, 50004 * mib / 100, CdStaging::kStaged},
        {1, true, (50005 * mib + 99) / 100, CdStaging::kOriginalsTooLarge},
        {1, false, 60000 * mib / 100, CdStaging::kStaged},
    };
    for (const Case& c : cases) {
        CdStagingInput input;
        input.photos.assign(c.photos, "x.jpg");
        input.burnOriginals = c.originals;
        input.originalsBytes = c.bytes;
        EXPECT_EQ(CdStaging::CheckLimits(input), c.expected) << c.photos << " photos, " << c.bytes << " bytes";
    }
}

// Stage and RemoveStaging both delete what stands at the path, so both must first see that the
// folder is the program's own. Here it is the user's, and the two give kForeignFolder and leave
// its file alone.
TEST_F(CdStagingTest, AFolderOfThatNameWithoutTheMarkerIsNeverTouched)
{
    ASSERT_TRUE(WriteFile(Path("work/Player/holiday.txt"), "mine"));
    EXPECT_EQ(staging_->Stage(CdStagingInput(), nullptr, {}), CdStaging::kForeignFolder);
    EXPECT_EQ(Listing(Path("work/Player")), std::vector<std::string>{"holiday.txt"});
    EXPECT_EQ(staging_->RemoveStaging(), CdStaging::kForeignFolder);
    EXPECT_EQ(ReadFile(Path("work/Player/holiday.txt")), "mine");
}

TEST_F(CdStagingTest, AnEarlierStagingIsReplacedWhole)
{
    CdStagingInput input;
    input.photos = {Photo("p/old.jpg", 50, 50)};
    ASSERT_EQ(staging_->Stage(input, nullptr, {}), CdStaging::kStaged);
    input.photos = {Photo("p/new.jpg", 50, 50)};
    ASSERT_EQ(staging_->Stage(input, nullptr, {}), CdStaging::kStaged);
    EXPECT_FALSE(QFileInfo::exists(Q(Staged("VGA/old.JPG"))));
    EXPECT_TRUE(QFileInfo::exists(Q(Staged("VGA/new.JPG"))));
    EXPECT_FALSE(QFileInfo::exists(Q(Staged("Player"))));
}

// The staging comes first, since the originals go into its PHOTO folder. They keep the case of
// their extension, unlike the converted photos.
TEST_F(CdStagingTest, OriginalsAreCopiedUnderUniqueNamesAndFailuresCounted)
{
    ASSERT_TRUE(WriteFile(Path("a/IMG.jpg"), "first"));
    ASSERT_TRUE(WriteFile(Path("b/IMG.jpg"), "second"));
    ASSERT_TRUE(WriteFile(Path("c/IMG.jpg"), "third"));
    ASSERT_EQ(staging_->Stage(CdStagingInput(), nullptr, {}), CdStaging::kStaged);
    // The result is the number of failures. The missing file uses up no number, so the third
    // IMG.jpg becomes IMG(2).jpg.
    EXPECT_EQ(staging_->CopyOriginals({Path("a/IMG.jpg"), Path("b/IMG.jpg"), Path("gone.jpg"), Path("c/IMG.jpg")}), 1);
    EXPECT_EQ(ReadFile(Staged("PHOTO/IMG.jpg")), "first");
    EXPECT_EQ(ReadFile(Staged("PHOTO/IMG(1).jpg")), "second");
    EXPECT_EQ(ReadFile(Staged("PHOTO/IMG(2).jpg")), "third");
}

// Root may delete regardless of the folder's rights, so the test would prove nothing there and is
// skipped.
TEST(CdStagingPermissionTest, AnOldStagingThatCannotBeRemovedStopsWithNothingNested)
{
    SKIP_WHEN_ROOT();
    QTemporaryDir dir;
    const std::string work = dir.filePath("work").toStdString();
    ASSERT_TRUE(WriteFile(dir.filePath("cdr/Player/index.html").toStdString(), "<html>"));
    // This file is the marker that makes the folder the program's own; without it the result would
    // be kForeignFolder.
    ASSERT_TRUE(WriteFile(work + "/Player/.folimo-staging", ""));
    ASSERT_TRUE(WriteFile(work + "/Player/VGA/old.JPG", "old"));
    CdStaging staging(dir.filePath("cdr/Player").toStdString(), work + "/Player");
    {
        // A file cannot be deleted from a folder without write rights, so old.JPG holds the old
        // staging in place. The block ends before RemoveStaging is called, which needs the rights
        // back.
        testfiles::WriteRightsTaken locked({work + "/Player/VGA"}, false);
        EXPECT_EQ(staging.Stage(CdStagingInput(), nullptr, {}), CdStaging::kOldFolderNotRemoved);
    }
    // A copy that went on regardless would leave either a nested Player folder or a new index.html
    // in the old one.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(work + "/Player/Player")));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(work + "/Player/index.html")));
    // What is left is still known as the program's once it can go.
    EXPECT_EQ(staging.RemoveStaging(), CdStaging::kStaged);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(work + "/Player")));
}

TEST_F(CdStagingTest, TheDragListNamesTheRootFilesThenTheFolders)
{
    ASSERT_EQ(staging_->Stage(CdStagingInput(), nullptr, {}), CdStaging::kStaged);
    // Files with these two extensions in the root are left out of the list, whatever the case of
    // the extension.
    ASSERT_TRUE(WriteFile(Staged("notes.gjf"), "x"));
    ASSERT_TRUE(WriteFile(Staged("backup.OLD"), "x"));
    const std::string root = Path("work/Player");
    const std::vector<std::string> without{root + "/Autorun.inf", root + "/index.html", root + "/Play_MAC",
                                           root + "/System", root + "/VGA"};
    EXPECT_EQ(CdDragList(root), without);
    // Copying no originals still makes the PHOTO folder, and that is enough to bring it into the
    // list. Its place is between System and VGA, so the folders are not simply in alphabetical
    // order.
    ASSERT_EQ(staging_->CopyOriginals({}), 0);
    const std::vector<std::string> with{root + "/Autorun.inf", root + "/index.html", root + "/Play_MAC",
                                        root + "/System", root + "/PHOTO", root + "/VGA"};
    EXPECT_EQ(CdDragList(root), with);
}

}  // namespace
