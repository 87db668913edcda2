/*
 * Checks the tracker that holds a photo on the page: where the photo lies in the frame, which
 * shadow it casts, how it is copied and linked with a caption, where it can be hit and how it is
 * drawn. The usual path is to make a frame from a picture written to disk, set placement and
 * rotation, load the picture with RebuildImage and then call CreateShadow. Loading and drawing run
 * through the fixture's view_, which records the requests, so tests clear its lists before the
 * step they measure. Frame and caption point at each other, and each end of that link is set
 * separately.
 */
#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "model/items/CFLItemShadow.h"
#include "model/items/ItemKind.h"
#include "model/records/AttributeMask.h"
#include "model/trackers/TrackerType.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include "../model/TestTracker.h"
#include "ImageFrameFixture.h"

#include <gtest/gtest.h>

namespace {

const QColor kRed(200, 0, 0);

// At gradation 100 the blur widens the shadow picture, 200 x 100 pixels becoming 220 x 120. At 0
// there is no margin, so the picture has just the size of the shape.
ShadowAttr SoftShadow(int gradation = 100)
{
    ShadowAttr values;
    values.dropShadow = 1;
    values.gradation = std::int16_t(gradation);
    return values;
}

class PhotoFrameTest : public ImageFrameFixture {
protected:
    // 200 x 100 pixels: 2000 x 1000 page units.
    std::string Photo() { return WritePicture("photo.png", Filled(200, 100, kRed)); }

    // Starts from null, so a frame whose getter fills in nothing gives a null photo.
    static CFLItemPhoto* PhotoOf(const CFLTrackerPhotoFrame& frame)
    {
        CFLItemPhoto* photo = nullptr;
        frame.GetPhotoItem(&photo);
        return photo;
    }

    struct ShadowSeen {
        QSize picture;
        double sx = 0;
        double sy = 0;
        FlRect rect;
    };
    // Gathers the shadow's values for comparison. Without a shadow the picture keeps the invalid
    // size of a default QSize, which no expected size equals, so a missing shadow fails the
    // comparison and is not dereferenced.
    static ShadowSeen SeeShadow(const CFLAbstractTracker& frame)
    {
        ShadowSeen seen;
        CFLItemShadow* shadow = frame.GetShadowItem();
        if (!shadow)
            return seen;
        if (const std::shared_ptr<gfx::Bitmap> picture = shadow->GetShadowBitmap())
            seen.picture = QSize(picture->Width(), picture->Height());
        shadow->GetScale(&seen.sx, &seen.sy);
        shadow->GetShadowRect(&seen.rect);
        return seen;
    }
};

// A caption stand-in that cannot be copied.
class UncopiableCaption : public TestTracker {
public:
    UncopiableCaption() : TestTracker(0, 0, 1000, 500, kTrackerTextFrame) {}
    std::unique_ptr<CFLAbstractTracker> Clone(int) const override { return nullptr; }
};

// Kind and attribute mask belong to the empty frame only while it is empty. With an item inside,
// the mask is the item's, and taking the item out brings the frame's own values back.
TEST_F(PhotoFrameTest, AnEmptyFrameHasItsOwnKindAndAttributes)
{
    CFLTrackerPhotoFrame frame(0, 0, 2000, 1000);
    EXPECT_EQ(frame.GetTypeCode(), kTrackerPhotoFrame);
    EXPECT_EQ(frame.GetItemKind(), kItemEmptyPhotoFrame);
    EXPECT_EQ(frame.GetAttributeMask(), 16862);
    int placement = -1;
    ASSERT_EQ(frame.GetIndicateType(&placement), 1);
    EXPECT_EQ(placement, kPlaceCover);
    int rotation = 7;
    EXPECT_FALSE(frame.GetImageRotation(&rotation));
    // A frame without a caption is its own link owner, although it has no linked tracker.
    EXPECT_EQ(frame.GetLinkOwner(), &frame);
    EXPECT_EQ(frame.GetLinkedTracker(), nullptr);
    FlRect r;
    ASSERT_TRUE(frame.GetPhotoRect(&r));
    EXPECT_EQ(r, (FlRect{0, 0, 2000, 1000}));

    std::unique_ptr<CFLAbstractItem> photo = std::make_unique<CFLItemPhoto>(nullptr, "photo-1");
    // Kept because the swap below moves the photo into the frame and leaves `photo` with the
    // frame's former content, which is nothing. Passing that same pointer again is what empties
    // the frame.
    CFLAbstractItem* given = photo.get();
    ASSERT_EQ(frame.SwapItem(photo), 1);
    EXPECT_EQ(given->GetTracker(), &frame);
    EXPECT_EQ(frame.GetItemKind(), kItemPhoto);
    EXPECT_EQ(frame.GetAttributeMask(), given->GetAttributeMask());
    // Emptying hands the photo back to whoever took it out.
    ASSERT_EQ(frame.SwapItem(photo), 1);
    EXPECT_EQ(photo.get(), given);
    EXPECT_EQ(frame.GetItemKind(), kItemEmptyPhotoFrame);
    EXPECT_EQ(frame.GetAttributeMask(), 16862);
}

// A new frame covers, so setting kPlaceCover changes nothing and answers 0. Callers can tell from
// the answer whether there is anything to redraw or record.
TEST_F(PhotoFrameTest, SettingThePlacementAnswersWhetherItChanged)
{
    CFLTrackerPhotoFrame frame(0, 0, 2000, 1000);
    EXPECT_EQ(frame.SetIndicateType(kPlaceCover), 0);
    EXPECT_EQ(frame.SetIndicateType(kPlaceFitInside), 1);
    int placement = -1;
    frame.GetIndicateType(&placement);
    EXPECT_EQ(placement, kPlaceFitInside);
}

// A covering photo fills the frame, so its rectangle is known without a picture. A fitted one
// depends on the picture's proportions and gets no answer once the picture is released.
TEST_F(PhotoFrameTest, PhotoRectIsWhereAFittedPhotoLies)
{
    const std::string path = Photo();
    struct Case {
        const char* name;
        FlRect frame;
        int placement;
        int rotation;
        bool loaded;
        bool answer;
        FlRect rect;
    };
    // The photo is twice as wide as high. In a 4000 square it becomes 4000 x 2000, centred from
    // 1000 to 3000. The 3000 x 4000 frame turned about its centre (1500, 2000) is 4000 wide from
    // -500 to 3500, and the photo again takes 4000 x 2000 inside it. The answer is the rectangle
    // before the photo itself is turned.
    const Case cases[] = {
        {"covering", {0, 0, 4000, 4000}, kPlaceCover, 0, true, true, {0, 0, 4000, 4000}},
        {"fitted", {0, 0, 4000, 4000}, kPlaceFitInside, 0, true, true, {0, 1000, 4000, 3000}},
        // Fitted into the frame turned with the photo, about its centre.
        {"fitted, turned", {0, 0, 3000, 4000}, kPlaceFitInside, 90, true, true, {-500, 1000, 3500, 3000}},
        {"fitted, picture released", {0, 0, 4000, 4000}, kPlaceFitInside, 0, false, false, {}},
        {"covering, picture released", {0, 0, 4000, 4000}, kPlaceCover, 0, false, true, {0, 0, 4000, 4000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = MakePhotoFrame(c.frame, path);
        frame->SetIndicateType(c.placement);
        PhotoOf(*frame)->SetRotation(c.rotation);
        // Placement and rotation are set either way; the cases marked as not loaded differ only in
        // skipping this step.
        if (c.loaded) {
            ASSERT_EQ(frame->RebuildImage(kLoadForScreen, nullptr, kRebuildAll), 1);
        }
        FlRect r{};
        EXPECT_EQ(frame->GetPhotoRect(&r), c.answer);
        if (c.answer) {
            EXPECT_EQ(r, c.rect);
        }
        // The rotation belongs to the photo item, not to its picture, so it is answered for a
        // released picture as well.
        int rotation = -1;
        EXPECT_TRUE(frame->GetImageRotation(&rotation));
        EXPECT_EQ(rotation, c.rotation);
    }
}

TEST_F(PhotoFrameTest, FittedPhotoShadowTurnsWithThePhoto)
{
    const std::string path = Photo();
    // Fitted unturned, 200 pixels span 4000 units, so a pixel is 20 units and the margin of 10
    // pixels is 200. The photo's rectangle from (0, 1000) to (4000, 3000) grows to (-200, 800) to
    // (4200, 3200). The factors are 220 / 200 = 1.1 and 120 / 100 = 1.2.
    struct Case {
        int rotation;
        QSize picture;
        double sx;
        double sy;
        FlRect rect;
    };
    // The shadow grows by 10 pixels on every side of the 200 x 100 photo;
    // a quarter turn swaps the picture, the factors and the rectangle, and
    // the margins stay equal in page units.
    const Case cases[] = {
        {0, {220, 120}, 1.1, 1.2, {-200, 800, 4200, 3200}},
        {90, {120, 220}, 1.2, 1.1, {800, -200, 3200, 4200}},
        {180, {220, 120}, 1.1, 1.2, {-200, 800, 4200, 3200}},
        {270, {120, 220}, 1.2, 1.1, {800, -200, 3200, 4200}},
        {-90, {120, 220}, 1.2, 1.1, {800, -200, 3200, 4200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        auto frame = MakePhotoFrame({0, 0, 4000, 4000}, path);
        frame->SetIndicateType(kPlaceFitInside);
        PhotoOf(*frame)->SetRotation(c.rotation);
        ASSERT_EQ(frame->RebuildImage(kLoadForScreen, nullptr, kRebuildAll), 1);
        ASSERT_EQ(frame->CreateShadow(SoftShadow(), true), 1);
        const ShadowSeen seen = SeeShadow(*frame);
        EXPECT_EQ(seen.picture, c.picture);
        EXPECT_DOUBLE_EQ(seen.sx, c.sx);
        EXPECT_DOUBLE_EQ(seen.sy, c.sy);
        EXPECT_EQ(seen.rect, c.rect);
    }
}

TEST_F(PhotoFrameTest, CoveringPhotoShadowIsThatOfWhatTheFrameShows)
{
    const std::string path = Photo();
    // Turned a quarter, the frame is 1000 x 2000 units against the photo, half as wide as high, so
    // it shows the full height of 100 pixels and 50 of the width. Those pixels are then scaled by
    // 20 units instead of 10.
    struct Case {
        int rotation;
        QSize picture;
    };
    // Unturned, the frame shows the whole photo. Turned a quarter, it shows
    // the middle 50 x 100 pixels, which turned are 100 x 50 and blur by 5.
    const Case cases[] = {{0, {220, 120}}, {90, {110, 60}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        auto frame = MakePhotoFrame({0, 0, 2000, 1000}, path);
        PhotoOf(*frame)->SetRotation(c.rotation);
        ASSERT_EQ(frame->RebuildImage(kLoadForScreen, nullptr, kRebuildAll), 1);
        ASSERT_EQ(frame->CreateShadow(SoftShadow(), true), 1);
        const ShadowSeen seen = SeeShadow(*frame);
        EXPECT_EQ(seen.picture, c.picture);
        EXPECT_DOUBLE_EQ(seen.sx, 1.1);
        EXPECT_DOUBLE_EQ(seen.sy, 1.2);
        // The rectangle is the same for both rotations: 10 pixels of 10 units and 5 pixels of 20
        // units both make a margin of 100.
        EXPECT_EQ(seen.rect, (FlRect{-100, -100, 2100, 1100}));
    }
}

// CreateShadow loads a picture itself when the frame holds none. It must release that picture
// again whether or not the shadow succeeds, or a frame meant to be without one would keep it in
// memory.
TEST_F(PhotoFrameTest, AShadowMadeFromAPictureForTheMomentLeavesNoPictureBehind)
{
    const std::string path = Photo();
    struct Case {
        const char* name;
        int placement;
        int result;
    };
    const Case cases[] = {
        {"covering", kPlaceCover, 1},
        {"fitted", kPlaceFitInside, 1},
        {"no placement", 2, kCmdShadowFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = MakePhotoFrame({0, 0, 2000, 1000}, path);
        frame->SetIndicateType(c.placement);
        // Emptied so that the list shows only the loads of CreateShadow: exactly one, in screen
        // quality.
        view_.imagePathKinds.clear();
        EXPECT_EQ(frame->CreateShadow(SoftShadow(), true), c.result);
        EXPECT_EQ(view_.imagePathKinds, std::vector<int>{kLoadForScreen});
        EXPECT_EQ(frame->GetImageBitmap(), nullptr);
        EXPECT_EQ(frame->GetShadowItem() != nullptr, c.result == 1);
    }
}

TEST_F(PhotoFrameTest, EmptyFrameShadowIsItsRectangleMadeTransparentAndCutOut)
{
    // Left half black (cut away), right half white (kept).
    const std::string shape =
        WritePicture("shape.png", Stripes({{10, QColor(0, 0, 0)}, {10, QColor(255, 255, 255)}}, 10));
    // The alphas follow from 255 for an opaque shape: transparency 50 leaves half, 127.5 cut to
    // 127, and the cut-out takes its black half to 0. The shape is 20 x 10 pixels, so its edge
    // falls in the middle of the frame.
    struct Case {
        const char* name;
        int transparency;
        bool cutOut;
        int leftAlpha;
        int rightAlpha;
    };
    const Case cases[] = {
        {"plain", 0, false, 255, 255},
        {"half transparent", 50, false, 127, 127},
        {"cut out", 0, true, 0, 255},
        {"both", 50, true, 0, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFLTrackerPhotoFrame frame(0, 0, 2000, 1000);
        // Transparency and cut-out are set before CreateShadow because the shadow is drawn from
        // the frame as it is at that moment.
        frame.SetTransparency(std::int16_t(c.transparency));
        if (c.cutOut)
            frame.SetCutOut(shape, 0);
        ASSERT_EQ(frame.CreateShadow(SoftShadow(0), true), 1);
        const std::shared_ptr<gfx::Bitmap> picture = frame.GetShadowItem()->GetShadowBitmap();
        ASSERT_NE(picture, nullptr);
        // The frame's shape drawn inside 600 x 300.
        ASSERT_EQ(QSize(picture->Width(), picture->Height()), QSize(600, 300));
        const QImage pixels = picture->Image().convertToFormat(QImage::Format_ARGB32);
        // The samples at 100 and 500 lie well inside the two halves of the 600 pixel width, away
        // from the cut at 300 where scaling may mix the values.
        EXPECT_NEAR(qAlpha(pixels.pixel(100, 150)), c.leftAlpha, 1);
        EXPECT_NEAR(qAlpha(pixels.pixel(500, 150)), c.rightAlpha, 1);
    }
}

// The frame falls back to its own rectangle when the photo's file cannot be read, so a broken path
// still gives a shadow. It fails only for a shape without area, and then no shadow item is left.
TEST_F(PhotoFrameTest, AFrameWhosePhotoCannotLoadCastsTheShadowOfItsShape)
{
    auto frame = MakePhotoFrame({0, 0, 2000, 1000}, dir_.filePath("missing.png").toStdString());
    ASSERT_EQ(frame->CreateShadow(SoftShadow(0), true), 1);
    EXPECT_EQ(SeeShadow(*frame).picture, QSize(600, 300));

    CFLTrackerPhotoFrame flat(0, 0, 2000, 0);
    EXPECT_EQ(flat.CreateShadow(SoftShadow(), true), kCmdShadowFailed);
    EXPECT_EQ(flat.GetShadowItem(), nullptr);

    // Fitted into 600 x 600 its height would round away to nothing.
    CFLTrackerPhotoFrame slender(0, 0, 60000, 40);
    // The scale is 600 / 60000 = 0.01, which makes the height of 40 units 0.4 pixels. It is held
    // at 1, as a picture without height could not be drawn.
    ASSERT_EQ(slender.CreateShadow(SoftShadow(0), true), 1);
    EXPECT_EQ(SeeShadow(slender).picture, QSize(600, 1));
}

TEST_F(PhotoFrameTest, CloneBringsACaptionCopyOnlyWhenAskedTo)
{
    // Declared before the frame so that it is freed after it: a dying frame reaches into its
    // caption to clear the link.
    TestTracker caption(0, 2000, 2000, 3500, kTrackerTextFrame);
    auto frame = MakePhotoFrame({0, 0, 2000, 1000}, Photo());
    frame->SetIndicateType(kPlaceFitInside);
    frame->SetCutOut("/shapes/star.png", 2);
    frame->SetLinkedTracker(&caption);
    caption.SetLinkedTracker(frame.get());

    // With 0 the copy takes placement, cut-out and photo along but has no link, not even to the
    // original's caption.
    const std::unique_ptr<CFLAbstractTracker> plain = frame->Clone(0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetLinkedTracker(), nullptr);
    int placement = -1;
    plain->GetIndicateType(&placement);
    EXPECT_EQ(placement, kPlaceFitInside);
    CutOutAttr cutOut;
    plain->GetCutOut(&cutOut);
    EXPECT_EQ(cutOut, (CutOutAttr{"/shapes/star.png", 2}));
    EXPECT_EQ(plain->GetItemKind(), kItemPhoto);

    // The copy owns the caption's copy until the caller takes it; taken, it
    // is freed after the frame's.
    std::unique_ptr<CFLAbstractTracker> captionCopy;
    std::unique_ptr<CFLAbstractTracker> copy = frame->Clone(1);
    ASSERT_NE(copy, nullptr);
    // Taking moves only the ownership. The two copies stay linked to each other, and a second call
    // answers null because there is nothing left to hand on.
    captionCopy = CFLAbstractTracker::TakeLinkedClone(*copy);
    ASSERT_NE(captionCopy, nullptr);
    EXPECT_EQ(captionCopy.get(), copy->GetLinkedTracker());
    EXPECT_EQ(CFLAbstractTracker::TakeLinkedClone(*copy), nullptr) << "handed on once";
    EXPECT_NE(captionCopy.get(), &caption);
    EXPECT_EQ(captionCopy->GetLinkedTracker(), copy.get());
    EXPECT_EQ(copy->GetLinkOwner(), copy.get());
    // The originals must still point at each other; copying may not redirect either end.
    EXPECT_EQ(caption.GetLinkedTracker(), frame.get());
    EXPECT_EQ(frame->GetLinkedTracker(), &caption);

    // Freeing the frame's copy first shows that it clears the link of a caption it no longer owns,
    // leaving no dangling pointer there.
    copy.reset();
    EXPECT_EQ(captionCopy->GetLinkedTracker(), nullptr);
    // A copy discarded untaken frees the caption's copy with itself.
    EXPECT_NE(frame->Clone(1), nullptr);
}

// A frame that was asked to bring its caption gives no copy at all when that fails, so a caller
// never gets half a pair by mistake. Without the request the caption is not consulted and the copy
// succeeds.
TEST_F(PhotoFrameTest, NoCopyWhenTheCaptionItWasAskedToBringCannotBeCopied)
{
    UncopiableCaption caption;
    CFLTrackerPhotoFrame frame(0, 0, 2000, 1000);
    frame.SetLinkedTracker(&caption);
    caption.SetLinkedTracker(&frame);
    EXPECT_EQ(frame.Clone(1), nullptr);
    EXPECT_NE(frame.Clone(0), nullptr);
}

// Both items stand on the page, so the caption could be copied once with its frame and once by
// itself. Exactly two clones come out, linked to each other and not to the originals.
TEST_F(PhotoFrameTest, PageClonesPairTheFrameWithItsCaptionCopy)
{
    CFLPage page;
    auto* frame = new CFLTrackerPhotoFrame(0, 0, 2000, 1000);
    auto* caption = new TestTracker(0, 1000, 2000, 2500, kTrackerTextFrame);
    frame->SetLinkedTracker(caption);
    caption->SetLinkedTracker(frame);
    // The caption stand-in does not unlink itself when freed, so the frame
    // is registered, and freed, first.
    ASSERT_TRUE(page.AddItemArray(std::make_unique<ItemArray>(ItemArray{frame, caption})));

    std::vector<std::unique_ptr<CFLAbstractTracker>> clones;
    ASSERT_EQ(page.CloneItems(&clones), kCmdOk);
    ASSERT_EQ(clones.size(), 2u);
    EXPECT_EQ(clones[0]->GetTypeCode(), kTrackerPhotoFrame);
    EXPECT_EQ(clones[0]->GetLinkedTracker(), clones[1].get());
    EXPECT_EQ(clones[1]->GetLinkedTracker(), clones[0].get());
    EXPECT_NE(clones[1].get(), caption);
}

TEST_F(PhotoFrameTest, DetachingTheCaptionUnlinksBothEnds)
{
    TestTracker caption(0, 2000, 2000, 3500, kTrackerTextFrame);
    CFLTrackerPhotoFrame frame(0, 0, 2000, 1000);
    // Without a caption the answer is null, the same as after a caption has been detached.
    // Repeated calls are therefore harmless.
    EXPECT_EQ(frame.DetachCaption(), nullptr);
    frame.SetLinkedTracker(&caption);
    caption.SetLinkedTracker(&frame);

    // The caption is handed back and not freed; here it lives on the stack.
    EXPECT_EQ(frame.DetachCaption(), &caption);
    EXPECT_EQ(frame.GetLinkedTracker(), nullptr);
    EXPECT_EQ(caption.GetLinkedTracker(), nullptr);
    EXPECT_EQ(frame.DetachCaption(), nullptr);
}

// The frame's destructor clears the caption's link only if that link still points at this frame.
// Clearing it without looking would break a link the caption has made to another frame in the
// meantime.
TEST_F(PhotoFrameTest, AFreedFrameLeavesItsCaptionUnlinked)
{
    TestTracker caption(0, 2000, 2000, 3500, kTrackerTextFrame);
    auto frame = std::make_unique<CFLTrackerPhotoFrame>(0, 0, 2000, 1000);
    frame->SetLinkedTracker(&caption);
    caption.SetLinkedTracker(frame.get());
    frame.reset();
    EXPECT_EQ(caption.GetLinkedTracker(), nullptr);
    EXPECT_EQ(caption.GetLinkOwner(), nullptr);

    // A caption linked to another frame since keeps that link.
    CFLTrackerPhotoFrame other(0, 0, 2000, 1000);
    frame = std::make_unique<CFLTrackerPhotoFrame>(0, 0, 2000, 1000);
    frame->SetLinkedTracker(&caption);
    caption.SetLinkedTracker(&other);
    frame.reset();
    EXPECT_EQ(caption.GetLinkedTracker(), &other);
    // The other frame was never linked back to the caption, so its destructor would not clear this
    // pointer. It is reset by hand before that frame is freed.
    caption.SetLinkedTracker(nullptr);
}

TEST_F(PhotoFrameTest, PhotoFramesHitTwiceAsFarOutsideAsOtherFrames)
{
    struct Case {
        int distance;
        bool photoHit;
        bool clipartHit;
    };
    // The distances straddle both limits: other frames are hit up to 10 units outside their edge,
    // photo frames up to 20. One unit further misses in each case.
    const Case cases[] = {{10, true, true}, {11, true, false}, {20, true, false}, {21, false, false}};
    CFLTrackerPhotoFrame photo(1000, 1000, 3000, 3000);
    CFLTrackerClipartFrame clipart(1000, 1000, 3000, 3000);
    clipart.SetItem(std::make_unique<CFLItemClipart>(nullptr, "c.png"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // The height 2000 is the middle of the frames, so only the distance from the left or right
        // edge decides.
        EXPECT_EQ(photo.HitTest(3000 + c.distance, 2000, true), c.photoHit ? kHitBody : kHitNone);
        EXPECT_EQ(photo.HitTest(1000 - c.distance, 2000, true), c.photoHit ? kHitBody : kHitNone);
        EXPECT_EQ(clipart.HitTest(3000 + c.distance, 2000, true), c.clipartHit ? kHitBody : kHitNone);
    }
}

TEST_F(PhotoFrameTest, DrawingGoesThroughTheAdaptersPhotoFrameRoutine)
{
    // An answer that Draw does not produce itself, so finding 7 again shows that the adapter's
    // answer is passed on unchanged.
    view_.photoFrameAnswer = 7;
    CFLTrackerPhotoFrame empty(0, 0, 2000, 1000);
    EXPECT_EQ(empty.Draw(nullptr, &view_, 0), 7);
    ASSERT_EQ(view_.photoFrames.size(), 1u);
    // An empty frame goes through the same routine with a null photo, which the adapter has to
    // accept.
    EXPECT_EQ(view_.photoFrames[0].photo, nullptr);
    EXPECT_EQ(view_.photoFrames[0].frame, &empty);

    view_.photoFrames.clear();
    auto frame = MakePhotoFrame({0, 0, 2000, 1000}, Photo());
    ASSERT_EQ(frame->CreateShadow(SoftShadow(), true), 1);
    EXPECT_EQ(frame->Draw(nullptr, &view_, 0), 7);
    // Even with a shadow there is one call, not a separate one for the shadow.
    ASSERT_EQ(view_.photoFrames.size(), 1u);
    EXPECT_EQ(view_.photoFrames[0].photo, PhotoOf(*frame));
    EXPECT_EQ(view_.photoFrames[0].frame, frame.get());

    view_.photoFrames.clear();
    CFLTrackerPhotoFrame odd(0, 0, 2000, 1000);
    // An item that is not a photo is skipped: Draw answers 1 and the adapter's photo routine is
    // not called.
    odd.SetItem(std::make_unique<CFLItemClipart>(nullptr, "c.png"));
    EXPECT_EQ(odd.Draw(nullptr, &view_, 0), 1);
    EXPECT_TRUE(view_.photoFrames.empty());

    EXPECT_EQ(empty.Draw(nullptr, nullptr, 0), kCmdMissing);
    EXPECT_TRUE(view_.photoFrames.empty());
}

TEST_F(PhotoFrameTest, OutputDrawsAFullQualityCopyOfTheFrame)
{
    view_.photoFrameAnswer = 7;
    auto frame = MakePhotoFrame({0, 0, 2000, 1000}, Photo());
    // The frame already holds its screen picture, and output must still load one of its own.
    // Drawing from a copy keeps the large output picture out of the frame on the page.
    ASSERT_EQ(frame->RebuildImage(kLoadForScreen, nullptr, kRebuildAll), 1);
    view_.imagePathKinds.clear();
    EXPECT_EQ(frame->Draw(nullptr, &view_, kDrawForOutput), 7);
    EXPECT_EQ(view_.imagePathKinds, std::vector<int>{kLoadForOutput});
    ASSERT_EQ(view_.photoFrames.size(), 1u);
    // The copy was drawn, and freed since: only its address is compared.
    EXPECT_NE(view_.photoFrames[0].frame, frame.get());
    EXPECT_NE(view_.photoFrames[0].photo, nullptr);
    // The photo differs too, so the copy has its own item and does not borrow the one of the
    // frame.
    EXPECT_NE(view_.photoFrames[0].photo, PhotoOf(*frame));

    view_.photoFrames.clear();
    // With no path to load from, output answers kCmdMissing and draws nothing, although the frame
    // still has its screen picture. It does not fall back to the lower quality.
    view_.imagePath.clear();
    EXPECT_EQ(frame->Draw(nullptr, &view_, kDrawForOutput), kCmdMissing);
    EXPECT_TRUE(view_.photoFrames.empty());
}

TEST_F(PhotoFrameTest, SelectionIsTheFrameOutline)
{
    CFLTrackerPhotoFrame frame(0, 0, 2000, 1000);
    // An unselected frame answers 1 as well, so success does not mean that an outline was drawn.
    // Only the recorded calls tell the two apart.
    EXPECT_EQ(frame.DrawSelection(nullptr, &view_, 0), 1);
    EXPECT_TRUE(view_.frameOutlines.empty());
    frame.Select(true);
    EXPECT_EQ(frame.DrawSelection(nullptr, &view_, 0), 1);
    EXPECT_EQ(view_.frameOutlines, std::vector<const CFLAbstractTracker*>{&frame});
    // The outline is asked for through the adapter's routine for frames, not the one for plain
    // rectangles.
    EXPECT_TRUE(view_.rectOutlines.empty());
    EXPECT_EQ(frame.DrawSelection(nullptr, nullptr, 0), kCmdMissing);
}

}  // namespace
