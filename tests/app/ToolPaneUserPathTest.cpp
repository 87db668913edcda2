// The tool-button pane and the editing commands through the whole program:
// the buttons follow the job, the selection, the zoom and the mode, their
// menus run the commands, and the commands' limits and editor routing hold.

#include "ViewFixture.h"

#include "app/toolpane/CFLDlgToolButton.h"
#include "app/commands/EditCommandIds.h"
#include "app/commands/EditStateReader.h"
#include "app/view/JobInView.h"
#include "app/view/PageItemCounter.h"
#include "app/view/TextEditorHost.h"
#include "model/CmdResult.h"
#include "model/CFLPageStateNotify.h"
#include "model/items/CFLItemText.h"
#include "view/trackers/CFLTrackerTextFrame.h"
#include "widgets/CFLCtrlEditorText.h"
#include "widgets/FLCtrlButton.h"

#include <QMenu>
#include <QTest>
#include <QTextDocument>

#include <map>
#include <memory>
#include <string>

namespace apptest {
namespace {

using namespace editcmd;

constexpr int kAllButtons[] = {304,  305,  1204, 1205, 1206, 1209, 1216, 1210, 1211, 1212,
                               1213, 1214, 1220, 1219, 1217, 1218, 1093, 1215, 1207, 1208};

// Works the pane with real mouse clicks and reads the outcome from the controller, the view and
// the buttons. A test that opens a popup calls AnswerMenu before the click, because the runner has
// to be in place when the menu appears.
class ToolPaneUserPathTest : public ViewFixture {
protected:
    CFLDlgToolButton* Pane() const { return Frame()->ToolButtons(); }
    FLCtrlButton* Button(int id) const { return Pane()->Button(id); }
    void Click(int id) const { QTest::mouseClick(Button(id), Qt::LeftButton); }

    // The next popup of the pane: its items' enabled states are kept, and
    // the item with `choose` as its text is chosen (none for nullptr).
    void AnswerMenu(const char* choose)
    {
        shownItems_.clear();
        // The runner keeps the pointer, not a copy of the text, so the argument must live until
        // the popup; string literals do. It stays installed for later popups too.
        Pane()->SetMenuRunner([this, choose](QMenu& menu, const QPoint&) {
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                // A separator would add an entry of its own and upset tests that count the items.
                if (action->isSeparator())
                    continue;
                shownItems_[action->text().toStdString()] = action->isEnabled();
                if (choose && action->text() == QString::fromUtf8(choose))
                    chosen = action;
            }
            // Triggered only after the loop, so the recorded states are those from before the
            // command changed anything. A disabled item is not run, as a user could not choose it
            // either.
            if (chosen && chosen->isEnabled())
                chosen->trigger();
        });
    }

    // The item is held by a plain pointer while its text is set; after that the frame owns it, and
    // the frame itself is handed to Place.
    CFLTrackerTextFrame* AddText(const FlRect& r)
    {
        auto frame = std::make_unique<CFLTrackerTextFrame>(r.left, r.top, r.right, r.bottom);
        auto* item = new CFLItemText;
        auto content = std::make_unique<CFLString>(u"tekst");
        item->SetText(content);
        frame->SetItem(std::unique_ptr<CFLAbstractItem>(item));
        return Place(std::move(frame));
    }

    // Photo frames in a row of the page; the selection changes with them.
    void AddPhotoFrames(int count)
    {
        // Five frames to a row, each 3000 square at steps of 4000. For i = 7 that is column 2, row
        // 1: left 8500, top 4500, right 11500, bottom 7500. A second call starts at the first
        // place again and overlaps, which does not matter for counting.
        for (int i = 0; i < count; ++i)
            AddPhotoFrame({500 + (i % 5) * 4000, 500 + (i / 5) * 4000, 3500 + (i % 5) * 4000,
                           3500 + (i / 5) * 4000},
                          Halves(10, 10, kRed, kBlue));
        // Announced once after the loop, before the tests read button states that depend on the
        // number of frames.
        Controller()->Notify(kPageStateItemArray);
    }

    // Uses EXPECT because ASSERT needs a function returning void. On failure the test is marked
    // failed and goes on with the rectangle as it stands.
    static FlRect RectOf(const CFLAbstractTracker* tracker)
    {
        FlRect r{};
        EXPECT_TRUE(tracker->GetRect(&r));
        return r;
    }

    // Keyed by the full item text, including the & of its shortcut. Tests read it with at(), which
    // throws when an item is absent, so a changed label cannot pass unnoticed.
    std::map<std::string, bool> shownItems_;
};

TEST_F(ToolPaneUserPathTest, WithoutAJobOnlyNewAndOpenAreEnabled)
{
    ASSERT_TRUE(Start());
    // Must come before the loop, since Button goes through the pane pointer.
    ASSERT_NE(Pane(), nullptr);
    EXPECT_EQ(Frame()->GetToolButtonPane(), Pane());
    for (int id : kAllButtons)
        EXPECT_EQ(Button(id)->isEnabled(), id == 304 || id == 305) << id;
    EXPECT_EQ(Button(1204)->toolTip(), QStringLiteral("Taak opslaan"));
}

TEST_F(ToolPaneUserPathTest, TheShapeMenuShowsAndLatchesTheOval)
{
    StartWithJob();
    // The shape buttons share one slot, and the rectangle holds it at first. isVisibleTo asks
    // about the button relative to the pane, so the answer does not depend on the pane being on
    // screen.
    EXPECT_TRUE(Button(1211)->isVisibleTo(Pane()));
    AnswerMenu("&Ovaal");
    Click(1220);
    EXPECT_EQ(shownItems_.size(), 4u);
    EXPECT_EQ(Controller()->GetModeId(), kModeOval);
    EXPECT_EQ(Pane()->GetShapeMode(), kModeOval);
    EXPECT_TRUE(Button(1213)->isVisibleTo(Pane()));
    EXPECT_FALSE(Button(1211)->isVisibleTo(Pane()));
    EXPECT_TRUE(Button(1213)->Latched());
    EXPECT_FALSE(Button(1209)->Latched());

    QAction* oval = FindMenuItem(*Frame()->menuBar(), kOvalMode);
    ASSERT_NE(oval, nullptr);
    // The check marks are read after opening the menu, at the moment a user would see them.
    OpenMenuOf(*oval);
    EXPECT_TRUE(oval->isChecked());
    EXPECT_FALSE(FindMenuItem(*Frame()->menuBar(), kEditMode)->isChecked());

    // Add frame goes back to editing with the rectangle in the slot.
    Click(1219);
    EXPECT_EQ(Controller()->GetModeId(), kModeEdit);
    EXPECT_TRUE(Button(1211)->isVisibleTo(Pane()));
    EXPECT_TRUE(Button(1209)->Latched());
}

TEST_F(ToolPaneUserPathTest, TheAlignMenuAlignsTwoRectanglesAndTheButtonsUndoAndRedoIt)
{
    StartWithJob();
    CFLTrackerFigure* left = AddFigure({2000, 3000, 6000, 7000}, kRed);
    // Apart both ways.
    CFLTrackerFigure* right = AddFigure({9000, 8000, 14000, 12000}, kBlue);
    left->Select(true);
    right->Select(true);
    // Select is called on the trackers directly, so the selection change is announced here before
    // the buttons are read.
    Controller()->Notify(kPageStateSelection);
    EXPECT_FALSE(Button(1205)->isEnabled());

    AnswerMenu("&Links uitlijnen");
    Click(1218);
    EXPECT_TRUE(shownItems_.at("&Links uitlijnen"));
    EXPECT_FALSE(shownItems_.at("Ruimte uitlijnen - hori&zontaal")) << "two apart need a third";
    EXPECT_FALSE(shownItems_.at("Ruimte &uitlijnen - verticaal"));
    EXPECT_TRUE(shownItems_.at("Bree&dte uitlijnen"));
    EXPECT_EQ(RectOf(left).left, RectOf(right).left);
    // The rectangle further to the right moves from 9000 to 2000, the left edge of the other one,
    // which stays where it was.
    EXPECT_EQ(RectOf(right).left, 2000);

    ASSERT_TRUE(Button(1205)->isEnabled());
    Click(1205);
    // Comparing the whole rectangle shows that undo also leaves its size and vertical place as
    // they were.
    EXPECT_EQ(RectOf(right), (FlRect{9000, 8000, 14000, 12000}));
    ASSERT_TRUE(Button(1206)->isEnabled());
    Click(1206);
    EXPECT_EQ(RectOf(right).left, 2000);
    EXPECT_FALSE(Button(1206)->isEnabled());
}

TEST_F(ToolPaneUserPathTest, TheSaveButtonFollowsUnsavedChanges)
{
    StartWithJob();
    EXPECT_FALSE(Button(1204)->isEnabled()) << "a new job is saved";
    AddFigure({2000, 3000, 6000, 7000}, kRed)->Select(true);
    // Duplicating goes through a command, and that is what has to turn the saved job into a
    // changed one.
    ASSERT_TRUE(ChooseMenuItem(kDuplicate));
    EXPECT_TRUE(Button(1204)->isEnabled());
    Click(1204);
    EXPECT_FALSE(Button(1204)->isEnabled());
}

TEST_F(ToolPaneUserPathTest, HandModeNeedsAZoomAbove100AndEndsWhenZoomedBack)
{
    StartWithJob();
    EXPECT_FALSE(Button(1216)->isEnabled()) << "100 %";
    Click(1207);
    // One step up from 100 % is 130 %, already enough for hand mode; one step down later brings
    // back exactly 100 %.
    ASSERT_EQ(View()->GetZoomPercent(), 130);
    ASSERT_TRUE(Button(1216)->isEnabled());
    Click(1216);
    EXPECT_EQ(Controller()->GetModeId(), kModeHand);
    EXPECT_TRUE(Button(1216)->Latched());
    Click(1208);
    EXPECT_EQ(View()->GetZoomPercent(), 100);
    // No mode button was clicked: zooming out alone has to end hand mode, as its button is
    // disabled at 100 %.
    EXPECT_EQ(Controller()->GetModeId(), kModeEdit);
    EXPECT_FALSE(Button(1216)->isEnabled());
    EXPECT_TRUE(Button(1209)->Latched());
}

TEST_F(ToolPaneUserPathTest, TheZoomButtonsStopAtTheEndsOfTheTable)
{
    StartWithJob();
    // The button's own state ends each loop, so the zoom read afterwards is the step at which it
    // went off.
    while (Button(1207)->isEnabled())
        Click(1207);
    EXPECT_EQ(View()->GetZoomPercent(), 400);
    EXPECT_TRUE(Button(1208)->isEnabled());
    while (Button(1208)->isEnabled())
        Click(1208);
    EXPECT_EQ(View()->GetZoomPercent(), 50);
    EXPECT_TRUE(Button(1207)->isEnabled());
}

TEST_F(ToolPaneUserPathTest, AddFrameStopsAt25PhotoFrames)
{
    StartWithJob();
    AddPhotoFrames(24);
    EXPECT_TRUE(Button(1219)->isEnabled());
    // The 25th frame reaches the limit. The command is asked as well as the button, because the
    // menu can start it too.
    AddPhotoFrames(1);
    EXPECT_FALSE(Button(1219)->isEnabled());
    EXPECT_FALSE(Frame()->Commands().IsEnabled(kAddFrame));
}

TEST_F(ToolPaneUserPathTest, PastingPastThePhotoLimitShowsTheMessageAndChangesNothing)
{
    StartWithJob();
    AddPhotoFrames(22);
    ItemArray* items = nullptr;
    ASSERT_EQ(Controller()->GetCurrentItemArray(&items), kCmdOk);
    // Six copies on top of 22 photos would make 28, over the limit of 25, although the page itself
    // still has room for three.
    for (int i = 0; i < 6; ++i)
        (*items)[static_cast<std::size_t>(i)]->Select(true);
    ASSERT_TRUE(ChooseMenuItem(kCopy));
    // Taken after the copy, so the later comparison is about the paste alone: a refused paste must
    // not leave an undo step.
    const int undoSteps = Controller()->GetUndoCount();
    ASSERT_TRUE(ChooseMenuItem(kPaste));
    EXPECT_TRUE(messages_.Showed(20077));
    PageCounts counts;
    PageItemCounter::CountPage(ControllerWithJob(*Controller()), &counts);
    EXPECT_EQ(counts.photos, 22);
    EXPECT_EQ(Controller()->GetUndoCount(), undoSteps);

    // Duplicating the six breaks the same limit.
    messages_.shown.clear();
    for (int i = 0; i < 6; ++i)
        (*items)[static_cast<std::size_t>(i)]->Select(true);
    ASSERT_TRUE(ChooseMenuItem(kDuplicate));
    EXPECT_TRUE(messages_.Showed(20077));
    PageItemCounter::CountPage(ControllerWithJob(*Controller()), &counts);
    EXPECT_EQ(counts.photos, 22);
}

TEST_F(ToolPaneUserPathTest, WithTheEditorOpenUndoAndRedoKeysActOnTheTyping)
{
    StartWithJob();
    AddFigure({2000, 3000, 6000, 7000}, kRed)->Select(true);
    ASSERT_TRUE(ChooseMenuItem(kDuplicate));
    const int pageSteps = Controller()->GetUndoCount();
    // One page step exists on purpose: if Ctrl+Z reached the page instead of the editor, this
    // count would drop to 0 and the redo count would rise to 1.
    ASSERT_EQ(pageSteps, 1);

    ASSERT_EQ(Proxy()->MoveTextEditor({4000, 9000, 12000, 12000}), kCmdOk);
    View()->SetTextEditorText("");
    View()->ShowTextEditor(true);
    ASSERT_EQ(View()->IsTextEditorVisible(), 1);
    CFLCtrlEditorText* editor = View()->GetTextEditorHost().Editor();
    QTest::keyClicks(editor, QStringLiteral("abc"));
    ASSERT_EQ(editor->toPlainText(), QStringLiteral("abc"));

    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    // A single undo removes all three letters, because the text document joins consecutive typing
    // into one step.
    EXPECT_EQ(editor->toPlainText(), QString());
    EXPECT_EQ(Controller()->GetUndoCount(), pageSteps) << "the page's history is untouched";
    EXPECT_EQ(Controller()->GetRedoCount(), 0);
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("abc"));
    EXPECT_EQ(View()->IsTextEditorVisible(), 1);

    // The menu item does the same: undo, then redo, not undo twice.
    ASSERT_TRUE(ChooseMenuItem(kUndo));
    EXPECT_EQ(editor->toPlainText(), QString());
    // The page has nothing to redo at this point, so an enabled Redo can only come from the
    // editor's own history.
    EXPECT_TRUE(Frame()->Commands().IsEnabled(kRedo));
    ASSERT_TRUE(ChooseMenuItem(kRedo));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("abc"));
    EXPECT_FALSE(Frame()->Commands().IsEnabled(kRedo)) << "the editor has nothing more to redo";
    EXPECT_EQ(Controller()->GetUndoCount(), pageSteps);
}

TEST_F(ToolPaneUserPathTest, APhotoAndATextGrayCropButNotRotate)
{
    StartWithJob();
    AddPhotoFrame({2000, 2000, 8000, 8000}, Halves(10, 10, kRed, kBlue))->Select(true);
    AddText({9000, 2000, 15000, 5000})->Select(true);
    Controller()->Notify(kPageStateSelection);
    // Crop does not accept the text in the selection, while rotate does; the same pair of rules is
    // checked without a window in ToolButtonRulesTest.
    EXPECT_FALSE(Button(1215)->isEnabled());
    EXPECT_TRUE(Button(1093)->isEnabled());
}

TEST_F(ToolPaneUserPathTest, TheEditMenuOffersWhatItsRulesAllow)
{
    StartWithJob();
    AddPhotoFrame({2000, 2000, 8000, 8000}, Halves(10, 10, kRed, kBlue))->Select(true);
    Controller()->Notify(kPageStateSelection);
    AnswerMenu("&Verwijderen");
    Click(1217);
    // These states were recorded while the photo was still selected, although the delete has
    // already run by now.
    EXPECT_TRUE(shownItems_.at("&Bijsnijden/uitsnede..."));
    EXPECT_TRUE(shownItems_.at("&Helderheid/contrast..."));
    EXPECT_TRUE(shownItems_.at("&Vulling/lijn..."));
    EXPECT_TRUE(shownItems_.at("&Afmetingen..."));
    ASSERT_TRUE(shownItems_.at("&Verwijderen"));
    PageCounts counts;
    PageItemCounter::CountPage(ControllerWithJob(*Controller()), &counts);
    EXPECT_EQ(counts.total, 0);
    EXPECT_FALSE(Button(1215)->isEnabled()) << "nothing left to crop";
}

// The layer moves need a selection that is neither empty nor everything,
// and an end item to pass.
TEST_F(ToolPaneUserPathTest, CanChangeZOrder)
{
    StartWithJob();
    CFLTrackerFigure* only = AddFigure({1000, 1000, 3000, 3000}, kRed);
    only->Select(true);
    // The last argument gives the direction: true asks about moving to the front, false about
    // moving to the back.
    EXPECT_FALSE(EditStateReader::CanChangeZOrder(*Controller(), true)) << "one item";
    EXPECT_FALSE(EditStateReader::CanChangeZOrder(*Controller(), false)) << "one item";

    CFLTrackerFigure* middle = AddFigure({2000, 2000, 4000, 4000}, kGreen);
    CFLTrackerFigure* top = AddFigure({3000, 3000, 5000, 5000}, kBlue);
    // Listed from bottom to top in the order they were added, matching the three selection columns
    // of the cases.
    CFLTrackerFigure* figures[] = {only, middle, top};
    const struct {
        const char* what;
        bool bottom, middle, top;
        bool front, back;
    } cases[] = {
        {"nothing", false, false, false, false, false},
        {"everything", true, true, true, false, false},
        {"bottom", true, false, false, true, false},
        {"middle", false, true, false, true, true},
        {"top", false, false, true, false, true},
        {"bottom and top", true, false, true, false, false},
    };
    // Selecting the bottom and top items together allows neither direction, since each end of the
    // stack is already in the selection. No notification is sent between the cases, so the
    // commands have to answer from the current selection.
    for (const auto& c : cases) {
        const bool selected[] = {c.bottom, c.middle, c.top};
        for (int i = 0; i < 3; ++i)
            figures[i]->Select(selected[i]);
        EXPECT_EQ(EditStateReader::CanChangeZOrder(*Controller(), true), c.front) << c.what;
        EXPECT_EQ(EditStateReader::CanChangeZOrder(*Controller(), false), c.back) << c.what;
        EXPECT_EQ(Frame()->Commands().IsEnabled(kToFront), c.front) << c.what;
        EXPECT_EQ(Frame()->Commands().IsEnabled(kBackward), c.back) << c.what;
    }
}

TEST_F(ToolPaneUserPathTest, AGuideGoesToTheMiddleOfTheVisibleAreaAndNowhereWithoutOne)
{
    StartWithJob();
    ASSERT_TRUE(Frame()->Commands().Run(kVerticalGuide));
    EXPECT_EQ(EditStateReader::CountPageGuides(*Controller()), 1);
    FlRect visible{};
    ASSERT_TRUE(Controller()->GetVisiblePageArea(&visible));
    ItemArray guides;
    ASSERT_TRUE(Controller()->GetGuides(&guides));
    ASSERT_EQ(guides.size(), 1u);
    const FlRect guide = RectOf(guides.front());
    // The guide's middle is compared rather than an edge, as its rectangle may have width. Halving
    // whole numbers can lose a unit, hence the tolerance of 1.
    EXPECT_NEAR((guide.left + guide.right) / 2, (visible.left + visible.right) / 2, 1);

    // An empty client area leaves nothing visible. Both commands still report success, and the
    // count stays at the one guide made above.
    Proxy()->SetClientRect({0, 0, 0, 0});
    for (int id : {kVerticalGuide, kHorizontalGuide})
        EXPECT_TRUE(Frame()->Commands().Run(id)) << id;
    EXPECT_EQ(EditStateReader::CountPageGuides(*Controller()), 1) << "no visible area, no guide";
}

}  // namespace
}  // namespace apptest
