/*
 * Drives the edit mode through its controller with button, double-click and pointer events on the
 * fixture's page, then checks answers, selection, primary item and repainted areas. The largest
 * test runs a table of click scripts and records redraws and notifications for the last step
 * alone. Smaller tests cover drag state, pointer shapes and the in-place text editor, whose text
 * has to be stored when the mode changes or the controller goes. The final test asks the factory
 * for modes by id.
 */
#include "view/modes/CFLModeEdit.h"

#include "view/modes/ViewModeFactory.h"

#include "ModeEditFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr unsigned kShift = 0x4;
constexpr unsigned kCtrl = 0x8;

// Points of the fixture's page.
constexpr FlPoint kStack{5000, 5000};     // A over B over C
// Each stacked item has a point where it is hit first: C here, A at kOnlyA, and B at kBOverC,
// where C still lies behind it.
constexpr FlPoint kOnlyC{2500, 2500};
constexpr FlPoint kOnlyA{9500, 9500};
constexpr FlPoint kBOverC{3500, 3500};
constexpr FlPoint kGuide{15000, 12000};
constexpr FlPoint kGroup{12500, 3500};
constexpr FlPoint kEmpty{15000, 20000};

// One user action of a script. It takes place at the fixed point or, when handleOf names a
// tracker, at the centre of that tracker's handle, which Run looks up when the step's turn comes.
struct Step {
    enum Kind { kDown, kUp, kDouble, kRight, kSelectAll } kind;
    unsigned flags = 0;
    FlPoint at{};
    // A handle of a named tracker instead of `at`.
    const char* handleOf = nullptr;
    int handle = 0;
};

Step Down(FlPoint at, unsigned flags = 0) { return {Step::kDown, flags, at}; }
Step DownOnHandle(const char* name, int handle, unsigned flags = 0)
{
    return {Step::kDown, flags, {}, name, handle};
}
Step Up(FlPoint at) { return {Step::kUp, 0, at}; }
Step Double(FlPoint at) { return {Step::kDouble, 0, at}; }
Step Right(FlPoint at, unsigned flags = 0) { return {Step::kRight, flags, at}; }
Step RightOnHandle(const char* name, int handle) { return {Step::kRight, 0, {}, name, handle}; }
Step SelectAll() { return {Step::kSelectAll}; }

// An area expected repainted: all of a tracker's, or its handles'.
struct Repaint {
    const char* name;
    bool handlesOnly;
};

// A script and the state expected after its last step. An empty repainted list also means that
// this step sends no notification.
struct ClickRow {
    const char* what;
    std::vector<Step> script;
    int answer;
    std::vector<std::string> selected;  // back to front
    const char* primary;                // "" for none
    std::vector<Repaint> repainted;     // by the last step
    int dragKind;
    bool editorOpen = false;
    int cropRequests = 0;
};

using AreaKey = std::tuple<int, int, int, int, int>;

// Sorted tuples make two lists match whatever order the areas were reported in. Duplicates are
// kept, so an area repainted twice does not match one expected once.
std::vector<AreaKey> Keys(const std::vector<RedrawArea>& areas)
{
    std::vector<AreaKey> keys;
    for (const RedrawArea& a : areas)
        keys.emplace_back(a.left, a.top, a.right, a.bottom, a.kind);
    std::sort(keys.begin(), keys.end());
    return keys;
}

class ModeEditClickTest : public ModeEditFixture {
protected:
    // Returns the controller's answer. A right click is two calls: the button down must answer 1
    // by itself, and the answer of the button up is the one handed back for comparison.
    int Run(const Step& step)
    {
        FlPoint at = step.at;
        // The scripts are built before any step runs, so the centre can only be worked out here,
        // from the tracker as the earlier steps left it.
        if (step.handleOf)
            at = HandleCentre(step.handleOf, step.handle);
        switch (step.kind) {
        case Step::kDown: return controller_->OnLButtonDown(step.flags, at.x, at.y);
        case Step::kUp: return controller_->OnLButtonUp(step.flags, at.x, at.y);
        case Step::kDouble: return controller_->OnLButtonDblClk(step.flags, at.x, at.y);
        case Step::kRight:
            EXPECT_EQ(controller_->OnRButtonDown(step.flags, at.x, at.y), 1);
            return controller_->OnRButtonUp(step.flags, at.x, at.y);
        case Step::kSelectAll: return controller_->SelectAll() ? 1 : 0;
        }
        return 0;
    }

    // Asks the trackers for their rectangles after the script has run, so the result reflects
    // their final state. handlesOnly is for an item that stays selected while its primary flag
    // changes: just its handles are painted again.
    std::vector<RedrawArea> Expected(const std::vector<Repaint>& repaints)
    {
        std::vector<RedrawArea> areas;
        for (const Repaint& r : repaints) {
            if (r.handlesOnly)
                T(r.name)->GetHandleRects(&areas);
            else
                T(r.name)->GetInvalidRects(&areas);
        }
        return areas;
    }
};

// At kStack a plain click takes A, and further Ctrl+clicks take B, C and then A again. When
// Shift+click removes the primary A from a selection of C, B and A, what remains is C and B; C is
// the back-most and becomes primary. A is then repainted in full and C by its handles alone.
TEST_F(ModeEditClickTest, ClickScriptsSelectPickThePrimaryItemAndRepaintWhatChanged)
{
    const ClickRow rows[] = {
        {"a plain click takes the front-most item", {Down(kStack)}, 1, {"A"}, "A", {{"A", false}}, 0},
        {"a plain click on another item leaves it alone in the selection",
         {Down(kOnlyA), Up(kOnlyA), Down(kOnlyC)}, 1, {"C"}, "C", {{"C", false}, {"A", false}}, 0},
        {"a plain click inside a multiple selection keeps it, makes the item primary and drops the guide",
         {Down(kOnlyA), Down(kOnlyC, kShift), Down(kGuide, kShift), Down(kOnlyC)}, 1, {"C", "A"}, "C",
         {{"C", true}, {"G", false}, {"A", true}}, 0},
        {"Shift+click adds an item and keeps the primary one",
         {Down(kOnlyC), Down(kOnlyA, kShift)}, 1, {"C", "A"}, "C", {{"A", false}}, 0},
        {"Shift+click on the primary item hands the primary flag to the back-most selected",
         {Down(kOnlyA), Down(kBOverC, kShift), Down(kOnlyC, kShift), Down(kOnlyA, kShift)}, 1, {"C", "B"}, "C",
         {{"A", false}, {"C", true}}, 0},
        {"Shift+click after Select all drops the guide and finds a primary item",
         {SelectAll(), Down(kOnlyA, kShift)}, 1, {"C", "B", "L", "Grp"}, "C",
         {{"A", false}, {"G", false}, {"C", true}}, 0},
        {"Ctrl+click goes one item deeper", {Down(kStack), Down(kStack, kCtrl)}, 1, {"B"}, "B",
         {{"B", false}, {"A", false}}, 0},
        {"a second Ctrl+click reaches the back", {Down(kStack), Down(kStack, kCtrl), Down(kStack, kCtrl)}, 1,
         {"C"}, "C", {{"C", false}, {"B", false}}, 0},
        {"a third Ctrl+click wraps to the front",
         {Down(kStack), Down(kStack, kCtrl), Down(kStack, kCtrl), Down(kStack, kCtrl)}, 1, {"A"}, "A",
         {{"A", false}, {"C", false}}, 0},
        {"a plain click restarts the cycle",
         {Down(kStack), Down(kStack, kCtrl), Down(kStack, kCtrl), Down(kStack), Down(kStack, kCtrl)}, 1, {"B"},
         "B", {{"B", false}, {"A", false}}, 0},
        {"a handle behind another item is taken",
         {Down(kOnlyC), Up(kOnlyC), DownOnHandle("C", kHandleBottomRight)}, 1, {"C"}, "C", {{"C", false}}, 1},
        {"a handle of a secondary item makes it primary",
         {Down(kOnlyA), Down(kOnlyC, kShift), DownOnHandle("C", kHandleBottomRight)}, 1, {"C", "A"}, "C",
         {{"C", false}, {"A", true}}, 1},
        {"a click on the empty page deselects everything, with Shift too",
         {Down(kOnlyA), Down(kOnlyC, kShift), Down(kEmpty, kShift)}, 1, {}, "", {{"C", false}, {"A", false}}, 2},
        {"a double click on text over a photo frame opens the editor", {Down(kStack), Up(kStack), Double(kStack)},
         1, {"A"}, "A", {}, -1, true},
        {"a double click on a photo frame of a picture-only selection asks for the crop",
         {Down(kBOverC), Up(kBOverC), Double(kBOverC)}, 1, {"B"}, "B", {}, -1, false, 1},
        {"a double click on a photo frame beside a figure does not",
         {Down(kBOverC), Down(kOnlyC, kShift), Up(kOnlyC), Double(kBOverC)}, 1, {"C", "B"}, "B", {}, -1},
        {"a double click on a group is not handled", {Down(kGroup), Up(kGroup), Double(kGroup)}, -29, {"Grp"},
         "Grp", {}, -1},
        {"a double click on a figure alone is not handled", {Down(kOnlyC), Up(kOnlyC), Double(kOnlyC)}, -29, {"C"},
         "C", {}, -1},
        {"a double click on nothing is a button down", {Down(kOnlyA), Up(kOnlyA), Double(kEmpty)}, 1, {}, "",
         {{"A", false}}, 2},
        {"a right click with Ctrl changes nothing", {Down(kOnlyA), Up(kOnlyA), Right(kOnlyC, kCtrl)}, 1, {"A"},
         "A", {}, -1},
        {"a right click on an unselected item selects it alone", {Down(kOnlyA), Up(kOnlyA), Right(kOnlyC)}, 1,
         {"C"}, "C", {{"C", false}, {"A", false}}, -1},
        {"a right click inside the selection keeps it and drops the guide",
         {Down(kOnlyA), Down(kOnlyC, kShift), Down(kGuide, kShift), Up(kGuide), Right(kOnlyC)}, 1, {"C", "A"}, "C",
         {{"C", true}, {"G", false}, {"A", true}}, -1},
        {"a right click on a handle behind another item takes the handle's item",
         {Down(kOnlyC), Up(kOnlyC), RightOnHandle("C", kHandleBottomRight)}, 1, {"C"}, "C", {{"C", false}}, -1},
        {"a right click on nothing deselects", {Down(kOnlyA), Up(kOnlyA), Right(kEmpty)}, 1, {}, "",
         {{"A", false}}, 2},
        {"Select all takes guides too and keeps the primary item", {Down(kOnlyA), Up(kOnlyA), SelectAll()}, 1,
         {"C", "B", "A", "L", "Grp", "G"}, "A",
         {{"C", false}, {"B", false}, {"L", false}, {"Grp", false}, {"G", false}}, -1},
    };
    for (const ClickRow& row : rows) {
        SCOPED_TRACE(row.what);
        StartEditMode();
        view_.editorVisible = false;
        int answer = 0;
        RecordingObserver observer;
        for (size_t i = 0; i < row.script.size(); ++i) {
            // Only the last step is measured: earlier redraws are thrown away and the observer is
            // attached just before it.
            if (i + 1 == row.script.size()) {
                view_.redrawn.clear();
                controller_->AttachObserver(&observer);
            }
            answer = Run(row.script[i]);
        }
        controller_->DetachObserver(&observer);
        // What changes the selection says so, once.
        EXPECT_EQ(observer.codes, row.repainted.empty() ? std::vector<int>{} : std::vector<int>{kPageStateSelection});
        EXPECT_EQ(answer, row.answer);
        EXPECT_EQ(Selected(), row.selected);
        EXPECT_EQ(NameOf(mode_->GetPrimaryTracker()), row.primary);
        const std::vector<std::string> flagged =
            *row.primary ? std::vector<std::string>{row.primary} : std::vector<std::string>{};
        EXPECT_EQ(Flagged(), flagged) << "only the primary tracker carries the flag";
        EXPECT_EQ(Keys(view_.redrawn), Keys(Expected(row.repainted)));
        // A dragKind of -1 leaves the drag kind unchecked, unless the script ends in a right
        // click. Then -1 is compared like any other value; only the right click on the empty page
        // expects 2 instead.
        if (row.dragKind != -1 || row.script.back().kind == Step::kRight) {
            EXPECT_EQ(mode_->GetDragKind(), row.dragKind);
        }
        EXPECT_EQ(view_.editorVisible, row.editorOpen);
        EXPECT_EQ(mode_->cropRequests, row.cropRequests);
    }
}

// The double click answers with the reason, kCmdCaptionText, instead of 1. No editor was opened,
// so the next click has nothing to store and the undo count stays 0.
TEST_F(ModeEditClickTest, ADoubleClickOnACaptionOpensNoEditorAndSaysWhy)
{
    T("A")->SetCaptionText(true);
    ASSERT_EQ(Run(Down(kOnlyA)), 1);
    EXPECT_EQ(Run(Double(kOnlyA)), kCmdCaptionText);
    EXPECT_FALSE(view_.editorVisible);
    EXPECT_EQ(Run(Down(kOnlyC)), 1) << "the next click has no editor to close";
    EXPECT_EQ(controller_->GetUndoCount(), 0);
}

TEST_F(ModeEditClickTest, TheButtonUpEndsOnlyADragThatAButtonDownStarted)
{
    EXPECT_EQ(Run(Up(kOnlyA)), kCmdNotDragging);
    ASSERT_EQ(Run(Down(kOnlyA)), 1);
    EXPECT_TRUE(mode_->IsDragging());
    EXPECT_EQ(Run(Up(kOnlyA)), 1);
    EXPECT_FALSE(mode_->IsDragging());
    EXPECT_EQ(mode_->GetDragKind(), CFLModeEdit::kDragNone);
    EXPECT_EQ(Run(Up(kOnlyA)), kCmdNotDragging);
    // A right click on the empty page does set a drag kind, as the click table expects, so
    // IsDragging has to be asked as well.
    EXPECT_EQ(Run(Right(kEmpty)), 1);
    EXPECT_FALSE(mode_->IsDragging()) << "the right button starts no drag";
}

// The mode has to check its primary tracker against the page's items before handing it out.
// Shift+click normally keeps the primary item; with A gone there is none to keep, so C takes over.
TEST_F(ModeEditClickTest, APrimaryItemTakenOffThePageIsNoLongerHandedOut)
{
    ASSERT_EQ(Run(Down(kOnlyA)), 1);
    ASSERT_EQ(NameOf(mode_->GetPrimaryTracker()), "A");
    // A command takes A away behind the mode's back.
    ItemArray* array = nullptr;
    ASSERT_EQ(controller_->GetCurrentItemArray(&array), 1);
    array->erase(std::find(array->begin(), array->end(), T("A")));
    EXPECT_EQ(mode_->GetPrimaryTracker(), nullptr);
    EXPECT_EQ(Run(Down(kOnlyC, kShift)), 1);
    EXPECT_EQ(NameOf(mode_->GetPrimaryTracker()), "C") << "Shift keeps no primary item that is gone";
}

class ModeEditPointerTest : public ModeEditFixture {
protected:
    int CursorAt(FlPoint at)
    {
        // No test expects -7, so it shows up when the move never reaches the view. Over the empty
        // page the view must really be given -1.
        view_.cursorKind = -7;
        EXPECT_EQ(controller_->OnMouseMove(0, at.x, at.y), 1);
        return view_.cursorKind;
    }
    void Select(FlPoint at)
    {
        controller_->OnLButtonDown(0, at.x, at.y);
        controller_->OnLButtonUp(0, at.x, at.y);
    }
};

TEST_F(ModeEditPointerTest, ThePointerFollowsWhatLiesUnderIt)
{
    EXPECT_EQ(CursorAt(kEmpty), -1) << "nothing under it: no change";
    EXPECT_EQ(CursorAt(kOnlyC), 14) << "an unselected item";
    Select(kOnlyC);
    EXPECT_EQ(CursorAt(kOnlyC), 10) << "a selected item moves";
    EXPECT_EQ(CursorAt(HandleCentre("C", kHandleRotate)), 12);
    EXPECT_EQ(CursorAt(kStack), 14) << "an unselected item in front of the selected one";
    Select(kGuide);
    EXPECT_EQ(CursorAt(kGuide), 3) << "a selected guide keeps the vertical arrow of its drag";
}

// The arrow turns in steps of 45 degrees and repeats after half a turn. The rows fit the nearest
// step plus 1, modulo 4: 300 / 45 rounds to 7, 7 + 1 is 8, which gives 0, the same as at 135.
TEST_F(ModeEditPointerTest, ASideHandleTurnsItsArrowWithTheItem)
{
    struct Row {
        float angle;
        int cursor;
    };
    const Row rows[] = {{0, 1}, {45, 2}, {90, 3}, {135, 0}, {180, 1}, {300, 0}};
    Select(kOnlyC);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.angle);
        ASSERT_TRUE(T("C")->Rotate(row.angle, false));
        EXPECT_EQ(CursorAt(HandleCentre("C", kHandleRight)), row.cursor);
    }
}

// M's y falls from 26000 to 22000 as x grows from 2000 to 8000, so the click at (5000, 24000) hits
// its middle. L shows the same arrow at both ends, because the slope decides and not the end.
TEST_F(ModeEditPointerTest, ALineEndFollowsTheLinesSlope)
{
    auto falling = std::make_unique<CFLTrackerLine>(2000, 26000, 8000, 22000);
    falling->SetItem(std::make_unique<CFLItemLine>());
    Add("M", std::move(falling));
    Select({5000, 16500});
    ASSERT_EQ(Selected(), std::vector<std::string>{"L"});
    EXPECT_EQ(CursorAt(HandleCentre("L", kHandleLineEnd)), 2);
    EXPECT_EQ(CursorAt(HandleCentre("L", kHandleLineStart)), 2);
    Select({5000, 24000});
    ASSERT_EQ(Selected(), std::vector<std::string>{"M"});
    EXPECT_EQ(CursorAt(HandleCentre("M", kHandleLineEnd)), 0);
}

// Counts the reads of the in-place editor's text.
class CountingViewProxy : public FakeViewProxy {
public:
    int GetTextEditorText(std::string* out) override
    {
        ++reads;
        return FakeViewProxy::GetTextEditorText(out);
    }
    int reads = 0;
};

class ModeEditLifetimeTest : public ModeEditFixture {
protected:
    // The user opens the editor on A and types.
    void TypeIntoA(const char* text)
    {
        controller_->OnLButtonDown(0, kStack.x, kStack.y);
        controller_->OnLButtonUp(0, kStack.x, kStack.y);
        ASSERT_EQ(controller_->OnLButtonDblClk(0, kStack.x, kStack.y), 1);
        // Taken from the controller because tests attach views of their own. The cast holds only
        // while the attached view is a FakeViewProxy.
        FakeViewProxy* view = static_cast<FakeViewProxy*>(controller_->GetViewProxy());
        ASSERT_TRUE(view->editorVisible);
        view->editorText = text;
        view->editorModified = true;
    }
    std::u16string TextOfA()
    {
        CFLString* text = nullptr;
        EXPECT_EQ(T("A")->GetText(&text), 1);
        return text ? text->Text() : u"";
    }
};

// Leaving the mode reads the editor once, hides it and stores the text as one undo step. Entering
// and leaving again finds it closed, so neither count may grow, and a single Undo restores the
// first text.
TEST_F(ModeEditLifetimeTest, SwitchingModesCommitsTheOpenTextOnce)
{
    CountingViewProxy view;
    controller_->SetViewProxy(&view);
    TypeIntoA("Dag");

    controller_->SetMode(kModeText);
    EXPECT_EQ(view.reads, 1);
    EXPECT_FALSE(view.editorVisible);
    EXPECT_EQ(TextOfA(), u"Dag");
    EXPECT_EQ(controller_->GetUndoCount(), 1);

    ASSERT_EQ(controller_->SetMode(kModeEdit), 1);
    controller_->SetMode(kModeText);
    EXPECT_EQ(view.reads, 1) << "a closed editor is not read again";
    EXPECT_EQ(controller_->GetUndoCount(), 1);
    EXPECT_EQ(controller_->Undo(), 1);
    EXPECT_EQ(TextOfA(), u"Hallo");
    // The local view ends with this test while the controller lives on in the fixture, so the
    // fixture's view has to be put back.
    controller_->SetViewProxy(&view_);
}

// Storing the text needs the view, so the adapter must still be alive when the controller goes.
// The text outlives the controller: TextOfA reads it after the restart.
TEST_F(ModeEditLifetimeTest, DeletingTheControllerCommitsTheOpenTextWhileTheAdapterLives)
{
    CountingViewProxy view;
    controller_->SetViewProxy(&view);
    TypeIntoA("Dag");

    // The controller ends before its adapter.
    RestartController();
    EXPECT_EQ(view.reads, 1);
    EXPECT_FALSE(view.editorVisible);
    EXPECT_EQ(TextOfA(), u"Dag");
}

TEST_F(ModeEditLifetimeTest, AnAdapterLetGoIsNotTouchedWhenTheModeGoes)
{
    auto view = std::make_unique<CountingViewProxy>();
    controller_->SetViewProxy(view.get());
    TypeIntoA("Dag");
    // Detach first, then destroy: from here on the mode must not use the old pointer, as
    // view.reset() frees what it points to. The typed text is given up, not stored.
    controller_->SetViewProxy(nullptr);
    view.reset();

    RestartController();
    EXPECT_EQ(TextOfA(), u"Hallo") << "without a view there is no editor to read";
}

// The button down closes the editor before it looks for an item. The empty text deletes A, which
// makes one undo step, so the search at kOnlyA finds nothing and a rubber band starts.
TEST_F(ModeEditLifetimeTest, TheClickThatClosesTheEditorSeesThePageItLeft)
{
    TypeIntoA("");
    ASSERT_EQ(controller_->OnLButtonDown(0, kOnlyA.x, kOnlyA.y), 1);
    EXPECT_EQ(controller_->GetUndoCount(), 1) << "the emptied frame was deleted";
    EXPECT_EQ(Selected(), std::vector<std::string>{}) << "a deleted frame is not clicked";
    EXPECT_EQ(mode_->GetDragKind(), CFLModeEdit::kDragRubberBand);
}

// The factory must return a mode exactly for those ids that IsKnownModeId accepts, and a
// CFLModeEdit for kModeEdit alone.
TEST(ViewModeFactoryTest, MakesTheEditModeForItsIdOnly)
{
    ViewModeFactory factory;
    const int ids[] = {kModeEdit, kModeText, kModeRectangle, kModeRoundRect, kModeOval, kModeLine, kModeHand, 0, 3};
    for (int id : ids) {
        SCOPED_TRACE(id);
        std::unique_ptr<CFLAbstractMode> mode = factory.CreateMode(id, nullptr);
        EXPECT_EQ(dynamic_cast<CFLModeEdit*>(mode.get()) != nullptr, id == kModeEdit);
        EXPECT_EQ(mode != nullptr, IsKnownModeId(id));
    }
}

}  // namespace
