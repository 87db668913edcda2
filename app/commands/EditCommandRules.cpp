/*
 * Answers, for a command id and a snapshot of the editing state, whether the command is enabled,
 * whether it shows a check mark and whether the typed text has to be committed first. Small
 * predicates look at an EditState, and one constant table ties them to the ids. The public methods
 * that take an id find its row and evaluate what it holds; an id without a row gets false. No
 * state is kept between calls, so an answer is as fresh as the EditState passed in.
 */
#include "app/commands/EditCommandRules.h"

#include "app/commands/EditCommandIds.h"
#include "model/CmdResult.h"
#include "model/geometry/ItemLimits.h"

#include <algorithm>
#include <array>
#include <iterator>

using namespace editcmd;

namespace {

using Rule = bool (*)(const EditState&);

// Tests a single bit, so links 3 counts as both linked and associated. Rules that compare links
// with a whole number, such as links == 1, mean that exact combination instead.
bool Linked(const EditState& s) { return (s.links & 1) != 0; }
bool Associated(const EditState& s) { return (s.links & 2) != 0; }
int PhotoFrames(const SelectionCounts& c) { return c.photos + c.emptyPhotoFrames; }
// The test for at least one item matters: with nothing selected both counts are 0 and would match.
bool OnlyPhotoFrames(const SelectionCounts& c) { return c.total >= 1 && PhotoFrames(c) == c.total; }
bool Selected(const EditState& s) { return s.job && s.selected.total >= 1; }

bool Undo(const EditState& s)
{
    // While the editor shows, its own history decides alone, even if the page has steps to undo.
    return s.job && (s.editorVisible ? s.editorCanUndo : s.undoCount > 0);
}
bool UndoInContext(const EditState& s) { return s.job && s.undoCount > 0; }
// Qt's editor keeps its redo steps apart from its undo steps.
bool Redo(const EditState& s)
{
    return s.job && (s.editorVisible ? s.editorCanRedo : s.redoCount > 0);
}
bool RedoInContext(const EditState& s) { return s.job && s.redoCount > 0; }
// Items tied to a layout frame or a caption stay with it.
bool CutItems(const EditState& s) { return Selected(s) && s.links != 2 && s.links != 3; }
bool Cut(const EditState& s)
{
    return s.job && (s.editorVisible ? s.editorSelectionAwayFromStart : CutItems(s));
}
bool Copy(const EditState& s) { return s.job && (s.editorVisible ? s.editorSelectionAwayFromStart : Selected(s)); }
bool Paste(const EditState& s) { return s.job && s.canPaste; }
bool Duplicate(const EditState& s) { return Selected(s) && s.selected.layoutFrames == 0; }
// Empty frames that belong to a layout frame are its windows.
bool Delete(const EditState& s)
{
    // Two empty frames with links 2 cannot be deleted, as 2 equals the total. With a photo
    // selected besides them the total is 3, and the rule lets the command through.
    return Selected(s) && !(s.selected.emptyPhotoFrames == s.selected.total && Associated(s));
}
bool SelectAllItems(const EditState& s) { return s.job && s.mode == kModeEdit && s.page.total >= 1; }
bool SelectAll(const EditState& s) { return s.job && (s.editorVisible || SelectAllItems(s)); }
bool Group(const EditState& s)
{
    const SelectionCounts& c = s.selected;
    // Guides do not count as group members: three selected items of which two are guides leave
    // one, which is too few.
    return s.job && s.links == 0 && c.total - c.horizontalGuides - c.verticalGuides >= 2 && c.layoutFrames == 0;
}
bool Ungroup(const EditState& s)
{
    return s.job && s.links == 0 && s.selected.groups >= 1 && s.selected.layoutFrames == 0;
}
bool AssociateFileName(const EditState& s)
{
    // The counterpart of CancelFileName. The two exclude each other through the linked bit, so at
    // most one of them is enabled.
    return s.job && !Linked(s) && OnlyPhotoFrames(s.selected);
}
bool CancelFileName(const EditState& s)
{
    // All selected frames must be linked. With the linked bit set but two of three frames linked,
    // neither this nor AssociateFileName is enabled.
    return s.job && Linked(s) && OnlyPhotoFrames(s.selected) && s.selected.linked == s.selected.total;
}
// Shared by the main menu and the context menu, which differ in whether a visible editor blocks
// the command.
bool AssociateLayoutFrameWith(const EditState& s, bool lookAtEditor)
{
    if (!s.job || s.page.layoutFrames < 1)
        return false;
    // A selection that is linked and nothing else is settled here, before the editor or the kinds
    // of items are looked at.
    if (s.links == 1)
        return !s.linkedTextSelected;
    const SelectionCounts& c = s.selected;
    // A selected item of a kind not added here, such as a guide, makes the total larger than this
    // sum and turns the command off.
    const int placeable = c.photos + c.emptyPhotoFrames + c.cliparts + c.linesAndFigures + c.texts;
    return s.links == 0 && !(lookAtEditor && s.editorVisible) && c.layoutFrames == 0 && placeable == c.total;
}
bool AssociateLayoutFrame(const EditState& s) { return AssociateLayoutFrameWith(s, true); }
bool AssociateLayoutFrameInContext(const EditState& s) { return AssociateLayoutFrameWith(s, false); }
bool CancelLayoutFrame(const EditState& s)
{
    return s.job && Associated(s) && s.selected.layoutFrames == 0 && s.selected.layoutAssociated == s.selected.total;
}
bool Exchange(const EditState& s) { return s.job && s.selected.total == 2 && s.selected.photos == 2; }
bool RetouchPhotos(const EditState& s)
{
    // Empty photo frames are not accepted here, whereas CropCut below does accept them.
    return Selected(s) && s.selected.photos + s.selected.cliparts == s.selected.total;
}
bool CropCut(const EditState& s)
{
    return Selected(s) && PhotoFrames(s.selected) + s.selected.cliparts == s.selected.total;
}
bool PhotoPlacement(const EditState& s) { return s.job && OnlyPhotoFrames(s.selected); }
bool AddFrame(const EditState& s)
{
    // Filled and empty photo frames share one limit, so they are added before asking.
    return s.job && ItemLimits::CanAddPhotoFrame(s.page.photos + s.page.emptyPhotoFrames);
}
bool AddVerticalGuide(const EditState& s) { return s.job && ItemLimits::CanAddGuide(s.page.verticalGuides); }
bool AddHorizontalGuide(const EditState& s) { return s.job && ItemLimits::CanAddGuide(s.page.horizontalGuides); }
bool Job(const EditState& s) { return s.job; }
// Holds without a job as well. Handlers behind such a command therefore have to check for the job
// themselves.
bool Always(const EditState&) { return true; }
// Off at exactly 100 percent, on from 101.
bool Hand(const EditState& s) { return s.job && s.zoomPercent > 100; }
bool SnapGuides(const EditState& s)
{
    // The guide count takes both directions together, and one shown direction is enough.
    return s.job && s.pageGuides >= 1 && (s.verticalGuidesShown || s.horizontalGuidesShown);
}
bool SnapGrid(const EditState& s) { return s.job && s.gridShown; }
// Needs no job test of its own: EditStateReader leaves both move flags false when there is no job.
bool Forward(const EditState& s) { return s.canMoveForward; }
bool Backward(const EditState& s) { return s.canMoveBackward; }

// Makes a separate plain function for each mode, because a table row holds a function pointer that
// cannot carry the mode number along.
template <int Mode>
bool ModeIs(const EditState& s)
{
    return s.mode == Mode;
}
bool FitsInside(const EditState& s) { return s.allFitInside; }
bool Fills(const EditState& s) { return s.allFill; }
bool AutoRotateOn(const EditState& s) { return s.autoRotate; }
bool GridOn(const EditState& s) { return s.gridShown; }
bool VerticalGuidesOn(const EditState& s) { return s.verticalGuidesShown; }
bool HorizontalGuidesOn(const EditState& s) { return s.horizontalGuidesShown; }
bool SnapGuidesOn(const EditState& s) { return s.snapToGuides; }
bool SnapGridOn(const EditState& s) { return s.snapToGrid; }
bool FrameNumbersOn(const EditState& s) { return s.frameNumbersShown; }

// Alignment popup.
bool SeveralWithoutLayoutFrame(const EditState& s, int least)
{
    return s.selected.total >= least && s.selected.layoutFrames == 0;
}
bool AlignEdges(const EditState& s) { return SeveralWithoutLayoutFrame(s, 2); }
// Items lying apart need a third between two to share the space with.
bool Space(const EditState& s, bool apart)
{
    // When the selection could not be listed, the counts say nothing and the rule does not block
    // the command. Otherwise two items of widths 30 and 40 in a joint width of 100 lie apart,
    // since 70 is less than 100, and a third is needed; in a joint width of 60 they overlap and
    // two will do.
    return !s.selectionListed || SeveralWithoutLayoutFrame(s, apart ? 3 : 2);
}
bool SpaceHorizontally(const EditState& s) { return Space(s, s.apartHorizontally); }
bool SpaceVertically(const EditState& s) { return Space(s, s.apartVertically); }
bool Centre(const EditState& s)
{
    // One layout frame by itself is refused, but it may be part of a larger selection.
    // CentreOnPage accepts it alone.
    return s.selected.total >= 1 && !(s.selected.total == 1 && s.selected.layoutFrames >= 1);
}
bool CentreOnPage(const EditState& s) { return s.selected.total >= 1; }
bool SameSize(const EditState& s) { return s.selected.groups == 0 && SeveralWithoutLayoutFrame(s, 2); }

// A command: its menu rule, its context-menu rule when it differs, its
// check rule, and whether the menu holding it commits the text being typed
// as it opens (the main menu, the context menu). That is deliberate, and
// only where the rule counts the page's items with the typed text among
// them: select all in the context menus, associate with a layout frame
// (in the main menu only with a linked selection) and the four layer
// commands. Users see a menu holding those take their text into the page
// even when they choose nothing; every other menu, and every rule read
// outside a menu opening, leaves the text being typed alone.
struct Row {
    int id;
    Rule enabled;
    // Null means that the context menu uses `enabled`.
    Rule contextEnabled = nullptr;
    // Null means that the command never shows a check mark.
    Rule checked = nullptr;
    bool endsTextInMenu = false;
    bool endsTextInContext = false;
};

// Rows are filled by position, so one that sets the text flags has to write nullptr for the rules
// it skips. The predicates that need a job test it themselves; the lookup adds no such check. A
// row placed here is picked up by Commands and Covers without further work.
constexpr Row kRows[] = {
    {kUndo, Undo, UndoInContext},
    {kRedo, Redo, RedoInContext},
    {kCut, Cut, CutItems},
    {kCopy, Copy, Selected},
    {kPaste, Paste},
    {kDuplicate, Duplicate},
    {kDelete, Delete},
    {kSelectAll, SelectAll, SelectAllItems, nullptr, false, true},
    {kDeselectAll, Selected},
    {kGroup, Group},
    {kUngroup, Ungroup},
    {kAssociateFileName, AssociateFileName},
    {kCancelFileName, CancelFileName},
    {kAssociateLayoutFrame, AssociateLayoutFrame, AssociateLayoutFrameInContext, nullptr, false, true},
    {kCancelLayoutFrame, CancelLayoutFrame},
    {kExchangePhotos, Exchange},
    {kColourBalance, RetouchPhotos},
    {kBrightnessContrast, RetouchPhotos},
    {kSoftEdge, RetouchPhotos},
    {kSepiaMono, RetouchPhotos},
    {kCropCut, CropCut},
    {kFitInside, PhotoPlacement, nullptr, FitsInside},
    {kFillFrame, PhotoPlacement, nullptr, Fills},
    {kAddFrame, AddFrame},
    {kVerticalGuide, AddVerticalGuide},
    {kHorizontalGuide, AddHorizontalGuide},
    {kEditMode, Job, nullptr, ModeIs<kModeEdit>},
    {kTextMode, Job, nullptr, ModeIs<kModeText>},
    {kRectangleMode, Job, nullptr, ModeIs<kModeRectangle>},
    {kRoundRectMode, Job, nullptr, ModeIs<kModeRoundRect>},
    {kOvalMode, Job, nullptr, ModeIs<kModeOval>},
    {kLineMode, Job, nullptr, ModeIs<kModeLine>},
    {kHandMode, Hand, nullptr, ModeIs<kModeHand>},
    {kAutoRotate, Always, nullptr, AutoRotateOn},
    {kGrid, Job, nullptr, GridOn},
    {kShowVerticalGuides, Job, nullptr, VerticalGuidesOn},
    {kShowHorizontalGuides, Job, nullptr, HorizontalGuidesOn},
    {kSnapToGuides, SnapGuides, nullptr, SnapGuidesOn},
    {kSnapToGrid, SnapGrid, nullptr, SnapGridOn},
    {kFrameNumbers, Job, nullptr, FrameNumbersOn},
    // The alignment items have no rule of their own in the main menu; the
    // context menu applies the popup's.
    {kAlignLeft, Always, AlignEdges},
    {kAlignRight, Always, AlignEdges},
    {kAlignTop, Always, AlignEdges},
    {kAlignBottom, Always, AlignEdges},
    {kAlignMiddleHorizontal, Always, AlignEdges},
    {kAlignMiddleVertical, Always, AlignEdges},
    {kCentreHorizontal, Always, Centre},
    {kCentreVertical, Always, Centre},
    {kCentreOnPage, Always, CentreOnPage},
    {kSpaceHorizontal, Always, SpaceHorizontally},
    {kSpaceVertical, Always, SpaceVertically},
    {kSameWidth, Always, SameSize},
    {kSameHeight, Always, SameSize},
    {kForward, Forward, nullptr, nullptr, true, true},
    {kBackward, Backward, nullptr, nullptr, true, true},
    {kToFront, Forward, nullptr, nullptr, true, true},
    {kToBack, Backward, nullptr, nullptr, true, true},
};

// Built from the table at compile time, so the list of ids cannot drift away from the rows.
constexpr auto kIds = [] {
    std::array<int, std::size(kRows)> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = kRows[i].id;
    return ids;
}();

// Searches from the top and returns the first match, or null for an id without a row, which
// callers must test before use. The pointer leads into the constant table and stays valid.
const Row* Find(int id)
{
    const auto found = std::find_if(std::begin(kRows), std::end(kRows), [id](const Row& row) { return row.id == id; });
    return found == std::end(kRows) ? nullptr : found;
}

}  // namespace

// The span looks into a constant array that lives as long as the program, so callers may keep it.
std::span<const int> EditCommandRules::Commands() { return kIds; }

bool EditCommandRules::Covers(int id) { return Find(id) != nullptr; }

bool EditCommandRules::IsEnabled(int id, const EditState& state)
{
    const Row* row = Find(id);
    return row && row->enabled(state);
}

bool EditCommandRules::IsEnabledInContextMenu(int id, const EditState& state)
{
    const Row* row = Find(id);
    return row && (row->contextEnabled ? row->contextEnabled(state) : row->enabled(state));
}

bool EditCommandRules::IsChecked(int id, const EditState& state)
{
    const Row* row = Find(id);
    // Most rows have no check rule, so the pointer is tested before the call.
    return row && row->checked && row->checked(state);
}

bool EditCommandRules::EndsTextEditing(int id, bool contextMenu, const EditState& state)
{
    const Row* row = Find(id);
    if (!row)
        return false;
    // Without a link the rule reads the selection only.
    if (id == kAssociateLayoutFrame && !contextMenu)
        return state.links != 0;
    // For kAssociateLayoutFrame this is reached from a context menu only, so the menu flag in its
    // row has no effect.
    return contextMenu ? row->endsTextInContext : row->endsTextInMenu;
}

bool EditCommandRules::IsAlignItemEnabled(int id, const EditState& state)
{
    // Limits the answer to the popup's own commands: kUndo gives false here even when its context
    // rule would hold. An item added to the popup needs an entry here besides its row in the
    // table.
    static constexpr int kAlignItems[] = {
        kAlignLeft,       kAlignRight,     kAlignTop,     kAlignBottom,     kAlignMiddleHorizontal, kAlignMiddleVertical,
        kCentreHorizontal, kCentreVertical, kCentreOnPage, kSpaceHorizontal, kSpaceVertical,        kSameWidth,
        kSameHeight,      kForward,        kBackward,     kToFront,         kToBack,
    };
    return std::find(std::begin(kAlignItems), std::end(kAlignItems), id) != std::end(kAlignItems)
           && IsEnabledInContextMenu(id, state);
}
