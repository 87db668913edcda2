/*
 * Checks a command-to-mode lookup and two grey constants.
 */
#include "common/StaticTables.h"

#include <gtest/gtest.h>

namespace {

TEST(StaticTables, PlacementModesAnswerOnlyTheirThreeCommands)
{
    const struct {
        int commandId;
        std::optional<int> mode;
    } rows[] = {
        {40000, 0}, {40001, 1}, {40002, 2}, {39999, std::nullopt}, {40003, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PlacementModeForCommand(row.commandId), row.mode) << row.commandId;
    // The lookup must stay usable in constant expressions; losing constexpr breaks the build here.
    static_assert(PlacementModeForCommand(40001) == 1);
}

TEST(StaticTables, GreysAreColourReferences)
{
    // Equal bytes read the same in either channel order.
    EXPECT_EQ(kLightGrey, 0x008D8D8Du);
    EXPECT_EQ(kMidGrey, 0x00808080u);
}

}  // namespace
