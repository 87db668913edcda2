// The fill and stroke palette through the whole program: opened from the
// Venster menu over a selected rectangle, its fill colour is one undoable
// step that is saved with the job.

#include "ViewFixture.h"

#include "dialogs/palettes/CFLDlgPropertyFillStroke.h"
#include "dialogs/palettes/ColorChooser.h"
#include "model/CFLPageStateNotify.h"
#include "widgets/CFLColorButton.h"

#include <QTest>

namespace apptest {
namespace {

constexpr int kCommandFillStroke = 32967;
constexpr int kCommandUndo = 57643;
constexpr int kCommandRedo = 57644;

// Answers in place of the colour dialog, which would wait for a user.
class BlueChooser : public ColorChooser {
public:
    bool Choose(QWidget*, const QColor&, QColor* chosen) override
    {
        *chosen = QColor(0, 0, 255);
        return true;
    }
};

class FillStrokePaletteUserPathTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ColorChooser::Register(&chooser_);
    }
    void TearDown() override
    {
        // The chooser is a member of the fixture and goes away with it, so the registration has to
        // be withdrawn first.
        ColorChooser::Register(nullptr);
        ViewFixture::TearDown();
    }
    // Takes the abstract tracker, so it reads both the figure made here and the item loaded from
    // the saved job.
    static FillAttr FillOf(const CFLAbstractTracker* tracker)
    {
        FillAttr fill;
        tracker->GetFill(&fill);
        return fill;
    }

    BlueChooser chooser_;
};

TEST_F(FillStrokePaletteUserPathTest, AFillColourUndoesRedoesAndIsSaved)
{
    StartWithJob();
    CFLTrackerFigure* figure = AddFigure(FlRect{3000, 4000, 9000, 9000}, qRgb(255, 0, 0));
    figure->Select(true);
    // The figure was selected directly, so the change of selection is announced by hand before the
    // palette is opened.
    Controller()->Notify(kPageStateSelection);

    ASSERT_TRUE(ChooseMenuItem(kCommandFillStroke));
    CFLDlgPropertyFillStroke* palette = CFLDlgPropertyFillStroke::GetExisting();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->parentWidget(), Frame()) << "floats above the main window";
    EXPECT_EQ(palette->FillColorButton()->GetColor(), QColor(255, 0, 0));
    QTest::mouseClick(palette->FillColorButton(), Qt::LeftButton);
    // The click picks the blue of BlueChooser; the figure is compared after Return has been sent
    // to the palette.
    QTest::keyClick(palette->WidthList(), Qt::Key_Return);
    EXPECT_EQ(FillOf(figure).color, (ColorRGB{0, 0, 255}));

    ASSERT_TRUE(ChooseMenuItem(kCommandUndo));
    EXPECT_EQ(FillOf(figure).color, (ColorRGB{255, 0, 0}));
    EXPECT_EQ(palette->FillColorButton()->GetColor(), QColor(255, 0, 0)) << "the palette follows the undo";
    // Brings the blue back before saving. Without it the job would be saved with red, and the last
    // check could not tell a saved fill from the original one.
    ASSERT_TRUE(ChooseMenuItem(kCommandRedo));

    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    Quit();
    EXPECT_EQ(CFLDlgPropertyFillStroke::GetExisting(), nullptr) << "gone with the main window";
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    ItemArray* array = nullptr;
    // The figure pointer belongs to the job that was closed, so the item is fetched again from the
    // loaded page.
    ASSERT_EQ(Page()->GetCurrentItemArray(&array), 1);
    ASSERT_EQ(array->size(), 1u);
    EXPECT_EQ(FillOf(array->front()).color, (ColorRGB{0, 0, 255}));
}

}  // namespace
}  // namespace apptest
