/*
 * Exercises image frames for clipart and photos through their whole picture life: building from a
 * file, retouching, shadowing, copying for output, releasing and restoring. A typical test writes
 * a small picture of known colours, makes a frame that starts unloaded, sets values on it, calls
 * RebuildImage, and reads single pixels back. The evidence comes from what the fixture records:
 * filter calls, whether loads were colour-managed, and image paths asked of the view. These logs
 * grow during a test, so a test clears them just before the step it measures.
 */
#include "model/CmdResult.h"
#include "model/items/CFLItemShadowImage.h"
#include "model/items/ItemKind.h"
#include "model/records/CropAttr.h"
#include "model/trackers/TrackerType.h"
#include "view/imaging/ImagingHelpers.h"
#include "view/trackers/CFLTrackerImgFrame.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"
#include "model/items/CFLItemPhoto.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Dc.h"
#include "platform/images/ImageFileWriters.h"

#include "ImageFrameFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One channel per colour, so a single pixel tells which stripe of the source it came from.
const QColor kRed(200, 0, 0);
const QColor kGreen(0, 200, 0);
const QColor kBlue(0, 0, 200);

// The stripes make crops checkable: column 0 to 9 is red, 10 to 29 green and 30 to 39 blue, so the
// size and one pixel of a result show which part was kept.
class ImageFrameTest : public ImageFrameFixture {
protected:
    // 40 x 20 pixels: 10 red, 20 green, 10 blue columns.
    static QImage ThreeStripes() { return Stripes({{10, kRed}, {20, kGreen}, {10, kBlue}}, 20); }

    // Answers null both for a frame without a shadow item and for a shadow item without a picture.
    // A test that must tell the two apart also checks GetShadowItem.
    std::shared_ptr<gfx::Bitmap> ShadowPicture(const CFLAbstractTracker& frame)
    {
        CFLItemShadow* shadow = frame.GetShadowItem();
        return shadow ? shadow->GetShadowBitmap() : nullptr;
    }

    // Switched on with a gradation of 100. Tests for a switched-off shadow take these values and
    // change dropShadow alone.
    static ShadowAttr SoftShadow()
    {
        ShadowAttr values;
        values.dropShadow = 1;
        values.gradation = 100;
        return values;
    }
};

// --- RebuildImage -------------------------------------------------------

TEST_F(ImageFrameTest, RebuildingWithoutItemOrPictureAnswers0AndKeepsThePicture)
{
    // A frame without an item has nothing to load, so the answer is 0 and not a crash or an empty
    // picture.
    CFLTrackerImgFrame bare(0, 0, 1000, 1000);
    EXPECT_EQ(bare.RebuildImage(kLoadForScreen, nullptr, kRebuildAll), 0);

    auto frame = MakeClipart(WritePicture("a.png", ThreeStripes()));
    ASSERT_EQ(frame->RebuildImage(kLoadForScreen, nullptr, kRebuildAll), 1);
    const std::shared_ptr<gfx::Bitmap> before = frame->GetImageBitmap();
    ASSERT_NE(before, nullptr);

    // The path is changed after a successful build, so the second rebuild fails while the frame
    // still holds a picture that could be lost.
    CFLAbstractItem* item = nullptr;
    frame->GetItem(&item);
    static_cast<CFLItemImage*>(item)->SetFilePath(dir_.filePath("missing.png").toStdString().c_str());
    EXPECT_EQ(frame->RebuildImage(kLoadForScreen, nullptr, kRebuildAll), 0);
    // Compares the pointers: the very same bitmap must stay, not an equal one made anew.
    EXPECT_EQ(frame->GetImageBitmap(), before);
}

TEST_F(ImageFrameTest, RebuildingCropsByTheItemsFractionsAfterFitting)
{
    // When size is given, the picture is fitted into it before the crop. Without it the rebuild
    // gets a null pointer and the picture keeps its 40 x 20 pixels.
    struct Case {
        const char* name;
        CropAttr crop;
        int flags;
        std::optional<FlSize> size;
        int width;
        int height;
        QColor first;  // the top-left pixel
    };
    // Fractions count from the top left of the picture: 0.25 to 0.75 of 40 columns is 10 to 30,
    // the green stripe. In "fitted first", 40 x 20 fits into 10 x 10 as 10 x 5, and its right half
    // is 5 x 5; cropping first would have given 10 x 10. One edge of -1 turns the whole crop off,
    // even though the other edges are valid.
    const Case cases[] = {
        {"middle half", {0.25, 0.0, 0.75, 1.0}, kRebuildAll, std::nullopt, 20, 20, kGreen},
        {"right quarter", {0.75, 0.0, 1.0, 0.5}, kRebuildAll, std::nullopt, 10, 10, kBlue},
        {"fitted first", {0.5, 0.0, 1.0, 1.0}, kRebuildAll, FlSize{10, 10}, 5, 5, kGreen},
        {"flags without crop", {0.25, 0.0, 0.75, 1.0}, kRebuildAll & ~kRebuildCropAndCutOut, std::nullopt, 40, 20,
         kRed},
        {"an edge of -1", {-1.0, 0.0, 0.75, 1.0}, kRebuildAll, std::nullopt, 40, 20, kRed},
        {"no crop", {}, kRebuildAll, std::nullopt, 40, 20, kRed},
    };
    const std::string path = WritePicture("photo.png", ThreeStripes());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = MakePhotoFrame({0, 0, 2000, 2000}, path);
        ASSERT_EQ(frame->SetCropRect(c.crop), 1);
        // A fresh copy for each case, since RebuildImage takes the size through a non-const
        // pointer.
        FlSize size = c.size.value_or(FlSize{});
        ASSERT_EQ(frame->RebuildImage(kLoadForScreen, c.size ? &size : nullptr, c.flags), 1);
        const QImage pixels = PixelsOf(*frame);
        EXPECT_EQ(pixels.size(), QSize(c.width, c.height));
        EXPECT_EQ(pixels.pixelColor(0, 0), c.first);
    }
}

TEST_F(ImageFrameTest, AllFlagsRunTheColourFiltersInOnePassOtherFlagsOneByOne)
{
    // calls lists the filters that are asked for, including one that fails; redRaised counts the
    // results that remain in the picture.
    struct Case {
        const char* name;
        int flags;
        int succeeding;  // filter calls that succeed
        std::vector<std::string> calls;
        int redRaised;  // one for every filter whose result was kept
    };
    const std::vector<std::string> all = {"BrightnessContrast", "MonoTone", "ColourBalance"};
    // With one success allowed, the single pass stops at MonoTone, never reaches ColourBalance and
    // drops the brightness result too, so red stays 100. One by one, ColourBalance is still tried
    // after MonoTone fails and the first result stays, so red is 101. Leaving out the crop flag is
    // enough to switch from one way to the other.
    const Case cases[] = {
        {"one pass", kRebuildAll, kAllSucceed, all, 3},
        {"one by one", kRebuildAll & ~kRebuildCropAndCutOut, kAllSucceed, all, 3},
        // The one pass is undone as a whole; one by one keeps what succeeded.
        {"one pass, second filter fails", kRebuildAll, 1, {"BrightnessContrast", "MonoTone"}, 0},
        {"one by one, second filter fails", kRebuildAll & ~kRebuildCropAndCutOut, 1, all, 1},
        {"brightness and contrast alone", kRebuildBrightnessContrast, kAllSucceed, {"BrightnessContrast"}, 1},
        {"tone and balance", kRebuildSepiaMono | kRebuildColourBalance, kAllSucceed,
         {"MonoTone", "ColourBalance"}, 2},
        {"none", kRebuildTransparency, kAllSucceed, {}, 0},
    };
    const std::string path = WritePicture("c.png", Filled(8, 6, QColor(100, 110, 120)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by all cases, so names from the previous case would otherwise be
        // counted again.
        filterCalls_.clear();
        UseFilters(c.succeeding);
        auto frame = MakeClipart(path);
        // All three adjustments are set in every case, so the flags alone decide which filters are
        // asked for.
        frame->SetBrightnessContrast(10, -10);
        frame->SetSepiaMono(1, 20);
        frame->SetColorBalance(5, 0, 0);
        ASSERT_EQ(frame->RebuildImage(kLoadForScreen, nullptr, c.flags), 1);
        EXPECT_EQ(FilterNames(), c.calls);
        EXPECT_EQ(qRed(PixelsOf(*frame).pixel(3, 3)), 100 + c.redRaised);
    }
}

TEST_F(ImageFrameTest, SoftEdgeRunsBeforeTheColourFiltersAndAFailureKeepsThePicture)
{
    // No filter succeeds here. The soft edge is asked for first, and its failure does not keep
    // brightness and contrast from being tried. The rebuild still answers 1, because a failed
    // filter costs the effect and not the picture.
    const std::string path = WritePicture("c.png", Filled(8, 6, QColor(100, 110, 120)));
    auto frame = MakeClipart(path);
    frame->SetSoftEdge(30);
    frame->SetBrightnessContrast(10, 0);
    UseFilters(0);
    ASSERT_EQ(frame->RebuildImage(kLoadForScreen, nullptr, kRebuildAll), 1);
    EXPECT_EQ(FilterNames(), (std::vector<std::string>{"SoftEdge", "BrightnessContrast"}));
    EXPECT_EQ(PixelsOf(*frame).pixel(3, 3), qRgba(100, 110, 120, 255));
}

TEST_F(ImageFrameTest, TransparencyScalesTheAlphaWhenItsFlagIsGiven)
{
    struct Case {
        int transparency;
        int flags;
        int alpha;
    };
    // The percentage is how much is taken away: 50 leaves half of 255, which is 127.5 and is cut
    // to 127. The second case shows that the transparency flag works by itself, the third that a
    // value that is set has no effect without it.
    const Case cases[] = {
        {50, kRebuildAll, 127},
        {50, kRebuildTransparency, 127},
        {50, kRebuildAll & ~kRebuildTransparency, 255},
        {0, kRebuildAll, 255},
        {100, kRebuildAll, 0},
    };
    const std::string path = WritePicture("c.png", Filled(8, 6, kBlue));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.transparency << "% flags " << c.flags);
        auto frame = MakeClipart(path);
        ASSERT_EQ(frame->SetTransparency(std::int16_t(c.transparency)), 1);
        ASSERT_EQ(frame->RebuildImage(kLoadForScreen, nullptr, c.flags), 1);
        EXPECT_EQ(qAlpha(PixelsOf(*frame).pixel(2, 2)), c.alpha);
    }
}

TEST_F(ImageFrameTest, CutOutMasksWhatACoveringFrameShowsOfThePhoto)
{
    // 20 x 20: the left half black (cut away), the right half white (kept).
    const std::string shape =
        WritePicture("shape.png", Stripes({{10, QColor(0, 0, 0)}, {10, QColor(255, 255, 255)}}, 20));
    const std::string photo = WritePicture("photo.png", ThreeStripes());
    // A column in the finished picture, not in the photo, with the colour and alpha expected
    // there.
    struct Probe {
        int x;
        QColor colour;
        int alpha;
    };
    struct Case {
        const char* name;
        int placement;
        QSize size;
        std::vector<Probe> probes;
    };
    // In the covering case the 20 x 20 shape lies over photo columns 10 to 29, so result column 5
    // is cut and 15 is kept, both green. In the fitted case the shape is stretched to 40 columns
    // and its black half reaches to column 19, so 5 is cut while 25 and 35 stay.
    const Case cases[] = {
        // The square frame shows the green middle of the photo (pixels 10 to
        // 30), and only that is masked.
        {"covering", kPlaceCover, {20, 20}, {{5, kGreen, 0}, {15, kGreen, 255}}},
        // A fitted photo shows whole and is masked whole.
        {"fitted", kPlaceFitInside, {40, 20}, {{5, kRed, 0}, {25, kGreen, 255}, {35, kBlue, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = MakePhotoFrame({0, 0, 2000, 2000}, photo);
        // Has to come before the rebuild, which uses the placement to decide which part of the
        // photo is masked.
        frame->SetIndicateType(c.placement);
        ASSERT_EQ(frame->SetCutOut(shape, 0), 1);
        ASSERT_EQ(frame->RebuildImage(kLoadForScreen, nullptr, kRebuildAll), 1);
        const QImage pixels = PixelsOf(*frame);
        ASSERT_EQ(pixels.size(), c.size);
        for (const Probe& probe : c.probes) {
            SCOPED_TRACE(probe.x);
            // fromRgba keeps the alpha, which the QColor constructor taking a QRgb would ignore.
            // Cutting away lowers the alpha only, so the photo's colour can still be compared
            // under a transparent pixel.
            const QColor seen = QColor::fromRgba(pixels.pixel(probe.x, 10));
            EXPECT_EQ(seen.rgb(), probe.colour.rgb());
            EXPECT_EQ(seen.alpha(), probe.alpha);
        }
    }
}

TEST_F(ImageFrameTest, CutOutIsSkippedWithoutItsFlagOrShape)
{
    // A wholly black shape cuts away everything, so one pixel is enough to tell whether the mask
    // was applied.
    const std::string shape = WritePicture("shape.png", Filled(4, 4, QColor(0, 0, 0)));
    const std::string picture = WritePicture("c.png", Filled(8, 6, kRed));
    struct Case {
        const char* name;
        std::string shape;
        int flags;
        int alpha;
    };
    // A shape that cannot be loaded is treated like no shape: the rebuild still answers 1 and the
    // picture stays opaque.
    const Case cases[] = {
        {"applied", shape, kRebuildAll, 0},
        {"without the flag", shape, kRebuildAll & ~kRebuildCropAndCutOut, 255},
        {"shape that does not load", dir_.filePath("none.png").toStdString(), kRebuildAll, 255},
        {"no shape", "", kRebuildAll, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = MakeClipart(picture);
        frame->SetCutOut(c.shape, 3);
        ASSERT_EQ(frame->RebuildImage(kLoadForScreen, nullptr, c.flags), 1);
        EXPECT_EQ(qAlpha(PixelsOf(*frame).pixel(4, 3)), c.alpha);
    }
}

TEST_F(ImageFrameTest, CutOutIsKeptAndCopied)
{
    // This frame has no item, and yet the cut-out can be set, read and cloned, so it is kept by
    // the frame itself. That differs from the retouch values, which need an item. An empty path
    // with index -1 is the state before any cut-out is set.
    CFLTrackerImgFrame frame(0, 0, 1000, 1000);
    CutOutAttr cutOut;
    ASSERT_EQ(frame.GetCutOut(&cutOut), 1);
    EXPECT_EQ(cutOut, (CutOutAttr{"", -1}));
    ASSERT_EQ(frame.SetCutOut("/shapes/heart.png", 4), 1);
    const std::unique_ptr<CFLAbstractTracker> copy = frame.Clone(0);
    ASSERT_EQ(copy->GetCutOut(&cutOut), 1);
    EXPECT_EQ(cutOut, (CutOutAttr{"/shapes/heart.png", 4}));
    EXPECT_EQ(copy->GetTypeCode(), kTrackerRect);
}

TEST_F(ImageFrameTest, RetouchValuesAreTheItems)
{
    CFLTrackerImgFrame bare(0, 0, 1000, 1000);
    // The 7 is a marker: a getter that answers 0 must leave its output alone, which the check of a
    // after all the getters confirms.
    std::int16_t a = 7;
    std::int16_t b = 7;
    std::int16_t c = 7;
    int type = 7;
    CropAttr crop;
    EXPECT_EQ(bare.SetBrightnessContrast(1, 2), 0);
    EXPECT_EQ(bare.GetBrightnessContrast(&a, &b), 0);
    EXPECT_EQ(bare.SetCropRect(crop), 0);
    EXPECT_EQ(bare.GetCropRect(&crop), 0);
    EXPECT_EQ(bare.SetSepiaMono(1, 2), 0);
    EXPECT_EQ(bare.GetSepiaMono(&type, &a), 0);
    EXPECT_EQ(bare.SetSoftEdge(1), 0);
    EXPECT_EQ(bare.GetSoftEdge(&a), 0);
    EXPECT_EQ(bare.SetColorBalance(1, 2, 3), 0);
    EXPECT_EQ(bare.GetColorBalance(&a, &b, &c), 0);
    EXPECT_EQ(a, 7);

    // No such file is written in this test. Setting and reading retouch values does not need the
    // picture, only the item.
    auto frame = MakeClipart("c.png");
    ASSERT_EQ(frame->SetBrightnessContrast(11, -12), 1);
    ASSERT_EQ(frame->SetSepiaMono(2, 13), 1);
    ASSERT_EQ(frame->SetSoftEdge(14), 1);
    ASSERT_EQ(frame->SetColorBalance(15, 16, -17), 1);
    ASSERT_EQ(frame->SetCropRect({0.1, 0.2, 0.3, 0.4}), 1);
    // Values set through the frame are read partly from the item directly, which shows that the
    // frame passes them on and holds no second copy that could differ.
    CFLAbstractItem* item = nullptr;
    frame->GetItem(&item);
    ASSERT_EQ(item->GetBrightnessContrast(&a, &b), 1);
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, -12);
    ASSERT_EQ(frame->GetSepiaMono(&type, &a), 1);
    EXPECT_EQ(std::pair(type, int(a)), std::pair(2, 13));
    ASSERT_EQ(frame->GetSoftEdge(&a), 1);
    EXPECT_EQ(a, 14);
    ASSERT_EQ(frame->GetColorBalance(&a, &b, &c), 1);
    EXPECT_EQ(a, 15);
    EXPECT_EQ(b, 16);
    EXPECT_EQ(c, -17);
    ASSERT_EQ(item->GetCropRect(&crop), 1);
    EXPECT_EQ(crop, (CropAttr{0.1, 0.2, 0.3, 0.4}));
}

// --- Shadows ----------------------------------------------------------------

TEST_F(ImageFrameTest, ClipartShadowIsTheSoftShadowOfItsPicture)
{
    // The shorter side is 100, so the blur is 10 pixels and the shadow 200 + 2 * 10 by 100 + 2 *
    // 10. The scale is the shadow's size over the picture's: 220 / 200 = 1.1 and 120 / 100 = 1.2.
    const std::string path = WritePicture("c.png", Filled(200, 100, kRed));
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "picture loaded" : "picture released");
        auto frame = MakeClipart(path);
        if (loaded) {
            ASSERT_EQ(frame->RebuildImage(kLoadForScreen, nullptr, kRebuildAll), 1);
        }
        ASSERT_EQ(frame->CreateShadow(SoftShadow(), true), 1);
        const std::shared_ptr<gfx::Bitmap> shadow = ShadowPicture(*frame);
        ASSERT_NE(shadow, nullptr);
        // Blurred by a tenth of the shorter side, 10 pixels, on every side.
        EXPECT_EQ(QSize(shadow->Width(), shadow->Height()), QSize(220, 120));
        double sx = 0;
        double sy = 0;
        frame->GetShadowItem()->GetScale(&sx, &sy);
        EXPECT_DOUBLE_EQ(sx, 1.1);
        EXPECT_DOUBLE_EQ(sy, 1.2);
        EXPECT_EQ(frame->GetShadowItem()->GetTracker(), frame.get());
        // A picture made only for the shadow is not left with the item.
        EXPECT_EQ(frame->GetImageBitmap() != nullptr, loaded);
    }
}

TEST_F(ImageFrameTest, AShadowWithoutPictureCannotBeMadeFromNothing)
{
    // Both the frame without an item and the one whose file is missing answer with the failure
    // code, and neither is left with a half-made shadow item.
    CFLTrackerImgFrame bare(0, 0, 1000, 1000);
    EXPECT_EQ(bare.CreateShadow(SoftShadow(), true), kCmdShadowFailed);
    EXPECT_EQ(bare.GetShadowItem(), nullptr);

    auto frame = MakeClipart(dir_.filePath("missing.png").toStdString());
    EXPECT_EQ(frame->CreateShadow(SoftShadow(), true), kCmdShadowFailed);
    EXPECT_EQ(frame->GetShadowItem(), nullptr);
}

TEST_F(ImageFrameTest, AShadowSwitchedOffOrWithoutPictureIsAPlainShadowItem)
{
    const std::string path = WritePicture("p.png", Filled(20, 10, kRed));
    struct Variant {
        const char* name;
        std::uint8_t dropShadow;
        bool withImage;
    };
    // Two separate reasons for having no shadow picture: the shadow's own switch is off although a
    // picture is asked for, or the switch is on but the caller wants no picture.
    const Variant variants[] = {{"switched off", 0, true}, {"no picture asked for", 1, false}};
    for (const Variant& v : variants) {
        std::vector<std::unique_ptr<CFLTrackerImgFrame>> frames;
        frames.push_back(MakeClipart(path));
        frames.push_back(MakePhotoFrame({0, 0, 2000, 1000}, path));
        frames.push_back(std::make_unique<CFLTrackerPhotoFrame>(0, 0, 2000, 1000));
        for (auto& frame : frames) {
            SCOPED_TRACE(testing::Message() << v.name << ", type " << frame->GetTypeCode() << " kind "
                                            << frame->GetItemKind());
            // The answer is not checked, because the third frame is empty and has no photo to
            // build from.
            frame->RebuildImage(kLoadForScreen, nullptr, kRebuildAll);
            ShadowAttr values = SoftShadow();
            values.dropShadow = v.dropShadow;
            ASSERT_EQ(frame->CreateShadow(values, v.withImage), 1);
            CFLItemShadow* shadow = frame->GetShadowItem();
            // The item is still of the image shadow type, with a neutral scale of 1 and the given
            // values kept, including a dropShadow of 0.
            ASSERT_NE(dynamic_cast<CFLItemShadowImage*>(shadow), nullptr);
            EXPECT_EQ(shadow->GetShadowBitmap(), nullptr);
            double sx = 0;
            double sy = 0;
            shadow->GetScale(&sx, &sy);
            EXPECT_EQ(std::pair(sx, sy), std::pair(1.0, 1.0));
            ShadowAttr kept;
            shadow->GetShadowAttr(&kept, nullptr);
            EXPECT_EQ(kept, values);
        }
    }
}

// --- Render copies ------------------------------------------------------

TEST_F(ImageFrameTest, RenderCopyIsRebuiltAtFullQualityAndStandsOnItsOwn)
{
    auto frame = MakeClipart(WritePicture("c.png", Filled(20, 10, kRed)));
    frame->SetBrightnessContrast(10, 0);
    ASSERT_EQ(frame->RebuildImage(kLoadForScreen, nullptr, kRebuildAll), 1);
    // Forgets the load made for the screen, so the list then holds just what the render copy
    // loads: one picture, colour-managed.
    imaging_.colourManagedLoads.clear();

    const std::unique_ptr<CFLTrackerImgFrame> copy = frame->CreateRenderCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(imaging_.colourManagedLoads, std::vector<bool>{true});
    EXPECT_EQ(copy->GetTypeCode(), kTrackerClipartFrame);
    ASSERT_NE(copy->GetImageBitmap(), nullptr);
    EXPECT_NE(copy->GetImageBitmap(), frame->GetImageBitmap());

    // Changing the copy must not reach the original's item, and releasing the original's bitmaps
    // must not empty the copy. Sharing either one would let printing and editing disturb each
    // other.
    copy->SetBrightnessContrast(-50, 0);
    std::int16_t brightness = 0;
    std::int16_t contrast = 0;
    frame->GetBrightnessContrast(&brightness, &contrast);
    EXPECT_EQ(brightness, 10);
    frame->ReleaseBitmaps();
    EXPECT_NE(copy->GetImageBitmap(), nullptr);
}

TEST_F(ImageFrameTest, RenderCopyOfAPhotoLoadsTheSourcePicture)
{
    auto frame = MakePhotoFrame({0, 0, 2000, 1000}, WritePicture("p.png", Filled(20, 10, kRed)));
    ASSERT_EQ(frame->RebuildImage(kLoadForScreen, nullptr, kRebuildAll), 1);
    // The rebuild for the screen may have asked the view for a path too; after clearing, the
    // single kind 0 belongs to the render copy.
    view_.imagePathKinds.clear();
    const std::unique_ptr<CFLTrackerImgFrame> copy = frame->CreateRenderCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(view_.imagePathKinds, std::vector<int>{0});
    EXPECT_EQ(copy->GetTypeCode(), kTrackerPhotoFrame);
    EXPECT_NE(copy->GetImageBitmap(), nullptr);
}

// An adapter whose output has one device pixel for every ten page units.
class TenthScaleView : public RecordingViewProxy {
public:
    FlSize DevicePixels(const gfx::Dc&, const FlSize& pageSize) const override
    {
        // A frame of 2000 x 1500 page units thus covers 200 x 150 device pixels.
        return {pageSize.cx / 10, pageSize.cy / 10};
    }
};

// A photo for output is decoded at the largest reduction that still covers
// what its frame shows of it on the output, at the same physical size.
TEST_F(ImageFrameTest, OutputCopyOfAPhotoIsDecodedAsLargeAsItsFrameShowsIt)
{
    // An 800 x 600 JPEG, written directly because WritePicture makes PNG files, and JPEG is the
    // format that can be decoded at a reduced size. At 254 dpi one pixel is again 10 page units.
    QImage photo = Stripes({{400, QColor(200, 40, 40)}, {400, QColor(40, 40, 200)}}, 600);
    photo.setDotsPerMeterX(10000);
    photo.setDotsPerMeterY(10000);
    const std::string path = dir_.filePath("photo.jpg").toStdString();
    ASSERT_TRUE(platform::WriteJpegFile(path, photo, 90, {}));
    FlSize wholeSize;
    ASSERT_TRUE(GetImageSizeInHiMetric(LoadBitmapFromFile(path.c_str()).get(), &wholeSize));

    // decoded is the size of the whole photo after decoding, before any crop is taken from it.
    struct Case {
        const char* name;
        FlRect frame;  // page units; a tenth of them in device pixels
        int placement;
        CropAttr crop;
        int rotation;
        QSize decoded;
    };
    const CropAttr whole;
    const CropAttr leftHalf{0, 0, 0.5, 1};
    // The reductions are 1/2, 1/4 and 1/8, and the result may not be smaller than what is shown.
    // 2100 units need 210 pixels, more than the 200 of a quarter, so half is used. Fitted into 400
    // x 100 pixels the photo is about 133 x 100, too much for 100 x 75, so a quarter is used. With
    // the left half kept, 400 source columns must fill 200 pixels, which takes half size. The
    // turned photo compares its sides swapped.
    const Case cases[] = {
        {"covering exactly a quarter", {0, 0, 2000, 1500}, kPlaceCover, whole, 0, {200, 150}},
        {"a little more than a quarter", {0, 0, 2100, 1500}, kPlaceCover, whole, 0, {400, 300}},
        {"an eighth, the smallest reduction", {0, 0, 1000, 750}, kPlaceCover, whole, 0, {100, 75}},
        {"fitted inside a wide frame", {0, 0, 4000, 1000}, kPlaceFitInside, whole, 0, {200, 150}},
        {"covering a wide frame", {0, 0, 4000, 1000}, kPlaceCover, whole, 0, {400, 300}},
        {"half of it kept", {0, 0, 2000, 1500}, kPlaceCover, leftHalf, 0, {400, 300}},
        {"turned a quarter", {0, 0, 1500, 2000}, kPlaceCover, whole, 90, {200, 150}},
        {"a frame larger than the photo", {0, 0, 9000, 7000}, kPlaceCover, whole, 0, {800, 600}},
    };
    TenthScaleView output;
    // Only there to make a device context; the adapter's answer does not depend on it, so 4 x 4
    // pixels will do.
    QImage surface(4, 4, QImage::Format_RGB32);
    const gfx::Dc dc(&surface);
    for (const Case& c : cases) {
        auto frame = MakePhotoFrame(c.frame, path);
        frame->SetIndicateType(c.placement);
        if (!c.crop.IsNoCrop()) {
            ASSERT_EQ(frame->SetCropRect(c.crop), 1) << c.name;
        }
        CFLItemPhoto* item = nullptr;
        ASSERT_TRUE(frame->GetPhotoItem(&item)) << c.name;
        // The rotation belongs to the item and must be set before the copy is made, since it
        // decides which side of the photo meets which side of the frame.
        item->SetRotation(c.rotation);

        const std::unique_ptr<CFLTrackerImgFrame> copy = frame->CreateOutputCopy(dc, &output);
        ASSERT_NE(copy, nullptr) << c.name;
        const std::shared_ptr<gfx::Bitmap> picture = copy->GetImageBitmap();
        ASSERT_NE(picture, nullptr) << c.name;
        FlSize pixels;
        ASSERT_TRUE(GetImageSize(picture.get(), &pixels));
        // The crop comes after decoding, so the 400 x 300 photo with its left half kept ends as
        // 200 x 300.
        const QSize keptPart = c.crop.IsNoCrop() ? c.decoded : QSize(c.decoded.width() / 2, c.decoded.height());
        EXPECT_EQ(QSize(pixels.cx, pixels.cy), keptPart) << c.name;
        // A reduced photo must carry a lower resolution to keep its physical size. A cropped one
        // is really narrower, so it is left out; one percent allows for rounding.
        if (c.crop.IsNoCrop()) {
            FlSize physical;
            ASSERT_TRUE(GetImageSizeInHiMetric(picture.get(), &physical));
            EXPECT_NEAR(physical.cx, wholeSize.cx, wholeSize.cx / 100) << c.name;
            EXPECT_NEAR(physical.cy, wholeSize.cy, wholeSize.cy / 100) << c.name;
        }
    }

    // Without an adapter that can tell the frame's size, the photo is whole.
    auto frame = MakePhotoFrame({0, 0, 2000, 1500}, path);
    // The same frame as in the first case, which was decoded at 200 x 150, now gives the full 800
    // columns.
    const std::unique_ptr<CFLTrackerImgFrame> copy = frame->CreateOutputCopy(dc, &view_);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetImageBitmap()->Width(), 800);
}

TEST_F(ImageFrameTest, RenderCopyCarriesItsOwnShadow)
{
    auto frame = MakeClipart(WritePicture("c.png", Filled(20, 10, kRed)));
    ASSERT_EQ(frame->CreateShadow(SoftShadow(), true), 1);
    const std::unique_ptr<CFLTrackerImgFrame> copy = frame->CreateRenderCopy();
    ASSERT_NE(copy, nullptr);
    CFLItemShadow* shadow = copy->GetShadowItem();
    ASSERT_NE(shadow, nullptr);
    // The copy has a shadow item of its own that points back to the copy. Pointing to the original
    // would tie the copy to a frame that may change or go away.
    EXPECT_NE(shadow, frame->GetShadowItem());
    EXPECT_EQ(shadow->GetTracker(), copy.get());
    EXPECT_NE(shadow->GetShadowBitmap(), nullptr);
}

TEST_F(ImageFrameTest, RenderCopyOfAFrameOffThePageGetsItsShadowPictureBack)
{
    // The empty photo frame is included because it can have a shadow picture without having any
    // photo.
    std::vector<std::unique_ptr<CFLTrackerImgFrame>> frames;
    frames.push_back(MakeClipart(WritePicture("c.png", Filled(20, 10, kRed))));
    frames.push_back(std::make_unique<CFLTrackerPhotoFrame>(0, 0, 2000, 1000));
    for (auto& frame : frames) {
        SCOPED_TRACE(frame->GetTypeCode());
        ASSERT_EQ(frame->CreateShadow(SoftShadow(), true), 1);
        // Drops the shadow's picture but not its item, which is the state of a frame off the page.
        // The copy must make the picture again for itself and leave the original released.
        frame->ReleaseBitmaps();
        ASSERT_EQ(ShadowPicture(*frame), nullptr);

        const std::unique_ptr<CFLTrackerImgFrame> copy = frame->CreateRenderCopy();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(ShadowPicture(*copy), nullptr) << "printed with its shadow";
        EXPECT_EQ(ShadowPicture(*frame), nullptr) << "the frame off the page keeps its memory free";
    }
}

TEST_F(ImageFrameTest, RenderCopyOfAnEmptyPhotoFrameIsThePlainClone)
{
    CFLTrackerPhotoFrame frame(0, 0, 2000, 1000);
    frame.SetIndicateType(kPlaceFitInside);
    const std::unique_ptr<CFLTrackerImgFrame> copy = frame.CreateRenderCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetItemKind(), kItemEmptyPhotoFrame);
    // Starts at a value that is no placement, so the check fails if the getter writes nothing.
    int placement = -1;
    copy->GetIndicateType(&placement);
    EXPECT_EQ(placement, kPlaceFitInside);
    EXPECT_TRUE(view_.imagePathKinds.empty());
}

TEST_F(ImageFrameTest, NoRenderCopyWhenThePictureCannotBeLoaded)
{
    // The answer is null and not a copy without a picture, so a caller has to check it before use.
    auto frame = MakeClipart(dir_.filePath("missing.png").toStdString());
    EXPECT_EQ(frame->CreateRenderCopy(), nullptr);
}

TEST_F(ImageFrameTest, ClipartWithoutPictureIsDrawnForOutputFromARenderCopy)
{
    const std::string path = WritePicture("c.png", Filled(20, 10, kRed));
    struct Case {
        const char* name;
        std::string path;
        bool loaded;
        int flag;
        int result;
        std::vector<bool> loads;
    };
    // Output needs a picture, so a released clipart loads one, colour-managed, into a temporary
    // copy; a loaded one is drawn with what it has. The screen case loads nothing and still
    // answers 1. A missing file is tried once and then reported as kCmdMissing.
    const Case cases[] = {
        {"output, released", path, false, kDrawForOutput, 1, {true}},
        {"output, loaded", path, true, kDrawForOutput, 1, {}},
        {"screen, released", path, false, 0, 1, {}},
        {"output, unloadable", dir_.filePath("missing.png").toStdString(), false, kDrawForOutput, kCmdMissing,
         {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = MakeClipart(c.path);
        if (c.loaded) {
            ASSERT_EQ(frame->RebuildImage(kLoadForScreen, nullptr, kRebuildAll), 1);
        }
        imaging_.colourManagedLoads.clear();
        EXPECT_EQ(frame->Draw(nullptr, &view_, c.flag), c.result);
        EXPECT_EQ(imaging_.colourManagedLoads, c.loads);
        // The frame itself is as loaded or released after drawing as it was before, so output does
        // not fill memory with pictures of frames off the page.
        EXPECT_EQ(frame->GetImageBitmap() != nullptr, c.loaded);
    }
}

// --- Releasing and restoring ------------------------------------------------

TEST_F(ImageFrameTest, ClipartReleasesAndRestoresItsPictureAndShadow)
{
    auto frame = MakeClipart(WritePicture("c.png", Filled(20, 10, kRed)));
    ASSERT_EQ(frame->RebuildImage(kLoadForScreen, nullptr, kRebuildAll), 1);
    ASSERT_EQ(frame->CreateShadow(SoftShadow(), true), 1);

    // The shadow item outlives its picture, so its values are still there when the picture is
    // restored.
    EXPECT_TRUE(frame->ReleaseBitmaps());
    EXPECT_EQ(frame->GetImageBitmap(), nullptr);
    ASSERT_NE(frame->GetShadowItem(), nullptr);
    EXPECT_EQ(ShadowPicture(*frame), nullptr);

    imaging_.colourManagedLoads.clear();
    EXPECT_TRUE(frame->RestoreBitmaps());
    EXPECT_NE(frame->GetImageBitmap(), nullptr);
    EXPECT_NE(ShadowPicture(*frame), nullptr);
    // One load, for the screen, serves both: the shadow is made from the restored picture and does
    // not read the file again.
    EXPECT_EQ(imaging_.colourManagedLoads, std::vector<bool>{false});
}

TEST_F(ImageFrameTest, RestoringAnswersWhetherTheShadowWasRebuilt)
{
    // Without shadow the picture comes back, but the answer is false.
    auto clipart = MakeClipart(WritePicture("c.png", Filled(20, 10, kRed)));
    EXPECT_FALSE(clipart->RestoreBitmaps());
    EXPECT_NE(clipart->GetImageBitmap(), nullptr);

    auto unloadable = MakeClipart(dir_.filePath("missing.png").toStdString());
    // Made without asking for a picture, since asking for one would fail on the missing file and
    // leave no shadow to restore.
    ASSERT_EQ(unloadable->CreateShadow(SoftShadow(), false), 1);
    EXPECT_FALSE(unloadable->RestoreBitmaps());

    CFLTrackerImgFrame bare(0, 0, 1000, 1000);
    EXPECT_FALSE(bare.RestoreBitmaps());
    EXPECT_FALSE(bare.ReleaseBitmaps());

    // Without a shadow there is nothing to restore and the answer is false. Once it has one, the
    // answer is true although there is still no photo, because it tells about the shadow alone.
    CFLTrackerPhotoFrame empty(0, 0, 2000, 1000);
    EXPECT_FALSE(empty.RestoreBitmaps());
    ASSERT_EQ(empty.CreateShadow(SoftShadow(), true), 1);
    empty.ReleaseBitmaps();
    EXPECT_EQ(ShadowPicture(empty), nullptr);
    EXPECT_TRUE(empty.RestoreBitmaps());
    EXPECT_NE(ShadowPicture(empty), nullptr);
}

}  // namespace
