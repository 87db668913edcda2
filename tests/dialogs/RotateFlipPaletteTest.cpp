/*
 * Drives the rotate and flip palette on a page of real items and checks both ends of a change. The
 * fixture opens the palette on the shared controller, and the tests select items, work the
 * palette's widgets and mostly finish with Apply. The recorded rotateFlips calls then show which
 * change bits were sent, and the items show the resulting angle and flip. Selecting makes the
 * palette read the items again, so a test sets angles and flips on them before it calls
 * SelectOnly.
 */
#include "dialogs/palettes/CFLDlgPropertyRotateFlip.h"

#include "model/records/AttrChangeMask.h"
#include "model/records/FlipWord.h"
#include "widgets/NumberSpinBox.h"

#include "PropertyPageFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

namespace {

// Expected for a refused angle of whatever sort: too large, malformed or empty.
constexpr int kAngleMessage = 20050;

class RotateFlipPaletteTest : public PropertyPageFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the palette is opened on the fixture's controller_.
        PropertyPageFixture::SetUp();
        palette_ = CFLDlgPropertyRotateFlip::ShowInstance(*controller_);
    }

    static float AngleOf(const CFLAbstractTracker* tracker)
    {
        // Starts at a value no test expects, so a GetAngle that writes nothing shows up as a
        // failure.
        float angle = -1;
        tracker->GetAngle(&angle);
        return angle;
    }
    static int FlipOf(const CFLAbstractTracker* tracker)
    {
        int flip = -1;
        tracker->GetFlip(&flip);
        return flip;
    }
    // Aims near the left edge, where the tick box is drawn. The widget can be wider than its box
    // and text, and a click in its middle could then miss both.
    static void Click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

    CFLDlgPropertyRotateFlip* palette_ = nullptr;
};

// With angles of 10 and 20 the edit has no common value and shows 0.0. Apply must not take that
// for an entry, or both photos would be turned to 0.
TEST_F(RotateFlipPaletteTest, DifferentAnglesShowZeroAndAFlipKeepsEachAngle)
{
    // Photo frames mirror; figures do not.
    CFLAbstractTracker* second = Add(NewPhoto({10000, 7000, 14000, 10000}));
    ASSERT_EQ(photo_->SetAngle(10), 1);
    ASSERT_EQ(second->SetAngle(20), 1);
    SelectOnly({photo_, second});
    EXPECT_EQ(palette_->AngleControls()->currentWidget(), palette_->AngleEdit());
    EXPECT_EQ(palette_->AngleEdit()->Text(), Shown("0.0"));
    EXPECT_EQ(palette_->DegreesLabel()->text(), "Graden");

    const int undoBefore = controller_->GetUndoCount();
    Click(palette_->FlipHorizontalCheck());
    palette_->Apply();
    ASSERT_EQ(factory_.calls.rotateFlips.size(), 1u);
    EXPECT_EQ(factory_.calls.rotateFlips[0].mask, kChgFlipHorizontal) << "the shown 0.0 is not a change";
    EXPECT_EQ(factory_.calls.rotateFlips[0].flipFlags, kFlipHorizontal);
    EXPECT_EQ(FlipOf(photo_), kFlipHorizontal);
    EXPECT_EQ(FlipOf(second), kFlipHorizontal);
    EXPECT_FLOAT_EQ(AngleOf(photo_), 10);
    EXPECT_FLOAT_EQ(AngleOf(second), 20);
    // Two items were flipped by a single Apply, which must cost the user a single undo.
    EXPECT_EQ(controller_->GetUndoCount(), undoBefore + 1);
    EXPECT_EQ(palette_->FlipHorizontalCheck()->checkState(), Qt::Checked) << "refreshed by the command";
}

TEST_F(RotateFlipPaletteTest, ArrowsStepATenthAndStopAtEitherEnd)
{
    struct Row {
        const char* start;
        Qt::Key key;
        const char* shown;
    };
    // The order of the last two rows matters. The fifth leaves 9.9 as the last valid angle; "360"
    // is invalid, so Down steps from 9.9 to 9.8. The third row stops at 0.0 instead of going to
    // -0.05.
    const Row rows[] = {
        {"359.9", Qt::Key_Up, "359.9"}, {"0.0", Qt::Key_Down, "0.0"}, {"0.05", Qt::Key_Down, "0.0"},
        {"10.0", Qt::Key_Up, "10.1"},   {"10.0", Qt::Key_Down, "9.9"}, {"360", Qt::Key_Down, "9.8"},
    };
    SelectOnly({rectA_});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.start);
        palette_->AngleEdit()->SetText(Shown(row.start));
        QTest::keyClick(palette_->AngleEdit(), row.key);
        EXPECT_EQ(palette_->AngleEdit()->Text(), Shown(row.shown));
    }
    // An invalid text steps from the last valid angle; the step is a change.
    palette_->Apply();
    // Setting texts and stepping sent nothing during the loop, so this is the first and only call.
    ASSERT_EQ(factory_.calls.rotateFlips.size(), 1u);
    EXPECT_EQ(factory_.calls.rotateFlips[0].mask, kChgAngle);
    EXPECT_NEAR(AngleOf(rectA_), 9.8, 1e-4);
}

TEST_F(RotateFlipPaletteTest, ALoneLayoutFrameTurnsByQuarterTurns)
{
    SelectOnly({layoutFrame_});
    EXPECT_EQ(palette_->AngleControls()->currentWidget(), palette_->QuarterTurnList());
    EXPECT_TRUE(palette_->QuarterTurnList()->isEnabled());
    EXPECT_EQ(palette_->QuarterTurnList()->currentText(), "0");
    // The edit's text does not matter for a layout frame.
    palette_->AngleEdit()->SetText(QStringLiteral("999"));
    // Two steps of a quarter turn each lead from 0 to 180.
    QTest::keyClick(palette_->QuarterTurnList(), Qt::Key_Down);
    QTest::keyClick(palette_->QuarterTurnList(), Qt::Key_Down);
    ASSERT_EQ(palette_->QuarterTurnList()->currentText(), "180");
    palette_->Apply();
    // Had Apply looked at the edit, its 999 would have been refused with a message.
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_FLOAT_EQ(AngleOf(layoutFrame_), 180);

    // Going to another item and back makes the palette take the angle from the frame again, not
    // from what the list last showed.
    SelectOnly({rectA_});
    EXPECT_EQ(palette_->AngleControls()->currentWidget(), palette_->AngleEdit());
    SelectOnly({layoutFrame_});
    EXPECT_EQ(palette_->QuarterTurnList()->currentText(), "180") << "the frame's angle is selected";
}

TEST_F(RotateFlipPaletteTest, ALayoutFrameAmongOtherItemsDisablesTheAngle)
{
    SelectOnly({layoutFrame_, photo_});
    EXPECT_FALSE(palette_->AngleEdit()->isEnabled());
    EXPECT_FALSE(palette_->QuarterTurnList()->isEnabled());
    // The expectation is taken from the selection's own capability bit, so the test holds whether
    // or not this mix can be flipped.
    const bool flip = palette_->GetSubject()->GetSelectionCapabilities() & 0x8;
    EXPECT_EQ(palette_->FlipHorizontalCheck()->isEnabled(), flip);
    EXPECT_EQ(palette_->FlipVerticalCheck()->isEnabled(), flip);
}

TEST_F(RotateFlipPaletteTest, FlipBoxesShowTheSelectionsFlips)
{
    CFLAbstractTracker* both = Add(NewPhoto({10000, 7000, 14000, 10000}));
    CFLAbstractTracker* horizontal = Add(NewPhoto({15000, 7000, 19000, 10000}));
    ASSERT_EQ(both->SetFlip(kFlipHorizontal | kFlipVertical), 1);
    ASSERT_EQ(horizontal->SetFlip(kFlipHorizontal), 1);
    struct Row {
        const char* what;
        std::vector<CFLAbstractTracker*> selection;
        Qt::CheckState horizontal;
        Qt::CheckState vertical;
    };
    // A box is checked when the selected items share the flip, unchecked when none has it, and
    // partially checked when they differ. In the second row both photos are flipped horizontally
    // but just one vertically.
    const std::vector<Row> rows = {
        {"both ways", {both}, Qt::Checked, Qt::Checked},
        {"one also vertically", {both, horizontal}, Qt::Checked, Qt::PartiallyChecked},
        {"neither", {photo_}, Qt::Unchecked, Qt::Unchecked},
        {"one of two horizontally", {horizontal, photo_}, Qt::PartiallyChecked, Qt::Unchecked},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SelectOnly(row.selection);
        EXPECT_EQ(palette_->FlipHorizontalCheck()->checkState(), row.horizontal);
        EXPECT_EQ(palette_->FlipVerticalCheck()->checkState(), row.vertical);
    }
}

TEST_F(RotateFlipPaletteTest, AnAngleOutOfRangeIsRefusedAndNothingIsSent)
{
    SelectOnly({rectA_});
    // 360 lies just past the highest angle, 359.9. SetText also puts in what typing would not,
    // such as the letter in "1a".
    for (const char* typed : {"360", "1a", "", "400.5"}) {
        SCOPED_TRACE(typed);
        // Cleared in each round, so that a message from an earlier text cannot satisfy the check.
        messages_.shown.clear();
        palette_->AngleEdit()->SetText(Shown(typed));
        palette_->Apply();
        EXPECT_TRUE(messages_.Showed(kAngleMessage));
        EXPECT_TRUE(factory_.calls.Empty());
    }
    EXPECT_FLOAT_EQ(AngleOf(rectA_), 0);
}

TEST_F(RotateFlipPaletteTest, TheAngleBoxTakesOnlyDigitsAndTheSeparatorUpToFive)
{
    SelectOnly({rectA_});
    palette_->AngleEdit()->SetText(QString());
    // Dropping the letter and the minus leaves 1, 2, the separator, 5 and 5: exactly five
    // characters.
    QTest::keyClicks(palette_->AngleEdit(), QStringLiteral("1a-2") + Shown(".55"));
    EXPECT_EQ(palette_->AngleEdit()->Text(), QStringLiteral("12") + Shown(".55"));
    palette_->Apply();
    EXPECT_NEAR(AngleOf(rectA_), 12.55, 1e-4);
}

}  // namespace
