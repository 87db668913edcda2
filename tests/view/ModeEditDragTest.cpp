/*
 * Sends mouse and key events in client pixels to the edit mode and checks what the page, the undo
 * history and the painted surface look like afterwards. A typical test places trackers, repaints,
 * presses, moves and releases the mouse, then compares rectangles and the undo count and asks
 * PixelsOffFreshPaint whether a leftover outline remains. Expected offsets are computed from page
 * points that have been through the same pixel rounding as the events, so results can be compared
 * exactly. Variants of one gesture are rows of a table fed to a parameterised test. Tests must
 * take any copies of the surface before calling PixelsOffFreshPaint, because that call repaints
 * it.
 */
#include "view/modes/CFLModeEdit.h"

#include "common/Preferences.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemLine.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerGroup.h"
#include "view/trackers/CFLTrackerGuide.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include "PageViewFixture.h"
#include "ScreenOutlines.h"
#include "support/TestJobSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr unsigned kCtrl = 0x8;
constexpr unsigned kKeyLeft = 0x25;
constexpr unsigned kKeyUp = 0x26;
constexpr unsigned kKeyRight = 0x27;
constexpr unsigned kKeyDown = 0x28;
constexpr QRgb kRed = qRgb(220, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 220);

// A painted rectangle whose move runs out of memory halfway, as a command
// that fails after it began.
class FailingMoveTracker : public TestTracker {
public:
    using TestTracker::TestTracker;
    // Throws before delegating, so the base class's Offset does not run for a failing call.
    int Offset(int dx, int dy) override
    {
        if (fail)
            throw std::bad_alloc();
        return TestTracker::Offset(dx, dy);
    }
    // Off by default, so placing, selecting and dragging work as for a plain TestTracker; a test
    // switches it on just before the call that has to fail.
    bool fail = false;
};

// The view's edit mode over the A4 page, driven by mouse and key events in
// client pixels. At the scale 0.25 a client pixel is about 106 page units;
// tests that need finer pointing use scale 1 (about 26).
class ModeEditDragTest : public PageViewFixture {
protected:
    // Sets the defaults that tests may replace: those needing another scale call Show again, and
    // the arrow key rows call SetUnitType again. Unit type 1 is the one whose arrow step is 100
    // page units, or 500 with Ctrl.
    void SetUp() override
    {
        PageViewFixture::SetUp();
        Show(0.25);
        UseEditMode();
        SetUnitType(1);
    }

    // The full redraw after the scale change gives later image copies and comparisons a complete
    // paint at the new scale to start from.
    void Show(double scale)
    {
        ShowAtScale(scale);
        proxy_->RedrawAll();
    }

    // The page point the mode is given for the pixel that shows `p`.
    FlPoint Seen(FlPoint p) { return DeviceToPage(PagePoint(p.x, p.y)); }
    // Rounds to a whole pixel, so neighbouring page points can give the same result. Use it for
    // sending events, and Seen for the position the mode works with; an expectation built from the
    // raw page points could be off by up to a pixel's worth of units.
    QPoint At(FlPoint p) const { return PagePoint(p.x, p.y); }

    static FlRect RectOf(const CFLAbstractTracker& tracker)
    {
        FlRect r;
        tracker.GetRect(&r);
        return r;
    }
    // Moves all four edges by the same offset, so the size stays: (3000, 3000)-(7000, 7000)
    // shifted by (100, 0) gives (3100, 3000)-(7100, 7000).
    static FlRect Shifted(const FlRect& r, FlPoint d)
    {
        return {r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y};
    }

    // Searches by address and never dereferences the tracker, so it can be asked about one that
    // has been deleted from the page. A null item array counts as not on the page.
    bool OnPage(const CFLAbstractTracker* tracker) const
    {
        ItemArray* array = nullptr;
        page_->GetCurrentItemArray(&array);
        return array && std::find(array->begin(), array->end(), tracker) != array->end();
    }

    // The pixels that differ from a fresh paint of the page, which the
    // surface is left as.
    int PixelsOffFreshPaint()
    {
        // The deep copy keeps the pixels as the events left them, since RedrawAll paints over the
        // window's surface. Without it both images could show the fresh paint and the count would
        // be 0 whatever was left behind.
        const QImage before = window_.Image().copy();
        proxy_->RedrawAll();
        const QImage& fresh = window_.Image();
        int differing = 0;
        for (int y = 0; y < fresh.height(); ++y) {
            for (int x = 0; x < fresh.width(); ++x)
                differing += before.pixel(x, y) != fresh.pixel(x, y) ? 1 : 0;
        }
        // Zero means that no trace of an outline or of an old item position is left. In the middle
        // of a drag the outline itself would be counted, so callers use this after the drag has
        // ended.
        return differing;
    }
};

TEST_F(ModeEditDragTest, AClickInClientPixelsSelectsTheItemUnderIt)
{
    TestTracker* item = AddPainted({5000, 5000, 9000, 9000}, kRed);
    EXPECT_EQ(MouseDown(At({7000, 7000})), 1);
    EXPECT_EQ(MouseUp(At({7000, 7000})), 1);
    EXPECT_TRUE(item->IsSelected());
    EXPECT_TRUE(item->IsPrimary());

    // A press on an empty part of the page clears the selection at once, before any release.
    EXPECT_EQ(MouseDown(At({15000, 20000})), 1);
    EXPECT_FALSE(item->IsSelected());
}

TEST_F(ModeEditDragTest, ClientPixelsMapBackToThePagePointsTheyShow)
{
    // The two outer corners and the centre of the A4 page, in hundredths of a millimetre. The
    // tolerance of 106 is one client pixel at the fixture's scale of 0.25.
    for (const FlPoint p : {FlPoint{0, 0}, FlPoint{10500, 14850}, FlPoint{21000, 29700}}) {
        const FlPoint back = Seen(p);
        EXPECT_NEAR(back.x, p.x, 106);
        EXPECT_NEAR(back.y, p.y, 106);
    }
}

// A row's text as a test name.
std::string RowName(const char* what)
{
    std::string name;
    // Set at the start and after every character that is dropped, so each word begins with a
    // capital: "both, guide nearer" becomes "BothGuideNearer". GoogleTest rejects spaces and
    // punctuation in parameter names and needs them unique, so two rows of one table must not
    // differ in punctuation or spacing alone.
    bool upper = true;
    for (const char* c = what; *c; ++c) {
        // The cast matters because the cctype functions are undefined for negative char values
        // other than EOF.
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

// A pointer path from button down to button up, in page points shown on
// screen, and where the item ends up: at the offset of path[lands] from the
// button down, or (lands < 0) where it was.
struct MoveRow {
    const char* what;
    // GoogleTest finds this friend by argument-dependent lookup and prints the row's text in
    // failure messages; otherwise it would dump the bytes of the struct.
    friend void PrintTo(const MoveRow& row, std::ostream* out) { *out << row.what; }
    FlRect item;
    // The first point is the press, the last one the release, and those between are moves. A path
    // of two points therefore has no move at all. It must hold at least two points.
    std::vector<FlPoint> path;
    int lands;
};

// Offsets count from the press. In the first row (5000, 5000) to (8000, 6000) is (3000, 1000), so
// the item ends near (6000, 4000). In the last row the middle step would shift the item 5000 left,
// with its right edge at -500, and is refused; the release at (1000, 13000) shifts it by only
// (-1500, 1000), leaving the right edge at 3000, and is accepted.
const MoveRow kMoveRows[] = {
    {"committed", {3000, 3000, 7000, 7000}, {{5000, 5000}, {6000, 5500}, {8000, 6000}}, 2},
    {"released where it began", {3000, 3000, 7000, 7000}, {{5000, 5000}, {8000, 6000}, {5000, 5000}}, -1},
    {"no step before the release", {3000, 3000, 7000, 7000}, {{5000, 5000}, {7000, 9000}}, 1},
        // The last point would put the centre and every size handle past the
        // 300 margin: the release falls back to the last accepted point.
    {"refused at release", {500, 10000, 4500, 14000}, {{2500, 12000}, {1500, 12000}, {-2500, 12000}}, 1},
    {"refused step, accepted release",
     {500, 10000, 4500, 14000},
     {{2500, 12000}, {-2500, 12000}, {1000, 13000}},
     2},
};

// ModeEditDragTest already brings in testing::Test, so only WithParamInterface is added here;
// TestWithParam would add a second copy of that base. The other parameterised fixtures below are
// built the same way.
class ScriptedMoveTest : public ModeEditDragTest, public testing::WithParamInterface<MoveRow> {};

TEST_P(ScriptedMoveTest, CommitsWhatWasLastShownAndLeavesNoOutline)
{
    const MoveRow& row = GetParam();
    TestTracker* item = AddPainted(row.item, kRed);
    proxy_->RedrawAll();
    const int undos = controller_->GetUndoCount();

    MouseDown(At(row.path.front()));
    // Stops before the last point, which is sent with the release alone. The release position is
    // thus one that no move has shown before, and the mode has to judge it by itself.
    for (std::size_t i = 1; i + 1 < row.path.size(); ++i)
        MouseMove(At(row.path[i]));
    EXPECT_EQ(MouseUp(At(row.path.back())), 1);

    // Both ends go through Seen because the mode only knows pixel positions. For a row that lands
    // nowhere, start and end are equal, the offset is (0, 0) and no undo step may be added.
    const FlPoint start = Seen(row.path.front());
    const FlPoint end = row.lands < 0 ? start : Seen(row.path[static_cast<std::size_t>(row.lands)]);
    const FlPoint d{end.x - start.x, end.y - start.y};
    EXPECT_EQ(RectOf(*item), Shifted(row.item, d));
    EXPECT_EQ(controller_->GetUndoCount(), undos + (row.lands < 0 ? 0 : 1));
    EXPECT_EQ(PixelsOffFreshPaint(), 0);
    // Only a committed move has a step to undo. Undo must restore the exact rectangle and also
    // repaint both the old and the new place.
    if (row.lands >= 0) {
        ASSERT_EQ(controller_->Undo(), 1);
        EXPECT_EQ(RectOf(*item), row.item);
        EXPECT_EQ(PixelsOffFreshPaint(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ScriptedMoveTest, testing::ValuesIn(kMoveRows),
                         [](const auto& row) { return RowName(row.param.what); });

// Returns a figure that owns its item and is not yet on a page; the caller passes it to Place or
// adopts it into a group. The rectangle is given unturned and the angle is applied afterwards.
std::unique_ptr<CFLTrackerFigure> Figure(const FlRect& r, int kind, float angle = 0)
{
    auto figure = std::make_unique<CFLTrackerFigure>(r.left, r.top, r.right, r.bottom);
    figure->SetItem(std::make_unique<CFLItemFigure>(kind));
    figure->Rotate(angle, false);
    return figure;
}

// Each kind of item moved, at scale 1 (the client shows the page up to
// about 10500 across and 13200 down): grabbed at `grab` and dragged
// towards `to`, once back to where it began and once for good.
struct KindRow {
    const char* what;
    // A factory rather than a finished tracker: the table is const and built before any test runs,
    // while a tracker has a single owner and has to be new for each test. It also delays the
    // LivingTrackerContext call of the guide row until the fixture exists.
    std::function<std::unique_ptr<CFLAbstractTracker>()> make;
    FlPoint grab;
    FlPoint to;
    friend void PrintTo(const KindRow& row, std::ostream* out) { *out << row.what; }
};

const KindRow kKindRows[] = {
    {"rectangle turned 30", [] { return Figure({3000, 3000, 9000, 7000}, kItemRectangle, 30); }, {6000, 5000},
     {8000, 9000}},
    {"rounded rectangle", [] { return Figure({3000, 3000, 9000, 7000}, kItemRoundRect); }, {6000, 5000},
     {8000, 9000}},
    {"ellipse", [] { return Figure({3000, 3000, 9000, 7000}, kItemOval); }, {6000, 5000}, {8000, 9000}},
    {"line",
     [] {
         // The line begins below the visible 13200. Dragging it by (2000, -4500) brings it to
         // (5000, 10500)-(11000, 13500), partly in view, so that the outline changes the image.
         auto line = std::make_unique<CFLTrackerLine>(3000, 15000, 9000, 18000);
         line->SetItem(std::make_unique<CFLItemLine>());
         return line;
     },
     {6000, 16500},
     {8000, 12000}},
    {"vertical guide",
     [] { return std::make_unique<CFLTrackerGuide>(6000, kGuideVertical, fltest::LivingTrackerContext()); },
     {6000, 4000},
     {8000, 6000}},
    {"group",
     [] {
         // The members use page coordinates within the group's rectangle, not offsets from its
         // corner. Ownership passes upwards, from the vector to the item and from the item to the
         // group, so the children must be adopted before the item is moved away. The grab point
         // (4000, 4000) lies on the first member.
         auto group = std::make_unique<CFLTrackerGroup>(3000, 3000, 9000, 9000);
         auto item = std::make_unique<CFLItemGroup>();
         std::vector<std::unique_ptr<CFLAbstractTracker>> members;
         members.push_back(Figure({3000, 3000, 5000, 5000}, kItemRectangle));
         members.push_back(Figure({6000, 6000, 9000, 9000}, kItemOval, 20));
         item->AdoptChildren(std::move(members));
         group->SetItem(std::move(item));
         return group;
     },
     {4000, 4000},
     {7000, 5000}},
    {"curved text", [] { return TextFrameAt({2000, 10000, 8000, 12000}, 1500, 0); }, {5000, 11750},
     {6500, 9500}},
};

class MovedKindTest : public ModeEditDragTest, public testing::WithParamInterface<KindRow> {};

TEST_P(MovedKindTest, ShowsAnOutlineAndLeavesAFreshPaintWhereverItIsReleased)
{
    const KindRow& row = GetParam();
    Show(1.0);
    // With snapping off, the pointer alone decides the offset, and returning to the grab point
    // really means an offset of zero.
    controller_->SetSnapToGuides(false);
    controller_->SetSnapToGrid(false);
    CFLAbstractTracker* item = Place(row.make());
    proxy_->RedrawAll();
    FlRect before;
    item->GetBoundingRect(&before, false);

    MouseDown(At(row.grab));
    ASSERT_TRUE(item->IsSelected());
    // Copied after the press, so the marks of the selection are already in it and any later
    // difference comes from the drag.
    const QImage selected = window_.Image().copy();
    MouseMove(At(row.to));
    EXPECT_NE(window_.Image(), selected);
    // The first pass ends at the grab point: it adds no undo step and leaves the item in place,
    // which is why the second pass can press on the same spot again.
    MouseMove(At(row.grab));
    EXPECT_EQ(MouseUp(At(row.grab)), 1);
    EXPECT_EQ(controller_->GetUndoCount(), 0);
    EXPECT_EQ(PixelsOffFreshPaint(), 0);

    MouseDown(At(row.grab));
    MouseMove(At(row.to));
    MouseUp(At(row.to));
    EXPECT_EQ(controller_->GetUndoCount(), 1);
    EXPECT_EQ(PixelsOffFreshPaint(), 0);
    ASSERT_EQ(controller_->Undo(), 1);
    FlRect after;
    item->GetBoundingRect(&after, false);
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MovedKindTest, testing::ValuesIn(kKindRows),
                         [](const auto& row) { return RowName(row.param.what); });

TEST_F(ModeEditDragTest, EveryStepShowsTheOutlineAtTheLastAcceptedPointOnly)
{
    TestTracker* item = AddPainted({3000, 3000, 7000, 7000}, kRed);
    MouseDown(At({5000, 5000}));
    const QImage selected = window_.Image().copy();

    MouseMove(At({8000, 6000}));
    const QImage first = window_.Image().copy();
    EXPECT_NE(first, selected);
    // A refused step leaves the outline where it was.
    MouseMove(At({-5000, 6000}));
    EXPECT_EQ(window_.Image(), first);
    // Back at the start, the outline lies over the item; nothing of the
    // first outline stays.
    MouseMove(At({5000, 5000}));
    // Going over the start and out again has to reproduce the first image exactly. An outline that
    // was not erased on the way, or was erased at the wrong place, would show as a difference.
    MouseMove(At({8000, 6000}));
    EXPECT_EQ(window_.Image(), first);
    MouseUp(At({8000, 6000}));
    EXPECT_EQ(PixelsOffFreshPaint(), 0);
    EXPECT_NE(RectOf(*item), (FlRect{3000, 3000, 7000, 7000}));
}

TEST_F(ModeEditDragTest, ALayoutFramesPhotoFramesMoveWithItOnce)
{
    // The window has the same rectangle as the photo frame placed below, so the frame fills it
    // when AddPhotoFrame joins the two.
    const std::vector<PhotoWindowRect> windows{{3000, 3000, 6000, 6000, 0}};
    auto layout = std::make_unique<CFLTrackerLayoutFrame>(2000, 2000, 12000, 12000, &windows);
    layout->SetItem(std::make_unique<CFLItemLayoutframe>(nullptr, "frame.dnf"));
    CFLTrackerLayoutFrame* frame = Place(std::move(layout));
    CFLTrackerPhotoFrame* photo = Place(std::make_unique<CFLTrackerPhotoFrame>(3000, 3000, 6000, 6000));
    ASSERT_EQ(frame->AddPhotoFrame(photo), 1);
    // Selecting both is the point of the test: the photo frame is now reached as a selected item
    // and also through its layout frame. If both ways moved it, it would end at twice the offset.
    ASSERT_TRUE(controller_->SelectAll());
    proxy_->RedrawAll();

    MouseDown(At({4500, 4500}));
    MouseMove(At({5500, 5000}));
    MouseUp(At({5500, 5000}));

    const FlPoint start = Seen({4500, 4500});
    const FlPoint end = Seen({5500, 5000});
    const FlPoint d{end.x - start.x, end.y - start.y};
    EXPECT_EQ(RectOf(*frame), Shifted({2000, 2000, 12000, 12000}, d));
    EXPECT_EQ(RectOf(*photo), Shifted({3000, 3000, 6000, 6000}, d));
    EXPECT_EQ(controller_->GetUndoCount(), 1);
    EXPECT_EQ(PixelsOffFreshPaint(), 0);
}

TEST_F(ModeEditDragTest, APointerThatMovedLessThanAMillimetreOnBothAxesDrawsNothing)
{
    Show(1.0);  // a client pixel is about 26 page units
    AddPainted({3000, 3000, 7000, 7000}, kRed);
    proxy_->RedrawAll();
    const QPoint down = At({5000, 5000});
    MouseDown(down);
    const QImage before = window_.Image().copy();
    // Three pixels are about 79 units on each axis, under the 100 that make a millimetre. Five
    // pixels on one axis are about 132, and that single axis is enough to start the outline.
    MouseMove(down + QPoint(3, 3));
    MouseMove(down + QPoint(-3, 3));
    EXPECT_EQ(window_.Image(), before);
    MouseMove(down + QPoint(5, 0));
    EXPECT_NE(window_.Image(), before);
}

TEST_F(ModeEditDragTest, AFailingMoveCommandLeavesTheModelAndAFreshPaint)
{
    auto tracker = std::make_unique<FailingMoveTracker>(3000, 3000, 7000, 7000);
    tracker->paint = MakePaint(kRed, 1, 0);
    FailingMoveTracker* item = Place(std::move(tracker));
    proxy_->RedrawAll();

    MouseDown(At({5000, 5000}));
    MouseMove(At({8000, 6000}));
    // Set only now, so that the press and the preview run undisturbed and the failure falls into
    // the release. The release is still answered with 1, but the item keeps its place and no undo
    // step is recorded.
    item->fail = true;
    EXPECT_EQ(MouseUp(At({8000, 6000})), 1);
    EXPECT_EQ(RectOf(*item), (FlRect{3000, 3000, 7000, 7000}));
    EXPECT_EQ(controller_->GetUndoCount(), 0);
    EXPECT_EQ(PixelsOffFreshPaint(), 0);
}

TEST_F(ModeEditDragTest, AButtonUpWithoutDragAnswersNotDragging)
{
    EXPECT_EQ(MouseUp(At({5000, 5000})), kCmdNotDragging);
}

// Snapping of a dragged item (3000, 3000)-(7000, 7000) moved by about
// (1100, 1100), at scale 1: its left edge lands near 4100 and its right edge
// near 8100, both 100 past the 2000-unit grid. `guideAfter` places a
// vertical guide that far to the right of the unsnapped left edge.
struct SnapRow {
    const char* what;
    friend void PrintTo(const SnapRow& row, std::ostream* out) { *out << row.what; }
    bool guides;
    bool grid;
    // A negative value asks for a tie, with the guide as far from the left edge as the grid line
    // is on the other side.
    int guideAfter;  // 0: no guide
    // Where the left edge lands: on the guide, on the grid, or unsnapped.
    enum Lands { kOnGuide, kOnGrid, kUnsnapped } lands;
    // The guide is vertical and acts on x only, so the top follows the grid whenever grid snapping
    // is on, even in a row where the left edge goes to the guide.
    bool topOnGrid;
};

// With the left edge near 4100 the grid line at 4000 is about 100 away. A guide 40 away beats it
// and one 250 away loses. The first row has a guide within reach as well, to show that it is
// ignored while snapping is off.
const SnapRow kSnapRows[] = {
    {"off", false, false, 50, SnapRow::kUnsnapped, false},
    {"guide only", true, false, 150, SnapRow::kOnGuide, false},
    {"grid only", false, true, 0, SnapRow::kOnGrid, true},
    {"both, guide nearer", true, true, 40, SnapRow::kOnGuide, true},
    {"both, grid nearer", true, true, 250, SnapRow::kOnGrid, true},
    {"both, a tie", true, true, -1, SnapRow::kOnGrid, true},
};

class SnapTest : public ModeEditDragTest, public testing::WithParamInterface<SnapRow> {};

TEST_P(SnapTest, TakesTheNearerLineAndTiesGoToTheGrid)
{
    const SnapRow& row = GetParam();
    Show(1.0);
    controller_->ShowGrid(true);
    // The pitch is the 2000 units divided by the 2540 hundredths of a millimetre in an inch, about
    // 0.787.
    ASSERT_TRUE(controller_->SetGridPitch(2000 / 2540.0f));
    controller_->SetSnapToGuides(row.guides);
    controller_->SetSnapToGrid(row.grid);
    TestTracker* item = AddPainted({3000, 3000, 7000, 7000}, kRed);

    const FlPoint start = Seen({5000, 5000});
    const FlPoint end = Seen({6100, 6100});
    // Pixel rounding shifts the edge a little from the nominal 4100, so the actual value is
    // computed here and the guide is placed relative to it. The checks that follow confirm that
    // the edge is still to the right of the grid line at 4000, without which the tie could not be
    // set up.
    const int left = 3000 + end.x - start.x;
    ASSERT_GT(left, 4000);
    ASSERT_LT(left, 4200);
    // A tie puts the guide as far right of the edge as the grid line
    // lies left of it.
    const int guideX = row.guideAfter < 0 ? left + (left - 4000) : left + row.guideAfter;
    // If left is 4110, the tie row puts the guide at 4220, 110 from the edge just like the grid
    // line at 4000, while a guideAfter of 40 puts it at 4150.
    if (row.guideAfter != 0) {
        auto guide = std::make_unique<CFLTrackerGuide>(guideX, kGuideVertical, fltest::LivingTrackerContext());
        Place(std::move(guide));
    }
    proxy_->RedrawAll();

    MouseDown(At({5000, 5000}));
    MouseMove(At({6100, 6100}));
    MouseUp(At({6100, 6100}));

    const FlRect r = RectOf(*item);
    const int expectedLeft = row.lands == SnapRow::kOnGuide ? guideX : row.lands == SnapRow::kOnGrid ? 4000 : left;
    EXPECT_EQ(r.left, expectedLeft);
    // Snapping one edge must carry the opposite edge along; the item is moved, not stretched.
    EXPECT_EQ(r.right - r.left, 4000);
    EXPECT_EQ(r.top, row.topOnGrid ? 4000 : 3000 + end.y - start.y);
    EXPECT_EQ(PixelsOffFreshPaint(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, SnapTest, testing::ValuesIn(kSnapRows),
                         [](const auto& row) { return RowName(row.param.what); });

// The parameter picks the way off the page: true for an arrow key, false for a mouse drag.
class GuideOffPageTest : public ModeEditDragTest, public testing::WithParamInterface<bool> {};

TEST_P(GuideOffPageTest, IsDeletedAndUndoBringsItBack)
{
    const bool nudge = GetParam();
    controller_->SetSnapToGuides(false);
    // The nudged guide starts at 50, so a single step of 100 upwards takes it to -50, above the
    // page. The dragged one starts at 1000 and is still on the page at 400 before it goes to
    // -1500.
    CFLTrackerGuide* guide = Place(
        std::make_unique<CFLTrackerGuide>(nudge ? 50 : 1000, kGuideHorizontal, fltest::LivingTrackerContext()));
    AddPainted({3000, 3000, 7000, 7000}, kRed);
    proxy_->RedrawAll();

    MouseDown(At({10000, nudge ? 50 : 1000}));
    ASSERT_TRUE(guide->IsSelected());
    if (nudge) {
        // The button has to be up first, because keys have no effect while the mouse is moving the
        // selection.
        MouseUp(At({10000, 50}));
        EXPECT_EQ(KeyDown(kKeyUp), 1);
    } else {
        MouseMove(At({10000, 400}));
        MouseMove(At({10000, -1500}));
        MouseUp(At({10000, -1500}));
    }
    EXPECT_FALSE(OnPage(guide));
    EXPECT_EQ(controller_->GetUndoCount(), 1);
    EXPECT_EQ(PixelsOffFreshPaint(), 0);

    ASSERT_EQ(controller_->Undo(), 1);
    EXPECT_TRUE(OnPage(guide));
    // Undo has to return the same tracker object, at the position it had before the gesture and
    // not at the last one on the page.
    EXPECT_EQ(guide->GetPosition(), nudge ? 50 : 1000);
}

INSTANTIATE_TEST_SUITE_P(DraggedOrNudged, GuideOffPageTest, testing::Bool(),
                         [](const auto& row) { return std::string(row.param ? "Nudged" : "Dragged"); });

TEST_F(ModeEditDragTest, TheRubberBandSelectsWhatLiesInsideTheFrontMostAsPrimary)
{
    Show(1.0);
    proxy_->ShowFrameNumbers(true);
    TestTracker* back = AddPainted({3000, 3000, 5000, 5000}, kRed);
    // Sticks out of the band by less than the 100 it is grown by.
    auto frame = std::make_unique<CFLTrackerPhotoFrame>(6000, 6000, 8040, 8040);
    CFLTrackerPhotoFrame* front = Place(std::move(frame));
    // Reaches from 2000 to 9000 across, beyond the band on both sides even after it is grown, so
    // it stays unselected. It is added last, which shows that only selected items are considered
    // for the primary one.
    TestTracker* outside = AddPainted({2000, 2000, 9000, 2500}, kBlue);
    proxy_->RedrawAll();

    // This spot is free: the blue item ends at 2500 and the red one begins at 3000. A press on an
    // item would start a move instead of a band.
    MouseDown(At({2600, 2600}));
    MouseMove(At({6000, 7000}));
    MouseMove(At({8000, 8000}));
    EXPECT_EQ(MouseUp(At({8000, 8000})), 1);

    EXPECT_TRUE(back->IsSelected());
    EXPECT_TRUE(front->IsSelected());
    EXPECT_FALSE(outside->IsSelected());
    EXPECT_TRUE(front->IsPrimary());
    EXPECT_FALSE(back->IsPrimary());
    EXPECT_EQ(PixelsOffFreshPaint(), 0);
}

TEST_F(ModeEditDragTest, ARubberBandReleasedWhereItBeganSelectsNothingAndLeavesNoOutline)
{
    TestTracker* item = AddPainted({3000, 3000, 5000, 5000}, kRed);
    proxy_->RedrawAll();
    MouseDown(At({10000, 10000}));
    // Here the band encloses the whole item, but only the band at the release counts, and that one
    // is empty.
    MouseMove(At({2000, 2000}));
    MouseMove(At({10000, 10000}));
    MouseUp(At({10000, 10000}));
    EXPECT_FALSE(item->IsSelected());
    EXPECT_EQ(PixelsOffFreshPaint(), 0);
}

// One arrow key on a selected item at (5000, 5000)-(9000, 9000).
struct NudgeRow {
    int unit;
    unsigned flags;
    unsigned key;
    FlPoint offset;
    friend void PrintTo(const NudgeRow& row, std::ostream* out)
    {
        *out << "unit " << row.unit << ", key " << row.key << ", flags " << row.flags;
    }
};

// Unit 1 steps by 1 mm, or 5 mm with Ctrl. Unit 0 steps by 0.05 inch (127 of 2540), or 0.3 inch
// (762) with Ctrl. Up and left are negative.
const NudgeRow kNudgeRows[] = {
        {1, 0, kKeyLeft, {-100, 0}},     {1, kCtrl, kKeyUp, {0, -500}},  {1, 0, kKeyRight, {100, 0}},
        {1, kCtrl, kKeyDown, {0, 500}},  {0, 0, kKeyRight, {127, 0}},    {0, kCtrl, kKeyDown, {0, 762}},
        {0, 0, kKeyUp, {0, -127}},       {0, kCtrl, kKeyLeft, {-762, 0}},
};

class ArrowKeyTest : public ModeEditDragTest, public testing::WithParamInterface<NudgeRow> {};

TEST_P(ArrowKeyTest, NudgesByTheUnitsStepAndUndoRestores)
{
    const FlRect start{5000, 5000, 9000, 9000};
    const NudgeRow& row = GetParam();
    SetUnitType(row.unit);
    TestTracker* item = AddPainted(start, kRed);
    proxy_->RedrawAll();
    // A full click: the press selects the item and the release ends the mouse action, so that the
    // key is acted on.
    MouseDown(At({7000, 7000}));
    MouseUp(At({7000, 7000}));

    EXPECT_EQ(KeyDown(row.key, row.flags), 1);
    EXPECT_EQ(RectOf(*item), Shifted(start, row.offset));
    EXPECT_EQ(controller_->GetUndoCount(), 1);
    EXPECT_EQ(PixelsOffFreshPaint(), 0);
    ASSERT_EQ(controller_->Undo(), 1);
    EXPECT_EQ(RectOf(*item), start);
}

// Without a name function GoogleTest numbers these tests from 0; NudgeRow's PrintTo tells which
// row has failed.
INSTANTIATE_TEST_SUITE_P(Rows, ArrowKeyTest, testing::ValuesIn(kNudgeRows));

TEST_F(ModeEditDragTest, DeleteTakesTheSelectionOffThePageAsOneStep)
{
    TestTracker* item = AddPainted({5000, 5000, 9000, 9000}, kRed);
    MouseDown(At({7000, 7000}));
    MouseUp(At({7000, 7000}));
    EXPECT_EQ(KeyDown(0x2E), 1);
    EXPECT_FALSE(OnPage(item));
    EXPECT_EQ(controller_->GetUndoCount(), 1);
    ASSERT_EQ(controller_->Undo(), 1);
    EXPECT_TRUE(OnPage(item));
}

TEST_F(ModeEditDragTest, KeysWaitWhileTheMouseMovesTheSelection)
{
    TestTracker* item = AddPainted({5000, 5000, 9000, 9000}, kRed);
    MouseDown(At({7000, 7000}));
    MouseMove(At({8000, 8000}));
    // Both keys are answered with 1 as if handled, yet neither changes anything. The rectangle
    // checked below is still the old one because a drag shows only an outline until the release.
    EXPECT_EQ(KeyDown(0x2E), 1);
    EXPECT_EQ(KeyDown(kKeyLeft), 1);
    EXPECT_TRUE(OnPage(item));
    EXPECT_EQ(RectOf(*item), (FlRect{5000, 5000, 9000, 9000}));
    MouseUp(At({8000, 8000}));
    // The single step is the move; a key that was merely postponed until the release would have
    // added another.
    EXPECT_EQ(controller_->GetUndoCount(), 1);
    EXPECT_EQ(PixelsOffFreshPaint(), 0);
}

// The view ends a drag without button up when it loses the focus: what the
// drag shows goes at once, and the release that still follows changes
// neither page nor history.
TEST_F(ModeEditDragTest, LosingTheFocusMidMoveOrBandErasesTheOutlineAndCommitsNothing)
{
    const FlRect placed{3000, 3000, 7000, 7000};
    TestTracker* item = AddPainted(placed, kRed);
    proxy_->RedrawAll();
    struct Row {
        const char* what;
        FlPoint press;
    };
    // The press decides the kind of drag: (5000, 5000) is on the item and starts a move, (10000,
    // 10000) is empty and starts a band. The band comes second, and its press also clears the
    // selection left by the move, which the check after the loop relies on.
    for (const Row& row : {Row{"move", {5000, 5000}}, Row{"band", {10000, 10000}}}) {
        SCOPED_TRACE(row.what);
        MouseDown(At(row.press));
        const QImage pressed = window_.Image().copy();
        MouseMove(At({row.press.x + 3000, row.press.y + 2000}));
        ASSERT_NE(window_.Image(), pressed) << "the drag shows its outline";
        // Ends the drag directly, with the button still down as far as the mouse events are
        // concerned.
        EXPECT_TRUE(controller_->SetDragState(false));
        EXPECT_EQ(PixelsOffFreshPaint(), 0);

        // Taken after the check above has repainted the surface, so the late move and release are
        // compared with a clean page.
        const QImage after = window_.Image().copy();
        MouseMove(At({row.press.x + 5000, row.press.y + 4000}));
        MouseUp(At({row.press.x + 5000, row.press.y + 4000}));
        EXPECT_EQ(window_.Image(), after) << "nothing is drawn after the focus went";
        EXPECT_EQ(RectOf(*item), placed);
        EXPECT_EQ(controller_->GetUndoCount(), 0);
    }
    EXPECT_FALSE(item->IsSelected()) << "the band's release selected nothing";
}

TEST_F(ModeEditDragTest, ANudgePastTheMarginIsRefusedAndOtherKeysDoNothing)
{
    // Its right handles sit at 400: one 1-mm step left leaves them at 300.
    TestTracker* item = AddPainted({-3600, 5000, 400, 9000}, kRed);
    // Only the strip from 0 to 400 of this item lies on the page, so the click has to be made
    // there.
    MouseDown(At({200, 7000}));
    MouseUp(At({200, 7000}));
    ASSERT_TRUE(item->IsSelected());

    // A refused nudge is answered with 1, the same as an accepted one; only the unchanged
    // rectangle and the empty history show the refusal.
    EXPECT_EQ(KeyDown(kKeyLeft), 1);
    EXPECT_EQ(KeyDown(0x41), 1);
    EXPECT_EQ(RectOf(*item), (FlRect{-3600, 5000, 400, 9000}));
    EXPECT_EQ(controller_->GetUndoCount(), 0);
}

}  // namespace
