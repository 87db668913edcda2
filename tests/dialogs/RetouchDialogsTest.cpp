#include "dialogs/retouch/CFLDlgBrightnessContorast.h"
#include "dialogs/retouch/CFLDlgSepiaMonochrome.h"
#include "dialogs/retouch/CFLDlgSoftEdge.h"
#include "dialogs/retouch/CFLDlgTranslateColor.h"

#include "RetouchDialogFixture.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>

#include <string>

namespace {

std::int16_t BrightnessOf(const CFLAbstractTracker* tracker)
{
    std::int16_t brightness = -1;
    std::int16_t contrast = -1;
    tracker->GetBrightnessContrast(&brightness, &contrast);
    return brightness;
}

struct WalkCase {
    const char* name;
    int targets;
    bool applyToAll;
    std::string keys;  // o OK, c Annuleren, e Escape, x close box
    std::vector<int> brightness;
    std::vector<QString> titles;  // before each key
    int applied;
};

void PrintTo(const WalkCase& row, std::ostream* out) { *out << row.name; }

class RetouchWalkTest : public RetouchDialogFixture, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(RetouchWalkTest, WritesOnlyWhatTheWalkConfirms)
{
    const WalkCase& row = GetParam();
    const std::vector<CFLAbstractTracker*> targets = MakeTargets(row.targets);
    CFLDlgBrightnessContorast dialog(nullptr);
    dialog.SetTargetImages(targets);
    dialog.show();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ApplyToAllBox()->isHidden(), row.targets == 1);
    dialog.ApplyToAllBox()->setChecked(row.applyToAll);

    for (std::size_t i = 0; i < row.keys.size(); ++i) {
        ASSERT_TRUE(dialog.isVisible()) << "closed before key " << i;
        EXPECT_EQ(dialog.windowTitle(), row.titles[i]) << "before key " << i;
        dialog.BrightnessGroup()->Slider()->setValue(40);
        switch (row.keys[i]) {
        case 'o': Press(dialog.OkButton()); break;
        case 'c': Press(dialog.CancelButton()); break;
        case 'e': QTest::keyClick(&dialog, Qt::Key_Escape); break;
        default: dialog.close(); break;
        }
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.applied, row.applied);
    for (int i = 0; i < row.targets; ++i)
        EXPECT_EQ(BrightnessOf(targets[i]), row.brightness[i]) << "target " << i;
}

const QString kCaption = QStringLiteral("Helderheid/Contrast");
const QString k1 = QStringLiteral("Helderheid/Contrast - (1/3)");
const QString k2 = QStringLiteral("Helderheid/Contrast - (2/3)");
const QString k3 = QStringLiteral("Helderheid/Contrast - (3/3)");

INSTANTIATE_TEST_SUITE_P(
    Walks, RetouchWalkTest,
    ::testing::Values(WalkCase{"OneTargetOk", 1, false, "o", {40}, {kCaption}, 1},
                      WalkCase{"OneTargetEscape", 1, false, "e", {0}, {kCaption}, 0},
                      WalkCase{"OkThenTwoCancels", 3, false, "occ", {40, 0, 0}, {k1, k2, k3}, 1},
                      WalkCase{"CancelOkCloseBox", 3, false, "cox", {0, 40, 0}, {k1, k2, k3}, 1},
                      WalkCase{"EscapeSkipsLikeCancel", 3, false, "eeo", {0, 0, 40}, {k1, k2, k3}, 1},
                      WalkCase{"AllAtOnce", 3, true, "o", {40, 40, 40}, {k1}, 1},
                      WalkCase{"AllAtOnceCancelClosesAtOnce", 3, true, "c", {0, 0, 0}, {k1}, 0}),
    [](const ::testing::TestParamInfo<WalkCase>& row) { return std::string(row.param.name); });

TEST_F(RetouchDialogFixture, WithoutTargetsTheDialogDoesNothing)
{
    CFLDlgBrightnessContorast dialog(nullptr);
    dialog.SetTargetImages({});
    dialog.show();
    EXPECT_EQ(dialog.CurrentTarget(), nullptr);
    Press(dialog.OkButton());
    EXPECT_EQ(dialog.applied, 0);
    EXPECT_FALSE(dialog.isVisible());
}

struct RefusalCase {
    const char* name;
    std::function<std::unique_ptr<CFLDlgRetouchBase>()> make;
    std::function<RetouchValueGroup*(CFLDlgRetouchBase&)> group;
    QString typed;
    int slider;  // where typing moved the slider
    int message;
};

void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.name; }

template <class Dialog>
std::function<std::unique_ptr<CFLDlgRetouchBase>()> Make()
{
    return [] { return std::make_unique<Dialog>(nullptr); };
}

template <class Dialog>
std::function<RetouchValueGroup*(CFLDlgRetouchBase&)> Group(RetouchValueGroup* (Dialog::*get)() const)
{
    return [get](CFLDlgRetouchBase& dialog) { return (static_cast<Dialog&>(dialog).*get)(); };
}

class RetouchRefusalTest : public RetouchDialogFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RetouchRefusalTest, OkRefusesTheTextAndWritesNothing)
{
    const RefusalCase& row = GetParam();
    const std::vector<CFLAbstractTracker*> targets = MakeTargets(2);
    std::unique_ptr<CFLDlgRetouchBase> dialog = row.make();
    dialog->SetTargetImages(targets);
    dialog->show();
    RetouchValueGroup* group = row.group(*dialog);
    if (!group->Slider()->isEnabled())
        static_cast<CFLDlgSepiaMonochrome&>(*dialog).SepiaButton()->click();
    Type(group, row.typed);
    EXPECT_EQ(group->Slider()->value(), row.slider);
    EXPECT_EQ(group->Edit()->Text(), row.typed) << "typed text stays as typed";

    Press(dialog->OkButton());
    EXPECT_TRUE(messages_.Showed(row.message));
    EXPECT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->applied, 0);
    EXPECT_EQ(dialog->Counter(), 1) << "the walk stays on the refused target";

    EXPECT_EQ(RetouchValues::Of(*targets[0]), RetouchValues{});
}

INSTANTIATE_TEST_SUITE_P(
    Values, RetouchRefusalTest,
    ::testing::Values(
        RefusalCase{"BrightnessBelow", Make<CFLDlgBrightnessContorast>(),
                    Group(&CFLDlgBrightnessContorast::BrightnessGroup), "-150", -100, 20044},
        RefusalCase{"ContrastAbove", Make<CFLDlgBrightnessContorast>(), Group(&CFLDlgBrightnessContorast::ContrastGroup),
                    "101", 100, 20044},
        RefusalCase{"DegreeBelow", Make<CFLDlgSepiaMonochrome>(), Group(&CFLDlgSepiaMonochrome::DegreeGroup), "-101",
                    -100, 20044},
        RefusalCase{"SoftnessAbove", Make<CFLDlgSoftEdge>(), Group(&CFLDlgSoftEdge::SoftnessGroup), "101", 100, 20045},
        RefusalCase{"SoftnessNegative", Make<CFLDlgSoftEdge>(), Group(&CFLDlgSoftEdge::SoftnessGroup), "-1", 0, 20045},
        RefusalCase{"BlueAbove", Make<CFLDlgTranslateColor>(), Group(&CFLDlgTranslateColor::BlueGroup), "101", 100,
                    20044},
        RefusalCase{"GreenNotANumber", Make<CFLDlgTranslateColor>(), Group(&CFLDlgTranslateColor::GreenGroup), "-",
                    0, 20044}),
    [](const ::testing::TestParamInfo<RefusalCase>& row) { return std::string(row.param.name); });

}  // namespace
