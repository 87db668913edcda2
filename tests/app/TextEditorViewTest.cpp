#include "ViewInputFixture.h"

#include "app/view/JobInView.h"
#include "app/view/PageItemCounter.h"
#include "app/view/TextEditorHost.h"
#include "model/CmdResult.h"
#include "model/items/CFLItemText.h"
#include "model/records/TextAttr.h"
#include "platform/gfx/GraphicsTools.h"
#include "platform/gfx/QtTextMeasurer.h"
#include "view/text/TextLayout.h"
#include "view/trackers/CFLTrackerTextFrame.h"
#include "widgets/CFLCtrlEditorText.h"
#include "support/ClearedClipboard.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <string>

namespace apptest {
namespace {

class TextEditorViewTest : public ViewInputFixture {
protected:
    static constexpr FlRect kOnPage{4000, 5000, 10000, 9000};

    CFLCtrlEditorText* Editor() const { return View()->GetTextEditorHost().Editor(); }
    QRect EditorRect() const { return Editor()->geometry(); }

    CFLTrackerTextFrame* AddText(const FlRect& r, const char16_t* text)
    {
        auto frame = std::make_unique<CFLTrackerTextFrame>(r.left, r.top, r.right, r.bottom);
        auto* item = new CFLItemText;
        auto content = std::make_unique<CFLString>(text);
        item->SetText(content);
        frame->SetItem(std::unique_ptr<CFLAbstractItem>(item));
        return Place(std::move(frame));
    }
    void AddTexts(int count)
    {
        for (int i = 0; i < count; ++i)
            AddText({1000 + i * 100, 1000, 4000 + i * 100, 3000}, u"t");
    }

    // The editor over the page rectangle, holding the text, as a mode opens it.
    void OpenEditor(const FlRect& onPage, const std::string& text)
    {
        ASSERT_EQ(Proxy()->MoveTextEditor(onPage), kCmdOk);
        View()->SetTextEditorText(text);
        View()->ShowTextEditor(true);
        ASSERT_EQ(View()->IsTextEditorVisible(), 1);
        Settle();
    }

    // Edges of two rectangles on the screen within a pixel.
    static ::testing::AssertionResult Near(const QRect& actual, const QRect& expected)
    {
        const bool near = std::abs(actual.left() - expected.left()) <= 1
                          && std::abs(actual.top() - expected.top()) <= 1
                          && std::abs(actual.right() - expected.right()) <= 1
                          && std::abs(actual.bottom() - expected.bottom()) <= 1;
        if (near)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "(" << actual.left() << ", " << actual.top() << ", "
                                             << actual.right() << ", " << actual.bottom() << ") expected ("
                                             << expected.left() << ", " << expected.top() << ", "
                                             << expected.right() << ", " << expected.bottom() << ")";
    }
};

TEST_F(TextEditorViewTest, ANewTextAtTheLimitIsRefusedAndAnExistingOneOpens)
{
    StartWithJob();
    AddTexts(24);
    OpenEditor(kOnPage, "");
    EXPECT_TRUE(messages_.shown.empty()) << "24 texts leave room for one more";
    View()->ShowTextEditor(false);

    AddTexts(1);
    ASSERT_EQ(Proxy()->MoveTextEditor(kOnPage), kCmdOk);
    View()->SetTextEditorText("");
    View()->ShowTextEditor(true);
    EXPECT_TRUE(messages_.Showed(20077));
    EXPECT_EQ(View()->IsTextEditorVisible(), 0);

    messages_.shown.clear();
    OpenEditor(kOnPage, "bestaand");
    EXPECT_TRUE(messages_.shown.empty());

    // The edit mode opens one of the 25 on a double click.
    View()->ShowTextEditor(false);
    const QPoint onText = PagePoint(2000, 2000);
    QTest::mouseDClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, onText);
    // A double click ends with the button's release, as a mouse gives it;
    // the test mouse would otherwise hold the button into the next case.
    QTest::mouseRelease(ClientArea(), Qt::LeftButton, Qt::NoModifier, onText);
    EXPECT_EQ(View()->IsTextEditorVisible(), 1);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("t"));
}

// The palettes count the page with what is being typed: counting ends the
// edit first.
TEST_F(TextEditorViewTest, CountingThePageEndsTheTextEdit)
{
    StartWithJob();
    AddText({1000, 1000, 4000, 3000}, u"t");
    OpenEditor(kOnPage, "x");
    PageCounts counts;
    counts.total = 99;
    PageItemCounter::CountPage(ControllerWithJob(*Controller()), &counts);
    EXPECT_EQ(View()->IsTextEditorVisible(), 0);
    EXPECT_GE(counts.texts, 1);
    EXPECT_EQ(counts.total, counts.texts);
}

// Opening a menu reads its items' rules, which commit nothing by reading:
// only a menu holding the layer commands, whose rules count the page's
// items, takes the text being typed into the page as it opens.
TEST_F(TextEditorViewTest, OpeningAMenuLeavesTheTypedTextUnlessItsRulesCountThePage)
{
    StartWithJob();
    constexpr int kForward = 1245;
    int menus = 0;
    for (QAction* top : Frame()->menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (!menu)
            continue;
        ++menus;
        const std::string title = menu->title().toStdString();
        OpenEditor(kOnPage, "getypt");
        const bool countsThePage = FindMenuItem(*menu, kForward) != nullptr;
        emit menu->aboutToShow();
        EXPECT_EQ(View()->IsTextEditorVisible(), countsThePage ? 0 : 1) << title;
        if (!countsThePage) {
            std::string text;
            View()->GetTextEditorText(&text);
            EXPECT_EQ(text, "getypt") << title;
        }
        View()->ShowTextEditor(false);
    }
    EXPECT_GE(menus, 5);
}

// The menu items read their rules again after a save or a new recent job,
// with no menu open: the text being typed stays in the editor.
TEST_F(TextEditorViewTest, RefreshingTheMenuItemsOutsideAMenuLeavesTheTypedText)
{
    StartWithJob();
    OpenEditor(kOnPage, "getypt");
    Frame()->RefreshCommandStates();
    EXPECT_EQ(View()->IsTextEditorVisible(), 1);
    std::string text;
    View()->GetTextEditorText(&text);
    EXPECT_EQ(text, "getypt");
}

TEST_F(TextEditorViewTest, TextLeavesWithLineFeedsOnlyAndChangedIsTheModifiedFlag)
{
    StartWithJob();
    const struct {
        const char* set;
        const char* typed;
        const char* text;
        int result;
    } rows[] = {
        {"a\nb", "", "a\nb", kCmdUnchanged},
        {"a\r\nb", "", "a\nb", kCmdUnchanged},
        {"", "a\nb", "a\nb", kCmdOk},
        {"x", "\ny", "x\ny", kCmdOk},
    };
    for (const auto& row : rows) {
        OpenEditor(kOnPage, row.set);
        QTextCursor end = Editor()->textCursor();
        end.movePosition(QTextCursor::End);
        Editor()->setTextCursor(end);
        for (const char* c = row.typed; *c; ++c) {
            if (*c == '\n')
                QTest::keyClick(Editor(), Qt::Key_Return);
            else
                QTest::keyClicks(Editor(), QString(QLatin1Char(*c)));
        }
        std::string text;
        EXPECT_EQ(View()->GetTextEditorText(&text), row.result) << row.set;
        EXPECT_EQ(text, row.text) << row.set;
        EXPECT_EQ(Editor()->document()->blockCount(), 2) << row.set << ": two lines on the screen";
        View()->ShowTextEditor(false);
    }
}

TEST_F(TextEditorViewTest, TheEditorStaysOnItsPageRectangleAfterZoomAndScroll)
{
    StartWithJob();
    OpenEditor(kOnPage, "x");
    EXPECT_TRUE(Near(EditorRect(), PageRectOnScreen(kOnPage)));

    ZoomToStep(5);
    EXPECT_TRUE(Near(EditorRect(), PageRectOnScreen(kOnPage))) << "zoomed in";
    HBar()->setValue(HBar()->value() / 3);
    VBar()->setValue(VBar()->value() / 2);
    Settle();
    EXPECT_TRUE(Near(EditorRect(), PageRectOnScreen(kOnPage))) << "scrolled";
    ZoomToStep(1);
    EXPECT_TRUE(Near(EditorRect(), PageRectOnScreen(kOnPage))) << "zoomed out";

    // And it reads back as that piece of the page, within a pixel's units.
    FlRect back;
    ASSERT_EQ(View()->GetTextEditorRect(&back), kCmdOk);
    const double unitsPerPixel = 1.0 / (View()->GetPageToDeviceMap().scale) * 2540.0 / View()->GetLogPixelsX();
    EXPECT_NEAR(back.left, kOnPage.left, unitsPerPixel);
    EXPECT_NEAR(back.top, kOnPage.top, unitsPerPixel);
    EXPECT_NEAR(back.right, kOnPage.right, unitsPerPixel);
    EXPECT_NEAR(back.bottom, kOnPage.bottom, unitsPerPixel);
}

// What is typed is what is drawn: the editor shows the frame's face at the
// size the page draws it at this zoom, so a line is as wide in the editor
// as on the page and the frame keeps its size when editing ends.
TEST_F(TextEditorViewTest, TheEditorShowsTheFramesFontAtTheViewsZoom)
{
    StartWithJob();
    const QString typed = QStringLiteral("Zomer 2026");
    int ems[2] = {0, 0};
    for (const int zoomIn : {0, 1}) {
        SCOPED_TRACE(zoomIn ? "zoomed in" : "whole page");
        if (zoomIn)
            ZoomToStep(View()->GetZoomStep() + 1);
        CFLTrackerTextFrame* frame = AddText({2000, 2000, 18000, 6000}, reinterpret_cast<const char16_t*>(typed.utf16()));
        CFLAbstractItem* item = nullptr;
        frame->GetItem(&item);
        auto* text = static_cast<CFLItemText*>(item);
        TextAttr style;
        ASSERT_EQ(text->GetTextStyle(&style), 1);
        style.fontName = CFLString(u"DejaVu Sans");
        style.fontSize = 40;
        ASSERT_EQ(text->SetTextStyle(style), 1);
        View()->RepaintWholePage();
        Settle();
        const QPoint onText = PageRectOnScreen({2000, 2000, 18000, 6000}).center();
        ASSERT_TRUE(QRect(QPoint(0, 0), Client()).contains(onText));
        QTest::mouseDClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, onText);
        // A double click ends with the button's release, as a mouse gives it;
        // the test mouse would otherwise hold the button into the next case.
        QTest::mouseRelease(ClientArea(), Qt::LeftButton, Qt::NoModifier, onText);
        ASSERT_EQ(View()->IsTextEditorVisible(), 1);
        ASSERT_EQ(Editor()->toPlainText(), typed);

        float height = 0;
        text->GetFontHeight(&height);
        const int em = PageRectOnScreen({0, 0, int(height), int(height)}).height();
        ems[zoomIn] = em;
        EXPECT_NEAR(Editor()->font().pixelSize(), em, 1);
        EXPECT_EQ(Editor()->font().family(), QStringLiteral("DejaVu Sans"));
        gfx::Font drawnFont;
        ASSERT_TRUE(Proxy()->GetTextFont(&drawnFont, text));
        const int drawnInView = int(gfx::QtTextMeasurer().MeasureString(typed, drawnFont).width());
        const double drawn = std::abs(Units().LPtoDP(FlSize{drawnInView, 0}).cx);
        EXPECT_NEAR(QFontMetricsF(Editor()->font()).horizontalAdvance(typed), drawn, drawn * 0.04 + 1);
        EXPECT_LE(Editor()->width(), PageRectOnScreen({2000, 2000, 18000, 6000}).width() + 1)
            << "the text fits the frame it fits on the page";
        // Zoomed while open, the text follows.
        ZoomToStep(View()->GetZoomStep() + 1);
        const int zoomedEm = PageRectOnScreen({0, 0, int(height), int(height)}).height();
        EXPECT_NEAR(Editor()->font().pixelSize(), zoomedEm, 1);
        ZoomToStep(View()->GetZoomStep() - 1);
        Controller()->EndTextEdit();
        ASSERT_EQ(View()->IsTextEditorVisible(), 0);
    }
    EXPECT_GT(ems[1], ems[0]) << "zooming in makes the editor's text larger";
}

// A 40 pt text the page draws on two lines in its frame opens on the same
// two lines at the frame's width, though its frame grows with its text, and
// keeps that width when the edit ends.
TEST_F(TextEditorViewTest, ATwoLineTextIsEditedOnTheLinesItIsDrawnOnAndKeepsItsFrameWidth)
{
    StartWithJob();
    const QString typed = QStringLiteral("Onze zomer aan zee");
    auto* frame = AddText({2000, 2000, 3000, 6000}, reinterpret_cast<const char16_t*>(typed.utf16()));
    CFLAbstractItem* item = nullptr;
    frame->GetItem(&item);
    auto* text = static_cast<CFLItemText*>(item);
    TextAttr style;
    ASSERT_EQ(text->GetTextStyle(&style), 1);
    style.fontName = CFLString(u"DejaVu Sans");
    style.fontSize = 40;
    ASSERT_EQ(text->SetTextStyle(style), 1);
    frame->SetAutoSize(true);
    // As wide as halfway between "Onze zomer " and "Onze zomer aan" in the
    // view's units, which the page draws text in.
    gfx::Font drawnFont;
    ASSERT_TRUE(Proxy()->GetTextFont(&drawnFont, text));
    const gfx::QtTextMeasurer measurer;
    const TextLayout layout(measurer, drawnFont);
    const double firstLine = layout.Measure(QStringLiteral("Onze zomer ")).width();
    const double longer = layout.Measure(QStringLiteral("Onze zomer aan")).width();
    const double viewUnitsPerPageUnit = View()->GetPageToDeviceMap().scale;
    frame->SetRect(2000, 2000, 2000 + static_cast<int>((firstLine + longer) / 2 / viewUnitsPerPageUnit), 6000);
    const auto drawnLines = [&](const FlRect& onPage) {
        const FlRect inView = View()->GetPageToDeviceMap().MapRect(onPage);
        QStringList lines;
        for (const TextLayout::Line& line : layout.BreakLines(typed, inView.right - inView.left).lines)
            lines << TextLayout::DrawnPiece(typed, line);
        return lines;
    };
    FlRect placed;
    ASSERT_TRUE(frame->GetRect(&placed));
    const QStringList twoLines{QStringLiteral("Onze zomer"), QStringLiteral("aan zee")};
    ASSERT_EQ(drawnLines(placed), twoLines);
    View()->RepaintWholePage();
    Settle();
    FlRect before;
    ASSERT_TRUE(frame->GetRect(&before));

    const QPoint onText = PageRectOnScreen(before).center();
    QTest::mouseDClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, onText);
    QTest::mouseRelease(ClientArea(), Qt::LeftButton, Qt::NoModifier, onText);
    ASSERT_EQ(View()->IsTextEditorVisible(), 1);
    ASSERT_EQ(Editor()->toPlainText(), typed);
    EXPECT_NEAR(EditorRect().width(), PageRectOnScreen(before).width(), 1);
    const QTextLayout* editorLayout = Editor()->document()->firstBlock().layout();
    ASSERT_EQ(editorLayout->lineCount(), 2);
    EXPECT_EQ(typed.mid(editorLayout->lineAt(0).textStart(), editorLayout->lineAt(0).textLength()).trimmed(),
              twoLines[0]);

    QTest::keyClick(Editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Editor(), QStringLiteral("!"));
    EXPECT_EQ(Editor()->document()->firstBlock().layout()->lineCount(), 2);
    EXPECT_NEAR(EditorRect().width(), PageRectOnScreen(before).width(), 1);
    Controller()->EndTextEdit();
    ASSERT_EQ(View()->IsTextEditorVisible(), 0);
    FlRect after;
    ASSERT_TRUE(frame->GetRect(&after));
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(drawnLines(after).size(), 2);
}

TEST_F(TextEditorViewTest, TheMinimumIsADefaultTextFrameAtTheZoomWithTheHeightNegative)
{
    StartWithJob();
    ZoomToStep(4);
    FlSize minimum;
    ASSERT_TRUE(View()->GetTextEditorMinSize(&minimum));
    const double scale = View()->GetPageToDeviceMap().scale;
    const double dpi = View()->GetLogPixelsX();
    EXPECT_EQ(minimum.cx, static_cast<int>(std::trunc(dpi * std::trunc(1000 * scale) / 2540.0)));
    EXPECT_EQ(minimum.cy, static_cast<int>(std::trunc(dpi * std::trunc(-1500 * scale) / 2540.0)));
    EXPECT_GT(minimum.cx, 0);
    EXPECT_LT(minimum.cy, 0);
}

TEST_F(TextEditorViewTest, TheFrameDraggedLeftBelowItsMinimumKeepsItsRightEdgeAndClearsTheFlag)
{
    StartWithJob();
    OpenEditor(kOnPage, "x");
    View()->SetTextEditorFlag(true);
    FlSize minimum;
    ASSERT_TRUE(View()->GetTextEditorMinSize(&minimum));
    const QRect before = EditorRect();
    ASSERT_GT(before.width(), minimum.cx);
    // The hatched frame and its handles are drawn around the editor.
    const QPoint leftHandle(before.left() - 3, before.top() + (before.height() - 5) / 2 + 2);
    EXPECT_EQ(At(GrabClient(), leftHandle), qRgb(0, 0, 0));

    QTest::mousePress(ClientArea(), Qt::LeftButton, Qt::NoModifier, leftHandle);
    MoveTo(QPoint(before.right() - 2, leftHandle.y()), Qt::LeftButton);
    QTest::mouseRelease(ClientArea(), Qt::LeftButton, Qt::NoModifier, QPoint(before.right() - 2, leftHandle.y()));
    const QRect after = EditorRect();
    EXPECT_EQ(after.right(), before.right());
    EXPECT_EQ(after.width(), minimum.cx);
    EXPECT_FALSE(View()->GetTextEditorFlag());

    // Moving by the border keeps the size and the flag.
    View()->SetTextEditorFlag(true);
    const QPoint border(after.left() + 2, after.top() - 2);
    ASSERT_EQ(View()->GetEditorFrame().HitTest(border), EditorFrameTracker::kHitMiddle);
    QTest::mousePress(ClientArea(), Qt::LeftButton, Qt::NoModifier, border);
    MoveTo(border + QPoint(20, 30), Qt::LeftButton);
    QTest::mouseRelease(ClientArea(), Qt::LeftButton, Qt::NoModifier, border + QPoint(20, 30));
    EXPECT_EQ(EditorRect(), after.translated(20, 30));
    EXPECT_TRUE(View()->GetTextEditorFlag());
}

TEST_F(TextEditorViewTest, AClickOutsideTheFrameIsAnOrdinaryPress)
{
    StartWithJob();
    ScriptedMode* mode = UseScriptedMode();
    OpenEditor(kOnPage, "x");
    const QPoint far = PagePoint(15000, 25000);
    QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, far);
    ASSERT_EQ(mode->calls.size(), 2u);
    EXPECT_EQ(mode->calls[0], Call("LDown", 0x1, PointUnder(far)));
    EXPECT_EQ(mode->calls[1], Call("LUp", 0, PointUnder(far)));
}

// A press on the frame that moves nothing would leave the mode with a press
// and no release; it reaches the mode as a whole click instead.
TEST_F(TextEditorViewTest, AClickOnTheFrameThatMovesNothingIsAWholeClickForTheMode)
{
    StartWithJob();
    ScriptedMode* mode = UseScriptedMode();
    OpenEditor(kOnPage, "x");
    const QRect editor = EditorRect();
    const QPoint border(editor.left() + 2, editor.top() - 2);
    QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, border);
    ASSERT_EQ(mode->calls.size(), 2u);
    EXPECT_EQ(mode->calls[0], Call("LDown", 0x1, PointUnder(border)));
    EXPECT_EQ(mode->calls[1], Call("LUp", 0, PointUnder(border)));
    EXPECT_EQ(EditorRect(), editor);
}

TEST_F(TextEditorViewTest, UndoRedoCutPasteAndSelectAllActOnTheVisibleEditor)
{
    const fltest::ClearedClipboard cleared;
    StartWithJob();
    OpenEditor(kOnPage, "");
    QTest::keyClicks(Editor(), QStringLiteral("abc"));
    const int undoSteps = Controller()->GetUndoCount();

    ASSERT_TRUE(ChooseMenuItem(57643));
    EXPECT_EQ(Editor()->toPlainText(), QString());
    ASSERT_TRUE(ChooseMenuItem(57644));
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("abc"));

    ASSERT_TRUE(ChooseMenuItem(32792));
    ASSERT_TRUE(ChooseMenuItem(57635));
    EXPECT_EQ(Editor()->toPlainText(), QString());
    ASSERT_TRUE(ChooseMenuItem(57637));
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("abc"));
    EXPECT_EQ(Controller()->GetUndoCount(), undoSteps) << "the page's history is untouched";
    EXPECT_EQ(View()->IsTextEditorVisible(), 1);
}

}  // namespace
}  // namespace apptest
