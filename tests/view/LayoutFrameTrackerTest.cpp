/*
 * Checks a layout frame tracker: how it takes and releases members, moves, scales, turns, mirrors,
 * answers hits, makes snapshots, copies itself and draws. Tests build a frame with MakeFrame, link
 * stack-owned trackers to it, run one operation and compare the frame, its photo windows and its
 * members with numbers worked out by hand. Since a turned rectangle is stored unturned with an
 * angle, comparisons go through Placed, which holds centre, sides and angle. Frame and members
 * hold plain pointers to each other, so several tests free them in different orders and check that
 * no link to a freed object is left. Tests that put local trackers on the page must empty it again
 * before those trackers die.
 */
#include "model/CmdResult.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/records/FlipWord.h"
#include "model/snapshots/CFLInfoTrackerLtFrm.h"
#include "model/snapshots/CFLInfoTrackerRect.h"
#include "model/trackers/LayoutFrameMembers.h"
#include "model/trackers/TrackerType.h"
#include "view/trackers/CFLTrackerGuide.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include "../model/TestTracker.h"
#include "ImageFrameFixture.h"
#include "support/TestJobSession.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <vector>

// GoogleTest finds this by argument-dependent lookup, so it has to stay outside the unnamed
// namespace below. With it a failed comparison of windows prints coordinates and angle instead of
// raw bytes.
inline void PrintTo(const PhotoWindowRect& w, std::ostream* out)
{
    *out << "(" << w.left << ", " << w.top << ", " << w.right << ", " << w.bottom << " @ " << w.angle << ")";
}

namespace {

// The expected numbers below come from this size: its centre is (10500, 14850), and a quarter turn
// scales contents by 21000 / 29700 and 29700 / 21000.
constexpr FlRect kPage{0, 0, 21000, 29700};

// A rectangle as the page shows it: centre, unturned sides and angle.
struct Placed {
    FlPoint centre;
    // The sides are those before the turn: something seen 2828 wide and 8485 high at 90 degrees
    // has width 8485 and height 2828 here.
    int width;
    int height;
    float angle;
};

// Turning about its own centre leaves a rectangle's centre where it is, so the stored rectangle
// gives the shown centre without any trigonometry.
Placed PlacedOf(const FlRect& r, float angle)
{
    return {GetRectCenter(r), r.right - r.left, r.bottom - r.top, angle};
}

Placed PlacedOf(const CFLAbstractTracker& tracker) { return PlacedOf(RectOf(tracker), AngleOf(tracker)); }

Placed PlacedOf(const PhotoWindowRect& w) { return PlacedOf(FlRect{w.left, w.top, w.right, w.bottom}, w.angle); }

// Truncations along the way may move a side or a centre by a few units.
void ExpectPlacedNear(const Placed& actual, const Placed& expected, int tolerance = 3)
{
    EXPECT_NEAR(actual.centre.x, expected.centre.x, tolerance);
    EXPECT_NEAR(actual.centre.y, expected.centre.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
    // Truncation affects coordinates only, so the angle gets no tolerance beyond float rounding.
    EXPECT_FLOAT_EQ(actual.angle, expected.angle);
}

// A line's end points as the page shows them: turned by its angle about the
// centre of its rectangle.
std::vector<FlPoint> EndsOnPage(CFLTrackerLine& line)
{
    // The vector needs both elements before the call, because GetEndPoints writes through their
    // addresses.
    std::vector<FlPoint> ends(2);
    line.GetEndPoints(&ends[0], &ends[1]);
    // The line's own rectangle supplies the pivot. Without this turn the ends of a line at 90
    // degrees would be compared where they lay before turning.
    const FlPoint c = GetRectCenter(RectOf(line));
    RotatePoints(ends, AngleOf(line), c.x, c.y);
    return ends;
}

void ExpectPointNear(FlPoint actual, FlPoint expected, int tolerance = 3)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Returns a copy of the list, so a caller can keep it while the frame gains or loses members. The
// pointers in it own nothing.
std::vector<CFLAbstractTracker*> MembersOf(const CFLTrackerLayoutFrame& frame)
{
    // Starting from null lets a frame that hands out no list count as one without members.
    const std::vector<CFLAbstractTracker*>* members = nullptr;
    frame.GetPhotoFrames(&members);
    return members ? *members : std::vector<CFLAbstractTracker*>{};
}

// A tracker that will not belong to a layout frame.
class AloofTracker : public TestTracker {
public:
    AloofTracker() : TestTracker(1000, 1000, 2000, 2000) {}
    // Refusing here must be enough to keep the tracker out: AddPhotoFrame has to respect the
    // answer and leave its list alone.
    bool AssociateLayoutFrame(CFLAbstractTracker*) override { return false; }
};

// Base of the tests that need a frame with an item and a context. The inherited fixture supplies
// the controller, the context and the view.
class LayoutFrameTest : public TrackerViewFixture {
protected:
    // A layout frame over the page, its picture from a frame file, in the
    // test controller's context as its page would give it.
    static std::unique_ptr<CFLTrackerLayoutFrame> MakeFrame(const std::vector<PhotoWindowRect>& windows = {},
                                                            const FlRect& r = kPage)
    {
        // The windows often come from a temporary that dies with the call, yet tests read them
        // back later, so the frame has to keep its own copy.
        auto frame = std::make_unique<CFLTrackerLayoutFrame>(r.left, r.top, r.right, r.bottom, &windows);
        // The item is needed for mirroring: a frame without one cannot store a flip word, and
        // ApplyFlip then refuses.
        frame->SetItem(std::make_unique<CFLItemLayoutframe>(nullptr, "frame.dnf"));
        frame->SetContext(fltest::LivingTrackerContext());
        return frame;
    }

    // Puts the trackers on the current page, bottom first, in its context;
    // the page does not own them.
    void PlaceOnPage(const std::vector<CFLAbstractTracker*>& trackers)
    {
        ItemArray* array = nullptr;
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on with the
        // page as it was.
        ASSERT_EQ(controller_->GetCurrentItemArray(&array), 1);
        for (CFLAbstractTracker* tracker : trackers)
            tracker->SetContext(Context());
        // The whole list is replaced, so a call with an empty list clears the page. Tests do that
        // at their end, because the page would otherwise keep pointers to locals that are gone.
        array->assign(trackers.begin(), trackers.end());
    }
};

// A window and a photo frame in it, 6000 wide and 4000 high, upright, centred
// on (5000, 5000); and a level line 6000 long at y 20000.
constexpr PhotoWindowRect kWindow{2000, 3000, 8000, 7000, 0};

// --- construction --------------------------------------------------------------

TEST_F(LayoutFrameTest, IsALayoutFrameWithSizeHandlesOnlyAndRedOutlines)
{
    auto frame = MakeFrame({kWindow});
    EXPECT_EQ(frame->GetTypeCode(), kTrackerLayoutFrame);
    EXPECT_EQ(frame->GetHandleMask(), kHandleMaskLayoutFrame);
    // The kinds are compared in order and in number: clockwise from the top left, so an additional
    // handle of another kind would fail the test as well.
    std::vector<int> kinds;
    for (const auto& [kind, box] : HandleBoxes(*frame))
        kinds.push_back(kind);
    EXPECT_EQ(kinds, (std::vector<int>{kHandleTopLeft, kHandleTop, kHandleTopRight, kHandleRight,
                                       kHandleBottomRight, kHandleBottom, kHandleBottomLeft, kHandleLeft}));
    ColorRGB outline;
    ColorRGB primary;
    frame->GetOutlineColor(&outline);
    frame->GetPrimaryOutlineColor(&primary);
    EXPECT_EQ(outline, (ColorRGB{255, 0, 0}));
    EXPECT_EQ(primary, (ColorRGB{255, 0, 0}));
    EXPECT_EQ(frame->GetPhotoWindowRects(), std::vector<PhotoWindowRect>{kWindow});
    // A frame built without a window list reports an empty one. The unnamed frame lives until the
    // end of the statement, long enough for the size to be read.
    EXPECT_EQ(CFLTrackerLayoutFrame(0, 0, 10, 10).GetPhotoWindowRects().size(), 0u);
    // Of must find the member interface from a plain tracker pointer; the cast gives the address
    // of that same base part for comparison.
    EXPECT_EQ(LayoutFrameMembers::Of(frame.get()), static_cast<LayoutFrameMembers*>(frame.get()));

    // It belongs to no other frame and turns about no pivot.
    CFLTrackerLayoutFrame other(0, 0, 100, 100);
    EXPECT_FALSE(frame->AssociateLayoutFrame(&other));
    EXPECT_EQ(frame->GetLayoutFrame(), nullptr);
    // Clearing reports success even though there was no link to clear.
    EXPECT_EQ(frame->ClearLayoutFrame(), 1);
    EXPECT_FALSE(frame->IsAssociated());
    EXPECT_FALSE(frame->RotateAbout(90, 0, 0, true));
    EXPECT_EQ(AngleOf(*frame), 0.0f);
}

// At a quarter turn the frame's horizontal axis lies along the page's vertical one, so the two
// flip bits change places; at 0 and 180 they stay. Full circles drop out: 450 degrees counts as
// 90, so horizontal becomes vertical. With both bits or neither set, the exchange changes nothing.
TEST_F(LayoutFrameTest, MapFlipToAngleTradesTheBitsAtQuarterTurns)
{
    struct Case {
        int word;
        float angle;
        int mapped;
    };
    const Case cases[] = {
        {kFlipHorizontal, 0, kFlipHorizontal},
        {kFlipHorizontal, 90, kFlipVertical},
        {kFlipVertical, 270, kFlipHorizontal},
        {kFlipHorizontal | kFlipVertical, 90, kFlipHorizontal | kFlipVertical},
        {kFlipVertical, 180, kFlipVertical},
        {kFlipHorizontal, 450, kFlipVertical},
        {kFlipNone, 90, kFlipNone},
    };
    for (const Case& c : cases) {
        // Reset for each case, so a call that wrote nothing cannot pass on the result of the case
        // before.
        int mapped = 0;
        EXPECT_TRUE(CFLTrackerLayoutFrame::MapFlipToAngle(c.word, c.angle, &mapped));
        EXPECT_EQ(mapped, c.mapped) << c.word << " at " << c.angle;
    }
    int mapped = 0;
    // An infinite angle cannot be reduced to a quarter turn, so the call has to report failure.
    EXPECT_FALSE(CFLTrackerLayoutFrame::MapFlipToAngle(kFlipHorizontal, std::numeric_limits<float>::infinity(),
                                                       &mapped));
}

// --- members ---------------------------------------------------------------------

TEST_F(LayoutFrameTest, AMemberIsListedOnceAndOnlyMembersCanLeave)
{
    // Declared before the photo frames, the frame is destroyed after them; each listed member then
    // takes itself off a frame that still exists.
    auto frame = MakeFrame();
    CFLTrackerPhotoFrame photo(1000, 1000, 3000, 3000);
    CFLTrackerPhotoFrame stranger(5000, 5000, 7000, 7000);

    // Adding links both ways: the frame lists the member, and the member names the frame and
    // counts as associated. The checks below look at both sides.
    EXPECT_EQ(frame->AddPhotoFrame(&photo), kCmdOk);
    EXPECT_EQ(frame->AddPhotoFrame(&photo), kCmdAssociationRefused);
    EXPECT_EQ(MembersOf(*frame), (std::vector<CFLAbstractTracker*>{&photo}));
    EXPECT_TRUE(frame->HasPhotoFrame(&photo));
    EXPECT_EQ(photo.GetLayoutFrame(), frame.get());
    EXPECT_TRUE(photo.IsAssociated());

    // A tracker that is not in the list and a null pointer give different results, so a command
    // can tell them apart. None of these failed calls may alter the list.
    EXPECT_EQ(frame->RemovePhotoFrame(&stranger, true), kCmdNotAssociated);
    EXPECT_EQ(frame->RemovePhotoFrame(nullptr, true), kCmdMissing);
    EXPECT_EQ(frame->AddPhotoFrame(nullptr), kCmdMissing);
    EXPECT_EQ(MembersOf(*frame).size(), 1u);
}

TEST_F(LayoutFrameTest, GuidesLayoutFramesAndTrackersThatRefuseAreNotTaken)
{
    auto frame = MakeFrame();
    CFLTrackerGuide guide(5000, kGuideVertical, fltest::LivingTrackerContext());
    // Makes sure the refusal below is tested on something that the code really regards as a guide.
    ASSERT_TRUE(IsGuideTracker(guide.GetTypeCode()));
    CFLTrackerLayoutFrame otherFrame(0, 0, 21000, 29700);
    AloofTracker aloof;
    // The element type is spelled out because the three pointers have different types, from which
    // no common list type could be deduced.
    for (CFLAbstractTracker* tracker : std::vector<CFLAbstractTracker*>{&guide, &otherFrame, &aloof}) {
        // The result is the same whether the frame turns the tracker down or the tracker refuses.
        // A refused tracker must not be left half linked, so its own side is checked too.
        EXPECT_EQ(frame->AddPhotoFrame(tracker), kCmdAssociationRefused) << tracker->GetTypeCode();
        EXPECT_FALSE(tracker->IsAssociated());
        EXPECT_EQ(tracker->GetLayoutFrame(), nullptr);
    }
    EXPECT_TRUE(MembersOf(*frame).empty());
    EXPECT_EQ(frame->AddPhotoFrames({&guide, &aloof}), kCmdAssociationRefused);
}

// Naming a frame and being associated with it are separate states. Removal with notice ends both;
// removal without notice ends only the association and keeps the reference.
TEST_F(LayoutFrameTest, RemovingWithoutNoticeLeavesTheMemberNamingTheFrame)
{
    auto frame = MakeFrame();
    CFLTrackerPhotoFrame a(1000, 1000, 3000, 3000);
    CFLTrackerPhotoFrame b(4000, 1000, 6000, 3000);
    CFLTrackerPhotoFrame c(7000, 1000, 9000, 3000);
    ASSERT_EQ(frame->AddPhotoFrames({&a, &b, &c}), kCmdOk);

    // Without notice the member keeps its reference, so that undo can add it
    // back; it is no longer associated.
    EXPECT_EQ(frame->RemovePhotoFrame(&b, false), kCmdOk);
    EXPECT_EQ(b.GetLayoutFrame(), frame.get());
    EXPECT_FALSE(b.IsAssociated());
    EXPECT_EQ(MembersOf(*frame), (std::vector<CFLAbstractTracker*>{&a, &c}));

    // One of the two is still listed, which is enough for the batch to succeed although b left
    // earlier. When neither is listed any more, the same call gives kCmdNotAssociated.
    EXPECT_EQ(frame->RemovePhotoFrames({&a, &b}, true), kCmdOk);
    EXPECT_EQ(a.GetLayoutFrame(), nullptr);
    EXPECT_FALSE(a.IsAssociated());
    EXPECT_EQ(MembersOf(*frame), (std::vector<CFLAbstractTracker*>{&c}));
    EXPECT_EQ(frame->RemovePhotoFrames({&a, &b}, true), kCmdNotAssociated);
}

TEST_F(LayoutFrameTest, AFreedFrameUnlinksTheMembersThatStillNameIt)
{
    CFLTrackerPhotoFrame kept(1000, 1000, 3000, 3000);
    CFLTrackerPhotoFrame movedOn(4000, 1000, 6000, 3000);
    CFLTrackerPhotoFrame letGo(7000, 1000, 9000, 3000);
    CFLTrackerLayoutFrame other(0, 0, 21000, 29700);
    auto frame = MakeFrame();
    ASSERT_EQ(frame->AddPhotoFrames({&kept, &movedOn, &letGo}), kCmdOk);
    // Taken by another frame without leaving this one's list, as a layout-frame
    // replacement does.
    ASSERT_TRUE(movedOn.AssociateLayoutFrame(&other));
    // Let go without notice: it still names the frame, for undo.
    ASSERT_EQ(frame->RemovePhotoFrame(&letGo, false), kCmdOk);

    // The list alone is not a sufficient guide for the destructor. It has to clear letGo, which is
    // off the list but still names the frame, and leave movedOn alone, which is on the list but
    // names another frame by now.
    frame.reset();
    EXPECT_EQ(kept.GetLayoutFrame(), nullptr);
    EXPECT_FALSE(kept.IsAssociated());
    EXPECT_EQ(letGo.GetLayoutFrame(), nullptr) << "no member may name a freed frame";
    EXPECT_EQ(movedOn.GetLayoutFrame(), &other);
    EXPECT_TRUE(movedOn.IsAssociated());
}

TEST_F(LayoutFrameTest, AMemberFreedFirstLeavesTheList)
{
    auto frame = MakeFrame();
    auto first = std::make_unique<CFLTrackerPhotoFrame>(1000, 1000, 3000, 3000);
    CFLTrackerPhotoFrame second(4000, 1000, 6000, 3000);
    ASSERT_EQ(frame->AddPhotoFrames({first.get(), &second}), kCmdOk);

    // The dying member has to remove itself; otherwise the list would keep its address and the
    // following Offset would move freed memory.
    first.reset();
    EXPECT_EQ(MembersOf(*frame), (std::vector<CFLAbstractTracker*>{&second}));
    // Moving and repainting reach only the member that is left.
    EXPECT_EQ(frame->Offset(100, 0), kCmdOk);
    EXPECT_EQ(RectOf(second), (FlRect{4100, 1000, 6100, 3000}));
}

TEST_F(LayoutFrameTest, DeleteChildrenFreesOnlyTheClonesACopyOwns)
{
    auto frame = MakeFrame();
    // The result tells whether something was freed: 0 when the frame owns no clones, 1 when it
    // did.
    EXPECT_EQ(frame->DeleteChildren(), 0);
    CFLTrackerPhotoFrame photo(1000, 1000, 3000, 3000);
    std::unique_ptr<CFLAbstractTracker> caption;
    // The caption hangs on the photo frame as its linked tracker and is not a member itself, which
    // is why the list below holds two trackers and not three.
    ASSERT_NE(photo.CreateCaption(&caption), nullptr);
    CFLTrackerLine line(1000, 20000, 5000, 20000);
    ASSERT_EQ(frame->AddPhotoFrames({&photo, &line}), kCmdOk);

    // The page's members are not the frame's to free.
    EXPECT_EQ(frame->DeleteChildren(), 0);
    EXPECT_EQ(MembersOf(*frame).size(), 2u);

    std::unique_ptr<CFLAbstractTracker> copy = frame->Clone(1);
    ASSERT_NE(copy, nullptr);
    auto& copyFrame = dynamic_cast<CFLTrackerLayoutFrame&>(*copy);
    // Clone(1) made these members, so here they are the copy's to free. Their entries must go as
    // well, or the second call would free them again.
    EXPECT_EQ(copyFrame.DeleteChildren(), 1);
    EXPECT_TRUE(MembersOf(copyFrame).empty());
    EXPECT_EQ(copyFrame.DeleteChildren(), 0);
    // Nothing freed is touched again: the sanitizers watch the rest.
    UseView();
    std::vector<RedrawArea> areas;
    // Collecting the areas walks the member list, so a pointer left in it after DeleteChildren
    // would be followed here.
    EXPECT_TRUE(copy->GetInvalidRects(&areas));
    copy->UpdateHandles();
    copy.reset();
    // Freeing the clones and then the copy must not reach back to the trackers they were cloned
    // from.
    EXPECT_EQ(MembersOf(*frame), (std::vector<CFLAbstractTracker*>{&photo, &line}));
}

TEST_F(LayoutFrameTest, ACopyDiscardedOrFreedInAnyOrderLeavesNothingDangling)
{
    // Whichever of the copy, its member clones and their captions goes first,
    // the others forget it; the sanitizers see a freed one touched or one
    // left behind.
    enum class Order { CopyFirst, MembersFirst, CaptionsFirst, Discarded };
    for (Order order : {Order::CopyFirst, Order::MembersFirst, Order::CaptionsFirst, Order::Discarded}) {
        SCOPED_TRACE(static_cast<int>(order));
        auto frame = MakeFrame();
        CFLTrackerPhotoFrame photo(1000, 1000, 3000, 3000);
        std::unique_ptr<CFLAbstractTracker> caption;
        ASSERT_NE(photo.CreateCaption(&caption), nullptr);
        CFLTrackerLine line(1000, 20000, 5000, 20000);
        ASSERT_EQ(frame->AddPhotoFrames({&photo, &line}), kCmdOk);
        std::unique_ptr<CFLAbstractTracker> copy = frame->Clone(1);
        ASSERT_NE(copy, nullptr);
        if (order == Order::Discarded) {
            // The clones have not been handed over, so the copy's destructor has to free them
            // together with the caption.
            copy.reset();
            continue;
        }
        std::vector<std::unique_ptr<CFLAbstractTracker>> brought;
        // Ownership passes to the vector, while the links stay: the clones still name the copy as
        // their frame. A caption follows its photo frame directly, so two members yield three
        // entries, in the order photo frame, caption, line.
        LayoutFrameMembers::Of(copy.get())->HandOverMembers(&brought);
        ASSERT_EQ(brought.size(), 3u) << "the photo frame, its caption and the line";
        EXPECT_EQ(brought[1].get(), brought[0]->GetLinkedTracker());
        EXPECT_EQ(brought[0]->GetLayoutFrame(), copy.get());
        EXPECT_EQ(copy->DeleteChildren(), 0) << "handed over";
        if (order == Order::CopyFirst) {
            // The clones outlive their frame here, so its destructor must clear their links
            // although it no longer owns them.
            copy.reset();
            EXPECT_EQ(brought[0]->GetLayoutFrame(), nullptr);
            EXPECT_FALSE(brought[2]->IsAssociated());
        } else if (order == Order::CaptionsFirst) {
            // The photo frame must forget its caption at once, or its own destruction below would
            // follow a dangling link.
            brought[1].reset();
            EXPECT_EQ(brought[0]->GetLinkedTracker(), nullptr);
        }
        // For MembersFirst this is the first release: the caption is still alive and loses its
        // photo frame. The vector frees the caption at the end of the pass, before the copy goes.
        brought[0].reset();
        brought[2].reset();
        // The copy is still alive in every order but CopyFirst. Its list must have emptied itself
        // as the clones died, and Offset would touch them if it had not.
        if (copy) {
            EXPECT_EQ(MembersOf(dynamic_cast<CFLTrackerLayoutFrame&>(*copy)).empty(), true);
            copy->Offset(100, 0);
        }
    }
}

// --- moving, scaling and repainting ------------------------------------------------

TEST_F(LayoutFrameTest, MovingTakesWindowsAndMembersAlong)
{
    auto frame = MakeFrame({kWindow});
    CFLTrackerPhotoFrame photo(2000, 3000, 8000, 7000);
    photo.SetContext(Context());
    ASSERT_EQ(frame->AddPhotoFrame(&photo), kCmdOk);

    // The move takes the frame's own top edge to -200, above the page, and is still allowed: the
    // photo frame stays inside, from 2500 to 8500 across.
    EXPECT_TRUE(frame->CanOffset(500, -200));
    EXPECT_EQ(frame->Offset(500, -200), kCmdOk);
    EXPECT_EQ(RectOf(*frame), (FlRect{500, -200, 21500, 29500}));
    EXPECT_EQ(frame->GetPhotoWindowRects(), (std::vector<PhotoWindowRect>{{2500, 2800, 8500, 6800, 0}}));
    EXPECT_EQ(RectOf(photo), (FlRect{2500, 2800, 8500, 6800}));

    // A member that would leave the page holds the frame back.
    CFLTrackerPhotoFrame nearEdge(100, 100, 400, 400);
    nearEdge.SetContext(Context());
    ASSERT_EQ(frame->AddPhotoFrame(&nearEdge), kCmdOk);
    // The frame would go back from 500 to 0 and the first photo frame from 2500 to 2000. Only
    // nearEdge fails, whose left side would go from 100 to -400.
    EXPECT_FALSE(frame->CanOffset(-500, 0));
}

TEST_F(LayoutFrameTest, ScalingMapsWindowsAndMembersWhateverTheJobSaysOfTheSize)
{
    auto frame = MakeFrame({kWindow});
    CFLTrackerPhotoFrame photo(2000, 3000, 8000, 7000);
    ASSERT_EQ(frame->AddPhotoFrame(&photo), kCmdOk);

    // Twice the page is more than the job accepts of an item.
    ASSERT_TRUE(frame->Scale(2.0, 2.0, true, false, true, false));
    // Factors apply from the origin of the page, not from each item's centre: the window's corner
    // (2000, 3000) goes to (4000, 6000) and its far corner (8000, 7000) to (16000, 14000).
    EXPECT_EQ(RectOf(*frame), (FlRect{0, 0, 42000, 59400}));
    EXPECT_EQ(frame->GetPhotoWindowRects(), (std::vector<PhotoWindowRect>{{4000, 6000, 16000, 14000, 0}}));
    EXPECT_EQ(RectOf(photo), (FlRect{4000, 6000, 16000, 14000}));

    // A factor of zero would flatten everything beyond recovery. It is refused before the first
    // change, so frame and member both keep the doubled size.
    EXPECT_FALSE(frame->Scale(0.0, 1.0, true, false, true, false));
    EXPECT_EQ(RectOf(*frame), (FlRect{0, 0, 42000, 59400}));
    EXPECT_EQ(RectOf(photo), (FlRect{4000, 6000, 16000, 14000}));
}

TEST_F(LayoutFrameTest, InvalidRectsAreTheFramesThenTheMembers)
{
    UseView();
    auto frame = MakeFrame();
    CFLTrackerPhotoFrame photo(2000, 3000, 8000, 7000);
    photo.SetContext(Context());
    // Measured before the photo frame joins, so this holds the frame's areas alone and can be told
    // from the member's below.
    std::vector<RedrawArea> own;
    ASSERT_TRUE(frame->GetInvalidRects(&own));
    std::vector<RedrawArea> photos;
    ASSERT_TRUE(photo.GetInvalidRects(&photos));
    ASSERT_EQ(frame->AddPhotoFrame(&photo), kCmdOk);

    // An entry is put in first to show that the call appends to the caller's list instead of
    // clearing it.
    std::vector<RedrawArea> areas{{1, 2, 3, 4, RedrawArea::kItem}};
    ASSERT_TRUE(frame->GetInvalidRects(&areas));
    std::vector<RedrawArea> expected{{1, 2, 3, 4, RedrawArea::kItem}};
    expected.insert(expected.end(), own.begin(), own.end());
    expected.insert(expected.end(), photos.begin(), photos.end());
    EXPECT_EQ(areas, expected);
}

// --- turning ---------------------------------------------------------------------

TEST_F(LayoutFrameTest, OnlyRightAnglesAreTaken)
{
    auto frame = MakeFrame({kWindow});
    CFLTrackerPhotoFrame photo(2000, 3000, 8000, 7000);
    ASSERT_EQ(frame->AddPhotoFrame(&photo), kCmdOk);
    struct Case {
        float degrees;
        bool relative;
    };
    // An angle that is not a number compares unequal to everything, so it needs its own case
    // beside the plain oblique angles.
    const Case refused[] = {{45, false}, {45, true}, {100, false}, {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Case& c : refused) {
        // Refusal has to come before any change. A frame left upright with members already turned
        // would no longer fit its windows.
        EXPECT_FALSE(frame->Rotate(c.degrees, c.relative)) << c.degrees;
        EXPECT_EQ(RectOf(*frame), kPage);
        EXPECT_EQ(AngleOf(*frame), 0.0f);
        EXPECT_EQ(frame->GetPhotoWindowRects(), std::vector<PhotoWindowRect>{kWindow});
        EXPECT_EQ(RectOf(photo), (FlRect{2000, 3000, 8000, 7000}));
        EXPECT_EQ(AngleOf(photo), 0.0f);
    }
}

TEST_F(LayoutFrameTest, TurningToNinetyFitsThePageAndScalesTheContents)
{
    auto frame = MakeFrame({kWindow});
    CFLTrackerPhotoFrame photo(2000, 3000, 8000, 7000);
    CFLTrackerLine line(2000, 20000, 8000, 20000);
    ASSERT_EQ(frame->AddPhotoFrames({&photo, &line}), kCmdOk);

    ASSERT_TRUE(frame->Rotate(90, false));
    // The stored rectangle is unturned: 29700 wide and 21000 high about the centre (10500, 14850),
    // so left is 10500 - 14850 = -4350 and top 14850 - 10500 = 4350. Turned by 90 degrees it
    // covers the page exactly.
    EXPECT_EQ(RectOf(*frame), (FlRect{-4350, 4350, 25350, 25350}));
    EXPECT_EQ(AngleOf(*frame), 90.0f);

    // Turned a quarter about the page's centre (10500, 14850), then scaled by
    // 21000 / 29700 across and 29700 / 21000 down: the centre (5000, 5000)
    // goes to (17464, 7071), the 6000 x 4000 rectangle stands 2828 wide and
    // 8485 high.
    const Placed turned{{17464, 7071}, 8485, 2828, 90};
    ASSERT_EQ(frame->GetPhotoWindowRects().size(), 1u);
    ExpectPlacedNear(PlacedOf(frame->GetPhotoWindowRects()[0]), turned);
    // Window and photo frame began with the same rectangle and must go through the same mapping,
    // or the picture would slip out of its opening.
    ExpectPlacedNear(PlacedOf(photo), turned);
    // The level line at y 20000 stands upright at x 6858 from y 2829 down to
    // 11314.
    const std::vector<FlPoint> ends = EndsOnPage(line);
    ExpectPointNear(ends[0], {6858, 2829});
    ExpectPointNear(ends[1], {6858, 11314});
    // The members' handles follow them.
    EXPECT_EQ(HandleBoxes(photo).at(kHandleTopLeft), HandleBoxes(*photo.Clone(0)).at(kHandleTopLeft));

    // The way back applies the inverse scaling. The frame is compared exactly, but its contents
    // only within the tolerance, since their coordinates were truncated twice.
    ASSERT_TRUE(frame->Rotate(0, false));
    EXPECT_EQ(RectOf(*frame), kPage);
    EXPECT_EQ(AngleOf(*frame), 0.0f);
    const Placed upright = PlacedOf(kWindow);
    ExpectPlacedNear(PlacedOf(frame->GetPhotoWindowRects()[0]), upright);
    ExpectPlacedNear(PlacedOf(photo), upright);
    const std::vector<FlPoint> back = EndsOnPage(line);
    ExpectPointNear(back[0], {2000, 20000});
    ExpectPointNear(back[1], {8000, 20000});
}

TEST_F(LayoutFrameTest, TurnsAreTakenRelativelyAndAroundTheFullCircle)
{
    auto frame = MakeFrame({kWindow});
    // A half turn keeps the page's proportions, so nothing is scaled and the sides stay 6000 by
    // 4000; hence the tighter tolerance of 1.
    ASSERT_TRUE(frame->Rotate(180, true));
    EXPECT_EQ(RectOf(*frame), kPage);
    EXPECT_EQ(AngleOf(*frame), 180.0f);
    // A half turn puts the window's centre opposite the page's centre.
    ExpectPlacedNear(PlacedOf(frame->GetPhotoWindowRects()[0]), {{16000, 24700}, 6000, 4000, 180}, 1);

    ASSERT_TRUE(frame->Rotate(90, true));
    EXPECT_EQ(AngleOf(*frame), 270.0f);
    EXPECT_EQ(RectOf(*frame), (FlRect{-4350, 4350, 25350, 25350}));
    // 270 and 90 make 360, which must be stored as 0. Otherwise the frame would look upright but
    // carry another angle.
    ASSERT_TRUE(frame->Rotate(90, true));
    EXPECT_EQ(AngleOf(*frame), 0.0f);
    EXPECT_EQ(RectOf(*frame), kPage);
    ExpectPlacedNear(PlacedOf(frame->GetPhotoWindowRects()[0]), PlacedOf(kWindow));
}

TEST_F(LayoutFrameTest, WithoutAPageSizeOrWithAFlatFrameNothingTurnsOrMirrors)
{
    struct Case {
        const char* name;
        FlRect frame;
        bool closeJob;
    };
    const Case cases[] = {
        {"no width", {0, 0, 0, 29700}, false},
        {"no height", {0, 5000, 21000, 5000}, false},
        {"no job", kPage, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing the job cannot be undone within the loop, so this case has to stay the last in
        // the table.
        if (c.closeJob)
            controller_->CloseJob();
        auto frame = MakeFrame({kWindow}, c.frame);
        CFLTrackerPhotoFrame photo(2000, 3000, 8000, 7000);
        ASSERT_EQ(frame->AddPhotoFrame(&photo), kCmdOk);

        EXPECT_FALSE(frame->Rotate(90, false));
        EXPECT_FALSE(frame->ApplyFlip(kFlipHorizontal));
        EXPECT_EQ(RectOf(*frame), c.frame);
        EXPECT_EQ(AngleOf(*frame), 0.0f);
        // Starts at a value that is no flip word, so the comparison also shows that GetFlip wrote
        // something.
        int flip = -1;
        frame->GetFlip(&flip);
        EXPECT_EQ(flip, kFlipNone);
        EXPECT_EQ(frame->GetPhotoWindowRects(), std::vector<PhotoWindowRect>{kWindow});
        EXPECT_EQ(RectOf(photo), (FlRect{2000, 3000, 8000, 7000}));
        EXPECT_EQ(AngleOf(photo), 0.0f);
    }
}

// --- mirroring -------------------------------------------------------------------

TEST_F(LayoutFrameTest, AHorizontalFlipAtNinetyMirrorsTheMembersVertically)
{
    auto frame = MakeFrame({kWindow});
    CFLTrackerPhotoFrame photo(2000, 3000, 8000, 7000);
    // A slanted line, because mirroring has to reverse its slope, which a level line could not
    // show.
    CFLTrackerLine line(2000, 20000, 8000, 26000);
    ASSERT_EQ(frame->AddPhotoFrames({&photo, &line}), kCmdOk);
    ASSERT_TRUE(frame->Rotate(90, false));
    // The state after the turn is recorded as the starting point, so rounding from the turn does
    // not count against the mirroring.
    const Placed window = PlacedOf(frame->GetPhotoWindowRects()[0]);
    const Placed placed = PlacedOf(photo);
    const std::vector<FlPoint> ends = EndsOnPage(line);

    ASSERT_TRUE(frame->ApplyFlip(kFlipHorizontal));
    int flip = 0;
    frame->GetFlip(&flip);
    // The frame keeps the word as it was asked for, horizontal, although at 90 degrees the
    // mirroring runs down the page. The mapping affects only the geometry.
    EXPECT_EQ(flip, kFlipHorizontal);
    EXPECT_EQ(RectOf(*frame), (FlRect{-4350, 4350, 25350, 25350}));
    // Mirrored about the frame's centre line y = 14850: across the page's
    // height, each turned the other way round.
    const auto mirroredY = [](const Placed& p) {
        // Mirroring one axis reverses the sense of rotation: 90 becomes 360 - 90 = 270. The sides
        // stay as they are, and a centre at y 7071 goes to 29700 - 7071 = 22629.
        return Placed{{p.centre.x, 2 * 14850 - p.centre.y}, p.width, p.height, 270};
    };
    ExpectPlacedNear(PlacedOf(frame->GetPhotoWindowRects()[0]), mirroredY(window), 1);
    ExpectPlacedNear(PlacedOf(photo), mirroredY(placed), 1);
    const std::vector<FlPoint> mirroredEnds = EndsOnPage(line);
    // Each end is mirrored by itself, so the line's start remains its start and the direction
    // survives.
    ExpectPointNear(mirroredEnds[0], {ends[0].x, 2 * 14850 - ends[0].y});
    ExpectPointNear(mirroredEnds[1], {ends[1].x, 2 * 14850 - ends[1].y});
}

TEST_F(LayoutFrameTest, FlippingAnAxisTwiceRestoresTheWindows)
{
    // The second window is already turned, so the cases also cover angles that mirroring has to
    // change and bring back.
    const std::vector<PhotoWindowRect> windows{kWindow, {12000, 15000, 16000, 22000, 90}};
    struct Case {
        const char* name;
        float angle;
        int word;
    };
    const Case cases[] = {
        {"horizontal, upright", 0, kFlipHorizontal},
        {"vertical, upright", 0, kFlipVertical},
        {"horizontal, at 90", 90, kFlipHorizontal},
        {"both, at 270", 270, kFlipHorizontal | kFlipVertical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = MakeFrame(windows);
        ASSERT_TRUE(frame->Rotate(c.angle, false));
        const std::vector<PhotoWindowRect> before = frame->GetPhotoWindowRects();
        ASSERT_TRUE(frame->ApplyFlip(c.word));
        // Without this check a flip that did nothing at all would pass the test.
        EXPECT_NE(frame->GetPhotoWindowRects(), before);
        ASSERT_TRUE(frame->ApplyFlip(kFlipNone));
        // Going back to no flip mirrors the same axes once more. Compared exactly, with no
        // tolerance: mirroring must not lose a unit.
        EXPECT_EQ(frame->GetPhotoWindowRects(), before);
    }
}

TEST_F(LayoutFrameTest, AFlipMirrorsOnlyTheAxesItChanges)
{
    const PhotoWindowRect turned{12000, 15000, 16000, 22000, 90};
    auto frame = MakeFrame({kWindow, turned});

    // Asking for the flip the frame already shows changes nothing.
    ASSERT_TRUE(frame->ApplyFlip(kFlipNone));
    EXPECT_EQ(frame->GetPhotoWindowRects(), (std::vector<PhotoWindowRect>{kWindow, turned}));

    // Both axes at once are a half turn: the angles stay.
    ASSERT_TRUE(frame->ApplyFlip(kFlipHorizontal | kFlipVertical));
    // Across, 2000 to 8000 becomes 21000 - 8000 = 13000 to 21000 - 2000 = 19000. Down, 3000 to
    // 7000 becomes 29700 - 7000 = 22700 to 29700 - 3000 = 26700.
    EXPECT_EQ(frame->GetPhotoWindowRects(),
              (std::vector<PhotoWindowRect>{{13000, 22700, 19000, 26700, 0}, {5000, 7700, 9000, 14700, 90}}));

    // One axis turns them the other way round.
    ASSERT_TRUE(frame->ApplyFlip(kFlipHorizontal));
    // The horizontal bit was already set, so only the vertical one changes: y returns to 3000 to
    // 7000, while x stays at 13000 to 19000. The angle 90 becomes 270, and 0 stays 0.
    EXPECT_EQ(frame->GetPhotoWindowRects(),
              (std::vector<PhotoWindowRect>{{13000, 3000, 19000, 7000, 0}, {5000, 15000, 9000, 22000, 270}}));
}

TEST_F(LayoutFrameTest, AFrameThatCannotStoreTheWordMirrorsNothing)
{
    // Without its picture's item the frame takes no flip word.
    const std::vector<PhotoWindowRect> windows{kWindow};
    CFLTrackerLayoutFrame frame(0, 0, 21000, 29700, &windows);
    EXPECT_EQ(frame.SetFlip(kFlipHorizontal), 0);
    // Windows and flip word must change together. If the windows were mirrored without the word
    // being stored, the next flip would start from a wrong state.
    EXPECT_FALSE(frame.ApplyFlip(kFlipHorizontal));
    EXPECT_EQ(frame.GetPhotoWindowRects(), windows);
}

// --- hit testing -----------------------------------------------------------------

TEST_F(LayoutFrameTest, APhotoUnderAWindowIsHitThroughTheFrame)
{
    auto frame = MakeFrame({kWindow});
    CFLTrackerPhotoFrame photo(2000, 3000, 8000, 7000);
    TestTracker above(15000, 20000, 17000, 22000);
    PlaceOnPage({&photo, frame.get(), &above});

    // The photo frame is hit at this point, so the frame above has to report no hit and let the
    // search go on to it.
    EXPECT_EQ(photo.HitTest(5000, 5000, false), kHitBody);
    EXPECT_EQ(frame->HitTest(5000, 5000, false), kHitNone);
    EXPECT_TRUE(frame->IsTrackerBeneathHit(5000, 5000, false));
    // Nothing beneath: the frame is hit; what lies above does not count.
    EXPECT_EQ(frame->HitTest(12000, 12000, false), kHitBody);
    // This point lies inside the tracker above the frame. Only trackers lower in the page's order
    // can make the frame give way.
    EXPECT_EQ(frame->HitTest(16000, 21000, false), kHitBody);
    // Off the frame nothing is hit.
    EXPECT_EQ(frame->HitTest(22000, 12000, false), kHitNone);
    PlaceOnPage({});
}

TEST_F(LayoutFrameTest, AHandleOfASelectedFrameIsReportedAsTheBody)
{
    auto frame = MakeFrame();
    PlaceOnPage({frame.get()});
    frame->Select(true);
    // Establishes that a handle really lies at this point, so the body reported next is a choice
    // of HitTest and not a missed handle. The second point, (0, 14850), is the middle of the left
    // side.
    ASSERT_EQ(frame->HitHandle(21000, 29700), kHandleBottomRight);
    EXPECT_EQ(frame->HitTest(21000, 29700, true), kHitBody);
    EXPECT_EQ(frame->HitTest(0, 14850, true), kHitBody);
    PlaceOnPage({});
}

// --- snapshots ---------------------------------------------------------------------

TEST_F(LayoutFrameTest, NoSnapshotWhenAMemberMakesNone)
{
    auto frame = MakeFrame({kWindow});
    CFLTrackerPhotoFrame photo(2000, 3000, 8000, 7000);
    TestTracker plain(9000, 9000, 11000, 11000);  // it makes no snapshot
    ASSERT_EQ(frame->AddPhotoFrames({&photo, &plain}), kCmdOk);
    // One member without a snapshot is enough to give up the whole one, since restoring it would
    // bring back the frame but not that member.
    EXPECT_EQ(frame->CreateInfo(), nullptr);
}

TEST_F(LayoutFrameTest, ASnapshotBringsBackMembersThenFrameAndWindows)
{
    auto frame = MakeFrame({kWindow});
    CFLTrackerPhotoFrame photo(2000, 3000, 8000, 7000);
    CFLTrackerLine line(2000, 20000, 8000, 20000);
    CFLTrackerPhotoFrame other(12000, 3000, 15000, 6000);
    ASSERT_EQ(frame->AddPhotoFrames({&photo, &line, &other}), kCmdOk);

    std::unique_ptr<CFLInfo> info = frame->CreateInfo();
    ASSERT_NE(info, nullptr);
    const auto* snapshot = dynamic_cast<const CFLInfoTrackerLtFrm*>(info.get());
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->GetLayoutFrame(), frame.get());
    EXPECT_EQ(snapshot->GetRect(), kPage);
    EXPECT_EQ(snapshot->GetPhotoWindowRects(), std::vector<PhotoWindowRect>{kWindow});
    EXPECT_EQ(snapshot->GetMembers(), (std::vector<CFLAbstractTracker*>{&photo, &line, &other}));
    std::vector<CFLInfo*> memberInfos;
    snapshot->GetInfos(&memberInfos);
    // The snapshot holds one nested snapshot per member, beside the pointers to the members
    // themselves.
    EXPECT_EQ(memberInfos.size(), 3u);

    ASSERT_TRUE(frame->Rotate(90, false));
    ASSERT_TRUE(frame->ApplyFlip(kFlipVertical));
    // The association is the commands' business: a member let go since
    // stays out of the list, but its geometry comes back.
    ASSERT_EQ(frame->RemovePhotoFrame(&other, true), kCmdOk);

    EXPECT_TRUE(info->Restore());
    // Everything is compared exactly here, unlike after turning back: the stored values are put in
    // place, not calculated in reverse.
    EXPECT_EQ(RectOf(*frame), kPage);
    EXPECT_EQ(AngleOf(*frame), 0.0f);
    EXPECT_EQ(frame->GetPhotoWindowRects(), std::vector<PhotoWindowRect>{kWindow});
    EXPECT_EQ(RectOf(photo), (FlRect{2000, 3000, 8000, 7000}));
    EXPECT_EQ(AngleOf(photo), 0.0f);
    FlPoint start;
    FlPoint end;
    line.GetEndPoints(&start, &end);
    EXPECT_EQ(start, (FlPoint{2000, 20000}));
    EXPECT_EQ(end, (FlPoint{8000, 20000}));
    EXPECT_EQ(RectOf(other), (FlRect{12000, 3000, 15000, 6000}));
    EXPECT_EQ(MembersOf(*frame), (std::vector<CFLAbstractTracker*>{&photo, &line}));
    // The frame's handles are back on its rectangle.
    EXPECT_EQ(HandleBoxes(*frame), HandleBoxes(*frame->Clone(0)));

    // A plain rectangle snapshot is not a layout frame's.
    const CFLInfoTrackerRect plain(frame.get(), {0, 0, 100, 100}, 0);
    // The snapshot names this very frame but lacks windows and members. It must be refused as a
    // whole, without its rectangle being taken over.
    EXPECT_FALSE(frame->RestoreFromInfo(&plain));
    EXPECT_EQ(RectOf(*frame), kPage);
}

TEST_F(LayoutFrameTest, AfterARestoredTurnTheFlipMirrorsTheAxisItNamesAgain)
{
    auto frame = MakeFrame({kWindow});
    ASSERT_TRUE(frame->ApplyFlip(kFlipHorizontal));
    const std::vector<PhotoWindowRect> flipped = frame->GetPhotoWindowRects();
    // Taken while the frame is upright and already mirrored, so restoring has to return to a
    // flipped state and not to the initial one.
    const std::unique_ptr<CFLInfo> upright = frame->CreateInfo();
    ASSERT_TRUE(frame->Rotate(90, false));
    // The angle must come back along with the windows, because the next flip maps its bits by it.
    // Were 90 still in use, the horizontal flip would be undone down the page, and the window
    // would stay at x 13000 to 19000.
    ASSERT_TRUE(upright->Restore());

    // Undoing the flip at 0 degrees mirrors across the page again, not down
    // it.
    ASSERT_TRUE(frame->ApplyFlip(kFlipNone));
    EXPECT_EQ(frame->GetPhotoWindowRects(), std::vector<PhotoWindowRect>{kWindow});
    // Confirms that the first flip did move the window, so that the return to it means something.
    EXPECT_NE(flipped, std::vector<PhotoWindowRect>{kWindow});
}

// --- copies and drawing -----------------------------------------------------------

TEST_F(LayoutFrameTest, ACopyWithPhotoFramesBringsClonesOfThemAndTheirCaptions)
{
    auto frame = MakeFrame({kWindow});
    CFLTrackerPhotoFrame photo(2000, 3000, 8000, 7000);
    std::unique_ptr<CFLAbstractTracker> caption;
    ASSERT_NE(photo.CreateCaption(&caption), nullptr);
    CFLTrackerLine line(2000, 20000, 8000, 20000);
    ASSERT_EQ(frame->AddPhotoFrames({&photo, &line}), kCmdOk);

    // The argument decides about the members: 0 copies the frame with its windows alone, 1 also
    // clones what it contains.
    const std::unique_ptr<CFLAbstractTracker> plain = frame->Clone(0);
    ASSERT_NE(plain, nullptr);
    const auto& plainFrame = dynamic_cast<const CFLTrackerLayoutFrame&>(*plain);
    EXPECT_TRUE(MembersOf(plainFrame).empty());
    EXPECT_EQ(plainFrame.GetPhotoWindowRects(), std::vector<PhotoWindowRect>{kWindow});
    EXPECT_EQ(HandleBoxes(*plain), HandleBoxes(*frame));

    // The copy owns the clones it brought until it hands them over.
    const std::unique_ptr<CFLAbstractTracker> copy = frame->Clone(1);
    ASSERT_NE(copy, nullptr);
    const std::vector<CFLAbstractTracker*> clones = MembersOf(dynamic_cast<CFLTrackerLayoutFrame&>(*copy));
    ASSERT_EQ(clones.size(), 2u);
    for (CFLAbstractTracker* clone : clones) {
        // The clones must name the copy, not the frame they came from, or moving one frame would
        // disturb the other's contents.
        EXPECT_EQ(clone->GetLayoutFrame(), copy.get());
        EXPECT_TRUE(clone->IsAssociated());
    }
    EXPECT_NE(clones[0], &photo);
    EXPECT_EQ(RectOf(*clones[0]), RectOf(photo));
    EXPECT_EQ(clones[1]->GetTypeCode(), kTrackerLine);
    // The caption is reached through the cloned photo frame. It has to be a new one, since two
    // photo frames sharing a caption would both act on it.
    CFLAbstractTracker* captionCopy = clones[0]->GetLinkedTracker();
    ASSERT_NE(captionCopy, nullptr);
    EXPECT_NE(captionCopy, caption.get());
    EXPECT_EQ(MembersOf(*frame), (std::vector<CFLAbstractTracker*>{&photo, &line}));
    EXPECT_EQ(photo.GetLayoutFrame(), frame.get());
}

TEST_F(LayoutFrameTest, NoCopyWhenAMemberCannotBeCopied)
{
    class Uncopiable : public TestTracker {
    public:
        Uncopiable() : TestTracker(0, 0, 1000, 1000) {}
        // Stands for a member whose copying fails. It is added after the photo frame, so a clone
        // and its caption already exist when the failure comes.
        std::unique_ptr<CFLAbstractTracker> Clone(int) const override { return nullptr; }
    };
    auto frame = MakeFrame();
    CFLTrackerPhotoFrame photo(2000, 3000, 8000, 7000);
    std::unique_ptr<CFLAbstractTracker> caption;
    ASSERT_NE(photo.CreateCaption(&caption), nullptr);
    Uncopiable uncopiable;
    ASSERT_EQ(frame->AddPhotoFrames({&photo, &uncopiable}), kCmdOk);
    // The clones made before are freed (the sanitizers check).
    EXPECT_EQ(frame->Clone(1), nullptr);
    // Without members to clone there is nothing to fail, so the plain copy still succeeds.
    EXPECT_NE(frame->Clone(0), nullptr);
}

using LayoutFrameDrawingTest = ImageFrameFixture;

TEST_F(LayoutFrameDrawingTest, OutputDrawsAFullQualityCopy)
{
    // The picture has the proportions of the page, 210 to 297, and must be on disk before the item
    // is given its path.
    QImage picture = Filled(210, 297, QColor(0, 0, 200));
    const std::string path = WritePicture("frame.dnf", picture);
    CFLTrackerLayoutFrame frame(0, 0, 21000, 29700);
    frame.SetContext(Context());
    frame.SetItem(std::make_unique<CFLItemLayoutframe>(nullptr, path.c_str()));

    // Output is drawn before the frame has drawn itself in any other way, so a bitmap found in it
    // afterwards could only come from this call.
    EXPECT_EQ(frame.Draw(nullptr, &view_, kDrawForOutput), 1);
    // The copy decoded its own picture; the frame's own stays released.
    EXPECT_EQ(frame.GetImageBitmap(), nullptr);
    EXPECT_EQ(frame.Draw(nullptr, &view_, 0), 1);

    CFLTrackerLayoutFrame missing(0, 0, 21000, 29700);
    missing.SetContext(Context());
    // This name was never written to the directory. The string with the path lives only until the
    // end of the statement, so the item cannot rely on the pointer later.
    missing.SetItem(std::make_unique<CFLItemLayoutframe>(nullptr, dir_.filePath("missing.dnf").toStdString().c_str()));
    // Output has to report a picture that cannot be read, whereas the ordinary drawing below still
    // returns 1 for the same frame.
    EXPECT_EQ(missing.Draw(nullptr, &view_, kDrawForOutput), kCmdMissing);
    EXPECT_EQ(missing.Draw(nullptr, &view_, 0), 1);
}

}  // namespace
