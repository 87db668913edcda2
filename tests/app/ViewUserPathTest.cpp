#include "ViewInputFixture.h"

#include "app/view/TextEditorHost.h"
#include "dialogs/palettes/CFLDlgPropertyText.h"
#include "model/handles/CFLAbstractHandle.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "model/records/TextAttr.h"
#include "model/trackers/TrackerType.h"
#include "view/trackers/CFLTrackerTextFrame.h"
#include "widgets/CFLCtrlEditorText.h"

#include <QAction>
#include <QComboBox>
#include <QMenuBar>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace apptest {
namespace {

constexpr int kCommandUndo = 57643;
constexpr int kCommandSelectAll = 32792;
constexpr int kCommandGroup = 32789;

class ViewUserPathTest : public ViewInputFixture {
protected:
    static std::string TextOf(CFLAbstractTracker* tracker)
    {
        CFLString* text = nullptr;
        std::string out;
        if (tracker->GetText(&text) != 1 || !text || !text->ToMultiByte(&out))
            return "<none>";
        return out;
    }
    // The texts and the count of figures on the current page.
    static std::vector<std::string> Texts(int* figures)
    {
        std::vector<std::string> texts;
        *figures = 0;
        for (CFLAbstractTracker* tracker : Items()) {
            if (tracker->GetItemKind() == kItemText)
                texts.push_back(TextOf(tracker));
            else if (tracker->GetItemKind() == kItemRectangle)
                ++*figures;
        }
        return texts;
    }
    static ItemArray Items()
    {
        ItemArray* items = nullptr;
        if (!Controller()->GetCurrentItemArray(&items) || !items)
            return {};
        return *items;
    }
    // The rectangles on the current page, back to front.
    static std::vector<FlRect> Rectangles()
    {
        std::vector<FlRect> rects;
        for (CFLAbstractTracker* tracker : Items()) {
            FlRect r;
            if (tracker->GetItemKind() == kItemRectangle && tracker->GetRect(&r))
                rects.push_back(r);
        }
        return rects;
    }
    static FlRect RectOf(const CFLAbstractTracker& tracker)
    {
        FlRect r;
        tracker.GetRect(&r);
        return r;
    }
    static bool Near(const FlRect& a, const FlRect& b, int tolerance = 1)
    {
        return std::abs(a.left - b.left) <= tolerance && std::abs(a.top - b.top) <= tolerance
               && std::abs(a.right - b.right) <= tolerance && std::abs(a.bottom - b.bottom) <= tolerance;
    }

    // Chooses the menu item that reads `text`, as the user would; false
    // when there is none or it is disabled.
    bool ChooseMenuText(const QString& text) const
    {
        Frame()->RefreshCommandStates();
        for (QAction* action : Frame()->findChildren<QAction*>()) {
            if (action->text() == text && !action->menu() && action->isEnabled()) {
                action->trigger();
                return true;
            }
        }
        return false;
    }

    // A drag with the left button held from `from` to `to` in two moves, as
    // the window system delivers it.
    void DragBy(QPoint from, QPoint to)
    {
        QTest::mousePress(ClientArea(), Qt::LeftButton, Qt::NoModifier, from);
        MoveTo((from + to) / 2, Qt::LeftButton);
        MoveTo(to, Qt::LeftButton);
        QTest::mouseRelease(ClientArea(), Qt::LeftButton, Qt::NoModifier, to);
    }

    // The centre of one of the tracker's handles, where the user grabs it.
    QPoint HandleOnScreen(const CFLAbstractTracker& tracker, int kind) const
    {
        CFLAbstractTracker::HandleMap handles;
        FlRect box;
        if (!tracker.CopyHandlesTo(&handles) || handles.count(kind) == 0 || !handles.at(kind)->GetRect(&box))
            return {};
        return PagePoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    }

    void ActivateFrame()
    {
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }

    static constexpr FlRect kPlaced{3000, 4000, 9000, 9000};
    // A new job in the active window with a red rectangle at kPlaced,
    // selected by a click on its centre; null when that failed.
    CFLTrackerFigure* StartWithSelectedFigure()
    {
        StartWithJob();
        ActivateFrame();
        if (HasFatalFailure())
            return nullptr;
        CFLTrackerFigure* figure = AddFigure(kPlaced, kRed);
        View()->RepaintWholePage();
        QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, PagePoint(6000, 6500));
        return figure->IsSelected() ? figure : nullptr;
    }
    static FlRect Shifted(const FlRect& r, FlPoint d)
    {
        return {r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y};
    }
    // The page offset between what two client pixels show.
    FlPoint PageOffset(QPoint from, QPoint to) const
    {
        return {PointUnder(to).x - PointUnder(from).x, PointUnder(to).y - PointUnder(from).y};
    }

    // Pixels of the window's surface that a fresh paint of the page changes.
    int PixelsOffFreshPaint()
    {
        const QImage shown = Surface();
        RepaintWindow();
        const QImage fresh = Surface();
        return CountDiffering(shown, fresh);
    }
    static int CountDiffering(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return -1;
        int differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x)
                differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
        return differing;
    }
};

// The whole road of a user through a new job: a rectangle drawn with the
// mouse, selected, dragged and nudged; a text typed on the page; undo and
// redo of the typing; a save, and the job opened again.
TEST_F(ViewUserPathTest, DrawMoveNudgeTypeUndoRedoSaveAndReopen)
{
    StartWithJob();
    ActivateFrame();

    ASSERT_TRUE(ChooseMenuText(QStringLiteral("&Rechthoek")));
    const QPoint from = PagePoint(3000, 4000);
    const QPoint to = PagePoint(9000, 9000);
    DragBy(from, to);
    const FlPoint a = PointUnder(from);
    const FlPoint b = PointUnder(to);
    ASSERT_EQ(Rectangles().size(), 1u);
    CFLAbstractTracker* rectangle = Items().front();
    EXPECT_TRUE(Near(RectOf(*rectangle), {a.x, a.y, b.x, b.y}))
        << testing::PrintToString(RectOf(*rectangle)) << " drawn from " << testing::PrintToString(a) << " to "
        << testing::PrintToString(b);
    EXPECT_EQ(PixelsOffFreshPaint(), 0) << "the drag's outline is gone";

    ASSERT_TRUE(ChooseMenuText(QStringLiteral("&Onderdelen bewerken")));
    const QPoint centre = PagePoint(6000, 6500);
    QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_TRUE(rectangle->IsSelected());
    EXPECT_TRUE(View()->hasFocus());

    FlRect expected = RectOf(*rectangle);
    const QPoint movedTo = centre + QPoint(40, 30);
    DragBy(centre, movedTo);
    expected = Shifted(expected, PageOffset(centre, movedTo));
    EXPECT_TRUE(Near(RectOf(*rectangle), expected)) << testing::PrintToString(RectOf(*rectangle));
    EXPECT_EQ(PixelsOffFreshPaint(), 0) << "the move's outline is gone";

    const int step = View()->GetZoomStep();
    ZoomToStep(4);
    ASSERT_TRUE(HBar()->isVisible());
    const QPoint scroll = Scroll();
    expected = RectOf(*rectangle);
    QTest::keyClick(View(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Scroll(), scroll) << "Ctrl+Right never scrolls";
    EXPECT_EQ(RectOf(*rectangle), Shifted(expected, {500, 0}));
    ZoomToStep(step);
    const FlRect placed = RectOf(*rectangle);

    ASSERT_TRUE(ChooseMenuText(QStringLiteral("&Tekstinvoer")));
    QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, PagePoint(4000, 16000));
    ASSERT_EQ(View()->IsTextEditorVisible(), 1);
    CFLCtrlEditorText* editor = View()->GetTextEditorHost().Editor();
    EXPECT_TRUE(editor->hasFocus());
    QTest::keyClicks(editor, QStringLiteral("a"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("b"));
    // Leaving the text mode ends the typing as one step.
    ASSERT_TRUE(ChooseMenuText(QStringLiteral("&Onderdelen bewerken")));
    EXPECT_EQ(View()->IsTextEditorVisible(), 0);
    int figures = 0;
    EXPECT_EQ(Texts(&figures), std::vector<std::string>{"a\nb"});
    EXPECT_EQ(figures, 1);

    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Texts(&figures).empty());
    EXPECT_EQ(Rectangles(), std::vector<FlRect>{placed});
    QTest::keyClick(View(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Texts(&figures), std::vector<std::string>{"a\nb"});

    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    questions_.answers = {UserQuestions::kNo};
    Quit();
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_EQ(Texts(&figures), std::vector<std::string>{"a\nb"});
    EXPECT_EQ(Rectangles(), std::vector<FlRect>{placed});
}

// The edit mode's way into an existing text: its double click opens the
// view's editor, and a click elsewhere ends the typing as one step.
TEST_F(ViewUserPathTest, SelectTypeTwoLinesUndoRedoSaveAndReopen)
{
    StartWithJob();
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    CFLTrackerFigure* figure = AddFigure({3000, 4000, 9000, 9000}, kRed);
    auto text = std::make_unique<CFLTrackerTextFrame>(12000, 4000, 18000, 8000);
    auto* item = new CFLItemText;
    auto content = std::make_unique<CFLString>(u"x");
    item->SetText(content);
    text->SetItem(std::unique_ptr<CFLAbstractItem>(item));
    CFLTrackerTextFrame* frame = Place(std::move(text));
    View()->RepaintWholePage();

    QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, PagePoint(6000, 6500));
    EXPECT_TRUE(figure->IsSelected());
    EXPECT_TRUE(View()->hasFocus());

    ZoomToStep(4);
    const QPoint scroll = Scroll();
    QTest::keyClick(View(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Scroll(), scroll) << "Ctrl+Right never scrolls";

    QTest::mouseDClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, PagePoint(15000, 6000));
    // A double click ends with the button's release, as a mouse gives it;
    // the test mouse would otherwise hold the button into the next case.
    QTest::mouseRelease(ClientArea(), Qt::LeftButton, Qt::NoModifier, PagePoint(15000, 6000));
    ASSERT_EQ(View()->IsTextEditorVisible(), 1);
    CFLCtrlEditorText* editor = View()->GetTextEditorHost().Editor();
    EXPECT_TRUE(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("a"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("b"));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("a\nb"));

    // A click elsewhere on the page ends the typing as one step.
    QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, PagePoint(15000, 11000));
    EXPECT_EQ(View()->IsTextEditorVisible(), 0);
    EXPECT_TRUE(View()->hasFocus());
    EXPECT_EQ(TextOf(frame), "a\nb");

    QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(TextOf(frame), "x");
    QTest::keyClick(View(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(TextOf(frame), "a\nb");

    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    questions_.answers = {UserQuestions::kNo};
    Quit();
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    int figures = 0;
    EXPECT_EQ(Texts(&figures), std::vector<std::string>{"a\nb"});
    EXPECT_EQ(figures, 1);
}

// A move and a resize by the bottom-right handle, each one undo step that
// undo takes back exactly; no outline stays on the window.
TEST_F(ViewUserPathTest, AFigureDraggedAndResizedInTheWindowIsOneUndoStepEach)
{
    const FlRect placed = kPlaced;
    CFLTrackerFigure* figure = StartWithSelectedFigure();
    ASSERT_NE(figure, nullptr);
    const QPoint centre = PagePoint(6000, 6500);
    const int undos = Controller()->GetUndoCount();

    const QPoint movedTo = centre + QPoint(30, 40);
    DragBy(centre, movedTo);
    const FlRect moved = Shifted(placed, PageOffset(centre, movedTo));
    EXPECT_TRUE(Near(RectOf(*figure), moved)) << testing::PrintToString(RectOf(*figure));
    EXPECT_EQ(Controller()->GetUndoCount(), undos + 1);
    EXPECT_EQ(PixelsOffFreshPaint(), 0);

    const FlRect before = RectOf(*figure);
    const QPoint handle = HandleOnScreen(*figure, kHandleBottomRight);
    DragBy(handle, handle + QPoint(25, 15));
    const FlRect resized = RectOf(*figure);
    EXPECT_TRUE(Near({resized.left, resized.top, 0, 0}, {before.left, before.top, 0, 0}))
        << "the opposite corner stays";
    EXPECT_GT(resized.right, before.right + 500);
    EXPECT_GT(resized.bottom, before.bottom + 300);
    EXPECT_EQ(Controller()->GetUndoCount(), undos + 2);
    EXPECT_EQ(PixelsOffFreshPaint(), 0);

    ASSERT_TRUE(ChooseMenuItem(kCommandUndo));
    EXPECT_EQ(RectOf(*figure), before);
    ASSERT_TRUE(ChooseMenuItem(kCommandUndo));
    EXPECT_EQ(RectOf(*figure), placed);
    EXPECT_EQ(PixelsOffFreshPaint(), 0);
}

// Two rectangles drawn with the mouse, both selected and grouped through
// the menu, then every step undone: at each stage the window shows what a
// fresh paint shows, so no piece of an outline or handle is left behind and
// the group's outline is whole from the start.
TEST_F(ViewUserPathTest, GroupingAndUndoingEverythingLeaveNoOutlineBehind)
{
    StartWithJob();
    ActivateFrame();
    const QPoint corners[][2] = {{PagePoint(3000, 4000), PagePoint(8000, 9000)},
                                 {PagePoint(11000, 12000), PagePoint(17000, 19000)}};
    View()->SetEditMode(kModeRectangle);
    for (const auto& corner : corners)
        DragBy(corner[0], corner[1]);
    View()->SetEditMode(kModeEdit);
    ASSERT_EQ(Rectangles().size(), 2u);

    ASSERT_TRUE(ChooseMenuItem(kCommandSelectAll));
    EXPECT_EQ(PixelsOffFreshPaint(), 0) << "after select all";
    ASSERT_TRUE(ChooseMenuItem(kCommandGroup));
    ASSERT_EQ(Items().size(), 1u);
    ASSERT_EQ(Items().front()->GetItemKind(), kItemGroup);
    EXPECT_EQ(PixelsOffFreshPaint(), 0) << "after grouping";

    int undone = 0;
    while (ChooseMenuItem(kCommandUndo)) {
        ++undone;
        EXPECT_EQ(PixelsOffFreshPaint(), 0) << "after undo " << undone;
    }
    EXPECT_GE(undone, 3);
    EXPECT_TRUE(Items().empty());
    // The empty page: white where the group's outline and handles were.
    const QImage shown = Surface();
    const QRect group = PageRectOnScreen({3000, 4000, 17000, 19000}).adjusted(-12, -40, 12, 12);
    int marked = 0;
    for (int y = group.top(); y <= group.bottom(); ++y) {
        for (int x = group.left(); x <= group.right(); ++x)
            marked += PageOnScreen().adjusted(1, 1, -2, -2).contains(x, y) && At(shown, {x, y}) != kWhite ? 1 : 0;
    }
    EXPECT_EQ(marked, 0);
}

// Losing the focus mid-drag ends the drag: what its feedback showed goes at
// once, and the release that still reaches the view changes nothing.
TEST_F(ViewUserPathTest, LosingTheFocusMidMoveOrResizeLeavesAFreshPaintAndNoChange)
{
    const FlRect placed = kPlaced;
    CFLTrackerFigure* figure = StartWithSelectedFigure();
    ASSERT_NE(figure, nullptr);
    const int undos = Controller()->GetUndoCount();

    struct Row {
        const char* what;
        QPoint grab;
    };
    const Row rows[] = {{"move", PagePoint(6000, 6500)}, {"resize", HandleOnScreen(*figure, kHandleBottomRight)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QTest::mousePress(ClientArea(), Qt::LeftButton, Qt::NoModifier, row.grab);
        const QImage pressed = Surface();
        MoveTo(row.grab + QPoint(20, 20), Qt::LeftButton);
        MoveTo(row.grab + QPoint(40, 30), Qt::LeftButton);
        ASSERT_NE(CountDiffering(Surface(), pressed), 0) << "the drag shows its outline";

        Frame()->menuBar()->setFocus();
        ASSERT_FALSE(View()->hasFocus());
        EXPECT_EQ(PixelsOffFreshPaint(), 0);

        const QImage after = Surface();
        MoveTo(row.grab + QPoint(60, 50), Qt::LeftButton);
        QTest::mouseRelease(ClientArea(), Qt::LeftButton, Qt::NoModifier, row.grab + QPoint(60, 50));
        EXPECT_EQ(CountDiffering(Surface(), after), 0) << "nothing drawn after the focus went";
        EXPECT_EQ(RectOf(*figure), placed);
        EXPECT_EQ(Controller()->GetUndoCount(), undos);
        ASSERT_TRUE(figure->IsSelected());
    }
}

// Undo or cut by their shortcuts mid-drag would change the page under the
// drag's outline: they wait, the drag ends as it began, and the shortcuts
// work again after the release.
TEST_F(ViewUserPathTest, ShortcutsWaitWhileTheMouseDragsTheSelection)
{
    const FlRect placed = kPlaced;
    CFLTrackerFigure* figure = StartWithSelectedFigure();
    ASSERT_NE(figure, nullptr);
    QTest::keyClick(View(), Qt::Key_Right, Qt::ControlModifier);
    const FlRect nudged = Shifted(placed, {500, 0});
    ASSERT_EQ(RectOf(*figure), nudged);

    for (const Qt::Key key : {Qt::Key_Z, Qt::Key_X}) {
        SCOPED_TRACE(key == Qt::Key_Z ? "Ctrl+Z" : "Ctrl+X");
        const int undos = Controller()->GetUndoCount();
        const FlRect before = RectOf(*figure);
        const QPoint grab = PagePoint((before.left + before.right) / 2, (before.top + before.bottom) / 2);
        QTest::mousePress(ClientArea(), Qt::LeftButton, Qt::NoModifier, grab);
        MoveTo(grab + QPoint(20, 20), Qt::LeftButton);
        QTest::keyClick(View(), key, Qt::ControlModifier);
        EXPECT_EQ(RectOf(*figure), before);
        EXPECT_EQ(Items().size(), 1u);
        MoveTo(grab + QPoint(40, 30), Qt::LeftButton);
        QTest::mouseRelease(ClientArea(), Qt::LeftButton, Qt::NoModifier, grab + QPoint(40, 30));
        EXPECT_EQ(Controller()->GetUndoCount(), undos + 1) << "the move, and nothing else";
        EXPECT_EQ(Items().size(), 1u);
        EXPECT_EQ(PixelsOffFreshPaint(), 0);
    }
    QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(RectOf(*figure), nudged) << "undo works again after the release";
}

// The text palette over a text the user clicked: a size typed there is one
// undoable step, which the palette follows and the job keeps.
TEST_F(ViewUserPathTest, ATextSizeFromThePaletteUndoesRedoesAndIsSaved)
{
    StartWithJob();
    ActivateFrame();
    ASSERT_TRUE(ChooseMenuText(QStringLiteral("&Tekstinvoer")));
    QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, PagePoint(4000, 16000));
    ASSERT_EQ(View()->IsTextEditorVisible(), 1);
    QTest::keyClicks(View()->GetTextEditorHost().Editor(), QStringLiteral("a"));
    ASSERT_TRUE(ChooseMenuText(QStringLiteral("&Onderdelen bewerken")));
    const auto text = [] {
        for (CFLAbstractTracker* tracker : Items()) {
            if (tracker->GetItemKind() == kItemText)
                return tracker;
        }
        return static_cast<CFLAbstractTracker*>(nullptr);
    };
    const auto size = [&] {
        TextAttr style;
        return text() && text()->GetTextStyle(&style) == 1 ? style.fontSize : -1;
    };
    ASSERT_NE(text(), nullptr);
    const int before = size();
    const FlRect r = RectOf(*text());

    CFLDlgPropertyText* palette = CFLDlgPropertyText::GetExisting();
    ASSERT_NE(palette, nullptr);
    palette->hide();
    QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier,
                      PagePoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    ASSERT_TRUE(text()->IsSelected());
    EXPECT_TRUE(palette->isVisible()) << "a text alone selected shows the palette";
    EXPECT_TRUE(View()->hasFocus());

    palette->SizeList()->setEditText(QStringLiteral("36"));
    QTest::keyClick(palette->SizeList(), Qt::Key_Return);
    EXPECT_EQ(size(), 36);
    ASSERT_TRUE(ChooseMenuItem(kCommandUndo));
    EXPECT_EQ(size(), before);
    EXPECT_EQ(palette->SizeList()->currentText(), QString::number(before)) << "the palette follows the undo";
    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(size(), 36);

    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    Quit();
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_EQ(size(), 36);
}

}  // namespace
}  // namespace apptest
