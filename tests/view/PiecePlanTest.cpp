/*
 * Checks how a page size in hundredths of a millimetre becomes pixels at a given dpi and is cut
 * into render pieces, and how print settings steer that. Make does the arithmetic, ChoosePrintDpi
 * and ChoosePrintPieceSize read the registry, and MakeForPrint joins the two. The registry is
 * shared by the whole process, so the fixture points it at JSON files in a temporary folder before
 * a test and back at the standard files afterwards.
 */
#include "view/rendering/PiecePlan.h"

#include "common/RegistryAccess.h"
#include "platform/system/Registry.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <optional>

namespace {

class PiecePlanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settings_.isValid());
        platform::Registry::OpenDefault(settings_.filePath("user.json"), settings_.filePath("machine.json"));
    }
    void TearDown() override
    {
        // Runs before settings_ is destroyed and its folder deleted, so the registry no longer
        // names files in that folder.
        platform::Registry::OpenDefault(platform::Registry::StandardUserFile(),
                                        platform::Registry::StandardMachineFile());
    }
    static void Set(const char* name, std::optional<std::uint32_t> value)
    {
        // A missing value writes nothing and doesn't erase an earlier one, so a case that needs
        // the setting absent must first open a file of its own.
        if (value) {
            ASSERT_TRUE(WriteRegDword(platform::RegHive::User, kRegRootPath, name, *value));
        }
    }

    QTemporaryDir settings_;
};

TEST_F(PiecePlanTest, PlansTheRowsColumnsAndTheLastPieces)
{
    struct Case {
        const char* name;
        int width, height, dpi, pieceW, pieceH;
        int pw, ph, rows, cols, remW, remH;
    };
    // Pixels are size x dpi / 2540, rounded down: 21000 x 360 / 2540 = 2976.4 gives 2976, which is
    // one piece of 2048 and a rest of 928, so two columns. 10000 x 100 / 2540 = 393.7 gives 393,
    // not 394.
    const Case cases[] = {
        {"A4 at 360 dpi", 21000, 29700, 360, 2048, 2048, 2976, 4209, 3, 2, 928, 113},
        // 2048 x 2048 pixels exactly: one whole piece, nothing left over.
        {"exact multiple", 26010, 26010, 200, 1024, 512, 2048, 2048, 4, 2, 0, 0},
        {"smaller than a piece", 10000, 5000, 100, 2048, 2048, 393, 196, 1, 1, 393, 196},
        {"landscape in uneven pieces", 29700, 21000, 100, 500, 300, 1169, 826, 3, 3, 169, 226},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PiecePlan plan;
        ASSERT_TRUE(PiecePlan::Make(c.width, c.height, c.dpi, c.pieceW, c.pieceH, &plan));
        EXPECT_EQ(plan.pixelWidth, c.pw);
        EXPECT_EQ(plan.pixelHeight, c.ph);
        EXPECT_EQ(plan.rows, c.rows);
        EXPECT_EQ(plan.cols, c.cols);
        // A rest of 0 means that the last column or row is a full piece, not an empty one.
        EXPECT_EQ(plan.lastColWidth, c.remW);
        EXPECT_EQ(plan.lastRowHeight, c.remH);
        // The pieces tile the page's pixels without gap or overlap.
        const FlRect last = plan.PieceRect(plan.rows - 1, plan.cols - 1);
        EXPECT_EQ(last.right, c.pw);
        EXPECT_EQ(last.bottom, c.ph);
        const FlRect first = plan.PieceRect(0, 0);
        EXPECT_EQ(first.right - first.left, std::min(c.pieceW, c.pw));
    }
}

TEST_F(PiecePlanTest, RefusesWhatCannotBeRendered)
{
    PiecePlan plan;
    EXPECT_FALSE(PiecePlan::Make(21000, 29700, 360, 0, 2048, &plan));
    EXPECT_FALSE(PiecePlan::Make(21000, 29700, 0, 2048, 2048, &plan));
    EXPECT_FALSE(PiecePlan::Make(0, 29700, 360, 2048, 2048, &plan));
    // dpi x W beyond a 32-bit int would wrap into a wrong page size.
    EXPECT_FALSE(PiecePlan::Make(29700, 29700, 100000, 2048, 2048, &plan));
    EXPECT_FALSE(PiecePlan::Make(21000, 29700, 360, 2048, 2048, nullptr));
}

TEST_F(PiecePlanTest, PrintResolutionTakesTheSettingsWithinTheirRanges)
{
    constexpr int kPrinterDpi = 600;
    struct Case {
        const char* name;
        int width, height;
        std::optional<std::uint32_t> under, over;
        int expected;
    };
    // The shorter side picks the setting: up to 33020 PrintUnderA3DPI, from 33021 PrintOverA3DPI.
    // A missing or out-of-range value falls back to the printer's 600, not to the other setting:
    // with only the 200 for large pages set, A4 stays at 600.
    const Case cases[] = {
        {"under A3, 99 keeps the printer's", 21000, 29700, 99, std::nullopt, kPrinterDpi},
        {"under A3, 100", 21000, 29700, 100, std::nullopt, 100},
        {"under A3, 360", 21000, 29700, 360, std::nullopt, 360},
        {"under A3, 361 keeps the printer's", 21000, 29700, 361, std::nullopt, kPrinterDpi},
        {"under A3, missing", 21000, 29700, std::nullopt, 200, kPrinterDpi},
        {"shorter side 33020 is still under", 33020, 50000, 320, 180, 320},
        {"shorter side 33021 is over", 50000, 33021, 320, 180, 180},
        {"over A3, 219", 59400, 84100, 320, 219, 219},
        {"over A3, 220", 59400, 84100, 320, 220, 220},
        {"over A3, 221 keeps the printer's", 59400, 84100, 320, 221, kPrinterDpi},
        {"over A3, missing", 59400, 84100, 320, std::nullopt, kPrinterDpi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's index names its file, 0.json, 1.json and so on, so no value is left over from
        // the case before.
        platform::Registry::OpenDefault(settings_.filePath(QString("%1.json").arg(&c - cases)),
                                        settings_.filePath("machine.json"));
        Set("PrintUnderA3DPI", c.under);
        Set("PrintOverA3DPI", c.over);
        EXPECT_EQ(PiecePlan::ChoosePrintDpi(c.width, c.height, kPrinterDpi), c.expected);
    }
}

TEST_F(PiecePlanTest, PrintPieceSizeTakesTheSettingWithinItsRange)
{
    // Both bounds, 512 and 10240, are accepted; a value outside them, or none, gives 2048.
    const std::pair<std::optional<std::uint32_t>, int> cases[] = {
        {std::nullopt, 2048}, {511, 2048}, {512, 512}, {10240, 10240}, {10241, 2048}, {0, 2048},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value ? static_cast<int>(*value) : -1);
        // The missing value uses div1.json, a name no other case takes, as 1 isn't in the table.
        platform::Registry::OpenDefault(settings_.filePath(QString("div%1.json").arg(value ? *value : 1)),
                                        settings_.filePath("machine.json"));
        Set("PrintDivSize", value);
        EXPECT_EQ(PiecePlan::ChoosePrintPieceSize(), expected);
    }
    // The loop ended on div0.json, where PrintDivSize is 0, so the plan below gets its 2048 from
    // the fallback, while 360 replaces the printer's 600.
    Set("PrintUnderA3DPI", 360);
    PiecePlan plan;
    ASSERT_TRUE(PiecePlan::MakeForPrint(21000, 29700, 600, &plan));
    EXPECT_EQ(plan.dpi, 360);
    EXPECT_EQ(plan.pieceWidth, 2048);
    EXPECT_EQ(plan.pieceHeight, 2048);
}

}  // namespace
