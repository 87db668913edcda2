/*
 * Tests the four retouch dialogs: brightness and contrast, sepia and monochrome, soft edge, and
 * colour balance. A test makes targets, hands them to SetTargetImages, shows the dialog, moves
 * sliders or types, and then checks three things: the frame's values, the preview panes and the
 * log of filter calls. Preview changes must stay in the dialog until OK writes them to the current
 * target, or to all of them at once. The filter log runs on through a test, so many tests clear it
 * just before the step they count.
 */
#include "dialogs/retouch/CFLDlgBrightnessContorast.h"
#include "dialogs/retouch/CFLDlgSepiaMonochrome.h"
#include "dialogs/retouch/CFLDlgSoftEdge.h"
#include "dialogs/retouch/CFLDlgTranslateColor.h"
#include "dialogs/retouch/RetouchValueGroup.h"
#include "model/trackers/RebuildFlags.h"
#include "widgets/NumberSpinBox.h"

#include "RetouchDialogFixture.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Starts at -1, so a getter that wrote nothing could not pass for the 0 that skipped targets must
// still have. The contrast is read only because the getter delivers both.
std::int16_t BrightnessOf(const CFLAbstractTracker* tracker)
{
    std::int16_t brightness = -1;
    std::int16_t contrast = -1;
    tracker->GetBrightnessContrast(&brightness, &contrast);
    return brightness;
}

// One walk through a row of targets. There is one title per key and one brightness per target, and
// the test indexes both without checking, so the lists must be at least that long.
struct WalkCase {
    const char* name;
    int targets;
    bool applyToAll;
    std::string keys;  // o OK, c Annuleren, e Escape, x close box
    std::vector<int> brightness;
    std::vector<QString> titles;  // before each key
    // Counts confirmations, not targets: one OK for all three targets gives 1.
    int applied;
};

// Shows the row's name in the test output instead of its raw bytes.
void PrintTo(const WalkCase& row, std::ostream* out) { *out << row.name; }

class RetouchWalkTest : public RetouchDialogFixture, public ::testing::WithParamInterface<WalkCase> {};

// The dialog must be open before every key and closed after the last one, so a row also fixes
// exactly when the walk ends.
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
        // Set before cancelling keys too, so a cancel that wrote its value would show up as 40
        // where 0 is expected.
        dialog.BrightnessGroup()->Slider()->setValue(40);
        switch (row.keys[i]) {
        case 'o': Press(dialog.OkButton()); break;
        case 'c': Press(dialog.CancelButton()); break;
        case 'e': QTest::keyClick(&dialog, Qt::Key_Escape); break;
        // Covers the x of the rows; a mistyped letter would also end up here.
        default: dialog.close(); break;
        }
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.applied, row.applied);
    for (int i = 0; i < row.targets; ++i)
        EXPECT_EQ(BrightnessOf(targets[i]), row.brightness[i]) << "target " << i;
}

// A single target gets the bare caption; the counter appears only when there is more than one.
const QString kCaption = QStringLiteral("Helderheid/Contrast");
const QString k1 = QStringLiteral("Helderheid/Contrast - (1/3)");
const QString k2 = QStringLiteral("Helderheid/Contrast - (2/3)");
const QString k3 = QStringLiteral("Helderheid/Contrast - (3/3)");

// In "cox" the first target is cancelled and stays 0, the second is confirmed and gets 40, and the
// close box leaves the third at 0, so applied is 1. With apply to all ticked, one key ends the
// walk: OK writes 40 to all three, while cancel writes nothing and skips the remaining targets.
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

// An empty target list must neither crash the dialog nor keep it open: OK closes it without
// counting anything as applied.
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

// One bad entry in one value box. The two functions hide the dialog's class, so a single test body
// can drive all four dialogs.
struct RefusalCase {
    const char* name;
    std::function<std::unique_ptr<CFLDlgRetouchBase>()> make;
    std::function<RetouchValueGroup*(CFLDlgRetouchBase&)> group;
    QString typed;
    int slider;  // where typing moved the slider
    int message;
};

void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.name; }

// Returns a maker rather than a dialog, so the widget comes into being inside the running test and
// not while the table is built.
template <class Dialog>
std::function<std::unique_ptr<CFLDlgRetouchBase>()> Make()
{
    return [] { return std::make_unique<Dialog>(nullptr); };
}

// The cast is unchecked, so a row must name the same dialog class here as in its Make.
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
    // The degree controls are disabled while no tone is chosen, so sepia is clicked first. The
    // cast holds because among these rows only the sepia dialog opens with a disabled slider.
    if (!group->Slider()->isEnabled())
        static_cast<CFLDlgSepiaMonochrome&>(*dialog).SepiaButton()->click();
    Type(group, row.typed);
    // Slider and text part ways here: for "-150" the slider stops at -100 while the box keeps
    // -150. OK therefore has to judge the text, as the slider would look valid.
    EXPECT_EQ(group->Slider()->value(), row.slider);
    EXPECT_EQ(group->Edit()->Text(), row.typed) << "typed text stays as typed";

    Press(dialog->OkButton());
    EXPECT_TRUE(messages_.Showed(row.message));
    EXPECT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->applied, 0);
    EXPECT_EQ(dialog->Counter(), 1) << "the walk stays on the refused target";

    // New frames have every value at 0, so any write shows. In the sepia row this also proves that
    // the clicked tone was held back along with the degree.
    EXPECT_EQ(RetouchValues::Of(*targets[0]), RetouchValues{});
}

// Softness runs from 0 to 100 and has its own message, so -1 is already too low there, while the
// other values reach down to -100. A lone minus sign is no number; it leaves the slider at 0 and
// is refused like a value out of range.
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

namespace {

// Counts one filter by name, so other filters run in the same update do not disturb the number.
int CallsOf(const std::vector<FilterCall>& calls, const std::string& filter)
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const FilterCall& call) { return call.filter == filter; }));
}

TEST_F(RetouchDialogFixture, TheAfterPaneFollowsTheValuesFromASmallCopyAndTheBeforePaneStays)
{
    const std::string path = WritePicture(QStringLiteral("wide.png"), Filled(1000, 500, QColor(100, 120, 140)));
    frames_.push_back(MakePhotoFrame(FlRect{1000, 4000, 5000, 1000}, path));
    CFLTrackerPhotoFrame* target = frames_.back().get();
    // Builds the frame's own picture at full size first, so its pixels can be compared at the end.
    // The load log is cleared afterwards, leaving only the dialog's load to be checked.
    ASSERT_EQ(target->RebuildImage(kLoadForOutput, nullptr, kRebuildAll), 1);
    const QImage original = PixelsOf(*target);
    imaging_.colourManagedLoads.clear();

    CFLDlgBrightnessContorast dialog(nullptr);
    dialog.SetTargetImages({target});
    dialog.show();
    const QImage before = PaneImage(dialog.BeforePane());
    ASSERT_FALSE(before.isNull());
    // The longer side sets the scale: 1000 becomes 400, so 500 becomes 200.
    EXPECT_EQ(before.size(), QSize(400, 200)) << "the preview is built at most 400 x 400";
    EXPECT_EQ(PaneImage(dialog.AfterPane()), before) << "both panes show the photo as it is at first";
    EXPECT_EQ(imaging_.colourManagedLoads, std::vector<bool>{false}) << "loaded as the screen shows it";

    filterCalls_.clear();
    dialog.BrightnessGroup()->Slider()->setValue(40);
    // Moving the slider also rewrites the box, and that must not come back as a second update.
    ASSERT_EQ(filterCalls_.size(), 1u);
    EXPECT_EQ(filterCalls_[0].filter, "BrightnessContrast");
    EXPECT_EQ(filterCalls_[0].values[0], 40);
    const QImage after = PaneImage(dialog.AfterPane());
    EXPECT_EQ(after.size(), before.size());
    // The test's filter adds one to red, so a difference of exactly one shows that the pane passed
    // through it once, starting from the unfiltered copy.
    EXPECT_EQ(QColor(after.pixel(10, 10)).red(), QColor(before.pixel(10, 10)).red() + 1);
    EXPECT_EQ(PaneImage(dialog.BeforePane()), before);
    EXPECT_EQ(dialog.BrightnessGroup()->Edit()->Text(), QStringLiteral("40"));

    Press(dialog.ResetButton());
    EXPECT_EQ(dialog.BrightnessGroup()->Slider()->value(), 0);
    EXPECT_EQ(PaneImage(dialog.AfterPane()), before);
    EXPECT_EQ(PixelsOf(*target), original) << "the preview never touches the frame's own picture";
}

TEST_F(RetouchDialogFixture, ASepiaPhotoKeepsItsSepiaWhileTheBrightnessChanges)
{
    CFLAbstractTracker* target = MakeTargets(1)[0];
    target->SetSepiaMono(kToneSepia, 20);
    CFLDlgBrightnessContorast dialog(nullptr);
    dialog.SetTargetImages({target});
    dialog.show();
    // One run serves both panes, as they show the same picture until a value changes.
    EXPECT_EQ(CallsOf(filterCalls_, "MonoTone"), 1) << "sepia shows in both panes";
    filterCalls_.clear();
    Type(dialog.BrightnessGroup(), QStringLiteral("15"));
    EXPECT_EQ(dialog.BrightnessGroup()->Slider()->value(), 15);
    // For "15" the updates come at "1" and at "15"; emptying the box beforehand causes none. Each
    // update runs sepia again beside brightness, so the tone is not lost from the new preview.
    EXPECT_EQ(CallsOf(filterCalls_, "MonoTone"), 2) << "one update per typed character";
    EXPECT_EQ(CallsOf(filterCalls_, "BrightnessContrast"), 2);
}

TEST_F(RetouchDialogFixture, TheUpArrowRaisesTheValueWithinItsRange)
{
    CFLDlgSoftEdge dialog(nullptr);
    dialog.SetTargetImages(MakeTargets(1));
    dialog.show();
    RetouchValueGroup* softness = dialog.SoftnessGroup();
    softness->Edit()->stepBy(1);
    EXPECT_EQ(softness->Slider()->value(), 1);
    // From 1 this would lead to -4, which is held at 0.
    softness->Edit()->stepBy(-5);
    EXPECT_EQ(softness->Slider()->value(), 0) << "kept within 0..100";
    EXPECT_EQ(softness->Edit()->Text(), QStringLiteral("0"));
    Type(softness, QStringLiteral("150"));
    EXPECT_EQ(softness->Slider()->value(), 100);
    // The box still reads 150 while the slider is at 100. The step brings the text back into
    // range, giving 100 and not 151.
    softness->Edit()->stepBy(1);
    EXPECT_EQ(softness->Edit()->Text(), QStringLiteral("100"));
}

// The box beside each slider shows its widest value whole.
TEST_F(RetouchDialogFixture, EveryNumberBoxShowsItsWidestValue)
{
    const std::function<std::unique_ptr<CFLDlgRetouchBase>()> makers[] = {
        Make<CFLDlgBrightnessContorast>(), Make<CFLDlgSepiaMonochrome>(), Make<CFLDlgSoftEdge>(),
        Make<CFLDlgTranslateColor>()};
    int boxes = 0;
    for (const auto& make : makers) {
        std::unique_ptr<CFLDlgRetouchBase> dialog = make();
        dialog->SetTargetImages(MakeTargets(1));
        dialog->show();
        // Widths are only meaningful once the window is on screen and its layout has been applied.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        // Searches the dialog for its groups instead of naming them, so a group added later is
        // measured as well.
        for (RetouchValueGroup* group : dialog->findChildren<RetouchValueGroup*>()) {
            ++boxes;
            NumberSpinBox* box = group->Edit();
            const QLineEdit* edit = box->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            const QString widest = QString::number(std::abs(group->Slider()->minimum()) > group->Slider()->maximum()
                                                       ? group->Slider()->minimum()
                                                       : group->Slider()->maximum());
            const int needed = QFontMetrics(edit->font()).horizontalAdvance(widest);
            // Text margins are taken off because the digits have only the space between them.
            EXPECT_GE(edit->contentsRect().width() - edit->textMargins().left() - edit->textMargins().right(), needed)
                << box->objectName().toStdString() << " shows " << widest.toStdString();
        }
    }
    // Without this the test would pass unnoticed if the search found no groups.
    EXPECT_GE(boxes, 6);
}

TEST_F(RetouchDialogFixture, SepiaRadiosSwitchTheDegreeControlsAndResetChoosesNone)
{
    CFLAbstractTracker* target = MakeTargets(1)[0];
    CFLDlgSepiaMonochrome dialog(nullptr);
    dialog.SetTargetImages({target});
    dialog.show();
    EXPECT_TRUE(dialog.NoneButton()->isChecked());
    EXPECT_FALSE(dialog.DegreeGroup()->Slider()->isEnabled());

    filterCalls_.clear();
    dialog.SepiaButton()->click();
    EXPECT_TRUE(dialog.DegreeGroup()->Slider()->isEnabled());
    EXPECT_TRUE(dialog.DegreeGroup()->Edit()->isEnabled());
    // The click alone must refresh the preview, before any degree is set.
    EXPECT_EQ(CallsOf(filterCalls_, "MonoTone"), 1) << "the sepia preview at degree 0";
    dialog.DegreeGroup()->Slider()->setValue(35);

    // Reset has to undo both the tone and the degree of 35, and disable the degree controls again.
    Press(dialog.ResetButton());
    EXPECT_TRUE(dialog.NoneButton()->isChecked());
    EXPECT_FALSE(dialog.DegreeGroup()->Slider()->isEnabled());
    EXPECT_EQ(dialog.DegreeGroup()->Slider()->value(), 0);

    dialog.MonochromeButton()->click();
    dialog.DegreeGroup()->Slider()->setValue(-25);
    // Choosing none after setting -25 drops the tone but not the number, so OK writes tone 0 with
    // degree -25.
    dialog.NoneButton()->click();
    Press(dialog.OkButton());
    int tone = -1;
    std::int16_t degree = 0;
    target->GetSepiaMono(&tone, &degree);
    EXPECT_EQ(tone, 0);
    EXPECT_EQ(degree, -25) << "kind none keeps the slider's degree";
}

TEST_F(RetouchDialogFixture, ARadioClickWithABadDegreePutsTheKeptValuesBack)
{
    CFLAbstractTracker* target = MakeTargets(1)[0];
    target->SetSepiaMono(kToneMonochrome, 30);
    CFLDlgSepiaMonochrome dialog(nullptr);
    dialog.SetTargetImages({target});
    dialog.show();
    EXPECT_TRUE(dialog.MonochromeButton()->isChecked());
    // Typed through "-3" and "-30" to "-300", the last of which the slider holds at -100. That
    // held number is the kept value, so the refused click puts -100 into the box, not the 30 the
    // photo came with, and returns the choice to monochrome.
    Type(dialog.DegreeGroup(), QStringLiteral("-300"));
    dialog.SepiaButton()->click();
    EXPECT_TRUE(messages_.Showed(20044));
    EXPECT_TRUE(dialog.MonochromeButton()->isChecked());
    EXPECT_EQ(dialog.DegreeGroup()->Edit()->Text(), QStringLiteral("-100"));
}

TEST_F(RetouchDialogFixture, SoftEdgeIsPreviewedInProportionToThePreviewWidth)
{
    const std::string path = WritePicture(QStringLiteral("wide.png"), Filled(2000, 100, QColor(90, 90, 90)));
    frames_.push_back(MakePhotoFrame(FlRect{1000, 4000, 5000, 1000}, path));
    CFLTrackerPhotoFrame* target = frames_.back().get();
    ASSERT_EQ(target->RebuildImage(kLoadForOutput, nullptr, kRebuildAll), 1);
    // Set after the rebuild, so the full-size build has no soft edge to log and the single call
    // counted below is the dialog's.
    target->SetSoftEdge(50);

    CFLDlgSoftEdge dialog(nullptr);
    dialog.SetTargetImages({target});
    dialog.show();
    EXPECT_EQ(dialog.SoftnessGroup()->Slider()->value(), 50);
    ASSERT_EQ(CallsOf(filterCalls_, "SoftEdge"), 1);
    // The preview is a fifth of the picture's width, so the edge shrinks alike: 50 * 400 / 2000 =
    // 10, and the 25 set below becomes 5.
    EXPECT_EQ(filterCalls_[0].values[0], 10) << "50 at 2000 px is 10 at 400 px";
    filterCalls_.clear();
    dialog.SoftnessGroup()->Slider()->setValue(25);
    ASSERT_EQ(filterCalls_.size(), 1u);
    EXPECT_EQ(filterCalls_[0].values[0], 5);
}

TEST_F(RetouchDialogFixture, ColourBalanceShowsTheSameLookInBothPanesAtFirst)
{
    CFLAbstractTracker* target = MakeTargets(1)[0];
    target->SetColorBalance(30, 0, 0);
    CFLDlgTranslateColor dialog(nullptr);
    dialog.SetTargetImages({target});
    dialog.show();
    EXPECT_EQ(dialog.RedGroup()->Slider()->value(), 30);
    EXPECT_EQ(dialog.ResetButton()->text(), QStringLiteral("R&eset"));
    // The single run's result goes to both panes, which is why they are equal at first.
    ASSERT_EQ(CallsOf(filterCalls_, "ColourBalance"), 1) << "the source is built without the balance";
    const QImage before = PaneImage(dialog.BeforePane());
    EXPECT_FALSE(before.isNull());
    EXPECT_EQ(PaneImage(dialog.AfterPane()), before);

    dialog.GreenGroup()->Slider()->setValue(-10);
    ASSERT_EQ(CallsOf(filterCalls_, "ColourBalance"), 2);
    // The first call had red 30 alone, the last has green -10 with it. Only the after pane
    // follows; the before pane keeps the look the photo came with.
    EXPECT_NE(filterCalls_.back().values, filterCalls_.front().values);
    EXPECT_EQ(PaneImage(dialog.BeforePane()), before);
    Press(dialog.OkButton());
    // Starts from zeros, so the comparison also catches a write to brightness, tone or softness,
    // not just a wrong balance.
    RetouchValues expected;
    expected.red = 30;
    expected.green = -10;
    EXPECT_EQ(RetouchValues::Of(*target), expected);
}

TEST_F(RetouchDialogFixture, APhotoWhoseFileIsGoneOpensWithEmptyPanesAndOkChangesNothing)
{
    frames_.push_back(MakePhotoFrame(FlRect{1000, 4000, 5000, 1000}, dir_.filePath("gone.jpg").toStdString()));
    CFLAbstractTracker* target = frames_.back().get();
    // Values other than 0, so a dialog that wrote its defaults on OK would be caught.
    target->SetBrightnessContrast(12, -7);
    for (const auto& make : {Make<CFLDlgBrightnessContorast>(), Make<CFLDlgSepiaMonochrome>(),
                             Make<CFLDlgSoftEdge>(), Make<CFLDlgTranslateColor>()}) {
        // Taken anew for each dialog, as all four work on the same frame in turn and each is
        // judged by its own effect.
        const RetouchValues was = RetouchValues::Of(*target);
        std::unique_ptr<CFLDlgRetouchBase> dialog = make();
        dialog->SetTargetImages({target});
        dialog->show();
        EXPECT_TRUE(PaneImage(dialog->BeforePane()).isNull());
        EXPECT_TRUE(PaneImage(dialog->AfterPane()).isNull());
        Press(dialog->OkButton());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(RetouchValues::Of(*target), was);
    }
}

}  // namespace
