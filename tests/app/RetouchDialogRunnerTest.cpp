/*
 * Drives the retouch dialogs through the runner, with a callback in place of the user. A command
 * gets only its targets and a controller, and finds the runner through RetouchDialogLauncher,
 * where the runner is registered while it lives. The callback then works the dialog's widgets, and
 * the tests check the result code, the targets' values and undo.
 */
#include "app/view/RetouchDialogRunner.h"
#include "dialogs/retouch/CFLDlgBrightnessContorast.h"
#include "dialogs/retouch/CFLDlgCrop.h"
#include "dialogs/retouch/CFLDlgSepiaMonochrome.h"
#include "dialogs/retouch/CFLDlgSoftEdge.h"
#include "dialogs/retouch/CFLDlgTranslateColor.h"
#include "model/CmdResult.h"
#include "model/commands/CFLCmdRetouchBrightnessContrast.h"
#include "model/commands/CFLCmdRetouchCropCut.h"

#include "dialogs/RetouchDialogFixture.h"

#include <functional>

namespace {

using Dialog = RetouchDialogLauncher::Dialog;

class RetouchDialogRunnerTest : public RetouchDialogFixture {
protected:
    // The brightness group of the dialog the runner was given.
    static RetouchValueGroup* Brightness(CFLDlgRetouchBase& dialog)
    {
        // The cast is unchecked, so this may be called only while a brightness and contrast dialog
        // is being run.
        return static_cast<CFLDlgBrightnessContorast&>(dialog).BrightnessGroup();
    }

    RetouchDialogRunner runner_{nullptr, nullptr};
};

TEST_F(RetouchDialogRunnerTest, AnAppliedDialogIsOneUndoStep)
{
    std::vector<CFLAbstractTracker*> targets = MakeTargets(2);
    runner_.SetDialogRunner([](CFLDlgRetouchBase& dialog) {
        dialog.show();
        Brightness(dialog)->Slider()->setValue(40);
        // Ticked so that 40 reaches both targets, not just the one the dialog shows.
        dialog.ApplyToAllBox()->setChecked(true);
        Press(dialog.OkButton());
    });
    CFLCmdRetouchBrightnessContrast command(&targets);
    controller_->BindCommand(command);
    ASSERT_EQ(command.Execute(), kCmdOk);
    for (CFLAbstractTracker* target : targets)
        EXPECT_EQ(RetouchValues::Of(*target).brightness, 40);

    // One Undo must bring both targets back to default values, which shows that the dialog left a
    // single step.
    ASSERT_EQ(command.Undo(), kCmdOk);
    for (CFLAbstractTracker* target : targets)
        EXPECT_EQ(RetouchValues::Of(*target), RetouchValues{});
    ASSERT_EQ(command.Redo(), kCmdOk);
    EXPECT_EQ(RetouchValues::Of(*targets[1]).brightness, 40);
}

TEST_F(RetouchDialogRunnerTest, ARefusedValueWritesNothingAndRecordsNothing)
{
    std::vector<CFLAbstractTracker*> targets = MakeTargets(1);
    bool wasOpenAfterOk = false;
    runner_.SetDialogRunner([&](CFLDlgRetouchBase& dialog) {
        dialog.show();
        Type(Brightness(dialog), QStringLiteral("-150"));
        Press(dialog.OkButton());
        // Read between OK and Cancel: -150 is refused with a message and the dialog stays open, so
        // it takes Cancel to end it and Execute reports kCmdNotApplicable.
        wasOpenAfterOk = dialog.isVisible();
        Press(dialog.CancelButton());
    });
    CFLCmdRetouchBrightnessContrast command(&targets);
    controller_->BindCommand(command);
    EXPECT_EQ(command.Execute(), kCmdNotApplicable);
    EXPECT_TRUE(wasOpenAfterOk);
    EXPECT_TRUE(messages_.Showed(20044));
    EXPECT_EQ(RetouchValues::Of(*targets[0]), RetouchValues{});
}

TEST_F(RetouchDialogRunnerTest, AKindWithoutDialogOpensNothing)
{
    std::vector<CFLAbstractTracker*> targets = MakeTargets(1);
    int runs = 0;
    runner_.SetDialogRunner([&](CFLDlgRetouchBase&) { ++runs; });
    // A null factory leaves kCrop without a dialog. The second call below has a dialog kind but no
    // targets; both return false before the callback runs, so runs stays 0.
    runner_.SetDialogFactory(Dialog::kCrop, nullptr);
    EXPECT_FALSE(runner_.RunDialog(Dialog::kCrop, targets));
    EXPECT_FALSE(runner_.RunDialog(Dialog::kBrightnessContrast, {}));
    EXPECT_EQ(runs, 0);
}

TEST_F(RetouchDialogRunnerTest, EachKindOpensItsOwnDialog)
{
    const std::vector<CFLAbstractTracker*> targets = MakeTargets(1);
    const struct {
        Dialog kind;
        std::function<bool(CFLDlgRetouchBase*)> is;
    } rows[] = {
        {Dialog::kBrightnessContrast, [](CFLDlgRetouchBase* d) { return dynamic_cast<CFLDlgBrightnessContorast*>(d); }},
        {Dialog::kCrop, [](CFLDlgRetouchBase* d) { return dynamic_cast<CFLDlgCrop*>(d); }},
        {Dialog::kSepiaMonochrome, [](CFLDlgRetouchBase* d) { return dynamic_cast<CFLDlgSepiaMonochrome*>(d); }},
        {Dialog::kSoftEdge, [](CFLDlgRetouchBase* d) { return dynamic_cast<CFLDlgSoftEdge*>(d); }},
        {Dialog::kTranslateColor, [](CFLDlgRetouchBase* d) { return dynamic_cast<CFLDlgTranslateColor*>(d); }},
    };
    for (const auto& row : rows) {
        // Every row cancels, so RunDialog returns false in any case; this flag is what proves that
        // a dialog of the right type opened on the first target.
        bool right = false;
        runner_.SetDialogRunner([&](CFLDlgRetouchBase& dialog) {
            right = row.is(&dialog) && dialog.CurrentTarget() == targets[0];
            dialog.reject();
        });
        EXPECT_FALSE(runner_.RunDialog(row.kind, targets)) << "cancelled";
        EXPECT_TRUE(right) << static_cast<int>(row.kind);
    }
}

// A plain TEST, since the fixture's runner_ would be a second runner alive beside this one. The
// inner block ends the runner's life before the launcher is expected to be null.
TEST(RetouchDialogRunner, IsTheLauncherWhileItLives)
{
    {
        const RetouchDialogRunner runner(nullptr, nullptr);
        EXPECT_EQ(RetouchDialogLauncher::Get(), &runner);
    }
    EXPECT_EQ(RetouchDialogLauncher::Get(), nullptr);
}

}  // namespace
