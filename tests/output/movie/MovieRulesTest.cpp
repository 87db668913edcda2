/*
 * Checks the rules that settle a movie's file name, the names of its converted photos, the choices
 * a format offers, its estimated size and whether the volumes have room for it. The caller passes
 * in the test for taken names, the volumes and the message callbacks, so the cases are set up from
 * plain values. The space check rests on the size estimate: the 4032 KiB a photo that the estimate
 * gives for format 1 is also the figure behind the space limits tested at the end.
 */
#include "output/movie/MovieNames.h"
#include "output/movie/MovieOptionTables.h"
#include "output/movie/MovieSpaceCheck.h"
#include "support/FakeVolumes.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(MovieNames, TheFormatsExtensionIsAddedUnlessThePathEndsInIt)
{
    struct Row {
        const char* path;
        int format;
        const char* expected;
    };
    // The ending is compared without regard to case, and only with the format's own extension:
    // .Mov is kept for QuickTime, but an AVI format turns Album.mov into Album.mov.avi. Formats
    // outside 1 to 4 give an empty name.
    const Row rows[] = {
        {"/m/Album", kMovieFormatCAVI, "/m/Album.avi"},
        {"/m/Album.MOV", kMovieFormatCQTM, "/m/Album.MOV"},
        {"/m/Album.mov", kMovieFormatUAVI, "/m/Album.mov.avi"},
        {"/m/Album.Mov", kMovieFormatUQTM, "/m/Album.Mov"},
        {"/m/Album", 0, ""},
        {"/m/Album", 5, ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MovieFileWithExtension(row.path, row.format), row.expected) << row.path << " " << row.format;
}

TEST(MovieNames, ConvertedPhotosGetNamesOfTheirOwn)
{
    std::set<std::string> taken;
    auto isTaken = [&taken](const std::string& path) { return taken.count(path) > 0; };
    auto next = [&](const std::string& source) {
        std::string target;
        EXPECT_TRUE(ConvertedPhotoName("/x/VGA", source, isTaken, &target));
        // Each result is marked as taken before the next call, which is what forces the numbers in
        // the names that follow.
        taken.insert(target);
        return target;
    };
    EXPECT_EQ(next("/a/IMG.jpg"), "/x/VGA/IMG.JPG");
    EXPECT_EQ(next("/b/IMG.jpg"), "/x/VGA/IMG(1).JPG");
    // The old extension is dropped before names are compared, so a .tif collides with the two .jpg
    // files.
    EXPECT_EQ(next("/c/IMG.tif"), "/x/VGA/IMG(2).JPG");
    // No dot: the whole name, never the hidden ".JPG".
    EXPECT_EQ(next("/a/Scan"), "/x/VGA/Scan.JPG");
    EXPECT_EQ(next("/a/.jpg"), "/x/VGA/.jpg.JPG");
    // Only the part after the last dot is taken off, so v1.2 keeps its own dot.
    EXPECT_EQ(next("/a/v1.2.jpeg"), "/x/VGA/v1.2.JPG");
}

TEST(MovieNames, ANameTooLongForTheFolderIsRefused)
{
    std::string target;
    const auto never = [](const std::string&) { return false; };
    // The limit is 255 bytes for the name without its folder: 251 letters plus .JPG make 255 and
    // pass, 252 make 256 and are refused.
    EXPECT_TRUE(ConvertedPhotoName("/x", "/a/" + std::string(251, 'n') + ".jpg", never, &target));
    EXPECT_FALSE(ConvertedPhotoName("/x", "/a/" + std::string(252, 'n') + ".jpg", never, &target));
}

TEST(MovieFormatRules, AviCompressedOffersOnlyTheSmallSizeAndUncompressedNoQuality)
{
    std::vector<int> formats;
    for (const MovieFormatRule& rule : MovieFormatRules) {
        formats.push_back(rule.format);
        const bool compressed = rule.format == kMovieFormatCQTM || rule.format == kMovieFormatCAVI;
        EXPECT_EQ(rule.qualityMask != 0, compressed) << rule.format;
    }
    EXPECT_EQ(formats, (std::vector<int>{1, 2, 3, 4}));
    // The index is one less than the format number, so this is the rule for format 3. Equality
    // with a single size means that no other size is set in the mask.
    EXPECT_EQ(MovieFormatRules[2].sizeMask, kMovieSizeMini);
    EXPECT_EQ(MovieOptionTables().Size(kMovieSizeMini)->stringId, 219);
    EXPECT_STREQ(MovieOptionTables().Format(kMovieFormatUAVI)->keyword, "UAVI");
    EXPECT_EQ(MovieOptionTables().Quality(3), nullptr);
}

TEST(MovieSizeEstimate, ComesFromTheTable)
{
    // The arguments are format, size, quality and number of photos; here 179987 KiB a photo times
    // 100. The product passes 32 bits, hence the ull.
    EXPECT_EQ(EstimateMovieBytes(2, 1, 1, 100), 17998700ull * 1024);
    EXPECT_EQ(EstimateMovieBytes(1, 1, 1, 500), 2016000ull * 1024);
    EXPECT_EQ(EstimateMovieBytes(3, 4, 4, 10), 12240ull * 1024);
    // A combination with no estimate gives 0, as does an unknown format below.
    EXPECT_EQ(EstimateMovieBytes(3, 1, 1, 10), 0u);
    EXPECT_EQ(EstimateMovieBytes(9, 1, 1, 10), 0u);
}

// Two to the power 50 bytes, far above the needs in this table, so a row that uses it cannot fail
// for space on that side.
constexpr std::uint64_t kPlenty = 1ull << 50;

struct SpaceRow {
    const char* name;
    const char* outputFs;
    const char* workFs;
    bool sameDevice;
    std::uint64_t outputFree;
    std::uint64_t workFree;
    int images;
    int format;
    int size;
    int quality;
    bool answer;  // to 20069
    bool expected;
    std::vector<int> shown;
};

class MovieSpaceCheckTable : public ::testing::TestWithParam<SpaceRow> {};

TEST_P(MovieSpaceCheckTable, RefusesOrAsks)
{
    const SpaceRow& row = GetParam();
    FakeVolumes volumes;
    volumes.Add("/out", row.outputFs, "/dev/a", row.outputFree);
    // The shared device name is what makes the two folders count as one volume.
    volumes.Add("/work", row.workFs, row.sameDevice ? "/dev/a" : "/dev/b", row.workFree);
    // Both callbacks write to one list, so a row checks which messages come, how many and in what
    // order. Only the second one returns an answer.
    std::vector<int> shown;
    const MovieSpaceMessages messages{[&](int id) { shown.push_back(id); },
                                      [&](int id) {
                                          shown.push_back(id);
                                          return row.answer;
                                      }};
    const MovieSpaceRequest request{"/out/film.mov", "/work", row.images, row.format, row.size, row.quality};
    EXPECT_EQ(CheckMovieSpace(request, volumes, messages), row.expected);
    EXPECT_EQ(shown, row.shown);
}

const std::uint64_t kEstimate100Cqtm = 4032ull * 100 * 1024;
const std::uint64_t kWork100 = 100 * kMovieWorkBytesPerImage;

// A row one byte short must ask, and a row with exactly the bytes needed must pass without a
// message. The refusals 20068 and 20095 have answer set to true yet expect false, so no answer can
// override them. In SameVolumeAddsTheEstimate the movie alone would fit, and one question comes
// from the work side. The row names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovieSpaceCheckTable,
    ::testing::Values(
        SpaceRow{"UncompressedOnFatOutput", "vfat", "ext4", false, kPlenty, kPlenty, 100, 2, 1, -1, true, false, {20068}},
        SpaceRow{"UncompressedOnFatWork", "ext4", "msdos", false, kPlenty, kPlenty, 100, 2, 1, -1, true, false, {20068}},
        SpaceRow{"UncompressedOnExt4", "ext4", "ext4", false, kPlenty, kPlenty, 100, 2, 1, -1, true, true, {}},
        SpaceRow{"AviOverItsLimit", "ext4", "ext4", false, kPlenty, kPlenty, 100, 4, 1, -1, true, false, {20095}},
        SpaceRow{"AviBelowItsLimit", "ext4", "ext4", false, kPlenty, kPlenty, 20, 4, 1, -1, true, true, {}},
        SpaceRow{"OutputFullCancelled", "ext4", "ext4", false, kEstimate100Cqtm - 1, kPlenty, 100, 1, 1, 1, false,
                 false, {20069}},
        SpaceRow{"OutputFullGoOn", "ext4", "ext4", false, kEstimate100Cqtm - 1, kPlenty, 100, 1, 1, 1, true, true,
                 {20069}},
        SpaceRow{"WorkTakesTwoMiBAPhoto", "ext4", "ext4", false, kPlenty, kWork100, 100, 1, 1, 1, false, true, {}},
        SpaceRow{"WorkShortCancelled", "ext4", "ext4", false, kPlenty, kWork100 - 1, 100, 1, 1, 1, false, false,
                 {20069}},
        // One volume holds both: the movie counts on the work side too.
        SpaceRow{"SameVolumeAddsTheEstimate", "ext4", "ext4", true, kWork100 + kEstimate100Cqtm - 1,
                 kWork100 + kEstimate100Cqtm - 1, 100, 1, 1, 1, false, false, {20069}},
        SpaceRow{"SameVolumeEnough", "ext4", "ext4", true, kWork100 + kEstimate100Cqtm, kWork100 + kEstimate100Cqtm,
                 100, 1, 1, 1, false, true, {}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
