/*
 * Runs the retouch commands for brightness, crop and cut-out, sepia, soft edge and colour balance
 * through their dialogs, and checks the frames and the undo history after each step. A table
 * supplies, for every adjustment, the command, the edit its dialog makes and a reader that turns
 * the frame's state into numbers, so that the same test body serves all five. The tests install a
 * callback in the recording view, run the command on a shared selection, then undo and redo
 * through the controller and compare the numbers. The last test drives one crop command directly,
 * without the history, and looks at the picture's pixels instead.
 */
#include "model/commands/CFLCmdRetouchBrightnessContrast.h"
#include "model/commands/CFLCmdRetouchCropCut.h"
#include "model/commands/CFLCmdRetouchSepiaMono.h"
#include "model/commands/CFLCmdRetouchSoftEdge.h"
#include "model/commands/CFLCmdRetouchTranslateColor.h"
#include "model/trackers/RebuildFlags.h"

#include "ImageFrameFixture.h"
#include "ItemCommandsFixture.h"

#include <functional>
#include <string>

namespace {

// A photo frame whose brightness can be made to refuse new values.
class RefusingPhotoFrame : public CFLTrackerPhotoFrame {
public:
    using CFLTrackerPhotoFrame::CFLTrackerPhotoFrame;
    // While refuse is set this returns 0 without calling the base, so the stored values stay put.
    // It overrides a virtual of the tracker, so calls through a CFLAbstractTracker pointer are
    // refused too.
    int SetBrightnessContrast(std::int16_t brightness, std::int16_t contrast) override
    {
        return refuse ? 0 : CFLTrackerPhotoFrame::SetBrightnessContrast(brightness, contrast);
    }
    int RebuildShadow() override
    {
        // Counted before passing on, so a rebuild is recorded whatever the base returns.
        ++shadowRebuilds;
        return CFLTrackerPhotoFrame::RebuildShadow();
    }
    bool refuse = false;
    int shadowRebuilds = 0;
};

using Targets = std::vector<CFLAbstractTracker*>;

// One adjustment: the command, what the dialog changes, and the values read
// back from a tracker.
struct Adjustment {
    // Must equal the name the view records in dialogsRun; the shadow test also picks out the crop
    // by this text.
    std::string dialog;
    std::function<std::unique_ptr<CFLAbstractCommand>(const Targets*)> make;
    // Has to move the photo frame away from its starting values, or the check that after differs
    // from before stops the test.
    std::function<void(CFLAbstractTracker*)> change;
    // Gives numbers only, so that states of different adjustments can be compared as plain
    // vectors.
    std::function<std::vector<double>(const CFLAbstractTracker*)> read;
};

std::vector<Adjustment> Adjustments()
{
    // Brightness has to stay first: the refused restore test takes front(), and RefusingPhotoFrame
    // can refuse no other setter.
    return {
        {"RunBrightnessContrastDialog",
         [](const Targets* t) { return std::make_unique<CFLCmdRetouchBrightnessContrast>(t); },
         [](CFLAbstractTracker* t) { t->SetBrightnessContrast(30, -20); },
         [](const CFLAbstractTracker* t) {
             std::int16_t b = 0;
             std::int16_t c = 0;
             t->GetBrightnessContrast(&b, &c);
             return std::vector<double>{double(b), double(c)};
         }},
        {"RunCropDialog", [](const Targets* t) { return std::make_unique<CFLCmdRetouchCropCut>(t); },
         [](CFLAbstractTracker* t) {
             t->SetCropRect(CropAttr{0.1, 0.2, 0.8, 0.9});
             t->SetCutOut("/shapes/heart.dsf", 3);
         },
         [](const CFLAbstractTracker* t) {
             CropAttr crop;
             CutOutAttr cut;
             t->GetCropRect(&crop);
             t->GetCutOut(&cut);
             // The path enters as its length, since the vector holds doubles. After the change
             // above the result is 0.1, 0.2, 0.8, 0.9, 17, 3, where 17 is the length of
             // "/shapes/heart.dsf".
             return std::vector<double>{crop.left, crop.top, crop.right, crop.bottom, double(cut.path.size()),
                                        double(cut.idxDecoFrm)};
         }},
        {"RunSepiaMonochromeDialog", [](const Targets* t) { return std::make_unique<CFLCmdRetouchSepiaMono>(t); },
         [](CFLAbstractTracker* t) { t->SetSepiaMono(1, 70); },
         [](const CFLAbstractTracker* t) {
             int type = 0;
             std::int16_t value = 0;
             t->GetSepiaMono(&type, &value);
             return std::vector<double>{double(type), double(value)};
         }},
        {"RunSoftEdgeDialog", [](const Targets* t) { return std::make_unique<CFLCmdRetouchSoftEdge>(t); },
         [](CFLAbstractTracker* t) { t->SetSoftEdge(12); },
         [](const CFLAbstractTracker* t) {
             std::int16_t value = 0;
             t->GetSoftEdge(&value);
             return std::vector<double>{double(value)};
         }},
        {"RunTranslateColorDialog", [](const Targets* t) { return std::make_unique<CFLCmdRetouchTranslateColor>(t); },
         [](CFLAbstractTracker* t) { t->SetColorBalance(10, -10, 5); },
         [](const CFLAbstractTracker* t) {
             std::int16_t r = 0;
             std::int16_t g = 0;
             std::int16_t b = 0;
             t->GetColorBalance(&r, &g, &b);
             return std::vector<double>{double(r), double(g), double(b)};
         }},
    };
}

class RetouchCommandsTest : public ItemCommandsFixture {
protected:
    void SetUp() override
    {
        ItemCommandsFixture::SetUp();
        // Built by hand because the tests need this subclass; it is given a photo item so that it
        // is a dialog target like the first frame.
        auto refusing = std::make_unique<RefusingPhotoFrame>(6000, 1000, 9000, 4000);
        refusing->SetItem(std::make_unique<CFLItemPhoto>(nullptr, "photo-1"));
        OwnedTrackers start;
        start.push_back(NewPhoto({1000, 1000, 5000, 4000}));
        start.push_back(std::move(refusing));
        start.push_back(NewText({1000, 5000, 5000, 6000}));
        const ItemArray made = Add(std::move(start));
        photo_ = made[0];
        // The cast holds only because the refusing frame was pushed second and Add returns the
        // trackers in that order. Keep the pushes and these indices in step.
        refusing_ = static_cast<RefusingPhotoFrame*>(made[1]);
        text_ = made[2];
        // The photo frame must come before the refusing one: the refused restore test needs a
        // target that has already been restored when the refusal comes. The text frame is included
        // to show that the commands filter their targets.
        selection_ = {photo_, refusing_, text_};
    }

    CFLAbstractTracker* photo_ = nullptr;
    RefusingPhotoFrame* refusing_ = nullptr;
    CFLAbstractTracker* text_ = nullptr;
    Targets selection_;
};

TEST_F(RetouchCommandsTest, EachDialogAppliedIsOneStepThatUndoAndRedoRestore)
{
    for (const Adjustment& a : Adjustments()) {
        SCOPED_TRACE(a.dialog);
        // Read from the first frame only, yet compared with both after the undo. That works
        // because both photo frames start with equal values for every adjustment.
        const std::vector<double> before = a.read(photo_);
        // The callback holds a reference to the current table entry, so it is installed anew in
        // each round before the command runs.
        view_.dialog = [&a](const Targets& targets) {
            for (CFLAbstractTracker* t : targets)
                a.change(t);
            return true;
        };
        // Taken anew in each round, so the check is for exactly one more step whatever earlier
        // rounds left in the history.
        const int undoable = controller_->GetUndoCount();
        ASSERT_EQ(Run(a.make(&selection_)), kCmdOk);
        EXPECT_EQ(view_.dialogsRun.back(), a.dialog);
        EXPECT_EQ(view_.dialogTargets, (Targets{photo_, refusing_})) << "the text frame is no target";
        EXPECT_EQ(controller_->GetUndoCount(), undoable + 1);
        const std::vector<double> after = a.read(photo_);
        ASSERT_NE(after, before);

        ASSERT_EQ(controller_->Undo(), kCmdOk);
        EXPECT_EQ(a.read(photo_), before);
        EXPECT_EQ(a.read(refusing_), before);
        ASSERT_EQ(controller_->Redo(), kCmdOk);
        EXPECT_EQ(a.read(photo_), after);
        // Leaves the frames at their starting values, so that the next adjustment begins from the
        // same state.
        ASSERT_EQ(controller_->Undo(), kCmdOk);
    }
}

TEST_F(RetouchCommandsTest, ACancelledDialogChangesAndRecordsNothing)
{
    for (const Adjustment& a : Adjustments()) {
        SCOPED_TRACE(a.dialog);
        const std::vector<double> before = a.read(photo_);
        // Returning false is how the dialog reports a cancel; the command then has to answer
        // kCmdNotApplicable rather than an error or kCmdOk.
        view_.dialog = [](const Targets&) { return false; };
        const int undoable = controller_->GetUndoCount();
        EXPECT_EQ(Run(a.make(&selection_)), kCmdNotApplicable);
        EXPECT_EQ(controller_->GetUndoCount(), undoable);
        EXPECT_EQ(a.read(photo_), before);
    }
}

TEST_F(RetouchCommandsTest, OnlyACropOrCutOutRebuildsTheShadowItChanged)
{
    // The frame needs a visible shadow first, as the test is about rebuilding one that is shown.
    ShadowAttr shown = DefaultShadowAttr;
    shown.dropShadow = 1;
    refusing_->SetShadow(shown, false);
    ShadowAttr shadow;
    ASSERT_EQ(refusing_->GetShadow(&shadow, nullptr), 1);
    for (const Adjustment& a : Adjustments()) {
        SCOPED_TRACE(a.dialog);
        view_.dialog = [&a](const Targets& targets) {
            for (CFLAbstractTracker* t : targets)
                a.change(t);
            return true;
        };
        // Cleared after the shadow is set and before each command, so that only this command and
        // its undo are counted. For the crop that makes 1 + 1 = 2 and for the other adjustments 0.
        refusing_->shadowRebuilds = 0;
        ASSERT_EQ(Run(a.make(&selection_)), kCmdOk);
        ASSERT_EQ(controller_->Undo(), kCmdOk);
        EXPECT_EQ(refusing_->shadowRebuilds, a.dialog == "RunCropDialog" ? 2 : 0) << "after the dialog and the undo";
    }
}

TEST_F(RetouchCommandsTest, AnEmptyFramesCropRecordRestoresOnlyItsCutOut)
{
    // The false argument yields a frame without a picture, which the kind check on the next line
    // confirms before the test relies on it.
    CFLAbstractTracker* empty = Add(NewPhoto({1000, 7000, 3000, 9000}, false));
    ASSERT_EQ(empty->GetItemKind(), kItemEmptyPhotoFrame);
    Targets targets{empty};
    view_.dialog = [](const Targets& t) {
        t.front()->SetCutOut("/shapes/star.dsf", 2);
        return true;
    };
    ASSERT_EQ(Run(std::make_unique<CFLCmdRetouchCropCut>(&targets)), kCmdOk);
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    CutOutAttr cut;
    ASSERT_EQ(empty->GetCutOut(&cut), 1);
    // The frame had no cut-out before the dialog, so undo has to bring back an empty path, and
    // redo the star.
    EXPECT_TRUE(cut.path.empty());
    ASSERT_EQ(controller_->Redo(), kCmdOk);
    ASSERT_EQ(empty->GetCutOut(&cut), 1);
    EXPECT_EQ(cut.path, "/shapes/star.dsf");
}

TEST_F(RetouchCommandsTest, ARefusedRestoreLeavesEveryTargetAndTheHistoryAsTheyWere)
{
    // Copied, not bound by reference: the vector returned by Adjustments() is gone at the end of
    // this statement.
    const Adjustment brightness = Adjustments().front();
    view_.dialog = [&brightness](const Targets& targets) {
        for (CFLAbstractTracker* t : targets)
            brightness.change(t);
        return true;
    };
    ASSERT_EQ(Run(brightness.make(&selection_)), kCmdOk);
    const std::vector<double> applied = brightness.read(photo_);
    const int undoable = controller_->GetUndoCount();
    // Set only after the command has run, so the dialog's own change goes through and the refusal
    // hits the restore. Undo puts the first frame back to 0, 0, meets the refusal at the second,
    // and must return the first to 30, -20.
    refusing_->refuse = true;
    EXPECT_NE(controller_->Undo(), kCmdOk);
    EXPECT_EQ(brightness.read(photo_), applied) << "the first target, restored, is put back";
    EXPECT_EQ(brightness.read(refusing_), applied);
    EXPECT_EQ(controller_->GetUndoCount(), undoable) << "the step stays done";
    refusing_->refuse = false;
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(brightness.read(photo_), (std::vector<double>{0, 0}));
    // The same in the other direction: redo fails at the second frame, so the first must end at 0,
    // 0 and not at 30, -20.
    refusing_->refuse = true;
    EXPECT_NE(controller_->Redo(), kCmdOk);
    EXPECT_EQ(brightness.read(photo_), (std::vector<double>{0, 0}));
}

// The crop dialog over a real picture: the pixels show each state.
class CropDialogView : public RecordingViewProxy {
public:
    // Keeps the left half at full height, so a picture 40 pixels wide comes out 20 wide.
    bool RunCropDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch*) override
    {
        for (CFLAbstractTracker* t : targets)
            t->SetCropRect(CropAttr{0.0, 0.0, 0.5, 1.0});
        return true;
    }
};

class RetouchPixelsTest : public ImageFrameFixture {
protected:
    CropDialogView dialogs_;
};

TEST_F(RetouchPixelsTest, ACropAppliedUndoneAndRedoneShowsInThePicture)
{
    // Two stripes of 20 pixels make a 40 by 20 picture, and the frame of 400 by 200 has the same
    // proportions.
    const std::string path = WritePicture("stripes.png", Stripes({{20, Qt::red}, {20, Qt::blue}}, 20));
    std::unique_ptr<CFLTrackerPhotoFrame> frame = MakePhotoFrame({0, 0, 400, 200}, path);
    dialogs_.imagePath = path;
    controller_->SetViewProxy(&dialogs_);
    // Loads the pixels before the command runs, so that the width of 40 is known to be the
    // uncropped state.
    ASSERT_EQ(frame->RebuildImage(kLoadForScreen, nullptr, kRebuildAll), 1);
    ASSERT_EQ(PixelsOf(*frame).width(), 40);
    Targets targets{frame.get()};
    CFLCmdRetouchCropCut command(&targets);
    // The command is executed here directly instead of through Run, so it has to be bound to the
    // controller first.
    controller_->BindCommand(command);
    ASSERT_EQ(command.Execute(), kCmdOk);
    EXPECT_EQ(PixelsOf(*frame).width(), 20);
    // Column 19 is the last one left after the crop; red there shows that the cut falls exactly
    // between the stripes.
    EXPECT_EQ(PixelsOf(*frame).pixelColor(19, 5), QColor(Qt::red)) << "the blue half is cut away";
    ASSERT_EQ(command.Undo(), kCmdOk);
    EXPECT_EQ(PixelsOf(*frame).width(), 40);
    EXPECT_EQ(PixelsOf(*frame).pixelColor(39, 5), QColor(Qt::blue));
    ASSERT_EQ(command.Redo(), kCmdOk);
    EXPECT_EQ(PixelsOf(*frame).width(), 20);
    // Puts the fixture's own view back, because dialogs_ belongs to the derived class and is
    // destroyed before the base fixture's members.
    controller_->SetViewProxy(&view_);
}

}  // namespace
