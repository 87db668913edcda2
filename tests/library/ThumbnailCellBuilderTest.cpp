/*
 * Builds thumbnail cells from pictures made on the spot and checks where the picture lands in the
 * square, and in which colours. A list type and a path become a ThumbnailSource, which Build turns
 * into a finished cell; LoadPicture and BuildFromPicture are also called alone to look at the
 * decoding and the drawing apart. The pictures are plain red or blue, so the part that is not
 * white shows the fitted rectangle, and the colour shows which part of the source was kept. Files
 * go into a temporary folder that each test has to itself.
 */
#include "library/thumbnails/ThumbnailCellBuilder.h"

#include "common/RegistryAccess.h"
#include "platform/frames/FrameFiles.h"
#include "platform/system/Registry.h"
#include "support/FileBytes.h"

#include <QColor>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The expected rectangles below are worked out for this size; another value means computing them
// again.
constexpr int kCell = 96;
// qRgb sets alpha to 255, so comparing a pixel with one of these also checks that it is opaque.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);

// The rectangle of the cell that is not white: where the picture was drawn
// (the test pictures hold no white).
QRect DrawnRect(const QImage& cell)
{
    // Starts as a null rectangle, which a union ignores, so the first coloured pixel sets it
    // alone. An all-white cell gives a null rectangle.
    QRect drawn;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            if ((cell.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                drawn |= QRect(x, y, 1, 1);
        }
    }
    return drawn;
}

// The format has an alpha channel, which the frame window and the half-transparent dimming rows
// need.
QImage Filled(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

ThumbnailSource SourceFor(int listType, const std::string& path, bool dimmed = false)
{
    return ThumbnailSource::ForListItem(listType, path, kCell, ThumbnailCutRule(), dimmed);
}

}  // namespace

class ThumbnailCellBuilderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    std::string Save(const QImage& picture, const QString& name, const char* format = "PNG")
    {
        // A second picture saved under the same name in one test replaces the first.
        const QString path = dir_.filePath(name);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(picture.save(path, format));
        return path.toStdString();
    }

    // 3200 x 100: red over its left 500 pixels, blue beyond.
    std::string SaveLongClipart()
    {
        QImage picture = Filled(3200, 100, kBlue);
        // The unnamed painter ends with this statement, so the picture is no longer being painted
        // on when it is saved.
        QPainter(&picture).fillRect(0, 0, 500, 100, kRed);
        return Save(picture, QStringLiteral("long.png"));
    }

    QTemporaryDir dir_;
};

TEST_F(ThumbnailCellBuilderTest, CellsAreSquareOpaqueAndCentredAtIntegerHalves)
{
    struct Row {
        const char* name;
        QSize picture;
        QRect drawn;
    };
    // Small pictures are not enlarged, and margins are halved as integers: 81 wide leaves 15, so x
    // is 7. 400 x 300 shrinks to 96 x 72 and leaves 24, so y is 12.
    const Row rows[] = {
        {"small picture at its own size", {80, 60}, {8, 18, 80, 60}},
        {"odd margins round down", {81, 61}, {7, 17, 81, 61}},
        {"exactly the cell", {96, 96}, {0, 0, 96, 96}},
        {"wide picture fitted", {400, 300}, {0, 12, 96, 72}},
        {"tall picture fitted", {300, 400}, {12, 0, 72, 96}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = Save(Filled(row.picture.width(), row.picture.height(), kRed),
                                      QStringLiteral("%1x%2.png").arg(row.picture.width()).arg(row.picture.height()));
        const QImage cell = ThumbnailCellBuilder::Build(SourceFor(5, path));
        ASSERT_EQ(cell.size(), QSize(kCell, kCell));
        EXPECT_FALSE(cell.hasAlphaChannel());
        EXPECT_EQ(DrawnRect(cell), row.drawn);
    }
}

TEST_F(ThumbnailCellBuilderTest, ClipartCutsElongatedPicturesOtherListsOnlyFit)
{
    const std::string path = SaveLongClipart();

    // The ratio of 32 is past the limit, so 5 x 100 = 500 pixels are kept. 96 * 100 / 500 = 19.2
    // becomes 19 rows, starting at (96 - 19) / 2 = 38.
    const QImage clipart = ThumbnailCellBuilder::Build(SourceFor(3, path));
    // The left 500 x 100 fitted: 96 x 19, all of it from the red part.
    EXPECT_EQ(DrawnRect(clipart), QRect(0, 38, 96, 19));
    // Column 90 comes from about column 470 of the cut part, still red; in the uncut picture it
    // would be about column 3000, which is blue.
    EXPECT_EQ(clipart.pixel(90, 47), kRed);

    const QImage frameList = ThumbnailCellBuilder::Build(SourceFor(4, path));
    // The whole 3200 x 100 fitted: 96 x 3, its right part blue.
    EXPECT_EQ(DrawnRect(frameList), QRect(0, 46, 96, 3));
    EXPECT_EQ(frameList.pixel(90, 47), kBlue);
}

TEST_F(ThumbnailCellBuilderTest, CutFollowsTheRuleTakenAtTheFill)
{
    const std::string path = SaveLongClipart();
    struct Row {
        const char* name;
        ThumbnailCutRule rule;
        QRect drawn;
    };
    // The picture's ratio is 32. A limit of 40 leaves it whole; {15, 2} keeps 200 x 100, hence 96
    // x 48. With {10, 20} the cut stops at 10, so 1000 x 100 gives 9.6 rows, rounded down to 9,
    // from y = (96 - 9) / 2 = 43.
    const Row rows[] = {
        {"ratio within FitInRatio: no cut", {40, 5}, {0, 46, 96, 3}},
        {"CropRatio 2: 200 x 100", {15, 2}, {0, 24, 96, 48}},
        {"CropRatio above FitInRatio: cut at FitInRatio", {10, 20}, {0, 43, 96, 9}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto source = ThumbnailSource::ForListItem(3, path, kCell, row.rule, false);
        EXPECT_EQ(DrawnRect(ThumbnailCellBuilder::Build(source)), row.drawn);
    }
}

TEST_F(ThumbnailCellBuilderTest, FitThinnerThanAPixelKeepsOneRow)
{
    // 3200 x 100 in a 24-pixel cell fits to 24 x 0.75.
    ThumbnailSource source = SourceFor(4, SaveLongClipart());
    source.cellSize = 24;
    // 0.75 rounds down to 0 rows, which would leave the cell empty, so one row is kept, at (24 -
    // 1) / 2 = 11.
    EXPECT_EQ(DrawnRect(ThumbnailCellBuilder::Build(source)), QRect(0, 11, 24, 1));
}

TEST_F(ThumbnailCellBuilderTest, TallClipartIsCutToItsTopPart)
{
    QImage picture = Filled(100, 3200, kBlue);
    QPainter(&picture).fillRect(0, 0, 100, 500, kRed);
    const QImage cell = ThumbnailCellBuilder::Build(SourceFor(3, Save(picture, QStringLiteral("tall.png"))));
    // The wide case turned on its side: the top 100 x 500 becomes 19 x 96. Row 90 comes from about
    // row 470, still inside the red.
    EXPECT_EQ(DrawnRect(cell), QRect(38, 0, 19, 96));
    EXPECT_EQ(cell.pixel(47, 90), kRed);
}

TEST_F(ThumbnailCellBuilderTest, SourceKindByListTypeAndExtension)
{
    struct Row {
        int listType;
        const char* path;
        ThumbnailSourceKind kind;
    };
    // Only the last extension counts, in any case of its letters, and only in list 4: the same
    // .dnf path in list 3 is a plain picture. An empty path gives the placeholder whatever the
    // list.
    const Row rows[] = {
        {4, "/f/frame.dnf", ThumbnailSourceKind::FrameFile},
        {4, "/f/frame.DnF", ThumbnailSourceKind::FrameFile},
        {4, "/f/frame.DNF.jpg", ThumbnailSourceKind::Picture},
        {3, "/f/frame.dnf", ThumbnailSourceKind::Picture},
        {0, "/f/a.jpg", ThumbnailSourceKind::Picture},
        {4, "", ThumbnailSourceKind::Placeholder},
        {2, "", ThumbnailSourceKind::Placeholder},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.listType) + " " + row.path);
        const ThumbnailSource source = SourceFor(row.listType, row.path);
        EXPECT_EQ(source.kind, row.kind);
        // The cut hangs on the list type alone, so even the .dnf path in list 3 has it set.
        EXPECT_EQ(source.cutElongated, row.listType == 3);
    }
}

TEST_F(ThumbnailCellBuilderTest, FrameFileIsDecodedAtTheCellWithWhiteWindows)
{
    // 200 x 100 red with a transparent window in its middle.
    QImage frame = Filled(200, 100, kRed);
    {
        QPainter painter(&frame);
        // Source mode overwrites the red with transparency; in the default mode, painting a
        // transparent colour would change nothing.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(80, 30, 40, 40, Qt::transparent);
    }
    const std::string path = dir_.filePath(QStringLiteral("frame.DNF")).toStdString();
    ASSERT_TRUE(platform::FrameFiles::Write(path, frame, 72, {}));

    const ThumbnailSource source = SourceFor(4, path);
    ASSERT_EQ(source.kind, ThumbnailSourceKind::FrameFile);
    const QImage cell = ThumbnailCellBuilder::Build(source);
    ASSERT_EQ(cell.size(), QSize(kCell, kCell));
    EXPECT_EQ(cell.pixel(5, 30), kRed);
    // Scaled by 0.48, the window covers about columns 38 to 57 and, with the top margin of 24,
    // about rows 38 to 57, so the centre pixel lies in it and shows the white behind.
    EXPECT_EQ(cell.pixel(48, 48), kWhite);
    // Longer side S: 96 x 48, centred.
    EXPECT_EQ(cell.pixel(5, 23), kWhite);
    EXPECT_EQ(cell.pixel(5, 24), kRed);
}

TEST_F(ThumbnailCellBuilderTest, JpegIsDecodedReducedAndFitted)
{
    const std::string path = Save(Filled(1600, 1200, kRed), QStringLiteral("photo.jpg"), "JPG");
    const ThumbnailSource source = SourceFor(0, path);
    const QImage picture = ThumbnailCellBuilder::LoadPicture(source);
    // The decoder already delivers a smaller picture, yet more than twice the cell's width (192
    // pixels), so the final fit still has detail to scale down from.
    EXPECT_LT(picture.width(), 1600);
    EXPECT_GT(picture.width(), 2 * kCell);
    EXPECT_EQ(DrawnRect(ThumbnailCellBuilder::Build(source)), QRect(0, 12, 96, 72));
}

TEST_F(ThumbnailCellBuilderTest, DimmingScalesColourKeepsAlphaAndFlattensOverWhite)
{
    struct Row {
        const char* name;
        QColor pixel;
        bool dimmed;
        int lowest;
        int highest;
    };
    // Dimming leaves about three tenths of the colour: 255 becomes 76 or 77. Black at alpha 128
    // stays black and lets about 127 of the white through; had alpha been scaled too, the result
    // would be far lighter, near 217.
    const Row rows[] = {
        {"dimmed white", QColor(255, 255, 255), true, 76, 77},
        {"undimmed colour unchanged", QColor(200, 100, 50), false, 200, 200},
        {"dimmed half-transparent black keeps its alpha", QColor(0, 0, 0, 128), true, 126, 128},
        {"transparent shows white", QColor(0, 0, 0, 0), false, 255, 255},
        {"dimmed transparent still white", QColor(0, 0, 0, 0), true, 255, 255},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ThumbnailSource source = SourceFor(5, "");
        source.dimmed = row.dimmed;
        // The picture is handed over directly, so the empty path plays no part. At 10 x 10 it
        // covers pixels 43 to 52 both ways, which takes in the pixel read below.
        const QImage cell = ThumbnailCellBuilder::BuildFromPicture(source, Filled(10, 10, row.pixel));
        const int red = qRed(cell.pixel(48, 48));
        EXPECT_GE(red, row.lowest);
        EXPECT_LE(red, row.highest);
        EXPECT_EQ(qAlpha(cell.pixel(48, 48)), 255);
    }
}

TEST_F(ThumbnailCellBuilderTest, UnreadableSourcesGiveThePlaceholder)
{
    const QImage placeholder = ThumbnailCellBuilder::Placeholder();
    ASSERT_FALSE(placeholder.isNull());
    // The placeholder goes through the same fitting as a picture, so whole cells can be compared.
    const QImage expected = ThumbnailCellBuilder::BuildFromPicture(SourceFor(5, ""), placeholder);
    ASSERT_TRUE(testfiles::WriteFile(dir_.filePath(QStringLiteral("garbage.jpg")).toStdString(), "not a picture"));
    // A third of a valid JPEG begins like a good file and then breaks off; it must give the
    // placeholder, not a half-decoded picture.
    std::string truncated = testfiles::ReadFile(Save(Filled(300, 200, kRed), QStringLiteral("whole.jpg"), "JPG"));
    truncated.resize(truncated.size() / 3);
    ASSERT_TRUE(testfiles::WriteFile(dir_.filePath(QStringLiteral("truncated.jpg")).toStdString(), truncated));
    ASSERT_TRUE(testfiles::WriteFile(dir_.filePath(QStringLiteral("broken.dnf")).toStdString(), "\x89PNG broken"));

    struct Row {
        int listType;
        QString path;
    };
    const Row rows[] = {
        {5, QString()},
        {0, dir_.filePath(QStringLiteral("missing.jpg"))},
        {3, dir_.filePath(QStringLiteral("garbage.jpg"))},
        {2, dir_.filePath(QStringLiteral("truncated.jpg"))},
        {4, dir_.filePath(QStringLiteral("broken.dnf"))},
        {4, dir_.filePath(QStringLiteral("missing.dnf"))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        EXPECT_EQ(ThumbnailCellBuilder::Build(SourceFor(row.listType, row.path.toStdString())), expected);
    }
}

TEST_F(ThumbnailCellBuilderTest, NoCellForNoSize)
{
    ThumbnailSource source = SourceFor(5, "");
    source.cellSize = 0;
    // With no size there is no cell at all, not even a placeholder, so callers have to expect a
    // null image.
    EXPECT_TRUE(ThumbnailCellBuilder::Build(source).isNull());
}

TEST_F(ThumbnailCellBuilderTest, CutRuleReadsTheUserSettingsWithDefaults)
{
    // Points the default registry at files in the temporary folder, so that the writes and deletes
    // below leave the user's own settings alone.
    platform::Registry::OpenDefault(dir_.filePath(QStringLiteral("user.json")),
                                    dir_.filePath(QStringLiteral("machine.json")));
    struct Row {
        const char* name;
        int fitInRatio;  // -1: no value
        int cropRatio;
        ThumbnailCutRule expected;
    };
    // A stored 0 counts as missing and gives the defaults 15 and 5.
    const Row rows[] = {
        {"missing values", -1, -1, {15, 5}},
        {"zero values", 0, 0, {15, 5}},
        {"own values", 40, 3, {40, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto& registry = platform::Registry::Default();
        for (const auto& [name, value] : {std::pair{"FitInRatio", row.fitInRatio}, std::pair{"CropRatio", row.cropRatio}}) {
            // The rows share one registry, so a missing value is deleted rather than just not
            // written. Zero is a value here and is written.
            if (value < 0)
                registry.DeleteValue(platform::RegHive::User, kRegRootPath, name);
            else
                ASSERT_TRUE(WriteRegDword(platform::RegHive::User, kRegRootPath, name, static_cast<unsigned>(value)));
        }
        const ThumbnailCutRule rule = ThumbnailCutRule::FromSettings();
        EXPECT_EQ(rule.fitInRatio, row.expected.fitInRatio);
        EXPECT_EQ(rule.cropRatio, row.expected.cropRatio);
    }
    // The default registry is shared beyond this test, so it goes back to the standard files
    // before the temporary folder is removed.
    platform::Registry::OpenDefault(platform::Registry::StandardUserFile(), platform::Registry::StandardMachineFile());
}

TEST_F(ThumbnailCellBuilderTest, WorkersBuildTheSameCellsAsOneThread)
{
    QImage frame = Filled(200, 100, kRed);
    const std::string framePath = dir_.filePath(QStringLiteral("frame.dnf")).toStdString();
    ASSERT_TRUE(platform::FrameFiles::Write(framePath, frame, 72, {}));
    // One source for each way through the builder: a dimmed JPEG, a cut clipart, a frame file, a
    // missing file and an empty path.
    const std::vector<ThumbnailSource> sources = {
        SourceFor(0, Save(Filled(900, 700, kBlue), QStringLiteral("photo.jpg"), "JPG"), true),
        SourceFor(3, SaveLongClipart()),
        SourceFor(4, framePath),
        SourceFor(2, dir_.filePath(QStringLiteral("missing.jpg")).toStdString()),
        SourceFor(5, ""),
    };
    std::vector<QImage> expected;
    for (const ThumbnailSource& source : sources)
        expected.push_back(ThumbnailCellBuilder::Build(source));

    constexpr int kWorkers = 4;
    // Each worker appends to its own list, and the outer vector has its full size before the
    // threads start, so no lock is needed.
    std::vector<std::vector<QImage>> built(kWorkers);
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        // The worker number is captured by value because the loop goes on changing w; the rest can
        // be captured by reference, as the threads are joined before it goes out of scope.
        workers.emplace_back([&, w] {
            for (int round = 0; round < 3; ++round) {
                for (const ThumbnailSource& source : sources)
                    built[w].push_back(ThumbnailCellBuilder::Build(source));
            }
        });
    }
    // The lists may be read only after the joins.
    for (std::thread& worker : workers)
        worker.join();
    for (const auto& cells : built) {
        ASSERT_EQ(cells.size(), 3 * sources.size());
        // A worker goes through the five sources three times in order, so cell 7 is source 7 % 5 =
        // 2, the frame file.
        for (std::size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(cells[i], expected[i % sources.size()]) << "source " << i % sources.size();
    }
}
