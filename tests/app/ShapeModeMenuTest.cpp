#include "ViewFixture.h"

#include "app/menus/MainMenuTable.h"
#include "model/CmdResult.h"

namespace apptest {
namespace {

// The menu's shape commands with a job open: each switches the view to its
// drawing mode and shows its item checked.
class ShapeModeMenuTest : public ViewFixture {};

TEST_F(ShapeModeMenuTest, EachShapeCommandLeavesTheControllerInItsMode)
{
    StartWithJob();
    const struct {
        int command;
        int modeId;
    } rows[] = {
        {kCmdShapeRectangle, kModeRectangle},
        {kCmdShapeRoundRect, kModeRoundRect},
        {kCmdShapeOval, kModeOval},
        {kCmdShapeLine, kModeLine},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        ASSERT_TRUE(ChooseMenuItem(row.command));
        EXPECT_EQ(Controller()->GetModeId(), row.modeId);
        for (const auto& other : rows)
            EXPECT_EQ(Frame()->Commands().IsChecked(other.command), other.command == row.command) << other.command;
    }
}

}  // namespace
}  // namespace apptest
