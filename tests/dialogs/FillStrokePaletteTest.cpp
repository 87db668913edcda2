/*
 * Drives the fill and stroke palette over a page of two rectangles and two lines. Selecting items
 * fills the controls, Apply turns the controls into one command with a mask of the attributes to
 * change, and the command or its undo refreshes the controls again. Inherited helpers record the
 * commands sent and answer the colour chooser. SetUp gives the items known fills and widths before
 * the palette opens, and the expected values below rest on those. The last tests cover the single
 * window and its remembered place.
 */
#include "dialogs/palettes/CFLDlgPropertyFillStroke.h"

#include "common/RegistryAccess.h"
#include "common/WindowPlacement.h"
#include "model/records/AttrChangeMask.h"
#include "model/records/FillAttr.h"
#include "model/records/StrokeAttr.h"
#include "widgets/CFLColorButton.h"

#include "PaletteFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <string>

namespace {

// The stroke half of a mask; a row takes the thickness bit out again where the list cannot show
// the width.
constexpr int kStrokeBits = kChgStrokeOn | kChgStrokeColor | kChgStrokeThickness | kChgStrokeType;

// Two rectangles (B filled red), a 30-pt line and a 12-pt line.
class FillStrokePaletteTest : public PaletteFixture {
protected:
    void SetUp() override
    {
        PaletteFixture::SetUp();
        // The items come back in the order they were pushed, which is what ties made[0] to made[3]
        // to the named members.
        const ItemArray made = Add([] {
            OwnedTrackers start;
            start.push_back(NewRect({1000, 1000, 3000, 3000}));
            start.push_back(NewRect({5000, 1000, 7000, 3000}));
            start.push_back(NewLine({1000, 6000}, {6000, 6000}));
            start.push_back(NewLine({1000, 8000}, {6000, 8000}));
            return start;
        }());
        rectA_ = made[0];
        rectB_ = made[1];
        line30_ = made[2];
        line12_ = made[3];
        // A default FillAttr leaves rectangle A unfilled, so A alone shows an unchecked box and A
        // with the red B shows the third state.
        FillAttr none;
        rectA_->SetFill(none);
        SetWidth(rectA_, CFLDlgPropertyFillStroke::PointsToPageUnits(1));
        SetWidth(rectB_, CFLDlgPropertyFillStroke::PointsToPageUnits(1));
        FillAttr red;
        red.needFill = 1;
        red.color = ColorRGB{255, 0, 0};
        rectB_->SetFill(red);
        SetWidth(line30_, CFLDlgPropertyFillStroke::PointsToPageUnits(30));
        SetWidth(line12_, CFLDlgPropertyFillStroke::PointsToPageUnits(12));
        // The palette opens on an empty selection; each test then makes the selection it needs.
        controller_->DeselectAll();
        palette_ = CFLDlgPropertyFillStroke::ShowInstance(*controller_);
    }

    // Reads the present stroke first, so that only the switch and the thickness change and the
    // colour and type stay as they were.
    static void SetWidth(CFLAbstractTracker* tracker, std::int32_t thickness)
    {
        StrokeAttr stroke;
        tracker->GetStroke(&stroke);
        stroke.needStroke = 1;
        stroke.thickness = thickness;
        tracker->SetStroke(stroke);
    }
    static FillAttr FillOf(const CFLAbstractTracker* tracker)
    {
        FillAttr fill;
        tracker->GetFill(&fill);
        return fill;
    }
    static StrokeAttr StrokeOf(const CFLAbstractTracker* tracker)
    {
        StrokeAttr stroke;
        tracker->GetStroke(&stroke);
        return stroke;
    }

    CFLAbstractTracker* rectA_ = nullptr;
    CFLAbstractTracker* rectB_ = nullptr;
    CFLAbstractTracker* line30_ = nullptr;
    CFLAbstractTracker* line12_ = nullptr;
    CFLDlgPropertyFillStroke* palette_ = nullptr;
};

TEST_F(FillStrokePaletteTest, PointsBecomePageUnitsByTruncation)
{
    // The table fits 2540 / 72 units to the point: 2 pt is 70.56 and gives 70 where rounding would
    // give 71, while 18 pt is exactly 635.
    const std::pair<int, std::int32_t> table[] = {{1, 35}, {2, 70}, {18, 635}, {24, 846}};
    for (const auto& [points, units] : table)
        EXPECT_EQ(CFLDlgPropertyFillStroke::PointsToPageUnits(points), units) << points << " pt";
}

TEST_F(FillStrokePaletteTest, RefreshFollowsTheSelection)
{
    struct Row {
        const char* what;
        std::vector<CFLAbstractTracker*> selection;
        bool fillEnabled;
        bool strokeEnabled;
        Qt::CheckState fill;
        QString width;
    };
    // The order of the rows matters, since one palette goes through them all and keeps what a
    // selection does not replace. The 12 and 30 pt lines together show 1, the width of neither,
    // and the empty selection after them leaves that 1 standing.
    const std::vector<Row> rows = {
        {"one unfilled rectangle", {rectA_}, true, true, Qt::Unchecked, "1"},
        {"a mixed fill", {rectA_, rectB_}, true, true, Qt::PartiallyChecked, "1"},
        {"a 12-pt line", {line12_}, false, true, Qt::PartiallyChecked, "12"},
        {"a line past the list", {line30_}, false, true, Qt::PartiallyChecked, ""},
        {"two widths", {line12_, line30_}, false, true, Qt::PartiallyChecked, "1"},
        {"nothing keeps the last values", {}, false, false, Qt::PartiallyChecked, "1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SelectOnly(row.selection);
        EXPECT_EQ(palette_->FillCheck()->isEnabled(), row.fillEnabled);
        EXPECT_EQ(palette_->FillColorButton()->isEnabled(), row.fillEnabled);
        // The list type is written out because the getters return different widget classes, from
        // which no common type can be deduced.
        for (QWidget* stroke : std::initializer_list<QWidget*>{palette_->StrokeCheck(), palette_->StyleList(),
                                                               palette_->StrokeColorButton(), palette_->WidthList()})
            EXPECT_EQ(stroke->isEnabled(), row.strokeEnabled);
        // The lines leave the fill box as the mixed rectangles left it.
        if (row.fillEnabled) {
            EXPECT_EQ(palette_->FillCheck()->checkState(), row.fill);
        }
        EXPECT_EQ(palette_->WidthList()->currentText(), row.width);
    }
}

TEST_F(FillStrokePaletteTest, EveryListedWidthComesBackAsItsOwnNumber)
{
    // Truncation loses part of a unit, so the way back must allow for it: 2 pt is stored as 70
    // units, which is 1.98 pt, and plain truncation would show it as 1.
    SelectOnly({line12_});
    for (int points = 1; points <= 24; ++points) {
        SetWidth(line12_, CFLDlgPropertyFillStroke::PointsToPageUnits(points));
        // The width was set on the item itself and not through a command, so the selection notice
        // is sent by hand to make the palette read it again.
        controller_->Notify(kPageStateSelection);
        EXPECT_EQ(palette_->WidthList()->currentText(), QString::number(points));
    }
}

TEST_F(FillStrokePaletteTest, ApplySendsTheMaskOfWhatTheSelectionSupports)
{
    struct Row {
        const char* what;
        std::vector<CFLAbstractTracker*> selection;
        int mask;
    };
    // Only attributes named in the mask are meant to change. Lines have no fill, so their mask has
    // no fill bits; a 30-pt width has no entry in the list, so its thickness bit is dropped while
    // colour and type still go along.
    const std::vector<Row> rows = {
        {"lines alone send the stroke", {line12_}, kStrokeBits},
        {"rectangles send fill and stroke", {rectA_, rectB_}, kChgFillOn | kChgFillColor | kStrokeBits},
        {"a width past the list is left out", {line30_}, kStrokeBits & ~kChgStrokeThickness},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Earlier rows have sent commands too; clearing them lets the size of 1 below count this
        // Apply alone.
        factory_.calls.fillStrokes.clear();
        SelectOnly(row.selection);
        palette_->Apply();
        ASSERT_EQ(factory_.calls.fillStrokes.size(), 1u);
        EXPECT_EQ(factory_.calls.fillStrokes[0].mask, row.mask);
    }
}

TEST_F(FillStrokePaletteTest, AnIndeterminateFillFillsBothRectangles)
{
    // One rectangle is filled and the other is not, which gives the third state. Applying it
    // counts as fill on, so the unfilled rectangle becomes filled as well.
    SelectOnly({rectA_, rectB_});
    ASSERT_EQ(palette_->FillCheck()->checkState(), Qt::PartiallyChecked);
    const int undoBefore = controller_->GetUndoCount();
    // The key goes to a control inside the palette, so this also shows that Enter applies from
    // there and not just from the palette window.
    QTest::keyClick(palette_->StyleList(), Qt::Key_Return);
    EXPECT_EQ(FillOf(rectA_).needFill, 1);
    EXPECT_EQ(FillOf(rectB_).needFill, 1);
    EXPECT_EQ(controller_->GetUndoCount(), undoBefore + 1) << "Enter applies, as one step";
}

TEST_F(FillStrokePaletteTest, AFillColourBesideAWideLineKeepsItsWidth)
{
    // 30 pt lies past the 24 of the list, so no entry is current and Apply leaves the thickness
    // out. Were it sent, the 1058 units of the rectangle would be lost to a change of colour.
    SetWidth(rectB_, CFLDlgPropertyFillStroke::PointsToPageUnits(30));
    SelectOnly({rectB_});
    ASSERT_EQ(palette_->WidthList()->currentIndex(), -1);
    // The answer has to be in place before the click, because the click asks the chooser at once.
    chooser_.answer = QColor(0, 0, 255);
    QTest::mouseClick(palette_->FillColorButton(), Qt::LeftButton);
    ASSERT_EQ(chooser_.asked.size(), 1u);
    EXPECT_EQ(chooser_.asked[0], QColor(255, 0, 0)) << "the chooser starts from the shown colour";
    palette_->Apply();
    EXPECT_EQ(FillOf(rectB_).color, (ColorRGB{0, 0, 255}));
    EXPECT_EQ(StrokeOf(rectB_).thickness, CFLDlgPropertyFillStroke::PointsToPageUnits(30));
}

TEST_F(FillStrokePaletteTest, ChosenValuesReachEveryStroke)
{
    SelectOnly({rectA_, line12_});
    palette_->StyleList()->setCurrentIndex(kStrokeDot);
    // Entries start at 1 pt, so index 17 is 18 pt, the 635 units expected below.
    palette_->WidthList()->setCurrentIndex(17);
    chooser_.answer = QColor(10, 20, 30);
    QTest::mouseClick(palette_->StrokeColorButton(), Qt::LeftButton);
    palette_->Apply();
    for (const CFLAbstractTracker* tracker : {rectA_, line12_}) {
        const StrokeAttr stroke = StrokeOf(tracker);
        EXPECT_EQ(stroke.type, kStrokeDot);
        EXPECT_EQ(stroke.thickness, 635);
        EXPECT_EQ(stroke.color, (ColorRGB{10, 20, 30}));
    }
    EXPECT_EQ(palette_->WidthList()->currentText(), "18") << "refreshed by the command";
    // Undo gives back 1 pt and 12 pt, two different widths again, for which the list shows 1.
    controller_->Undo();
    EXPECT_EQ(palette_->WidthList()->currentText(), "1") << "refreshed by the undo";
}

TEST_F(FillStrokePaletteTest, TheUsersClickEndsTheThirdState)
{
    SelectOnly({rectA_, rectB_});
    QCheckBox* box = palette_->FillCheck();
    // Clicks near the left edge, on the box itself; the middle of a wide check box can lie beyond
    // its label, where a click does nothing.
    const auto click = [box] { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); };
    click();
    EXPECT_EQ(box->checkState(), Qt::Checked);
    click();
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    click();
    EXPECT_EQ(box->checkState(), Qt::Checked) << "never back to the third state";
}

TEST_F(FillStrokePaletteTest, NothingChangesWhileTheMainWindowIsDisabled)
{
    SelectOnly({rectA_});
    // Apply is dropped while the owner is disabled, not kept for later: after enabling, the count
    // rises by one for the second Apply alone.
    owner_->setEnabled(false);
    const int undoBefore = controller_->GetUndoCount();
    palette_->Apply();
    EXPECT_TRUE(factory_.calls.fillStrokes.empty());
    EXPECT_EQ(controller_->GetUndoCount(), undoBefore);
    owner_->setEnabled(true);
    palette_->Apply();
    EXPECT_EQ(controller_->GetUndoCount(), undoBefore + 1);
}

TEST_F(FillStrokePaletteTest, OpeningTwiceGivesOneWindowAndEscapeOnlyHides)
{
    EXPECT_EQ(CFLDlgPropertyFillStroke::ShowInstance(*controller_), palette_);
    EXPECT_TRUE(palette_->isVisible());
    EXPECT_TRUE(palette_->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(palette_->parentWidget(), owner_);
    EXPECT_FALSE(palette_->isModal());
    // Escape hides the window without destroying it, so GetExisting still returns the same object
    // and it goes on following the selection.
    QTest::keyClick(palette_, Qt::Key_Escape);
    EXPECT_FALSE(palette_->isVisible());
    EXPECT_EQ(CFLDlgPropertyFillStroke::GetExisting(), palette_);
    SelectOnly({line12_});
    EXPECT_EQ(palette_->WidthList()->currentText(), "12") << "a hidden palette keeps refreshing";
}

TEST_F(FillStrokePaletteTest, APaletteComesBackWhereItWas)
{
    const QSize size = palette_->size();
    EXPECT_EQ(palette_->frameGeometry().bottomRight(), host_.workPaletteCorner) << "first beside the work palette";
    palette_->move(200, 150);
    // Destroying the palette stores its placement and clears the single instance. The member
    // dangles until ShowInstance builds a new palette below.
    delete palette_;
    EXPECT_EQ(CFLDlgPropertyFillStroke::GetExisting(), nullptr);
    const WindowPlacement saved = LoadWindowPlacement(RegKeyPath("PropFillStroke"), FlRect{});
    EXPECT_EQ(saved.showState, 1);
    EXPECT_EQ(saved.rect.left, 200);
    EXPECT_EQ(saved.rect.top, 150);

    palette_ = CFLDlgPropertyFillStroke::ShowInstance(*controller_);
    EXPECT_EQ(palette_->pos(), QPoint(200, 150));
    EXPECT_EQ(palette_->size(), size);

    // A place on a screen since unplugged.
    palette_->move(2000, 150);
    delete palette_;
    palette_ = CFLDlgPropertyFillStroke::ShowInstance(*controller_);
    // The stored place lies on no screen, so it is passed over and the palette opens at the corner
    // used the first time.
    EXPECT_EQ(palette_->frameGeometry().bottomRight(), host_.workPaletteCorner);
}

}  // namespace
