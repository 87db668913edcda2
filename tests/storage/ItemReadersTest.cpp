/*
 * Feeds small itemInfo fragments, put together by the string helpers, to the job item readers and
 * checks the trackers that come out. The fixture first opens a job with one page, then makes a
 * page folder and a shape folder and points the registry at the latter, since readers look up file
 * names in both. Read goes through MakeItem and yields at most one tracker; ReadInPlace goes
 * through MakeItemsInPlace, which may leave several trackers where one group stood. The tests go
 * from complete elements to missing parts, file names, numbers out of range and nested groups.
 */
#include "storage/items/CFLJobItemMakerFromDOMTree.h"
#include "storage/items/JobItemReaders.h"
#include "storage/items/CFLItemMakerFromTreeGroup.h"

#include "common/CFLString.h"
#include "common/RegistryAccess.h"
#include "model/geometry/PhotoWindowRect.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemImage.h"
#include "model/items/ItemKind.h"
#include "model/records/FlipWord.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/LineTrackerEnds.h"
#include "model/trackers/TrackerType.h"
#include "platform/system/Registry.h"
#include "storage/CFLXMLJobPageReader.h"
#include "storage/xml/XMLHelpers.h"
#include "view/trackers/CFLTrackerGuide.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "XmlTestSupport.h"
#include "../model/ModelFixture.h"
#include "support/StandardRegistry.h"

#include <QTemporaryDir>

#include <xercesc/dom/DOM.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using xercesc::DOMElement;

namespace {

// The limit is inclusive: tests place an item at exactly this value and expect one unit more to be
// refused.
constexpr int kLimit = CFLAbstractTracker::kCoordinateLimit;

// The elements every kind may carry, with values that differ from every
// reset value.
const std::string kDimensions =
    R"(<dimensionsInfo><topLeft horizontal="1000" vertical="2000"/>)"
    R"(<bottomRight horizontal="5000" vertical="7000"/></dimensionsInfo>)";
// Built from kDimensions, which therefore has to stay defined above it: objects in one source file
// are initialised in order of definition. The angle is written with a decimal comma, and must read
// as 12.5.
const std::string kCommonElements = kDimensions
    + R"(<fillInfo><needFill flag="1"/><color red="10" green="20" blue="30"/></fillInfo>)"
      R"(<strokeInfo><needStroke flag="1"/><thickness value="50"/><type value="2"/>)"
      R"(<color red="40" green="50" blue="60"/></strokeInfo>)"
      R"(<transparencyInfo><transparency value="30"/></transparencyInfo>)"
      R"(<shadowInfo><dropShadow flag="1"/><gradation value="40"/><offset horizontal="5" vertical="-6"/>)"
      R"(<color red="70" green="80" blue="90"/><transparencyInfo><transparency value="20"/>)"
      R"(</transparencyInfo></shadowInfo>)"
      R"(<rotateInfo><degree value="12,5"/></rotateInfo>)"
      R"(<flipInfo><flip horizontal="1" vertical="1"/></flipInfo>)";

// Takes the coordinates as text so that a test can write them in whatever form it needs, such as a
// minus sign put before the limit.
std::string Dims(const std::string& left, const std::string& top, const std::string& right,
                 const std::string& bottom)
{
    return R"(<dimensionsInfo><topLeft horizontal=")" + left + R"(" vertical=")" + top
        + R"("/><bottomRight horizontal=")" + right + R"(" vertical=")" + bottom
        + R"("/></dimensionsInfo>)";
}

// The attributes go into the tag as they stand, so a caller writes them complete with quotes, as
// in zOrder="7" grpId="3".
std::string Item(int kind, const std::string& content, const std::string& attributes = "")
{
    return "<itemInfo itemType=\"" + std::to_string(kind) + "\" " + attributes + ">" + content
        + "</itemInfo>";
}

// The z-order doubles as a mark: it comes back as the tracker's clone index, so ZOrders can tell
// which figures survived and in what order.
std::string Figure(int z = 0)
{
    return Item(kItemRectangle, kDimensions, "zOrder=\"" + std::to_string(z) + "\"");
}

// Members are whole itemInfo elements written one after another. The group carries readable
// dimensions of its own, because without them it is left out together with its members.
std::string Group(const std::string& members, const std::string& attributes = "")
{
    return Item(kItemGroup,
                R"(<propInfo><groupInfo value="1"/><relatedItemsInfo>)" + members
                    + "</relatedItemsInfo></propInfo>" + kDimensions,
                attributes);
}

// The name is put into the attribute without escaping, so it must hold no quote or markup
// character. Backslashes and slashes are fine, and the file name tests depend on them.
std::string Clipart(const std::string& name, const std::string& retouch = "")
{
    return Item(kItemClipart,
                R"(<propInfo><path value=")" + name + R"("/><retouchInfo>)" + retouch
                    + "</retouchInfo></propInfo>" + kDimensions);
}

std::string LayoutFrame(const std::string& name, const std::string& windows = "")
{
    return Item(kItemLayoutFrame,
                R"(<propInfo><path value=")" + name + R"("/><emptyFrmAryInfo>)" + windows
                    + "</emptyFrmAryInfo><retouchInfo/></propInfo>" + kDimensions);
}

// There is no imageInfo here, so the frame stays empty. The index 3 makes a cut-out that was read
// differ from the default CutOutAttr that the refused names must give.
std::string PhotoFrameWithCutOut(const std::string& name)
{
    return Item(kItemEmptyPhotoFrame,
                R"(<propInfo><retouchInfo><cutOut path=")" + name
                    + R"(" idxDecoFrm="3"/></retouchInfo>)"
                      R"(<indicateType value="0"/></propInfo>)"
                    + kDimensions);
}

// An empty angle leaves out rotateInfo altogether, which must read as angle 0; the result is one
// entry for emptyFrmAryInfo.
std::string Window(int left, int top, int right, int bottom, const std::string& angle = "")
{
    return "<emptyFrmInfo><dimensionsInfo><topLeft horizontal=\"" + std::to_string(left)
        + "\" vertical=\"" + std::to_string(top) + "\"/><bottomRight horizontal=\""
        + std::to_string(right) + "\" vertical=\"" + std::to_string(bottom)
        + "\"/></dimensionsInfo>"
        + (angle.empty() ? "" : "<rotateInfo><degree value=\"" + angle + "\"/></rotateInfo>")
        + "</emptyFrmInfo>";
}

// Gives an empty string both for a tracker without an image item and for an image without a path;
// HasItem tells whether there is an item at all.
std::string ImagePath(const CFLAbstractTracker& tracker)
{
    CFLAbstractItem* item = nullptr;
    tracker.GetItem(&item);
    auto* image = dynamic_cast<CFLItemImage*>(item);
    return image && image->GetFilePath() ? image->GetFilePath() : "";
}

// Both halves count: the call must succeed and must also have filled in the pointer.
bool HasItem(const CFLAbstractTracker& tracker)
{
    CFLAbstractItem* item = nullptr;
    return tracker.GetItem(&item) && item;
}

// For the trackers a reader placed, which the list owns; the overload below does the same for the
// plain pointers that MembersOf gives for a group.
std::vector<int> ZOrders(const ReadTrackers& trackers)
{
    std::vector<int> orders;
    for (const auto& tracker : trackers)
        orders.push_back(tracker->GetCloneIndex());
    return orders;
}

std::vector<int> ZOrders(const std::vector<CFLAbstractTracker*>& trackers)
{
    std::vector<int> orders;
    for (const CFLAbstractTracker* tracker : trackers)
        orders.push_back(tracker->GetCloneIndex());
    return orders;
}

// An open job of one A4 page (guides need its size), a page file in a
// folder of its own as the readers' context, and a shape folder in the
// machine settings.
class ItemReadersTest : public ModelFixture {
protected:
    void TearDown() override
    {
        // SetUp pointed the default registry at files in dir_, and that folder is removed when the
        // fixture is destroyed. The standard registry is therefore put back first, so that later
        // tests do not work with files that are gone.
        fltest::ReopenStandardRegistry();
        ModelFixture::TearDown();
    }

    void SetUp() override
    {
        ModelFixture::SetUp();
        // The page is 21000 wide and 29700 high, which for A4 means hundredths of a millimetre.
        OpenOnePageJob(21000, 29700);
        ASSERT_TRUE(dir_.isValid());
        pageFolder_ = Path("page");
        shapeFolder_ = Path("shapes");
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(pageFolder_)));
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(shapeFolder_)));
        {
            // Writes the shape folder into machine.json through a registry of its own. The block
            // ends that object before OpenDefault opens the same file as its second, machine-wide
            // one.
            platform::Registry machine(QString::fromStdString(Path("machine.json")), QString());
            ASSERT_TRUE(machine.SetString(platform::RegHive::User, kRegRootPath, "SHAPEDB_FOLDER",
                                          shapeFolder_));
        }
        platform::Registry::OpenDefault(QString::fromStdString(Path("user.json")),
                                        QString::fromStdString(Path("machine.json")));
        pageFile_ = pageFolder_ + "/pageInfo.JLX";
        // The tests do not create pageInfo.JLX. The readers need its path, because bare file names
        // are looked up in the folder that holds it.
        pageReader_ = std::make_unique<CFLXMLJobPageReader>(pageFile_.c_str(), false);
    }

    std::string Path(const char* relative) const
    {
        return dir_.filePath(QString::fromUtf8(relative)).toStdString();
    }

    // Runs the reader of the element's kind on the one `itemInfo` of xml:
    // what stands in its place goes to *out, and the reader's answer.
    bool ReadInPlace(const std::string& xml, ReadTrackers* out)
    {
        // Stays false when the element's kind has no reader, so an unknown kind looks to the
        // caller like an item that could not be read.
        bool answer = false;
        LambdaReader reader([&](DOMElement* itemInfo) {
            auto maker = MakeJobItemReader(GetXMLAttributeInt(itemInfo, "itemType"), itemInfo);
            if (maker) {
                maker->SetPageReader(pageReader_.get());
                maker->SetTrackerContext(fltest::LivingTrackerContext());
                answer = maker->MakeItemsInPlace(out);
            }
            // Answers 0 whatever became of the item, so that the check on ReadFromText below fails
            // only for XML trouble and the item's own result travels through answer.
            return 0;
        });
        EXPECT_EQ(reader.ReadFromText(xml), 0);
        return answer;
    }

    // MakeItem's tracker; null when it hands out none.
    std::unique_ptr<CFLAbstractTracker> Read(const std::string& xml)
    {
        // Takes over the raw pointer that MakeItem hands out. When MakeItem answers false the
        // pointer must still be null, since nobody would delete a tracker left in it; the EXPECT
        // in the else branch holds the readers to that.
        std::unique_ptr<CFLAbstractTracker> made;
        LambdaReader reader([&](DOMElement* itemInfo) {
            auto maker = MakeJobItemReader(GetXMLAttributeInt(itemInfo, "itemType"), itemInfo);
            CFLAbstractTracker* tracker = nullptr;
            if (maker) {
                maker->SetPageReader(pageReader_.get());
                maker->SetTrackerContext(fltest::LivingTrackerContext());
                if (maker->MakeItem(&tracker))
                    made.reset(tracker);
                else
                    EXPECT_EQ(tracker, nullptr);
            }
            return 0;
        });
        EXPECT_EQ(reader.ReadFromText(xml), 0);
        return made;
    }

    // Declared first and so destroyed last of these members: the page reader is gone before the
    // folder is removed.
    QTemporaryDir dir_;
    std::string pageFolder_;
    std::string shapeFolder_;
    std::string pageFile_;
    std::unique_ptr<CFLXMLJobPageReader> pageReader_;
};

// ---- every kind with every element it reads

struct KindCase {
    // One row for each kind of item. The XML carries all common elements whatever the row says,
    // and the row tells which of them the tracker must show.
    const char* name;
    int kind;
    std::string property;
    int typeCode;
    int itemKind;
    // A false fill, stroke, transparency or shadow merely skips that check, while rotate and flip
    // are checked both ways: false there means the value must still be 0.
    bool fill, stroke, transparency, shadow, rotate, flip;
};

TEST_F(ItemReadersTest, EveryKindReadsItsElementsIntoTheTracker)
{
    // One byte of content is enough, as these tests need the files to exist and not to hold a
    // picture. The XML spells the names in capitals, so they are found without regard to case.
    WriteWholeFile(pageFolder_ + "/clip.png", "x");
    WriteWholeFile(shapeFolder_ + "/heart.png", "x");
    const std::string photoProperty =
        R"(<propInfo><retouchInfo><cutOut path="HEART.PNG" idxDecoFrm="2"/></retouchInfo>)"
        R"(<imageInfo><imageId value="img-17"/><rotate value="90"/><retouchInfo>)"
        R"(<brightness value="11"/><contrast value="-12"/>)"
        R"(<cropInfo><topLeft horizontal="0.1" vertical="0.2"/><bottomRight horizontal="0,9" vertical="0.8"/></cropInfo>)"
        R"(<sepiaMono type="1" value="33"/><softEdge value="44"/>)"
        R"(<transColorInfo><color red="5" green="-6" blue="7"/></transColorInfo>)"
        R"(</retouchInfo></imageInfo><indicateType value="0"/></propInfo>)";
    // A clipart needs its path and the photo its cut-out to be complete, so these rows have
    // properties of their own; the line and the oval do without any.
    const std::vector<KindCase> cases = {
        {"line", kItemLine, "", kTrackerLine, kItemLine, false, true, false, false, true, false},
        {"oval", kItemOval, "", kTrackerFigure, kItemOval, true, true, true, true, true, false},
        {"text", kItemText, "<propInfo/>", kTrackerTextFrame, kItemText, true, true, true, true,
         true, false},
        {"photo", kItemPhoto, photoProperty, kTrackerPhotoFrame, kItemPhoto, false, true, true,
         true, true, true},
        {"clipart", kItemClipart,
         R"(<propInfo><path value="CLIP.PNG"/><retouchInfo><softEdge value="9"/></retouchInfo></propInfo>)",
         kTrackerClipartFrame, kItemClipart, false, false, true, true, true, true},
        {"group", kItemGroup,
         R"(<propInfo><groupInfo value="1"/><relatedItemsInfo>)" + Figure() + Figure()
             + "</relatedItemsInfo></propInfo>",
         kTrackerGroup, kItemGroup, false, false, false, false, true, false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // zOrder must arrive as the clone index and grpId as the group id, which is why the two
        // numbers differ.
        const auto tracker =
            Read(Item(c.kind, c.property + kCommonElements, R"(zOrder="7" grpId="3")"));
        ASSERT_NE(tracker, nullptr);
        EXPECT_EQ(tracker->GetTypeCode(), c.typeCode);
        EXPECT_EQ(tracker->GetItemKind(), c.itemKind);
        EXPECT_EQ(tracker->GetCloneIndex(), 7);
        EXPECT_EQ(tracker->GetGroupId(), 3);
        FlRect rect;
        ASSERT_TRUE(tracker->GetRect(&rect));
        // Left, top, right, bottom: topLeft gives 1000 and 2000, bottomRight gives 5000 and 7000.
        EXPECT_EQ(rect, (FlRect{1000, 2000, 5000, 7000}));
        if (c.fill) {
            FillAttr fill;
            ASSERT_EQ(tracker->GetFill(&fill), 1);
            EXPECT_EQ(fill, (FillAttr{1, {10, 20, 30}}));
        }
        if (c.stroke) {
            StrokeAttr stroke;
            ASSERT_EQ(tracker->GetStroke(&stroke), 1);
            // Stroke type 2 in the XML is the dotted line, and thickness 50 follows the colour in
            // StrokeAttr.
            EXPECT_EQ(stroke, (StrokeAttr{1, {40, 50, 60}, 50, kStrokeDot}));
        }
        if (c.transparency) {
            std::int16_t transparency = 0;
            ASSERT_EQ(tracker->GetTransparency(&transparency), 1);
            EXPECT_EQ(transparency, 30);
        }
        if (c.shadow) {
            ShadowAttr shadow;
            EXPECT_EQ(tracker->GetShadow(&shadow, nullptr), 1);
            // The shadow has a transparency of its own, 20, inside shadowInfo. If it were mixed up
            // with the item's transparencyInfo, 30 would stand here.
            EXPECT_EQ(shadow, (ShadowAttr{1, {70, 80, 90}, 40, 5, -6, 20}));
        }
        float angle = -1;
        ASSERT_TRUE(tracker->GetAngle(&angle));
        EXPECT_FLOAT_EQ(angle, c.rotate ? 12.5f : 0.0f);
        int flip = -1;
        tracker->GetFlip(&flip);
        // Both flip attributes are 1, so a kind that can be flipped has both bits in one word. A
        // line, an oval, a text and a group must ignore the element and stay at 0.
        EXPECT_EQ(flip, c.flip ? kFlipHorizontal | kFlipVertical : 0);
    }
}

// Every number in the fragment is different, so a value that lands in the wrong field shows up.
// The cut-out sits in the outer retouchInfo, which belongs to the frame, and the other retouch
// values in the one inside imageInfo, which belongs to the photo.
TEST_F(ItemReadersTest, APhotoFrameReadsItsPhotoRetouchCutOutAndPlacement)
{
    WriteWholeFile(shapeFolder_ + "/heart.png", "x");
    const auto frame = Read(Item(
        kItemPhoto,
        R"(<propInfo><retouchInfo><cutOut path="HEART.PNG" idxDecoFrm="2"/></retouchInfo>)"
        R"(<imageInfo><imageId value="img-17"/><rotate value="-90"/><retouchInfo>)"
        R"(<brightness value="11"/><contrast value="-12"/>)"
        R"(<cropInfo><topLeft horizontal="0.1" vertical="0.2"/><bottomRight horizontal="0,9" vertical="0.8"/></cropInfo>)"
        R"(<sepiaMono type="1" value="33"/><softEdge value="44"/>)"
        R"(<transColorInfo><color red="5" green="-6" blue="7"/></transColorInfo>)"
        R"(</retouchInfo></imageInfo><indicateType value="0"/></propInfo>)"
            + kDimensions));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(ImagePath(*frame), "img-17");
    int rotation = 0;
    EXPECT_TRUE(frame->GetImageRotation(&rotation));
    // The photo's rotation keeps its sign. The angle of an item is treated differently: there -90
    // becomes 270.
    EXPECT_EQ(rotation, -90);
    std::int16_t brightness = 0, contrast = 0, softEdge = 0, red = 0, green = 0, blue = 0,
                 degree = 0;
    frame->GetBrightnessContrast(&brightness, &contrast);
    EXPECT_EQ(brightness, 11);
    EXPECT_EQ(contrast, -12);
    frame->GetSoftEdge(&softEdge);
    EXPECT_EQ(softEdge, 44);
    frame->GetColorBalance(&red, &green, &blue);
    EXPECT_EQ((std::vector<int>{red, green, blue}), (std::vector<int>{5, -6, 7}));
    int sepiaType = 0;
    frame->GetSepiaMono(&sepiaType, &degree);
    EXPECT_EQ(sepiaType, 1);
    EXPECT_EQ(degree, 33);
    CropAttr crop;
    frame->GetCropRect(&crop);
    // Parts of the photo's width and height, in the order left, top, right, bottom. The right edge
    // is written as 0,9 and must read as 0.9.
    EXPECT_EQ(crop, (CropAttr{0.1, 0.2, 0.9, 0.8}));
    CutOutAttr cutOut;
    EXPECT_EQ(frame->GetCutOut(&cutOut), 1);
    // The XML says HEART.PNG but the path must end in heart.png, the name as it is on disk; on a
    // file system that respects case the other spelling would open nothing.
    EXPECT_EQ(cutOut.path, shapeFolder_ + "/heart.png") << "the shape's own case";
    EXPECT_EQ(cutOut.idxDecoFrm, 2);
    int placement = -1;
    frame->GetIndicateType(&placement);
    EXPECT_EQ(placement, kPlaceFitInside);
}

TEST_F(ItemReadersTest, APhotoFrameWithoutImageInfoStaysEmptyWithItsCutOutAndPlacement)
{
    WriteWholeFile(shapeFolder_ + "/star.png", "x");
    const auto frame = Read(PhotoFrameWithCutOut("star.png"));
    ASSERT_NE(frame, nullptr);
    // A missing imageInfo is no failure: the frame is made and keeps its empty kind, ready to show
    // the cut-out and placement it did read.
    EXPECT_EQ(frame->GetItemKind(), kItemEmptyPhotoFrame);
    CutOutAttr cutOut;
    frame->GetCutOut(&cutOut);
    EXPECT_EQ(cutOut, (CutOutAttr{shapeFolder_ + "/star.png", 3}));
    int placement = -1;
    frame->GetIndicateType(&placement);
    EXPECT_EQ(placement, kPlaceFitInside);
}

TEST_F(ItemReadersTest, ATextReadsItsLinesStyleCurveAndPhotoKey)
{
    const auto text = Read(Item(
        kItemText,
        R"(<propInfo><commentInfo><commentLine lineNum="0">een</commentLine>)"
        R"(<commentLine lineNum="1">twee</commentLine><commentLine lineNum="2">drie</commentLine></commentInfo>)"
        R"(<textInfo><styleBold flag="1"/><styleItalic flag="0"/><styleUnderLine flag="1"/>)"
        R"(<alignment value="2"/><color red="1" green="2" blue="3"/><fontSize value="36"/>)"
        R"(<fontName value="DejaVu Sans"/><fontCurve value="400"/></textInfo>)"
        R"(<assocPhotoInfo><imageId value="4"/></assocPhotoInfo></propInfo>)"
            + kDimensions));
    ASSERT_NE(text, nullptr);
    CFLString* lines = nullptr;
    ASSERT_EQ(text->GetText(&lines), 1);
    ASSERT_NE(lines, nullptr);
    // Lines are joined by a single newline, with none after the last.
    EXPECT_EQ(lines->Text(), u"een\ntwee\ndrie");
    TextAttr style;
    ASSERT_EQ(text->GetTextStyle(&style), 1);
    // Starts from the default TextAttr and sets only what the XML changes, so the comparison also
    // catches a field that was changed by mistake, such as italic, whose flag is 0.
    TextAttr expected;
    expected.fontName = CFLString(u"DejaVu Sans");
    expected.fontSize = 36;
    expected.color = {1, 2, 3};
    expected.styleBold = 1;
    expected.styleUnderLine = 1;
    expected.alignment = kAlignRight;
    EXPECT_EQ(style, expected);
    int curve = 0;
    text->GetCurve(&curve);
    EXPECT_EQ(curve, 400);
    // The image id is kept as text and not turned into a number.
    EXPECT_EQ(text->GetAssociatedPhotoKey(), "4");
}

TEST_F(ItemReadersTest, AnEmptyCaptionReadsAsAnEmptyTextAndNoTextInfoKeepsTheDefaultStyle)
{
    // commentInfo is there without lines, and textInfo is missing. The caption must then be an
    // empty string object rather than a null pointer, while the style is left as the new item had
    // it.
    const auto text = Read(Item(kItemText, "<propInfo><commentInfo/></propInfo>" + kDimensions));
    ASSERT_NE(text, nullptr);
    CFLString* lines = nullptr;
    ASSERT_EQ(text->GetText(&lines), 1);
    ASSERT_NE(lines, nullptr);
    EXPECT_TRUE(lines->IsEmpty());
    TextAttr style;
    text->GetTextStyle(&style);
    EXPECT_EQ(style.fontSize, 24) << "a new text item's style";
    EXPECT_EQ(text->GetAssociatedPhotoKey(), "");
}

TEST_F(ItemReadersTest, ALayoutFrameReadsItsWindowsFileAndRetouch)
{
    WriteWholeFile(pageFolder_ + "/frame.dnf", "x");
    // Three windows with an unknown element between the first two. The unknown element is skipped,
    // and the third window, which has half a corner, still takes its place in the list so that the
    // count stays at three.
    const auto frame = Read(Item(
        kItemLayoutFrame,
        R"(<propInfo><path value="Frame.DNF"/><emptyFrmAryInfo>)" + Window(10, 20, 30, 40, "90")
            + "<other/>" + Window(1, 2, 3, 4)
            + R"(<emptyFrmInfo><dimensionsInfo><topLeft horizontal="5"/></dimensionsInfo></emptyFrmInfo>)"
              R"(</emptyFrmAryInfo><retouchInfo><brightness value="-5"/><contrast value="6"/>)"
              R"(<transColorInfo><color red="1" green="2" blue="3"/></transColorInfo></retouchInfo></propInfo>)"
            + kDimensions));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(ImagePath(*frame), pageFolder_ + "/frame.dnf");
    // The window rectangles are asked of the layout frame class itself, hence the cast; a null
    // here means another kind of tracker was made.
    auto* layout = dynamic_cast<CFLTrackerLayoutFrame*>(frame.get());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(
        layout->GetPhotoWindowRects(),
        (std::vector<PhotoWindowRect>{{10, 20, 30, 40, 90}, {1, 2, 3, 4, 0}, {0, 0, 0, 0, 0}}))
        << "an incomplete rectangle reads as all 0";
    std::int16_t brightness = 0, contrast = 0, red = 0, green = 0, blue = 0;
    frame->GetBrightnessContrast(&brightness, &contrast);
    frame->GetColorBalance(&red, &green, &blue);
    EXPECT_EQ((std::vector<int>{brightness, contrast, red, green, blue}),
              (std::vector<int>{-5, 6, 1, 2, 3}));
}

TEST_F(ItemReadersTest, GuidesLieAtTheirPositionAcrossThePage)
{
    // A guide has a single coordinate, and the attribute that holds it is named after the guide's
    // direction.
    struct Case {
        int kind;
        const char* attribute;
        int orientation;
    };
    for (const Case& c : {Case{kItemHorizontalGuide, "horizontal", kGuideHorizontal},
                          Case{kItemVerticalGuide, "vertical", kGuideVertical}}) {
        SCOPED_TRACE(c.kind);
        const auto tracker = Read(Item(c.kind,
                                       std::string("<dimensionsInfo><locationInfo ") + c.attribute
                                           + "=\"1234\"/></dimensionsInfo>"));
        auto* guide = dynamic_cast<CFLTrackerGuide*>(tracker.get());
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->GetItemKind(), c.kind);
        EXPECT_EQ(guide->GetOrientation(), c.orientation);
        EXPECT_EQ(guide->GetPosition(), 1234);
    }
}

// ---- reset values and the small rules of the common forms

TEST_F(ItemReadersTest, IncompleteCommonElementsLeaveTheResetValues)
{
    // Each common element lacks something different: the fill is switched off, the stroke has no
    // type, the shadow has no transparency, rotateInfo is empty and transparencyInfo is absent.
    // The item itself must still be made.
    const auto figure = Read(Item(
        kItemRectangle,
        kDimensions
            + R"(<fillInfo><needFill flag="0"/><color red="10" green="20" blue="30"/></fillInfo>)"
              R"(<strokeInfo><needStroke flag="1"/><thickness value="50"/><color red="1" green="2" blue="3"/></strokeInfo>)"
              R"(<shadowInfo><dropShadow flag="1"/><gradation value="40"/><offset horizontal="5" vertical="5"/>)"
              R"(<color red="1" green="1" blue="1"/></shadowInfo>)"
              R"(<rotateInfo/>)",
        R"(zOrder="2")"));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetGroupId(), 0) << "no grpId";
    FillAttr fill;
    figure->GetFill(&fill);
    EXPECT_EQ(fill, (FillAttr{0, {10, 20, 30}})) << "off, with its colour";
    StrokeAttr stroke;
    figure->GetStroke(&stroke);
    // Thickness 50 and the colour were readable, yet none of it is kept: a stroke is taken whole
    // or falls back to off, black, width 1 and solid.
    EXPECT_EQ(stroke, (StrokeAttr{0, {0, 0, 0}, 1, kStrokeSolid})) << "no type: no stroke";
    ShadowAttr shadow;
    figure->GetShadow(&shadow, nullptr);
    EXPECT_EQ(shadow, ShadowAttr{}) << "no transparency: the all-zero shadow";
    // Starts at -1, as angle does below, so that 0 can only come from the tracker.
    std::int16_t transparency = -1;
    figure->GetTransparency(&transparency);
    EXPECT_EQ(transparency, 0);
    float angle = -1;
    figure->GetAngle(&angle);
    EXPECT_EQ(angle, 0.0f);
}

// A flag counts as set when its number is exactly 1. So 2 and -1 leave the bit clear, as does the
// word true, while 01 is the number 1 and sets it. Each case has one flag that counts and one that
// does not, which also shows that the two bits do not affect each other.
TEST_F(ItemReadersTest, FlipBitsAreSetOnlyForExactlyOne)
{
    WriteWholeFile(pageFolder_ + "/c.png", "x");
    struct Case {
        const char* flip;
        int word;
    };
    for (const Case& c : {Case{R"(horizontal="2" vertical="1")", kFlipVertical},
                          Case{R"(horizontal="1" vertical="-1")", kFlipHorizontal},
                          Case{R"(horizontal="true" vertical="01")", kFlipVertical}}) {
        SCOPED_TRACE(c.flip);
        const auto clipart =
            Read(Item(kItemClipart,
                      R"(<propInfo><path value="c.png"/><retouchInfo/></propInfo>)" + kDimensions
                          + "<flipInfo><flip " + c.flip + "/></flipInfo>"));
        ASSERT_NE(clipart, nullptr);
        int word = -1;
        clipart->GetFlip(&word);
        EXPECT_EQ(word, c.word);
    }
}

TEST_F(ItemReadersTest, ACropWithOnlyTopLeftHasNoRightAndBottom)
{
    const auto frame = Read(Item(
        kItemPhoto,
        R"(<propInfo><retouchInfo/><imageInfo><imageId value="a"/><retouchInfo>)"
        R"(<cropInfo><topLeft horizontal="0.25" vertical="0.5"/></cropInfo></retouchInfo></imageInfo>)"
        R"(<indicateType value="1"/></propInfo>)"
            + kDimensions));
    ASSERT_NE(frame, nullptr);
    CropAttr crop;
    frame->GetCropRect(&crop);
    // -1 marks a right and bottom that were not given. The left and top that were read are kept,
    // unlike a stroke or shadow, which falls back as a whole.
    EXPECT_EQ(crop, (CropAttr{0.25, 0.5, -1.0, -1.0}));
    std::int16_t softEdge = -1;
    frame->GetSoftEdge(&softEdge);
    EXPECT_EQ(softEdge, 0) << "a missing element sets 0";
}

TEST_F(ItemReadersTest, LineEndsComeFromTheCornersAndAMissingEndIsTheOrigin)
{
    // Only the start is given. For a line that is enough: the end becomes 0,0, whereas a rectangle
    // with one corner missing cannot be read at all.
    const auto line = Read(
        Item(kItemLine,
             R"(<dimensionsInfo><topLeft horizontal="300" vertical="400"/></dimensionsInfo>)"));
    ASSERT_NE(line, nullptr);
    FlPoint start, end;
    LineTrackerEnds* ends = LineTrackerEnds::Of(line.get());
    ASSERT_NE(ends, nullptr);
    ends->GetStartPoint(&start);
    ends->GetEndPoint(&end);
    EXPECT_EQ(start, (FlPoint{300, 400}));
    EXPECT_EQ(end, (FlPoint{0, 0}));
    EXPECT_EQ(Read(Item(kItemLine, "")), nullptr) << "a line needs dimensionsInfo";
}

TEST_F(ItemReadersTest, AGuideWithoutDimensionsStaysAtItsDefaultPosition)
{
    // Two cases that are easily confused: no dimensionsInfo at all leaves the guide at 0, but a
    // dimensionsInfo without a location makes the whole item fail.
    const auto tracker = Read(Item(kItemVerticalGuide, ""));
    auto* guide = dynamic_cast<CFLTrackerGuide*>(tracker.get());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->GetPosition(), 0);
    EXPECT_EQ(Read(Item(kItemVerticalGuide, "<dimensionsInfo/>")), nullptr)
        << "dimensionsInfo without locationInfo fails";
}

TEST_F(ItemReadersTest, WithoutAPageSizeNoGuideIsMade)
{
    // Ends the open job that SetUp made, and with it the page whose size a guide needs. The same
    // element without dimensions does give a guide while the page is there.
    EndController();
    EXPECT_EQ(Read(Item(kItemHorizontalGuide, "")), nullptr);
}

TEST_F(ItemReadersTest, ItemsWithoutReadableDimensionsOrOfUnknownKindAreLeftOut)
{
    // The oval lacks one coordinate of four. The group has two readable figures but no dimensions
    // of its own, and then its figures are not placed either; a group dissolves into its members
    // only when a member is what failed.
    const std::vector<std::string> elements = {
        Item(kItemRectangle, ""),
        Item(kItemOval,
             R"(<dimensionsInfo><topLeft horizontal="1" vertical="2"/>)"
             R"(<bottomRight horizontal="3"/></dimensionsInfo>)"),
        Item(kItemText, "<propInfo/>"),
        Item(kItemEmptyPhotoFrame, "<propInfo/>"),
        Item(kItemGroup,
             R"(<propInfo><groupInfo/><relatedItemsInfo>)" + Figure() + Figure()
                 + "</relatedItemsInfo></propInfo>"),
        "<itemInfo/>",
    };
    for (const std::string& xml : elements) {
        SCOPED_TRACE(xml);
        ReadTrackers placed;
        EXPECT_FALSE(ReadInPlace(xml, &placed));
        EXPECT_TRUE(placed.empty());
    }
    // For these kinds the factory answers null, and callers must check for that before they set
    // the page reader or the tracker context.
    for (int kind : {int(kItemLayoutFrameCounted), 11, 14, -1})
        EXPECT_EQ(MakeJobItemReader(kind, nullptr), nullptr) << kind;
}

TEST_F(ItemReadersTest, AngleValuesAreBroughtIntoAFullTurn)
{
    struct Case {
        const char* degree;
        float angle;
    };
    // Whole turns are taken off or added until the angle lies within one: -90 + 360 = 270 and
    // 450.5 - 360 = 90.5. The huge value and those that are not finite numbers must end as 0, so
    // that no later calculation meets them.
    for (const Case& c : {Case{"-90", 270.0f}, Case{"450.5", 90.5f}, Case{"1e300", 0.0f},
                          Case{"nan", 0.0f}, Case{"inf", 0.0f}}) {
        SCOPED_TRACE(c.degree);
        const auto figure = Read(
            Item(kItemRectangle,
                 kDimensions + "<rotateInfo><degree value=\"" + c.degree + "\"/></rotateInfo>"));
        ASSERT_NE(figure, nullptr);
        float angle = -1;
        figure->GetAngle(&angle);
        EXPECT_FLOAT_EQ(angle, c.angle);
    }
}

// ---- file names

TEST_F(ItemReadersTest, ClipartLayoutFrameAndLayoutLinkTakeBareNamesInThePageFolder)
{
    WriteWholeFile(pageFolder_ + "/clip.png", "x");
    // clip.png exists, so the stored Clip.PNG becomes the name on disk. No file matches FRAME.dnf,
    // so that name is joined to the page folder as it was written.
    const auto clipart = Read(Item(kItemClipart,
                                   R"(<layoutFrmInfo><path value="FRAME.dnf"/></layoutFrmInfo>)"
                                   R"(<propInfo><path value="Clip.PNG"/><retouchInfo/></propInfo>)"
                                       + kDimensions));
    ASSERT_NE(clipart, nullptr);
    EXPECT_EQ(ImagePath(*clipart), pageFolder_ + "/clip.png");
    EXPECT_EQ(clipart->GetAssociatedLayoutFramePath(), pageFolder_ + "/FRAME.dnf")
        << "a file still missing keeps its stored name";
}

TEST_F(ItemReadersTest, NamesThatLeaveThePageFolderNameNoFile)
{
    // Files the hostile names could reach, were they joined as given.
    WriteWholeFile(dir_.filePath("x.png").toStdString(), "x");
    // This one would be found if a reader merely cut a name such as C:\x.png or sub\x.png down to
    // its last part. Such names must be refused, not shortened.
    WriteWholeFile(pageFolder_ + "/x.png", "x");
    for (const std::string& name :
         std::vector<std::string>{R"(..\x.png)", "../x.png", "/etc/passwd", R"(C:\x.png)",
                                  "C:x.png", R"(sub\x.png)", "..", ".", ""}) {
        SCOPED_TRACE(name);
        const auto clipart = Read(Clipart(name));
        // The clipart keeps its place on the page without a picture, so a bad name does not cost
        // the user the item.
        ASSERT_NE(clipart, nullptr) << "kept, without item";
        EXPECT_FALSE(HasItem(*clipart));
        const auto frame = Read(LayoutFrame(name, Window(1, 2, 3, 4)));
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(HasItem(*frame));
        // The link to a layout frame can stand on any item, here a rectangle, and follows the same
        // rule: a refused name leaves the link empty.
        const auto member = Read(Item(
            kItemRectangle,
            R"(<layoutFrmInfo><path value=")" + name + R"("/></layoutFrmInfo>)" + kDimensions));
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->GetAssociatedLayoutFramePath(), "");
    }
}

TEST_F(ItemReadersTest, ACutOutIsTakenOnlyFromTheShapeFolderByBareName)
{
    // Each file makes one wrong lookup succeed if a reader tried it: page.png in the page folder,
    // outside.png one level up, and ok.png for a drive path cut down to its last part.
    WriteWholeFile(pageFolder_ + "/page.png", "x");
    WriteWholeFile(dir_.filePath("outside.png").toStdString(), "x");
    WriteWholeFile(shapeFolder_ + "/ok.png", "x");
    // A folder with the name of a picture: that the name exists is not enough, it has to be a
    // file.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(shapeFolder_ + "/folder.png")));
    for (const std::string& name : std::vector<std::string>{
             std::string("/etc/passwd"), pageFolder_ + "/page.png", std::string("page.png"),
             std::string(R"(..\outside.png)"), std::string("../outside.png"),
             std::string(R"(C:\ok.png)"), std::string("folder.png"), std::string("missing.png")}) {
        SCOPED_TRACE(name);
        // Photo frames and cliparts both carry a cut-out, so each name is tried in both.
        for (const std::string& xml :
             {PhotoFrameWithCutOut(name),
              Clipart("page.png", R"(<cutOut path=")" + name + R"(" idxDecoFrm="3"/>)")}) {
            const auto tracker = Read(xml);
            ASSERT_NE(tracker, nullptr);
            CutOutAttr cutOut;
            tracker->GetCutOut(&cutOut);
            // The index 3 must be gone as well as the path; an index without a shape would be half
            // a cut-out.
            EXPECT_EQ(cutOut, CutOutAttr{}) << "as if there were no cut-out";
        }
    }
}

// ---- hostile geometry

TEST_F(ItemReadersTest, CoordinatesBeyondThePageLimitFailTheDimensions)
{
    const std::string far = std::to_string(kLimit + 1);
    const std::string farBack = std::to_string(-kLimit - 1);
    // One element for each way of reading dimensions: corners, the ends of a line, a guide's
    // location and a group's own rectangle. The value 99999999999 does not fit in 32 bits, so it
    // must be refused and not wrapped round to a small number.
    const std::vector<std::string> elements = {
        Item(kItemRectangle, Dims("0", "0", far, "10")),
        Item(kItemText, "<propInfo/>" + Dims(farBack, "0", "10", "10")),
        Item(kItemLine,
             R"(<dimensionsInfo><bottomRight horizontal="10" vertical=")" + far
                 + R"("/></dimensionsInfo>)"),
        Item(
            kItemLine,
            R"(<dimensionsInfo><topLeft horizontal="99999999999" vertical="0"/></dimensionsInfo>)"),
        Item(kItemHorizontalGuide,
             R"(<dimensionsInfo><locationInfo horizontal=")" + farBack + R"("/></dimensionsInfo>)"),
        Item(kItemGroup,
             R"(<propInfo><groupInfo/><relatedItemsInfo>)" + Figure() + Figure()
                 + "</relatedItemsInfo></propInfo>" + Dims(far, "0", "1", "1")),
    };
    for (const std::string& xml : elements) {
        SCOPED_TRACE(xml);
        ReadTrackers placed;
        EXPECT_FALSE(ReadInPlace(xml, &placed));
        EXPECT_TRUE(placed.empty());
    }
    const std::string limit = std::to_string(kLimit);
    // The width is then twice the limit, and that is still accepted, since the limit holds for
    // each coordinate and not for the size.
    EXPECT_NE(Read(Item(kItemRectangle, Dims("-" + limit, "0", limit, "10"))), nullptr)
        << "the limit itself can be placed";
}

TEST_F(ItemReadersTest, AFarWindowLeavesTheWindowsAndAFarShadowOffsetResetsTheShadow)
{
    WriteWholeFile(pageFolder_ + "/frame.dnf", "x");
    // The first window is fine and the second has a right edge one unit too far.
    const auto frame =
        Read(LayoutFrame("frame.dnf", Window(1, 2, 3, 4) + Window(0, 0, kLimit + 1, 5)));
    auto* layout = dynamic_cast<CFLTrackerLayoutFrame*>(frame.get());
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(HasItem(*layout));
    // One far window empties the whole list, the good one included, though the frame keeps its
    // file. An incomplete window is milder: it becomes all 0 and leaves its neighbours alone.
    EXPECT_TRUE(layout->GetPhotoWindowRects().empty());

    // The shadow is complete apart from its vertical offset, which lies one unit beyond the limit,
    // and the stroke is complete with the largest 32-bit number as its thickness. Both must fall
    // back as a whole while the rectangle itself is made.
    const auto figure = Read(Item(
        kItemRectangle,
        kDimensions
            + R"(<shadowInfo><dropShadow flag="1"/><gradation value="40"/><offset horizontal="5" vertical=")"
            + std::to_string(-kLimit - 1)
            + R"("/><color red="1" green="1" blue="1"/><transparencyInfo><transparency value="20"/>)"
              R"(</transparencyInfo></shadowInfo>)"
              R"(<strokeInfo><needStroke flag="1"/><thickness value="2147483647"/><type value="0"/>)"
              R"(<color red="1" green="2" blue="3"/></strokeInfo>)"));
    ASSERT_NE(figure, nullptr);
    ShadowAttr shadow;
    figure->GetShadow(&shadow, nullptr);
    EXPECT_EQ(shadow, ShadowAttr{});
    StrokeAttr stroke;
    figure->GetStroke(&stroke);
    EXPECT_EQ(stroke, StrokeAttr{}) << "a width no outline can be computed with";
}

// Attributes that are stored in 16 bits are held at the nearest end of the range -32768 to 32767
// instead of being wrapped: 99999 would otherwise come out as -31073. So -70000 becomes -32768,
// 70000 becomes 32767, and 255 passes unchanged.
TEST_F(ItemReadersTest, OutOfRangeNumbersAreHeldInTheirFields)
{
    const auto text = Read(Item(
        kItemText,
        R"(<propInfo><textInfo><fontSize value="99999"/><color red="-70000" green="70000" blue="255"/>)"
        R"(<fontCurve value="2147483647"/></textInfo></propInfo>)"
            + kDimensions
            + R"(<transparencyInfo><transparency value="-99999999"/></transparencyInfo>)"));
    ASSERT_NE(text, nullptr);
    TextAttr style;
    text->GetTextStyle(&style);
    EXPECT_EQ(style.fontSize, 32767);
    EXPECT_EQ(style.color, (ColorRGB{-32768, 32767, 255}));
    std::int16_t transparency = 0;
    text->GetTransparency(&transparency);
    EXPECT_EQ(transparency, -32768);
}

// ---- groups

TEST_F(ItemReadersTest, AGroupOwnsItsMembersInDocumentOrder)
{
    // The inner group is marked 1 and stands between the figures 0 and 2. Its own members start
    // again at 0, so a reader that flattened the groups would give a different list.
    auto group = Read(Group(Figure(0) + Group(Figure(0) + Figure(1), R"(zOrder="1")") + Figure(2)));
    ASSERT_NE(group, nullptr);
    const std::vector<CFLAbstractTracker*> members = CFLItemGroup::MembersOf(group.get());
    EXPECT_EQ(ZOrders(members), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[1]->GetTypeCode(), kTrackerGroup);
    EXPECT_EQ(CFLItemGroup::MembersOf(members[1]).size(), 2u);
    // Until that happens, deleting the group has to delete its members too, or a group that is
    // read and then dropped would leak them.
    EXPECT_TRUE(CFLItemGroup::Of(group.get())->OwnsChildren()) << "until a page takes them";
}

TEST_F(ItemReadersTest, AGroupWithAnUnreadableMemberDissolvesIntoItsReadableMembers)
{
    // Kind 11 and the element without a type cannot be read; the figures 0 and 3 and the text 4
    // can.
    const std::string group =
        Group(Figure(0) + Item(11, kDimensions) + "<itemInfo/>" + Figure(3)
              + Item(kItemText, "<propInfo/>" + kDimensions, R"(zOrder="4")"));
    ReadTrackers placed;
    // False with a filled list: the answer tells whether the item stands as written, not whether
    // something was placed. A caller has to take the trackers in both cases.
    EXPECT_FALSE(ReadInPlace(group, &placed));
    EXPECT_EQ(ZOrders(placed), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(Read(group), nullptr) << "MakeItem hands out only a whole group";
}

TEST_F(ItemReadersTest, ADissolvedMemberGroupLeavesItsMembersInTheOuterGroup)
{
    ReadTrackers placed;
    // The unreadable item of kind 8 breaks up the inner group, and its figures 1 and 2 move to
    // where that group stood, between 0 and 3. The outer group counts this as a member that was
    // read, so it stays whole and the answer is true.
    EXPECT_TRUE(ReadInPlace(
        Group(Figure(0) + Group(Figure(1) + Item(8, kDimensions) + Figure(2)) + Figure(3)),
        &placed));
    ASSERT_EQ(placed.size(), 1u);
    const std::vector<CFLAbstractTracker*> members = CFLItemGroup::MembersOf(placed[0].get());
    EXPECT_EQ(ZOrders(members), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ItemReadersTest, AGroupWithoutMembersOrPropertyLeavesNothing)
{
    // In the second group the inner one has nothing readable and dissolves into nothing, which
    // leaves the outer one without members too. The third has no relatedItemsInfo.
    for (const std::string& xml :
         {Group(""), Group(Group(Item(11, kDimensions))),
          Item(kItemGroup, "<propInfo><groupInfo/></propInfo>" + kDimensions)}) {
        SCOPED_TRACE(xml);
        ReadTrackers placed;
        EXPECT_FALSE(ReadInPlace(xml, &placed));
        EXPECT_TRUE(placed.empty());
    }
}

// Groups nested `depth` deep, each holding a figure beside the next group.
std::string NestedGroups(int depth)
{
    std::string xml = Figure(depth);
    // Works from the inside out. NestedGroups(2) starts as Figure(2), becomes a group of two
    // figures marked 2, and then a group of Figure(1) and that group. Each level therefore has
    // exactly two members, the deeper one second.
    for (int level = depth; level >= 1; --level)
        xml = Group(Figure(level) + xml);
    return xml;
}

// Follows the second member down, where NestedGroups puts the next group, and counts until it
// meets something that is no group. A group without exactly two members is counted and ends the
// walk.
int NestingDepth(const CFLAbstractTracker* group)
{
    int depth = 0;
    while (group && group->GetTypeCode() == kTrackerGroup) {
        ++depth;
        const std::vector<CFLAbstractTracker*> members = CFLItemGroup::MembersOf(group);
        group = members.size() == 2 ? members[1] : nullptr;
    }
    return depth;
}

TEST_F(ItemReadersTest, GroupsNestAtMostSixtyFourDeep)
{
    const auto deepest = Read(NestedGroups(CFLItemMakerFromTreeGroup::kMaxNesting));
    ASSERT_NE(deepest, nullptr);
    // Written as a number although the XML is built with kMaxNesting, so that a change of that
    // constant makes this test fail and is noticed.
    EXPECT_EQ(NestingDepth(deepest.get()), 64);

    // The 65th group is not read: the 64th dissolves into its figure, which
    // stands beside the 64th's own figure in the 63rd.
    const auto tooDeep = Read(NestedGroups(65));
    ASSERT_NE(tooDeep, nullptr);
    // Level 63 now holds the figures 63 and 64. That is two members again, so NestingDepth counts
    // it and stops at the figure. The levels above are untouched, which is why Read still gets a
    // whole group.
    EXPECT_EQ(NestingDepth(tooDeep.get()), 63);
}

}  // namespace
