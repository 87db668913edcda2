#include "ViewFixture.h"

#include "app/pagelist/CFLDlgPageList.h"
#include "app/commands/EditCommandIds.h"
#include "app/toolpane/CFLDlgToolButton.h"
#include "common/ProgramStatics.h"
#include "model/CFLJobController.h"
#include "widgets/FLCtrlButton.h"

#include <QMenu>

#include <cmath>
#include <string>
#include <vector>

namespace apptest {
namespace {

class ViewLayoutTest : public ViewFixture {
protected:
    // The maps the view must hold for its zoom step and window: the page in
    // the client area less the scroll bars shown, with margins of 50 pixels,
    // the client size kept. The client rectangle becomes view units at the
    // scroll position of the layout, which may round a unit or two apart
    // from the one it ends at, enlarged by the zoom above 100 %: far below
    // a pixel.
    void ExpectMapsOfTheWindow()
    {
        const int percent = kZoomPercentTable[View()->GetZoomStep()];
        EXPECT_EQ(View()->GetZoomPercent(), percent);
        const FlRect client = Units().DPtoLP(FlRect{0, 0, Client().width(), Client().height()});
        const FlSize bars = ToViewSize(VBar()->isVisible() ? VBar()->width() : 0,
                                       HBar()->isVisible() ? HBar()->height() : 0);
        const FlSize margin = ToViewSize(50, 50);
        PageToDeviceMap pageToView;
        DeviceToPageMap viewToPage;
        ASSERT_TRUE(ComputeViewMapping(kPageWidth, kPageHeight, std::abs(client.right - client.left) - bars.cx,
                                       std::abs(client.bottom - client.top) - bars.cy, margin.cx, margin.cy,
                                       percent, &pageToView, &viewToPage, true));
        const double kUnits = 3.0 * std::max(1.0, percent / 100.0);
        const PageToDeviceMap& p = View()->GetPageToDeviceMap();
        const DeviceToPageMap& d = View()->GetDeviceToPageMap();
        EXPECT_NEAR(p.originX, pageToView.originX, kUnits);
        EXPECT_NEAR(p.originY, pageToView.originY, kUnits);
        EXPECT_NEAR(p.scale, pageToView.scale, pageToView.scale * 1e-3);
        EXPECT_EQ(d.originX, -p.originX);
        EXPECT_EQ(d.originY, p.originY);
        EXPECT_DOUBLE_EQ(d.scale, 1 / p.scale);
        EXPECT_NEAR(d.pageRect.left, viewToPage.pageRect.left, kUnits);
        EXPECT_NEAR(d.pageRect.top, viewToPage.pageRect.top, kUnits);
        EXPECT_NEAR(d.pageRect.right, viewToPage.pageRect.right, kUnits);
        EXPECT_NEAR(d.pageRect.bottom, viewToPage.pageRect.bottom, kUnits);
        EXPECT_NEAR(d.scrollSize.cx, viewToPage.scrollSize.cx, kUnits);
        EXPECT_NEAR(d.scrollSize.cy, viewToPage.scrollSize.cy, kUnits);
    }

    // Up to 100 % the page sits in the middle of a window without scroll
    // bars; above it each bar is there exactly when the scroll size is
    // larger than the client, and spans the difference.
    void ExpectScrollingOfTheWindow()
    {
        const QSize client = Client();
        if (View()->GetZoomPercent() <= 100) {
            EXPECT_FALSE(HBar()->isVisible());
            EXPECT_FALSE(VBar()->isVisible());
            EXPECT_EQ(Scroll(), QPoint(0, 0));
            const QRect page = PageOnScreen();
            const int left = page.left();
            const int right = client.width() - (page.x() + page.width());
            const int top = page.top();
            const int bottom = client.height() - (page.y() + page.height());
            EXPECT_LE(std::abs(left - right), 1) << left << " " << right;
            EXPECT_LE(std::abs(top - bottom), 1) << top << " " << bottom;
            if (View()->GetZoomPercent() == 100) {
                EXPECT_NEAR(std::min(left, top), 25, 1) << "half the margin on the side the page fills";
            }
            return;
        }
        const FlSize scrollSize = View()->GetDeviceToPageMap().scrollSize;
        const FlSize scrollPixels = Units().LPtoDP(scrollSize);
        const struct {
            const char* name;
            QScrollBar* bar;
            int scrollExtent;
            int clientExtent;
            int position;
        } axes[] = {{"horizontal", HBar(), scrollPixels.cx, client.width(), Scroll().x()},
                    {"vertical", VBar(), scrollPixels.cy, client.height(), Scroll().y()}};
        for (const auto& axis : axes) {
            SCOPED_TRACE(axis.name);
            const int range = std::max(0, axis.scrollExtent - axis.clientExtent);
            EXPECT_NEAR(axis.bar->maximum(), range, 1);
            EXPECT_EQ(axis.bar->minimum(), 0);
            EXPECT_EQ(axis.bar->isVisible(), axis.bar->maximum() > 0);
            EXPECT_EQ(axis.bar->value(), axis.position);
            if (axis.bar->isVisible()) {
                EXPECT_EQ(axis.bar->pageStep(), axis.clientExtent);
            }
        }
    }

    // The adapter draws for this window at the view's zoom.
    void ExpectAdapterOfTheWindow()
    {
        ASSERT_NE(Proxy(), nullptr);
        EXPECT_EQ(Controller()->GetViewProxy(), Proxy());
        EXPECT_EQ(Proxy()->GetClientRect(), (FlRect{0, 0, Client().width(), Client().height()}));
        EXPECT_TRUE(View()->IsLayoutValid());
    }

    // The adapter's handles in page units.
    FlSize HandleSize() const
    {
        FlSize size;
        EXPECT_TRUE(Proxy()->GetHandleSize(&size));
        return size;
    }

    // Above 100 % the page point that was under the window's centre stays
    // there, as far as the scroll range allows. A scroll bar appearing or
    // going on the way narrows the window and moves its centre by half the
    // bar.
    void ExpectCentreKept(const FlPoint& pagePoint, int tolerance)
    {
        const QPoint now = PagePoint(pagePoint.x, pagePoint.y);
        const QPoint centre = ClientCentre();
        const struct {
            const char* name;
            QScrollBar* bar;
            int at;
            int middle;
        } axes[] = {{"horizontal", HBar(), now.x(), centre.x()}, {"vertical", VBar(), now.y(), centre.y()}};
        for (const auto& axis : axes) {
            SCOPED_TRACE(axis.name);
            if (!axis.bar->isVisible())
                continue;
            const bool centred = std::abs(axis.at - axis.middle) <= tolerance;
            const bool stoppedAtStart = axis.at < axis.middle && axis.bar->value() == 0;
            const bool stoppedAtEnd = axis.at > axis.middle && axis.bar->value() == axis.bar->maximum();
            EXPECT_TRUE(centred || stoppedAtStart || stoppedAtEnd)
                << "point at " << axis.at << ", centre " << axis.middle << ", scroll " << axis.bar->value()
                << " of " << axis.bar->maximum();
        }
    }
};

TEST_F(ViewLayoutTest, EveryZoomStepAndWindowSizeGetsTheMapsOfItsWindow)
{
    // Sizes where one choice of scroll bars suits every zoom step.
    const QSize sizes[] = {kViewSize, QSize(760, 420), QSize(400, 720)};
    StartWithJob();
    EXPECT_EQ(View()->GetLogPixelsX(), 96);
    for (const QSize& size : sizes) {
        SCOPED_TRACE(::testing::PrintToString(size));
        SetViewSize(size);
        View()->SetUpViewProxy();
        Settle();
        ASSERT_EQ(View()->GetZoomStep(), 2);
        CFLViewProxy* const adapter = Proxy();
        FlSize previousHandle{};
        // Down to the smallest step, then up through all of them.
        std::vector<int> steps = {1, 0};
        for (int step = 1; step <= 10; ++step)
            steps.push_back(step);
        for (const int step : steps) {
            SCOPED_TRACE(step);
            const FlPoint centre = PointUnder(ClientCentre());
            const bool hadHorizontal = HBar()->isVisible();
            const bool hadVertical = VBar()->isVisible();
            ZoomToStep(step);
            ASSERT_EQ(View()->GetZoomStep(), step);
            ExpectMapsOfTheWindow();
            ExpectScrollingOfTheWindow();
            ExpectAdapterOfTheWindow();
            EXPECT_EQ(Proxy(), adapter) << "zooming keeps the adapter";
            EXPECT_EQ(Proxy()->GetZoom(), kZoomPercentTable[step]);
            const FlSize handle = HandleSize();
            EXPECT_NE(handle, previousHandle) << "the handles follow the zoom";
            previousHandle = handle;
            if (View()->GetZoomPercent() > 100) {
                const bool barsChanged = hadHorizontal != HBar()->isVisible() || hadVertical != VBar()->isVisible();
                const int barExtent = std::max(VBar()->sizeHint().width(), HBar()->sizeHint().height());
                ExpectCentreKept(centre, barsChanged ? barExtent / 2 + 3 : 3);
            }
        }
    }
}

TEST_F(ViewLayoutTest, ResizingKeepsTheAdapterAndGivesItTheNewWindow)
{
    StartWithJob();
    CFLViewProxy* const adapter = Proxy();
    const struct {
        const char* what;
        QSize size;
        int step;
        // No choice of scroll bars suits a window of 900 x 360 at 400 %:
        // with the horizontal bar the page needs none, without it it needs
        // one. The bars stay as the layout after the first left them, so
        // only the adapter's window is checked.
        bool barsSettle;
    } rows[] = {{"larger at 100 %", QSize(900, 700), 2, true},
                {"smaller at 100 %", kViewSize, 2, true},
                {"wider", QSize(700, 520), 3, true},
                {"no width", QSize(0, 520), 3, true},
                {"no height", QSize(460, 0), 3, true},
                {"lower", QSize(460, 300), 3, true},
                {"bars that cannot settle", QSize(900, 360), 10, false},
                {"smaller again", kViewSize, 10, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SetViewSize(row.size);
        ZoomToStep(row.step);
        EXPECT_EQ(Proxy(), adapter);
        EXPECT_EQ(Controller()->GetViewProxy(), adapter);
        EXPECT_EQ(View()->GetZoomStep(), row.step);
        if (Client().isEmpty()) {
            // Nothing to show: no new adapter, and the zoom stays.
            View()->SetUpViewProxy();
            EXPECT_EQ(Proxy(), adapter);
            EXPECT_EQ(View()->GetZoomStep(), row.step);
            continue;
        }
        ExpectAdapterOfTheWindow();
        if (row.barsSettle) {
            ExpectMapsOfTheWindow();
            ExpectScrollingOfTheWindow();
        }
    }
}

// A job shown anew gets a new adapter at 100 %, whose handles are ready at
// once, and the whole window waits to be painted.
TEST_F(ViewLayoutTest, ShowingAJobMakesANewAdapterAtOneHundredPercent)
{
    StartWithJob();
    ZoomToStep(5);
    CFLViewProxy* const old = Proxy();
    ASSERT_TRUE(old->SetCursorKind(7, false));

    View()->SetUpViewProxy();
    ASSERT_NE(Proxy(), nullptr);
    EXPECT_EQ(Proxy()->GetCursorKind(), -1) << "a new adapter";
    EXPECT_EQ(Controller()->GetViewProxy(), Proxy());
    EXPECT_EQ(View()->GetZoomStep(), 2);
    EXPECT_TRUE(View()->IsLayoutValid());
    FlSize handle;
    ASSERT_TRUE(Proxy()->GetHandleSize(&handle));
    EXPECT_NE(handle.cx, 0);
    EXPECT_NE(handle.cy, 0);
    EXPECT_TRUE(View()->GetUpdateRegion().contains(QRect(QPoint(0, 0), Client())));
    Settle();
    ExpectMapsOfTheWindow();
    ExpectScrollingOfTheWindow();
    ExpectAdapterOfTheWindow();
}

TEST_F(ViewLayoutTest, ClosingAJobResetsTheZoom)
{
    StartWithJob();
    ZoomToStep(6);
    ASSERT_TRUE(HBar()->isVisible() || VBar()->isVisible());
    EXPECT_TRUE(View()->ResetZoom());
    EXPECT_EQ(View()->GetZoomStep(), 2);
    EXPECT_FALSE(View()->IsLayoutValid());
    Settle();
    EXPECT_FALSE(HBar()->isVisible());
    EXPECT_FALSE(VBar()->isVisible());
    EXPECT_EQ(Scroll(), QPoint(0, 0));
}

TEST_F(ViewLayoutTest, ZoomCommandsAreOfferedWithAJobAndWithinTheSteps)
{
    ASSERT_TRUE(Start());
    for (const int id : {kCommandZoomIn, kCommandZoomOut, kCommandUnitInch, kCommandUnitMm}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Frame()->Commands().IsEnabled(id)) << "no job";
    }
    StartWithJob();
    const struct {
        int step;
        bool in;
        bool out;
    } rows[] = {{2, true, true}, {10, false, true}, {9, true, true}, {0, true, false}, {1, true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        ZoomToStep(row.step);
        Frame()->RefreshCommandStates();
        EXPECT_EQ(Frame()->Commands().IsEnabled(kCommandZoomIn), row.in);
        EXPECT_EQ(Frame()->Commands().IsEnabled(kCommandZoomOut), row.out);
        if (!row.in) {
            EXPECT_FALSE(ChooseMenuItem(kCommandZoomIn));
        }
        if (!row.out) {
            EXPECT_FALSE(ChooseMenuItem(kCommandZoomOut));
        }
        EXPECT_EQ(View()->GetZoomStep(), row.step);
    }
}

// At the last step zooming further in, and at the first further out, leaves
// everything as it was.
TEST_F(ViewLayoutTest, ZoomingBeyondTheEndsChangesNothing)
{
    StartWithJob();
    const struct {
        int step;
        void (CFolimoView::*zoom)();
    } rows[] = {{10, &CFolimoView::OnZoomIn}, {0, &CFolimoView::OnZoomOut}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        ZoomToStep(row.step);
        if (HBar()->isVisible())
            HBar()->setValue(HBar()->maximum() / 3);
        const PageToDeviceMap p = View()->GetPageToDeviceMap();
        const DeviceToPageMap d = View()->GetDeviceToPageMap();
        CFLViewProxy* const adapter = Proxy();
        const QPoint scroll = Scroll();

        (View()->*row.zoom)();
        Settle();
        EXPECT_EQ(View()->GetZoomStep(), row.step);
        EXPECT_EQ(Proxy(), adapter);
        EXPECT_EQ(Proxy()->GetZoom(), kZoomPercentTable[row.step]);
        EXPECT_EQ(View()->GetPageToDeviceMap().originX, p.originX);
        EXPECT_EQ(View()->GetPageToDeviceMap().originY, p.originY);
        EXPECT_DOUBLE_EQ(View()->GetPageToDeviceMap().scale, p.scale);
        EXPECT_EQ(View()->GetDeviceToPageMap().pageRect, d.pageRect);
        EXPECT_EQ(View()->GetDeviceToPageMap().scrollSize, d.scrollSize);
        EXPECT_EQ(Scroll(), scroll);
    }
}

// A zoom tells the adapter, the rulers and the status bar.
TEST_F(ViewLayoutTest, ZoomingUpdatesAdapterRulersAndStatusBar)
{
    const struct {
        int command;
        int unit;
        int step;
        const char* pane;
    } rows[] = {
        {kCommandZoomIn, 1, 3, "130%   Papierformaat : 210.0 mm x 297.0 mm"},
        {kCommandZoomIn, 0, 4, "150%   Papierformaat : 8.27 in x 11.69 in"},
        {kCommandZoomOut, 0, 3, "130%   Papierformaat : 8.27 in x 11.69 in"},
        {kCommandZoomOut, 1, 2, "100%   Papierformaat : 210.0 mm x 297.0 mm"},
        {kCommandZoomOut, 1, 1, "75%   Papierformaat : 210.0 mm x 297.0 mm"},
    };
    StartWithJob();
    ZoomToStep(2);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pane);
        ASSERT_TRUE(SetUnitType(row.unit));
        auto spy = SpyOnRulers();
        ASSERT_TRUE(ChooseMenuItem(row.command));
        Settle();
        EXPECT_EQ(View()->GetZoomStep(), row.step);
        EXPECT_EQ(Proxy()->GetZoom(), kZoomPercentTable[row.step]);
        EXPECT_EQ(Frame()->GetStatusPageSize().toStdString(), row.pane);
        // Both rulers are told, the last time with where the view ended.
        bool vertical = false;
        bool horizontal = false;
        for (const RulerUpdate& update : RulerUpdates(*spy)) {
            vertical = vertical || update.kind == 1;
            horizontal = horizontal || update.kind == 2;
        }
        EXPECT_TRUE(vertical);
        EXPECT_TRUE(horizontal);
        ASSERT_FALSE(spy->isEmpty());
        const RulerUpdate last = RulerUpdates(*spy).back();
        EXPECT_EQ(last.scroll, Scroll());
        EXPECT_EQ(last.view, Client());
        EXPECT_EQ(last.scale, 1.0f);
    }
}

TEST_F(ViewLayoutTest, UnitCommandsAreCheckedByThePreference)
{
    StartWithJob();
    for (const int unit : {0, 1}) {
        SCOPED_TRACE(unit);
        ASSERT_TRUE(SetUnitType(unit));
        Frame()->RefreshCommandStates();
        EXPECT_TRUE(Frame()->Commands().IsEnabled(kCommandUnitInch));
        EXPECT_TRUE(Frame()->Commands().IsEnabled(kCommandUnitMm));
        EXPECT_EQ(Frame()->Commands().IsChecked(kCommandUnitInch), unit == 0);
        EXPECT_EQ(Frame()->Commands().IsChecked(kCommandUnitMm), unit == 1);
        EXPECT_EQ(FindMenuItem(*Frame(), kCommandUnitInch)->isChecked(), unit == 0);
        EXPECT_EQ(FindMenuItem(*Frame(), kCommandUnitMm)->isChecked(), unit == 1);
    }
}

// The other unit changes the preference, the grid, the rulers and the status
// bar; the unit already set changes none of them.
TEST_F(ViewLayoutTest, ChoosingAUnit)
{
    const struct {
        const char* what;
        int unitBefore;
        int command;
        int unitAfter;
        const char* pane;
    } rows[] = {
        {"inch while mm", 1, kCommandUnitInch, 0, "130%   Papierformaat : 8.27 in x 11.69 in"},
        {"mm while inch", 0, kCommandUnitMm, 1, "130%   Papierformaat : 210.0 mm x 297.0 mm"},
        {"inch while inch", 0, kCommandUnitInch, 0, nullptr},
        {"mm while mm", 1, kCommandUnitMm, 1, nullptr},
    };
    StartWithJob();
    ASSERT_TRUE(SetGridSizeIn(0.25));
    ASSERT_TRUE(SetGridSizeMm(7.0));
    ZoomToStep(3);
    VBar()->setValue(VBar()->maximum() / 2);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(SetUnitType(row.unitBefore));
        // Something of the view's own in the pane and the grid, which only a
        // change of unit replaces.
        Frame()->SetStatusPageSize(QStringLiteral("as before"));
        ASSERT_TRUE(Controller()->SetGridPitch(0.3f));
        int pitchBefore = 0;
        ASSERT_TRUE(Controller()->GetGridPitch(&pitchBefore));
        auto spy = SpyOnRulers();

        ASSERT_TRUE(ChooseMenuItem(row.command));
        EXPECT_EQ(GetUnitType(), row.unitAfter);
        int pitch = 0;
        ASSERT_TRUE(Controller()->GetGridPitch(&pitch));
        if (!row.pane) {
            EXPECT_EQ(pitch, pitchBefore);
            EXPECT_EQ(spy->count(), 0);
            EXPECT_EQ(Frame()->GetStatusPageSize(), QStringLiteral("as before"));
            continue;
        }
        EXPECT_EQ(pitch, static_cast<int>(GetGridSizeInches() * 2540 + 0.5));
        EXPECT_EQ(pitch, row.unitAfter == 0 ? 635 : 700);
        EXPECT_EQ(Frame()->GetStatusPageSize().toStdString(), row.pane);
        const std::vector<RulerUpdate> updates = RulerUpdates(*spy);
        ASSERT_EQ(updates.size(), 2u);
        EXPECT_EQ(updates[0].kind + updates[1].kind, 3) << "kinds 1 and 2";
        EXPECT_NE(updates[0].kind, updates[1].kind);
        for (const RulerUpdate& update : updates)
            EXPECT_EQ(update.scroll, Scroll());
    }
}

TEST_F(ViewLayoutTest, TheWheelScrollsOnlyAboveOneHundredPercent)
{
    StartWithJob();
    const auto wheel = [this](QPoint angle, Qt::MouseButtons buttons) {
        QWheelEvent event(QPointF(20, 20), QPointF(View()->viewport()->mapToGlobal(QPoint(20, 20))), QPoint(),
                          angle, buttons, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(View()->viewport(), &event);
    };

    for (const int step : {0, 2}) {
        SCOPED_TRACE(step);
        ZoomToStep(step);
        auto spy = SpyOnRulers();
        wheel(QPoint(0, -120), Qt::NoButton);
        wheel(QPoint(0, 120), Qt::RightButton);
        wheel(QPoint(-120, 0), Qt::NoButton);
        EXPECT_EQ(Scroll(), QPoint(0, 0));
        EXPECT_EQ(spy->count(), 0);
    }

    // One notch is 120 pixels; up and left are positive.
    const struct {
        const char* what;
        QPoint angle;
        Qt::MouseButtons buttons;
        QPoint move;
    } rows[] = {
        {"down", {0, -120}, Qt::NoButton, {0, 120}},
        {"up", {0, 120}, Qt::NoButton, {0, -120}},
        {"two notches down", {0, -240}, Qt::NoButton, {0, 240}},
        {"right button, down", {0, -120}, Qt::RightButton, {120, 0}},
        {"right button, up", {0, 120}, Qt::RightButton, {-120, 0}},
        {"tilted left", {120, 0}, Qt::NoButton, {-120, 0}},
        {"tilted right", {-120, 0}, Qt::NoButton, {120, 0}},
        {"far up", {0, 120 * 100}, Qt::NoButton, {0, -100000}},
        {"far down", {0, -120 * 100}, Qt::NoButton, {0, 100000}},
        {"far left", {0, 120 * 100}, Qt::RightButton, {-100000, 0}},
        {"far right", {0, -120 * 100}, Qt::RightButton, {100000, 0}},
    };
    ZoomToStep(10);
    ASSERT_TRUE(HBar()->isVisible());
    ASSERT_TRUE(VBar()->isVisible());
    ASSERT_GT(HBar()->maximum(), 500);
    ASSERT_GT(VBar()->maximum(), 500);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        HBar()->setValue(HBar()->maximum() / 2);
        VBar()->setValue(VBar()->maximum() / 2);
        const QPoint before = Scroll();
        auto spy = SpyOnRulers();
        wheel(row.angle, row.buttons);
        const QPoint expected(std::clamp(before.x() + row.move.x(), 0, HBar()->maximum()),
                              std::clamp(before.y() + row.move.y(), 0, VBar()->maximum()));
        EXPECT_NEAR(Scroll().x(), expected.x(), 1);
        EXPECT_NEAR(Scroll().y(), expected.y(), 1);
        EXPECT_EQ(HBar()->value(), Scroll().x());
        EXPECT_EQ(VBar()->value(), Scroll().y());
        ASSERT_FALSE(spy->isEmpty());
        const RulerUpdate last = RulerUpdates(*spy).back();
        EXPECT_EQ(last.kind, 0);
        EXPECT_EQ(last.scroll, Scroll());
    }
}

// A scroll bar moved by the user scrolls the view and tells its ruler where
// the view ended.
TEST_F(ViewLayoutTest, MovingAScrollBarScrollsAndTellsItsRuler)
{
    StartWithJob();
    ZoomToStep(6);
    const struct {
        const char* what;
        QScrollBar* bar;
        int kind;
    } rows[] = {{"horizontal", HBar(), 2}, {"vertical", VBar(), 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(row.bar->isVisible());
        for (const int value : {row.bar->maximum() / 3, row.bar->maximum(), 0}) {
            auto spy = SpyOnRulers();
            row.bar->setValue(value);
            const QPoint scroll = Scroll();
            EXPECT_EQ(row.bar == HBar() ? scroll.x() : scroll.y(), value);
            ASSERT_FALSE(spy->isEmpty());
            const RulerUpdate last = RulerUpdates(*spy).back();
            EXPECT_EQ(last.kind, row.kind);
            EXPECT_EQ(last.scroll, scroll);
        }
    }
}

// The point becomes the top left along the axes that scroll.
TEST_F(ViewLayoutTest, ScrollingToAPoint)
{
    const struct {
        const char* what;
        QSize size;
        int step;
        bool horizontal;
        bool vertical;
    } rows[] = {{"both bars", kViewSize, 6, true, true}, {"vertical bar only", QSize(900, 360), 3, false, true}};
    StartWithJob();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SetViewSize(row.size);
        View()->SetUpViewProxy();
        ZoomToStep(row.step);
        ASSERT_EQ(HBar()->isVisible(), row.horizontal);
        ASSERT_EQ(VBar()->isVisible(), row.vertical);
        HBar()->setValue(0);
        VBar()->setValue(0);
        // 37 and 53 pixels from the scroll origin.
        const FlPoint target = ToView(QPoint(37, 53));
        View()->ScrollToPoint(target);
        EXPECT_NEAR(Scroll().x(), row.horizontal ? 37 : 0, 1);
        EXPECT_NEAR(Scroll().y(), row.vertical ? 53 : 0, 1);
    }
}

// The hand mode moves the page with the mouse: a mouse gone 40 pixels left
// and 30 up (saved minus current) scrolls the view 40 right and 30 down.
TEST_F(ViewLayoutTest, ScrollingByAMouseMovementThroughTheAdapter)
{
    StartWithJob();
    ZoomToStep(6);
    HBar()->setValue(0);
    VBar()->setValue(0);
    FlPoint start;
    Proxy()->GetScrollPosition(&start);
    EXPECT_EQ(start, View()->GetScrollPosition());

    const FlPoint movement{40, 30};
    Proxy()->ScrollBy(start, &movement);
    EXPECT_NEAR(Scroll().x(), 40, 1);
    EXPECT_NEAR(Scroll().y(), 30, 1);

    FlPoint moved;
    Proxy()->GetScrollPosition(&moved);
    const FlPoint back{-40, -30};
    Proxy()->ScrollBy(moved, &back);
    EXPECT_EQ(Scroll(), QPoint(0, 0));
}

// The view shows the cursor of the kind the modes store.
TEST_F(ViewLayoutTest, TheAdapterSetsTheCursorOverThePage)
{
    ProgramStatics statics;
    StartWithJob();
    ASSERT_TRUE(Proxy()->SetCursorKind(17, true));
    EXPECT_EQ(View()->viewport()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(View()->viewport()->cursor().hotSpot(), QPoint(15, 15));
    ASSERT_TRUE(Proxy()->SetCursorKind(-1, true));
    EXPECT_EQ(View()->viewport()->cursor().hotSpot(), QPoint(15, 15));
}

// The controller is the session's: the view that goes ends the job it showed
// while its adapter lives, and lets the adapter go, but leaves the
// controller, which the session ends at exit.
TEST_F(ViewLayoutTest, TheViewEndsItsJobButNotTheControllerWhenItGoes)
{
    StartWithJob();
    AddPhotoFrame({2000, 2000, 9000, 9000}, Halves(20, 20, kGreen, kBlue));
    ZoomToStep(4);
    CFLJobController* controller = Controller();
    delete View();
    EXPECT_EQ(Frame()->GetEditView(), nullptr);
    EXPECT_EQ(CFLJobController::GetExistingInstance(), controller);
    EXPECT_FALSE(controller->HasJob());
    EXPECT_EQ(controller->GetViewProxy(), nullptr);
    Quit();
    EXPECT_EQ(CFLJobController::GetExistingInstance(), nullptr);
}

// The panes reach the view through the frame each time: once it is gone
// they answer as without view, and never touch the one that was.
TEST_F(ViewLayoutTest, ThePanesAnswerWithoutViewOnceTheViewIsGone)
{
    StartWithJob();
    auto* list = qobject_cast<CFLDlgPageList*>(Frame()->GetPageList());
    CFLDlgToolButton* tools = Frame()->ToolButtons();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(list->GetItemCount(), 1);

    delete View();
    ASSERT_EQ(Frame()->GetEditView(), nullptr);

    EXPECT_FALSE(list->ReloadPages()) << "the list builds nothing without view";
    QMenu menu;
    QAction* item = menu.addAction(QStringLiteral("item"));
    // Without job the rule would disable it: only a pane that found no view
    // leaves it as it is.
    item->setData(editcmd::kAlignLeft);
    tools->UpdateAlignMenu(menu);
    EXPECT_TRUE(item->isEnabled());
    tools->RefreshButtons();
    EXPECT_TRUE(tools->Button(304)->isEnabled()) << "New job stays offered";
}

TEST_F(ViewLayoutTest, ClosingTheProgramWithAJobShown)
{
    StartWithJob();
    AddFigure({2000, 2000, 9000, 9000}, kRed);
    ZoomToStep(5);
    Quit();
    EXPECT_EQ(CFLJobController::GetExistingInstance(), nullptr);
}

}  // namespace
}  // namespace apptest
