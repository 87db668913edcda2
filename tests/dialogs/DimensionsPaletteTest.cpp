/*
 * Tests the palette that shows and changes position and size of the selected objects. A value
 * takes the path of the user: it is typed or stepped in an edit, perhaps carried to the other side
 * by the ratio lock, and sent by Apply() as one position and size call with a mask of the changed
 * fields. The tests look at the texts, the recorded calls, the messages and the resulting
 * rectangles. Page units are hundredths of a millimetre; unit type 1 shows millimetres with one
 * decimal and type 0 inches with two.
 */
#include "dialogs/palettes/CFLDlgPropertyDimensions.h"

#include "widgets/NumberSpinBox.h"

#include "PropertyPageFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

namespace {

using Field = CFLDlgPropertyDimensions::Field;
constexpr Field kX = CFLDlgPropertyDimensions::kFieldX;
constexpr Field kY = CFLDlgPropertyDimensions::kFieldY;
constexpr Field kWidth = CFLDlgPropertyDimensions::kFieldWidth;
constexpr Field kHeight = CFLDlgPropertyDimensions::kFieldHeight;
// The id under which the refusals in these tests are looked up in messages_, for bad values as
// well as for an apply that the mode does not allow.
constexpr int kOutOfRange = 20047;

class DimensionsPaletteTest : public PropertyPageFixture {
protected:
    void SetUp() override
    {
        PropertyPageFixture::SetUp();
        palette_ = CFLDlgPropertyDimensions::ShowInstance(*controller_);
    }

    NumberSpinBox* Edit(Field field) const { return palette_->Edit(field); }
    QString Text(Field field) const { return Edit(field)->Text(); }
    QStringList Texts() const { return {Text(kX), Text(kY), Text(kWidth), Text(kHeight)}; }
    // Gives the expected texts in the same order as Texts(), x, y, width, height, so that one
    // comparison covers all four fields.
    static QStringList ShownAll(const char* x, const char* y, const char* width, const char* height)
    {
        return {Shown(x), Shown(y), Shown(width), Shown(height)};
    }
    // Types over the field's text, as the user does.
    void Type(Field field, const QString& text)
    {
        // Clearing first makes the keys replace the old text instead of adding to it. An empty
        // `text` sends no key at all.
        Edit(field)->SetText(QString());
        QTest::keyClicks(Edit(field), text);
    }
    // Labels are set by a call of their own, apart from the unit itself, and the notification
    // follows last, when unit and labels already agree. A failed ASSERT ends only this helper.
    void SwitchUnit(int unitType)
    {
        ASSERT_TRUE(SetUnitType(unitType));
        palette_->SetUnitLabels(unitType);
        palette_->OnNotify(0);
    }

    CFLDlgPropertyDimensions* palette_ = nullptr;
};

TEST_F(DimensionsPaletteTest, ShowsTheSelectionInTheUnitAndRelabelsOnASwitch)
{
    SelectOnly({rectA_});
    EXPECT_EQ(Texts(), ShownAll("20.0", "30.0", "40.0", "20.0"));
    EXPECT_EQ(palette_->UnitLabel(kHeight)->text(), "mm");
    EXPECT_TRUE(palette_->RatioCheck()->isEnabled());

    SwitchUnit(0);
    // 2000 page units are 20 mm, and 20 / 25.4 is 0.787, shown as 0.79. In the same way 40 mm is
    // 1.5748 inches, shown as 1.57.
    EXPECT_EQ(Texts(), ShownAll("0.79", "1.18", "1.57", "0.79"));
    for (const Field field : {kX, kY, kWidth, kHeight})
        EXPECT_EQ(palette_->UnitLabel(field)->text(), "in");

    palette_->SetUnitLabels(7);
    EXPECT_EQ(palette_->UnitLabel(kX)->text(), "in") << "an unknown unit leaves the labels";
    SwitchUnit(1);
    EXPECT_EQ(Texts(), ShownAll("20.0", "30.0", "40.0", "20.0"));
    EXPECT_EQ(palette_->UnitLabel(kX)->text(), "mm");
}

TEST_F(DimensionsPaletteTest, ArrowsStepByTheUnitAndClampSizes)
{
    struct Row {
        const char* what;
        int unit;
        Field field;
        const char* start;
        Qt::Key key;
        const char* shown;
    };
    // A step is 0.1 mm or 0.01 inch. Sizes stop at 3.0 mm and at 445.5 mm, which is 1.5 times a
    // longer page side of 297 mm. The smallest size shows as 0.12 inch, and a step down to 0.11
    // would be about 2.8 mm, under the limit.
    const Row rows[] = {
        {"mm position up", 1, kX, "10.0", Qt::Key_Up, "10.1"},
        {"mm position down", 1, kY, "10.0", Qt::Key_Down, "9.9"},
        {"mm width up", 1, kWidth, "10.0", Qt::Key_Up, "10.1"},
        {"mm smallest width down", 1, kWidth, "3.0", Qt::Key_Down, "3.0"},
        {"mm largest height up", 1, kHeight, "445.5", Qt::Key_Up, "445.5"},
        {"inch position up", 0, kX, "1.00", Qt::Key_Up, "1.01"},
        {"inch width up", 0, kWidth, "1.00", Qt::Key_Up, "1.01"},
        {"inch smallest height down", 0, kHeight, "0.12", Qt::Key_Down, "0.12"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SwitchUnit(row.unit);
        SelectOnly({rectA_});
        // With the lock on, a step in one side would also change the other. Nothing is applied in
        // this loop, so the rectangle itself stays the same for each row.
        palette_->RatioCheck()->setChecked(false);
        Edit(row.field)->SetText(Shown(row.start));
        QTest::keyClick(Edit(row.field), row.key);
        EXPECT_EQ(Text(row.field), Shown(row.shown));
    }
}

TEST_F(DimensionsPaletteTest, TheRatioLockCarriesTheHeightAlongInOneStep)
{
    SelectOnly({rectA_});
    ASSERT_TRUE(palette_->RatioCheck()->isChecked());
    const int undoBefore = controller_->GetUndoCount();
    // Width and height are 40 and 20 mm, so a width of 40.1 calls for a height of 20.05.
    QTest::keyClick(Edit(kWidth), Qt::Key_Up);
    EXPECT_EQ(Text(kWidth), Shown("40.1"));
    EXPECT_EQ(Text(kHeight), Shown("20.1")) << "20.05 shown with one decimal";
    palette_->Apply();
    ASSERT_EQ(factory_.calls.positionSizes.size(), 1u);
    // Bit 0x4 is the width and 0x8 the height. Both travel in a single call, which is why one undo
    // step is enough for the pair.
    EXPECT_EQ(factory_.calls.positionSizes[0].mask, 0xC);
    // Apply reads each changed edit back, so the height goes as shown.
    const FlRect sent = factory_.calls.positionSizes[0].rect;
    EXPECT_EQ(sent.right - sent.left, 4010);
    EXPECT_EQ(sent.bottom - sent.top, 2010);
    EXPECT_EQ(RectOf(rectA_).right - RectOf(rectA_).left, 4010);
    EXPECT_EQ(RectOf(rectA_).left, 2000) << "sizing keeps the corner";
    EXPECT_EQ(controller_->GetUndoCount(), undoBefore + 1);
}

TEST_F(DimensionsPaletteTest, ATypedSizeLandsExactlyInPageUnits)
{
    // Rectangle A is 4000 x 2000 page units; the ratio lock is off, so only
    // the typed side changes.
    struct Row {
        int unit;
        Field field;
        const char* typed;
        int width;
        int height;
    };
    // Page units are whole numbers, and a product that falls just short of one through floating
    // point must not lose a unit: 20.1 mm has to give 2010 and not 2009. A true fraction is still
    // cut off, as 1.01 x 2540 = 2565.4 becomes 2565.
    const Row rows[] = {
        {1, kHeight, "20.1", 4000, 2010},  // 2000 x 1.005 is 2009.999...
        {1, kWidth, "32.8", 3280, 2000},   // 32.8 x 100 is 3279.999...
        {1, kHeight, "16.4", 4000, 1640},
        {1, kWidth, "40.3", 4030, 2000},
        {0, kWidth, "3.15", 8001, 2000},   // 4000 x 2.00025 is 8000.999...
        {0, kHeight, "0.90", 4000, 2286},
        {0, kWidth, "1.01", 2565, 2000},   // 2565.4: a true fraction still truncates
        {0, kHeight, "0.57", 4000, 1447},  // 1447.8 likewise
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        SwitchUnit(row.unit);
        SelectOnly({rectA_});
        palette_->RatioCheck()->setChecked(false);
        Type(row.field, Shown(row.typed));
        palette_->Apply();
        EXPECT_TRUE(messages_.shown.empty());
        EXPECT_EQ(RectOf(rectA_).right - RectOf(rectA_).left, row.width);
        EXPECT_EQ(RectOf(rectA_).bottom - RectOf(rectA_).top, row.height);
        // Puts the rectangle back to 4000 x 2000 so that each row starts from the same size; the
        // two asserts stop the test if it does not.
        controller_->Undo();
        ASSERT_EQ(RectOf(rectA_).right - RectOf(rectA_).left, 4000);
        ASSERT_EQ(RectOf(rectA_).bottom - RectOf(rectA_).top, 2000);
    }
}

TEST_F(DimensionsPaletteTest, TypedSizeLeavingTheEditDerivesTheOtherSide)
{
    SelectOnly({rectA_});
    Type(kHeight, Shown("30"));
    // Stands for the focus leaving the edit, the moment at which the other side is worked out. The
    // rectangle is twice as wide as high, so 30 gives 60.
    Edit(kHeight)->editingFinished();
    EXPECT_EQ(Text(kWidth), Shown("60.0"));
    palette_->Apply();
    EXPECT_EQ(RectOf(rectA_).right - RectOf(rectA_).left, 6000);
    EXPECT_EQ(RectOf(rectA_).bottom - RectOf(rectA_).top, 3000);
}

TEST_F(DimensionsPaletteTest, DifferentWidthsShowEmptyAndATypedWidthSizesBoth)
{
    // The two rectangles share their left edge and height but differ in top and width. A field
    // whose values differ is empty, and with more than one shape of rectangle the ratio lock is
    // not offered.
    SelectOnly({rectA_, rectB_});
    EXPECT_EQ(Text(kWidth), "");
    EXPECT_EQ(Text(kHeight), Shown("20.0"));
    EXPECT_EQ(Text(kX), Shown("20.0"));
    EXPECT_EQ(Text(kY), "");
    EXPECT_FALSE(palette_->RatioCheck()->isEnabled());

    const int undoBefore = controller_->GetUndoCount();
    Type(kWidth, Shown("50"));
    palette_->Apply();
    ASSERT_EQ(factory_.calls.positionSizes.size(), 1u);
    EXPECT_EQ(factory_.calls.positionSizes[0].mask, 0x4) << "the mixed fields are left alone";
    for (const CFLAbstractTracker* rect : {rectA_, rectB_}) {
        EXPECT_EQ(RectOf(rect).right - RectOf(rect).left, 5000);
        EXPECT_EQ(RectOf(rect).bottom - RectOf(rect).top, 2000);
        EXPECT_EQ(RectOf(rect).left, 2000);
    }
    // Both rectangles change, yet a single undo takes the whole step back.
    EXPECT_EQ(controller_->GetUndoCount(), undoBefore + 1);
}

TEST_F(DimensionsPaletteTest, ARefusedPositionStepLeavesTheBoxAndSendsNothing)
{
    SelectOnly({rectA_});
    // As far right as the page lets the rectangle go.
    Type(kX, Shown("206.9"));
    palette_->Apply();
    ASSERT_EQ(RectOf(rectA_).left, 20690);
    ASSERT_EQ(Text(kX), Shown("206.9"));
    // Forgets the call that brought the rectangle here, so the check below sees only what the
    // refused step sends.
    factory_.calls = {};

    QTest::keyClick(Edit(kX), Qt::Key_Up);
    EXPECT_EQ(Text(kX), Shown("206.9"));
    palette_->Apply();
    EXPECT_TRUE(factory_.calls.Empty());
    EXPECT_TRUE(messages_.shown.empty());

    QTest::keyClick(Edit(kX), Qt::Key_Down);
    // Had the refused step been remembered as 207.0, this one would only lead back to 206.9.
    EXPECT_EQ(Text(kX), Shown("206.8")) << "the stored place did not drift with the refusal";
}

TEST_F(DimensionsPaletteTest, AnUndoIsShownAndAnImmediateApplySendsNothing)
{
    SelectOnly({rectA_});
    // Applies a width together with its derived height first, so the undo has both fields to
    // restore and a leftover from either would show in the texts.
    Type(kWidth, Shown("50"));
    Edit(kWidth)->editingFinished();
    palette_->Apply();
    ASSERT_EQ(Text(kWidth), Shown("50.0"));
    ASSERT_EQ(Text(kHeight), Shown("25.0"));
    controller_->Undo();
    EXPECT_EQ(Texts(), ShownAll("20.0", "30.0", "40.0", "20.0"));
    factory_.calls = {};
    // Leaving the untouched width, as the focus does on the way to the
    // button, derives nothing.
    Edit(kWidth)->editingFinished();
    palette_->Apply();
    EXPECT_TRUE(factory_.calls.Empty());
    EXPECT_EQ(Text(kHeight), Shown("20.0"));
}

TEST_F(DimensionsPaletteTest, BadValuesAreRefusedAtApplyAndNothingIsSent)
{
    struct Row {
        const char* what;
        Field field;
        const char* typed;
    };
    // The first two values lie just past the limits of 3.0 and 445.5 mm. The rectangle is never
    // changed, so the rows need no undo between them.
    const Row rows[] = {
        {"a width under 3 mm", kWidth, "2.9"},
        {"a height past 1.5 times the longer page side", kHeight, "445.6"},
        {"a position off the page", kX, "300"},
        {"an empty size", kWidth, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SelectOnly({rectA_});
        palette_->RatioCheck()->setChecked(false);
        messages_.shown.clear();
        Type(row.field, Shown(row.typed));
        // Typing an empty text sends no key, so the palette would not learn that the user emptied
        // the field. The signal is raised by hand in its place.
        if (*row.typed == '\0')
            Edit(row.field)->TextEdited(QString());
        palette_->Apply();
        EXPECT_TRUE(messages_.Showed(kOutOfRange));
        // One Apply must give one message, not one for each field or check.
        EXPECT_EQ(messages_.shown.size(), 1u);
        EXPECT_TRUE(factory_.calls.Empty());
        EXPECT_EQ(RectOf(rectA_).right - RectOf(rectA_).left, 4000);
    }
}

TEST_F(DimensionsPaletteTest, AnApplyTheModeRefusesIsReportedAndKeepsTheTypedValue)
{
    // The mode is changed before anything is typed, so the value itself is valid and the refusal
    // comes from the mode alone.
    ASSERT_EQ(controller_->SetMode(kModeRectangle), 1);
    SelectOnly({rectA_});
    Type(kWidth, Shown("50"));
    palette_->Apply();
    EXPECT_TRUE(messages_.Showed(kOutOfRange));
    // The text is still "50" as typed, not "50.0" as it would look after being read back from the
    // selection, so the user's input survives the refusal.
    EXPECT_EQ(Text(kWidth), Shown("50"));
    EXPECT_EQ(RectOf(rectA_).right - RectOf(rectA_).left, 4000);
}

// The lock starts switched on, which the ratio tests above rely on.
TEST_F(DimensionsPaletteTest, ANewPaletteShowsZerosUntilItReadsASelection)
{
    EXPECT_EQ(Texts(), ShownAll("0.0", "0.0", "0.0", "0.0"));
    EXPECT_TRUE(palette_->RatioCheck()->isChecked());
    SelectOnly({layoutPhoto1_});
    EXPECT_EQ(Texts(), ShownAll("20.0", "120.0", "60.0", "40.0"));
}

}  // namespace
