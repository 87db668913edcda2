/*
 * Checks what a view proxy paints for a selection: the outlines of rectangle, frame and text-frame
 * trackers, and their size and rotate handles. Each test puts a tracker at known page coordinates,
 * lets the proxy draw into the fixture's window and reads pixels back. Expected shapes are mapped
 * from page units to pixels at the scale last set with ShowAtScale, so scale and drawing must
 * agree. Changed pixels are counted against a flat ground colour, which has to be filled in before
 * the drawing that is measured.
 */
#include "model/geometry/GeometryHelpers.h"
#include "model/handles/CFLAbstractHandle.h"
#include "view/trackers/CFLTrackerRect.h"

#include "PageViewFixture.h"
#include "ScreenOutlines.h"

#include <functional>
#include <map>
#include <memory>

namespace {

// Differs from both outline colours and from the handle fills expected below, so a drawn pixel can
// be told from an untouched one.
constexpr QRgb kGround = qRgb(200, 200, 200);
constexpr ColorRGB kOutline{0, 128, 0};
constexpr ColorRGB kPrimaryOutline{200, 0, 90};

QRgb ToRgb(ColorRGB c) { return qRgb(c.red, c.green, c.blue); }

// A rectangle tracker whose outline colours differ for a normal and the
// primary selection.
class ColouredRect : public CFLTrackerRect {
public:
    explicit ColouredRect(const FlRect& r) : CFLTrackerRect(r.left, r.top, r.right, r.bottom)
    {
        style_.outline = kOutline;
        style_.primaryOutline = kPrimaryOutline;
    }
};

// Looks the handle up in a local copy of the tracker's map. The copy holds plain pointers, so the
// result stays good only as long as the tracker does and callers do not free it; null means there
// is no handle of that kind.
CFLAbstractHandle* HandleOf(const CFLAbstractTracker& tracker, int kind)
{
    CFLAbstractTracker::HandleMap handles;
    tracker.CopyHandlesTo(&handles);
    const auto found = handles.find(kind);
    return found == handles.end() ? nullptr : found->second;
}

FlPoint HandleCentre(const CFLAbstractHandle& handle)
{
    FlRect r;
    handle.GetRect(&r);
    return GetRectCenter(r);
}

class SelectionDrawingTest : public PageViewFixture {
protected:
    static constexpr double kScale = 0.5;

    void SetUp() override
    {
        PageViewFixture::SetUp();
        ShowAtScale(kScale);
        window_.Fill(kGround);
    }

    // A selected rectangle tracker on the page, turned by `angle`.
    ColouredRect* AddSelected(const FlRect& r, float angle, bool primary)
    {
        auto tracker = std::make_unique<ColouredRect>(r);
        tracker->Rotate(angle, false);
        tracker->Select(true);
        tracker->SetPrimary(primary);
        // Ownership moves to the fixture here; the test gets a plain pointer to look at.
        return Place(std::move(tracker));
    }

    QTransform PageToPixels() const { return PageToPixelsAt(pageToView_.scale, window_.GetLogPixelsX()); }

    // Whether a pixel of the colour lies within `reach` pixels of `p`.
    bool ColourNear(QPoint p, QRgb colour, int reach = 1) const
    {
        // The square is centred on p: reach 1 covers 3 by 3 pixels, reach 2 covers 5 by 5. The
        // slack absorbs rounding from page units to pixels.
        return CountPixels(QRect(p - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1)), colour) > 0;
    }
};

TEST_F(SelectionDrawingTest, TheOutlineLiesOnTheTurnedRectangle)
{
    const FlRect r{4000, 6000, 14000, 12000};
    struct Row {
        const char* name;
        float angle;
        std::function<int(CFLViewProxy&, const CFLAbstractTracker*)> draw;
    };
    // At 300 degrees the sides slant 30 degrees from an axis, just as at 30, so the bound of 0.85
    // below, a little under cos 30 = 0.866, fits both. At 0 degrees the full length is covered.
    const Row rows[] = {
        {"tracker outline", 30, [](CFLViewProxy& v, const CFLAbstractTracker* t) { return v.DrawTrackerOutline(nullptr, t); }},
        {"rectangle outline", 0, [](CFLViewProxy& v, const CFLAbstractTracker* t) { return v.DrawRectOutline(nullptr, t, 0); }},
        {"frame outline", 300, [](CFLViewProxy& v, const CFLAbstractTracker* t) { return v.DrawFrameOutline(nullptr, t); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this the outline of the row before would count as changed pixels of this one.
        window_.Fill(kGround);
        ColouredRect tracker(r);
        tracker.Rotate(row.angle, false);
        EXPECT_EQ(row.draw(*proxy_, &tracker), kCmdOk);
        const QPainterPath outline = PageToPixels().map(ShapeOutline(r, kItemRectangle, row.angle));
        const OutlineChanges changes = CountChanges(window_.Image(), kGround, ToRgb(kOutline), NearOutline(outline, 2));
        // Aliased sides at 30 degrees cover cos 30 of their length.
        EXPECT_GT(changes.expected, 0.85 * outline.length()) << "a solid outline";
        EXPECT_EQ(changes.otherwise, 0);
        EXPECT_EQ(changes.offOutline, 0);
        // The draw calls were given no device context, so the proxy takes one from the window
        // itself and has to hand it back.
        EXPECT_EQ(window_.dcsTaken, window_.dcsReleased);
    }
}

TEST_F(SelectionDrawingTest, ATextFrameIsOutlinedStraightOrAlongItsBand)
{
    const FlRect r{3000, 8000, 17000, 12000};
    for (const int curve : {0, 2500, -2500}) {
        SCOPED_TRACE(curve);
        window_.Fill(kGround);
        const auto frame = TextFrameAt(r, curve, 30);
        EXPECT_EQ(proxy_->DrawTextFrameOutline(nullptr, frame.get(), 0), kCmdOk);
        const QPainterPath outline =
            PageToPixels().map(curve == 0 ? ShapeOutline(r, kItemRectangle, 30) : CurveBandOutline(*frame));
        const OutlineChanges changes = CountChanges(window_.Image(), kGround, kBlack, NearOutline(outline, 2));
        // The straight frame's sides add up to 36000 page units, 18000 at half scale, which is
        // about 680 pixels. The floor asks for a good part of that; the two checks after it catch
        // strays.
        EXPECT_GT(changes.expected, 300);
        EXPECT_EQ(changes.otherwise, 0);
        EXPECT_EQ(changes.offOutline, 0);
    }
}

TEST_F(SelectionDrawingTest, APaintedPageShowsTheSelectionInNormalOrPrimaryColours)
{
    struct Row {
        bool primary;
        ColorRGB outline;
        // Expected at the centre of a size handle: white normally, blue for the primary selection.
        QRgb sizeFill;
    };
    for (const Row& row : {Row{false, kOutline, kWhite}, Row{true, kPrimaryOutline, qRgb(0, 0, 255)}}) {
        SCOPED_TRACE(row.primary);
        // The page's item array holds plain pointers, so it is emptied together with the trackers
        // before this row adds its own.
        trackers_.clear();
        ItemArray* items = nullptr;
        ASSERT_EQ(page_->GetCurrentItemArray(&items), 1);
        items->clear();
        ColouredRect* tracker = AddSelected({4000, 8000, 16000, 16000}, 0, row.primary);
        proxy_->RedrawAll();

        // x = 7000 is halfway between the corner at 4000 and the middle handle at 10000, so the
        // outline is seen there and not a handle.
        EXPECT_TRUE(ColourNear(PagePoint(7000, 16000), ToRgb(row.outline))) << "the bottom side";
        for (const int kind : {kHandleTopLeft, kHandleRight, kHandleBottom}) {
            const CFLAbstractHandle* handle = HandleOf(*tracker, kind);
            ASSERT_NE(handle, nullptr);
            EXPECT_EQ(Pixel(PagePoint(HandleCentre(*handle).x, HandleCentre(*handle).y)), row.sizeFill) << kind;
        }
        const CFLAbstractHandle* rotate = HandleOf(*tracker, kHandleRotate);
        ASSERT_NE(rotate, nullptr);
        // The rotate handle has the same green in both rows; the primary state changes only the
        // outline and the size handles here.
        EXPECT_EQ(Pixel(PagePoint(HandleCentre(*rotate).x, HandleCentre(*rotate).y)), qRgb(50, 200, 100));
    }
}

TEST_F(SelectionDrawingTest, HandleDiscsKeepTheirSizeOnScreenAtEveryZoom)
{
    // Invalid until the first scale has been measured, so the comparison of sizes starts with the
    // second.
    QSize disc;
    for (const double scale : {0.3, 1.2}) {
        SCOPED_TRACE(scale);
        ShowAtScale(scale);
        window_.Fill(kWhite);
        ColouredRect tracker({2000, 2000, 6000, 5000});
        // The primary handle's blue fill stands out from the white ground that ChangedBox compares
        // with.
        tracker.SetPrimary(true);
        const CFLAbstractHandle* handle = HandleOf(tracker, kHandleBottomRight);
        ASSERT_NE(handle, nullptr);
        proxy_->DrawSizeHandle(nullptr, handle);
        const QRect drawn = ChangedBox(kWhite);
        // 150 view units are 5.7 pixels; the handle's own box of 200 page
        // units would be 2 pixels at the one scale and 9 at the other.
        EXPECT_GE(drawn.width(), 5);
        EXPECT_LE(drawn.width(), 8);
        EXPECT_EQ(drawn.width(), drawn.height());
        EXPECT_TRUE(drawn.contains(PagePoint(6000, 5000)));
        EXPECT_EQ(Pixel(PagePoint(6000, 5000)), qRgb(0, 0, 255));
        if (disc.isValid()) {
            EXPECT_EQ(drawn.size(), disc);
        }
        disc = drawn.size();
    }
}

TEST_F(SelectionDrawingTest, TheRotateHandleIsJoinedToItsItemAtEveryAngle)
{
    FlSize offset;
    ASSERT_TRUE(proxy_->GetRotateHandleOffset(&offset));
    for (const float angle : {0.0f, 90.0f, 135.0f}) {
        SCOPED_TRACE(angle);
        window_.Fill(kGround);
        ColouredRect tracker({6000, 8000, 14000, 14000});
        tracker.Rotate(angle, false);
        const CFLAbstractHandle* handle = HandleOf(tracker, kHandleRotate);
        ASSERT_NE(handle, nullptr);
        proxy_->DrawRotateHandle(nullptr, handle);
        // Halfway between the handle and the middle of the turned top side.
        FlPoint towards{0, offset.cy / 2};
        // The offset is that of an item that is not turned, so it has to be turned with the item.
        // For an offset of 1000 the first probe lies 500 from the handle, on the joining line, and
        // the second 1500, which is 500 past the top side.
        RotatePoint(&towards, angle);
        const FlPoint c = HandleCentre(*handle);
        EXPECT_TRUE(ColourNear(PagePoint(c.x + towards.x, c.y + towards.y), kBlack));
        // The line ends at the item: nothing beyond it.
        EXPECT_FALSE(ColourNear(PagePoint(c.x + 3 * towards.x, c.y + 3 * towards.y), kBlack, 2));
    }
}

TEST_F(SelectionDrawingTest, NothingIsDrawnWithoutTheEditingAidsWindowOrMaps)
{
    struct Case {
        const char* name;
        std::function<void(ViewProxySetup*)> change;
    };
    const Case cases[] = {
        {"editing aids off", [](ViewProxySetup* s) { s->showEditingAids = false; }},
        {"no window", [](ViewProxySetup* s) { s->viewWindow = nullptr; }},
        {"no maps", [](ViewProxySetup* s) { s->pageToView = nullptr; }},
    };
    ColouredRect tracker({4000, 6000, 14000, 12000});
    tracker.Rotate(30, false);
    const auto frame = TextFrameAt({3000, 14000, 17000, 18000}, 2500, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that just one thing is lacking at a time.
        ViewProxySetup setup = ScreenSetup();
        c.change(&setup);
        CFLViewProxy lacking(setup);
        // A usable device context is passed in, so an empty window can only come from what the
        // proxy itself lacks.
        gfx::Dc* dc = window_.GetWindowDc();
        dc->SetMapMode(gfx::MapMode::HiMetric);
        EXPECT_EQ(lacking.DrawTrackerOutline(dc, &tracker), 0);
        EXPECT_EQ(lacking.DrawRectOutline(dc, &tracker, 0), 0);
        EXPECT_EQ(lacking.DrawFrameOutline(dc, &tracker), 0);
        EXPECT_EQ(lacking.DrawTextFrameOutline(dc, frame.get(), 0), 0);
        lacking.DrawSizeHandle(dc, HandleOf(tracker, kHandleTopLeft));
        lacking.DrawRotateHandle(dc, HandleOf(tracker, kHandleRotate));
        window_.ReleaseWindowDc(dc);
        // The whole client area must still have the ground colour from SetUp; no case fills it
        // again.
        EXPECT_EQ(CountPixels(QRect(0, 0, kClientWidth, kClientHeight), kGround), kClientWidth * kClientHeight);
    }
    // The complete proxy also returns 0 for a null tracker.
    EXPECT_EQ(proxy_->DrawTrackerOutline(nullptr, nullptr), 0);
    EXPECT_EQ(proxy_->DrawTextFrameOutline(nullptr, nullptr, 0), 0);
}

}  // namespace
