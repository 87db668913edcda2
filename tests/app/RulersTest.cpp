#include "ViewFixture.h"

#include "app/rulers/CFLRulerView.h"
#include "app/rulers/CFLRulerWnd.h"
#include "app/rulers/RulerScale.h"

#include <QApplication>

#include <cmath>
#include <vector>

namespace apptest {
namespace {

constexpr int kCommandRuler = 32833;
constexpr QRgb kRulerGrey = qRgb(222, 222, 222);
constexpr QRgb kBlack = qRgb(0, 0, 0);

class RulersTest : public ViewFixture {
protected:
    CFLRulerWnd* Rulers() const { return Frame()->GetRulerWnd(); }
    CFLRulerView* Top() const { return Rulers()->HorizontalRuler(); }
    CFLRulerView* Left() const { return Rulers()->VerticalRuler(); }
    static QImage Grab(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The white tick lines across the top ruler at depth y.
    static std::vector<int> WhiteColumns(const QImage& ruler, int y)
    {
        std::vector<int> columns;
        for (int x = 0; x < ruler.width(); ++x) {
            if (At(ruler, QPoint(x, y)) == kWhite)
                columns.push_back(x);
        }
        return columns;
    }
    // Pixels per millimetre of the page at the view's zoom.
    double PixelsPerMm() const
    {
        return View()->GetPageToDeviceMap().scale * View()->GetLogPixelsX() / 25.4;
    }
    int Multiplier() const { return RulerStepMultiplier(View()->GetPageToDeviceMap().scale); }
    bool IsRulerChecked() const
    {
        Frame()->RefreshCommandStates();
        return FindMenuItem(*Frame()->menuBar(), kCommandRuler)->isChecked();
    }

    // Consecutive distances stay within a pixel of `step` (ticks are
    // truncated to whole pixels).
    static void ExpectSpacing(const std::vector<int>& positions, double step)
    {
        ASSERT_GE(positions.size(), 3u);
        for (std::size_t i = 1; i < positions.size(); ++i)
            EXPECT_NEAR(positions[i] - positions[i - 1], step, 1.0) << "between ticks " << i - 1 << " and " << i;
    }
};

TEST_F(RulersTest, ANewJobShowsBothRulersWithTheZeroTickOnThePagesLeftEdge)
{
    StartWithJob();
    Settle();
    EXPECT_EQ(Top()->height(), 16);
    EXPECT_EQ(Left()->width(), 16);
    EXPECT_TRUE(IsRulerChecked());

    const QImage view = GrabClient();
    const int row = Client().height() / 2;
    // The page's first pixel is its outline, the first one not of the
    // surround.
    int pageLeft = -1;
    for (int x = 0; x < view.width() && pageLeft < 0; ++x) {
        if (At(view, QPoint(x, row)) != kSurround)
            pageLeft = x;
    }
    ASSERT_GE(pageLeft, 0);
    EXPECT_EQ(At(view, QPoint(pageLeft + 1, row)), kWhite) << "the paper follows the outline";
    ASSERT_GE(pageLeft, 0);
    const std::vector<int> ticks = WhiteColumns(Grab(Top()), 2);
    ASSERT_FALSE(ticks.empty());
    const QPoint zeroTick = Top()->mapTo(Rulers(), QPoint(ticks.front(), 0));
    const QPoint pageEdge = View()->viewport()->mapTo(Rulers(), QPoint(pageLeft, 0));
    EXPECT_EQ(zeroTick.x(), pageEdge.x());
    EXPECT_EQ(At(Grab(Top()), QPoint(ticks.front() + 1, 2)), kBlack) << "a black line right of the white one";
}

TEST_F(RulersTest, TheRulerCommandHidesAndShowsThem)
{
    StartWithJob();
    Settle();
    ASSERT_TRUE(ChooseMenuItem(kCommandRuler));
    Settle();
    EXPECT_EQ(Top()->height(), 0);
    EXPECT_EQ(Left()->width(), 0);
    EXPECT_FALSE(IsRulerChecked());
    EXPECT_EQ(View()->size(), kViewSize) << "the view keeps its size";

    ASSERT_TRUE(ChooseMenuItem(kCommandRuler));
    Settle();
    EXPECT_EQ(Top()->height(), 16);
    EXPECT_EQ(Left()->width(), 16);
    EXPECT_TRUE(IsRulerChecked());
}

TEST_F(RulersTest, MillimetreAndInchTicksFollowTheZoom)
{
    StartWithJob();
    // The fitted page at 100 % is shown at a map scale between 1/3 and 1/2.
    ASSERT_EQ(Multiplier(), 2);
    const double perMm = PixelsPerMm();
    ExpectSpacing(WhiteColumns(Grab(Top()), 2), 20 * perMm);    // 0, 20, 40 mm ...
    ExpectSpacing(WhiteColumns(Grab(Top()), 14), 4 * perMm);    // minor ticks every 4 mm

    ZoomToStep(0);
    const int f = Multiplier();
    ASSERT_GT(f, 2);
    ExpectSpacing(WhiteColumns(Grab(Top()), 2), 10 * f * PixelsPerMm());

    ZoomToStep(2);
    ASSERT_TRUE(ChooseMenuItem(kCommandUnitInch));
    Settle();
    // Every 2 inch, minor ticks every quarter inch (f = 2: n = 8).
    ExpectSpacing(WhiteColumns(Grab(Top()), 2), 2 * 25.4 * perMm);
    ExpectSpacing(WhiteColumns(Grab(Top()), 14), 2 * 25.4 * perMm / 8);
}

// No two numbers of a ruler touch, at every zoom and in a narrow window:
// where a number has no room, only every second, fifth or tenth shows.
TEST_F(RulersTest, RulerNumbersNeverOverlap)
{
    StartWithJob();
    for (const QSize viewSize : {kViewSize, QSize(1024 - 300, 500)}) {
        SetViewSize(viewSize);
        for (const int step : {0, 1, 2, 3, 4, 5}) {
            ZoomToStep(step);
            for (CFLRulerView* ruler : {Top(), Left()}) {
                SCOPED_TRACE(testing::Message() << viewSize.width() << " wide, zoom step " << step
                                                << (ruler->IsHorizontal() ? " top" : " left"));
                const std::vector<CFLRulerView::Label> labels = ruler->Labels();
                ASSERT_GE(labels.size(), 2u);
                for (std::size_t i = 1; i < labels.size(); ++i) {
                    EXPECT_FALSE(labels[i].box.intersects(labels[i - 1].box))
                        << labels[i - 1].text.toStdString() << " and " << labels[i].text.toStdString();
                }
                EXPECT_EQ(labels.front().text, QStringLiteral("0"));
            }
        }
    }
}

TEST_F(RulersTest, TwoMouseMovesLeaveOneInvertedLinePerRuler)
{
    StartWithJob();
    Settle();
    const QImage topBefore = Grab(Top());
    const QImage leftBefore = Grab(Left());
    const QPoint scroll = Scroll();
    Frame()->UpdateRulers(3, scroll.x(), scroll.y(), 100, 120, Client().width(), Client().height(), 1.0f);
    Frame()->UpdateRulers(3, scroll.x(), scroll.y(), 150, 200, Client().width(), Client().height(), 1.0f);
    Settle();
    const QImage topAfter = Grab(Top());
    const QImage leftAfter = Grab(Left());

    EXPECT_EQ(ChangedBox(topBefore, topAfter), QRect(150, 0, 1, Top()->height()));
    EXPECT_EQ(ChangedBox(leftBefore, leftAfter), QRect(0, 200, Left()->width(), 1));
    for (int y = 0; y < topAfter.height(); ++y)
        EXPECT_EQ(At(topAfter, QPoint(150, y)), ~At(topBefore, QPoint(150, y)) | 0xFF000000u) << y;

    // A position beyond the view is ignored.
    Frame()->UpdateRulers(3, scroll.x(), scroll.y(), Client().width() + 5, 200, Client().width(), Client().height(),
                          1.0f);
    EXPECT_EQ(Top()->GetMarker(), 150);
}

TEST_F(RulersTest, WithoutAJobNothingIsDrawnAndTheRulersHaveNoSize)
{
    ASSERT_TRUE(Start());
    Settle();
    EXPECT_EQ(Top()->height(), 0);
    EXPECT_EQ(Left()->width(), 0);
    EXPECT_FALSE(IsRulerChecked());

    // Even given room, a ruler without job shows only its background.
    Rulers()->ShowRulers(true, true);
    Settle();
    ASSERT_EQ(Top()->height(), 16);
    const QImage top = Grab(Top());
    EXPECT_EQ(CountOther(top, kRulerGrey), 0);
    // The next update takes the room away and forgets the wish.
    View()->RefreshRulers();
    Settle();
    EXPECT_EQ(Top()->height(), 0);
    EXPECT_FALSE(Rulers()->IsRulersShownFlag());
}

TEST_F(RulersTest, TheRulersHandTheFocusToTheView)
{
    StartWithJob();
    Frame()->activateWindow();
    Settle();
    Top()->setFocus();
    EXPECT_TRUE(View()->hasFocus() || QApplication::focusWidget() == nullptr);
    EXPECT_EQ(Top()->focusProxy(), View());
    EXPECT_EQ(Left()->focusProxy(), View());
}

}  // namespace
}  // namespace apptest
