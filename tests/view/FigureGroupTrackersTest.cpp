/*
 * Checks the trackers of single shapes and of groups: attributes, clones, shadows, hit tests,
 * moves, turns, snapshots and selection drawing. Small helpers build trackers that own their
 * items, a group's members being held by its group item, and read the outcome back as poses of
 * rectangle, angle and handle boxes. The group tests share a fixture that puts the view in place
 * before it builds a group of two members, because handle positions depend on the view. Moves,
 * turns and restored snapshots are checked on the members as well as on the group, since they have
 * to reach both.
 */
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerGroup.h"

#include "model/CmdResult.h"
#include "model/handles/CFLAbstractHandle.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/ItemKind.h"
#include "model/records/ShadowAttr.h"
#include "model/snapshots/CFLInfoTrackerGroup.h"
#include "model/snapshots/CFLInfoTrackerRect.h"
#include "model/trackers/TrackerType.h"
#include "platform/gfx/Bitmap.h"

#include "../model/TestTracker.h"
#include "TrackerViewFixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace {

// Angles from which no turn can be computed. The group has to refuse them before they reach a
// rectangle or an angle.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The rectangle is passed on as it is, even with left beyond right, which one of the shadow rows
// relies on.
std::unique_ptr<CFLTrackerFigure> Figure(const FlRect& r, int kind = kItemRectangle)
{
    auto figure = std::make_unique<CFLTrackerFigure>(r.left, r.top, r.right, r.bottom);
    figure->SetItem(std::make_unique<CFLItemFigure>(kind));
    return figure;
}

// Takes trackers of different types and moves each into a list of the base type. The fold over the
// comma operator runs from left to right, so the first argument becomes the bottom member and the
// last one the top member.
template <class... Trackers>
std::vector<std::unique_ptr<CFLAbstractTracker>> Members(std::unique_ptr<Trackers>... trackers)
{
    std::vector<std::unique_ptr<CFLAbstractTracker>> members;
    (members.push_back(std::move(trackers)), ...);
    return members;
}

// A group tracker whose group item owns the members, in the test
// controller's context as a page would give it.
std::unique_ptr<CFLTrackerGroup> Group(const FlRect& r,
                                       std::vector<std::unique_ptr<CFLAbstractTracker>> members)
{
    // The item gets its members before the group gets the item, and the context comes last, when
    // the whole tree is in place.
    auto group = std::make_unique<CFLTrackerGroup>(r.left, r.top, r.right, r.bottom);
    auto item = std::make_unique<CFLItemGroup>();
    item->AdoptChildren(std::move(members));
    group->SetItem(std::move(item));
    group->SetContext(fltest::LivingTrackerContext());
    return group;
}

// Everything a turn or move may change: rectangle, angle and handles.
struct Pose {
    FlRect rect;
    float angle;
    // Keyed by handle code, so two poses differ when a handle is missing or added as well as when
    // one is displaced.
    std::map<int, FlRect> handles;
    friend bool operator==(const Pose&, const Pose&) = default;
};

Pose PoseOf(const CFLAbstractTracker& tracker)
{
    return {RectOf(tracker), AngleOf(tracker), HandleBoxes(tracker)};
}

FlRect Moved(const FlRect& r, int dx, int dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

std::vector<Pose> PosesOf(const std::vector<CFLAbstractTracker*>& trackers)
{
    std::vector<Pose> poses;
    for (const CFLAbstractTracker* tracker : trackers)
        poses.push_back(PoseOf(*tracker));
    return poses;
}

// The pointers are borrowed from the group, which keeps ownership, and run from the bottom member
// to the top one.
std::vector<CFLAbstractTracker*> MembersOf(const CFLTrackerGroup& group)
{
    std::vector<CFLAbstractTracker*> members;
    EXPECT_TRUE(group.GetChildren(&members));
    return members;
}

// Returns the highest alpha of any pixel, so 0 means that the picture is clear throughout.
// Converting to ARGB32 first lets qAlpha read plain alpha values whatever format the bitmap has.
int MaxAlpha(const gfx::Bitmap& bitmap)
{
    const QImage image = bitmap.Image().convertToFormat(QImage::Format_ARGB32);
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, qAlpha(image.pixel(x, y)));
    }
    return most;
}

// Starts from the defaults, so that the tests switch on dropShadow and leave the other values
// alone.
ShadowAttr ShadowOn()
{
    ShadowAttr values = DefaultShadowAttr;
    values.dropShadow = 1;
    return values;
}

// --- shapes -----------------------------------------------------------------

using FigureTrackerTest = TrackerViewFixture;

TEST_F(FigureTrackerTest, ANewShapeHasABlueOutlineAndALightBlueFill)
{
    const auto figure = Figure({1000, 1000, 5000, 4000});
    EXPECT_EQ(figure->GetTypeCode(), kTrackerFigure);
    EXPECT_EQ(figure->GetHandleMask(), kHandleMaskRect);
    EXPECT_EQ(HandleBoxes(*figure).size(), 9u);

    StrokeAttr stroke;
    ASSERT_EQ(figure->GetStroke(&stroke), 1);
    EXPECT_EQ(stroke, (StrokeAttr{.needStroke = 1, .color = {50, 100, 200}, .thickness = 100, .type = 0}));
    FillAttr fill;
    ASSERT_EQ(figure->GetFill(&fill), 1);
    EXPECT_EQ(fill, (FillAttr{.needFill = 1, .color = {100, 150, 255}}));
    // Starts at -1, so the 0 expected below must have been written by the call.
    std::int16_t transparency = -1;
    ASSERT_EQ(figure->GetTransparency(&transparency), 1);
    EXPECT_EQ(transparency, 0);
}

TEST_F(FigureTrackerTest, ACloneCarriesTheAttributesAndHasItsHandlesInPlace)
{
    UseView();
    const auto figure = Figure({1000, 1000, 5000, 4000}, kItemOval);
    // The values are unlike those of a new shape, for example needStroke 0 instead of 1 and
    // thickness 250 instead of 100, so a clone that was merely built anew would fail.
    const StrokeAttr stroke{.needStroke = 0, .color = {1, 2, 3}, .thickness = 250, .type = kStrokeDot};
    const FillAttr fill{.needFill = 0, .color = {9, 8, 7}};
    ASSERT_EQ(figure->SetStroke(stroke), 1);
    ASSERT_EQ(figure->SetFill(fill), 1);
    ASSERT_EQ(figure->SetTransparency(35), 1);
    // Turned, the placed handles lie away from where new handles are made.
    ASSERT_TRUE(figure->Rotate(30.0f, true));
    figure->Select(true);

    const std::unique_ptr<CFLAbstractTracker> clone = figure->Clone(0);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetTypeCode(), kTrackerFigure);
    EXPECT_EQ(PoseOf(*clone), PoseOf(*figure));
    EXPECT_TRUE(clone->IsSelected());

    StrokeAttr clonedStroke;
    FillAttr clonedFill;
    std::int16_t clonedTransparency = 0;
    ASSERT_EQ(clone->GetStroke(&clonedStroke), 1);
    ASSERT_EQ(clone->GetFill(&clonedFill), 1);
    ASSERT_EQ(clone->GetTransparency(&clonedTransparency), 1);
    EXPECT_EQ(clonedStroke, stroke);
    EXPECT_EQ(clonedFill, fill);
    EXPECT_EQ(clonedTransparency, 35);

    CFLAbstractItem* original = nullptr;
    CFLAbstractItem* copied = nullptr;
    figure->GetItem(&original);
    clone->GetItem(&copied);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, original);
    EXPECT_EQ(copied->GetKind(), kItemOval);
    // The copied item must point back to the clone. Pointing to the original tracker would tie it
    // to an object that it can outlive.
    EXPECT_EQ(copied->GetTracker(), clone.get());
}

struct ShadowRow {
    const char* name;
    FlRect rect;
    int kind;  // -1: a tracker without item
    std::uint8_t dropShadow;
    bool withImage;
    std::int16_t transparency;
    int result;
    // The pixel size the shape was drawn at; 0 x 0 for a shadow without
    // picture.
    FlSize shape;
    bool visible;
};

// Makes gtest show a row by its name where it would otherwise print the bytes of the struct.
void PrintTo(const ShadowRow& row, std::ostream* out) { *out << row.name; }

class FigureShadowTest : public FigureTrackerTest, public ::testing::WithParamInterface<ShadowRow> {};

// The longer side is fitted to 600 pixels and the other follows in proportion: 4000 x 3000 is
// scaled by 600 / 4000 = 0.15 to 600 x 450, and 300 x 300 is doubled to 600 x 600. A failure
// leaves no shadow item at all, while a shadow that is off or made without image has its item but
// no picture.
TEST_P(FigureShadowTest, MakesTheShadowOfTheShapeAtMost600PixelsOnASide)
{
    const ShadowRow& row = GetParam();
    std::unique_ptr<CFLTrackerFigure> figure;
    if (row.kind < 0) {
        // The row's transparency is not applied here, as this case is about the missing item
        // alone.
        figure = std::make_unique<CFLTrackerFigure>(row.rect.left, row.rect.top, row.rect.right,
                                                    row.rect.bottom);
    } else {
        figure = Figure(row.rect, row.kind);
        ASSERT_EQ(figure->SetTransparency(row.transparency), 1);
    }
    ShadowAttr values = ShadowOn();
    values.dropShadow = row.dropShadow;

    ASSERT_EQ(figure->CreateShadow(values, row.withImage), row.result);
    CFLItemShadow* shadow = figure->GetShadowItem();
    if (row.result != 1) {
        EXPECT_EQ(shadow, nullptr);
        return;
    }
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->GetKind(), kItemShadowImage);
    EXPECT_EQ(shadow->GetTracker(), figure.get());
    ShadowAttr kept;
    shadow->GetShadowAttr(&kept, nullptr);
    // The attributes are kept as given, even when dropShadow is 0 and no picture is made.
    EXPECT_EQ(kept, values);

    double sx = 0;
    double sy = 0;
    ASSERT_TRUE(shadow->GetScale(&sx, &sy));
    const std::shared_ptr<gfx::Bitmap> picture = shadow->GetShadowBitmap();
    if (row.shape.cx == 0) {
        // Without a picture there is no size to relate to the shape, so both factors are 1.
        EXPECT_EQ(picture, nullptr);
        EXPECT_EQ(sx, 1.0);
        EXPECT_EQ(sy, 1.0);
        return;
    }
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(sx, 0);
    EXPECT_GT(sy, 0);
    // The factors relate the picture to the shape it was made from, and the
    // blur grows it by the same margin on every side.
    EXPECT_DOUBLE_EQ(picture->Width() / sx, row.shape.cx);
    EXPECT_DOUBLE_EQ(picture->Height() / sy, row.shape.cy);
    // Were the blur to add 20 pixels in all, a 600 x 450 shape would give a picture of 620 x 470
    // and both differences would be 20. The factor sx would be 620 / 600, and 620 / sx gives the
    // 600 back.
    EXPECT_EQ(picture->Width() - row.shape.cx, picture->Height() - row.shape.cy);
    // A fully transparent shape still succeeds and still gets a picture, but one in which no pixel
    // shows.
    EXPECT_EQ(MaxAlpha(*picture) > 0, row.visible);
}

// The row drawn from its far corner has left beyond right and top beyond bottom, yet expects the
// same 600 x 450 as the plain rectangle, so only the length of a side counts. A side of length 0
// fails even if the other side has a length.
INSTANTIATE_TEST_SUITE_P(
    Rows, FigureShadowTest,
    ::testing::Values(
        ShadowRow{"rectangle", {0, 0, 4000, 3000}, kItemRectangle, 1, true, 0, 1, {600, 450}, true},
        ShadowRow{"tall oval", {0, 0, 3000, 4000}, kItemOval, 1, true, 0, 1, {450, 600}, true},
        ShadowRow{"rounded rectangle from its far corner", {4000, 3000, 0, 0}, kItemRoundRect, 1, true,
                  0, 1, {600, 450}, true},
        ShadowRow{"small shape drawn larger", {0, 0, 300, 300}, kItemRectangle, 1, true, 0, 1,
                  {600, 600}, true},
        ShadowRow{"clear shape casts a clear shadow", {0, 0, 4000, 3000}, kItemRectangle, 1, true, 100,
                  1, {600, 450}, false},
        // Fitted, the height would be 0.4 pixel: it is drawn one pixel high.
        ShadowRow{"slender shape", {0, 0, 60000, 40}, kItemRectangle, 1, true, 0, 1, {600, 1}, true},
        ShadowRow{"no picture asked", {0, 0, 4000, 3000}, kItemRectangle, 1, false, 0, 1, {0, 0}, false},
        ShadowRow{"shadow off", {0, 0, 4000, 3000}, kItemOval, 0, true, 0, 1, {0, 0}, false},
        ShadowRow{"no width", {1000, 0, 1000, 3000}, kItemRectangle, 1, true, 0, kCmdShadowFailed,
                  {0, 0}, false},
        ShadowRow{"no height", {0, 500, 4000, 500}, kItemOval, 1, true, 0, kCmdShadowFailed, {0, 0},
                  false},
        ShadowRow{"no shape without item", {0, 0, 4000, 3000}, -1, 1, true, 0, kCmdShadowFailed,
                  {0, 0}, false}));

// Swapping the sides turns a shape drawn at 600 x 450 into one drawn at 450 x 600. The blur margin
// is the same all round, so the width and height of the two pictures swap exactly.
TEST_F(FigureTrackerTest, SetShadowMakesThePictureAndRebuildFollowsTheNewSize)
{
    const auto figure = Figure({0, 0, 4000, 3000});
    ASSERT_TRUE(figure->SetShadow(ShadowOn(), true));
    // The shared pointer keeps the first picture alive through the rebuild, for the comparison of
    // sizes below.
    const std::shared_ptr<gfx::Bitmap> first = figure->GetShadowItem()->GetShadowBitmap();
    ASSERT_NE(first, nullptr);

    figure->SetRect(0, 0, 3000, 4000);
    ASSERT_EQ(figure->RebuildShadow(), 1);
    const std::shared_ptr<gfx::Bitmap> second = figure->GetShadowItem()->GetShadowBitmap();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Width(), first->Height());
    EXPECT_EQ(second->Height(), first->Width());
}

// --- groups -----------------------------------------------------------------

// A member that notes how it was drawn and how many group outlines the view
// had drawn by then.
class DrawnMember : public TestTracker {
public:
    using TestTracker::TestTracker;

    // Records the call instead of drawing. With a null view, or one that is not the recording
    // view, the cast gives null and the outline count is noted as -1.
    int Draw(gfx::Dc*, CFLAbstractViewProxy* view, int flag) override
    {
        const auto* recording = dynamic_cast<RecordingViewProxy*>(view);
        draws.push_back({flag, recording ? int(recording->frameOutlines.size()) : -1});
        return 1;
    }

    struct Call {
        int flag;
        int outlinesBefore;
        friend bool operator==(const Call&, const Call&) = default;
    };
    std::vector<Call> draws;
};

class GroupTrackerTest : public TrackerViewFixture {
protected:
    // Bottom member (0, 0)-(1000, 1000) and top member (3000, 1000)-(4000,
    // 2000) in a group of (0, 0)-(4000, 2000), centred on (2000, 1000). The
    // view is there first, so that new handles stand where placed ones do:
    // the rotate handle 700 above the top edge.
    void SetUp() override
    {
        TrackerViewFixture::SetUp();
        UseView();
        group_ = Group({0, 0, 4000, 2000},
                       Members(Figure({0, 0, 1000, 1000}), Figure({3000, 1000, 4000, 2000})));
        members_ = MembersOf(*group_);
        ASSERT_EQ(members_.size(), 2u);
    }

    std::unique_ptr<CFLTrackerGroup> group_;
    // Borrowed from group_. A test that replaces group_ must not use these pointers afterwards.
    std::vector<CFLAbstractTracker*> members_;
};

// Even a factor of 1, which would change no size, gets the answer false. The rectangles read at
// the end show that the refused calls left nothing half scaled.
TEST_F(GroupTrackerTest, ShowsOnlyTheRotateHandleAndDoesNotScale)
{
    EXPECT_EQ(group_->GetTypeCode(), kTrackerGroup);
    EXPECT_EQ(group_->GetHandleMask(), kHandleMaskGroup);
    const std::map<int, FlRect> handles = HandleBoxes(*group_);
    ASSERT_EQ(handles.size(), 1u);
    EXPECT_EQ(handles.begin()->first, kHandleRotate);

    // Sizes the job accepts, and the factors that would make them.
    for (const double factor : {0.5, 1.0, 2.0}) {
        EXPECT_FALSE(group_->Scale(factor, factor, false, false, false, false)) << factor;
        EXPECT_FALSE(group_->Scale(factor, factor, true, false, true, false)) << factor;
    }
    EXPECT_EQ(RectOf(*group_), (FlRect{0, 0, 4000, 2000}));
    EXPECT_EQ(RectOf(*members_[0]), (FlRect{0, 0, 1000, 1000}));
}

TEST_F(GroupTrackerTest, ACloneOwnsCopiesOfTheMembersAndHasItsHandlePlaced)
{
    // Turned first, so that the rotate handle stands away from its place above an upright group. A
    // clone that left its handle there would differ from the original.
    ASSERT_TRUE(group_->Rotate(45.0f, true));
    const Pose before = PoseOf(*group_);

    std::unique_ptr<CFLAbstractTracker> clone = group_->Clone(0);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetTypeCode(), kTrackerGroup);
    EXPECT_EQ(PoseOf(*clone), before);

    const std::vector<CFLAbstractTracker*> copies = CFLItemGroup::MembersOf(clone.get());
    ASSERT_EQ(copies.size(), 2u);
    for (size_t i = 0; i < copies.size(); ++i) {
        EXPECT_NE(copies[i], members_[i]);
        EXPECT_EQ(PoseOf(*copies[i]), PoseOf(*members_[i]));
    }
    // The copies move with the clone only.
    const FlRect member = RectOf(*members_[0]);
    clone->Offset(100, 100);
    // The copy stood exactly where its original did, so the original's rectangle gives the
    // expected place.
    EXPECT_EQ(RectOf(*copies[0]), Moved(member, 100, 100));
    EXPECT_EQ(RectOf(*members_[0]), member);
}

struct SetItemRow {
    const char* name;
    bool groupBefore;
    bool offerGroup;  // else a shape item, or none when offerNothing
    bool offerNothing;
    int result;
};

// The swap works through the caller's pointer. On success that pointer receives what the tracker
// held before, which is null in the accepted row because it starts without an item. A refusal
// leaves the tracker's item as it was.
TEST_F(GroupTrackerTest, TakesOnlyAGroupItem)
{
    const SetItemRow rows[] = {
        {"nothing", false, false, true, 0},
        {"a shape item", false, false, false, 0},
        {"a shape item in place of a group item", true, false, false, 0},
        {"a group item", false, true, false, 1},
    };
    for (const SetItemRow& row : rows) {
        SCOPED_TRACE(row.name);
        CFLTrackerGroup group(0, 0, 4000, 2000);
        auto previous = std::make_unique<CFLItemGroup>();
        // Stays null in rows that start without an item, so the same comparisons below serve both
        // kinds of row.
        CFLItemGroup* held = nullptr;
        if (row.groupBefore) {
            held = previous.get();
            ASSERT_EQ(group.SetItem(std::move(previous)), 1);
        }
        std::unique_ptr<CFLAbstractItem> offered;
        if (row.offerGroup)
            offered = std::make_unique<CFLItemGroup>();
        else if (!row.offerNothing)
            offered = std::make_unique<CFLItemFigure>(kItemRectangle);

        // Remembered before the call, because offered may own something else afterwards.
        CFLAbstractItem* raw = offered.get();
        EXPECT_EQ(group.SwapItem(offered), row.result);
        CFLAbstractItem* now = nullptr;
        group.GetItem(&now);
        if (row.result == 1) {
            EXPECT_EQ(offered.get(), held) << "the item held before comes back";
            EXPECT_EQ(now, raw);
            EXPECT_EQ(raw->GetTracker(), &group);
        } else {
            EXPECT_EQ(now, held);
            if (raw) {
                // A refused item must not have been bound to the tracker. It is read through raw,
                // so it must also have survived the refusal.
                EXPECT_EQ(raw->GetTracker(), nullptr);
            }
        }
    }
}

struct HitRow {
    const char* name;
    bool groupSelected;
    bool testHandles;
    FlPoint point;
    int hit;
};

// The rotate handle stands at (1500, -700), over the middle of the 3000 wide group and 700 above
// its top edge. It counts only if the group is selected and handles are asked for. After it the
// members are tried from the top down, each with its handles and body, so the top member's body at
// (2000, 2000) wins over the handle beneath it. The group's rectangle is no target of its own, as
// (2900, 100) shows.
TEST_F(GroupTrackerTest, HitsItsHandleThenTheFrontMostMember)
{
    // Overlapping members are needed here, unlike those of the fixture. Replacing group_ ends the
    // trackers behind members_, so the new ones are fetched into a local list.
    group_ = Group({0, 0, 3000, 3000},
                   Members(Figure({0, 0, 2000, 2000}), Figure({1000, 1000, 3000, 3000})));
    const std::vector<CFLAbstractTracker*> members = MembersOf(*group_);
    // The bottom member's bottom-right handle lies in the top member's body.
    members[0]->Select(true);

    const HitRow rows[] = {
        {"rotate handle of the selected group", true, true, {1500, -700}, kHandleRotate},
        {"handles not asked for", true, false, {1500, -700}, kHitNone},
        {"handle of a group not selected", false, true, {1500, -700}, kHitNone},
        {"top member before the bottom one's handle", false, true, {2000, 2000}, kHitBody},
        {"bottom member's handle", false, true, {0, 0}, kHandleTopLeft},
        {"bottom member's body", true, true, {500, 500}, kHitBody},
        {"in the group but on no member", false, true, {2900, 100}, kHitNone},
    };
    for (const HitRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Set for every row, as the selection of the row before would otherwise carry over.
        group_->Select(row.groupSelected);
        EXPECT_EQ(group_->HitTest(row.point.x, row.point.y, row.testHandles), row.hit);
    }

    // Without a group item there are no members to hit, although the point lies inside the
    // rectangle.
    CFLTrackerGroup empty(0, 0, 3000, 3000);
    EXPECT_EQ(empty.HitTest(500, 500, true), kHitNone);
}

// The group, its handle and both members have to shift by the same step, so that their places
// relative to each other stay as they were.
TEST_F(GroupTrackerTest, MovesItsMembersAndItself)
{
    const std::map<int, FlRect> handles = HandleBoxes(*group_);

    EXPECT_EQ(group_->Offset(100, -50), 1);
    EXPECT_EQ(RectOf(*group_), (FlRect{100, -50, 4100, 1950}));
    EXPECT_EQ(HandleBoxes(*group_).at(kHandleRotate),
              Moved(handles.at(kHandleRotate), 100, -50));
    EXPECT_EQ(RectOf(*members_[0]), (FlRect{100, -50, 1100, 950}));
    EXPECT_EQ(RectOf(*members_[1]), (FlRect{3100, 950, 4100, 1950}));
}

struct TurnRow {
    const char* name;
    float startAngle;
    float degrees;
    bool relative;
    bool aboutPivot;  // RotateAbout (pivot) rather than Rotate
    FlPoint pivot;
    // Rectangles are those of the unturned shapes. A turn moves a rectangle with its centre and
    // keeps its width and height, while the angle carries the rest.
    FlRect groupRect;
    float groupAngle;
    FlRect bottomRect;
    FlRect topRect;
    float memberAngle;
};

void PrintTo(const TurnRow& row, std::ostream* out) { *out << row.name; }

class GroupTurnTest : public GroupTrackerTest, public ::testing::WithParamInterface<TurnRow> {};

TEST_P(GroupTurnTest, TurnsItselfAndCarriesTheMembersAlong)
{
    const TurnRow& row = GetParam();
    // Sets the angle of the group alone and leaves the members at 0. Going from 30 to the absolute
    // angle 120 then turns the members by the difference, so they end at 90 while the group ends
    // at 120.
    group_->SetAngle(row.startAngle);
    const bool turned = row.aboutPivot
        ? group_->RotateAbout(row.degrees, row.pivot.x, row.pivot.y, row.relative)
        : group_->Rotate(row.degrees, row.relative);
    ASSERT_TRUE(turned);
    EXPECT_EQ(RectOf(*group_), row.groupRect);
    EXPECT_FLOAT_EQ(AngleOf(*group_), row.groupAngle);
    EXPECT_EQ(RectOf(*members_[0]), row.bottomRect);
    EXPECT_EQ(RectOf(*members_[1]), row.topRect);
    for (const CFLAbstractTracker* member : members_)
        EXPECT_FLOAT_EQ(AngleOf(*member), row.memberAngle);
}

// A quarter turn takes an offset (x, y) from the pivot to (-y, x). The bottom member's centre
// (500, 500) lies at (-1500, -500) from the group's centre (2000, 1000), goes to (500, -1500) and
// ends at (2500, -500), which gives the rectangle (2000, -1000)-(3000, 0). About the origin the
// group's own centre moves too, from (2000, 1000) to (-1000, 2000). A turn by -90 from 0 is stored
// as 270, not as a negative angle.
INSTANTIATE_TEST_SUITE_P(
    Rows, GroupTurnTest,
    ::testing::Values(
        TurnRow{"quarter turn about the centre", 0, 90, true, false, {}, {0, 0, 4000, 2000}, 90,
                {2000, -1000, 3000, 0}, {1000, 2000, 2000, 3000}, 90},
        TurnRow{"to an angle: the difference turns the members", 30, 120, false, false, {},
                {0, 0, 4000, 2000}, 120, {2000, -1000, 3000, 0}, {1000, 2000, 2000, 3000}, 90},
        TurnRow{"half turn", 0, 180, true, false, {}, {0, 0, 4000, 2000}, 180,
                {3000, 1000, 4000, 2000}, {0, 0, 1000, 1000}, 180},
        TurnRow{"quarter turn about the origin", 0, 90, true, true, {0, 0}, {-3000, 1000, 1000, 3000},
                90, {-1000, 0, 0, 1000}, {-2000, 3000, -1000, 4000}, 90},
        TurnRow{"back a quarter about the centre", 0, -90, true, true, {2000, 1000},
                {0, 0, 4000, 2000}, 270, {1000, 2000, 2000, 3000}, {2000, -1000, 3000, 0}, 270},
        TurnRow{"to an angle about a pivot", 10, 100, false, true, {0, 0}, {-3000, 1000, 1000, 3000},
                100, {-1000, 0, 0, 1000}, {-2000, 3000, -1000, 4000}, 90}));

struct NoTurnRow {
    const char* name;
    float degrees;
    bool relative;
    bool result;
};

// Whole turns are accepted and angles that are not finite are refused, but either way the poses
// must stay exactly equal, without tolerance. Going to 390 from 30 is a difference of 360, so it
// counts as a whole turn and the stored angle stays 30.
TEST_F(GroupTrackerTest, WholeTurnsAndAnglesThatAreNoNumberChangeNothing)
{
    group_->SetAngle(30.0f);
    // The handles are placed for the 30 degrees before the pose is recorded, so a call that merely
    // places them again compares as unchanged.
    group_->UpdateHandles();
    const Pose group = PoseOf(*group_);
    const std::vector<Pose> members = PosesOf(members_);

    const NoTurnRow rows[] = {
        {"one turn", 360, true, true},
        {"two turns", 720, true, true},
        {"one turn back", -360, true, true},
        {"to the current angle", 30, false, true},
        {"to the current angle one turn on", 390, false, true},
        {"not a number", kNaN, true, false},
        {"to not a number", kNaN, false, false},
        {"infinite", kInfinity, true, false},
        {"to minus infinity", -kInfinity, false, false},
    };
    // Nothing is reset between rows. Each starts from the same state only because the one before
    // changed nothing.
    for (const NoTurnRow& row : rows) {
        for (const bool aboutPivot : {false, true}) {
            SCOPED_TRACE(::testing::Message() << row.name << (aboutPivot ? " about a pivot" : ""));
            // The pivot (0, 0) is not the group's centre, so a turn that did take place would show
            // in the rectangles too.
            const bool answer = aboutPivot ? group_->RotateAbout(row.degrees, 0, 0, row.relative)
                                           : group_->Rotate(row.degrees, row.relative);
            EXPECT_EQ(answer, row.result);
            EXPECT_EQ(PoseOf(*group_), group);
            EXPECT_EQ(PosesOf(members_), members);
        }
    }
}

// The refusal has to come before the group changes itself, so its own rectangle and angle are
// checked and not just the answer.
TEST_F(GroupTrackerTest, DoesNotTurnWithoutGroupItem)
{
    CFLTrackerGroup empty(0, 0, 4000, 2000);
    EXPECT_FALSE(empty.Rotate(90.0f, true));
    EXPECT_FALSE(empty.RotateAbout(90.0f, 0, 0, true));
    EXPECT_EQ(RectOf(empty), (FlRect{0, 0, 4000, 2000}));
    EXPECT_EQ(AngleOf(empty), 0.0f);
}

// One movable member is enough, and the mixed rows list the pair in both orders so that the answer
// cannot hang on the first or the last member. Shifted by -1000, the stuck rectangle would run
// from -600 to -100 across.
TEST_F(GroupTrackerTest, MayMoveWhileOneMemberMay)
{
    // Moved 1000 to the left, the stuck member's centre and handles would
    // all leave the page's inner area; the free one stays well inside.
    const FlRect stuck{400, 400, 900, 900};
    const FlRect free{10000, 10000, 11000, 11000};
    struct Row {
        const char* name;
        std::vector<FlRect> members;
        bool canMove;
    };
    const Row rows[] = {
        {"only a stuck member", {stuck}, false},
        {"a stuck and a free member", {stuck, free}, true},
        {"a free and a stuck member", {free, stuck}, true},
        {"no members", {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::unique_ptr<CFLAbstractTracker>> members;
        for (const FlRect& r : row.members)
            members.push_back(Figure(r));
        const auto group = Group({400, 400, 11000, 11000}, std::move(members));
        EXPECT_EQ(group->CanOffset(-1000, 0), row.canMove);
    }
    // This group has no item at all, while the row without members has an item with an empty list.
    // Both must answer no.
    CFLTrackerGroup empty(5000, 5000, 6000, 6000);
    EXPECT_FALSE(empty.CanOffset(10, 10));
}

TEST_F(GroupTrackerTest, SnapshotPutsBackTheGroupFirstThenTheMembers)
{
    const Pose group = PoseOf(*group_);
    const std::vector<Pose> members = PosesOf(members_);

    const std::unique_ptr<CFLInfo> info = group_->CreateInfo();
    const auto* snapshot = dynamic_cast<const CFLInfoTrackerGroup*>(info.get());
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->GetGroup(), group_.get());
    std::vector<CFLInfo*> records;
    // The records are borrowed from the snapshot, so info has to stay alive while they are read.
    snapshot->GetInfos(&records);
    ASSERT_EQ(records.size(), 3u);
    // The group itself comes first, then the bottom member, then the top one.
    const std::vector<const CFLAbstractTracker*> expected{group_.get(), members_[0], members_[1]};
    for (size_t i = 0; i < records.size(); ++i) {
        const auto* record = dynamic_cast<const CFLInfoTrackerRect*>(records[i]);
        ASSERT_NE(record, nullptr) << i;
        EXPECT_EQ(record->GetTracker(), expected[i]) << i;
    }

    // A turn and a move together change rectangle, angle and handle box, so each part of a pose
    // has something to be put back. The check after them makes sure that Restore has work to do.
    ASSERT_TRUE(group_->Rotate(90.0f, true));
    ASSERT_EQ(group_->Offset(700, 300), 1);
    ASSERT_NE(PoseOf(*group_), group);

    EXPECT_TRUE(info->Restore());
    EXPECT_EQ(PoseOf(*group_), group);
    EXPECT_EQ(PosesOf(members_), members);
}

// The member that fails is the second of three, so others stand before and after it. The answer is
// null for the group as a whole, never a snapshot with a gap.
TEST_F(GroupTrackerTest, NoSnapshotWhenAMemberCannotMakeOne)
{
    // The stand-in member makes no snapshot; the partial one must be freed.
    const auto group = Group({0, 0, 4000, 2000},
                             Members(Figure({0, 0, 1000, 1000}),
                                     std::make_unique<TestTracker>(3000, 1000, 4000, 2000),
                                     Figure({2000, 0, 3000, 1000})));
    EXPECT_EQ(group->CreateInfo(), nullptr);

    CFLTrackerGroup empty(0, 0, 4000, 2000);
    EXPECT_EQ(empty.CreateInfo(), nullptr);
}

struct DrawRow {
    const char* name;
    bool withItem;
    bool selected;
    bool viewAdapter;
    int flag;
    int result;
    std::vector<DrawnMember::Call> memberDraws;
    bool drawsOutlineAndHandle;
};

// With flag 0 the members are not drawn. With flag 5 the member gets one Draw call, and that call
// receives flag 0 instead of 5; the second 0 in the expected pair says that no group outline
// existed by then. A missing item or view adapter gives kCmdMissing, whereas a group that is not
// selected counts as success and draws nothing.
TEST_F(GroupTrackerTest, DrawsTheMembersThenTheGroupOutlineAndItsHandle)
{
    const DrawRow rows[] = {
        {"not selected", true, false, true, 1, 1, {}, false},
        {"no group item", false, true, true, 1, kCmdMissing, {}, false},
        {"not the view's adapter", true, true, false, 1, kCmdMissing, {}, false},
        {"outline only", true, true, true, 0, 1, {}, true},
        {"members first, drawn plainly", true, true, true, 5, 1, {{0, 0}}, true},
    };
    for (const DrawRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The recording view is shared by all rows, so whatever earlier rows drew is cleared
        // first.
        view_.frameOutlines.clear();
        view_.rectOutlines.clear();
        view_.rotateHandles.clear();
        auto member = std::make_unique<DrawnMember>(0, 0, 1000, 1000);
        DrawnMember* drawn = member.get();
        CFLTrackerGroup bare(0, 0, 4000, 2000);
        // Built for every row, even where bare is used, because this group owns the member and
        // drawn must stay valid for the check below.
        const auto withItem = Group({0, 0, 4000, 2000}, Members(std::move(member)));
        CFLTrackerGroup& group = row.withItem ? *withItem : bare;
        group.Select(row.selected);

        EXPECT_EQ(group.DrawSelection(nullptr, row.viewAdapter ? &view_ : nullptr, row.flag),
                  row.result);
        EXPECT_EQ(drawn->draws, row.memberDraws);
        // The group's outline has to arrive as a frame outline, so the list of rectangle outlines
        // stays empty in every row.
        EXPECT_TRUE(view_.rectOutlines.empty());
        if (row.drawsOutlineAndHandle) {
            EXPECT_EQ(view_.frameOutlines, std::vector<const CFLAbstractTracker*>{&group});
            ASSERT_EQ(view_.rotateHandles.size(), 1u);
            EXPECT_EQ(view_.rotateHandles[0]->GetTracker(), &group);
        } else {
            EXPECT_TRUE(view_.frameOutlines.empty());
            EXPECT_TRUE(view_.rotateHandles.empty());
        }
    }
}

// CollectTrackers goes down into nested groups and lists the shapes found there, but not the inner
// group itself. The order runs from bottom to top, with the inner members standing where their
// group stood.
TEST_F(GroupTrackerTest, CollectsTheMembersOfNestedGroups)
{
    auto inner = Group({2000, 0, 4000, 2000},
                       Members(Figure({2000, 0, 3000, 1000}), Figure({3000, 1000, 4000, 2000})));
    // Fetched before the inner group is moved into the outer one. The trackers stay where they are
    // in memory, so the pointers remain good.
    const std::vector<CFLAbstractTracker*> innerMembers = MembersOf(*inner);
    auto single = Figure({0, 0, 1000, 1000});
    CFLAbstractTracker* first = single.get();
    const auto outer = Group({0, 0, 4000, 2000}, Members(std::move(single), std::move(inner)));

    // Serves as a marker in the list: with false as the second argument it stays in front of the
    // new entries, with true the list is emptied first and it disappears.
    CFLTrackerGroup stranger(0, 0, 10, 10);
    std::vector<CFLAbstractTracker*> out{&stranger};
    EXPECT_EQ(outer->CollectTrackers(&out, false), 1);
    EXPECT_EQ(out, (std::vector<CFLAbstractTracker*>{&stranger, first, innerMembers[0],
                                                     innerMembers[1]}));
    EXPECT_EQ(outer->CollectTrackers(&out, true), 1);
    EXPECT_EQ(out, (std::vector<CFLAbstractTracker*>{first, innerMembers[0], innerMembers[1]}));

    // A group without item answers kCmdMissing or false, depending on the call, and a group with
    // members still refuses a null list.
    EXPECT_EQ(stranger.CollectTrackers(&out, true), kCmdMissing);
    std::vector<CFLAbstractTracker*> children{&stranger};
    EXPECT_FALSE(stranger.GetChildren(&children));
    EXPECT_FALSE(outer->GetChildren(nullptr));
}

TEST_F(GroupTrackerTest, RebuildsReleasesAndRestoresTheMembersShadows)
{
    ASSERT_TRUE(members_[0]->SetShadow(ShadowOn(), true));
    // Used only before the rebuild. Afterwards the item is fetched again, since this pointer need
    // not be the current item any more.
    CFLItemShadow* before = members_[0]->GetShadowItem();
    ASSERT_NE(before->GetShadowBitmap(), nullptr);

    // The member without shadow does not make the group fail.
    EXPECT_EQ(group_->RebuildShadow(), 1);
    ASSERT_NE(members_[0]->GetShadowItem(), nullptr);
    EXPECT_NE(members_[0]->GetShadowItem()->GetShadowBitmap(), nullptr);
    EXPECT_EQ(members_[1]->GetShadowItem(), nullptr);
    // The group has no shadow of its own.
    EXPECT_EQ(group_->CreateShadow(ShadowOn(), true), kCmdShadowFailed);
    EXPECT_EQ(group_->GetShadowItem(), nullptr);

    // Releasing drops the picture but keeps the member's shadow item, and restoring gives that
    // member a picture again.
    EXPECT_TRUE(group_->ReleaseBitmaps());
    EXPECT_EQ(members_[0]->GetShadowItem()->GetShadowBitmap(), nullptr);
    EXPECT_TRUE(group_->RestoreBitmaps());
    EXPECT_NE(members_[0]->GetShadowItem()->GetShadowBitmap(), nullptr);

    CFLTrackerGroup empty(0, 0, 4000, 2000);
    EXPECT_EQ(empty.RebuildShadow(), kCmdMissing);
    EXPECT_FALSE(empty.ReleaseBitmaps());
    EXPECT_FALSE(empty.RestoreBitmaps());
}

// The frame encloses the whole group, so the refusal does not come from its position. Clearing
// when nothing is associated answers 0 and leaves the group as it was.
TEST_F(GroupTrackerTest, NeverBelongsToALayoutFrame)
{
    CFLTrackerRect frame(0, 0, 10000, 10000);
    EXPECT_FALSE(group_->AssociateLayoutFrame(&frame));
    EXPECT_EQ(group_->GetLayoutFrame(), nullptr);
    EXPECT_FALSE(group_->IsAssociated());
    EXPECT_EQ(group_->ClearLayoutFrame(), 0);
    EXPECT_FALSE(group_->IsAssociated());
}

}  // namespace
