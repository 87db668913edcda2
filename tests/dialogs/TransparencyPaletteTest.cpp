/*
 * Checks that the transparency palette keeps its edit and its slider on one value and brings that
 * value to the selected items. Moving the slider or typing changes just the controls; Return in
 * the edit or Apply() sends the value on. The edit may hold more than the slider can show, and
 * then the edit decides whether the value is refused.
 */
#include "dialogs/palettes/CFLDlgPropertyTransparency.h"

#include "widgets/NumberSpinBox.h"

#include "PropertyPageFixture.h"

#include <QSlider>
#include <QTest>

namespace {

// Shown for a number above 100 as well as for an empty edit.
constexpr int kRangeMessage = 20045;

class TransparencyPaletteTest : public PropertyPageFixture {
protected:
    void SetUp() override
    {
        PropertyPageFixture::SetUp();
        palette_ = CFLDlgPropertyTransparency::ShowInstance(*controller_);
    }

    static int TransparencyOf(const CFLAbstractTracker* tracker)
    {
        // Starts outside 0 to 100, so a read that sets nothing is not taken for a real percentage.
        std::int16_t percent = -1;
        tracker->GetTransparency(&percent);
        return percent;
    }
    QString Text() const { return palette_->Edit()->Text(); }
    int Position() const { return palette_->Slider()->value(); }

    CFLDlgPropertyTransparency* palette_ = nullptr;
};

// Items at 30 and 50 give 0, neither the first value nor the average.
TEST_F(TransparencyPaletteTest, DifferentTransparenciesShowZero)
{
    ASSERT_EQ(rectA_->SetTransparency(30), 1);
    ASSERT_EQ(photo_->SetTransparency(50), 1);
    SelectOnly({photo_});
    EXPECT_EQ(Text(), "50");
    EXPECT_EQ(Position(), 50);
    SelectOnly({rectA_, photo_});
    EXPECT_EQ(Text(), "0");
    EXPECT_EQ(Position(), 0);
}

TEST_F(TransparencyPaletteTest, ADraggedValueReachesEverySelectedItemAsOneStep)
{
    SelectOnly({rectA_, photo_, text_});
    const int undoBefore = controller_->GetUndoCount();
    palette_->Slider()->setValue(35);
    EXPECT_EQ(Text(), "35");
    QTest::keyClick(palette_->Edit(), Qt::Key_Return);
    // One entry for three items: the slider move sent nothing, and Return sent the value once for
    // the whole selection.
    ASSERT_EQ(factory_.calls.transparencies, std::vector<int>{35});
    for (const CFLAbstractTracker* item : {rectA_, photo_, text_})
        EXPECT_EQ(TransparencyOf(item), 35);
    EXPECT_EQ(TransparencyOf(rectB_), 0);
    EXPECT_EQ(controller_->GetUndoCount(), undoBefore + 1);
}

TEST_F(TransparencyPaletteTest, TypingAndArrowsKeepEditAndSliderTogether)
{
    struct Row {
        const char* typed;
        Qt::Key key;
        const char* shown;
        int position;
    };
    // Arrows step from a value first brought into 0 to 100: "150" counts as 100, so Down gives 99
    // and not 149. An empty edit counts as 0, so Up gives 1.
    const Row rows[] = {
        {"35", Qt::Key_Up, "36", 36},  {"35", Qt::Key_Down, "34", 34}, {"100", Qt::Key_Up, "100", 100},
        {"0", Qt::Key_Down, "0", 0},   {"150", Qt::Key_Down, "99", 99}, {"", Qt::Key_Up, "1", 1},
    };
    SelectOnly({rectA_});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        // Clears the result of the row before, to which the typed digits would otherwise be added.
        palette_->Edit()->SetText(QString());
        QTest::keyClicks(palette_->Edit(), QString::fromLatin1(row.typed));
        QTest::keyClick(palette_->Edit(), row.key);
        EXPECT_EQ(Text(), row.shown);
        EXPECT_EQ(Position(), row.position);
    }
}

TEST_F(TransparencyPaletteTest, AValueOver100MovesTheSliderToTheEndAndIsRefused)
{
    SelectOnly({rectA_});
    palette_->Edit()->SetText(QString());
    QTest::keyClicks(palette_->Edit(), QStringLiteral("150"));
    EXPECT_EQ(Position(), 100);
    EXPECT_EQ(Text(), "150");
    // The slider stands at a valid 100 here, so the refusal shows that Apply() reads the edit.
    palette_->Apply();
    EXPECT_TRUE(messages_.Showed(kRangeMessage));
    EXPECT_TRUE(factory_.calls.Empty());
    EXPECT_EQ(TransparencyOf(rectA_), 0);

    // Emptied so that the next check sees only the message of the second Apply().
    messages_.shown.clear();
    palette_->Edit()->SetText(QString());
    palette_->Apply();
    EXPECT_TRUE(messages_.Showed(kRangeMessage)) << "an empty edit";
    EXPECT_TRUE(factory_.calls.Empty());
}

TEST_F(TransparencyPaletteTest, LinesAloneDisableTheControls)
{
    // A rectangle first shows the controls enabled, so it is the line that turns them off.
    SelectOnly({rectA_});
    EXPECT_TRUE(palette_->Slider()->isEnabled());
    CFLAbstractTracker* line = Add(NewLine({1000, 25000}, {9000, 25000}));
    SelectOnly({line});
    EXPECT_FALSE(palette_->Slider()->isEnabled());
    EXPECT_FALSE(palette_->Edit()->isEnabled());
}

}  // namespace
