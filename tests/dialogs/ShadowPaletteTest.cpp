/*
 * Drives the shadow palette on real items, checking what its controls show for a selection and
 * what Apply sends. Unlike a palette that sends single changes, this one sends the complete shadow
 * as shown, so values it merely displays also reach the items. The tests therefore look at the
 * controls after SelectOnly, then at the recorded shadow calls or the items' own shadows after
 * Apply.
 */
#include "dialogs/palettes/CFLDlgPropertyShadow.h"

#include "model/records/AttrChangeMask.h"
#include "model/records/ShadowAttr.h"
#include "widgets/CFLColorButton.h"

#include "PropertyPageFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTest>

namespace {

class ShadowPaletteTest : public PropertyPageFixture {
protected:
    void SetUp() override
    {
        PropertyPageFixture::SetUp();
        palette_ = CFLDlgPropertyShadow::ShowInstance(*controller_);
    }

    static ShadowAttr ShadowOf(const CFLAbstractTracker* tracker)
    {
        ShadowAttr shadow;
        int status = 0;
        tracker->GetShadow(&shadow, &status);
        return shadow;
    }
    static void GiveShadow(CFLAbstractTracker* tracker, ColorRGB colour)
    {
        // Starts from the default shadow, so the items differ from it just in the switch and the
        // colour.
        ShadowAttr shadow = DefaultShadowAttr;
        shadow.dropShadow = 1;
        shadow.color = colour;
        // A failing ASSERT leaves only this helper, not the calling test, and needs a function
        // that returns void.
        ASSERT_TRUE(tracker->SetShadow(shadow, false));
    }

    CFLDlgPropertyShadow* palette_ = nullptr;
};

TEST_F(ShadowPaletteTest, ApplySendsEveryShadowFieldAsShown)
{
    SelectOnly({rectA_});
    EXPECT_EQ(palette_->ShadowCheck()->checkState(), Qt::Unchecked);
    EXPECT_EQ(palette_->ColorButton()->GetColor(), QColor(0, 0, 0)) << "the default shadow's colour";
    palette_->HorizontalSlider()->setValue(-12);
    palette_->Apply();
    ASSERT_EQ(factory_.calls.shadows.size(), 1u);
    const ShadowCall& call = factory_.calls.shadows[0];
    // Five bits are set although a single slider was moved.
    EXPECT_EQ(call.mask, 0x7C00);
    EXPECT_EQ(call.shadow.dropShadow, 1) << "moving a slider switched it on";
    EXPECT_EQ(call.shadow.offsetX, -12);
    // This and the next two values were not touched; they are those the palette showed for an item
    // without a shadow.
    EXPECT_EQ(call.shadow.offsetY, 5);
    EXPECT_EQ(call.shadow.gradation, 40);
    EXPECT_EQ(call.shadow.transparency, 20);
    EXPECT_EQ(ShadowOf(rectA_), call.shadow);
}

TEST_F(ShadowPaletteTest, AnySliderMoveTicksTheShadow)
{
    SelectOnly({rectA_});
    for (QSlider* slider : {palette_->BrightnessSlider(), palette_->HorizontalSlider(), palette_->VerticalSlider(),
                            palette_->GradationSlider(), palette_->TransparencySlider()}) {
        // Makes the palette read the selection again. Nothing was applied, so the item still has
        // no shadow and the tick from the previous round disappears.
        controller_->Notify(kPageStateSelection);
        ASSERT_EQ(palette_->ShadowCheck()->checkState(), Qt::Unchecked);
        QTest::keyClick(slider, Qt::Key_Right);
        EXPECT_EQ(palette_->ShadowCheck()->checkState(), Qt::Checked);
    }
}

TEST_F(ShadowPaletteTest, TheBrightnessSliderWorksOnTheSelectionsColour)
{
    GiveShadow(photo_, ColorRGB{255, 0, 0});
    SelectOnly({photo_});
    EXPECT_EQ(palette_->ColorButton()->GetColor(), QColor(255, 0, 0));
    EXPECT_EQ(palette_->BrightnessSlider()->value(), 100);
    // Half of 255 is 127.5, which rounds to 128.
    palette_->BrightnessSlider()->setValue(50);
    EXPECT_EQ(palette_->ColorButton()->GetColor(), QColor(128, 0, 0)) << "a darker red, not a grey";
    palette_->Apply();
    EXPECT_EQ(ShadowOf(photo_).color, (ColorRGB{128, 0, 0}));

    // A chosen colour becomes the one the slider works on.
    chooser_.answer = QColor(0, 0, 200);
    QTest::mouseClick(palette_->ColorButton(), Qt::LeftButton);
    // 200 of 255 is 78.4 percent, shown as 78. At 100 the same blue then reaches the full 255.
    EXPECT_EQ(palette_->BrightnessSlider()->value(), 78);
    palette_->BrightnessSlider()->setValue(100);
    EXPECT_EQ(palette_->ColorButton()->GetColor(), QColor(0, 0, 255));
}

TEST_F(ShadowPaletteTest, DifferingShadowsShowGreyAndApplyMakesThemAlike)
{
    GiveShadow(rectA_, ColorRGB{255, 0, 0});
    GiveShadow(rectB_, ColorRGB{0, 0, 255});
    SelectOnly({rectA_, rectB_});
    EXPECT_EQ(palette_->ColorButton()->GetColor(), QColor(128, 128, 128));
    // The grey's 128 of 255 is 50.2 percent, shown as 50.
    EXPECT_EQ(palette_->BrightnessSlider()->value(), 50);
    EXPECT_EQ(palette_->ShadowCheck()->checkState(), Qt::Checked);
    // Nothing was edited, yet the grey that stood for "different" is sent as a colour and replaces
    // both the red and the blue.
    palette_->Apply();
    EXPECT_EQ(ShadowOf(rectA_), ShadowOf(rectB_));
    EXPECT_EQ(ShadowOf(rectA_).color, (ColorRGB{128, 128, 128}));
}

TEST_F(ShadowPaletteTest, ATextInTheSelectionGivesAHardEdge)
{
    SelectOnly({rectA_, text_});
    EXPECT_FALSE(palette_->GradationSlider()->isEnabled());
    EXPECT_FALSE(palette_->GradationLabel()->isEnabled());
    EXPECT_EQ(palette_->GradationSlider()->value(), 0);
    EXPECT_TRUE(palette_->TransparencySlider()->isEnabled());
    palette_->Apply();
    ASSERT_EQ(factory_.calls.shadows.size(), 1u);
    // The rectangle shares the text's limit: the 0 is sent for the whole selection, not the 40 a
    // rectangle alone would show.
    EXPECT_EQ(factory_.calls.shadows[0].shadow.gradation, 0);
    EXPECT_EQ(ShadowOf(rectA_).gradation, 0);

    // Without the text the limit is lifted again.
    SelectOnly({rectA_});
    EXPECT_TRUE(palette_->GradationSlider()->isEnabled());
    EXPECT_TRUE(palette_->GradationLabel()->isEnabled());
}

TEST_F(ShadowPaletteTest, ItemsWithoutShadowDisableTheControlsAndKeepTheValues)
{
    SelectOnly({rectA_});
    palette_->VerticalSlider()->setValue(-7);
    palette_->Apply();
    // A line takes no shadow, so selecting it leaves the palette with nothing to read.
    CFLAbstractTracker* line = Add(NewLine({1000, 25000}, {9000, 25000}));
    SelectOnly({line});
    // The list names QWidget* because the accessors return different widget types, from which no
    // common type can be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{
             palette_->ShadowCheck(), palette_->ColorButton(), palette_->BrightnessSlider(),
             palette_->HorizontalSlider(), palette_->VerticalSlider(), palette_->GradationSlider(),
             palette_->GradationLabel(), palette_->TransparencySlider()})
        EXPECT_FALSE(control->isEnabled());
    // The -7 set for the rectangle stays visible in the disabled slider and does not fall back to
    // the default 5.
    EXPECT_EQ(palette_->VerticalSlider()->value(), -7);
}

}  // namespace
