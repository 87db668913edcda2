// Guides added through Bewerken > Hulplijn toevoegen: drawn across the view
// where they lie, taken by Alles selecteren, moved with the mouse and used
// when a figure is dragged near them.

#include "ViewInputFixture.h"

#include "model/trackers/TrackerType.h"
#include "view/trackers/CFLTrackerGuide.h"

#include <QTest>

#include <vector>

namespace apptest {
namespace {

constexpr int kCommandVerticalGuide = 32987;
constexpr int kCommandHorizontalGuide = 32988;
constexpr int kCommandSelectAll = 32792;
constexpr int kCommandSnapToGuides = 32817;

class GuidesUserPathTest : public ViewInputFixture {
protected:
    static std::vector<CFLTrackerGuide*> Guides()
    {
        ItemArray guides;
        std::vector<CFLTrackerGuide*> out;
        if (!Page()->GetGuides(&guides))
            return out;
        for (CFLAbstractTracker* guide : guides) {
            if (auto* line = dynamic_cast<CFLTrackerGuide*>(guide))
                out.push_back(line);
        }
        return out;
    }
    static bool IsVertical(const CFLTrackerGuide& guide) { return guide.GetOrientation() == kGuideVertical; }
    // The client pixel on the guide at `along` page units along it.
    QPoint OnGuide(const CFLTrackerGuide& guide, int along) const
    {
        return IsVertical(guide) ? PagePoint(guide.GetPosition(), along) : PagePoint(along, guide.GetPosition());
    }
    // Whether the window shows the guide's blue within a pixel of `at`.
    static bool BlueNear(const QImage& shown, QPoint at)
    {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QRgb pixel = At(shown, at + QPoint(dx, dy));
                if (qBlue(pixel) > 200 && qRed(pixel) < 120 && qGreen(pixel) < 120)
                    return true;
            }
        }
        return false;
    }
};

TEST_F(GuidesUserPathTest, EachGuideAddedFromTheMenuIsDrawnAcrossThePageAndSelectAllTakesIt)
{
    StartWithJob();
    const QImage before = GrabClient();
    ASSERT_TRUE(ChooseMenuItem(kCommandVerticalGuide));
    ASSERT_TRUE(ChooseMenuItem(kCommandHorizontalGuide));
    Settle();
    const std::vector<CFLTrackerGuide*> guides = Guides();
    ASSERT_EQ(guides.size(), 2u);
    EXPECT_TRUE(IsVertical(*guides[0]));
    EXPECT_FALSE(IsVertical(*guides[1]));

    const QImage drawn = GrabClient();
    RepaintWindow();
    for (const QImage& shown : {drawn, GrabClient()}) {
        for (const CFLTrackerGuide* guide : guides) {
            const int length = IsVertical(*guide) ? kPageHeight : kPageWidth;
            for (const int along : {length / 10, length / 3, length * 9 / 10}) {
                const QPoint at = OnGuide(*guide, along);
                EXPECT_TRUE(BlueNear(shown, at)) << (IsVertical(*guide) ? "vertical" : "horizontal") << " guide at "
                                                 << ::testing::PrintToString(at);
                EXPECT_FALSE(BlueNear(before, at));
            }
        }
    }

    ASSERT_TRUE(ChooseMenuItem(kCommandSelectAll));
    for (const CFLTrackerGuide* guide : guides)
        EXPECT_TRUE(guide->IsSelected());
}

TEST_F(GuidesUserPathTest, AGuideDraggedWithTheMouseMovesAndAFigureSnapsToIt)
{
    StartWithJob();
    ASSERT_TRUE(ChooseMenuItem(kCommandVerticalGuide));
    std::vector<CFLTrackerGuide*> guides = Guides();
    ASSERT_EQ(guides.size(), 1u);
    CFLTrackerGuide* guide = guides.front();
    const int before = guide->GetPosition();

    const QPoint grab = OnGuide(*guide, 5000);
    QTest::mousePress(ClientArea(), Qt::LeftButton, Qt::NoModifier, grab);
    MoveTo(grab + QPoint(20, 0), Qt::LeftButton);
    MoveTo(grab + QPoint(40, 0), Qt::LeftButton);
    QTest::mouseRelease(ClientArea(), Qt::LeftButton, Qt::NoModifier, grab + QPoint(40, 0));
    const int moved = guide->GetPosition();
    EXPECT_NEAR(moved - before, PointUnder(grab + QPoint(40, 0)).x - PointUnder(grab).x, 30);
    Settle();
    const QImage shown = GrabClient();
    EXPECT_TRUE(BlueNear(shown, OnGuide(*guide, 20000)));
    EXPECT_FALSE(BlueNear(shown, PagePoint(before, 20000))) << "nothing left where it was";

    // A figure dragged so that its left edge comes close to the guide
    // lands on it.
    if (!Controller()->IsSnapToGuides()) {
        ASSERT_TRUE(ChooseMenuItem(kCommandSnapToGuides));
    }
    ASSERT_TRUE(Controller()->IsSnapToGuides());
    CFLTrackerFigure* figure = AddFigure({moved - 3000, 24000, moved - 1000, 27000}, kRed);
    View()->RepaintWholePage();
    const QPoint centre = PagePoint(moved - 2000, 25500);
    QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_TRUE(figure->IsSelected());
    const QPoint target = centre + (PagePoint(moved + 150, 25500) - PagePoint(moved - 3000, 25500));
    QTest::mousePress(ClientArea(), Qt::LeftButton, Qt::NoModifier, centre);
    MoveTo((centre + target) / 2, Qt::LeftButton);
    MoveTo(target, Qt::LeftButton);
    QTest::mouseRelease(ClientArea(), Qt::LeftButton, Qt::NoModifier, target);
    FlRect placed;
    ASSERT_TRUE(figure->GetRect(&placed));
    EXPECT_EQ(placed.left, moved);
}

}  // namespace
}  // namespace apptest
