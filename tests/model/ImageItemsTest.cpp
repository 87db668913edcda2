/*
 * Checks how image items load their pictures, how a photo is placed in its frame, how image use is
 * counted and where shadows lie. An item reaches the view adapter through its tracker and the
 * tracker's context, and gets its pixels from the registered ItemImaging. Both are fakes that
 * record their requests, so tests compare whole request lists and the order of calls matters.
 * Items made with new are handed to a tracker by SetItem, which takes ownership; the raw pointer
 * kept beside it is valid only while the tracker holds the item.
 */
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/CFLItemShadow.h"
#include "model/items/CFLItemShadowImage.h"
#include "model/items/ItemImaging.h"
#include "platform/gfx/Bitmap.h"

#include "FakeItemImaging.h"
#include "TestTracker.h"
#include "TrackerFixture.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

// What the photo items ask of a photo frame: its placement of the photo, the
// photo's rotation and, for shadows, where it shows the photo.
class PhotoFrameStandIn : public TestTracker {
public:
    PhotoFrameStandIn(int left, int top, int right, int bottom)
        : TestTracker(left, top, right, bottom, kTrackerPhotoFrame)
    {
        indicateType_ = kPlaceCover;
    }
    int SetIndicateType(int type) override
    {
        indicateType_ = type;
        return 1;
    }
    int GetIndicateType(int* out) const override
    {
        *out = indicateType_;
        return 1;
    }
    // Reads the angle from the item on every call, so a later SetRotation takes effect at once.
    // With no item, or one that is not a photo, the cast gives null and the answer is false.
    bool GetImageRotation(int* out) const override
    {
        const auto* photo = dynamic_cast<const CFLItemPhoto*>(item_.get());
        return photo && photo->GetRotation(out) == 1;
    }
    // While photoRect is empty this returns false and leaves the output alone.
    bool GetPhotoRect(FlRect* out) const override
    {
        if (photoRect)
            *out = *photoRect;
        return photoRect.has_value();
    }

    std::optional<FlRect> photoRect;
};

// A bitmap of the pixel size at 254 dpi: ten page units a pixel.
std::shared_ptr<gfx::Bitmap> PictureOf(int width, int height)
{
    // The resolution matters as much as the pixel count, because placement works with the physical
    // size: 400 pixels at 254 dpi count as 4000 units.
    auto bitmap = std::make_shared<gfx::Bitmap>(width, height, gfx::PixelFormat::Rgb32);
    bitmap->SetResolution(254, 254);
    return bitmap;
}

// An open A4 job with a view adapter, the test imaging registered and two
// picture files in a temporary folder.
class ImageItemsTest : public TrackerFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before the view is attached. A fatal failure further
        // down keeps the test body from running.
        TrackerFixture::SetUp();
        UseView();
        ASSERT_TRUE(dir_.isValid());
        picture_ = dir_.filePath(QStringLiteral("star.png")).toStdString();
        // The pixels are never set, since only the sizes count. 8 x 6 and 3 x 5 differ in both
        // width and height, so one number tells which file was loaded.
        ASSERT_TRUE(QImage(8, 6, QImage::Format_RGB32).save(QString::fromStdString(picture_)));
        other_ = dir_.filePath(QStringLiteral("moon.png")).toStdString();
        ASSERT_TRUE(QImage(3, 5, QImage::Format_RGB32).save(QString::fromStdString(other_)));
    }

    // The call's result is ignored: without a bitmap the pointer simply stays null.
    static std::shared_ptr<gfx::Bitmap> BitmapOf(const CFLAbstractItem& item)
    {
        std::shared_ptr<gfx::Bitmap> bitmap;
        item.GetBitmap(&bitmap);
        return bitmap;
    }

    QTemporaryDir dir_;
    std::string picture_;
    std::string other_;
    FakeItemImaging imaging_;
    // Must stay declared after imaging_. Members are destroyed in reverse order, so the
    // registration ends while the object it points to still exists.
    ScopedItemImaging registration_{&imaging_};
};

using Load = FakeItemImaging::PictureLoad;
using Decode = FakeItemImaging::FrameDecode;
using PathRequest = FakeViewProxy::PathRequest;

// --- loading -----------------------------------------------------------------

TEST_F(ImageItemsTest, ClipartLoadsItsFileColourManagedOnlyInMode0)
{
    CFLItemClipart clipart(nullptr, picture_.c_str());
    for (int mode : {0, 1, 2}) {
        const std::shared_ptr<gfx::Bitmap> loaded = clipart.LoadBitmap(mode);
        ASSERT_NE(loaded, nullptr) << mode;
        EXPECT_EQ(loaded->Width(), 8);
    }
    // The flag is the colour management: true for mode 0, false for modes 1 and 2.
    EXPECT_EQ(imaging_.pictureLoads,
              (std::vector<Load>{{picture_, true}, {picture_, false}, {picture_, false}}));
    EXPECT_EQ(BitmapOf(clipart), nullptr) << "the item's own bitmap is not touched";

    EXPECT_EQ(CFLItemClipart(nullptr, other_.c_str()).LoadBitmap(0)->Height(), 5);
    EXPECT_EQ(CFLItemClipart(nullptr, (picture_ + ".missing").c_str()).LoadBitmap(0), nullptr);
    // The count is taken after the missing file's attempt, so the check below covers only the item
    // that has no path at all.
    const std::size_t asked = imaging_.pictureLoads.size();
    EXPECT_EQ(CFLItemClipart(nullptr, nullptr).LoadBitmap(0), nullptr);
    EXPECT_EQ(imaging_.pictureLoads.size(), asked) << "no file, nothing to load";
}

TEST_F(ImageItemsTest, APhotoLoadsTheFileTheDatabaseNamesForItsPathKind)
{
    PhotoFrameStandIn frame(1000, 1000, 5000, 3000);
    frame.SetContext(Context());
    // The photo has an image name and no path of its own. It has to ask the view for the file
    // through its frame, which is why the frame gets the context first.
    auto* photo = new CFLItemPhoto(nullptr, "42");
    frame.SetItem(std::unique_ptr<CFLAbstractItem>(photo));
    view_.imagePath = picture_;
    for (int mode : {0, 1, 2})
        ASSERT_NE(photo->LoadBitmap(mode), nullptr) << mode;
    // The load mode is passed on as the kind of path, so the three modes can lead to three
    // different files, though the fake answers with the same one.
    EXPECT_EQ(view_.pathRequests,
              (std::vector<PathRequest>{{&frame, 0, true}, {&frame, 1, true}, {&frame, 2, true}}));
    EXPECT_EQ(imaging_.pictureLoads,
              (std::vector<Load>{{picture_, true}, {picture_, false}, {picture_, false}}));

    view_.pathAnswer = -20;
    EXPECT_EQ(photo->LoadBitmap(0), nullptr) << "the database has no record";
    EXPECT_EQ(imaging_.pictureLoads.size(), 3u);

    // The good answer is restored so that only the missing adapter can make the next load fail.
    view_.pathAnswer = 1;
    controller_->SetViewProxy(nullptr);
    EXPECT_EQ(photo->LoadBitmap(0), nullptr) << "no view adapter to ask";
    // Three successful requests and the one answered with -20; the load without an adapter adds
    // none.
    EXPECT_EQ(view_.pathRequests.size(), 4u);
}

TEST_F(ImageItemsTest, ALayoutFrameDecodesItsFileForTheWholePage)
{
    TestTracker tracker(2000, 3000, 8000, 9000, kTrackerLayoutFrame);
    tracker.SetContext(Context());
    auto* frame = new CFLItemLayoutframe(nullptr, "/frames/oak.dnf");
    tracker.SetItem(std::unique_ptr<CFLAbstractItem>(frame));
    EXPECT_NE(frame->LoadBitmap(0), nullptr);
    EXPECT_NE(frame->LoadBitmap(1), nullptr);
    // The tracker covers only (2000, 3000, 8000, 9000), but LoadBitmap must ask for the full page
    // in both modes.
    const FlRect page{0, 0, kPageWidth, kPageHeight};
    EXPECT_EQ(imaging_.frameDecodes,
              (std::vector<Decode>{{"/frames/oak.dnf", page, true}, {"/frames/oak.dnf", page, false}}));
    EXPECT_EQ(BitmapOf(*frame), nullptr);

    CFLItemLayoutframe loose(nullptr, "/frames/oak.dnf");
    EXPECT_EQ(loose.LoadBitmap(0), nullptr) << "no tracker";
    CFLItemLayoutframe* unnamed = new CFLItemLayoutframe(nullptr, nullptr);
    TestTracker other(0, 0, 100, 100, kTrackerLayoutFrame);
    // This tracker has a context and an open job like the first one, which leaves the missing file
    // name as the only reason to fail.
    other.SetContext(Context());
    other.SetItem(std::unique_ptr<CFLAbstractItem>(unnamed));
    EXPECT_EQ(unnamed->LoadBitmap(0), nullptr) << "no frame file";
    ASSERT_TRUE(controller_->CloseJob());
    EXPECT_EQ(frame->LoadBitmap(0), nullptr) << "no open job, no page size";
    // Still the two decodes from the start: the three failed loads must give up before they reach
    // the imaging.
    EXPECT_EQ(imaging_.frameDecodes.size(), 2u);
}

TEST_F(ImageItemsTest, ReloadingReplacesTheBitmapWithThePictureAsTheScreenShowsIt)
{
    TestTracker clipartFrame(0, 0, 1000, 1000, kTrackerClipartFrame);
    // Clipart and photo start with a bitmap 2 pixels wide, so the widths 8 and 3 after reloading
    // prove it was replaced. The clipart knows its own file and needs no context.
    auto* clipart = new CFLItemClipart(PictureOf(2, 2), picture_.c_str());
    clipartFrame.SetItem(std::unique_ptr<CFLAbstractItem>(clipart));
    PhotoFrameStandIn photoFrame(1000, 1000, 5000, 3000);
    photoFrame.SetContext(Context());
    auto* photo = new CFLItemPhoto(PictureOf(2, 2), "42");
    photoFrame.SetItem(std::unique_ptr<CFLAbstractItem>(photo));
    view_.imagePath = other_;
    TestTracker layoutTracker(2000, 3000, 8000, 9000, kTrackerLayoutFrame);
    layoutTracker.SetContext(Context());
    auto* frame = new CFLItemLayoutframe(nullptr, "/frames/oak.dnf");
    layoutTracker.SetItem(std::unique_ptr<CFLAbstractItem>(frame));

    ASSERT_TRUE(clipart->ReloadBitmap());
    EXPECT_EQ(BitmapOf(*clipart)->Width(), 8);
    ASSERT_TRUE(photo->ReloadBitmap());
    EXPECT_EQ(BitmapOf(*photo)->Width(), 3);
    ASSERT_TRUE(frame->ReloadBitmap());
    EXPECT_NE(BitmapOf(*frame), nullptr);

    // Both loads are without colour management, and they stand in the order of the ReloadBitmap
    // calls above.
    EXPECT_EQ(imaging_.pictureLoads, (std::vector<Load>{{picture_, false}, {other_, false}}));
    EXPECT_EQ(view_.pathRequests, (std::vector<PathRequest>{{&photoFrame, 2, true}}))
        << "a photo reloads its edit thumbnail";
    EXPECT_EQ(imaging_.frameDecodes,
              (std::vector<Decode>{{"/frames/oak.dnf", {2000, 3000, 8000, 9000}, false}}))
        << "a layout frame reloads for its own rectangle";

    // The item still holds the 8 pixel wide bitmap from the reload above. It must be dropped, not
    // kept as a stale picture.
    clipart->SetFilePath((picture_ + ".missing").c_str());
    EXPECT_FALSE(clipart->ReloadBitmap());
    EXPECT_EQ(BitmapOf(*clipart), nullptr) << "a failed reload leaves no bitmap";
    view_.pathAnswer = -20;
    EXPECT_FALSE(photo->ReloadBitmap());
    EXPECT_EQ(BitmapOf(*photo), nullptr);
}

TEST_F(ImageItemsTest, WithoutImagingNothingLoads)
{
    // Takes away what the fixture registered, for this test only; the next test builds a new
    // fixture with its own registration.
    ItemImaging::Register(nullptr);
    CFLItemClipart clipart(PictureOf(2, 2), picture_.c_str());
    EXPECT_EQ(clipart.LoadBitmap(0), nullptr);
    FlSize size{7, 7};
    // The bitmap is there, yet its size cannot be told: measuring goes through the imaging too.
    // Without it, placement by picture size cannot work either.
    EXPECT_FALSE(clipart.GetImageSize(&size));
    EXPECT_FALSE(clipart.ReloadBitmap());
    // The 2 x 2 bitmap given at the start is gone, as after any other failed reload.
    EXPECT_EQ(BitmapOf(clipart), nullptr);

    PhotoFrameStandIn frame(1000, 1000, 5000, 3000);
    auto* photo = new CFLItemPhoto(nullptr, "42");
    frame.SetItem(std::unique_ptr<CFLAbstractItem>(photo));
    view_.imagePath = picture_;
    EXPECT_EQ(photo->LoadBitmap(0), nullptr);
    TestTracker layoutTracker(0, 0, 1000, 1000, kTrackerLayoutFrame);
    auto* layout = new CFLItemLayoutframe(nullptr, "/frames/oak.dnf");
    layoutTracker.SetItem(std::unique_ptr<CFLAbstractItem>(layout));
    EXPECT_EQ(layout->LoadBitmap(0), nullptr);
    EXPECT_TRUE(imaging_.pictureLoads.empty());
    EXPECT_TRUE(imaging_.frameDecodes.empty());
}

TEST_F(ImageItemsTest, TheImageSizeIsTheBitmapsPhysicalSize)
{
    CFLItemClipart clipart(PictureOf(400, 300), nullptr);
    FlSize size;
    ASSERT_TRUE(clipart.GetImageSize(&size));
    EXPECT_EQ(size, (FlSize{4000, 3000}));
    clipart.ReleaseBitmap();
    EXPECT_FALSE(clipart.GetImageSize(&size));
    // A null output is refused with false even though the item has a bitmap to measure.
    EXPECT_FALSE(CFLItemClipart(PictureOf(4, 3), nullptr).GetImageSize(nullptr));
}

// --- placement ---------------------------------------------------------------

// A 400 x 300 pixel photo (4000 x 3000 page units) in the 4000 x 2000 frame
// (1000, 1000, 5000, 3000); turned a quarter it goes into the frame
// (2000, 0, 4000, 4000).
class PhotoPlacementTest : public ImageItemsTest {
protected:
    void SetUp() override
    {
        ImageItemsTest::SetUp();
        // The frame owns the photo and photo_ only looks at it. The base SetUp has already run,
        // and the registered imaging is needed to measure the photo. The frame gets no context, as
        // placing asks nothing of the view.
        photo_ = new CFLItemPhoto(PictureOf(400, 300), "42");
        frame_.SetItem(std::unique_ptr<CFLAbstractItem>(photo_));
    }

    PhotoFrameStandIn frame_{1000, 1000, 5000, 3000};
    CFLItemPhoto* photo_ = nullptr;
};

// Fitting takes the smaller of the two scales, covering the larger, and the result is centred on
// the frame. Upright, 2000 / 3000 gives a width of 2666, so 1333 to each side of 3000: 1667 to
// 4333. Turned and covering, 4000 / 3000 gives a half width of 2666.67, cut to 2666: 334 to 5666.
// A half turn places like no turn, and -90 like 270.
TEST_F(PhotoPlacementTest, ThePhotoIsFittedOrCoversItsFrameTurnedWithIt)
{
    const struct {
        int rotation;
        int placement;
        FlRect placed;
    } rows[] = {
        {0, kPlaceFitInside, {1667, 1000, 4333, 3000}},
        {0, kPlaceCover, {1000, 500, 5000, 3500}},
        {180, kPlaceCover, {1000, 500, 5000, 3500}},
        {90, kPlaceFitInside, {2000, 1250, 4000, 2750}},
        {90, kPlaceCover, {334, 0, 5666, 4000}},
        {270, kPlaceCover, {334, 0, 5666, 4000}},
        {-90, kPlaceFitInside, {2000, 1250, 4000, 2750}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.rotation << " degrees, placement " << row.placement);
        photo_->SetRotation(row.rotation);
        frame_.SetIndicateType(row.placement);
        FlRect placed;
        ASSERT_TRUE(photo_->GetPlacedImageRect(&placed));
        EXPECT_EQ(placed, row.placed);
    }
}

TEST_F(PhotoPlacementTest, APhotoIsPlacedOnlyWithTrackerPictureAndPlacement)
{
    // The sevens are checked only at the end, so none of the failing calls in between may have
    // written to the rectangle.
    FlRect placed{7, 7, 7, 7};
    frame_.SetIndicateType(2);
    EXPECT_FALSE(photo_->GetPlacedImageRect(&placed)) << "no placement of that kind";
    // From here on the placement is valid, so the remaining failures come from the missing output,
    // tracker or picture.
    frame_.SetIndicateType(kPlaceFitInside);
    EXPECT_FALSE(photo_->GetPlacedImageRect(nullptr));

    TestTracker plain(1000, 1000, 5000, 3000);
    auto* unframed = new CFLItemPhoto(PictureOf(400, 300), "43");
    plain.SetItem(std::unique_ptr<CFLAbstractItem>(unframed));
    EXPECT_FALSE(unframed->GetPlacedImageRect(&placed)) << "a tracker without placement";
    EXPECT_FALSE(CFLItemPhoto(PictureOf(400, 300), "44").GetPlacedImageRect(&placed)) << "no tracker";
    photo_->ReleaseBitmap();
    EXPECT_FALSE(photo_->GetPlacedImageRect(&placed)) << "no picture";
    EXPECT_EQ(placed, (FlRect{7, 7, 7, 7}));
}

// ComputeFit gives three rectangles: placed and visible in page units, source in the bitmap's
// pixels. A fitted photo shows all its pixels. A covering one is cut to the frame, and the source
// is the same cut scaled back to pixels.
TEST_F(PhotoPlacementTest, AFittedPhotoShowsWholeAndACoveringOneWhatItsFrameHolds)
{
    photo_->SetRotation(90);
    FlRect placed, visible, source;
    frame_.SetIndicateType(kPlaceFitInside);
    ASSERT_TRUE(photo_->ComputeFit(&placed, &visible, &source));
    EXPECT_EQ(placed, (FlRect{2000, 1250, 4000, 2750}));
    EXPECT_EQ(visible, placed);
    EXPECT_EQ(source, (FlRect{0, 0, 400, 300}));

    frame_.SetIndicateType(kPlaceCover);
    ASSERT_TRUE(photo_->ComputeFit(&placed, &visible, &source));
    EXPECT_EQ(placed, (FlRect{334, 0, 5666, 4000}));
    EXPECT_EQ(visible, (FlRect{2000, 0, 4000, 4000})) << "the turned frame";
    // 400 pixels over the 5332 units placed, for both axes.
    EXPECT_EQ(source, (FlRect{124, 0, 275, 300}));

    photo_->SetRotation(0);
    ASSERT_TRUE(photo_->ComputeFit(&placed, &visible, &source));
    EXPECT_EQ(visible, (FlRect{1000, 1000, 5000, 3000}));
    // Upright, 10 units make a pixel. The photo begins at y 500 and the frame at 1000, so 50 rows
    // are hidden at the top and 50 at the bottom.
    EXPECT_EQ(source, (FlRect{0, 50, 400, 250}));
}

TEST_F(PhotoPlacementTest, WhatComputesNoFit)
{
    const FlRect untouched{7, 7, 7, 7};
    struct Row {
        const char* name;
        // The lambdas in the rows take auto parameters and ignore the one they don't need; this
        // signature gives them their types.
        std::function<void(PhotoFrameStandIn&, CFLItemPhoto&)> prepare;
    };
    // The sliver is 10 x 100000 units. Its height must shrink to 2000, a factor of 0.02, which
    // leaves a width of 0.2 that is cut to nothing.
    const Row rows[] = {
        {"another placement", [](auto& frame, auto&) { frame.SetIndicateType(2); }},
        {"no picture", [](auto&, auto& photo) { photo.ReleaseBitmap(); }},
        {"a picture without pixels", [](auto&, auto& photo) { photo.SetBitmap(PictureOf(0, 0)); }},
        {"a frame without width", [](auto& frame, auto&) { frame.SetRect(1000, 1000, 1000, 3000); }},
        {"a sliver placed without width",
         [](auto&, auto& photo) { photo.SetBitmap(PictureOf(1, 10000)); }},
        // A frame stored with its sides the other way round: the covering
        // placement, taken as it is, lies beside it.
        {"no overlap",
         [](auto& frame, auto&) {
             frame.SetIndicateType(kPlaceCover);
             frame.SetRect(5000, 1000, 1000, 3000);
         }},
    };
    for (const Row& row : rows) {
        // A new frame and photo for each row, in a state that would compute a fit, so the row's
        // own change is what makes it fail.
        PhotoFrameStandIn frame(1000, 1000, 5000, 3000);
        frame.SetIndicateType(kPlaceFitInside);
        auto* photo = new CFLItemPhoto(PictureOf(400, 300), "42");
        frame.SetItem(std::unique_ptr<CFLAbstractItem>(photo));
        row.prepare(frame, *photo);
        // All three outputs must keep their sevens: nothing may be written before it is certain
        // that the fit succeeds, even when the placed rectangle could already be computed.
        FlRect placed = untouched, visible = untouched, source = untouched;
        EXPECT_FALSE(photo->ComputeFit(&placed, &visible, &source)) << row.name;
        EXPECT_EQ(placed, untouched) << row.name;
        EXPECT_EQ(visible, untouched) << row.name;
        EXPECT_EQ(source, untouched) << row.name;
    }
    FlRect out;
    EXPECT_FALSE(CFLItemPhoto(PictureOf(4, 3), "1").ComputeFit(&out, &out, &out)) << "no tracker";
}

// --- image use ---------------------------------------------------------------

TEST_F(ImageItemsTest, APhotoCountsItsUseAndOtherPicturesAreNotCounted)
{
    CFLItemPhoto photo(nullptr, "42");
    CFLItemClipart clipart(nullptr, picture_.c_str());
    CFLItemLayoutframe frame(nullptr, "/frames/oak.dnf");
    // The items reach the view adapter through a tracker in the job's context.
    TestTracker holder(0, 0, 1000, 1000);
    // The items live on the stack, so they are linked with SetTracker. SetItem would take
    // ownership and delete them.
    holder.SetContext(Context());
    for (CFLAbstractItem* item : {static_cast<CFLAbstractItem*>(&photo), static_cast<CFLAbstractItem*>(&clipart),
                                  static_cast<CFLAbstractItem*>(&frame)})
        item->SetTracker(&holder);
    EXPECT_EQ(photo.AddImageUse(), 1);
    EXPECT_EQ(photo.ReleaseImageUse(), 1);
    // The photo hands the adapter's answer on unchanged, whether 1 or -20, and the call is
    // recorded either way.
    view_.photoUseAnswer = -20;
    EXPECT_EQ(photo.AddImageUse(), -20) << "the adapter's answer";
    EXPECT_EQ(view_.photoUses, (std::vector<FakeViewProxy::ImageUse>{
                                   {&photo, true}, {&photo, false}, {&photo, true}}));
    // Clipart and layout frame also ask the adapter, as the recorded lists show; the -20 is what
    // the fake answers for them.
    EXPECT_EQ(clipart.AddImageUse(), -20);
    EXPECT_EQ(clipart.ReleaseImageUse(), -20);
    EXPECT_EQ(view_.clipartUses,
              (std::vector<FakeViewProxy::ImageUse>{{&clipart, true}, {&clipart, false}}));
    EXPECT_EQ(frame.AddImageUse(), -20);
    EXPECT_EQ(view_.layoutFrameUses, (std::vector<FakeViewProxy::ImageUse>{{&frame, true}}));

    // With no adapter, adding and releasing both return -20 too, so this result alone does not
    // tell a caller whether an adapter was asked.
    controller_->SetViewProxy(nullptr);
    for (CFLItemImage* item : {static_cast<CFLItemImage*>(&photo), static_cast<CFLItemImage*>(&clipart),
                               static_cast<CFLItemImage*>(&frame)}) {
        EXPECT_EQ(item->AddImageUse(), -20);
        EXPECT_EQ(item->ReleaseImageUse(), -20);
    }
    EXPECT_EQ(view_.photoUses.size(), 3u) << "nothing reached the adapter";
}

// --- shadows -----------------------------------------------------------------

ShadowAttr ShadowOffsetBy(int x, int y)
{
    // Starts from the default attributes, so only the offsets differ between the tests. They are
    // percentages of the owner's size: 50 moves a shadow by 1000 for a width of 2000, and 5 by 50
    // for 1000.
    ShadowAttr values = DefaultShadowAttr;
    values.offsetX = x;
    values.offsetY = y;
    return values;
}

TEST(ShadowOutline, TurnsWithItsOwnerAboutTheShadowsOwnCentre)
{
    TestTracker owner(0, 0, 2000, 1000);
    CFLItemShadow shadow(&owner, ShadowOffsetBy(50, 0), 1.0, 1.0);
    FlRect rect;
    ASSERT_TRUE(shadow.GetShadowRect(&rect));
    // Fatal, because the turned points below are worked out from this rectangle and its centre
    // (2000, 500).
    ASSERT_EQ(rect, (FlRect{1000, 0, 3000, 1000}));

    // Set after the shadow was built, so the shadow must read the angle from its owner when asked.
    // The top-left corner lies (-1000, -500) from the centre; a quarter turn makes that (500,
    // -1000), which is the point (2500, -500).
    owner.SetAngle(90.0f);
    // The point put in first must survive, since the outline is added to the list and does not
    // replace it.
    std::vector<FlPoint> points{{-1, -1}};
    ASSERT_TRUE(shadow.GetOutlinePoints(&points));
    // About (2000, 500); about the owner's centre (1000, 500) the shadow
    // would lie 1000 further left.
    const std::vector<FlPoint> expected{{-1, -1}, {2500, -500}, {2500, 1500}, {1500, 1500}, {1500, -500}};
    EXPECT_EQ(points, expected) << "appended, top-left first";
    FlRect bounds;
    ASSERT_TRUE(shadow.GetBoundingRect(&bounds));
    // The bounds enclose the turned corners: 1000 wide and 2000 high, with a negative top that is
    // kept as it is.
    EXPECT_EQ(bounds, (FlRect{1500, -500, 2500, 1500}));

    CFLItemShadow loose(nullptr, ShadowOffsetBy(50, 0), 1.0, 1.0);
    EXPECT_FALSE(loose.GetOutlinePoints(&points));
    EXPECT_FALSE(loose.GetBoundingRect(&bounds));
}

TEST(ShadowImageRect, StartsFromTheOwnersRectangleUnlessTheOwnerShowsAPhoto)
{
    TestTracker clipartFrame(0, 0, 1000, 1000, kTrackerClipartFrame);
    clipartFrame.SetItem(std::make_unique<CFLItemClipart>(nullptr, "/c/star.png"));
    CFLItemShadowImage clipartShadow(&clipartFrame, ShadowOffsetBy(5, 5), 1.0, 1.0);
    FlRect rect;
    ASSERT_TRUE(clipartShadow.GetShadowRect(&rect));
    EXPECT_EQ(rect, (FlRect{50, 50, 1050, 1050}));

    TestTracker notAPhotoFrame(0, 0, 1000, 1000);
    // The item is a photo but its tracker has no photo rectangle to give. The shadow must then
    // fail and not fall back on the owner's rectangle, as it does for clipart.
    notAPhotoFrame.SetItem(std::make_unique<CFLItemPhoto>(nullptr, "42"));
    CFLItemShadowImage photoShadow(&notAPhotoFrame, ShadowOffsetBy(0, 0), 1.0, 1.0);
    EXPECT_FALSE(photoShadow.GetShadowRect(&rect)) << "only a photo frame knows where it shows its photo";
}

// The shown rectangle is 2000 x 1000 around (2000, 1500). For a fitted photo turned by a quarter,
// width and height change places about that centre: 1500 to 2500 across and 500 to 2500 down. A
// half turn changes nothing, and a covering photo keeps the shown rectangle even at 90 degrees.
TEST(ShadowImageRect, APhotosShadowStartsWhereItsFrameShowsThePhotoTurnedWhenFitted)
{
    const FlRect shown{1000, 1000, 3000, 2000};
    const FlRect turned{1500, 500, 2500, 2500};
    const struct {
        int placement;
        int rotation;
        FlRect rect;
    } rows[] = {
        {kPlaceFitInside, 0, shown},    {kPlaceFitInside, 90, turned},  {kPlaceFitInside, 180, shown},
        {kPlaceFitInside, 270, turned}, {kPlaceFitInside, -90, turned}, {kPlaceCover, 90, shown},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "placement " << row.placement << ", " << row.rotation);
        // The frame is far larger than the shown rectangle, so a shadow that started from the
        // frame would not match any row.
        PhotoFrameStandIn frame(0, 0, 8000, 8000);
        auto* photo = new CFLItemPhoto(nullptr, "42");
        frame.SetItem(std::unique_ptr<CFLAbstractItem>(photo));
        photo->SetRotation(row.rotation);
        frame.SetIndicateType(row.placement);
        frame.photoRect = shown;
        // With zero offsets the shadow's rectangle equals its starting rectangle, which is what
        // the rows compare.
        CFLItemShadowImage shadow(&frame, ShadowOffsetBy(0, 0), 1.0, 1.0);
        FlRect rect;
        ASSERT_TRUE(shadow.GetShadowRect(&rect));
        EXPECT_EQ(rect, row.rect);
    }
}

}  // namespace
