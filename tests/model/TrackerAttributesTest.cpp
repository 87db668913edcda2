/*
 * Tests what trackers do with their items, shadows, links and members, mostly through TestTracker.
 * Apart from the stroke of a guide, an attribute can be set or read only when its bit is in the
 * item's mask, which a table of item kinds and attributes checks pair by pair. A shadow is an item
 * of its own beside the tracker's item and is drawn before it. Group items hold members they own
 * or merely name, and the tests follow ownership through adopting, cloning, handing over and
 * deleting, leaving double or missed frees for the sanitizers to report.
 */
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemGuide.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemLine.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/CFLItemText.h"
#include "model/records/AttributeMask.h"
#include "model/records/FlipWord.h"

#include "TestTracker.h"
#include "TrackerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// --- the attribute gate ----------------------------------------------------------

struct KindRow {
    const char* name;
    int type;
    std::function<CFLAbstractItem*()> make;  // null: a tracker without item
};

// Each row makes its item anew because SetItem takes ownership through a unique_ptr, and a kind is
// used once for each attribute. The last row has no item, so its mask is 0 and each attribute must
// be refused even though the type code says photo frame.
const KindRow kKindRows[] = {
    {"line", kTrackerLine, [] { return new CFLItemLine; }},
    {"guide", kTrackerVerticalGuide, [] { return new CFLItemGuide; }},
    {"figure", kTrackerFigure, [] { return new CFLItemFigure(kItemOval); }},
    {"text", kTrackerTextFrame, [] { return new CFLItemText; }},
    {"group", kTrackerGroup, [] { return new CFLItemGroup; }},
    {"photo", kTrackerPhotoFrame, [] { return new CFLItemPhoto(nullptr, "1"); }},
    {"clipart", kTrackerClipartFrame, [] { return new CFLItemClipart(nullptr, "/c.png"); }},
    {"layout frame", kTrackerLayoutFrame, [] { return new CFLItemLayoutframe(nullptr, "/f.dnf"); }},
    {"empty photo frame", kTrackerPhotoFrame, nullptr},
};

// One attribute: set a value other than the default, read it back, and tell
// whether what is stored is still the default.
struct AttributeOp {
    const char* name;
    int bit;
    std::function<int(CFLAbstractTracker&)> set;
    // Besides passing on the result, the getters in the table check the output argument, because
    // refusals differ: flip writes 0 over the marker 5, while fill, stroke and transparency leave
    // the caller's value alone.
    std::function<int(CFLAbstractTracker&)> get;  // answers the getter's result
    std::function<bool(CFLAbstractTracker&)> storedIsDefault;
};

StrokeAttr SomeStroke()
{
    StrokeAttr stroke;
    stroke.needStroke = 1;
    stroke.color = {1, 2, 3};
    stroke.thickness = 77;
    stroke.type = kStrokeDot;
    return stroke;
}

FillAttr SomeFill()
{
    FillAttr fill;
    fill.needFill = 1;
    fill.color = {9, 8, 7};
    return fill;
}

// dropShadow is on because a rebuild with it off ends with no shadow item at all; the other values
// are the defaults apart from offsetX.
ShadowAttr SomeShadow()
{
    ShadowAttr shadow = DefaultShadowAttr;
    shadow.dropShadow = 1;
    shadow.offsetX = 12;
    return shadow;
}

// Reads what is stored past the gate, by opening the gate on the item.
template <typename Read>
bool ReadOpen(CFLAbstractTracker& tracker, Read read)
{
    CFLAbstractItem* item = nullptr;
    tracker.GetItem(&item);
    if (!item)
        return true;  // nothing could have been stored past a closed gate
    // The result is taken while the gate is open, since the getters may be refused again once the
    // old mask is back. Putting it back leaves the tracker gated as before.
    const int mask = item->GetAttributeMask();
    item->SetAttributeMask(0x3FFFF);
    const bool result = read();
    item->SetAttributeMask(mask);
    return result;
}

const AttributeOp kOps[] = {
    {"fill", kAttrFill, [](CFLAbstractTracker& t) { return t.SetFill(SomeFill()); },
     [](CFLAbstractTracker& t) {
         FillAttr out = SomeFill();
         const int result = t.GetFill(&out);
         if (result == 0) {
             EXPECT_EQ(out, SomeFill());  // untouched
         }
         return result;
     },
     [](CFLAbstractTracker& t) {
         return ReadOpen(t, [&] {
             FillAttr out;
             t.GetFill(&out);
             return out == FillAttr{};
         });
     }},
    {"stroke", kAttrStroke, [](CFLAbstractTracker& t) { return t.SetStroke(SomeStroke()); },
     [](CFLAbstractTracker& t) {
         StrokeAttr out = SomeStroke();
         const int result = t.GetStroke(&out);
         if (result == 0) {
             EXPECT_EQ(out, SomeStroke());
         }
         return result;
     },
     [](CFLAbstractTracker& t) {
         return ReadOpen(t, [&] {
             StrokeAttr out;
             t.GetStroke(&out);
             return out == StrokeAttr{};
         });
     }},
    {"flip", kAttrFlip, [](CFLAbstractTracker& t) { return t.SetFlip(kFlipVertical); },
     [](CFLAbstractTracker& t) {
         int out = 5;
         const int result = t.GetFlip(&out);
         EXPECT_EQ(out, result == 1 ? int(kFlipVertical) : 0);  // a refusal writes 0
         return result;
     },
     [](CFLAbstractTracker& t) {
         return ReadOpen(t, [&] {
             int out = 5;
             t.GetFlip(&out);
             return out == 0;
         });
     }},
    {"transparency", kAttrTransparency,
     [](CFLAbstractTracker& t) { return t.SetTransparency(40); },
     [](CFLAbstractTracker& t) {
         std::int16_t out = 99;
         const int result = t.GetTransparency(&out);
         EXPECT_EQ(out, result == 1 ? 40 : 99);
         return result;
     },
     [](CFLAbstractTracker& t) {
         return ReadOpen(t, [&] {
             std::int16_t out = 99;
             t.GetTransparency(&out);
             return out == 0;
         });
     }},
    {"shadow", kAttrShadow,
     [](CFLAbstractTracker& t) { return t.SetShadow(SomeShadow(), false) ? 1 : 0; },
     [](CFLAbstractTracker& t) {
         ShadowAttr out;
         const int result = t.GetShadow(&out, nullptr);
         if (result == 1) {
             EXPECT_EQ(out, SomeShadow());
         }
         return result;
     },
     [](CFLAbstractTracker& t) {
         return ReadOpen(t, [&] { return t.GetShadowItem() == nullptr; });
     }},
};

TEST(TrackerAttributes, EveryOperationIsGatedByTheItemsMask)
{
    for (const KindRow& kind : kKindRows) {
        for (const AttributeOp& op : kOps) {
            SCOPED_TRACE(std::string(kind.name) + " / " + op.name);
            TestTracker tracker(0, 0, 1000, 1000, kind.type);
            if (kind.make) {
                ASSERT_EQ(tracker.SetItem(std::unique_ptr<CFLAbstractItem>(kind.make())), 1);
            }
            // A guide keeps a stroke although its item has no attributes.
            const bool supported = (tracker.GetAttributeMask() & op.bit) != 0
                || (op.bit == kAttrStroke && IsGuideTracker(kind.type));
            // Setting comes first: for the shadow, reading answers 0 even through an open gate as
            // long as none has been made.
            EXPECT_EQ(op.set(tracker), supported ? 1 : 0);
            EXPECT_EQ(op.get(tracker), supported ? 1 : 0);
            // A closed getter would hide a value that a refused setter had stored anyway, so the
            // stored state is read with the gate opened.
            if (!supported) {
                EXPECT_TRUE(op.storedIsDefault(tracker));
            }
        }
    }
}

TEST(TrackerAttributes, TheMaskIsTheItemsAndZeroWithoutItem)
{
    TestTracker tracker(0, 0, 1000, 1000, kTrackerFigure);
    EXPECT_EQ(tracker.GetAttributeMask(), 0);
    tracker.SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
    EXPECT_EQ(tracker.GetAttributeMask(), 0x1D7);
}

TEST(TrackerAttributes, KindSpecificOperationsAreRefusedByTheBase)
{
    TestTracker tracker(0, 0, 1000, 1000, kTrackerPhotoFrame);
    // The item is a photo and the calls still fail, because TestTracker does not override them and
    // the base class answers 0 for operations that belong to particular kinds of tracker.
    tracker.SetItem(std::make_unique<CFLItemPhoto>(nullptr, "1"));
    EXPECT_EQ(tracker.SetTextStyle(TextAttr{}), 0);
    EXPECT_EQ(tracker.SetCutOut("/shapes/heart.png", 2), 0);
    EXPECT_EQ(tracker.SetBrightnessContrast(10, 10), 0);
    EXPECT_EQ(tracker.SetSoftEdge(5), 0);
    std::int16_t value = 3;
    // The refusing getters treat their output differently: GetSoftEdge leaves the 3 in place,
    // while GetCurve resets 9 to 0.
    EXPECT_EQ(tracker.GetSoftEdge(&value), 0);
    EXPECT_EQ(value, 3);
    int curve = 9;
    EXPECT_EQ(tracker.GetCurve(&curve), 0);
    EXPECT_EQ(curve, 0);
    EXPECT_EQ(tracker.SetIndicateType(1), 0);
    EXPECT_EQ(tracker.RebuildImage(0, nullptr, 0), 0);
    EXPECT_FALSE(tracker.IsCaptionText());
}

// --- shadows -------------------------------------------------------------------

TEST(TrackerShadow, StatusTellsWhyThereAreNoValues)
{
    struct Row {
        const char* name;
        std::function<CFLAbstractItem*()> make;
        bool withShadow;
        // The result is 0 for both rows without a shadow; only the status separates an item that
        // cannot have one from an item that has none at present. On success the status is 1 like
        // the result.
        int result;
        int status;
    };
    const Row rows[] = {
        {"line", [] { return new CFLItemLine; }, false, 0, kCmdShadowNotSupported},
        {"figure without shadow", [] { return new CFLItemFigure(kItemRectangle); }, false, 0,
         kCmdNoShadow},
        {"figure with shadow", [] { return new CFLItemFigure(kItemRectangle); }, true, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestTracker tracker(0, 0, 1000, 1000, kTrackerFigure);
        tracker.SetItem(std::unique_ptr<CFLAbstractItem>(row.make()));
        if (row.withShadow) {
            ASSERT_TRUE(tracker.SetShadow(SomeShadow(), true));
        }
        ShadowAttr out;
        int status = 0;
        EXPECT_EQ(tracker.GetShadow(&out, &status), row.result);
        EXPECT_EQ(status, row.status);
        EXPECT_EQ(tracker.GetShadow(&out, nullptr), row.result);
    }
}

TEST(TrackerShadow, SettingReplacesValuesOrRebuildsTheShadowItem)
{
    TestTracker tracker(0, 0, 1000, 1000, kTrackerFigure);
    tracker.SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
    EXPECT_EQ(tracker.RebuildShadow(), kCmdMissing);

    ASSERT_TRUE(tracker.SetShadow(SomeShadow(), false));  // made
    EXPECT_EQ(tracker.shadowsCreated, 1);
    // The address is kept to tell a change of values in place from a new item: after SetShadow
    // with false it must be the same and the count still 1.
    CFLItemShadow* first = tracker.GetShadowItem();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTracker(), &tracker);

    ShadowAttr changed = SomeShadow();
    changed.offsetY = -20;
    ASSERT_TRUE(tracker.SetShadow(changed, false));  // values replaced in place
    EXPECT_EQ(tracker.shadowsCreated, 1);
    EXPECT_EQ(tracker.GetShadowItem(), first);

    ASSERT_TRUE(tracker.SetShadow(changed, true));  // made again
    // The count decides here and not the address, because a new item may be allocated where the
    // old one was.
    EXPECT_EQ(tracker.shadowsCreated, 2);
    ShadowAttr out;
    ASSERT_EQ(tracker.GetShadow(&out, nullptr), 1);
    EXPECT_EQ(out, changed);

    // Switched off and rebuilt: no shadow item remains.
    ShadowAttr off = changed;
    off.dropShadow = 0;
    // The old item goes and the count stays at 2, so a rebuild with dropShadow off never reaches
    // CreateShadow.
    ASSERT_TRUE(tracker.SetShadow(off, true));
    EXPECT_EQ(tracker.GetShadowItem(), nullptr);
    EXPECT_EQ(tracker.shadowsCreated, 2);
}

TEST(TrackerShadow, ARebuildThatRunsOutOfMemoryKeepsTheOldShadow)
{
    TestTracker tracker(0, 0, 1000, 1000, kTrackerFigure);
    tracker.SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
    ASSERT_TRUE(tracker.SetShadow(SomeShadow(), false));
    CFLItemShadow* old = tracker.GetShadowItem();

    // Switched on only now, since the first SetShadow goes through CreateShadow too. There the
    // throw comes before the count and the item change, so whether the old shadow survives is up
    // to RebuildShadow.
    tracker.shadowAllocationFails = true;
    EXPECT_THROW(tracker.RebuildShadow(), std::bad_alloc);
    EXPECT_EQ(tracker.GetShadowItem(), old);
    ShadowAttr out;
    ASSERT_EQ(tracker.GetShadow(&out, nullptr), 1);
    EXPECT_EQ(out, SomeShadow());
}

TEST(TrackerShadow, ReplacingAdoptsAndRefusalsLeaveTheShadowWithTheCaller)
{
    TestTracker line(0, 0, 1000, 1000, kTrackerLine);
    line.SetItem(std::make_unique<CFLItemLine>());
    auto refused = std::make_unique<CFLItemShadow>(nullptr, SomeShadow(), 1.0, 1.0);
    // ReplaceShadow takes a bare pointer and becomes the owner only when it answers true. After
    // this refusal the unique_ptr still owns the shadow, which stays unattached and can be offered
    // to the figure below.
    EXPECT_FALSE(line.ReplaceShadow(refused.get()));
    EXPECT_EQ(refused->GetTracker(), nullptr);
    EXPECT_EQ(line.RebuildShadow(), kCmdShadowFailed);

    TestTracker figure(0, 0, 1000, 1000, kTrackerFigure);
    figure.SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
    ASSERT_TRUE(figure.ReplaceShadow(refused.get()));
    // Released only after the true answer; a release before the call would leak the shadow on a
    // refusal, and no release at all would free it twice.
    CFLItemShadow* adopted = refused.release();
    EXPECT_EQ(adopted->GetTracker(), &figure);
    EXPECT_EQ(figure.GetShadowItem(), adopted);
    // Putting back the shadow it holds keeps it alive.
    ASSERT_TRUE(figure.ReplaceShadow(adopted));
    // Reads through the shadow after it replaced itself, which would touch freed memory had the
    // tracker deleted its old shadow first.
    ShadowAttr values;
    ASSERT_EQ(figure.GetShadow(&values, nullptr), 1);
    EXPECT_EQ(values, SomeShadow());
    EXPECT_TRUE(figure.ReleaseBitmaps());
    EXPECT_TRUE(figure.RestoreBitmaps());  // rebuilt from its values
    EXPECT_EQ(figure.DeleteShadow(), 1);
    EXPECT_EQ(figure.GetShadowItem(), nullptr);
    EXPECT_FALSE(figure.RestoreBitmaps());
}

TEST(TrackerShadow, BoundsWithShadowTakeInTheShadowRectangle)
{
    TestTracker tracker(1000, 1000, 3000, 2000, kTrackerFigure);
    tracker.SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
    ShadowAttr shadow = SomeShadow();
    shadow.offsetX = 30;  // 600 of the 2000 wide shadow
    shadow.offsetY = 10;  // 100 of its 1000 height
    ASSERT_TRUE(tracker.SetShadow(shadow, true));
    FlRect shadowRect;
    ASSERT_TRUE(tracker.GetShadowItem()->GetShadowRect(&shadowRect));
    EXPECT_EQ(shadowRect, (FlRect{1600, 1100, 3600, 2100}));
    FlRect bounds;
    // Each side takes the outer of the two rectangles: left and top come from the outline (1000 -
    // 110 = 890), right from the shadow (3600 over 3110) and bottom from the outline again (2110
    // over 2100).
    ASSERT_TRUE(tracker.GetBoundingRect(&bounds, true));
    // The outline with its margin of 110 (no stroke), united with the shadow.
    EXPECT_EQ(bounds, (FlRect{890, 890, 3600, 2110}));
    ASSERT_TRUE(tracker.GetBoundingRect(&bounds, false));
    EXPECT_EQ(bounds, (FlRect{1000, 1000, 3000, 2000}));
}

TEST(TrackerShadow, HostileFactorsAndOffsetsKeepTheShadowInPageUnits)
{
    // Factors and offsets as a damaged job file may give them: the sanitizers
    // stop any conversion or sum out of range.
    const int most = std::numeric_limits<int>::max();
    TestTracker tracker(0, 0, 2000, 1000, kTrackerFigure);
    tracker.SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
    ShadowAttr values = SomeShadow();
    values.offsetX = most;
    values.offsetY = -most;
    // Results beyond the range of int are clamped and not wrapped, so each side ends at the
    // largest or smallest int, in the direction of its offset. With a factor that is not a number
    // the shadow shrinks to nothing at the tracker's centre, (1000, 500), and the offsets, being
    // shares of its size, add nothing.
    const struct {
        double factor;
        FlRect rect;
    } rows[] = {
        {1e300, {most, std::numeric_limits<int>::min(), most, std::numeric_limits<int>::min()}},
        {std::numeric_limits<double>::infinity(),
         {most, std::numeric_limits<int>::min(), most, std::numeric_limits<int>::min()}},
        {std::numeric_limits<double>::quiet_NaN(), {1000, 500, 1000, 500}},
    };
    for (const auto& row : rows) {
        CFLItemShadow shadow(&tracker, values, row.factor, row.factor);
        FlRect rect;
        ASSERT_TRUE(shadow.GetShadowRect(&rect)) << row.factor;
        EXPECT_EQ(rect, row.rect) << row.factor;
    }
}

// --- drawing -----------------------------------------------------------------------

// Items that write their name into a shared log when drawn and answer as told.
class LoggingItem : public CFLItemFigure {
public:
    LoggingItem(std::vector<std::string>& sharedLog, int drawAnswer)
        : CFLItemFigure(kItemRectangle), log(sharedLog), answer(drawAnswer) {}
    int Draw(gfx::Dc*, CFLAbstractViewProxy*, int) override
    {
        log.push_back("item");
        return answer;
    }
    std::vector<std::string>& log;
    int answer;
};

// Builds the values in a function because LoggingShadow has to pass them to its base constructor,
// before its own body can run.
ShadowAttr ShadowWith(std::uint8_t on)
{
    ShadowAttr values;
    values.dropShadow = on;
    return values;
}

class LoggingShadow : public CFLItemShadow {
public:
    LoggingShadow(std::vector<std::string>& sharedLog, int drawAnswer, std::uint8_t on)
        : CFLItemShadow(nullptr, ShadowWith(on), 1.0, 1.0), log(sharedLog), answer(drawAnswer) {}
    int Draw(gfx::Dc*, CFLAbstractViewProxy*, int) override
    {
        log.push_back("shadow");
        return answer;
    }
    std::vector<std::string>& log;
    int answer;
};

TEST(TrackerDrawing, TheShadowIsDrawnFirstAndAFailureEndsTheDrawing)
{
    struct Row {
        const char* name;
        bool withShadow;
        std::uint8_t shadowOn;
        int shadowAnswer;
        std::vector<std::string> log;
        int result;
    };
    // The item answers 3, a value of its own, to show that Draw passes the item's answer on. A
    // failing shadow gives -48 and the item is not logged; a shadow that is switched off is
    // skipped, though it is still attached.
    const Row rows[] = {
        {"no shadow", false, 0, 1, {"item"}, 3},
        {"shadow on", true, 1, 1, {"shadow", "item"}, 3},
        {"shadow off", true, 0, 1, {"item"}, 3},
        {"shadow fails", true, 1, -48, {"shadow"}, -48},
    };
    FakeViewProxy view;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> log;
        TestTracker tracker(0, 0, 1000, 1000, kTrackerFigure);
        tracker.SetItem(std::make_unique<LoggingItem>(log, 3));
        if (row.withShadow) {
            ASSERT_TRUE(tracker.ReplaceShadow(new LoggingShadow(log, row.shadowAnswer, row.shadowOn)));
        }
        // No view means kCmdMissing before either part is drawn, hence the empty log. The device
        // context is null in both calls and does not matter to these items.
        EXPECT_EQ(tracker.Draw(nullptr, nullptr, 0), kCmdMissing);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(tracker.Draw(nullptr, &view, 0), row.result);
        EXPECT_EQ(log, row.log);
    }
    TestTracker empty(0, 0, 1000, 1000);
    EXPECT_EQ(empty.Draw(nullptr, &view, 0), 1);
}

// --- links ---------------------------------------------------------------------------

class TrackerLinks : public TrackerFixture {};

TEST_F(TrackerLinks, AFrameDragsItsCaptionAlongUntilTheCaptionIsDetached)
{
    struct Row {
        const char* name;
        bool linked;
        bool moveFrame;  // else the caption is moved
        FlRect frameAfter;
        FlRect captionAfter;
    };
    const FlRect frameAt{5000, 5000, 8000, 8000};
    const FlRect captionAt{5000, 8100, 8000, 8600};
    // All moves are by (100, 200). The caption starts 100 below the frame and keeps that gap only
    // when the frame leads: its top goes from 8100 to 8300 as the frame's goes from 5000 to 5200.
    // Moving the caption alone leaves the frame where it was.
    const Row rows[] = {
        {"frame moved: caption follows", true, true, {5100, 5200, 8100, 8200},
         {5100, 8300, 8100, 8800}},
        {"caption moved: frame stays", true, false, frameAt, {5100, 8300, 8100, 8800}},
        {"detached: caption stays", false, true, {5100, 5200, 8100, 8200}, captionAt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestTracker frame(frameAt.left, frameAt.top, frameAt.right, frameAt.bottom,
                          kTrackerPhotoFrame);
        TestTracker caption(captionAt.left, captionAt.top, captionAt.right, captionAt.bottom,
                            kTrackerTextFrame);
        if (row.linked) {
            // Both ends are linked, but only the frame has ownsLink set. GetLinkOwner then answers
            // the frame from either end: the frame names itself, and the caption names the tracker
            // it is linked to.
            frame.SetLinkedTracker(&caption);
            frame.ownsLink = true;
            caption.SetLinkedTracker(&frame);
        }
        (row.moveFrame ? frame : caption).Offset(100, 200);
        FlRect r;
        frame.GetRect(&r);
        EXPECT_EQ(r, row.frameAfter);
        caption.GetRect(&r);
        EXPECT_EQ(r, row.captionAfter);
    }
}

TEST_F(TrackerLinks, AnOwnedCaptionMustAlsoStayOnThePage)
{
    TestTracker frame(5000, 1000, 8000, 4000, kTrackerPhotoFrame, 0);
    TestTracker caption(1000, 1000, 1600, 1600, kTrackerTextFrame, 0);  // centre (1300, 1300)
    frame.SetContext(Context());
    caption.SetContext(Context());
    frame.SetLinkedTracker(&caption);
    caption.SetLinkedTracker(&frame);
    // The caption's centre would reach x = 300.
    frame.ownsLink = false;
    // With ownsLink off, GetLinkOwner names the caption when the frame is asked, and only the
    // frame's own centre, moving from 6500 to 5500, is tested.
    EXPECT_TRUE(frame.CanOffset(-1000, 0));
    frame.ownsLink = true;
    EXPECT_FALSE(frame.CanOffset(-1000, 0));
    // One unit decides: 1300 - 999 = 301 passes, while 1300 - 1000 = 300 was refused above, so a
    // centre at 300 is already too far out.
    EXPECT_TRUE(frame.CanOffset(-999, 0));

    UseView();
    std::vector<RedrawArea> areas;
    ASSERT_TRUE(frame.GetInvalidRects(&areas));
    ASSERT_EQ(areas.size(), 2u);  // the frame's and the caption's bounds
    // The caption's 1000 to 1600 grown by 110 on each side gives 890 to 1710; it is listed after
    // the frame.
    EXPECT_EQ(areas[1], (RedrawArea{890, 890, 1710, 1710, RedrawArea::kItem}));
}

TEST(TrackerMembership, LayoutFrameMembershipIsKeptByCopiesButNotItsFrame)
{
    TestTracker layoutFrame(0, 0, 20000, 20000, kTrackerLayoutFrame);
    TestTracker member(1000, 1000, 3000, 3000, kTrackerPhotoFrame);
    member.SetItem(std::make_unique<CFLItemPhoto>(nullptr, "5"));
    EXPECT_FALSE(member.IsAssociated());
    ASSERT_TRUE(member.AssociateLayoutFrame(&layoutFrame));
    EXPECT_TRUE(member.IsAssociated());
    EXPECT_EQ(member.GetLayoutFrame(), &layoutFrame);

    // The page re-links copies; until then a copy is associated with nothing.
    const std::unique_ptr<CFLAbstractTracker> copy = member.Clone(0);
    ASSERT_NE(copy, nullptr);
    // The copy keeps the mark of belonging to some layout frame but no pointer, so the two answers
    // have to be read together: associated and without a frame means still waiting to be linked
    // again.
    EXPECT_TRUE(copy->IsAssociated());
    EXPECT_EQ(copy->GetLayoutFrame(), nullptr);

    EXPECT_EQ(member.ClearLayoutFrame(), 1);
    EXPECT_FALSE(member.IsAssociated());
    EXPECT_EQ(member.GetLayoutFrame(), nullptr);

    ASSERT_TRUE(member.AssociateLayoutFrame(&layoutFrame));
    ASSERT_TRUE(member.AssociateLayoutFrame(nullptr));
    EXPECT_FALSE(member.IsAssociated());
}

TEST(TrackerMembership, WhicheverOfFrameAndMemberIsFreedFirstTheOtherForgetsIt)
{
    // The frame freed first: the member no longer names it.
    auto frame = std::make_unique<TestTracker>(0, 0, 20000, 20000, kTrackerLayoutFrame);
    TestTracker member(1000, 1000, 3000, 3000, kTrackerPhotoFrame);
    ASSERT_TRUE(member.AssociateLayoutFrame(frame.get()));
    // Freeing the frame has to clear the pointer in its member, or GetLayoutFrame would hand out a
    // dead address.
    frame.reset();
    EXPECT_EQ(member.GetLayoutFrame(), nullptr);
    EXPECT_FALSE(member.IsAssociated());

    // The member freed first, then the frame: the frame touches nothing freed
    // (the sanitizers watch).
    TestTracker otherFrame(0, 0, 20000, 20000, kTrackerLayoutFrame);
    auto gone = std::make_unique<TestTracker>(1000, 1000, 3000, 3000, kTrackerPhotoFrame);
    ASSERT_TRUE(gone->AssociateLayoutFrame(&otherFrame));
    gone.reset();

    // A member that names a second frame is forgotten by the first.
    auto first = std::make_unique<TestTracker>(0, 0, 20000, 20000, kTrackerLayoutFrame);
    ASSERT_TRUE(member.AssociateLayoutFrame(first.get()));
    // Naming a second frame has to sign the member off from the first, otherwise freeing the first
    // would wipe the new link.
    ASSERT_TRUE(member.AssociateLayoutFrame(&otherFrame));
    first.reset();
    // Locals end in reverse order, so otherFrame goes before member while member still names it,
    // and the clearing runs once more on the way out.
    EXPECT_EQ(member.GetLayoutFrame(), &otherFrame);
}

// --- copies --------------------------------------------------------------------------

TEST(TrackerCopy, ACopyOwnsClonesOfItsItemAndShadow)
{
    TestTracker tracker(1000, 1000, 3000, 2000, kTrackerFigure);
    tracker.SetItem(std::make_unique<CFLItemFigure>(kItemOval));
    tracker.SetFill(SomeFill());
    tracker.SetTransparency(25);
    tracker.SetAngle(45.0f);
    tracker.Select(true);
    tracker.SetPrimary(true);
    tracker.SetAutoSize(false);
    tracker.SetCloneIndex(4);
    ASSERT_TRUE(tracker.SetShadow(SomeShadow(), true));

    const std::unique_ptr<CFLAbstractTracker> copy = tracker.Clone(0);
    ASSERT_NE(copy, nullptr);
    CFLAbstractItem* original = nullptr;
    CFLAbstractItem* cloned = nullptr;
    tracker.GetItem(&original);
    copy->GetItem(&cloned);
    ASSERT_NE(cloned, nullptr);
    EXPECT_NE(cloned, original);
    // A clone that still pointed at the original would act on the wrong tracker, or on a freed one
    // once the original is gone, so the item and the shadow must both name the copy.
    EXPECT_EQ(cloned->GetTracker(), copy.get());
    EXPECT_EQ(cloned->GetKind(), kItemOval);
    ASSERT_NE(copy->GetShadowItem(), nullptr);
    EXPECT_NE(copy->GetShadowItem(), tracker.GetShadowItem());
    EXPECT_EQ(copy->GetShadowItem()->GetTracker(), copy.get());

    FillAttr fill;
    std::int16_t transparency = 0;
    float angle = 0;
    FlRect r;
    copy->GetFill(&fill);
    copy->GetTransparency(&transparency);
    copy->GetAngle(&angle);
    copy->GetRect(&r);
    EXPECT_EQ(fill, SomeFill());
    EXPECT_EQ(transparency, 25);
    EXPECT_FLOAT_EQ(angle, 45.0f);
    EXPECT_EQ(r, (FlRect{1000, 1000, 3000, 2000}));
    EXPECT_TRUE(copy->IsSelected());
    EXPECT_TRUE(copy->IsPrimary());
    EXPECT_FALSE(copy->IsAutoSize());
    EXPECT_EQ(copy->GetCloneIndex(), 4);
    EXPECT_EQ(copy->GetTypeCode(), kTrackerFigure);
}

// --- groups of trackers ----------------------------------------------------------------

// New members for a group that owns them.
std::vector<std::unique_ptr<CFLAbstractTracker>> Owned(const std::vector<CFLAbstractTracker*>& trackers)
{
    // Each pointer must come straight from new and appear once, since every element becomes an
    // owner. A null entry becomes an empty owner, which AdoptChildren leaves out.
    std::vector<std::unique_ptr<CFLAbstractTracker>> owned;
    for (CFLAbstractTracker* tracker : trackers)
        owned.emplace_back(tracker);
    return owned;
}

TEST(ItemGroupMembers, AnEmptyGroupHasNothingToDeleteOrCollect)
{
    CFLItemGroup group;
    // Starts with one entry so that the emptying asked for by true shows, even though there is
    // nothing to collect and the answer is 0.
    std::vector<CFLAbstractTracker*> out{nullptr};
    EXPECT_EQ(group.DeleteChildren(), 0);
    EXPECT_EQ(group.CollectTrackers(&out, true), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(group.AddImageUse(), 1);
}

TEST(ItemGroupMembers, MembersAreMovedTurnedScaledAndHitFrontMostFirst)
{
    auto* bottom = new TestTracker(0, 0, 1000, 1000);
    auto* top = new TestTracker(500, 500, 1500, 1500);
    CFLItemGroup group;
    group.AdoptChildren(Owned({bottom, nullptr, top}));
    std::vector<CFLAbstractTracker*> members;
    ASSERT_EQ(group.GetChildren(&members), 1);
    EXPECT_EQ(members, (std::vector<CFLAbstractTracker*>{bottom, top}));

    // Only a selected tracker offers its handles. At (1000, 1000) bottom's corner handle lies
    // under top's body, so kHitBody proves that top is asked first. At (100, 100) the point misses
    // top, whose area starts at 490, and falls on the edge of the 200 wide handle around bottom's
    // corner at (0, 0).
    bottom->Select(true);
    EXPECT_EQ(group.HitTestChildren(1000, 1000), kHitBody);  // the top member answers first
    EXPECT_EQ(group.HitTestChildren(100, 100), kHandleTopLeft);
    EXPECT_EQ(group.HitTestChildren(5000, 5000), kHitNone);

    EXPECT_EQ(group.OffsetChildren(100, 0), 1);
    FlRect r;
    top->GetRect(&r);
    EXPECT_EQ(r, (FlRect{600, 500, 1600, 1500}));

    // A quarter turn about (800, 750) takes the centre (1100, 1000) to
    // (551, 1050): -250 + 1e-14 truncates to -249.
    EXPECT_TRUE(group.RotateChildren(90.0f, 800, 750, true));
    // The sides are laid out from the new centre and keep the size of 1000: 551 - 500 = 51 and
    // 1050 - 500 = 550.
    top->GetRect(&r);
    float angle = 0;
    top->GetAngle(&angle);
    EXPECT_EQ(r, (FlRect{51, 550, 1051, 1550}));
    EXPECT_FLOAT_EQ(angle, 90.0f);

    EXPECT_TRUE(group.ScaleChildren(0.5, 0.5, false, false, false, false));
    bottom->GetRect(&r);
    EXPECT_EQ(r.Width(), 1000);  // 500 wide is refused without a job
    EXPECT_EQ(group.DeleteChildren(), 1);
}

TEST(ItemGroupMembers, ClonesCollectsAndDeletesItsMembers)
{
    CFLItemGroup group;
    auto* a = new TestTracker(0, 0, 1000, 1000);
    auto* b = new TestTracker(2000, 0, 3000, 1000);
    group.AdoptChildren(Owned({a, b}));
    std::vector<CFLAbstractTracker*> collected{a};
    EXPECT_EQ(group.CollectTrackers(&collected, false), 1);
    EXPECT_EQ(collected, (std::vector<CFLAbstractTracker*>{a, a, b}));

    const std::unique_ptr<CFLAbstractItem> clone = group.Clone();
    ASSERT_NE(clone, nullptr);
    auto* copy = static_cast<CFLItemGroup*>(clone.get());
    std::vector<CFLAbstractTracker*> copies;
    copy->GetChildren(&copies);
    ASSERT_EQ(copies.size(), 2u);
    // New trackers at the old places: the clone shares no member with the group, which is why both
    // can delete their members below without a double free.
    EXPECT_NE(copies[0], a);
    FlRect r;
    copies[1]->GetRect(&r);
    EXPECT_EQ(r, (FlRect{2000, 0, 3000, 1000}));

    EXPECT_EQ(copy->DeleteChildren(), 1);
    EXPECT_EQ(group.DeleteChildren(), 1);
    // GetChildren still answers 1 for an emptied group and clears the list, which held the
    // pointers of the freed copies.
    EXPECT_EQ(group.GetChildren(&copies), 1);
    EXPECT_TRUE(copies.empty());
}

TEST(ItemGroupMembers, APlacedGroupLeavesItsMembersToThePage)
{
    // Members on a page, which its registry owns.
    TestTracker a(0, 0, 1000, 1000);
    TestTracker b(2000, 0, 3000, 1000);
    TestTracker inner(2000, 0, 3000, 1000, kTrackerGroup);
    auto* innerItem = new CFLItemGroup;
    // SetChildren only names the members here, so trackers that live on the stack may be passed.
    innerItem->SetChildren({&b});
    inner.SetItem(std::unique_ptr<CFLAbstractItem>(innerItem));
    CFLItemGroup group;
    group.SetChildren({&a, &inner});
    EXPECT_FALSE(group.OwnsChildren());
    EXPECT_EQ(group.DeleteChildren(), 0) << "the registry frees them, not the group";
    std::vector<CFLAbstractTracker*> members;
    group.GetChildren(&members);
    EXPECT_EQ(members.size(), 2u);

    // A clone owns its copies at every depth and frees them with itself; the
    // sanitizers see one left behind or freed twice.
    const std::unique_ptr<CFLAbstractItem> clone = group.Clone();
    auto* copy = static_cast<CFLItemGroup*>(clone.get());
    EXPECT_TRUE(copy->OwnsChildren());
    std::vector<CFLAbstractTracker*> copies;
    copy->GetChildren(&copies);
    ASSERT_EQ(copies.size(), 2u);
    // copies[1] is the clone of inner, so its own group item was cloned as an owner although the
    // original only named its member.
    ASSERT_NE(CFLItemGroup::Of(copies[1]), nullptr);
    EXPECT_TRUE(CFLItemGroup::Of(copies[1])->OwnsChildren());
}

TEST(ItemGroupMembers, TheGroupFreesExactlyTheMembersItOwns)
{
    // Each row leaves the group with some members owned and some not; the
    // sanitizers see a member freed twice or left behind.
    TestTracker placed(0, 0, 1000, 1000);
    struct Row {
        const char* name;
        void (*change)(CFLItemGroup& group, CFLAbstractTracker* own, CFLAbstractTracker* placed);
        std::size_t members;
        bool owns;
    };
    const Row rows[] = {
        {"a placed member joins an owning group's list", [](CFLItemGroup& g, CFLAbstractTracker* own, CFLAbstractTracker* p) {
             // Ownership goes with the member and not with the list: own is still owned after
             // SetChildren names it again, and p is not.
             g.SetChildren({own, p});
         }, 2, true},
        {"an owned member leaves the list and is freed", [](CFLItemGroup& g, CFLAbstractTracker*, CFLAbstractTracker* p) {
             g.SetChildren({p});
         }, 1, false},
        {"the owned members are handed over", [](CFLItemGroup& g, CFLAbstractTracker*, CFLAbstractTracker*) {
             // The registry is a local, so own is freed when the lambda returns, while the group
             // goes on naming it.
             std::vector<std::unique_ptr<CFLAbstractTracker>> registry;
             registry.reserve(1);
             g.HandOverChildren(&registry);
             EXPECT_EQ(registry.size(), 1u);
             EXPECT_EQ(g.DeleteChildren(), 0) << "the registry frees them now";
         }, 1, false},
        {"DeleteChildren frees only the owned ones", [](CFLItemGroup& g, CFLAbstractTracker* own, CFLAbstractTracker* p) {
             g.SetChildren({own, p});
             // Answers 1 because something was freed; p stays in the list and is the one member
             // counted below.
             EXPECT_EQ(g.DeleteChildren(), 1);
         }, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* own = new TestTracker(0, 0, 1000, 1000);
        CFLItemGroup group;
        group.AdoptChildren(Owned({own}));
        // own is made for each row since the group or the registry frees it, while placed lives on
        // the stack and serves every row.
        row.change(group, own, &placed);
        std::vector<CFLAbstractTracker*> members;
        group.GetChildren(&members);
        // Only counted: in the hand-over row the list names a tracker that is already freed, so
        // these pointers must not be followed.
        EXPECT_EQ(members.size(), row.members);
        EXPECT_EQ(group.OwnsChildren(), row.owns);
    }
}

TEST(ItemGroupMembers, MembersReleaseAndRebuildTheirShadowPictures)
{
    auto* shaded = new TestTracker(0, 0, 1000, 1000, kTrackerFigure);
    shaded->SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
    ASSERT_TRUE(shaded->SetShadow(SomeShadow(), true));
    CFLItemGroup group;
    group.AdoptChildren(Owned({shaded, new TestTracker(0, 0, 1000, 1000)}));
    EXPECT_TRUE(group.ReleaseChildBitmaps());
    EXPECT_TRUE(group.RestoreChildBitmaps());
    EXPECT_EQ(shaded->shadowsCreated, 2);  // made again for the page shown
    group.DeleteChildren();
}

// An item whose image use answers as told.
class CountedItem : public CFLItemFigure {
public:
    explicit CountedItem(int useAnswer) : CFLItemFigure(kItemRectangle), answer(useAnswer) {}
    int AddImageUse() override { return answer; }
    int ReleaseImageUse() override { return answer; }
    int answer;
};

TEST(ItemGroupMembers, ImageUseReportsOnlyPhotoFramesThatFail)
{
    struct Row {
        const char* name;
        int type;
        int answer;
        int result;
    };
    // Whether a failure counts depends on the tracker's type code and not on the item, which is of
    // the same class in each row: a clipart frame's kCmdMissing is swallowed and the group answers
    // 1.
    const Row rows[] = {
        {"photo frame fails", kTrackerPhotoFrame, kCmdImageNotInDatabase, kCmdImageNotInDatabase},
        {"photo frame counts", kTrackerPhotoFrame, 1, 1},
        {"another kind fails", kTrackerClipartFrame, kCmdMissing, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* member = new TestTracker(0, 0, 1000, 1000, row.type);
        member->SetItem(std::make_unique<CountedItem>(row.answer));
        CFLItemGroup group;
        group.AdoptChildren(Owned({member, new TestTracker(0, 0, 1000, 1000)}));
        EXPECT_EQ(group.AddImageUse(), row.result);
        EXPECT_EQ(group.ReleaseImageUse(), row.result);
        group.DeleteChildren();
    }
}

TEST(ItemGroupMembers, DrawingDrawsEveryMemberUntilOneFails)
{
    std::vector<std::string> log;
    CFLItemGroup group;
    auto* first = new TestTracker(0, 0, 1000, 1000);
    auto* second = new TestTracker(0, 0, 1000, 1000);
    first->SetItem(std::make_unique<LoggingItem>(log, -48));
    second->SetItem(std::make_unique<LoggingItem>(log, 1));
    group.AdoptChildren(Owned({first, second}));
    FakeViewProxy view;
    EXPECT_EQ(group.Draw(nullptr, nullptr, 0), kCmdMissing);
    EXPECT_EQ(group.Draw(nullptr, &view, 0), -48);
    // Members are drawn in list order, so the first one's -48 ends the loop and becomes the
    // answer; a second log entry would mean that the failing draw was passed over.
    EXPECT_EQ(log.size(), 1u);
    group.DeleteChildren();
}

TEST(TrackerCollect, ATrackerCollectsItself)
{
    TestTracker tracker(0, 0, 10, 10);
    TestTracker other(0, 0, 10, 10);
    std::vector<CFLAbstractTracker*> out{&other};
    EXPECT_EQ(tracker.CollectTrackers(&out, false), 1);
    EXPECT_EQ(out, (std::vector<CFLAbstractTracker*>{&other, &tracker}));
    // With true the list is emptied first, so other disappears and only the tracker itself
    // remains.
    EXPECT_EQ(tracker.CollectTrackers(&out, true), 1);
    EXPECT_EQ(out, (std::vector<CFLAbstractTracker*>{&tracker}));
    // A plain tracker has no members, so there is nothing to delete and the answer is 0, as for an
    // empty group.
    EXPECT_EQ(tracker.DeleteChildren(), 0);
}

}  // namespace
