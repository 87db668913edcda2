#include "ViewFixture.h"

#include "model/CmdResult.h"

namespace apptest {
namespace {

constexpr FlRect kRedRect{2000, 3000, 8000, 9000};
constexpr FlRect kBlueRect{12000, 3000, 18000, 9000};

// The program with two items selected in code: a duplicate made through the
// controller shows on screen, and its undo takes the copies off again.
class DuplicateUndoViewTest : public ViewFixture {};

TEST_F(DuplicateUndoViewTest, TheViewShowsTheCopiesThenNot)
{
    StartWithJob();
    CFLTrackerFigure* red = AddFigure(kRedRect, kRed);
    CFLTrackerFigure* blue = AddFigure(kBlueRect, kBlue);
    View()->RepaintWholePage();
    // Where only the copies, 500 units right and down, reach.
    const QPoint redCopyOnly = PagePoint(kRedRect.right + 250, (kRedRect.top + kRedRect.bottom) / 2);
    const QPoint blueCopyOnly = PagePoint((kBlueRect.left + kBlueRect.right) / 2, kBlueRect.bottom + 250);
    const QImage before = Surface();
    ASSERT_TRUE(ColourNear(At(before, redCopyOnly), kWhite));
    ASSERT_TRUE(ColourNear(At(before, blueCopyOnly), kWhite));

    red->Select(true);
    blue->Select(true);
    ASSERT_EQ(Controller()->Duplicate(), kCmdOk);
    Settle();
    EXPECT_FALSE(ChangedBox(before, Surface()).isEmpty()) << "the recorded step repaints the copies";
    Controller()->DeselectAll();
    View()->RepaintWholePage();
    const QImage duplicated = Surface();
    EXPECT_TRUE(ColourNear(At(duplicated, redCopyOnly), kRed));
    EXPECT_TRUE(ColourNear(At(duplicated, blueCopyOnly), kBlue));

    ASSERT_EQ(Controller()->Undo(), kCmdOk);
    Settle();
    const QImage undone = Surface();
    EXPECT_TRUE(ColourNear(At(undone, redCopyOnly), kWhite));
    EXPECT_TRUE(ColourNear(At(undone, blueCopyOnly), kWhite));
    EXPECT_EQ(GrabClient(), undone);
}

}  // namespace
}  // namespace apptest
