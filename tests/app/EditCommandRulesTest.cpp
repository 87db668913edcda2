/*
 * Feeds hand-built EditState values to the static queries of EditCommandRules and compares the
 * answers with tables. With() makes a state that has a job, a small lambda sets what the row is
 * about, and the query gets the command id together with that state. No window, page or real
 * selection takes part, so the rows do not depend on their order. The queries cover the main menu,
 * the context menu, the check marks, the alignment popup and whether a command ends text editing
 * first. Where the two menus differ, an open text editor is usually the reason: the main menu then
 * answers for the editor and the context menu for the page.
 */
#include "app/commands/EditCommandIds.h"
#include "app/commands/EditCommandRules.h"
#include "model/CmdResult.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

using namespace editcmd;

namespace {

// States built for one question each: a job, then what the row changes.
EditState With(const std::function<void(EditState&)>& change)
{
    EditState state;
    // Set before the change runs, so a change could still clear it. Without a job nearly all
    // commands are off, and a row expecting false would then pass for the wrong reason.
    state.job = true;
    change(state);
    return state;
}

// Replaces both the counts and the links, so leaving out the last argument means no links. The
// rows use 1 for a file-name link and 2 for a tie to a layout frame; 3 sets both bits.
void Select(EditState& s, SelectionCounts counts, int links = 0)
{
    s.selected = counts;
    s.links = links;
}

// The total is written next to the count of the kind because nothing here adds the kinds up:
// Photos(2) gives total 2 and photos 2, with the other counts left at their defaults. Counts such
// as linked and layoutAssociated overlap the kinds and do not add to the total. Designated
// initialisers have to follow the order in which SelectionCounts declares its members.
SelectionCounts Photos(int n) { return {.total = n, .photos = n}; }
SelectionCounts Figures(int n) { return {.total = n, .linesAndFigures = n}; }

// One command in one state, with the answer expected from each of the two menus.
struct Case {
    int id;
    // Goes into the failure message, where the id alone would be a bare number.
    const char* what;
    EditState state;
    bool menu;
    bool context;
};

// Each row asks both menus about the same state. Neighbouring rows often differ in one value, so
// that together they pin down a condition or both sides of a limit: 24 frames against 25, 9
// vertical guides against 10, zoom 100 against 130. The guide rows also show that the directions
// are counted apart, since 10 vertical guides still allow a horizontal one.
TEST(EditCommandRulesTest, EachRowInTheMainMenuAndInTheContextMenu)
{
    const Case cases[] = {
        {kUndo, "page history", With([](EditState& s) { s.undoCount = 1; }), true, true},
        {kUndo, "editor without steps hides the page's", With([](EditState& s) {
             // The page has a step to undo, but the visible editor has none of its own. The main
             // menu answers for the editor and is off; the context menu answers for the page and
             // is on.
             s.undoCount = 1;
             s.editorVisible = true;
         }),
         false, true},
        {kUndo, "editor's own step", With([](EditState& s) { s.editorVisible = s.editorCanUndo = true; }), true, false},
        {kRedo, "page history", With([](EditState& s) { s.redoCount = 2; }), true, true},
        {kRedo, "editor can undo but not redo", With([](EditState& s) {
             // An undo step in the editor must not pass for a redo step. editorCanRedo stays
             // unset, so the main menu is off, while redoCount 1 keeps the context menu on.
             s.editorVisible = s.editorCanUndo = true;
             s.redoCount = 1;
         }),
         false, true},
        {kRedo, "editor's redo step", With([](EditState& s) { s.editorVisible = s.editorCanRedo = true; }), true,
         false},
        {kCut, "one figure", With([](EditState& s) { Select(s, Figures(1)); }), true, true},
        {kCut, "linked caption may go", With([](EditState& s) { Select(s, Photos(1), 1); }), true, true},
        {kCut, "layout-associated stays", With([](EditState& s) { Select(s, Photos(1), 2); }), false, false},
        {kCut, "editor selection counts, items do not", With([](EditState& s) {
             // The figure alone would enable both menus, as in the first cut row. With the editor
             // visible the main menu wants selected text, and none is set here.
             Select(s, Figures(1));
             s.editorVisible = true;
         }),
         false, true},
        {kCopy, "layout-associated may be copied", With([](EditState& s) { Select(s, Photos(1), 3); }), true, true},
        {kCopy, "editor text selected", With([](EditState& s) { s.editorVisible = s.editorSelectionAwayFromStart = true; }),
         true, false},
        {kPaste, "clipboard holds items", With([](EditState& s) { s.canPaste = true; }), true, true},
        {kPaste, "empty clipboard", With([](EditState&) {}), false, false},
        {kDuplicate, "figure", With([](EditState& s) { Select(s, Figures(2)); }), true, true},
        {kDuplicate, "layout frame among them", With([](EditState& s) {
             // One layout frame in the selection is enough to refuse duplication, although the
             // figure beside it could be duplicated.
             Select(s, {.total = 2, .linesAndFigures = 1, .layoutFrames = 1});
         }),
         false, false},
        {kDelete, "empty frame", With([](EditState& s) { Select(s, {.total = 1, .emptyPhotoFrames = 1}); }), true,
         true},
        {kDelete, "window of a layout frame", With([](EditState& s) {
             // Both items are empty frames tied to a layout frame, and deletion is refused. The
             // plain empty frame in the row before may go, so the tie decides.
             Select(s, {.total = 2, .layoutAssociated = 2, .emptyPhotoFrames = 2}, 2);
         }),
         false, false},
        {kDelete, "photo of a layout frame", With([](EditState& s) {
             // The same tie, but the frame holds a photo: deletion is allowed here where the empty
             // window is refused.
             Select(s, {.total = 1, .photos = 1, .layoutAssociated = 1}, 2);
         }),
         true, true},
        {kSelectAll, "edit mode with items", With([](EditState& s) {
             s.mode = kModeEdit;
             s.page.total = 1;
         }),
         true, true},
        {kSelectAll, "text mode", With([](EditState& s) {
             // The same page content as the row before; the mode alone turns the command off.
             s.mode = kModeText;
             s.page.total = 1;
         }),
         false, false},
        {kSelectAll, "editor on an empty page", With([](EditState& s) {
             // The page holds no item, so the main menu can be on only because of the editor. The
             // context menu still asks about the page and stays off.
             s.mode = kModeText;
             s.editorVisible = true;
         }),
         true, false},
        {kDeselectAll, "something selected", With([](EditState& s) { Select(s, Figures(1)); }), true, true},
        {kDeselectAll, "nothing selected", With([](EditState&) {}), false, false},
        {kGroup, "two figures", With([](EditState& s) { Select(s, Figures(2)); }), true, true},
        {kGroup, "a figure and a guide", With([](EditState& s) {
             // A guide counts towards the total of 2 but cannot be grouped, so reaching two items
             // is not enough.
             Select(s, {.total = 2, .linesAndFigures = 1, .verticalGuides = 1});
         }),
         false, false},
        {kGroup, "linked", With([](EditState& s) { Select(s, Photos(2), 1); }), false, false},
        {kUngroup, "a group", With([](EditState& s) { Select(s, {.total = 1, .groups = 1}); }), true, true},
        {kUngroup, "no group", With([](EditState& s) { Select(s, Figures(2)); }), false, false},
        {kAssociateFileName, "photo frames", With([](EditState& s) {
             // Filled and empty photo frames may be mixed; the row with a text item below shows
             // that other kinds may not.
             Select(s, {.total = 2, .photos = 1, .emptyPhotoFrames = 1});
         }),
         true, true},
        {kAssociateFileName, "in a layout frame", With([](EditState& s) { Select(s, Photos(1), 2); }), true, true},
        {kAssociateFileName, "already linked", With([](EditState& s) { Select(s, Photos(1), 1); }), false, false},
        {kAssociateFileName, "photo and text", With([](EditState& s) {
             Select(s, {.total = 2, .photos = 1, .texts = 1});
         }),
         false, false},
        {kCancelFileName, "all linked", With([](EditState& s) {
             // The number of linked items must reach the total: 2 of 2 here, 1 of 2 in the next
             // row. links is 1 in both rows, so the count decides and not the link value.
             Select(s, {.total = 2, .photos = 2, .linked = 2}, 1);
         }),
         true, true},
        {kCancelFileName, "one of two linked", With([](EditState& s) {
             Select(s, {.total = 2, .photos = 2, .linked = 1}, 1);
         }),
         false, false},
        {kAssociateLayoutFrame, "no layout frame on the page", With([](EditState& s) { Select(s, Photos(1)); }),
         false, false},
        {kAssociateLayoutFrame, "a photo beside the layout frame", With([](EditState& s) {
             Select(s, Photos(1));
             // The layout frame is counted on the page and not in the selection. The row before
             // has the same photo without it and is refused.
             s.page.layoutFrames = 1;
         }),
         true, true},
        {kAssociateLayoutFrame, "nothing selected qualifies", With([](EditState& s) { s.page.layoutFrames = 1; }),
         true, true},
        {kAssociateLayoutFrame, "editor visible", With([](EditState& s) {
             Select(s, Photos(1));
             s.page.layoutFrames = 1;
             // The main menu goes off while text is edited, but the context menu stays on. This
             // fits EndsTextEditing, which for an unlinked selection is true for this command from
             // the context menu and false from the main menu.
             s.editorVisible = true;
         }),
         false, true},
        {kAssociateLayoutFrame, "a group", With([](EditState& s) {
             Select(s, {.total = 1, .groups = 1});
             s.page.layoutFrames = 1;
         }),
         false, false},
        {kAssociateLayoutFrame, "linked photo", With([](EditState& s) {
             Select(s, Photos(1), 1);
             s.page.layoutFrames = 1;
         }),
         true, true},
        {kAssociateLayoutFrame, "linked caption text", With([](EditState& s) {
             Select(s, {.total = 1, .texts = 1}, 1);
             // The link value is 1 as for the photo in the row before, which is accepted. What
             // differs is that the linked item is a text.
             s.linkedTextSelected = true;
             s.page.layoutFrames = 1;
         }),
         false, false},
        {kCancelLayoutFrame, "all associated", With([](EditState& s) {
             // As with the file names, all items must be associated: 2 of 2 passes, 1 of 2 in the
             // next row does not.
             Select(s, {.total = 2, .photos = 2, .layoutAssociated = 2}, 2);
         }),
         true, true},
        {kCancelLayoutFrame, "one not", With([](EditState& s) {
             Select(s, {.total = 2, .photos = 2, .layoutAssociated = 1}, 2);
         }),
         false, false},
        {kExchangePhotos, "two photos", With([](EditState& s) { Select(s, Photos(2)); }), true, true},
        {kExchangePhotos, "a photo and a clipart", With([](EditState& s) {
             // The exchange needs two photos. A clipart does not stand in for one, although the
             // brightness command below accepts the same pair.
             Select(s, {.total = 2, .photos = 1, .cliparts = 1});
         }),
         false, false},
        {kExchangePhotos, "a photo and an empty frame", With([](EditState& s) {
             // An empty frame does not count as a photo here, so the total of 2 is not enough.
             Select(s, {.total = 2, .photos = 1, .emptyPhotoFrames = 1});
         }),
         false, false},
        {kBrightnessContrast, "photo and clipart", With([](EditState& s) {
             Select(s, {.total = 2, .photos = 1, .cliparts = 1});
         }),
         true, true},
        {kSoftEdge, "empty frame", With([](EditState& s) { Select(s, {.total = 1, .emptyPhotoFrames = 1}); }), false,
         false},
        {kColourBalance, "photo and text", With([](EditState& s) { Select(s, {.total = 2, .photos = 1, .texts = 1}); }),
         false, false},
        {kSepiaMono, "photo", With([](EditState& s) { Select(s, Photos(1)); }), true, true},
        {kCropCut, "empty frame", With([](EditState& s) { Select(s, {.total = 1, .emptyPhotoFrames = 1}); }), true,
         true},
        {kCropCut, "nothing", With([](EditState&) {}), false, false},
        {kFitInside, "photo frames", With([](EditState& s) { Select(s, Photos(1)); }), true, true},
        {kFillFrame, "a figure", With([](EditState& s) { Select(s, Figures(1)); }), false, false},
        {kAddFrame, "24 frames", With([](EditState& s) {
             // Photos and empty frames are added together: 20 + 4 = 24 leaves room for one more,
             // while 20 + 5 = 25 in the next row is full.
             s.page.photos = 20;
             s.page.emptyPhotoFrames = 4;
         }),
         true, true},
        {kAddFrame, "25 frames", With([](EditState& s) {
             s.page.photos = 20;
             s.page.emptyPhotoFrames = 5;
         }),
         false, false},
        {kVerticalGuide, "9 vertical", With([](EditState& s) { s.page.verticalGuides = 9; }), true, true},
        {kVerticalGuide, "10 vertical", With([](EditState& s) { s.page.verticalGuides = 10; }), false, false},
        {kHorizontalGuide, "10 vertical", With([](EditState& s) { s.page.verticalGuides = 10; }), true, true},
        {kHorizontalGuide, "10 horizontal", With([](EditState& s) { s.page.horizontalGuides = 10; }), false, false},
        {kEditMode, "job", With([](EditState&) {}), true, true},
        {kHandMode, "100 %", With([](EditState& s) { s.zoomPercent = 100; }), false, false},
        {kHandMode, "130 %", With([](EditState& s) { s.zoomPercent = 130; }), true, true},
        {kSnapToGuides, "guides shown, none on the page", With([](EditState& s) { s.verticalGuidesShown = true; }),
         false, false},
        {kSnapToGuides, "a guide, guides hidden", With([](EditState& s) { s.pageGuides = 1; }), false, false},
        {kSnapToGuides, "a guide, horizontal shown", With([](EditState& s) {
             // Snapping needs both a guide on the page and a shown direction. The two rows before
             // supply one of these each and are refused.
             s.pageGuides = 1;
             s.horizontalGuidesShown = true;
         }),
         true, true},
        {kSnapToGrid, "grid hidden", With([](EditState&) {}), false, false},
        {kSnapToGrid, "grid shown", With([](EditState& s) { s.gridShown = true; }), true, true},
        {kGrid, "job", With([](EditState&) {}), true, true},
        {kFrameNumbers, "job", With([](EditState&) {}), true, true},
        {kAlignLeft, "menu item stays, popup needs two", With([](EditState& s) { Select(s, Figures(1)); }), true,
         false},
        {kSpaceHorizontal, "two apart", With([](EditState& s) {
             Select(s, Figures(2));
             // Two items already apart get no spacing in the popup, hence false for the context
             // menu. The main menu item does not look at the selection and stays on.
             s.selectionListed = s.apartHorizontally = true;
         }),
         true, false},
        {kForward, "top-most not selected", With([](EditState& s) { s.canMoveForward = true; }), true, true},
        {kToBack, "bottom-most selected", With([](EditState& s) { s.canMoveForward = true; }), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditCommandRules::IsEnabled(c.id, c.state), c.menu) << c.id << " " << c.what;
        EXPECT_EQ(EditCommandRules::IsEnabledInContextMenu(c.id, c.state), c.context) << c.id << " " << c.what;
    }
}

// Goes through the whole command list, so a command added to Commands() is expected to be off
// without a job unless it also joins the list here.
TEST(EditCommandRulesTest, WithoutAJobOnlyAutorotateAndTheAlignmentItemsStayEnabled)
{
    // Everything a rule could want, but no job.
    EditState state;
    // The state is built directly because With() would set the job. The values below would satisfy
    // many rules on their own, for example zoom 400 for the hand mode, so that a false answer is
    // due to the missing job.
    state.selected = {.total = 2, .photos = 2};
    state.undoCount = state.redoCount = 1;
    state.canPaste = true;
    state.zoomPercent = 400;
    state.gridShown = true;
    const int alwaysOn[] = {kAutoRotate, kAlignLeft, kAlignRight, kAlignTop, kAlignBottom, kAlignMiddleHorizontal,
                            kAlignMiddleVertical, kCentreHorizontal, kCentreVertical, kCentreOnPage, kSpaceHorizontal,
                            kSpaceVertical, kSameWidth, kSameHeight};
    for (int id : EditCommandRules::Commands()) {
        const bool on = std::find(std::begin(alwaysOn), std::end(alwaysOn), id) != std::end(alwaysOn);
        EXPECT_EQ(EditCommandRules::IsEnabled(id, state), on) << id;
    }
}

// A mode command is marked for its own mode and not for its neighbour, and the two fit commands
// and the two guide directions are likewise told apart. The last row shows that a command without
// a mark, such as undo, stays unmarked even when it is enabled.
TEST(EditCommandRulesTest, CheckMarks)
{
    const struct {
        int id;
        EditState state;
        bool checked;
    } cases[] = {
        {kOvalMode, With([](EditState& s) { s.mode = kModeOval; }), true},
        {kRectangleMode, With([](EditState& s) { s.mode = kModeOval; }), false},
        {kHandMode, With([](EditState& s) { s.mode = kModeHand; }), true},
        {kEditMode, With([](EditState& s) { s.mode = kModeHand; }), false},
        {kTextMode, With([](EditState& s) { s.mode = kModeText; }), true},
        {kFitInside, With([](EditState& s) { s.allFitInside = true; }), true},
        {kFillFrame, With([](EditState& s) { s.allFitInside = true; }), false},
        {kFillFrame, With([](EditState& s) { s.allFill = true; }), true},
        {kAutoRotate, EditState{}, false},
        {kAutoRotate, With([](EditState& s) { s.autoRotate = true; }), true},
        {kGrid, With([](EditState& s) { s.gridShown = true; }), true},
        {kShowVerticalGuides, With([](EditState& s) { s.horizontalGuidesShown = true; }), false},
        {kShowHorizontalGuides, With([](EditState& s) { s.horizontalGuidesShown = true; }), true},
        {kSnapToGuides, With([](EditState& s) { s.snapToGuides = true; }), true},
        {kSnapToGrid, With([](EditState& s) { s.snapToGuides = true; }), false},
        {kFrameNumbers, With([](EditState& s) { s.frameNumbersShown = true; }), true},
        {kUndo, With([](EditState& s) { s.undoCount = 1; }), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditCommandRules::IsChecked(c.id, c.state), c.checked) << c.id;
}

TEST(EditCommandRulesTest, OnlyTheRulesThatReadThePageCommitTheText)
{
    const EditState plain = With([](EditState&) {});
    // The link makes the difference for the association with a layout frame: from the main menu it
    // ends text editing for linked items, but not for the plain state.
    const EditState linked = With([](EditState& s) { s.links = 1; });
    const struct {
        int id;
        // A reference, so the rows share the two states above instead of copying them.
        const EditState& state;
        bool menu;
        bool context;
    } cases[] = {
        {kForward, plain, true, true},     {kToBack, plain, true, true},
        {kSelectAll, plain, false, true},  {kAssociateLayoutFrame, plain, false, true},
        {kAssociateLayoutFrame, linked, true, true},
        {kUndo, plain, false, false},      {kAddFrame, plain, false, false},
        {kAlignLeft, plain, false, false},
    };
    for (const auto& c : cases) {
        // The second argument says which menu the command comes from: false for the main menu,
        // true for the context menu.
        EXPECT_EQ(EditCommandRules::EndsTextEditing(c.id, false, c.state), c.menu) << c.id;
        EXPECT_EQ(EditCommandRules::EndsTextEditing(c.id, true, c.state), c.context) << c.id;
    }
}

// The popup of the align button (and the context menu's alignment items).
TEST(EditCommandRulesTest, AlignPopup)
{
    // Builds a state whose selection is listed and whose items are apart in both directions or in
    // neither. The inner lambda copies its values and is run by With() at once.
    const auto listed = [](SelectionCounts counts, bool apart) {
        return With([=](EditState& s) {
            Select(s, counts);
            s.selectionListed = true;
            s.apartHorizontally = s.apartVertically = apart;
        });
    };
    // Three selections that are not plain figures. The layout frame is left out of the alignment,
    // so a frame with a figure behaves like one figure, and a frame alone can be centred on the
    // page and nothing more. A group can be aligned but not given the same size as a figure.
    const SelectionCounts withLayoutFrame{.total = 2, .linesAndFigures = 1, .layoutFrames = 1};
    const SelectionCounts onlyLayoutFrame{.total = 1, .layoutFrames = 1};
    const SelectionCounts figureAndGroup{.total = 2, .linesAndFigures = 1, .groups = 1};
    const struct {
        const char* what;
        EditState state;
        // Each column stands for a set of ids, listed in the loops below: edges for six, space,
        // centre and sameSize for two each, and centreOnPage for one. With exactly two items,
        // space is expected only while they are not apart; with three it is on even when they are.
        bool edges, space, centre, centreOnPage, sameSize;
    } cases[] = {
        {"nothing", listed({}, false), false, false, false, false, false},
        {"one figure", listed(Figures(1), false), false, false, true, true, false},
        {"two apart", listed(Figures(2), true), true, false, true, true, true},
        {"two overlapping", listed(Figures(2), false), true, true, true, true, true},
        {"three apart", listed(Figures(3), true), true, true, true, true, true},
        {"a layout frame with a figure", listed(withLayoutFrame, false), false, false, true, true, false},
        {"only a layout frame", listed(onlyLayoutFrame, false), false, false, false, true, false},
        {"a figure and a group", listed(figureAndGroup, false), true, true, true, true, false},
    };
    for (const auto& c : cases) {
        for (int id : {kAlignLeft, kAlignRight, kAlignTop, kAlignBottom, kAlignMiddleHorizontal, kAlignMiddleVertical})
            EXPECT_EQ(EditCommandRules::IsAlignItemEnabled(id, c.state), c.edges) << c.what << " " << id;
        for (int id : {kSpaceHorizontal, kSpaceVertical})
            EXPECT_EQ(EditCommandRules::IsAlignItemEnabled(id, c.state), c.space) << c.what << " " << id;
        for (int id : {kCentreHorizontal, kCentreVertical})
            EXPECT_EQ(EditCommandRules::IsAlignItemEnabled(id, c.state), c.centre) << c.what << " " << id;
        EXPECT_EQ(EditCommandRules::IsAlignItemEnabled(kCentreOnPage, c.state), c.centreOnPage) << c.what;
        for (int id : {kSameWidth, kSameHeight})
            EXPECT_EQ(EditCommandRules::IsAlignItemEnabled(id, c.state), c.sameSize) << c.what << " " << id;
    }
    // Apart one way only: the other way two suffice.
    EditState sideBySide = listed(Figures(2), false);
    sideBySide.apartHorizontally = true;
    EXPECT_FALSE(EditCommandRules::IsAlignItemEnabled(kSpaceHorizontal, sideBySide));
    EXPECT_TRUE(EditCommandRules::IsAlignItemEnabled(kSpaceVertical, sideBySide));
    EXPECT_FALSE(EditCommandRules::IsAlignItemEnabled(kUndo, sideBySide)) << "not an item of the popup";
}

}  // namespace
