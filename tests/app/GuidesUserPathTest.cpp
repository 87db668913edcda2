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
    // Whether the window shows, at `at`, the selected guide's half-transparent
    // pen over its own.
    static bool SelectedNear(const QImage& shown, QPoint at, const CFLTrackerGuide& guide)
    {
        const ColorRGB top = guide.GetSelectedStroke().color;
        const int alpha = guide.GetSelectedTransparency() * 255 / 100;
        const auto over = [alpha](int upper, int below) { return (upper * alpha + below * (255 - alpha)) / 255; };
        const QRgb expected = qRgb(over(top.red, 0), over(top.green, 0), over(top.blue, 255));
        for (int dx = -1; dx <= 1; ++dx) {
            if (ColourNear(At(shown, at + QPoint(dx, 0)), expected, 12))
                return true;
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
    // A new guide goes below the guides already there, so the page keeps
    // them newest first; each orientation once is what counts here.
    const std::vector<CFLTrackerGuide*> guides = Guides();
    ASSERT_EQ(guides.size(), 2u);
    EXPECT_NE(IsVertical(*guides[0]), IsVertical(*guides[1]));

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
    // The figure is on the page before the guide comes: the page's registry
    // takes it over while the guide stays its command's.
    constexpr FlRect kFigure{4000, 24000, 6000, 27000};
    CFLTrackerFigure* figure = AddFigure(kFigure, kRed);
    View()->RepaintWholePage();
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
    // The guide taken with the mouse stays selected where it was let go.
    ASSERT_TRUE(guide->IsSelected());
    QImage shown = GrabClient();
    for (const int along : {5000, 20000})
        EXPECT_TRUE(SelectedNear(shown, OnGuide(*guide, along), *guide)) << along;
    EXPECT_FALSE(BlueNear(shown, PagePoint(before, 20000))) << "nothing left where it was";
    RepaintWindow();
    EXPECT_EQ(ChangedBox(shown, GrabClient()), QRect()) << "the drag leaves what a whole repaint shows";

    // A click beside it lets it go: the plain guide stays.
    QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, PagePoint(16000, 8000));
    Settle();
    ASSERT_FALSE(guide->IsSelected());
    shown = GrabClient();
    for (const int along : {5000, 20000})
        EXPECT_TRUE(BlueNear(shown, OnGuide(*guide, along))) << along;

    // A figure dragged so that its left edge comes close to the guide
    // lands on it.
    if (!Controller()->IsSnapToGuides()) {
        ASSERT_TRUE(ChooseMenuItem(kCommandSnapToGuides));
    }
    ASSERT_TRUE(Controller()->IsSnapToGuides());
    const int middle = (kFigure.top + kFigure.bottom) / 2;
    const QPoint centre = PagePoint((kFigure.left + kFigure.right) / 2, middle);
    QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_TRUE(figure->IsSelected());
    const QPoint target = centre + (PagePoint(moved + 150, middle) - PagePoint(kFigure.left, middle));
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
