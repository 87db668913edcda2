#include "ViewFixture.h"

#include "common/BusyScope.h"
#include "model/commands/RedrawArea.h"

#include <QCoreApplication>
#include <QTest>

#include <cstdlib>
#include <vector>

namespace apptest {
namespace {

// Page rectangles of the items the tests put on the page.
constexpr FlRect kFigureRect{2000, 3000, 8000, 9000};
constexpr FlRect kPhotoRect{12000, 17000, 18000, 23000};
// Around the page's centre, large enough to hold it after a zoom.
constexpr FlRect kMarkerRect{9500, 13850, 11500, 15850};

class ViewPaintTest : public ViewFixture {
protected:
    // A red figure, a yellow marker in the middle of the page and a photo
    // frame holding a picture green above and blue below.
    void StartWithItems()
    {
        StartWithJob();
        figure_ = AddFigure(kFigureRect, kRed);
        AddFigure(kMarkerRect, kYellow);
        AddPhotoFrame(kPhotoRect, Halves(20, 20, kGreen, kBlue));
        View()->RepaintWholePage();
    }

    // Each item in its colours where the maps place it, as far as the window
    // shows it.
    void ExpectItemsAtTheirPlaces(const QImage& shown)
    {
        const QRect client(QPoint(0, 0), Client());
        const auto expectAt = [&](QPoint p, QRgb colour, const char* what) {
            if (client.contains(p)) {
                EXPECT_TRUE(ColourNear(At(shown, p), colour)) << what << " at " << ::testing::PrintToString(p);
            }
        };
        const QRect figure = PageRectOnScreen(kFigureRect);
        expectAt(figure.center(), kRed, "figure");
        expectAt(figure.topLeft() + QPoint(2, 2), kRed, "figure's top left");
        expectAt(QPoint(figure.x() + figure.width() - 3, figure.y() + figure.height() - 3), kRed,
                 "figure's bottom right");
        expectAt(QPoint(figure.x() - 3, figure.center().y()), kWhite, "left of the figure");
        expectAt(QPoint(figure.center().x(), figure.y() + figure.height() + 2), kWhite, "below the figure");

        const QRect photo = PageRectOnScreen(kPhotoRect);
        expectAt(QPoint(photo.center().x(), photo.y() + photo.height() / 4), kGreen, "photo's upper half");
        expectAt(QPoint(photo.center().x(), photo.y() + photo.height() * 3 / 4), kBlue, "photo's lower half");
        expectAt(QPoint(photo.x() + photo.width() + 3, photo.center().y()), kWhite, "right of the photo");

        expectAt(PageRectOnScreen(kMarkerRect).center(), kYellow, "marker");
        expectAt(PagePoint(1000, 28000), kWhite, "page's bottom left");
        expectAt(PagePoint(19500, 1500), kWhite, "page's top right");
    }

    CFLTrackerFigure* figure_ = nullptr;
};

// What the window shows up to 100 %: the grey surround, the page with its
// shadow in the middle, and the items.
TEST_F(ViewPaintTest, ThePageInTheMiddleOfItsWindowUpToOneHundredPercent)
{
    StartWithItems();
    for (const int step : {2, 1, 0}) {
        SCOPED_TRACE(step);
        ZoomToStep(step);
        const QImage shown = GrabClient();
        ASSERT_EQ(shown.size(), Client());
        EXPECT_EQ(shown, Surface()) << "the screen shows the surface";
        EXPECT_FALSE(HBar()->isVisible());
        EXPECT_FALSE(VBar()->isVisible());

        const QRect page = PageOnScreen();
        const int right = Client().width() - (page.x() + page.width());
        const int bottom = Client().height() - (page.y() + page.height());
        EXPECT_LE(std::abs(page.x() - right), 1);
        EXPECT_LE(std::abs(page.y() - bottom), 1);

        const int pageEndX = page.x() + page.width();
        const int pageEndY = page.y() + page.height();
        EXPECT_EQ(At(shown, QPoint(1, 1)), kSurround);
        EXPECT_EQ(At(shown, QPoint(Client().width() - 2, Client().height() - 2)), kSurround);
        EXPECT_EQ(At(shown, QPoint(page.x() - 3, page.center().y())), kSurround) << "left of the page";
        EXPECT_EQ(At(shown, QPoint(page.center().x(), page.y() - 3)), kSurround) << "above the page";
        EXPECT_EQ(At(shown, QPoint(pageEndX + 2, page.center().y())), kPageShadow) << "shadow on the right";
        EXPECT_EQ(At(shown, QPoint(page.center().x(), pageEndY + 2)), kPageShadow) << "shadow below";
        EXPECT_EQ(At(shown, QPoint(pageEndX + 2, page.y() + 1)), kSurround) << "the shadow starts lower";
        EXPECT_EQ(At(shown, QPoint(pageEndX + 7, page.center().y())), kSurround) << "beyond the shadow";
        ExpectItemsAtTheirPlaces(shown);
    }
}

TEST_F(ViewPaintTest, ZoomingInFromOneHundredPercentKeepsTheMiddleInTheMiddle)
{
    StartWithItems();
    const QImage before = GrabClient();
    EXPECT_EQ(At(before, ClientCentre()), kYellow);
    const FlPoint centre = PointUnder(ClientCentre());

    ASSERT_TRUE(ChooseMenuItem(kCommandZoomIn));
    Settle();
    ASSERT_EQ(View()->GetZoomPercent(), 130);
    EXPECT_TRUE(HBar()->isVisible());
    EXPECT_TRUE(VBar()->isVisible());
    const QImage shown = GrabClient();
    EXPECT_EQ(shown, Surface());
    EXPECT_EQ(At(shown, ClientCentre()), kYellow);
    // The bars narrow the window by their width on the way.
    const int tolerance = std::max(VBar()->width(), HBar()->height()) / 2 + 3;
    const QPoint now = PagePoint(centre.x, centre.y);
    EXPECT_NEAR(now.x(), ClientCentre().x(), tolerance);
    EXPECT_NEAR(now.y(), ClientCentre().y(), tolerance);
    EXPECT_GT(Scroll().x(), 0);
    EXPECT_GT(Scroll().y(), 0);
    ExpectItemsAtTheirPlaces(shown);
}

// The picture moves with the scroll bar by as many pixels.
TEST_F(ViewPaintTest, MovingAScrollBarMovesThePicture)
{
    StartWithItems();
    ZoomToStep(3);
    const struct {
        const char* what;
        QScrollBar* bar;
        QPoint step;
    } rows[] = {{"horizontal", HBar(), {1, 0}}, {"vertical", VBar(), {0, 1}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(row.bar->isVisible());
        row.bar->setValue(0);
        const QImage before = GrabClient();
        const int distance = std::min(30, row.bar->maximum());
        ASSERT_GT(distance, 5);
        row.bar->setValue(distance);
        const QImage after = GrabClient();
        EXPECT_EQ(after, Surface());
        const QPoint shift = row.step * distance;
        int differing = 0;
        for (int y = 0; y + shift.y() < after.height(); ++y) {
            for (int x = 0; x + shift.x() < after.width(); ++x)
                differing += after.pixel(x, y) != before.pixel(x + shift.x(), y + shift.y()) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0);
        ExpectItemsAtTheirPlaces(after);
        row.bar->setValue(0);
    }
}

// A repaint of an area after a change leaves every pixel outside it as it
// was, at any scroll position.
TEST_F(ViewPaintTest, ARepaintChangesOnlyItsArea)
{
    StartWithItems();
    // The adapter repaints for the commands; the controller passes their
    // areas on to it.
    const struct {
        int step;
        QPoint scroll;
        bool throughController;
    } rows[] = {{2, {0, 0}, false}, {3, {20, 40}, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        ZoomToStep(row.step);
        HBar()->setValue(row.scroll.x());
        VBar()->setValue(row.scroll.y());
        ASSERT_EQ(Scroll(), row.scroll);
        GrabClient();
        const QImage before = Surface();
        ASSERT_TRUE(ColourNear(At(before, PageRectOnScreen(kFigureRect).center()), kRed));

        figure_->SetFill(FillAttr{.needFill = 1, .color = ToColor(kBlue)});
        const RedrawArea area{kFigureRect.left, kFigureRect.top, kFigureRect.right, kFigureRect.bottom,
                              RedrawArea::kPlain};
        if (row.throughController) {
            EXPECT_EQ(Controller()->RedrawAreas(nullptr, {area}), 1);
        } else {
            Proxy()->RedrawAreas(nullptr, {area});
        }
        const QImage after = Surface();
        const QRect allowed = PageRectOnScreen(kFigureRect).adjusted(-5, -5, 5, 5);
        const QRect changed = ChangedBox(before, after);
        EXPECT_FALSE(changed.isEmpty());
        EXPECT_TRUE(allowed.contains(changed)) << ::testing::PrintToString(changed) << " outside "
                                               << ::testing::PrintToString(allowed);
        EXPECT_TRUE(ColourNear(At(after, PageRectOnScreen(kFigureRect).center()), kBlue));
        EXPECT_EQ(GrabClient(), after);

        figure_->SetFill(FillAttr{.needFill = 1, .color = ToColor(kRed)});
        View()->RepaintWholePage();
    }
}

// Long work may change the job on a worker while the program is busy: the
// view then shows its surface without reading the page, and draws what it
// was asked to once the work has ended.
TEST_F(ViewPaintTest, WhileTheProgramIsBusyTheViewShowsItsSurfaceAndRedrawsOnceTheWorkEnds)
{
    StartWithItems();
    const QPoint figure = PageRectOnScreen(kFigureRect).center();
    ASSERT_TRUE(ColourNear(At(GrabClient(), figure), kRed));
    {
        const BusyScope busy;
        figure_->SetFill(FillAttr{.needFill = 1, .color = ToColor(kBlue)});
        View()->InvalidateWindow(true);
        QCoreApplication::processEvents();
        EXPECT_TRUE(ColourNear(At(GrabClient(), figure), kRed)) << "on screen";
        EXPECT_TRUE(ColourNear(At(Surface(), figure), kRed)) << "in the surface";
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return ColourNear(At(Surface(), figure), kBlue); }, 10000));
    EXPECT_EQ(GrabClient(), Surface());
}

TEST_F(ViewPaintTest, GreyWithoutAJobAndWhilePaintingIsSuppressed)
{
    ASSERT_TRUE(Start());
    SetViewSize(kViewSize);
    EXPECT_EQ(View()->GetViewProxy(), nullptr);
    QImage shown = GrabClient();
    EXPECT_EQ(CountOther(shown, kSurround), 0) << "no job";
    EXPECT_EQ(shown, Surface());

    StartWithItems();
    View()->SetPaintingSuppressed(true);
    RepaintWindow();
    EXPECT_EQ(CountOther(Surface(), kSurround), 0) << "suppressed";
    EXPECT_EQ(CountOther(GrabClient(), kSurround), 0) << "suppressed, on screen";

    View()->SetPaintingSuppressed(false);
    RepaintWindow();
    shown = GrabClient();
    EXPECT_EQ(shown, Surface());
    ExpectItemsAtTheirPlaces(shown);
}

}  // namespace
}  // namespace apptest
