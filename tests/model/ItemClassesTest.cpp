/*
 * Pins down what the page item classes answer about themselves: kind, attribute mask, return
 * codes, copying, and who holds their texts and bitmaps. A table of factories drives the checks
 * shared by the item classes, and separate tests then go into text, group, image, photo and shadow
 * items. Items are built directly, without a job or page, so trackers and commands are mere
 * addresses of local ints, and bitmaps come from BitmapStandIn, which counts deletions. Most tests
 * follow one path: set values, read them back, clone, then compare the copy with the original.
 * Output variables often start with a wrong value, so that a getter that writes nothing is
 * noticed.
 */
#include "model/items/CFLAbstractItem.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemGuide.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemLine.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/CFLItemShadow.h"
#include "model/items/CFLItemShadowImage.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "model/records/AttributeMask.h"

#include "model/BitmapStandIn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <typeinfo>

namespace {

// Items only keep the address of their tracker.
CFLAbstractTracker* FakeTracker(int& storage)
{
    // The result may be compared but not dereferenced, as no tracker lives there. Different ints
    // give different trackers, and the int must outlive the comparisons.
    return reinterpret_cast<CFLAbstractTracker*>(&storage);
}

struct ItemRow {
    const char* name;
    // A factory instead of a ready item, so that each test works on a fresh one and a tracker set
    // in one test cannot show up in another.
    std::function<std::unique_ptr<CFLAbstractItem>()> make;
    int kind;
    // The complete mask, not a subset. Text's 0x1F7 is the figures' 0x1D7 plus 0x20, the bit by
    // which kAttrTextStyle tells the two apart further down.
    int mask;
};

// Kinds and masks are written as numbers, so renumbering a constant fails here even when the code
// still agrees with itself. CFLItemFigure fills three rows because one class serves several kinds.
// A new item class needs its own row to be covered by the two table tests.
const ItemRow kItemRows[] = {
    {"line", [] { return std::make_unique<CFLItemLine>(); }, 0, 0x6},
    {"guide", [] { return std::make_unique<CFLItemGuide>(); }, 13, 0x0},
    {"rectangle", [] { return std::make_unique<CFLItemFigure>(kItemRectangle); }, 1, 0x1D7},
    {"rounded rectangle", [] { return std::make_unique<CFLItemFigure>(kItemRoundRect); }, 2, 0x1D7},
    {"oval", [] { return std::make_unique<CFLItemFigure>(kItemOval); }, 3, 0x1D7},
    {"text", [] { return std::make_unique<CFLItemText>(); }, 4, 0x1F7},
    {"photo", [] { return std::make_unique<CFLItemPhoto>(nullptr, "42"); }, 5, 0x3F1DE},
    {"clipart", [] { return std::make_unique<CFLItemClipart>(nullptr, "/c/star.png"); }, 6,
     0x3D1DC},
    {"layout frame", [] { return std::make_unique<CFLItemLayoutframe>(nullptr, "/f/a.dnf"); }, 7,
     0x2118C},
    {"group", [] { return std::make_unique<CFLItemGroup>(); }, 9, 0x84},
    {"shadow", [] { return std::make_unique<CFLItemShadow>(nullptr, ShadowAttr{}, 1.0, 1.0); }, 16,
     0x0},
    {"shadow image",
     [] { return std::make_unique<CFLItemShadowImage>(nullptr, ShadowAttr{}, 1.0, 1.0); }, 17, 0x0},
};

TEST(ItemClasses, KindAndAttributeMaskOfEveryClass)
{
    for (const ItemRow& row : kItemRows) {
        // Adds the row's name to failure messages, which would otherwise show the same source line
        // whichever item failed.
        SCOPED_TRACE(row.name);
        const std::unique_ptr<CFLAbstractItem> item = row.make();
        EXPECT_EQ(item->GetKind(), row.kind);
        EXPECT_EQ(item->GetAttributeMask(), row.mask);
        // The shadow classes receive their tracker through the constructor, so their rows pass
        // null to meet this check as well.
        EXPECT_EQ(item->GetTracker(), nullptr);
    }
}

TEST(ItemClasses, ACloneIsTheSameClassWithKindAndMaskButNoTracker)
{
    int trackerStorage = 0;
    for (const ItemRow& row : kItemRows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<CFLAbstractItem> item = row.make();
        // Without a tracker on the original, the clone's null below would prove nothing.
        item->SetTracker(FakeTracker(trackerStorage));
        const std::unique_ptr<CFLAbstractItem> clone = item->Clone();
        // Stops the test here, because the next checks dereference the clone.
        ASSERT_NE(clone, nullptr);
        // typeid of a dereferenced polymorphic object gives its runtime class, so a class that
        // merely inherited its parent's Clone would fail here.
        EXPECT_EQ(typeid(*clone), typeid(*item));
        EXPECT_EQ(clone->GetKind(), row.kind);
        EXPECT_EQ(clone->GetAttributeMask(), row.mask);
        EXPECT_EQ(clone->GetTracker(), nullptr);
        // Cloning must leave the original attached to its tracker.
        EXPECT_EQ(item->GetTracker(), FakeTracker(trackerStorage));
    }
}

// Checks the masks through the named flags, where the table uses raw numbers. The last check can
// be worked out from the table: photo 0x3F1DE and text 0x1F7 have 0x1D6 in common, which is six
// bits, one for each flag listed there. ANDing masks is how a mixed selection arrives at its
// shared features.
TEST(ItemClasses, AttributeBitsNameTheFeaturesOfEachKind)
{
    // The retouch dialogs look for sepia and monochrome under this bit.
    EXPECT_EQ(kAttrSepiaMono, 0x8000);
    // Null bitmap and path are enough here, as the mask does not depend on the content.
    EXPECT_TRUE(CFLItemPhoto(nullptr, nullptr).GetAttributeMask() & kAttrSepiaMono);
    EXPECT_TRUE(CFLItemClipart(nullptr, nullptr).GetAttributeMask() & kAttrSepiaMono);
    EXPECT_FALSE(CFLItemLayoutframe(nullptr, nullptr).GetAttributeMask() & kAttrSepiaMono);
    // Only a photo can be cropped; only shapes and texts are filled.
    EXPECT_TRUE(CFLItemPhoto(nullptr, nullptr).GetAttributeMask() & kAttrCrop);
    EXPECT_FALSE(CFLItemClipart(nullptr, nullptr).GetAttributeMask() & kAttrCrop);
    EXPECT_TRUE(CFLItemText().GetAttributeMask() & kAttrTextStyle);
    EXPECT_FALSE(CFLItemFigure(kItemOval).GetAttributeMask() & kAttrTextStyle);
    // A selection of a photo and a text shares only what both support.
    EXPECT_EQ(CFLItemPhoto(nullptr, nullptr).GetAttributeMask() & CFLItemText().GetAttributeMask(),
              kAttrStroke | kAttrRotate | kAttrShadow | kAttrTransparency | kAttrPosition | kAttrSize);
}

TEST(ItemClasses, KindAndMaskCanBeSetAndAreCloned)
{
    // A new guide answers kind 13 and a new line mask 0x6, so a Clone that only constructed a
    // default object would lose the values set here.
    CFLItemGuide guide;
    guide.SetKind(kItemHorizontalGuide);
    EXPECT_EQ(guide.Clone()->GetKind(), kItemHorizontalGuide);

    CFLItemLine line;
    line.SetAttributeMask(kAttrStroke);
    EXPECT_EQ(line.Clone()->GetAttributeMask(), kAttrStroke);
}

// Two different answers mean "not supported": -20 for the text itself and the image use calls, 0
// for the styles, retouch values, children and bitmap. Callers that test for one of them must know
// which applies.
TEST(ItemClasses, TheBaseAnswersKindSpecificOperationsAsUnsupported)
{
    CFLItemFigure figure(kItemRectangle);
    auto text = std::make_unique<CFLString>(u"x");
    // SetText takes the unique_ptr by reference, so a refused text stays with the caller instead
    // of being destroyed.
    EXPECT_EQ(figure.SetText(text), -20);
    EXPECT_NE(text, nullptr);  // not taken
    CFLString* out = nullptr;
    EXPECT_EQ(figure.GetText(&out), -20);

    TextAttr style;
    EXPECT_EQ(figure.SetTextStyle(style), 0);
    EXPECT_EQ(figure.GetTextStyle(&style), 0);
    std::vector<std::int32_t> layout{1, 2};
    EXPECT_EQ(figure.GetTextLayout(&layout), 0);
    EXPECT_FALSE(figure.IsLayoutDirty());

    // The 7s are markers: an unsupported getter must leave its outputs alone, which is checked on
    // a and type after the last getter has run.
    std::int16_t a = 7, b = 7, c = 7;
    int type = 7;
    CropAttr crop;
    EXPECT_EQ(figure.SetBrightnessContrast(10, 20), 0);
    EXPECT_EQ(figure.GetBrightnessContrast(&a, &b), 0);
    EXPECT_EQ(figure.SetCropRect({0.1, 0.1, 0.9, 0.9}), 0);
    EXPECT_EQ(figure.GetCropRect(&crop), 0);
    EXPECT_EQ(figure.SetSepiaMono(1, 50), 0);
    EXPECT_EQ(figure.GetSepiaMono(&type, &a), 0);
    EXPECT_EQ(figure.SetSoftEdge(10), 0);
    EXPECT_EQ(figure.GetSoftEdge(&a), 0);
    EXPECT_EQ(figure.SetColorBalance(1, 2, 3), 0);
    EXPECT_EQ(figure.GetColorBalance(&a, &b, &c), 0);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(type, 7);

    EXPECT_EQ(figure.DeleteChildren(), 0);
    std::vector<CFLAbstractTracker*> trackers;
    EXPECT_EQ(figure.CollectTrackers(&trackers, true), 0);

    BitmapStandIn bitmap;
    std::shared_ptr<gfx::Bitmap> held = bitmap.Make();
    EXPECT_EQ(figure.SetBitmap(held), 0);
    // Starts as a real bitmap to show that GetBitmap clears its output even while answering 0,
    // unlike the number getters above.
    std::shared_ptr<gfx::Bitmap> got = held;
    EXPECT_EQ(figure.GetBitmap(&got), 0);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(figure.LoadBitmap(0), nullptr);
    EXPECT_EQ(figure.AddImageUse(), -20);
    EXPECT_EQ(figure.ReleaseImageUse(), -20);
}

// --- text ------------------------------------------------------------------

TEST(ItemText, StartsWithTheDefaultStyleAndNoText)
{
    CFLItemText item;
    // A junk address that is never dereferenced. Only a GetText that really writes null can turn
    // it into the null expected below, and it answers 1 even though there is no text.
    CFLString* text = reinterpret_cast<CFLString*>(&item);
    EXPECT_EQ(item.GetText(&text), 1);
    EXPECT_EQ(text, nullptr);

    TextAttr style;
    ASSERT_EQ(item.GetTextStyle(&style), 1);
    EXPECT_EQ(style.fontSize, 24);
    EXPECT_EQ(style.color, ColorRGB{});
    EXPECT_EQ(style.alignment, kAlignLeft);
    // A new text has no computed layout yet, so it must start out stale.
    EXPECT_TRUE(item.IsLayoutDirty());
    EXPECT_EQ(item.GetLink(), nullptr);
}

TEST(ItemText, TakesTheTextItIsGiven)
{
    CFLItemText item;
    std::unique_ptr<CFLString> none;
    // An empty pointer is refused with -20, the same code an item without text support gives.
    EXPECT_EQ(item.SetText(none), -20);

    auto text = std::make_unique<CFLString>(u"Zomer 2026");
    // Remembered before the hand-over, to prove that the item keeps this very object and not a
    // copy of it.
    const CFLString* given = text.get();
    EXPECT_EQ(item.SetText(text), 1);
    EXPECT_EQ(text, nullptr);
    CFLString* out = nullptr;
    ASSERT_EQ(item.GetText(&out), 1);
    EXPECT_EQ(out, given);

    auto replacement = std::make_unique<CFLString>(u"Winter");
    EXPECT_EQ(item.SetText(replacement), 1);
    // Asked for again because the item now holds a different string object; the pointer from
    // before the replacement must not be relied on.
    ASSERT_EQ(item.GetText(&out), 1);
    EXPECT_EQ(*out, CFLString(u"Winter"));
}

TEST(ItemText, ANewStyleIsKeptWholeAndMarksTheLayoutStale)
{
    CFLItemText item;
    // A new text is already stale, so the flag is cleared first; otherwise the check after
    // SetTextStyle would pass by itself.
    item.SetLayoutDirty(false);
    TextAttr style;
    style.fontName = u"DejaVu Sans";
    style.fontSize = 36;
    style.color = {200, 10, 20};
    style.styleBold = 1;
    style.styleUnderLine = 1;
    style.alignment = kAlignCenter;
    EXPECT_EQ(item.SetTextStyle(style), 1);
    EXPECT_TRUE(item.IsLayoutDirty());

    TextAttr out;
    ASSERT_EQ(item.GetTextStyle(&out), 1);
    EXPECT_EQ(out, style);
}

TEST(ItemText, ACloneCopiesTextAndStyleButNotLayoutOrLink)
{
    CFLItemText item;
    auto text = std::make_unique<CFLString>(u"Vakantie");
    item.SetText(text);
    TextAttr style;
    style.fontName = u"DejaVu Serif";
    style.fontSize = 18;
    style.styleItalic = 1;
    item.SetTextStyle(style);
    // The original gets a filled layout, a cleared stale flag and a link, each the opposite of
    // what the clone must show.
    item.SetTextLayout({3, 5, 8});
    item.SetLayoutDirty(false);
    int commandStorage = 0;
    item.SetLink(reinterpret_cast<CFLAbstractCommand*>(&commandStorage));

    const std::unique_ptr<CFLAbstractItem> clone = item.Clone();
    CFLString* original = nullptr;
    CFLString* copied = nullptr;
    item.GetText(&original);
    ASSERT_EQ(clone->GetText(&copied), 1);
    ASSERT_NE(copied, nullptr);
    // Two string objects with equal content: editing the copy below must not reach the original.
    EXPECT_NE(copied, original);
    EXPECT_EQ(*copied, *original);
    copied->Replace(u"Vakantie", u"Feest");
    EXPECT_EQ(*original, CFLString(u"Vakantie"));

    TextAttr clonedStyle;
    clone->GetTextStyle(&clonedStyle);
    EXPECT_EQ(clonedStyle, style);
    // The single element must disappear, which shows that the getter replaces the vector's content
    // even when the stored layout is empty.
    std::vector<std::int32_t> layout{1};
    ASSERT_EQ(clone->GetTextLayout(&layout), 1);
    EXPECT_TRUE(layout.empty());
    EXPECT_TRUE(clone->IsLayoutDirty());
    EXPECT_EQ(static_cast<CFLItemText&>(*clone).GetLink(), nullptr);

    CFLItemText empty;
    CFLString* none = nullptr;
    // The temporary clone is gone after this statement, so the pointer may only be compared with
    // null afterwards.
    empty.Clone()->GetText(&none);
    EXPECT_EQ(none, nullptr);
}

TEST(ItemText, LayoutIsStoredAndHandedOut)
{
    CFLItemText item;
    // The numbers have no meaning here; they only have to come back complete and in order.
    item.SetTextLayout({10, 20, 30});
    std::vector<std::int32_t> layout;
    ASSERT_EQ(item.GetTextLayout(&layout), 1);
    EXPECT_EQ(layout, (std::vector<std::int32_t>{10, 20, 30}));
}

TEST(ItemText, FontHeightInPageUnits)
{
    struct Row {
        std::int16_t size;
        int result;
        float height;
    };
    // The heights follow size / 72 * 2540, hundredths of a millimetre at 72 points to the inch: 24
    // points give 24 / 72 * 2540 = 846.67. A size outside the range answers 0 but still writes a
    // usable height.
    const Row rows[] = {
        {24, 1, 846.6667f}, {2, 1, 70.55556f}, {1200, 1, 42333.33f}, {72, 1, 2540.0f},
        // Outside 2..1200 the height of 24 points.
        {1, 0, 846.6667f}, {1201, 0, 846.6667f}, {0, 0, 846.6667f}, {-5, 0, 846.6667f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        CFLItemText item;
        TextAttr style;
        style.fontSize = row.size;
        // The style setter stores a size that is out of range; the range is applied only when the
        // height is asked for. Had 1201 been dropped here, the default 24 would have remained and
        // GetFontHeight would answer 1.
        item.SetTextStyle(style);
        float height = 0;
        EXPECT_EQ(item.GetFontHeight(&height), row.result);
        EXPECT_FLOAT_EQ(height, row.height);
    }
}

// --- group -----------------------------------------------------------------

TEST(ItemGroup, KeepsItsMembersInOrder)
{
    int a = 0, b = 0;
    CFLItemGroup group;
    // The group holds plain addresses, and these point at ints, so it must neither dereference nor
    // delete its members.
    std::vector<CFLAbstractTracker*> children{FakeTracker(a), FakeTracker(b)};
    // Starts with one entry to show that GetChildren replaces the vector's content instead of
    // appending to it.
    std::vector<CFLAbstractTracker*> out{FakeTracker(b)};
    ASSERT_EQ(group.GetChildren(&out), 1);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(group.SetChildren(children), 1);
    ASSERT_EQ(group.GetChildren(&out), 1);
    EXPECT_EQ(out, children);
}

// --- image items -----------------------------------------------------------

TEST(ItemImage, RetouchValuesStartNeutral)
{
    // Clipart supports all the retouch getters used here, so each answers 1, where a figure
    // answers 0.
    CFLItemClipart item(nullptr, "/clipart/star.png");
    std::int16_t a = 1, b = 1, c = 1;
    int type = 1;
    ASSERT_EQ(item.GetBrightnessContrast(&a, &b), 1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    CropAttr crop{0, 0, 1, 1};
    ASSERT_EQ(item.GetCropRect(&crop), 1);
    EXPECT_TRUE(crop.IsNoCrop());
    ASSERT_EQ(item.GetSepiaMono(&type, &a), 1);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(a, 0);
    // Set back to 1, as GetSepiaMono has just written 0 and would hide a GetSoftEdge that writes
    // nothing.
    a = 1;
    ASSERT_EQ(item.GetSoftEdge(&a), 1);
    EXPECT_EQ(a, 0);
    a = b = c = 1;
    ASSERT_EQ(item.GetColorBalance(&a, &b, &c), 1);
    EXPECT_EQ(a + b + c, 0);
}

TEST(ItemImage, FilePathIsCopiedAndMayBeMissing)
{
    std::string path = "/clipart/star.png";
    CFLItemClipart item(nullptr, path.c_str());
    // Changes the caller's buffer after construction; an item that had kept only the pointer would
    // now show the X.
    path[1] = 'X';
    EXPECT_STREQ(item.GetFilePath(), "/clipart/star.png");
    // Null is refused by the setter and the old path stays, whereas the constructor accepts null
    // and then has no path, as the last check shows.
    EXPECT_FALSE(item.SetFilePath(nullptr));
    EXPECT_STREQ(item.GetFilePath(), "/clipart/star.png");
    EXPECT_TRUE(item.SetFilePath("/clipart/moon.png"));
    EXPECT_STREQ(item.GetFilePath(), "/clipart/moon.png");

    EXPECT_EQ(CFLItemLayoutframe(nullptr, nullptr).GetFilePath(), nullptr);
}

TEST(ItemImage, TheBitmapCanBeReplacedAndReleased)
{
    BitmapStandIn first, second;
    CFLItemPhoto photo(first.Make(), "17");
    // A second reference to the first bitmap, which keeps it alive when the photo lets go of it.
    std::shared_ptr<gfx::Bitmap> kept;
    ASSERT_EQ(photo.GetBitmap(&kept), 1);
    ASSERT_NE(kept, nullptr);

    EXPECT_EQ(photo.SetBitmap(second.Make()), 1);
    EXPECT_EQ(first.Deletions(), 0);  // still held here
    kept.reset();
    EXPECT_EQ(first.Deletions(), 1);

    // The photo held the only reference to the second bitmap, so releasing it deletes the bitmap
    // at once.
    EXPECT_TRUE(photo.ReleaseBitmap());
    EXPECT_EQ(second.Deletions(), 1);
    // Having no bitmap is not an error: the getter still answers 1 and overwrites the output with
    // null.
    ASSERT_EQ(photo.GetBitmap(&kept), 1);
    EXPECT_EQ(kept, nullptr);
    EXPECT_STREQ(photo.GetFilePath(), "17");  // the path survives
}

TEST(ItemImage, ACloneCarriesPathRetouchValuesCropAndRotation)
{
    BitmapStandIn bitmap;
    CFLItemPhoto photo(bitmap.Make(), "123");
    // The values within each group differ, in sign too, so that a clone that swapped two of them
    // would be caught.
    photo.SetBrightnessContrast(-20, 35);
    photo.SetCropRect({0.1, 0.2, 0.7, 0.9});
    photo.SetSepiaMono(2, 60);
    photo.SetSoftEdge(40);
    photo.SetColorBalance(5, -5, 10);
    photo.SetRotation(90);

    const std::unique_ptr<CFLAbstractItem> clone = photo.Clone();
    const auto& copy = static_cast<const CFLItemPhoto&>(*clone);
    EXPECT_STREQ(copy.GetFilePath(), "123");
    // The clone has its own copy of the path, so the two strings lie at different addresses.
    EXPECT_NE(copy.GetFilePath(), photo.GetFilePath());
    std::int16_t a = 0, b = 0, c = 0;
    int value = 0;
    copy.GetBrightnessContrast(&a, &b);
    EXPECT_EQ(a, -20);
    EXPECT_EQ(b, 35);
    CropAttr crop;
    copy.GetCropRect(&crop);
    EXPECT_EQ(crop, (CropAttr{0.1, 0.2, 0.7, 0.9}));
    copy.GetSepiaMono(&value, &a);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(a, 60);
    copy.GetSoftEdge(&a);
    EXPECT_EQ(a, 40);
    copy.GetColorBalance(&a, &b, &c);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, -5);
    EXPECT_EQ(c, 10);
    copy.GetRotation(&value);
    EXPECT_EQ(value, 90);

    std::shared_ptr<gfx::Bitmap> original, copied;
    photo.GetBitmap(&original);
    clone->GetBitmap(&copied);
    // Unlike the path, the bitmap is shared: both items refer to the same object, and cloning
    // copies no pixels.
    EXPECT_EQ(copied, original);
    photo.ReleaseBitmap();
    original.reset();
    EXPECT_EQ(bitmap.Deletions(), 0);  // the clone still shows it
}

TEST(ItemPhoto, RotationIsKeptAsARemainderOf360)
{
    CFLItemPhoto photo(nullptr, "1");
    int rotation = -1;
    ASSERT_EQ(photo.GetRotation(&rotation), 1);
    EXPECT_EQ(rotation, 0);

    // 450 % 360 = 90. The answer 1 means that the stored angle changed, which is why setting 90
    // again answers 0.
    EXPECT_EQ(photo.SetRotation(450), 1);
    photo.GetRotation(&rotation);
    EXPECT_EQ(rotation, 90);
    EXPECT_EQ(photo.SetRotation(90), 0);
    // -270 points the same way as the stored 90, yet counts as a change because the stored numbers
    // are compared.
    EXPECT_EQ(photo.SetRotation(-270), 1);  // the remainder keeps the sign
    photo.GetRotation(&rotation);
    EXPECT_EQ(rotation, -270);
    // The angle is taken as a 16-bit value first: 70000 wraps to 4464.
    EXPECT_EQ(photo.SetRotation(70000), 1);
    photo.GetRotation(&rotation);
    // This comes to 144, since 12 * 360 = 4320.
    EXPECT_EQ(rotation, 4464 % 360);
}

TEST(ItemPhoto, AddingRotation)
{
    struct Row {
        int start;
        int delta;
        int result;
        int rotation;
    };
    // The sum is reduced with % 360 and keeps its sign: 270 + 180 = 450 becomes 90, and -90 - 300
    // = -390 becomes -30. The result is 1 only if the stored angle differs afterwards, so adding
    // 360 to 90 answers 0.
    const Row rows[] = {
        {0, -90, 1, -90}, {0, 90, 1, 90}, {270, 180, 1, 90}, {90, 360, 0, 90},
        {90, 0, 0, 90},   {-90, -300, 1, -30}, {180, 720 + 90, 1, 270},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.start << " + " << row.delta);
        CFLItemPhoto photo(nullptr, "1");
        photo.SetRotation(row.start);
        EXPECT_EQ(photo.AddRotation(row.delta), row.result);
        int rotation = 0;
        photo.GetRotation(&rotation);
        EXPECT_EQ(rotation, row.rotation);
    }
}

// --- shadows ---------------------------------------------------------------

TEST(ItemShadow, KeepsItsOwnerValuesAndScale)
{
    int owner = 0;
    const ShadowAttr values{1, {10, 20, 30}, 40, 5, -5, 20};
    // The constructor's first argument is what GetTracker answers, so a shadow knows its owner
    // without a SetTracker call.
    CFLItemShadow shadow(FakeTracker(owner), values, 1.25, 0.75);
    EXPECT_EQ(shadow.GetTracker(), FakeTracker(owner));

    ShadowAttr out;
    int flag = 0;
    ASSERT_EQ(shadow.GetShadowAttr(&out, &flag), 1);
    EXPECT_EQ(out, values);
    EXPECT_EQ(flag, 1);
    // The flag output is optional; null is accepted by callers that want only the values.
    EXPECT_EQ(shadow.GetShadowAttr(&out, nullptr), 1);

    double sx = 0, sy = 0;
    ASSERT_TRUE(shadow.GetScale(&sx, &sy));
    // Exact comparison works because the scale is stored unchanged and 1.25 and 0.75 are exact in
    // binary.
    EXPECT_EQ(sx, 1.25);
    EXPECT_EQ(sy, 0.75);
    // Scale and values are changed before cloning, so the clone must copy the current state and
    // not the constructor's arguments.
    EXPECT_TRUE(shadow.SetScale(2.0, 3.0));
    EXPECT_EQ(shadow.SetShadowAttr(DefaultShadowAttr), 1);

    const std::unique_ptr<CFLAbstractItem> clone = shadow.Clone();
    const auto& copy = static_cast<const CFLItemShadow&>(*clone);
    copy.GetShadowAttr(&out, nullptr);
    EXPECT_EQ(out, DefaultShadowAttr);
    copy.GetScale(&sx, &sy);
    EXPECT_EQ(sx, 2.0);
    EXPECT_EQ(sy, 3.0);
    EXPECT_EQ(copy.GetShadowBitmap(), nullptr);
}

TEST(ItemShadow, AShadowImageReplacesItsPicture)
{
    BitmapStandIn first, second;
    CFLItemShadowImage shadow(nullptr, DefaultShadowAttr, 1.0, 1.0);
    EXPECT_EQ(shadow.GetShadowBitmap(), nullptr);
    EXPECT_EQ(shadow.SetBitmap(first.Make()), 1);
    EXPECT_NE(shadow.GetShadowBitmap(), nullptr);
    EXPECT_EQ(shadow.SetBitmap(second.Make()), 1);
    // The shadow held the only reference to the first bitmap, so replacing it deletes it
    // immediately.
    EXPECT_EQ(first.Deletions(), 1);

    const std::unique_ptr<CFLAbstractItem> clone = shadow.Clone();
    // The clone refers to the same bitmap, and that reference alone keeps it alive once the
    // original releases its own.
    EXPECT_EQ(static_cast<const CFLItemShadow&>(*clone).GetShadowBitmap(),
              shadow.GetShadowBitmap());
    EXPECT_TRUE(shadow.ReleaseBitmap());
    EXPECT_EQ(shadow.GetShadowBitmap(), nullptr);
    EXPECT_EQ(second.Deletions(), 0);  // the clone keeps its picture
}

}  // namespace
