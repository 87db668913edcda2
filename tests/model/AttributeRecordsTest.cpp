#include "model/records/AttrChangeMask.h"
#include "model/records/BgInfo.h"
#include "model/records/ColorRGB.h"
#include "model/records/CropAttr.h"
#include "model/records/CutOutAttr.h"
#include "model/records/FillAttr.h"
#include "model/records/FlipWord.h"
#include "model/records/JobPaperInfo.h"
#include "model/records/ShadowAttr.h"
#include "model/records/StrokeAttr.h"
#include "model/records/TextAttr.h"

#include "model/BitmapStandIn.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// --- colours ---------------------------------------------------------------

TEST(ColorRGB, ColorReferenceRoundTrip)
{
    // Red sits in the lowest byte and blue in the third: 0x00FF8040 gives red 0x40, green 0x80 and
    // blue 0xFF. The ARGB values further down have red and blue the other way round.
    const FlColorRef ref = 0x00FF8040;
    const ColorRGB color = ColorRGB::FromColorRef(ref);
    EXPECT_EQ(color, (ColorRGB{0x40, 0x80, 0xFF}));
    EXPECT_EQ(MakeColorRef(color), ref);
    EXPECT_EQ(MakeColorRef({1, 2, 3}), MakeFlColorRef(1, 2, 3));
}

TEST(ColorRGB, OnlyTheLowByteOfEachChannelCounts)
{
    // Masking with 0xFF turns 0x140 into 0x40, 0x2FF into 0xFF and -1 into 0xFF. Without it the
    // excess bits would spill into the neighbouring channels.
    const ColorRGB wide{0x140, 0x2FF, -1};
    EXPECT_EQ(MakeColorRef(wide), MakeFlColorRef(0x40, 0xFF, 0xFF));
    EXPECT_EQ(MakeOpaqueArgb(wide), 0xFF40FFFFu);
}

TEST(ColorRGB, OpaqueArgbIsAlpha255ThenRedGreenBlue)
{
    EXPECT_EQ(MakeOpaqueArgb({0x12, 0x34, 0x56}), 0xFF123456u);
    // The second argument is a transparency in percent and not an alpha value, so 0 means opaque.
    EXPECT_EQ(MakeArgb({0x12, 0x34, 0x56}, 0), 0xFF123456u);
}

TEST(ColorRGB, TransparencyGivesTheStoredAlphaValues)
{
    struct Row {
        int percent;
        int alpha;
    };
    // The factor is slightly above 2.55 and the result is truncated, so whole results fall one
    // lower: 20 % gives 255 - 51.000... = 203.99..., hence 203 and not 204. At 50 % it is 127.5,
    // hence 127.
    const Row rows[] = {
        {0, 255}, {1, 252}, {20, 203}, {40, 152}, {50, 127},
        {60, 101}, {80, 50}, {99, 2}, {100, 0},
        // Out of range: the nearest end.
        {-10, 255}, {101, 0}, {1000, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.percent);
        EXPECT_EQ(TransparencyToAlpha(row.percent), row.alpha);
        // The alpha takes the top byte and leaves the colour as it is: 50 % gives 0x7F112233.
        EXPECT_EQ(MakeArgb({0x11, 0x22, 0x33}, row.percent),
                  (FlArgb(row.alpha) << 24) | 0x112233u);
    }
}

// The formula as first written: the double factor 2.5500000000000003 and the
// product in extended precision. Every percentage must agree with it.
TEST(ColorRGB, TransparencyMatchesTheExtendedPrecisionFormula)
{
    // Stops the build where long double is no wider than double, because the reference formula
    // below would then lose the precision it relies on.
    static_assert(std::numeric_limits<long double>::digits > 60);
    // The literal is rounded to double first and widened afterwards. With an L suffix it would be
    // a different number.
    const long double factor = static_cast<long double>(2.5500000000000003);
    for (int percent = 0; percent <= 100; ++percent) {
        // trunc rounds towards zero, so the tiny negative result at 100 % becomes 0 and not -1.
        const long double exact = std::trunc(255.0L - percent * factor);
        EXPECT_EQ(TransparencyToAlpha(percent), int(exact)) << percent << " %";
    }
}

TEST(ColorRGB, QtColourCarriesTheSameChannelsAndAlpha)
{
    const QColor opaque = ToQColor({10, 20, 30});
    EXPECT_EQ(opaque.red(), 10);
    EXPECT_EQ(opaque.green(), 20);
    EXPECT_EQ(opaque.blue(), 30);
    EXPECT_EQ(opaque.alpha(), 255);
    EXPECT_EQ(ToQColor({10, 20, 30}, 20).alpha(), 203);
    // The packed value has alpha first while QColor takes it last; 0x80 is 128.
    EXPECT_EQ(ArgbToQColor(0x80FF0000u), QColor(255, 0, 0, 128));
}

// --- defaults --------------------------------------------------------------

TEST(AttributeRecords, NewRecordsHaveTheirDefaults)
{
    const FillAttr fill;
    EXPECT_EQ(fill.needFill, 0);
    EXPECT_EQ(fill.color, ColorRGB{});

    const StrokeAttr stroke;
    EXPECT_EQ(stroke.needStroke, 0);
    EXPECT_EQ(stroke.color, ColorRGB{});
    EXPECT_EQ(stroke.thickness, 1);
    EXPECT_EQ(stroke.type, kStrokeSolid);

    const TextAttr text;
    EXPECT_TRUE(text.fontName.IsEmpty());
    EXPECT_EQ(text.color, ColorRGB{});
    EXPECT_EQ(text.styleBold, 0);
    EXPECT_EQ(text.styleItalic, 0);
    EXPECT_EQ(text.styleUnderLine, 0);
    EXPECT_EQ(text.alignment, kAlignLeft);

    const CutOutAttr cutOut;
    EXPECT_TRUE(cutOut.path.empty());
    EXPECT_EQ(cutOut.idxDecoFrm, 0);

    const BgInfo background;
    EXPECT_EQ(background.bgType, kBgNone);
    EXPECT_EQ(background.color, ColorRGB{});
    EXPECT_TRUE(background.imgPath.empty());
    EXPECT_EQ(background.image, nullptr);
    EXPECT_EQ(background.indicate, kBgStretch);

    const JobPaperInfo paper;
    EXPECT_EQ(paper, (JobPaperInfo{0, 0, "", 0, 0, 0}));
}

TEST(AttributeRecords, ANewShadowMeansNoShadowWithEveryFieldZero)
{
    // A new record differs from DefaultShadowAttr, which is also switched off but has usable
    // settings.
    const ShadowAttr shadow;
    EXPECT_EQ(shadow, (ShadowAttr{0, {0, 0, 0}, 0, 0, 0, 0}));
}

TEST(AttributeRecords, DefaultShadowOffersAShadowToSwitchOn)
{
    // Off, yet with offsets, gradation and transparency filled in, so setting dropShadow alone is
    // enough to get a visible shadow.
    EXPECT_EQ(DefaultShadowAttr.dropShadow, 0);
    EXPECT_EQ(DefaultShadowAttr.color, ColorRGB{});
    EXPECT_EQ(DefaultShadowAttr.gradation, 40);
    EXPECT_EQ(DefaultShadowAttr.offsetX, 5);
    EXPECT_EQ(DefaultShadowAttr.offsetY, 5);
    EXPECT_EQ(DefaultShadowAttr.transparency, 20);
}

TEST(AttributeRecords, StrokeWidthInPoints)
{
    StrokeAttr stroke;
    // Thickness counts hundredths of a millimetre: 1 / 2540 inch times 72 points is about
    // 0.028346.
    EXPECT_NEAR(stroke.GetThicknessInPoints(), 0.02835, 1e-5);  // the hairline
    // 2540 hundredths of a millimetre are one inch, so 72 points.
    stroke.thickness = 2540;
    EXPECT_DOUBLE_EQ(stroke.GetThicknessInPoints(), 72.0);
}

// --- copies and comparisons ------------------------------------------------

TEST(AttributeRecords, ACopiedTextStyleOwnsItsFaceName)
{
    TextAttr source;
    source.fontName = u"DejaVu Sans";
    source.fontSize = 24;
    source.styleItalic = 1;
    source.alignment = kAlignJustify;

    TextAttr copy = source;
    EXPECT_EQ(copy, source);
    copy.fontName = u"DejaVu Serif";
    EXPECT_EQ(source.fontName, CFLString(u"DejaVu Sans"));
    EXPECT_NE(copy, source);

    TextAttr assigned;
    assigned = source;
    EXPECT_EQ(assigned, source);
    // Edits the string in place instead of assigning a new one, which would show up in the source
    // if both shared a buffer.
    assigned.fontName.Replace(u"Sans", u"Mono");
    EXPECT_EQ(source.fontName, CFLString(u"DejaVu Sans"));
}

TEST(AttributeRecords, EveryFieldTakesPartInTheComparison)
{
    ShadowAttr shadow;
    const ShadowAttr base = shadow;
    // Each copy gets exactly one changed field, so a comparison that skips a field fails for that
    // entry.
    ShadowAttr changed[] = {base, base, base, base, base, base};
    changed[0].dropShadow = 1;
    changed[1].color.blue = 1;
    changed[2].gradation = 1;
    changed[3].offsetX = 1;
    changed[4].offsetY = 1;
    changed[5].transparency = 1;
    for (const ShadowAttr& other : changed)
        EXPECT_NE(other, base);

    TextAttr text;
    // Given a known value first, so that 12 against 13 is the only difference between the two
    // records.
    text.fontSize = 12;
    TextAttr differentSize = text;
    differentSize.fontSize = 13;
    EXPECT_NE(differentSize, text);
    TextAttr differentUnderline = text;
    differentUnderline.styleUnderLine = 1;
    EXPECT_NE(differentUnderline, text);
}

TEST(AttributeRecords, CopiesOfABackgroundShareItsCachedImage)
{
    // Declared outside the block because the deleter writes to this object; it must outlive the
    // last record that holds the image.
    BitmapStandIn bitmap;
    {
        // On the heap so that the original can be destroyed before its copy.
        auto original = std::make_unique<BgInfo>();
        original->bgType = kBgImage;
        original->imgPath = "/photos/beach.jpg";
        original->indicate = kBgTile;
        original->image = bitmap.Make();

        const BgInfo copy = *original;
        EXPECT_EQ(copy, *original);
        EXPECT_EQ(copy.image, original->image);

        original.reset();  // the copy's image stays intact
        EXPECT_EQ(bitmap.Deletions(), 0);
        EXPECT_NE(copy.image, nullptr);
    }
    // The copy was the last owner, and the image is deleted once, not once per record.
    EXPECT_EQ(bitmap.Deletions(), 1);
}

TEST(AttributeRecords, BackgroundsCompareWithoutTheirImageCache)
{
    BitmapStandIn bitmap;
    BgInfo loaded;
    loaded.bgType = kBgImage;
    loaded.imgPath = "/photos/beach.jpg";
    loaded.image = bitmap.Make();
    BgInfo notLoaded = loaded;
    // Drops the reference of this record only; the loaded one keeps its image. The two still
    // compare equal, as the image is just a cache of what the path names.
    notLoaded.ReleaseImage();
    EXPECT_EQ(notLoaded.image, nullptr);
    EXPECT_EQ(loaded, notLoaded);

    // Starts again from the loaded record, so the placement is the only thing that differs.
    BgInfo otherPlacement = loaded;
    otherPlacement.indicate = kBgFit;
    EXPECT_NE(otherPlacement, loaded);
    BgInfo otherColour = loaded;
    otherColour.color.red = 255;
    EXPECT_NE(otherColour, loaded);
}

TEST(AttributeRecords, PaperRecordsCopyAllSixFields)
{
    // A4 is 297 by 210 mm, so the sizes count hundredths of a millimetre.
    const JobPaperInfo a4{29700, 21000, "A4", kPaperLandscape, kViewSinglePage, 1};
    JobPaperInfo copy;
    copy = a4;
    EXPECT_EQ(copy, a4);
    copy.sizeName = "A4 liggend";
    EXPECT_EQ(a4.sizeName, "A4");
    EXPECT_NE(copy, a4);
}

// --- applying changes ------------------------------------------------------

TEST(AttributeRecords, AFillColourChangeLeavesTheFillSwitchAlone)
{
    FillAttr filled{1, {10, 10, 10}};
    FillAttr unfilled{0, {20, 20, 20}};
    const FillAttr change{1, {200, 100, 50}};
    // The change has its switch on, but the mask names only the colour, so the switches stay at 1
    // and 0.
    filled.ApplyChanges(change, kChgFillColor);
    unfilled.ApplyChanges(change, kChgFillColor);
    EXPECT_EQ(filled, (FillAttr{1, {200, 100, 50}}));
    EXPECT_EQ(unfilled, (FillAttr{0, {200, 100, 50}}));

    // The mask only says which field to take. The value comes from the change, here 1.
    unfilled.ApplyChanges(change, kChgFillOn);
    EXPECT_EQ(unfilled.needFill, 1);
}

TEST(AttributeRecords, StrokeChangesTakeOnlyTheNamedFields)
{
    const StrokeAttr original{1, {1, 2, 3}, 50, kStrokeSolid};
    // Differs from the original in every field, so a field taken without its mask bit would be
    // noticed.
    const StrokeAttr change{0, {9, 9, 9}, 300, kStrokeDot};

    StrokeAttr width = original;
    width.ApplyChanges(change, kChgStrokeThickness);
    EXPECT_EQ(width, (StrokeAttr{1, {1, 2, 3}, 300, kStrokeSolid}));

    StrokeAttr typeAndOn = original;
    // The On bit can switch off as well: needStroke goes from 1 to 0 because the change holds 0.
    typeAndOn.ApplyChanges(change, kChgStrokeType | kChgStrokeOn);
    EXPECT_EQ(typeAndOn, (StrokeAttr{0, {1, 2, 3}, 50, kStrokeDot}));

    StrokeAttr unrelated = original;
    // One mask serves all record types, so bits that belong to fills, shadows or text must have no
    // effect on a stroke.
    unrelated.ApplyChanges(change, kChgFillColor | kChgShadowOn | kChgFontName);
    EXPECT_EQ(unrelated, original);
}

TEST(AttributeRecords, AShadowOffsetChangeMovesBothAxes)
{
    ShadowAttr shadow = DefaultShadowAttr;
    const ShadowAttr change{1, {50, 50, 50}, 80, -30, 30, 70};
    // One bit covers both offsets: 5, 5 becomes -30, 30 while the other four fields keep their
    // defaults.
    shadow.ApplyChanges(change, kChgShadowOffset);
    EXPECT_EQ(shadow, (ShadowAttr{0, {0, 0, 0}, 40, -30, 30, 20}));
    shadow.ApplyChanges(change, kChgShadowOn | kChgShadowColor | kChgShadowTransparency |
                                    kChgShadowGradation);
    // With the offsets already taken, the remaining four bits complete the record. A field that no
    // bit reaches would show here.
    EXPECT_EQ(shadow, change);
}

TEST(AttributeRecords, TextChangesTakeOnlyTheNamedFields)
{
    TextAttr style;
    style.fontName = u"DejaVu Sans";
    style.fontSize = 24;
    TextAttr change;
    change.fontName = u"DejaVu Serif";
    change.fontSize = 48;
    change.color = {255, 0, 0};
    change.styleBold = 1;
    change.styleItalic = 1;
    change.styleUnderLine = 1;
    change.alignment = kAlignRight;

    TextAttr sizeAndBold = style;
    sizeAndBold.ApplyChanges(change, kChgFontSize | kChgBold);
    EXPECT_EQ(sizeAndBold.fontName, CFLString(u"DejaVu Sans"));
    EXPECT_EQ(sizeAndBold.fontSize, 48);
    EXPECT_EQ(sizeAndBold.styleBold, 1);
    EXPECT_EQ(sizeAndBold.styleItalic, 0);
    EXPECT_EQ(sizeAndBold.alignment, kAlignLeft);

    TextAttr everything = style;
    everything.ApplyChanges(change, kChgFontName | kChgFontSize | kChgTextColor | kChgBold |
                                        kChgItalic | kChgUnderline | kChgAlignment);
    // The seven bits together must carry over the whole record, since the comparison includes
    // every field set above.
    EXPECT_EQ(everything, change);
}

// --- crop rectangle and flip word ------------------------------------------

TEST(CropAttr, NoCropWhenAnyEdgeIsUnsetOrTheAreaIsEmpty)
{
    // A default record must mean no crop, so that a picture nobody cropped is shown whole.
    EXPECT_TRUE(CropAttr{}.IsNoCrop());
    struct Row {
        CropAttr crop;
        bool noCrop;
    };
    // Ordered comparisons with NaN are false, so a check that only looks for right <= left would
    // let such an edge through as a valid crop.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An edge of -1 counts as unset, and one is enough to disable the crop. The full area from 0
    // to 1 still counts as a crop.
    const Row rows[] = {
        {{0.1, 0.2, 0.9, 0.8}, false},
        {{0.0, 0.0, 1.0, 1.0}, false},
        {{-1.0, 0.2, 0.9, 0.8}, true},
        {{0.1, -1.0, 0.9, 0.8}, true},
        {{0.1, 0.2, -1.0, 0.8}, true},
        {{0.1, 0.2, 0.9, -1.0}, true},
        {{0.5, 0.2, 0.5, 0.8}, true},  // no width
        {{0.1, 0.3, 0.9, 0.3}, true},  // no height
        {{nan, 0.2, 0.9, 0.8}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.crop.left << " " << row.crop.top << " "
                                        << row.crop.right << " " << row.crop.bottom);
        EXPECT_EQ(row.crop.IsNoCrop(), row.noCrop);
    }
}

TEST(CropAttr, PixelRectanglesBecomeFractionsAndBack)
{
    const FlSize image{4000, 3000};
    // Each edge is divided by the image size along its own axis: 400 / 4000 = 0.1 and 2700 / 3000
    // = 0.9.
    const CropAttr crop = CropAttr::FromPixelRect({400, 300, 3600, 2700}, image);
    EXPECT_DOUBLE_EQ(crop.left, 0.1);
    EXPECT_DOUBLE_EQ(crop.top, 0.1);
    EXPECT_DOUBLE_EQ(crop.right, 0.9);
    EXPECT_DOUBLE_EQ(crop.bottom, 0.9);

    FlRect pixels;
    ASSERT_TRUE(crop.GetPixelRect(image, &pixels));
    EXPECT_EQ(pixels, (FlRect{400, 300, 3600, 2700}));

    // The same record on a smaller copy of the picture keeps the same part,
    // each edge truncated.
    ASSERT_TRUE(crop.GetPixelRect({1001, 751}, &pixels));
    // 1001 * 0.1 = 100.1 gives 100 and 751 * 0.9 = 675.9 gives 675; rounding would give 676.
    EXPECT_EQ(pixels, (FlRect{100, 75, 900, 675}));
}

TEST(CropAttr, NoPixelRectangleWithoutCrop)
{
    // Recognisable values, to show that a failed call leaves the output as it was.
    FlRect pixels{1, 2, 3, 4};
    EXPECT_FALSE(CropAttr{}.GetPixelRect({100, 100}, &pixels));
    EXPECT_EQ(pixels, (FlRect{1, 2, 3, 4}));
    // A width of 0 can't be divided by, so the result is a record without a crop.
    EXPECT_TRUE(CropAttr::FromPixelRect({0, 0, 10, 10}, {0, 100}).IsNoCrop());
}

TEST(CropAttr, ADamagedRecordStaysInsideTheImage)
{
    // An edge of -0.5 is out of range but not the unset value, so the record still counts as a
    // crop. The edges are limited to the image: -0.5 gives 0, 1e300 gives 200 and 2.0 gives 100.
    // The limit has to come before the conversion to int, which is undefined for a value as large
    // as 1e300.
    const CropAttr damaged{-0.5, 0.25, 1e300, 2.0};
    FlRect pixels;
    ASSERT_TRUE(damaged.GetPixelRect({200, 100}, &pixels));
    EXPECT_EQ(pixels, (FlRect{0, 25, 200, 100}));
}

TEST(FlipWord, BitsMirrorEachAxis)
{
    EXPECT_FALSE(IsFlippedHorizontally(kFlipNone));
    EXPECT_FALSE(IsFlippedVertically(kFlipNone));
    // Bit 0x1 mirrors horizontally and 0x100 vertically. They are independent, so the word has to
    // be tested by bit and not compared with a single value.
    EXPECT_TRUE(IsFlippedHorizontally(0x1));
    EXPECT_FALSE(IsFlippedVertically(0x1));
    EXPECT_FALSE(IsFlippedHorizontally(0x100));
    EXPECT_TRUE(IsFlippedVertically(0x100));
    EXPECT_TRUE(IsFlippedHorizontally(0x101));
    EXPECT_TRUE(IsFlippedVertically(0x101));
}

}  // namespace
