/*
 * Checks how a page's subject sorts items into lists, sums up the selection and passes change
 * codes on to an attached observer. Each test starts from the same six items with nothing
 * selected, attaches the recording observer, then changes the selection and sends a notice through
 * the controller. The lists follow such a notice and not the Select call itself, so the order of
 * selecting first and notifying second matters. The last test reads what the observer saw during
 * an add, its undo and its redo.
 */
#include "model/CFLPageStateNotify.h"
#include "model/CFLPageStateObserver.h"
#include "model/commands/CFLCmdAddItem.h"
#include "model/commands/CFLCmdGroup.h"
#include "model/records/AttrChangeMask.h"

#include "ItemCommandsFixture.h"

#include <string>

namespace {

// A tool window: it records each code and the bounds it read at that moment.
class RecordingObserver : public CFLPageStateObserver {
public:
    // Reads the subject from inside the notice, so the subject must have brought its lists up to
    // date before it calls its observers. Only selected figures are counted; other kinds leave the
    // count at 0.
    void OnNotify(int code) override
    {
        codes.push_back(code);
        FlRect bounds;
        GetSubject()->GetSelectionBounds(&bounds);
        boundsSeen.push_back(bounds);
        selectedSeen.push_back(GetSubject()->GetSelectedItems().lists[ItemLists::kFigures].size());
    }

    // The three vectors grow together: entry i of each belongs to the same notice.
    std::vector<int> codes;
    std::vector<FlRect> boundsSeen;
    std::vector<std::size_t> selectedSeen;
};

class PageStateNotifyTest : public ItemCommandsFixture {
protected:
    void SetUp() override
    {
        ItemCommandsFixture::SetUp();
        OwnedTrackers start;
        start.push_back(NewRect({1000, 1000, 3000, 3000}));
        start.push_back(NewRect({5000, 1000, 7000, 3000}));
        start.push_back(NewText({1000, 4000, 6000, 5000}));
        start.push_back(NewLine({1000, 6000}, {6000, 6000}));
        start.push_back(NewPhoto({1000, 8000, 5000, 11000}));
        start.push_back(NewGuide(2000, 1));
        // The items come back in the order they were put in, which ties the indexes below to the
        // list above. The page owns them; the members only point to them.
        const ItemArray made = Add(std::move(start));
        rectA_ = made[0];
        rectB_ = made[1];
        text_ = made[2];
        line_ = made[3];
        photo_ = made[4];
        guide_ = made[5];
        // The tests rely on starting with nothing selected.
        controller_->DeselectAll();
    }

    // Usable only after Attach, because the subject is reached through the observer.
    CFLPageStateNotify& Subject() { return *observer_.GetSubject(); }

    // Selects exactly the given trackers and tells the subject.
    void SelectOnly(std::initializer_list<CFLAbstractTracker*> selected)
    {
        for (CFLAbstractTracker* tracker : Current())
            tracker->Select(false);
        for (CFLAbstractTracker* tracker : selected)
            tracker->Select(true);
        // Selecting an item only sets its own state; this notice makes the subject rebuild its
        // lists.
        controller_->Notify(kPageStateSelection);
    }

    // A window detached through the controller and closed after it must not
    // reach the gone subject from its destructor.
    void TearDown() override
    {
        controller_->DetachObserver(&observer_);
        ItemCommandsFixture::TearDown();
    }

    // A failed assertion leaves only this helper, not the test that called it.
    void Attach() { ASSERT_TRUE(controller_->AttachObserver(&observer_)); }

    CFLAbstractTracker* rectA_ = nullptr;
    CFLAbstractTracker* rectB_ = nullptr;
    CFLAbstractTracker* text_ = nullptr;
    CFLAbstractTracker* line_ = nullptr;
    CFLAbstractTracker* photo_ = nullptr;
    CFLAbstractTracker* guide_ = nullptr;
    RecordingObserver observer_;
};

// The text palette is asked for when a text is the only thing selected, and not when a photo frame
// is selected with it. The lists of all items stay the same whatever is selected.
TEST_F(PageStateNotifyTest, ListsCapabilitiesAndTextPaletteFollowTheSelection)
{
    Attach();
    struct Case {
        std::string name;
        std::vector<CFLAbstractTracker*> selection;
        int textPaletteRequests;
        std::vector<std::pair<ItemLists::Index, std::size_t>> selectedSizes;
    };
    const std::vector<Case> cases = {
        {"a text alone", {text_}, 1,
         {{ItemLists::kTexts, 1}}},
        {"a text and a photo frame", {text_, photo_}, 0,
         {{ItemLists::kTexts, 1}, {ItemLists::kPhotoFrames, 1}}},
        {"a photo frame and a line", {photo_, line_}, 0,
         {{ItemLists::kPhotoFrames, 1}, {ItemLists::kLines, 1}}},
        {"a photo frame, a line and a guide",
         {photo_, line_, guide_}, 0,
         {{ItemLists::kPhotoFrames, 1}, {ItemLists::kLines, 1}, {ItemLists::kGuides, 1}}},
        {"nothing", {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view's counter runs on through all cases, so each case looks at the increase alone.
        const int requestsBefore = view_.textPaletteRequests;
        const std::vector<CFLAbstractTracker*>& selection = c.selection;
        for (CFLAbstractTracker* tracker : Current())
            tracker->Select(false);
        int expectedCapabilities = 0;
        for (std::size_t i = 0; i < selection.size(); ++i) {
            selection[i]->Select(true);
            const int mask = selection[i]->GetAttributeMask();
            // The first mask is taken as it is, because an AND that started from 0 would stay 0.
            // With nothing selected the expected value is 0.
            expectedCapabilities = i == 0 ? mask : (expectedCapabilities & mask);
        }
        controller_->Notify(kPageStateSelection);
        EXPECT_EQ(view_.textPaletteRequests - requestsBefore, c.textPaletteRequests);
        EXPECT_EQ(Subject().GetSelectionCapabilities(), expectedCapabilities);
        // Every list is checked, and one that the case does not name must be empty, so an item
        // sorted into a second list is noticed.
        for (int index = 0; index < ItemLists::kCount; ++index) {
            std::size_t expected = 0;
            for (const auto& [listIndex, size] : c.selectedSizes) {
                if (listIndex == index)
                    expected = size;
            }
            EXPECT_EQ(Subject().GetSelectedItems().lists[index].size(), expected) << "list " << index;
        }
        const ItemLists& all = Subject().GetAllItems();
        EXPECT_EQ(all.lists[ItemLists::kFigures], (std::vector{rectA_, rectB_}));
        EXPECT_EQ(all.lists[ItemLists::kGuides], (std::vector{guide_}));
        EXPECT_TRUE(all.lists[ItemLists::kUnused].empty());
    }
    // A guide shares no attribute with a photo frame and a line: the AND
    // reaches 0 and stays there.
    EXPECT_EQ(guide_->GetAttributeMask() & photo_->GetAttributeMask() & line_->GetAttributeMask(), 0);
}

TEST_F(PageStateNotifyTest, AParameterChangeAloneKeepsTheListsButStillReachesTheObservers)
{
    Attach();
    SelectOnly({rectA_});
    // Selected without a selection notice: if the next code rebuilt the lists, this text would
    // appear in them.
    text_->Select(true);
    controller_->Notify(kPageStateCommandDone);
    EXPECT_EQ(observer_.codes.back(), kPageStateCommandDone);
    EXPECT_TRUE(Subject().GetSelectedItems().lists[ItemLists::kTexts].empty());
    EXPECT_EQ(view_.textPaletteRequests, 0);
}

TEST_F(PageStateNotifyTest, AGroupIsSelectedAloneWhileItsMembersAreListedAmongAllItems)
{
    Attach();
    rectA_->Select(true);
    rectB_->Select(true);
    ASSERT_EQ(Run(std::make_unique<CFLCmdGroup>(ItemArray{rectA_, rectB_})), kCmdOk);
    // The lists are compared only after a page change notice, sent once the group command is done.
    controller_->Notify(kPageStatePageChanged);
    const ItemLists& selected = Subject().GetSelectedItems();
    const ItemLists& all = Subject().GetAllItems();
    ASSERT_EQ(selected.lists[ItemLists::kGroups].size(), 1u);
    EXPECT_TRUE(selected.lists[ItemLists::kFigures].empty());
    EXPECT_EQ(all.lists[ItemLists::kGroups], selected.lists[ItemLists::kGroups]);
    EXPECT_EQ(all.lists[ItemLists::kFigures], (std::vector{rectA_, rectB_}));
}

TEST_F(PageStateNotifyTest, EachSummaryMarksOnlyTheFieldsInWhichTheItemsDiffer)
{
    Attach();
    // Equal sizes at different x.
    SelectOnly({rectA_, rectB_});
    FlRect bounds;
    // The boxes start at 1000 and 5000 but are both 2000 wide, so only the left is marked; the
    // summary compares position and size, not the right edge. The values reported are those of the
    // first box.
    EXPECT_EQ(Subject().GetSelectionBounds(&bounds), kChgLeft);
    EXPECT_EQ(bounds, (FlRect{1000, 1000, 3000, 3000}));

    // One without shadow counts with the default record, which the other has
    // but for being shown.
    ShadowAttr shown = DefaultShadowAttr;
    shown.dropShadow = 1;
    // The test sends no new selection notice after this or the following changes, yet the
    // summaries show them.
    ASSERT_TRUE(rectB_->SetShadow(shown, true));
    ShadowAttr shadow;
    EXPECT_EQ(Subject().GetSelectionShadow(&shadow), kChgShadowOn);
    EXPECT_EQ(shadow, DefaultShadowAttr);

    // A turned and an unturned item.
    ASSERT_EQ(rectB_->SetAngle(30.0f), 1);
    // Start values that no summary gives, so the zeros below prove that all three were written.
    int flipH = -1;
    int flipV = -1;
    float angle = -1.0f;
    EXPECT_EQ(Subject().GetSelectionRotateFlip(&flipH, &flipV, &angle), kChgAngle);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(flipH, 0);
    EXPECT_EQ(flipV, 0);

    ASSERT_EQ(rectA_->SetTransparency(10), 1);
    std::int16_t transparency = -1;
    // Here the answer is whether the items agree, not a mask of the fields that differ.
    EXPECT_FALSE(Subject().GetSelectionTransparency(&transparency));
    EXPECT_EQ(transparency, -1) << "left alone when the items differ";

    // A line has no fill: the rectangle's fill alone is reported, the strokes
    // compared.
    ASSERT_EQ(rectA_->SetFill(FillAttr{1, {200, 0, 0}}), 1);
    ASSERT_EQ(rectA_->SetStroke(StrokeAttr{1, {0, 0, 0}, 40, kStrokeSolid}), 1);
    ASSERT_EQ(line_->SetStroke(StrokeAttr{1, {0, 0, 0}, 80, kStrokeSolid}), 1);
    // The rectangle was added to the page before the line, so in page order the thickness reported
    // would be 40 and not 80.
    SelectOnly({line_, rectA_});
    FillAttr fill;
    StrokeAttr stroke;
    EXPECT_EQ(Subject().GetSelectionFillStroke(&fill, &stroke), kChgStrokeThickness);
    EXPECT_EQ(fill, (FillAttr{1, {200, 0, 0}}));
    EXPECT_EQ(stroke.thickness, 80) << "the line comes first: kind 0";

    // A photo frame has no text style: the text's is reported unmarked.
    TextAttr style;
    ASSERT_EQ(text_->GetTextStyle(&style), 1);
    // Only the size is changed in the style just read, which makes the text's own style
    // recognisable in the report.
    style.fontSize = 31;
    ASSERT_EQ(text_->SetTextStyle(style), 1);
    SelectOnly({photo_, text_});
    TextAttr reported;
    EXPECT_EQ(Subject().GetSelectionTextStyle(&reported), 0);
    EXPECT_EQ(reported.fontSize, 31);

    SelectOnly({});
    // With nothing selected the bounds are left as they were, so made-up numbers must survive the
    // call. The transparency differs: it answers true and overwrites the earlier -1 with 0.
    bounds = {1, 2, 3, 4};
    EXPECT_EQ(Subject().GetSelectionBounds(&bounds), 0);
    EXPECT_EQ(bounds, (FlRect{1, 2, 3, 4}));
    EXPECT_TRUE(Subject().GetSelectionTransparency(&transparency));
    EXPECT_EQ(transparency, 0);
}

TEST_F(PageStateNotifyTest, AnObserverHearsAnAddItsUndoAndItsRedoAndReadsTheMatchingSelection)
{
    Attach();
    // Only the codes are emptied. The other two vectors must hold exactly the three later notices,
    // so attaching may not have sent one.
    observer_.codes.clear();
    auto added = NewRect({9000, 9000, 9500, 9800});
    // Selected before it is added, so the first notice already finds one selected figure.
    added->Select(true);
    Add(std::move(added));
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    ASSERT_EQ(controller_->Redo(), kCmdOk);
    ASSERT_EQ(observer_.codes, (std::vector{7, 11, 19}));
    // The undo takes the new item out of the selection along with the page, and the redo brings it
    // back selected, which gives 1, 0, 1.
    EXPECT_EQ(observer_.selectedSeen, (std::vector<std::size_t>{1, 0, 1}));
    EXPECT_EQ(observer_.boundsSeen[0], (FlRect{9000, 9000, 9500, 9800}));
    EXPECT_EQ(observer_.boundsSeen[2], (FlRect{9000, 9000, 9500, 9800}));
}

}  // namespace
