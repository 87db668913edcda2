/*
 * Sends mouse, key, focus and drop events to the edit view and checks what comes of them: calls on
 * the mode, context menus, messages, ruler signals, status panes and palette drops. Most tests
 * start a job first, since the mode and the page come with it, and then either swap in the
 * recording ScriptedMode or keep the real edit mode where its selection matters. Positions are
 * chosen in page units, turned into pixels for the event, and turned back with PointUnder for the
 * expected value, so pixel rounding is the same on both sides. The drop tests add a handler that
 * records what the frame passes on.
 */
#include "ViewInputFixture.h"

#include "app/frame/CFLOleDropTarget.h"
#include "app/view/ViewContextMenu.h"
#include "app/view/ViewInput.h"
#include "common/PaletteDragFormat.h"
#include "model/CmdResult.h"
#include "platform/Units.h"

#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <map>
#include <optional>

namespace apptest {
namespace {

class ViewInputTest : public ViewInputFixture {
protected:
    // Needed before a test relies on keyboard focus, because Qt gives a widget focus only in the
    // active window. A failed ASSERT here leaves just this helper, and the calling test runs on.
    void ActivateFrame()
    {
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }

    // The menu the next right click shows, kept instead of shown: its
    // commands and whether each is enabled.
    struct ShownMenu {
        // Adds up over the whole test, while the other two fields describe the latest menu only.
        int count = 0;
        bool hasEditSubmenu = false;
        // Keyed by command id. A command the menu lacks has no entry, so count() asks whether it
        // is there and at() throws if it is not.
        std::map<int, bool> enabled;
    };
    void KeepMenus()
    {
        // The runner reads what it needs during the call and keeps no pointer to the menu. It
        // captures the fixture, so it must not run once the test is over.
        View()->SetContextMenuRunner([this](QMenu& menu, const QPoint&) {
            ++shown_.count;
            shown_.enabled.clear();
            // The selection menu is recognised by its first entry being a submenu; the isEmpty()
            // test guards front() on an empty menu.
            shown_.hasEditSubmenu = !menu.actions().isEmpty() && menu.actions().front()->menu() != nullptr;
            Collect(menu, &shown_.enabled);
        });
    }
    static void Collect(const QMenu& menu, std::map<int, bool>* out)
    {
        // Walks submenus recursively into one flat map. Separators and entries without a command
        // carry no data, which reads as 0, and are left out. The map is not cleared here, so a
        // caller that reuses one must do that first.
        for (QAction* action : menu.actions()) {
            if (action->menu())
                Collect(*action->menu(), out);
            else if (action->data().toInt() != 0)
                (*out)[action->data().toInt()] = action->isEnabled();
        }
    }

    ShownMenu shown_;
};

TEST_F(ViewInputTest, ButtonsMovesAndDoubleClicksReachTheModeInPageUnits)
{
    StartWithJob();
    ScriptedMode* mode = UseScriptedMode();
    const QPoint press = PagePoint(5000, 7000);
    const QPoint move = PagePoint(9000, 12000);
    const QPoint twice = PagePoint(15000, 20000);

    QTest::mousePress(ClientArea(), Qt::LeftButton, Qt::ShiftModifier, press);
    MoveTo(move, Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseRelease(ClientArea(), Qt::LeftButton, Qt::NoModifier, move);
    // Built by hand because QTest::mouseDClick also sends presses and releases, which would add
    // calls to the list compared below.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, twice, ClientArea()->mapToGlobal(twice), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ClientArea(), &dbl);

    // The flags combine buttons and modifiers: 0x5 is left button 1 plus Shift 4, and 0x9 is left
    // button 1 plus Ctrl 8. The release has 0 because the button that went up no longer counts as
    // held.
    const std::vector<std::string> expected{Call("LDown", 0x5, PointUnder(press)),
                                            Call("Move", 0x9, PointUnder(move)), Call("LUp", 0, PointUnder(move)),
                                            Call("LDbl", 0x1, PointUnder(twice))};
    // Comparing the whole list also catches an extra or reordered call.
    EXPECT_EQ(mode->calls, expected);
    // The conversion is the view's own, and lands where the page point lies.
    EXPECT_NEAR(PointUnder(press).x, 5000, 60);
    // Page units are hundredths of a millimetre, so 60 allows 0.6 mm for rounding the page point
    // to a whole pixel.
    EXPECT_NEAR(PointUnder(press).y, 7000, 60);
}

TEST_F(ViewInputTest, RightButtonIsIgnoredWhileTheLeftIsHeld)
{
    StartWithJob();
    ScriptedMode* mode = UseScriptedMode();
    KeepMenus();
    const QPoint point = PagePoint(5000, 7000);
    QTest::mousePress(ClientArea(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mousePress(ClientArea(), Qt::RightButton, Qt::NoModifier, point);
    QTest::mouseRelease(ClientArea(), Qt::RightButton, Qt::NoModifier, point);
    // One entry means that neither the right press nor its release got through. It is an ASSERT
    // because the next line indexes the list.
    ASSERT_EQ(mode->calls.size(), 1u);
    // rfind with position 0 looks only at the start, so this is a "starts with" test.
    EXPECT_EQ(mode->calls[0].rfind("LDown", 0), 0u);
    EXPECT_EQ(shown_.count, 0);

    // With the left button up, the same right click must now reach the mode, which shows that the
    // block ends with the release.
    QTest::mouseRelease(ClientArea(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mousePress(ClientArea(), Qt::RightButton, Qt::NoModifier, point);
    QTest::mouseRelease(ClientArea(), Qt::RightButton, Qt::NoModifier, point);
    EXPECT_EQ(mode->calls.back(), Call("RUp", 0, PointUnder(point)));
    EXPECT_EQ(mode->calls[mode->calls.size() - 2], Call("RDown", 0x2, PointUnder(point)));
    EXPECT_EQ(shown_.count, 1) << "the menu opens on release";
}

TEST_F(ViewInputTest, TheContextMenuDependsOnTheSelectionAfterTheModeHadItsSay)
{
    // No ScriptedMode here: the real edit mode has to change the selection for the menu to differ.
    StartWithJob();
    KeepMenus();
    const FlRect figure{3000, 4000, 9000, 9000};
    AddFigure(figure, kRed);
    // The middle of the figure: (3000 + 9000) / 2 is 6000 and (4000 + 9000) / 2 is 6500. The other
    // point lies beyond its right and bottom edges.
    const QPoint on = PagePoint(6000, 6500);
    const QPoint off = PagePoint(15000, 20000);

    // The edit mode selects the item under a right click before the menu.
    QTest::mouseClick(ClientArea(), Qt::RightButton, Qt::NoModifier, on);
    ASSERT_EQ(shown_.count, 1);
    EXPECT_TRUE(shown_.hasEditSubmenu) << "menu 183";
    EXPECT_TRUE(shown_.enabled.count(1222));

    // The left click on empty page drops the selection left by the first half, so the right click
    // finds nothing selected.
    QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, off);
    QTest::mouseClick(ClientArea(), Qt::RightButton, Qt::NoModifier, off);
    ASSERT_EQ(shown_.count, 2);
    EXPECT_FALSE(shown_.hasEditSubmenu) << "menu 172";
    EXPECT_FALSE(shown_.enabled.count(1222));
    // at() checks two things at once, that the command is in the menu and that it is enabled.
    EXPECT_TRUE(shown_.enabled.at(32877)) << "zoom in, by its rule";
    EXPECT_TRUE(shown_.enabled.at(178)) << "design background, while a job is open";
}

TEST_F(ViewInputTest, UndoAndRedoOfTheMenusFollowTheControllersCounts)
{
    StartWithJob();
    CFLTrackerFigure* figure = AddFigure({3000, 4000, 9000, 9000}, kRed);
    figure->Select(true);
    // Builds a fresh menu for each query and returns the enabled states of undo (57643) and redo
    // (57644), in that order.
    const auto states = [this](int menuId) {
        const std::unique_ptr<QMenu> menu = ViewContextMenu::Build(menuId, Frame()->Commands());
        std::map<int, bool> enabled;
        Collect(*menu, &enabled);
        return std::make_pair(enabled.at(57643), enabled.at(57644));
    };
    // The rows build on each other and must stay in this order: the duplicate makes the one step
    // that is then undone and redone. The first row also shows that adding the figure records no
    // step.
    const struct {
        const char* step;
        std::function<void()> act;
        bool undo;
        bool redo;
    } rows[] = {
        {"nothing done", [] {}, false, false},
        {"one step recorded", [this] { ASSERT_EQ(Controller()->Duplicate(), kCmdOk); }, true, false},
        {"undone", [this] { ASSERT_EQ(Controller()->Undo(), kCmdOk); }, false, true},
        {"redone", [this] { ASSERT_EQ(Controller()->Redo(), kCmdOk); }, true, false},
    };
    for (const auto& row : rows) {
        row.act();
        // The menus are checked before RefreshCommandStates, when the frame's last refresh still
        // dates from the row before, so they must be right without it.
        for (int menuId : {ViewContextMenu::kNoSelection, ViewContextMenu::kSelection}) {
            EXPECT_EQ(states(menuId), std::make_pair(row.undo, row.redo)) << row.step << " " << menuId;
        }
        Frame()->RefreshCommandStates();
        EXPECT_EQ(Frame()->Commands().IsEnabled(57643), row.undo) << row.step;
        EXPECT_EQ(Frame()->Commands().IsEnabled(57644), row.redo) << row.step;
    }
}

TEST_F(ViewInputTest, OnlyThePageLimitsOfARelease)
{
    StartWithJob();
    ScriptedMode* mode = UseScriptedMode();
    // Answer -6 brings no message though its neighbours -5 and -7 do, so the answers that count
    // cannot be tested as one range.
    const struct {
        int answer;
        bool told;
    } rows[] = {{-3, true},  {-4, true},   {-5, true},   {-7, true},   {-8, true}, {-6, false},
                {-9, false}, {-10, false}, {-11, false}, {-12, false}, {-20, false}, {1, false}};
    for (const auto& row : rows) {
        // Messages pile up in the fixture; without this the count below would include those of
        // earlier rows.
        messages_.shown.clear();
        mode->releaseAnswer = row.answer;
        QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, PagePoint(5000, 5000));
        EXPECT_EQ(messages_.Showed(20077), row.told) << row.answer;
        // The total is checked too, so that a different message for one of the silent answers also
        // fails.
        EXPECT_EQ(messages_.shown.size(), row.told ? 1u : 0u) << row.answer;
    }
}

TEST_F(ViewInputTest, KeysReachTheModeAndNeverScrollThePage)
{
    StartWithJob();
    ZoomToStep(4);
    ASSERT_TRUE(HBar()->isVisible());
    ASSERT_TRUE(VBar()->isVisible());
    // From the middle a scroll in either direction would show; at an end, a key that scrolls
    // towards that end would go unnoticed.
    HBar()->setValue(HBar()->maximum() / 2);
    VBar()->setValue(VBar()->maximum() / 2);
    ScriptedMode* mode = UseScriptedMode();
    ActivateFrame();
    View()->setFocus();
    const QPoint scroll = Scroll();

    // Arrows and Page Down are keys by which a Qt scroll area scrolls itself if the view lets them
    // through.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_F5})
        QTest::keyClick(View(), key, Qt::ControlModifier);
    EXPECT_EQ(Scroll(), scroll);
    const auto reached = [mode](const std::string& call) {
        return std::find(mode->calls.begin(), mode->calls.end(), call) != mode->calls.end();
    };
    // 8 is the Ctrl flag and 39 the virtual key of Right; the last 0 is the unused y of the log
    // format.
    EXPECT_TRUE(reached("KeyDown 8 39 0")) << "Ctrl+Right";
    EXPECT_TRUE(reached("KeyUp 8 39 0"));
    EXPECT_TRUE(reached("KeyDown 8 40 0")) << "Ctrl+Down";
    for (const std::string& call : mode->calls) {
        // The spaces around the number match a whole field, so 34 is not found inside a longer
        // number.
        EXPECT_EQ(call.find(" 34 "), std::string::npos) << "Page Down is not passed: " << call;
        EXPECT_EQ(call.find(" 116 "), std::string::npos) << "F5 is not passed: " << call;
    }
}

TEST_F(ViewInputTest, AClickFocusesTheView)
{
    StartWithJob();
    UseScriptedMode();
    ActivateFrame();
    // Takes the focus away from the view first; otherwise the final check could pass without the
    // click doing anything.
    Frame()->menuBar()->setFocus();
    ASSERT_FALSE(View()->hasFocus());
    QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, PagePoint(5000, 5000));
    EXPECT_TRUE(View()->hasFocus());
}

TEST_F(ViewInputTest, LosingTheFocusMidDragEndsTheDrag)
{
    StartWithJob();
    ScriptedMode* mode = UseScriptedMode();
    // Sets the drag flag directly, so the test needs no press and move, and the focus event is the
    // only thing that can end the drag.
    mode->StartDrag();
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(View(), &out);
    // Starts as true so that a GetDragState that left it unwritten would fail the test.
    bool dragging = true;
    ASSERT_TRUE(Controller()->GetDragState(&dragging));
    EXPECT_FALSE(dragging);
}

TEST_F(ViewInputTest, AMoveUpdatesTheRulersTheStatusPanesAndTheCursor)
{
    StartWithJob();
    UseScriptedMode();
    // A cursor other than the arrow, so that finding the arrow later proves the move set it.
    View()->SetViewCursor(QCursor(Qt::CrossCursor));
    const std::unique_ptr<QSignalSpy> rulers = SpyOnRulers();
    const QPoint onPage = PagePoint(10500, 20000);
    MoveTo(onPage);
    ASSERT_FALSE(rulers->isEmpty());
    const QList<QVariant> last = rulers->back();
    // Kind 3 reports the pointer, with its pixel position in arguments 3 and 4.
    EXPECT_EQ(last.at(0).toInt(), 3);
    EXPECT_EQ(QPoint(last.at(3).toInt(), last.at(4).toInt()), onPage);
    const FlPoint page = PointUnder(onPage);
    // Page units times 0.01 are millimetres: x 10500 shows as 105.0 mm.
    EXPECT_EQ(Frame()->GetStatusPosition(), QString::asprintf("%.1f mm , %.1f mm", page.x * 0.01, page.y * 0.01));
    EXPECT_FALSE(Frame()->GetStatusPageSize().isEmpty());
    EXPECT_EQ(ClientArea()->cursor().shape(), Qt::ArrowCursor) << "no cursor from the adapter";

    // Two pixels from the corner is in the margin around the page, where there is no position to
    // show.
    MoveTo(QPoint(2, 2));
    EXPECT_TRUE(Frame()->GetStatusPosition().isEmpty()) << "off the page";
}

// The panes are written again when what they show changes, not only when
// the pointer next moves: after a change of unit and after another job
// opens.
TEST_F(ViewInputTest, TheStatusPanesFollowAUnitChangeAndAnotherJobWithoutAMove)
{
    // A new job is saved as it is made: "Album" opens again at the end.
    StartWithJob();
    const QPoint onPage = PagePoint(10500, 20000);
    MoveTo(onPage);
    // Kept from the one move, because the text in inches must come from this same point with no
    // new mouse event.
    const FlPoint page = PointUnder(onPage);
    const QString portraitMm = Frame()->GetStatusPageSize();

    ASSERT_TRUE(ChooseMenuItem(kCommandUnitInch));
    EXPECT_EQ(Frame()->GetStatusPosition(),
              ViewInput::PositionText(page, FlSize{kPageWidth, kPageHeight}, kUnitInch));
    const QString portraitInch = Frame()->GetStatusPageSize();
    EXPECT_NE(portraitInch, portraitMm);
    EXPECT_TRUE(portraitInch.contains(QStringLiteral(" in x "))) << portraitInch.toStdString();

    // The answers have to be in place before the menu command runs, since the command asks for
    // them.
    AnswerNewJob(QStringLiteral("Breed"), false, 1);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    EXPECT_TRUE(Frame()->GetStatusPosition().isEmpty()) << "the last position was on the other job's page";
    const QString landscape = Frame()->GetStatusPageSize();
    EXPECT_NE(landscape, portraitInch);

    JobMenu()->SetJobFileChooser([this](QWidget*) { return JobFile("Album"); });
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    // The unit is still inch, so returning to the first job must give exactly its earlier text.
    EXPECT_EQ(Frame()->GetStatusPageSize(), portraitInch);
}

TEST(ViewInputPositionTest, PositionTextInTheUsersUnitAndEmptyOffThePage)
{
    // The page edge counts as on the page: 21000 gives 210.0 mm but 21001 gives an empty text. In
    // inches 2540 units make one, so 5080 reads 2.00.
    const FlSize a4{21000, 29700};
    const struct {
        FlPoint point;
        int unit;
        const char* text;
    } rows[] = {
        {{1050, 2000}, 1, "10.5 mm , 20.0 mm"}, {{2540, 5080}, 0, "1.00 in , 2.00 in"},
        {{21000, 29700}, 1, "210.0 mm , 297.0 mm"}, {{0, 0}, 0, "0.00 in , 0.00 in"},
        {{-1, 500}, 1, ""},  {{500, -1}, 1, ""}, {{21001, 500}, 0, ""}, {{500, 29701}, 1, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ViewInput::PositionText(row.point, a4, row.unit), QString::fromUtf8(row.text)) << row.text;
}

// Drops.

std::unique_ptr<QMimeData> Data(bool files, bool marker, bool text, bool image = false)
{
    // Each flag adds its own format, so a row can mix them. The caller owns the result; a
    // temporary passed to DragAndDrop lives until that call returns.
    auto data = std::make_unique<QMimeData>();
    if (files)
        data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/photo.jpg"))});
    if (marker)
        data->setData(QString::fromLatin1(kPaletteDragMimeType), QByteArray());
    if (text)
        data->setText(QStringLiteral("hello"));
    if (image)
        data->setData(QStringLiteral("image/png"), QByteArray("png"));
    return data;
}

TEST(DropTargetTest, FilesGetNoDropThePalettesMarkerAndTextGetCopy)
{
    // The second row settles precedence: files refuse the drop even when the palette's marker is
    // there as well.
    const struct {
        const char* name;
        std::unique_ptr<QMimeData> data;
        Qt::DropAction effect;
    } rows[] = {
        {"files", Data(true, false, false), Qt::IgnoreAction},
        {"files with the marker", Data(true, true, false), Qt::IgnoreAction},
        {"the palette's marker", Data(false, true, false), Qt::CopyAction},
        {"text", Data(false, false, true), Qt::CopyAction},
        {"an image of another program", Data(false, false, false, true), Qt::IgnoreAction},
        {"nothing", Data(false, false, false), Qt::IgnoreAction},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CFLOleDropTarget::DropEffect(row.data.get()), row.effect) << row.name;
    EXPECT_EQ(CFLOleDropTarget::DropEffect(nullptr), Qt::IgnoreAction);
}

class ViewDropTest : public ViewInputTest {
protected:
    struct Dropped {
        Qt::DropAction action;
        FlPoint point;
    };

    void SetUp() override
    {
        ViewInputTest::SetUp();
        StartWithJob();
        // Replaces the frame's handler with one that only records, so dropped_ stays empty unless
        // a drop got this far.
        Frame()->SetPaletteDropHandler([this](const QMimeData& data, Qt::DropAction action, const FlPoint& point) {
            EXPECT_TRUE(CFLOleDropTarget::IsPaletteDrop(&data));
            dropped_ = Dropped{action, point};
        });
    }

    // Drags the data over the view and drops it; whether the view let it
    // be dropped.
    bool DragAndDrop(const QMimeData& data, QPoint at)
    {
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ClientArea(), &enter);
        // A refused drag ends here, as in Qt, where a widget that does not accept the enter event
        // gets no drop.
        if (!enter.isAccepted())
            return false;
        // Offers only the action the view settled on at enter, not the Copy and Move it was first
        // offered.
        QDropEvent drop(QPointF(at), enter.dropAction(), &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ClientArea(), &drop);
        return true;
    }

    int ItemsOnPage() const
    {
        ItemArray* items = nullptr;
        // -1 tells a missing item array apart from an empty page, which gives 0.
        return Controller()->GetCurrentItemArray(&items) && items ? static_cast<int>(items->size()) : -1;
    }

    std::optional<Dropped> dropped_;
};

TEST_F(ViewDropTest, ThePalettesMarkerGoesToTheWorkPaletteAtThePagePoint)
{
    const QPoint at = PagePoint(8000, 11000);
    ASSERT_TRUE(DragAndDrop(*Data(false, true, false), at));
    ASSERT_TRUE(dropped_.has_value());
    EXPECT_EQ(dropped_->action, Qt::CopyAction);
    EXPECT_EQ(dropped_->point, PointUnder(at));
}

TEST_F(ViewDropTest, FilesAndUnknownDataAreRefusedAndTextChangesNothing)
{
    const QPoint at = PagePoint(8000, 11000);
    const int before = ItemsOnPage();
    EXPECT_FALSE(DragAndDrop(*Data(true, false, false), at)) << "files";
    EXPECT_FALSE(DragAndDrop(*Data(false, false, false, true), at)) << "unknown data";
    // Text is accepted on enter, yet the checks below show that its drop reaches no handler, adds
    // no item and records no undo step.
    EXPECT_TRUE(DragAndDrop(*Data(false, false, true), at)) << "text may be dropped";
    EXPECT_FALSE(dropped_.has_value());
    EXPECT_EQ(ItemsOnPage(), before);
    EXPECT_EQ(Controller()->GetUndoCount(), 0);
}

TEST_F(ViewDropTest, WithoutThePalettesInsertionAMarkerDropDoesNothing)
{
    // With an empty handler the marker is still accepted, so acceptance depends on the data alone,
    // and the drop must cope with having nobody to call.
    Frame()->SetPaletteDropHandler({});
    const int before = ItemsOnPage();
    EXPECT_TRUE(DragAndDrop(*Data(false, true, false), PagePoint(8000, 11000)));
    EXPECT_EQ(ItemsOnPage(), before);
}

}  // namespace
}  // namespace apptest
