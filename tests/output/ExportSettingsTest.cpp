/*
 * Checks how the export resolution and piece size are chosen from stored numbers, with a default
 * for a value that is absent or out of range. Each case writes to the user's registry branch
 * provided for the tests and then asks ExportSettings, which must pick up the new values on each
 * call.
 */
#include "output/ExportSettings.h"

#include "common/RegistryAccess.h"
#include "common/TestSettings.h"

#include <optional>

namespace {

class ExportSettingsTest : public TestSettings {
protected:
    // Returns void because ASSERT_TRUE needs it. An empty optional writes nothing, which leaves
    // any earlier value in place.
    static void Store(const char* name, std::optional<std::uint32_t> value)
    {
        if (value) {
            ASSERT_TRUE(WriteRegDword(platform::RegHive::User, kRegRootPath, name, *value));
        }
    }
};

// The shorter side decides, 13 inches (33020) still counting as A3; a value
// outside its range gives way to the default.
TEST_F(ExportSettingsTest, ThePaperChoosesTheResolutionWithinItsRange)
{
    // Sizes are in hundredths of a millimetre. For 48300 by 33030 the height is the shorter side
    // and exceeds 33020, so the second setting applies and its default is 180. The first accepts
    // 100 to 360 and defaults to 320; the second accepts no more than 220.
    const struct {
        const char* what;
        int width;
        int height;
        std::optional<std::uint32_t> under;
        std::optional<std::uint32_t> over;
        int expected;
    } rows[] = {
        {"A4, nothing stored", 21000, 29700, std::nullopt, std::nullopt, 320},
        {"A3 landscape, nothing stored", 42000, 29700, std::nullopt, std::nullopt, 320},
        {"13 inches short side", 33020, 48300, 250u, 200u, 250},
        {"330.3 mm short side", 33030, 48300, 250u, 200u, 200},
        {"330.3 mm, nothing stored", 48300, 33030, std::nullopt, std::nullopt, 180},
        {"under A3, 99", 21000, 29700, 99u, std::nullopt, 320},
        {"under A3, 100", 21000, 29700, 100u, std::nullopt, 100},
        {"under A3, 360", 21000, 29700, 360u, std::nullopt, 360},
        {"under A3, 361", 21000, 29700, 361u, std::nullopt, 320},
        {"over A3, 219", 42000, 59400, std::nullopt, 219u, 219},
        {"over A3, 220", 42000, 59400, std::nullopt, 220u, 220},
        {"over A3, 221", 42000, 59400, std::nullopt, 221u, 180},
    };
    for (const auto& row : rows) {
        // Removes the values of the row before. Otherwise the fifth row, which stores nothing,
        // would find 200 from the fourth and not reach the default of 180.
        DeleteRegKey(platform::RegHive::User, kRegRootPath);
        Store("ExportUnderA3DPI", row.under);
        Store("ExportOverA3DPI", row.over);
        EXPECT_EQ(ExportSettings::ChooseDpi(row.width, row.height), row.expected) << row.what;
    }
}

TEST_F(ExportSettingsTest, PiecesKeepToTheirRangeEachSideOnItsOwn)
{
    EXPECT_EQ(ExportSettings::ChoosePieceSize(), (FlSize{2048, 2048}));
    Store("ExportDivSizeH", 512u);
    // One above the upper limit of 10240, so the height falls back to 2048 while the valid width
    // of 512 stays.
    Store("ExportDivSizeV", 10241u);
    EXPECT_EQ(ExportSettings::ChoosePieceSize(), (FlSize{512, 2048}));
    Store("ExportDivSizeH", 511u);
    Store("ExportDivSizeV", 10240u);
    EXPECT_EQ(ExportSettings::ChoosePieceSize(), (FlSize{2048, 10240}));
}

}  // namespace
