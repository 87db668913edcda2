#include "ViewInputFixture.h"

#include "app/TextEditorHost.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "view/trackers/CFLTrackerTextFrame.h"
#include "widgets/CFLCtrlEditorText.h"

#include <memory>
#include <string>
#include <vector>

namespace apptest {
namespace {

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
        ItemArray* items = nullptr;
        std::vector<std::string> texts;
        *figures = 0;
        if (!Controller()->GetCurrentItemArray(&items) || !items)
            return texts;
        for (CFLAbstractTracker* tracker : *items) {
            if (tracker->GetItemKind() == kItemText)
                texts.push_back(TextOf(tracker));
            else if (tracker->GetItemKind() == kItemRectangle)
                ++*figures;
        }
        return texts;
    }
};

// What main has of the user's road so far: the edit mode's clicks and its
// double click on a text, typing in the view's editor, the undo shortcuts
// of the menu and a save. Drawing a rectangle, dragging, nudging and the
// text mode come with their modes.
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
    text->SetItem(item);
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

}  // namespace
}  // namespace apptest
