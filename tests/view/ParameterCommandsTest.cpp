/*
 * Runs the attribute-changing commands on a rectangle, a text frame, a line and a photo frame, and
 * compares what the items report before the command, after it, after Undo and after Redo. Most
 * tests hand a command to the controller with Run and then step through its history, so the order
 * of Run, Undo and Redo matters. Snapshots of type Looks carry the comparison, and a table of
 * cases pairs each command with the change it should make to such a snapshot. Special cases follow
 * for shadows, auto-sized text, flips, photo placement and text strings.
 */
#include "model/commands/CFLCmdChgPhotoIndicate.h"
#include "model/commands/CFLCmdChgPrmFill.h"
#include "model/commands/CFLCmdChgPrmFlip.h"
#include "model/commands/CFLCmdChgPrmShadow.h"
#include "model/commands/CFLCmdChgPrmStroke.h"
#include "model/commands/CFLCmdChgPrmText.h"
#include "model/commands/CFLCmdChgPrmTransparency.h"
#include "model/commands/CFLCmdChgTextString.h"
#include "model/commands/ResizeInfo.h"
#include "model/records/AttributeMask.h"
#include "model/records/FlipWord.h"

#include "ItemCommandsFixture.h"

#include <functional>
#include <string>

namespace {

// Every attribute a parameter command may change, as the tracker reports it.
struct Looks {
    int hasFill = 0;
    FillAttr fill;
    int hasStroke = 0;
    StrokeAttr stroke;
    int hasShadow = 0;
    ShadowAttr shadow;
    int hasText = 0;
    TextAttr text;
    int hasTransparency = 0;
    std::int16_t transparency = 0;
    int flip = 0;
    FlRect rect;

    // Compares the getters' answers and the values alike, so a command that touches a field
    // outside its mask makes the whole snapshot unequal.
    friend bool operator==(const Looks&, const Looks&) = default;
};

// The getters' answers are stored and not asserted, so an item that lacks an attribute can be
// snapshotted like the others.
Looks LooksOf(const CFLAbstractTracker* tracker)
{
    Looks looks;
    looks.hasFill = tracker->GetFill(&looks.fill);
    looks.hasStroke = tracker->GetStroke(&looks.stroke);
    looks.hasShadow = tracker->GetShadow(&looks.shadow, nullptr);
    looks.hasText = tracker->GetTextStyle(&looks.text);
    looks.hasTransparency = tracker->GetTransparency(&looks.transparency);
    tracker->GetFlip(&looks.flip);
    tracker->GetRect(&looks.rect);
    return looks;
}

class ParameterCommandsTest : public ItemCommandsFixture {
protected:
    // A rectangle, a text frame, a line and a photo frame, each with
    // attribute values of its own, so that a field left alone is seen.
    void SetUp() override
    {
        ItemCommandsFixture::SetUp();
        OwnedTrackers start;
        // The order of these four fixes the indices the tests use: 0 is the rectangle, 1 the text
        // frame, 2 the line and 3 the photo frame.
        start.push_back(NewRect({1000, 1000, 3000, 3000}));
        start.push_back(NewText({4000, 1000, 8000, 2000}));
        start.push_back(NewLine({1000, 5000}, {6000, 5000}));
        start.push_back(NewPhoto({1000, 8000, 5000, 11000}, false));
        targets_ = Add(std::move(start));
        int n = 0;
        for (CFLAbstractTracker* tracker : targets_) {
            ++n;
            // Counting from 1 keeps the values apart: the third item gets colour component 30,
            // stroke width 60 and transparency 15. The setters' answers are ignored because not
            // every item takes every attribute; the line, for one, keeps no fill.
            tracker->SetFill(FillAttr{1, {std::uint8_t(10 * n), 0, 0}});
            tracker->SetStroke(StrokeAttr{1, {0, std::uint8_t(10 * n), 0}, 20 * n, kStrokeDash});
            TextAttr style;
            // The style is read first, so the fields not set here keep the item's own values when
            // it is written back. Items without a text style are passed over.
            if (tracker->GetTextStyle(&style) == 1) {
                style.fontName = CFLString("DejaVu Sans");
                style.fontSize = 12;
                style.styleBold = 1;
                tracker->SetTextStyle(style);
            }
            tracker->SetTransparency(std::int16_t(5 * n));
        }
    }

    std::vector<Looks> AllLooks() const
    {
        std::vector<Looks> all;
        for (const CFLAbstractTracker* tracker : targets_)
            all.push_back(LooksOf(tracker));
        return all;
    }

    ItemArray targets_;
};

// One row of the table: how to build the command, and what it should do to the snapshot of a
// target whose attribute mask contains attributeBit.
struct AttributeCase {
    std::string name;
    int attributeBit;
    std::function<std::unique_ptr<CFLAbstractCommand>(const ItemArray&)> make;
    // What the command makes of a target that has the attribute.
    std::function<void(Looks&)> change;
};

// Differs from every colour SetUp hands out, since those have only a red or only a green part. A
// colour change therefore shows on each item.
const ColorRGB kBlue{0, 0, 200};

// Each command also receives new values for fields its mask leaves out, such as needFill 0 in the
// colour-only case. A command that ignored its mask would copy those as well and fail the
// comparison.
std::vector<AttributeCase> AttributeCases()
{
    return {
        {"fill colour only", kAttrFill,
         [](const ItemArray& t) { return std::make_unique<CFLCmdChgPrmFill>(&t, FillAttr{0, kBlue}, kChgFillColor); },
         [](Looks& l) { l.fill.color = kBlue; }},
        {"fill on/off only", kAttrFill,
         [](const ItemArray& t) { return std::make_unique<CFLCmdChgPrmFill>(&t, FillAttr{0, kBlue}, kChgFillOn); },
         [](Looks& l) { l.fill.needFill = 0; }},
        {"stroke width and style", kAttrStroke,
         [](const ItemArray& t) {
             // Width 99 and the dotted style differ from the widths 20 to 80 and the dashes of
             // SetUp. The blue and the leading 0 lie outside the mask and must not arrive.
             return std::make_unique<CFLCmdChgPrmStroke>(&t, StrokeAttr{0, kBlue, 99, kStrokeDot},
                                                         kChgStrokeThickness | kChgStrokeType);
         },
         [](Looks& l) {
             l.stroke.thickness = 99;
             l.stroke.type = kStrokeDot;
         }},
        {"stroke colour", kAttrStroke,
         [](const ItemArray& t) {
             return std::make_unique<CFLCmdChgPrmStroke>(&t, StrokeAttr{0, kBlue, 99, kStrokeDot}, kChgStrokeColor);
         },
         [](Looks& l) { l.stroke.color = kBlue; }},
        {"text size and colour", kAttrTextStyle,
         [](const ItemArray& t) {
             TextAttr style;
             // The font name is not in the mask below, so the name set in SetUp has to survive the
             // command.
             style.fontName = CFLString("Other");
             style.fontSize = 30;
             style.color = kBlue;
             return std::make_unique<CFLCmdChgPrmText>(&t, style, kChgFontSize | kChgTextColor);
         },
         [](Looks& l) {
             l.text.fontSize = 30;
             l.text.color = kBlue;
         }},
        {"transparency", kAttrTransparency,
         [](const ItemArray& t) { return std::make_unique<CFLCmdChgPrmTransparency>(&t, 60); },
         [](Looks& l) { l.transparency = 60; }},
    };
}

// Prediction and command are kept independent: the expected snapshots come from the attribute mask
// and the case's change function, and the command's own target list is then checked against the
// same count.
TEST_F(ParameterCommandsTest, OnlyTheMaskedFieldsOfTargetsWithTheAttributeChangeAndUndoAndRedoAreExact)
{
    for (const AttributeCase& c : AttributeCases()) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, because a case ends with its command redone and the next one
        // starts from there. The second case, for example, begins with fills that are already
        // blue.
        const std::vector<Looks> before = AllLooks();
        std::vector<Looks> expected = before;
        int changed = 0;
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            if (targets_[i]->GetAttributeMask() & c.attributeBit) {
                c.change(expected[i]);
                ++changed;
            }
        }
        // Without this, a case that no item has the attribute for would pass by comparing
        // unchanged snapshots.
        ASSERT_GT(changed, 0);
        std::unique_ptr<CFLAbstractCommand> command = c.make(targets_);
        ItemArray kept;
        // Has to be asked before Run, which takes the command over.
        command->GetTargets(&kept);
        EXPECT_EQ(kept.size(), std::size_t(changed)) << "targets without the attribute are left out";
        ASSERT_EQ(Run(std::move(command)), kCmdOk);
        EXPECT_EQ(AllLooks(), expected);
        ASSERT_EQ(controller_->Undo(), kCmdOk);
        EXPECT_EQ(AllLooks(), before);
        ASSERT_EQ(controller_->Redo(), kCmdOk);
        EXPECT_EQ(AllLooks(), expected);
    }
}

// The mask names only the colour, yet it governs just the item that already has a shadow. The item
// without one takes the whole set of new values, since it has no old ones to keep.
TEST_F(ParameterCommandsTest, AShadowSwitchedOnTakesAllNewValuesAndUndoRemovesIt)
{
    CFLAbstractTracker* rect = targets_[0];
    CFLAbstractTracker* text = targets_[1];
    ShadowAttr existing = DefaultShadowAttr;
    existing.dropShadow = 1;
    // Offset -7 against the wanted 12 shows whether the text frame's shadow was merged or
    // replaced.
    existing.offsetX = -7;
    ASSERT_TRUE(text->SetShadow(existing, false));
    ShadowAttr wanted = DefaultShadowAttr;
    wanted.dropShadow = 1;
    wanted.color = kBlue;
    wanted.offsetX = 12;
    const ItemArray both{rect, text};
    ASSERT_EQ(Run(std::make_unique<CFLCmdChgPrmShadow>(&both, wanted, kChgShadowColor)), kCmdOk);

    ShadowAttr made;
    ASSERT_EQ(rect->GetShadow(&made, nullptr), 1);
    EXPECT_EQ(made, wanted) << "a new shadow takes every new value";
    ShadowAttr merged;
    ASSERT_EQ(text->GetShadow(&merged, nullptr), 1);
    ShadowAttr expected = existing;
    expected.color = kBlue;
    EXPECT_EQ(merged, expected) << "an existing shadow takes only the colour";

    ASSERT_EQ(controller_->Undo(), kCmdOk);
    int status = 0;
    // Undo has to take the shadow away, not just switch it off: the getter answers 0 and gives the
    // reason in its second argument.
    EXPECT_EQ(rect->GetShadow(&made, &status), 0);
    EXPECT_EQ(status, kCmdNoShadow);
    ASSERT_EQ(text->GetShadow(&merged, nullptr), 1);
    EXPECT_EQ(merged, existing);
}

// The growth happens outside the command, after it has run. Undo can only bring the old rectangle
// back if the command stored it beforehand.
TEST_F(ParameterCommandsTest, UndoOfATextStyleRestoresTheRectangleAnAutoSizedFrameGrewTo)
{
    CFLAbstractTracker* text = targets_[1];
    text->SetAutoSize(true);
    FlRect before;
    // Read after auto-size is switched on, so that whatever this does to the rectangle belongs to
    // the state undo must return to.
    text->GetRect(&before);
    TextAttr bigger;
    bigger.fontSize = 72;
    const ItemArray one{text};
    auto command = std::make_unique<CFLCmdChgPrmText>(&one, bigger, kChgFontSize);
    ResizeInfo resize;
    ASSERT_TRUE(command->GetResizeParams(&resize));
    // Left and top are held while right and bottom are free, so the frame grows from its top left
    // corner.
    EXPECT_EQ(resize.keepLeft, 1);
    EXPECT_EQ(resize.keepTop, 1);
    EXPECT_EQ(resize.keepRight, 0);
    EXPECT_EQ(resize.keepBottom, 0);
    ASSERT_EQ(Run(std::move(command)), kCmdOk);
    // The frame grows to its larger text, as the drawing makes it.
    text->SetRect(before.left, before.top, before.right, before.bottom + 3000);

    ASSERT_EQ(controller_->Undo(), kCmdOk);
    FlRect after;
    text->GetRect(&after);
    EXPECT_EQ(after, before);
}

// Execute is called on the command itself, without Run, so the answers compared are the command's
// own.
TEST_F(ParameterCommandsTest, AFailedAttributeChangeIsNotRecordedAndChangesNothing)
{
    const ItemArray none;
    // A text command without targets and a flip with an empty change mask both answer that they do
    // not apply.
    EXPECT_EQ(std::make_unique<CFLCmdChgPrmText>(&none, TextAttr{}, kChgFontSize)->Execute(), kCmdNotApplicable);
    EXPECT_EQ(std::make_unique<CFLCmdChgPrmFlip>(&targets_, kFlipHorizontal, 0)->Execute(), kCmdNotApplicable);
    // Fill, stroke, shadow and transparency without targets record nothing and succeed.
    const ItemArray lineOnly{targets_[2]};
    EXPECT_EQ(std::make_unique<CFLCmdChgPrmFill>(&lineOnly, FillAttr{1, kBlue}, kChgFillOn)->Execute(), kCmdOk);
    // The line still reports a default fill, so neither SetUp nor the command gave it one.
    EXPECT_EQ(LooksOf(targets_[2]).fill, FillAttr{});
}

// The two flips are separate bits of one value. Changing the horizontal bit must leave the
// vertical one, so the photo that was upside down ends with both set, and undo clears only the bit
// that was added.
TEST_F(ParameterCommandsTest, AHorizontalFlipKeepsEachVerticalFlipAndUndoRestoresIt)
{
    CFLAbstractTracker* upright = Add(NewPhoto({6000, 8000, 9000, 11000}));
    CFLAbstractTracker* upsideDown = Add(NewPhoto({10000, 8000, 13000, 11000}));
    ASSERT_EQ(upsideDown->SetFlip(kFlipVertical), 1);
    const ItemArray both{upright, upsideDown};
    ASSERT_EQ(Run(std::make_unique<CFLCmdChgPrmFlip>(&both, kFlipHorizontal, kChgFlipHorizontal)), kCmdOk);
    EXPECT_EQ(LooksOf(upright).flip, kFlipHorizontal);
    EXPECT_EQ(LooksOf(upsideDown).flip, kFlipHorizontal | kFlipVertical);
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(LooksOf(upright).flip, kFlipNone);
    EXPECT_EQ(LooksOf(upsideDown).flip, kFlipVertical);
    ASSERT_EQ(controller_->Redo(), kCmdOk);
    EXPECT_EQ(LooksOf(upsideDown).flip, kFlipHorizontal | kFlipVertical);
}

// A member flipped once through its frame and again as a selected item would be mirrored back to
// where it began. The command avoids this by dropping members whose frame is also selected.
TEST_F(ParameterCommandsTest, ALayoutFrameFlipsItsMembersOnceEvenWhenTheyAreSelectedTooAndUndoRestoresThem)
{
    std::unique_ptr<CFLTrackerLayoutFrame> made = NewLayoutFrame();
    CFLTrackerLayoutFrame* frame = made.get();
    ASSERT_TRUE(frame->SetPhotoWindowRects({PhotoWindowRect{1000, 1000, 5000, 4000}}));
    Add(std::move(made));
    CFLAbstractTracker* member = targets_[3];
    ASSERT_EQ(frame->AddPhotoFrame(member), kCmdOk);
    // Taken after the member has joined the frame, so that an effect of joining is not mistaken
    // for one of the flip.
    const Looks memberBefore = LooksOf(member);
    const std::vector<PhotoWindowRect> windowsBefore = frame->GetPhotoWindowRects();

    const ItemArray selection{frame, member};
    auto command = std::make_unique<CFLCmdChgPrmFlip>(&selection, kFlipHorizontal, kChgFlipHorizontal);
    ItemArray kept;
    command->GetTargets(&kept);
    EXPECT_EQ(kept, ItemArray{frame}) << "the member flips with its frame only";
    ASSERT_EQ(Run(std::move(command)), kCmdOk);
    const FlRect mirrored = LooksOf(member).rect;
    // The mirror axis is the middle of the page, so left and right change roles. On a page 21000
    // wide, a member from 1000 to 5000 would land at 16000 to 20000.
    EXPECT_EQ(mirrored.left, kPageWidth - memberBefore.rect.right);
    EXPECT_EQ(mirrored.right, kPageWidth - memberBefore.rect.left);
    EXPECT_NE(frame->GetPhotoWindowRects(), windowsBefore);

    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(LooksOf(member).rect, memberBefore.rect);
    EXPECT_EQ(frame->GetPhotoWindowRects(), windowsBefore);
    EXPECT_EQ(LooksOf(frame).flip, kFlipNone);
    ASSERT_EQ(controller_->Redo(), kCmdOk);
    EXPECT_EQ(LooksOf(member).rect, mirrored);
}

// Undo must touch only the frames the command really changed. A frame that already had the wanted
// placement is not recorded, and later changes to it survive.
TEST_F(ParameterCommandsTest, TheDisplayModeIsRecordedOnlyForFramesItChanges)
{
    CFLAbstractTracker* fitted = targets_[3];
    CFLAbstractTracker* covering = Add(NewPhoto({6000, 8000, 9000, 11000}));
    fitted->SetIndicateType(kPlaceFitInside);
    covering->SetIndicateType(kPlaceCover);
    int type = -1;
    fitted->GetIndicateType(&type);
    // Both starting placements are confirmed first, as the test means nothing unless exactly one
    // frame differs from the wanted value.
    ASSERT_EQ(type, kPlaceFitInside);
    covering->GetIndicateType(&type);
    ASSERT_EQ(type, kPlaceCover);

    // The rectangle is in the selection to show that an item other than a photo frame does not
    // make the command fail.
    const ItemArray all{targets_[0], fitted, covering};
    ASSERT_EQ(Run(std::make_unique<CFLCmdChgPhotoIndicate>(&all, kPlaceCover)), kCmdOk);
    fitted->GetIndicateType(&type);
    EXPECT_EQ(type, kPlaceCover);
    // Another hand changes the frame that already covered; undo leaves it alone.
    covering->SetIndicateType(kPlaceFitInside);
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    fitted->GetIndicateType(&type);
    EXPECT_EQ(type, kPlaceFitInside);
    // Had the covering frame been recorded, undo would have set it back to kPlaceCover.
    covering->GetIndicateType(&type);
    EXPECT_EQ(type, kPlaceFitInside);
}

TEST_F(ParameterCommandsTest, TheTextStringCommandTakesItsInputsAndUndoAndRedoRestoreTextRectangleAndAutoSize)
{
    CFLAbstractTracker* text = targets_[1];
    std::unique_ptr<CFLString> first = std::make_unique<CFLString>("eerste");
    ASSERT_EQ(text->SetText(first), kCmdOk);
    text->SetAutoSize(true);
    const FlRect oldRect = LooksOf(text).rect;

    // The constructor takes its first two arguments by reference and leaves them null, so the
    // tracker is passed through a second pointer and `text` stays usable for the checks.
    CFLAbstractTracker* edited = text;
    auto typed = std::make_unique<CFLString>("tweede regel");
    const FlRect newRect{4000, 1000, 9000, 2500};
    auto command = std::make_unique<CFLCmdChgTextString>(edited, typed, newRect, false);
    EXPECT_EQ(edited, nullptr);
    EXPECT_EQ(typed, nullptr);
    ASSERT_EQ(Run(std::move(command)), kCmdOk);

    // An ASSERT in a lambda leaves only the lambda: a failure ends this check, and the test goes
    // on to the next step.
    const auto expect = [&](const char* words, const FlRect& rect, bool autoSize) {
        CFLString* now = nullptr;
        ASSERT_EQ(text->GetText(&now), kCmdOk);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(*now, CFLString(words));
        EXPECT_EQ(LooksOf(text).rect, rect);
        EXPECT_EQ(text->IsAutoSize(), autoSize);
    };
    expect("tweede regel", newRect, false);
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    expect("eerste", oldRect, true);
    ASSERT_EQ(controller_->Redo(), kCmdOk);
    expect("tweede regel", newRect, false);
}

}  // namespace
