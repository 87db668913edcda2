/*
 * Exercises the commands that put another picture into a frame, exchange photos between frames,
 * and tie photo frames to a layout frame. Tests either send a command through the controller's
 * history with Run, then use Undo and Redo, or keep it in hand with Bound to call and destroy it
 * themselves. An item belongs to its frame while shown and to the command while not, so the tests
 * follow raw pointers, the item's tracker and the adapter's use counts. The later part makes
 * single steps throw std::bad_alloc and expects the frame to look as it did before the call.
 */
#include "model/commands/CFLCmdAssociateLtFrm.h"
#include "model/commands/CFLCmdExchangePhotoItem.h"
#include "model/commands/CFLCmdReplaceClipart.h"
#include "model/commands/CFLCmdReplacePhoto.h"
#include "model/ImageInsertRecord.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/ItemImaging.h"
#include "platform/gfx/Bitmap.h"
#include "view/imaging/ItemImagingService.h"
#include "view/trackers/CFLTrackerClipartFrame.h"

#include "ItemCommandsFixture.h"

#include <QImage>
#include <QTemporaryDir>

#include <optional>
#include <set>
#include <string>

namespace {

class ReplaceCommandsTest : public ItemCommandsFixture {
protected:
    void SetUp() override
    {
        ItemCommandsFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        ItemImaging::Register(&imaging_);
    }

    void TearDown() override
    {
        // The registered service is a member, so the pointer must be gone before the fixture is.
        ItemImaging::Register(nullptr);
        ItemCommandsFixture::TearDown();
    }

    // A PNG of the size in pixels at 254 dpi (a pixel is 10 page units);
    // its full path.
    std::string WritePicture(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // 10000 dots per metre are 254 dpi, so a picture of 40 by 30 pixels measures 400 by 300
        // page units.
        image.setDotsPerMeterX(10000);
        image.setDotsPerMeterY(10000);
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path.toStdString();
    }

    static std::shared_ptr<gfx::Bitmap> Load(const std::string& path)
    {
        return std::shared_ptr<gfx::Bitmap>(gfx::Bitmap::FromFile(path));
    }

    // A new photo as the page's builders hand it to the command, and the
    // adapter finding its file at `path`.
    std::unique_ptr<CFLItemPhoto> NewPhotoItem(const std::string& path)
    {
        // The adapter holds a single path, so the latest call wins. Tests that want the rebuild to
        // fail overwrite it after this call.
        view_.imagePath = path;
        return std::make_unique<CFLItemPhoto>(Load(path), "photo-new");
    }

    static CFLAbstractItem* ItemOf(const CFLAbstractTracker* tracker)
    {
        // Preset to null, which is what the tests expect to read for an empty frame.
        CFLAbstractItem* item = nullptr;
        tracker->GetItem(&item);
        return item;
    }

    static std::u16string CaptionOf(const CFLAbstractTracker* frame)
    {
        CFLString* text = nullptr;
        CFLAbstractTracker* caption = frame->GetLinkedTracker();
        // A frame without a caption must not look like one whose caption is empty, which the
        // exchange test expects for an empty frame.
        if (!caption || caption->GetText(&text) != kCmdOk || !text)
            return u"<none>";
        return text->Text();
    }

    CFLAbstractTracker* AddClipartFrame(const FlRect& r, const std::string& path)
    {
        auto frame = std::make_unique<CFLTrackerClipartFrame>(r.left, r.top, r.right, r.bottom);
        // The item goes in before the page takes the frame, so the frame is never on the page
        // empty.
        frame->SetItem(std::make_unique<CFLItemClipart>(Load(path), path.c_str()));
        return Add(std::move(frame));
    }

    QTemporaryDir dir_;
    ItemImagingService imaging_;
};

TEST_F(ReplaceCommandsTest, APhotoGoesIntoAnEmptyFrameAndUndoAndRedoEmptyAndFillItWithItsUse)
{
    CFLAbstractTracker* frame = Add(NewPhoto({1000, 1000, 5000, 4000}, false));
    std::unique_ptr<CFLItemPhoto> photo = NewPhotoItem(WritePicture("a.png", 40, 30));
    // Ownership passes to the command and then to the frame; the raw pointer serves to recognise
    // the item afterwards.
    CFLItemPhoto* raw = photo.get();
    ASSERT_EQ(Run(std::make_unique<CFLCmdReplacePhoto>(std::move(photo), frame)), kCmdOk);
    EXPECT_EQ(ItemOf(frame), raw);
    EXPECT_EQ(raw->GetTracker(), frame);
    EXPECT_EQ(view_.uses[raw], 1);

    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(ItemOf(frame), nullptr);
    // The item is still alive here: the command has taken it back for a later Redo.
    EXPECT_EQ(raw->GetTracker(), nullptr);
    EXPECT_EQ(view_.uses[raw], 0);
    ASSERT_EQ(controller_->Redo(), kCmdOk);
    EXPECT_EQ(ItemOf(frame), raw);
    EXPECT_EQ(view_.uses[raw], 1);
}

TEST_F(ReplaceCommandsTest, WithAutomaticRotationAPhotoLyingAcrossItsFrameIsTurned)
{
    struct Case {
        const char* name;
        bool autoRotate;
        FlRect frame;
        int width, height;
        int rotation;
    };
    // A picture is turned by -90 only if one of picture and frame is upright and the other lies
    // flat. A 20 by 40 picture in a 4000 by 2000 frame is turned; a 30 by 30 one has no
    // orientation and stays.
    const Case cases[] = {
        {"portrait into landscape", true, {1000, 1000, 5000, 3000}, 20, 40, -90},
        {"landscape into portrait", true, {1000, 1000, 3000, 5000}, 40, 20, -90},
        {"same orientation", true, {1000, 1000, 5000, 3000}, 40, 20, 0},
        {"square picture", true, {1000, 1000, 5000, 3000}, 30, 30, 0},
        {"rotation off", false, {1000, 1000, 5000, 3000}, 20, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view_.autoRotate = c.autoRotate;
        CFLAbstractTracker* frame = Add(NewPhoto(c.frame, false));
        std::unique_ptr<CFLItemPhoto> photo = NewPhotoItem(WritePicture("turn.png", c.width, c.height));
        CFLItemPhoto* raw = photo.get();
        ASSERT_EQ(Run(std::make_unique<CFLCmdReplacePhoto>(std::move(photo), frame)), kCmdOk);
        // Preset to a value no case expects, so an answer that was not written would show.
        int rotation = 1;
        raw->GetRotation(&rotation);
        EXPECT_EQ(rotation, c.rotation);
    }
}

TEST_F(ReplaceCommandsTest, KindMismatchesAnswerWrongKindAndChangeNothing)
{
    const std::string picture = WritePicture("clip.png", 20, 20);
    CFLAbstractTracker* clipFrame = AddClipartFrame({1000, 1000, 3000, 3000}, picture);
    CFLAbstractTracker* photoFrame = Add(NewPhoto({4000, 1000, 6000, 3000}));
    CFLAbstractItem* clip = ItemOf(clipFrame);
    CFLAbstractItem* photo = ItemOf(photoFrame);

    EXPECT_EQ(Bound(std::make_unique<CFLCmdReplacePhoto>(NewPhotoItem(picture), clipFrame))->Execute(),
              kCmdWrongItemKind);
    // Run without Bound, so the mismatch has to be found before the command needs anything that
    // Bound supplies.
    EXPECT_EQ(std::make_unique<CFLCmdReplaceClipart>(std::make_unique<CFLItemClipart>(Load(picture), "c.png"),
                                                     photoFrame)
                  ->Execute(),
              kCmdWrongItemKind);
    EXPECT_EQ(ItemOf(clipFrame), clip);
    EXPECT_EQ(ItemOf(photoFrame), photo);
    EXPECT_EQ(photo->GetTracker(), photoFrame);
    // A release before the kind check would have taken the count below zero.
    EXPECT_EQ(view_.uses[static_cast<CFLItemPhoto*>(photo)], 0) << "no use released before the checks";
}

TEST_F(ReplaceCommandsTest, APhotoThatCannotBeRebuiltLeavesTheOldItemInPlace)
{
    CFLAbstractTracker* frame = Add(NewPhoto({1000, 1000, 5000, 4000}));
    CFLItemPhoto* old = PhotoOf(frame);
    // Set by hand, as the frame was not filled by a command. A use that is released and not added
    // again would leave 0.
    view_.uses[old] = 1;
    std::unique_ptr<CFLItemPhoto> photo = NewPhotoItem(WritePicture("gone.png", 40, 30));
    // Has to follow NewPhotoItem, which just pointed the adapter at the existing file.
    view_.imagePath = dir_.filePath("missing.png").toStdString();
    const int undoable = controller_->GetUndoCount();
    EXPECT_EQ(Run(std::make_unique<CFLCmdReplacePhoto>(std::move(photo), frame)), kCmdNotApplicable);
    EXPECT_EQ(ItemOf(frame), old);
    EXPECT_EQ(old->GetTracker(), frame);
    EXPECT_EQ(view_.uses[old], 1);
    // A command that fails must not become an undo step.
    EXPECT_EQ(controller_->GetUndoCount(), undoable);
}

TEST_F(ReplaceCommandsTest, ClipArtKeepsTheFramesAreaAndCentreInItsOwnProportionsAndUndoRestoresTheFrame)
{
    CFLAbstractTracker* frame = AddClipartFrame({1000, 1000, 1100, 1400}, WritePicture("old.png", 10, 40));
    ASSERT_EQ(frame->SetTransparency(30), 1);
    ASSERT_EQ(frame->SetCutOut("heart.png", 2), 1);
    ShadowAttr shadow = DefaultShadowAttr;
    // The shadow is switched on so that both its removal and its return can be seen.
    shadow.dropShadow = 1;
    ASSERT_TRUE(frame->SetShadow(shadow, false));
    CFLAbstractItem* old = ItemOf(frame);
    const std::string square = WritePicture("square.png", 30, 30);
    auto clip = std::make_unique<CFLItemClipart>(Load(square), square.c_str());
    CFLItemClipart* raw = clip.get();

    ASSERT_EQ(Run(std::make_unique<CFLCmdReplaceClipart>(std::move(clip), frame)), kCmdOk);
    FlRect rect;
    frame->GetRect(&rect);
    // The old frame covers 100 by 400, an area of 40000 around (1050, 1200). A square of that area
    // is 200 by 200, which gives 950..1150 by 1100..1300.
    EXPECT_EQ(rect, (FlRect{950, 1100, 1150, 1300}));
    EXPECT_EQ(ItemOf(frame), raw);
    std::int16_t transparency = -1;
    frame->GetTransparency(&transparency);
    // Transparency, cut-out and shadow belong to the old picture's look and are reset with it, not
    // carried over to the new clip art.
    EXPECT_EQ(transparency, 0);
    CutOutAttr cutOut;
    frame->GetCutOut(&cutOut);
    EXPECT_EQ(cutOut, CutOutAttr{});
    EXPECT_EQ(frame->GetShadow(nullptr, nullptr), 0);

    ASSERT_EQ(controller_->Undo(), kCmdOk);
    frame->GetRect(&rect);
    EXPECT_EQ(rect, (FlRect{1000, 1000, 1100, 1400}));
    // The same item object returns, not a copy of it.
    EXPECT_EQ(ItemOf(frame), old);
    frame->GetTransparency(&transparency);
    EXPECT_EQ(transparency, 30);
    frame->GetCutOut(&cutOut);
    EXPECT_EQ(cutOut, (CutOutAttr{"heart.png", 2}));
    ShadowAttr back;
    ASSERT_EQ(frame->GetShadow(&back, nullptr), 1);
    EXPECT_EQ(back, shadow);

    ASSERT_EQ(controller_->Redo(), kCmdOk);
    frame->GetRect(&rect);
    EXPECT_EQ(rect, (FlRect{950, 1100, 1150, 1300}));
}

// A clip-art frame that refuses any rectangle but the one it was made with.
class FixedClipartFrame : public CFLTrackerClipartFrame {
public:
    using CFLTrackerClipartFrame::CFLTrackerClipartFrame;
    int SetRect(int left, int top, int right, int bottom) override
    {
        const FlRect wanted{left, top, right, bottom};
        // The fixed rectangle itself is still accepted, so a command that puts the old rectangle
        // back gets through.
        if (fixed_ && wanted != *fixed_)
            return 0;
        return CFLTrackerClipartFrame::SetRect(left, top, right, bottom);
    }
    // Reads the rectangle back from the frame, so that the later comparison uses the values the
    // frame itself reports.
    void Fix()
    {
        FlRect now;
        GetRect(&now);
        fixed_ = now;
    }

private:
    // Empty until Fix is called; until then any rectangle is passed on.
    std::optional<FlRect> fixed_;
};

TEST_F(ReplaceCommandsTest, AClipArtReplacementThatFailsLeavesTheFrameAsItWas)
{
    const std::string path = WritePicture("old.png", 10, 40);
    auto made = std::make_unique<FixedClipartFrame>(1000, 1000, 1100, 1400);
    made->SetItem(std::make_unique<CFLItemClipart>(Load(path), path.c_str()));
    // Has to be called here, while the pointer still has the derived type; below the frame is
    // known by its base class only.
    made->Fix();
    CFLAbstractTracker* frame = Add(std::move(made));
    ASSERT_EQ(frame->SetTransparency(30), 1);
    ASSERT_EQ(frame->SetCutOut("heart.png", 2), 1);
    ShadowAttr shadow = DefaultShadowAttr;
    shadow.dropShadow = 1;
    ASSERT_TRUE(frame->SetShadow(shadow, false));
    CFLAbstractItem* old = ItemOf(frame);

    const std::string square = WritePicture("square.png", 30, 30);
    const int undoable = controller_->GetUndoCount();
    // The new clip art needs 950..1150 by 1100..1300, which the frame refuses, so the command
    // fails partway and has to put back whatever it changed before.
    EXPECT_EQ(Run(std::make_unique<CFLCmdReplaceClipart>(std::make_unique<CFLItemClipart>(Load(square), "s.png"),
                                                         frame)),
              kCmdNotApplicable);
    EXPECT_EQ(controller_->GetUndoCount(), undoable);
    EXPECT_EQ(ItemOf(frame), old);
    FlRect rect;
    frame->GetRect(&rect);
    EXPECT_EQ(rect, (FlRect{1000, 1000, 1100, 1400}));
    std::int16_t transparency = -1;
    frame->GetTransparency(&transparency);
    EXPECT_EQ(transparency, 30);
    CutOutAttr cutOut;
    frame->GetCutOut(&cutOut);
    EXPECT_EQ(cutOut, (CutOutAttr{"heart.png", 2}));
    ShadowAttr back;
    ASSERT_EQ(frame->GetShadow(&back, nullptr), 1);
    EXPECT_EQ(back, shadow);
}

TEST_F(ReplaceCommandsTest, ExchangingWithAnEmptyFrameMovesThePhotoAndBothCaptionsFollow)
{
    std::unique_ptr<CFLAbstractTracker> full = NewPhoto({1000, 1000, 3000, 3000});
    std::unique_ptr<CFLAbstractTracker> empty = NewPhoto({4000, 1000, 6000, 3000}, false);
    OwnedTrackers owned;
    for (CFLAbstractTracker* frame : {full.get(), empty.get()}) {
        std::unique_ptr<CFLAbstractTracker> caption;
        // Captions are made while the frames are still held here, and all four trackers then go to
        // the page together.
        ASSERT_NE(frame->CreateCaption(&caption), nullptr);
        owned.push_back(std::move(caption));
    }
    // Taken before the moves below, which leave full and empty null.
    CFLAbstractTracker* a = full.get();
    CFLAbstractTracker* b = empty.get();
    owned.push_back(std::move(full));
    owned.push_back(std::move(empty));
    Add(std::move(owned));
    CFLItemPhoto* photo = PhotoOf(a);
    // The adapter gives this name for the photo, and the caption of whichever frame holds the
    // photo is expected to show it.
    view_.imagePath = "strand.jpg";

    ASSERT_EQ(Run(std::make_unique<CFLCmdExchangePhotoItem>(a, b)), kCmdOk);
    EXPECT_EQ(ItemOf(a), nullptr);
    EXPECT_EQ(ItemOf(b), photo);
    EXPECT_EQ(photo->GetTracker(), b);
    // The frame that lost its photo keeps its caption tracker, with empty text instead of none.
    EXPECT_EQ(CaptionOf(a), u"");
    EXPECT_EQ(CaptionOf(b), u"strand.jpg");
    EXPECT_TRUE(view_.uses.empty()) << "the same photo stays on the page";

    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(ItemOf(a), photo);
    EXPECT_EQ(ItemOf(b), nullptr);
    EXPECT_EQ(CaptionOf(a), u"strand.jpg");
    EXPECT_EQ(CaptionOf(b), u"");
}

TEST_F(ReplaceCommandsTest, ACommandFreesTheItemItOwnsOnceWhateverStateItIsDestroyedIn)
{
    // Leaks and double frees show under AddressSanitizer.
    const std::string path = WritePicture("life.png", 40, 30);
    // Each call makes a fresh photo and points the adapter at the good file again. The commands
    // stay out of the history, so the test decides when each one is destroyed.
    const auto replace = [&](CFLAbstractTracker* frame) {
        return Bound(std::make_unique<CFLCmdReplacePhoto>(NewPhotoItem(path), frame));
    };
    CFLAbstractTracker* frame = Add(NewPhoto({1000, 1000, 5000, 4000}));

    replace(frame).reset();  // never run: the new item goes with it
    std::unique_ptr<CFLAbstractCommand> done = replace(frame);
    // Execute swaps the items: from here on the command owns the old one.
    ASSERT_EQ(done->Execute(), kCmdOk);
    CFLAbstractItem* shown = ItemOf(frame);
    done.reset();  // done: the old item goes, the frame keeps the new one
    EXPECT_EQ(ItemOf(frame), shown);

    std::unique_ptr<CFLAbstractCommand> undone = replace(frame);
    ASSERT_EQ(undone->Execute(), kCmdOk);
    ASSERT_EQ(undone->Undo(), kCmdOk);
    undone.reset();  // undone: the new item goes, the frame has its old one back
    EXPECT_EQ(ItemOf(frame), shown);

    std::unique_ptr<CFLAbstractCommand> failed = replace(frame);
    // Set after the command was made, because making it resets the path. Execute then fails and
    // the command still owns the new photo.
    view_.imagePath = dir_.filePath("missing.png").toStdString();
    ASSERT_EQ(failed->Execute(), kCmdNotApplicable);
    failed.reset();
    EXPECT_EQ(ItemOf(frame), shown);

    const std::string clipPath = WritePicture("clip.png", 20, 20);
    CFLAbstractTracker* clipFrame = AddClipartFrame({6000, 1000, 8000, 3000}, clipPath);
    std::unique_ptr<CFLAbstractCommand> clip =
        std::make_unique<CFLCmdReplaceClipart>(std::make_unique<CFLItemClipart>(Load(clipPath), "c.png"), clipFrame);
    ASSERT_EQ(Run(std::move(clip)), kCmdOk);
    // An undone command stays in the history for Redo and owns the new clip art there.
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    // The history drops the undone command when a new step is recorded.
    Add(NewRect({1000, 5000, 2000, 6000}));
}

// Running out of memory at a named step: the armed step throws
// std::bad_alloc once, on its call after `skip` others, so that what takes
// the change back runs normally.
struct AllocationFault {
    void At(const std::string& step)
    {
        // Calls for other steps return before skip is touched, so it counts calls of the armed
        // step only. With skip at 2 the first two calls pass and the third one throws.
        if (step != armed || skip-- > 0)
            return;
        // Disarmed before the throw, so the same step works again while the command takes its
        // changes back.
        armed.clear();
        throw std::bad_alloc();
    }
    // Empty means disarmed. A test that finds it empty afterwards knows that the step was reached
    // and threw.
    std::string armed;
    int skip = 0;
};

// A photo whose picture use fails at the armed step ("add use" or "release use").
class FailingPhoto : public CFLItemPhoto {
public:
    FailingPhoto(std::shared_ptr<gfx::Bitmap> bitmap, const char* id, AllocationFault* fault)
        : CFLItemPhoto(std::move(bitmap), id), fault_(fault)
    {
    }
    int ChangeImageUse(CFLAbstractViewProxy& view, bool add) override
    {
        // Throws before the adapter is called, so a failed change leaves the use count untouched.
        fault_->At(add ? "add use" : "release use");
        return view.ChangeImageUse(this, add);
    }

private:
    AllocationFault* fault_;
};

// A photo frame whose picture, handles or shadow fail at the armed step; the
// shadow fails after the frame let go of the old one, as a real rebuild does.
class FailingPhotoFrame : public CFLTrackerPhotoFrame {
public:
    FailingPhotoFrame(const FlRect& r, AllocationFault* fault)
        : CFLTrackerPhotoFrame(r.left, r.top, r.right, r.bottom), fault_(fault)
    {
    }
    int RebuildImage(int loadMode, FlSize* size, int flags) override
    {
        // Thrown ahead of the base class, so the frame has not yet begun to load the new picture
        // when this fails.
        fault_->At("picture");
        return CFLTrackerPhotoFrame::RebuildImage(loadMode, size, flags);
    }
    void UpdateHandles() override
    {
        fault_->At("handles");
        CFLTrackerPhotoFrame::UpdateHandles();
    }
    int CreateShadow(const ShadowAttr& values, bool withImage) override
    {
        fault_->At("shadow");
        return CFLTrackerPhotoFrame::CreateShadow(values, withImage);
    }

private:
    AllocationFault* fault_;
};

TEST_F(ReplaceCommandsTest, RunningOutOfMemoryAfterTheFrameTookThePictureLeavesTheFrameAsItWas)
{
    // Use-after-free and leaks of the two items show under AddressSanitizer
    // when the command is destroyed and the page is torn down.
    struct Case {
        const char* step;
        bool inUndo;
    };
    // Each row names the step that fails and the direction in which it does. The picture step is
    // armed for Execute only; the others are tried both ways.
    const Case cases[] = {
        {"picture", false},     {"handles", false}, {"shadow", false}, {"add use", false},
        {"release use", false}, {"handles", true},  {"shadow", true},  {"add use", true},
        {"release use", true},
    };
    const std::string path = WritePicture("oom.png", 40, 30);
    ShadowAttr shadow = DefaultShadowAttr;
    shadow.dropShadow = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + (c.inUndo ? " in undo" : " in execute"));
        // Made anew for each case, so no armed step or count carries over to the next one.
        AllocationFault fault;
        auto made = std::make_unique<FailingPhotoFrame>(FlRect{1000, 1000, 5000, 4000}, &fault);
        // The frame takes ownership on the next line; the pointer is kept to compare with and to
        // read use counts by.
        auto* old = new FailingPhoto(Load(path), "photo-old", &fault);
        made->SetItem(std::unique_ptr<CFLAbstractItem>(old));
        CFLAbstractTracker* frame = Add(std::move(made));
        ASSERT_TRUE(frame->SetShadow(shadow, false));
        // Stands for the use the old photo would have had if a command had placed it.
        view_.uses[old] = 1;
        view_.imagePath = path;
        auto photo = std::make_unique<FailingPhoto>(Load(path), "photo-new", &fault);
        FailingPhoto* raw = photo.get();
        // Kept out of the history so that the test can call Undo on it directly and destroy it at
        // the end of the case.
        auto command = Bound(std::make_unique<CFLCmdReplacePhoto>(std::move(photo), frame));

        // shown is the item in the frame when the fault strikes, hidden the one the command owns.
        // For an undo case Execute has already swapped them.
        FailingPhoto* shown = old;
        FailingPhoto* hidden = raw;
        if (c.inUndo) {
            ASSERT_EQ(command->Execute(), kCmdOk);
            std::swap(shown, hidden);
        }
        // Read right before the failing call, since an Execute that ran for an undo case has moved
        // the counts. Both have to be the same again after the rollback.
        const int usesShown = view_.uses[shown];
        const int usesHidden = view_.uses[hidden];
        ShadowAttr before;
        ASSERT_EQ(frame->GetShadow(&before, nullptr), 1) << "before";
        // Armed only now, so that building the frame, its shadow and a preceding Execute run
        // undisturbed.
        fault.armed = c.step;
        EXPECT_THROW(c.inUndo ? command->Undo() : command->Execute(), std::bad_alloc);
        EXPECT_TRUE(fault.armed.empty()) << "the step was reached";

        EXPECT_EQ(ItemOf(frame), shown);
        EXPECT_EQ(shown->GetTracker(), frame);
        EXPECT_EQ(hidden->GetTracker(), nullptr);
        EXPECT_EQ(view_.uses[shown], usesShown);
        EXPECT_EQ(view_.uses[hidden], usesHidden);
        ShadowAttr kept;
        ASSERT_EQ(frame->GetShadow(&kept, nullptr), 1);
        EXPECT_EQ(kept, shadow);
        // Destroying the command frees the hidden item. If the rollback had left ownership mixed
        // up, the frame's item would go with it.
        command.reset();
        EXPECT_EQ(ItemOf(frame), shown);
    }
}

// A clip-art frame whose handles fail at the armed call.
class FailingClipartFrame : public CFLTrackerClipartFrame {
public:
    FailingClipartFrame(const FlRect& r, AllocationFault* fault)
        : CFLTrackerClipartFrame(r.left, r.top, r.right, r.bottom), fault_(fault)
    {
    }
    void UpdateHandles() override
    {
        fault_->At("handles");
        CFLTrackerClipartFrame::UpdateHandles();
    }

private:
    AllocationFault* fault_;
};

TEST_F(ReplaceCommandsTest, RunningOutOfMemoryAnywhereInAClipArtReplacementOrItsUndoLeavesTheFrameAsItWas)
{
    // What the user sees of the frame: its item, rectangle and looks.
    struct Look {
        CFLAbstractItem* item;
        FlRect rect;
        std::int16_t transparency = -1;
        CutOutAttr cutOut;
        int hasShadow;
        bool operator==(const Look&) const = default;
    };
    // Fills one Look through the frame's getters, so that the state before and after a failure can
    // be compared in one go.
    const auto lookOf = [](CFLAbstractTracker* frame) {
        Look look{ItemOf(frame), {}, -1, {}, 0};
        frame->GetRect(&look.rect);
        frame->GetTransparency(&look.transparency);
        frame->GetCutOut(&look.cutOut);
        ShadowAttr shadow;
        look.hasShadow = frame->GetShadow(&shadow, nullptr);
        return look;
    };
    const std::string oldPath = WritePicture("tall.png", 10, 40);
    const std::string newPath = WritePicture("square.png", 30, 30);
    ShadowAttr shadow = DefaultShadowAttr;
    shadow.dropShadow = 1;
    // In the second round the command has run to its end before the fault is armed, so the state
    // to return to is the one with the new clip art.
    for (const bool inUndo : {false, true}) {
        // Every call to the handles in turn, until the command gets through.
        for (int skip = 0;; ++skip) {
            SCOPED_TRACE((inUndo ? "undo, call " : "execute, call ") + std::to_string(skip));
            AllocationFault fault;
            auto made = std::make_unique<FailingClipartFrame>(FlRect{1000, 1000, 1100, 1400}, &fault);
            made->SetItem(std::make_unique<CFLItemClipart>(Load(oldPath), oldPath.c_str()));
            CFLAbstractTracker* frame = Add(std::move(made));
            ASSERT_EQ(frame->SetTransparency(30), 1);
            ASSERT_EQ(frame->SetCutOut("heart.png", 2), 1);
            ASSERT_TRUE(frame->SetShadow(shadow, false));
            CFLAbstractItem* old = ItemOf(frame);
            auto clip = std::make_unique<CFLItemClipart>(Load(newPath), newPath.c_str());
            // The item that is out of the frame when the fault strikes: the new clip art during
            // Execute, the old one during Undo. It is read before clip is moved away.
            CFLAbstractItem* hidden = inUndo ? old : clip.get();
            auto command = Bound(std::make_unique<CFLCmdReplaceClipart>(std::move(clip), frame));
            if (inUndo) {
                ASSERT_EQ(command->Execute(), kCmdOk);
            }
            // Taken after a preceding Execute, so for an undo it records the replaced look, not
            // the original one.
            const Look before = lookOf(frame);
            fault.armed = "handles";
            // Each round lets one more call through. Skip 0 fails the first call to the handles,
            // skip 1 the second, and so on until the command makes no more than skip calls.
            fault.skip = skip;
            try {
                EXPECT_EQ(inUndo ? command->Undo() : command->Execute(), kCmdOk);
                // Still armed means that nothing was thrown, so the command really got through and
                // the loop can end.
                EXPECT_FALSE(fault.armed.empty());
                break;
            } catch (const std::bad_alloc&) {
            }
            EXPECT_TRUE(lookOf(frame) == before);
            EXPECT_EQ(before.item->GetTracker(), frame);
            // The item that was left out must not believe it belongs to the frame, since the
            // command is about to free it.
            EXPECT_EQ(hidden->GetTracker(), nullptr);
            command.reset();
            EXPECT_EQ(ItemOf(frame), before.item);
            // Keeps the endless loop from hanging if the command never gets through.
            ASSERT_LT(skip, 20) << "the command always runs out of memory";
        }
    }
}

class ControllerImageEditsTest : public ReplaceCommandsTest {
protected:
    void Select(const ItemArray& trackers)
    {
        // Earlier steps may leave trackers selected, so the selection is cleared to hold exactly
        // the given ones.
        controller_->DeselectAll();
        for (CFLAbstractTracker* tracker : trackers)
            tracker->Select(true);
    }
};

TEST_F(ControllerImageEditsTest, InsertedImagesFillTheEmptyFramesAsOneStep)
{
    // The list is filled inside a lambda because its unique pointers can't be copied out of an
    // initializer list.
    const ItemArray frames = Add([&] {
        OwnedTrackers two;
        two.push_back(NewPhoto({1000, 1000, 5000, 4000}, false));
        two.push_back(NewPhoto({6000, 1000, 10000, 4000}, false));
        return two;
    }());
    const std::string path = WritePicture("insert.png", 40, 30);
    // Both photos are rebuilt from this one file; they are told apart by the ids "a" and "b",
    // which GetFilePath gives back.
    view_.imagePath = path;
    // Placement 0: an empty frame for each image, in the page's frame order.
    const std::vector<ImageInsertRecord> records{{Load(path), kItemPhoto, {0, 0, 100, 100}, "a"},
                                                 {Load(path), kItemPhoto, {0, 0, 100, 100}, "b"}};
    const int undoable = controller_->GetUndoCount();
    ASSERT_EQ(controller_->InsertImages(records, 0), kCmdOk);
    // Two frames were filled, but one Undo has to empty both.
    EXPECT_EQ(controller_->GetUndoCount(), undoable + 1);
    ASSERT_NE(PhotoOf(frames[0]), nullptr);
    ASSERT_NE(PhotoOf(frames[1]), nullptr);
    // Compared as sets, so the check does not depend on which frame got which image.
    EXPECT_EQ(std::set<std::string>({PhotoOf(frames[0])->GetFilePath(), PhotoOf(frames[1])->GetFilePath()}),
              (std::set<std::string>{"a", "b"}));
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(ItemOf(frames[0]), nullptr);
    EXPECT_EQ(ItemOf(frames[1]), nullptr);

    // Placement 1: the empty frame under the drop point.
    const std::vector<ImageInsertRecord> dropped{{Load(path), kItemPhoto, {7000, 2000, 8000, 3000}, "c"}};
    ASSERT_EQ(controller_->InsertImages(dropped, 1), kCmdOk);
    EXPECT_EQ(ItemOf(frames[0]), nullptr);
    ASSERT_NE(PhotoOf(frames[1]), nullptr);
    EXPECT_STREQ(PhotoOf(frames[1])->GetFilePath(), "c");
}

TEST_F(ControllerImageEditsTest, TheSelectedPhotoIsReplacedAsOneStep)
{
    CFLAbstractTracker* frame = Add(NewPhoto({1000, 1000, 5000, 4000}));
    CFLItemPhoto* old = PhotoOf(frame);
    Select({frame});
    const std::string path = WritePicture("replace.png", 40, 30);
    view_.imagePath = path;
    ASSERT_TRUE(controller_->ReplaceSelectedImage(Load(path), kItemPhoto, "new-id"));
    // The old photo stays alive in the undo step, so its address can't have been reused for the
    // new one and the comparison holds.
    ASSERT_NE(PhotoOf(frame), old);
    EXPECT_STREQ(PhotoOf(frame)->GetFilePath(), "new-id");
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(PhotoOf(frame), old);
}

TEST_F(ControllerImageEditsTest, APastedMemberIsTiedToThePagesLayoutFrame)
{
    // One window, so adding the layout frame yields a single photo frame that is tied to it.
    const std::vector<PhotoWindowRect> windows{{1000, 1000, 5000, 4000, 0}};
    ASSERT_EQ(controller_->AddLayoutFrame(std::make_shared<gfx::Bitmap>(4, 4, gfx::PixelFormat::Argb32), "frame.dnf",
                                          windows),
              kCmdOk);
    CFLAbstractTracker* member = Current().front();
    // GetLayoutFrame answers with a base type, while Members needs the layout frame itself.
    auto* frame = static_cast<CFLTrackerLayoutFrame*>(member->GetLayoutFrame());
    ASSERT_NE(frame, nullptr);
    Select({member});
    ASSERT_EQ(controller_->Copy(), kCmdOk);
    const int undoable = controller_->GetUndoCount();
    ASSERT_EQ(controller_->Paste(), kCmdOk);
    // Pasting and tying to the layout frame count as one step, so a single Undo takes back both.
    EXPECT_EQ(controller_->GetUndoCount(), undoable + 1);
    const std::vector<CFLAbstractTracker*> tied = Members(frame);
    ASSERT_EQ(tied.size(), 2u);
    // A newly tied frame goes to the end of the member list, behind the one it was copied from.
    CFLAbstractTracker* pasted = tied.back();
    EXPECT_NE(pasted, member);
    EXPECT_EQ(pasted->GetLayoutFrame(), frame);
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    EXPECT_EQ(Members(frame), std::vector<CFLAbstractTracker*>{member});
    ASSERT_EQ(controller_->Redo(), kCmdOk);
    // Redo brings back the same tracker object, in the same place in the list.
    EXPECT_EQ(Members(frame), (std::vector<CFLAbstractTracker*>{member, pasted}));
}

class AssociateLayoutFrameTest : public ItemCommandsFixture {
protected:
    void SetUp() override
    {
        ItemCommandsFixture::SetUp();
        std::unique_ptr<CFLTrackerLayoutFrame> made = NewLayoutFrame();
        frame_ = made.get();
        Add(std::move(made));
        tied_ = Add(NewPhoto({1000, 1000, 3000, 3000}));
        loose_ = Add(NewPhoto({4000, 1000, 6000, 3000}));
        // Tied directly and not through a command, so each test starts with one member, and the
        // first Undo concerns only the command it ran.
        ASSERT_EQ(frame_->AddPhotoFrame(tied_), kCmdOk);
    }

    // The page owns all three trackers; these pointers only serve to name them in the tests.
    CFLTrackerLayoutFrame* frame_ = nullptr;
    CFLAbstractTracker* tied_ = nullptr;
    CFLAbstractTracker* loose_ = nullptr;
};

TEST_F(AssociateLayoutFrameTest, UndoingAMixedAssociateKeepsTheFramesTiedBefore)
{
    // One frame is tied already and one is not, so the command has to remember which of them it
    // changed.
    const ItemArray both{tied_, loose_};
    // Passed without a layout frame: the command is expected to find the page's own and tie the
    // loose photo frame to it.
    ASSERT_EQ(Run(std::make_unique<CFLCmdAssociateLtFrm>(&both, nullptr, true)), kCmdOk);
    EXPECT_EQ(Members(frame_), (std::vector<CFLAbstractTracker*>{tied_, loose_}));
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    // Untying everything in the selection would also lose tied_, which was a member before the
    // command ran.
    EXPECT_EQ(Members(frame_), std::vector<CFLAbstractTracker*>{tied_});
    EXPECT_TRUE(tied_->IsAssociated());
    EXPECT_FALSE(loose_->IsAssociated());
    ASSERT_EQ(controller_->Redo(), kCmdOk);
    EXPECT_EQ(Members(frame_), (std::vector<CFLAbstractTracker*>{tied_, loose_}));
}

TEST_F(AssociateLayoutFrameTest, UndoingAMixedCancelTiesOnlyTheFramesThatWereTied)
{
    const ItemArray both{tied_, loose_};
    // The last argument selects the direction: true ties the frames, false unties them.
    ASSERT_EQ(Run(std::make_unique<CFLCmdAssociateLtFrm>(&both, frame_, false)), kCmdOk);
    EXPECT_TRUE(Members(frame_).empty());
    ASSERT_EQ(controller_->Undo(), kCmdOk);
    // The reverse trap: tying the whole selection again would make loose_ a member, which it never
    // was.
    EXPECT_EQ(Members(frame_), std::vector<CFLAbstractTracker*>{tied_});
    EXPECT_FALSE(loose_->IsAssociated());
}

TEST_F(AssociateLayoutFrameTest, NothingToTieOrUntieAnswersItsOwnCode)
{
    const ItemArray tiedOnly{tied_};
    const ItemArray looseOnly{loose_};
    const ItemArray frameOnly{frame_};
    // A frame that is already tied leaves nothing to do, and neither does a selection with only
    // the layout frame in it; both get the refusal code.
    EXPECT_EQ(Bound(std::make_unique<CFLCmdAssociateLtFrm>(&tiedOnly, nullptr, true))->Execute(),
              kCmdAssociationRefused);
    EXPECT_EQ(Bound(std::make_unique<CFLCmdAssociateLtFrm>(&frameOnly, nullptr, true))->Execute(),
              kCmdAssociationRefused);
    // Untying a frame that was never tied has a code of its own, so a caller can tell the two
    // directions apart.
    EXPECT_EQ(Bound(std::make_unique<CFLCmdAssociateLtFrm>(&looseOnly, nullptr, false))->Execute(),
              kCmdNotAssociated);
    // None of the three refused commands may have touched the members.
    EXPECT_EQ(Members(frame_), std::vector<CFLAbstractTracker*>{tied_});
}

}  // namespace
