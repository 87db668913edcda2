/*
 * Checks the XML that the item writers produce for each kind of tracker, and the clipart and
 * layout-frame files they put beside the page file. Small factory functions build a tracker with
 * its item, a test sets properties on it, and the fixture's Write runs the writer for that kind
 * into a fresh itemInfo element. The helpers Find, Attr, Value and ChildNames then read that
 * element back as plain strings. The tests of one fixture object share nothing with other tests:
 * document, page folder and page writer are made anew in SetUp. Within a test the page folder does
 * carry over from one Write to the next, and several tests depend on that order.
 */
#include "storage/items/CFLDOMTreeMakerJobItem.h"
#include "storage/items/JobItemWriters.h"
#include "model/FileWriteModes.h"

#include "common/CFLString.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemGuide.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemLine.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "model/records/ShadowAttr.h"
#include "model/records/TextAttr.h"
#include "model/trackers/TrackerType.h"
#include "storage/CFLXMLJobPageWriter.h"
#include "storage/xml/XMLHelpers.h"
#include "storage/xml/XMLLibrary.h"
#include "view/trackers/CFLTrackerClipartFrame.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerGroup.h"
#include "view/trackers/CFLTrackerGuide.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"
#include "view/trackers/CFLTrackerRect.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include "../view/TrackerViewFixture.h"
#include "XmlTestSupport.h"
#include "support/TestJobSession.h"

#include <xercesc/dom/DOM.hpp>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using xercesc::DOMDocument;
using xercesc::DOMElement;

namespace {

// The names of the element's child elements in document order.
std::vector<std::string> ChildNames(const DOMElement* element)
{
    std::vector<std::string> names;
    // Walking by element children skips text and comment nodes, so line breaks or text between
    // elements do not count. A null element gives an empty list, which lets a test pass the result
    // of Find straight in.
    for (const DOMElement* child = element ? element->getFirstElementChild() : nullptr; child;
         child = child->getNextElementSibling()) {
        std::string name;
        // Xerces returns the tag name as UTF-16, while the expected names in the tests are narrow
        // strings.
        WideToMultiByteString(child->getTagName(), &name);
        names.push_back(name);
    }
    return names;
}

// The element at the '/'-separated path of first children below element;
// null when a step is missing. An empty path is the element itself.
const DOMElement* Find(const DOMElement* element, const std::string& path)
{
    std::istringstream steps(path);
    std::string step;
    // The element is tested before the next step is read, so a missing step ends the walk with
    // null. For "dimensionsInfo/topLeft" the loop runs twice; for an empty path getline fails at
    // once and the start element comes back.
    while (element && std::getline(steps, step, '/'))
        element = FindXMLChildElement(element, step.c_str());
    return element;
}

// The attribute of the element at the path; "(none)" when the element or
// the attribute is missing.
std::string Attr(const DOMElement* element, const std::string& path, const char* name)
{
    const DOMElement* target = Find(element, path);
    std::string value;
    // The null check must come first, since the other two calls use the target. Because an absent
    // attribute becomes "(none)" and not an empty string, a test can tell "not written" from
    // "written empty".
    if (!target || !HasXMLAttribute(target, name) || !ReadXMLAttributeText(target, name, &value))
        return "(none)";
    return value;
}

// Many leaf elements keep their content in an attribute called value, not as element text. Comment
// lines are the exception: they are read with ReadXMLElementText.
std::string Value(const DOMElement* element, const std::string& path) { return Attr(element, path, "value"); }

// A Xerces document is given back with its own release() and must not be deleted, so the
// unique_ptr needs this deleter. Releasing the document also frees its elements.
struct DocumentRelease {
    void operator()(DOMDocument* document) const { document->release(); }
};

// The four corner numbers all differ, so a test that reads them back notices swapped sides or
// axes.
std::unique_ptr<CFLTrackerFigure> Figure(int kind = kItemRectangle)
{
    auto figure = std::make_unique<CFLTrackerFigure>(1000, 2000, 5000, 6000);
    figure->SetItem(std::make_unique<CFLItemFigure>(kind));
    return figure;
}

// The points are passed on in the order given, without sorting, so a line may run from bottom
// right to top left.
std::unique_ptr<CFLTrackerLine> Line(int x1, int y1, int x2, int y2)
{
    auto line = std::make_unique<CFLTrackerLine>(x1, y1, x2, y2);
    line->SetItem(std::make_unique<CFLItemLine>());
    return line;
}

std::unique_ptr<CFLTrackerTextFrame> Text(const char* text)
{
    auto frame = std::make_unique<CFLTrackerTextFrame>(1000, 1000, 8000, 2500);
    frame->SetItem(std::make_unique<CFLItemText>());
    auto owned = std::make_unique<CFLString>(text);
    frame->SetText(owned);
    return frame;
}

// A null imageId leaves the frame without a photo item. That is the empty photo frame, which is
// written with item type 10 where a filled one gets 5.
std::unique_ptr<CFLTrackerPhotoFrame> Photo(const char* imageId)
{
    auto frame = std::make_unique<CFLTrackerPhotoFrame>(2000, 2000, 9000, 7000);
    if (imageId)
        frame->SetItem(std::make_unique<CFLItemPhoto>(nullptr, imageId));
    return frame;
}

// The path need not exist while the tracker is built; a test passes a missing file on purpose to
// see what the writer makes of it.
std::unique_ptr<CFLTrackerClipartFrame> Clipart(const std::string& path)
{
    auto frame = std::make_unique<CFLTrackerClipartFrame>(1000, 1000, 3000, 3000);
    frame->SetItem(std::make_unique<CFLItemClipart>(nullptr, path.c_str()));
    return frame;
}

std::unique_ptr<CFLTrackerLayoutFrame> LayoutFrame(const std::string& path,
                                                   const std::vector<PhotoWindowRect>* windows = nullptr)
{
    auto frame = std::make_unique<CFLTrackerLayoutFrame>(0, 0, 21000, 29700, windows);
    frame->SetItem(std::make_unique<CFLItemLayoutframe>(nullptr, path.c_str()));
    return frame;
}

// The kind is used twice and both uses must agree: it picks the direction of the tracker and is
// stored in the item. A kind other than kItemHorizontalGuide gives a vertical tracker.
std::unique_ptr<CFLTrackerGuide> Guide(int kind, int position)
{
    auto guide = std::make_unique<CFLTrackerGuide>(
        position, kind == kItemHorizontalGuide ? kGuideHorizontal : kGuideVertical,
        fltest::LivingTrackerContext());
    auto item = std::make_unique<CFLItemGuide>();
    item->SetKind(kind);
    guide->SetItem(std::move(item));
    return guide;
}

// Ownership moves inward: the members go to the group item, and the item then goes to the group
// tracker. A caller that needs a member afterwards gets it through CFLItemGroup::MembersOf, as its
// own pointers are moved from. The rectangle is fixed and does not follow the members.
std::unique_ptr<CFLTrackerGroup> Group(std::vector<std::unique_ptr<CFLAbstractTracker>> members)
{
    auto group = std::make_unique<CFLTrackerGroup>(0, 0, 9000, 9000);
    auto item = std::make_unique<CFLItemGroup>();
    item->AdoptChildren(std::move(members));
    group->SetItem(std::move(item));
    return group;
}

// The file path of the tracker's image item; "(none)" without one.
std::string ItemPath(const CFLAbstractTracker& tracker)
{
    // Starting from null matters for a tracker that sets no item: the cast of a null pointer is
    // null again and the answer is "(none)". Casting to the image base class lets one helper serve
    // both cliparts and layout frames.
    CFLAbstractItem* item = nullptr;
    tracker.GetItem(&item);
    const auto* image = dynamic_cast<const CFLItemImage*>(item);
    return image && image->GetFilePath() ? image->GetFilePath() : "(none)";
}

// The trackers and items of a one-page job, written in a document of the
// test's own, beside a page file in a temporary folder.
class ItemWritersTest : public TrackerViewFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the trackers and the XML calls of the tests
        // run on top of it.
        TrackerViewFixture::SetUp();
        // A failed ASSERT leaves SetUp at once, and GoogleTest then skips the test body, so no
        // test runs without a folder or a document.
        ASSERT_TRUE(dir_.isValid());
        xercesc::DOMImplementation* implementation = XMLLibrary::LoadSaveImplementation();
        ASSERT_NE(implementation, nullptr);
        document_.reset(implementation->createDocument(nullptr, u"itemsInfo", nullptr));
        pageFolder_ = Path("page");
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(pageFolder_)));
        // The folder of this path is where the writers put their copies, so it has to exist before
        // a test writes a clipart or a layout frame.
        pageWriter_ = std::make_unique<CFLXMLJobPageWriter>((pageFolder_ + "/pageInfo.JLX").c_str(), "UTF-8");
    }

    void TearDown() override
    {
        // Members are destroyed only after TearDown has returned. Releasing the document here
        // makes sure it is gone before the base fixture is taken down.
        document_.reset();
        TrackerViewFixture::TearDown();
    }

    // Joins the text to the temporary folder without tidying it, so "page/../page/Rand.dnf" stays
    // spelled that way. The test of the path spellings depends on this. Nothing is created on
    // disk.
    std::string Path(const std::string& relative) const
    {
        return dir_.filePath(QString::fromStdString(relative)).toStdString();
    }

    // A file with the bytes, its folders made.
    std::string MakeFile(const std::string& relative, const std::string& bytes)
    {
        const std::string path = Path(relative);
        // EXPECT is used and not ASSERT, because ASSERT returns without a value and so cannot
        // stand in a function that returns a string.
        EXPECT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(path)).path()));
        EXPECT_TRUE(WriteWholeFile(path, bytes));
        return path;
    }

    // The tests compare this list with its order, in which "star(1).png" comes before "star.png".
    QStringList PageFiles() const { return FolderEntries(QString::fromStdString(pageFolder_)); }

    // A new empty `itemInfo` at the end of the document.
    DOMElement* NewItemInfo()
    {
        // The element stays in the document until TearDown, so pointers from earlier writes remain
        // usable and one tracker can be written several times in a test, each time into an element
        // of its own.
        return CreateXMLChildElement(document_.get(), document_->getDocumentElement(), "itemInfo", nullptr);
    }

    // A new `itemInfo` filled by the writer of the tracker's kind, as the
    // page writer runs it.
    const DOMElement* Write(CFLAbstractTracker& tracker, int mode = kPageWriteJob)
    {
        DOMElement* itemInfo = NewItemInfo();
        // The kind is asked from the tracker, so a photo frame without a photo gets the writer of
        // the empty kind without the test naming it.
        std::unique_ptr<CFLDOMTreeMakerJobItem> writer =
            MakeJobItemWriter(tracker.GetItemKind(), document_.get(), itemInfo);
        // A missing writer is reported as a failure and the element is returned empty. The check
        // is repeated as an if because EXPECT does not stop the function.
        EXPECT_NE(writer, nullptr) << "kind " << tracker.GetItemKind();
        if (writer) {
            // Must come before MakeTreeWithMode: without a page writer a clipart has no folder to
            // be copied to and its propInfo stays empty.
            writer->SetPageWriter(pageWriter_.get());
            // True does not mean that everything was written. The tests with a missing picture
            // file also pass through here and still expect true.
            EXPECT_TRUE(writer->MakeTreeWithMode(&tracker, mode));
        }
        return itemInfo;
    }

    // Declared first and therefore destroyed last, so the folder is removed after the page writer
    // and the document are gone.
    QTemporaryDir dir_;
    std::string pageFolder_;
    std::unique_ptr<CFLXMLJobPageWriter> pageWriter_;
    std::unique_ptr<DOMDocument, DocumentRelease> document_;
};

using Names = std::vector<std::string>;

// ---- which elements each kind writes, and in which order

TEST_F(ItemWritersTest, EachKindWritesTheElementsOfItsKindInFileOrder)
{
    // Both picture files really exist, so that the clipart and layout-frame writers can copy them
    // as they do for a page.
    const std::string clipartFile = MakeFile("library/star.png", "star");
    const std::string frameFile = MakeFile("frames/frame.dnf", "frame");
    struct Row{
        const char* name;
        std::unique_ptr<CFLAbstractTracker> tracker;
        // The expected type is a plain number and not the enum constant, because the number is
        // what ends up in the file. Renumbering the enum then fails here instead of passing
        // unnoticed.
        int itemType;
        Names elements;
    };
    // The rows are added one at a time, because an initializer list copies its elements and a Row
    // with a unique_ptr cannot be copied.
    std::vector<Row> rows;
    auto row = [&rows](const char* name, std::unique_ptr<CFLAbstractTracker> tracker, int itemType,
                       Names elements) {
        rows.push_back({name, std::move(tracker), itemType, std::move(elements)});
    };
    const Names figure =
        {"dimensionsInfo", "fillInfo", "strokeInfo", "transparencyInfo", "shadowInfo", "rotateInfo"};
    // A line has no area, so fill is absent, and it has neither transparency nor shadow elements.
    row("line", Line(0, 0, 100, 100), 0, {"dimensionsInfo", "strokeInfo", "rotateInfo"});
    row("rectangle", Figure(kItemRectangle), 1, figure);
    row("rounded rectangle", Figure(kItemRoundRect), 2, figure);
    row("oval", Figure(kItemOval), 3, figure);
    row("text", Text("hallo"), 4,
        {"propInfo", "dimensionsInfo", "fillInfo", "strokeInfo", "transparencyInfo", "shadowInfo",
         "rotateInfo"});
    row("photo frame", Photo("17"), 5,
        {"propInfo", "dimensionsInfo", "strokeInfo", "transparencyInfo", "shadowInfo", "rotateInfo",
         "flipInfo"});
    // Without a photo the elements are the same as in the row above; the difference at this level
    // is the type, 10 instead of 5. What differs inside propInfo is checked in the tests on photo
    // frames.
    row("empty photo frame", Photo(nullptr), 10,
        {"propInfo", "dimensionsInfo", "strokeInfo", "transparencyInfo", "shadowInfo", "rotateInfo",
         "flipInfo"});
    // Unlike a photo frame, a clipart has no strokeInfo.
    row("clipart", Clipart(clipartFile), 6,
        {"propInfo", "dimensionsInfo", "transparencyInfo", "shadowInfo", "rotateInfo", "flipInfo"});
    // The kind writes transparency and shadow, but a layout-frame item
    // supports neither, so its tracker gives none.
    row("layout frame", LayoutFrame(frameFile), 7, {"propInfo", "dimensionsInfo", "rotateInfo", "flipInfo"});
    std::vector<std::unique_ptr<CFLAbstractTracker>> members;
    members.push_back(Figure());
    row("group", Group(std::move(members)), 9, {"propInfo", "dimensionsInfo", "rotateInfo"});
    // A guide is the shortest form: its place is the whole content, without even a rotation.
    row("horizontal guide", Guide(kItemHorizontalGuide, 5000), 12, {"dimensionsInfo"});
    row("vertical guide", Guide(kItemVerticalGuide, 6000), 13, {"dimensionsInfo"});

    for (Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The clone index is what becomes the zOrder attribute, so each row must show 4 there.
        r.tracker->SetCloneIndex(4);
        const DOMElement* itemInfo = Write(*r.tracker);
        EXPECT_EQ(Attr(itemInfo, "", "itemType"), std::to_string(r.itemType));
        EXPECT_EQ(Attr(itemInfo, "", "zOrder"), "4");
        EXPECT_EQ(ChildNames(itemInfo), r.elements);
    }
}

TEST_F(ItemWritersTest, KindsWithoutWriterGetNone)
{
    // The casts give the braced list a single type, which the range-for needs to deduce it. The
    // values include one below zero and one far beyond the kinds used above.
    for (int kind : {-1, int(kItemLayoutFrameCounted), 11, int(kItemShapeCounted), int(kItemShadow), 99})
        EXPECT_EQ(MakeJobItemWriter(kind, document_.get(), document_->getDocumentElement()), nullptr) << kind;
}

TEST_F(ItemWritersTest, NothingIsWrittenWithoutTrackerOrElement)
{
    DOMElement* itemInfo = NewItemInfo();
    std::unique_ptr<CFLDOMTreeMakerJobItem> writer =
        MakeJobItemWriter(kItemRectangle, document_.get(), itemInfo);
    // A null tracker is refused before the element is touched: no attribute such as itemType and
    // no child may be left behind.
    EXPECT_FALSE(writer->MakeTreeWithMode(nullptr, kPageWriteJob));
    EXPECT_FALSE(itemInfo->hasAttributes());
    EXPECT_TRUE(ChildNames(itemInfo).empty());

    // The second case turns it round: a real tracker, but no element to write into. The call must
    // return false and not use the null element.
    const std::unique_ptr<CFLTrackerFigure> figure = Figure();
    EXPECT_FALSE(
        MakeJobItemWriter(kItemRectangle, document_.get(), nullptr)->MakeTreeWithMode(figure.get(), 0));
}

// ---- the common element forms

TEST_F(ItemWritersTest, AFigureWritesItsCommonElementsWithTheirValues)
{
    // Each property gets its own value, so two fields that change places show up in the checks
    // below.
    const std::unique_ptr<CFLTrackerFigure> figure = Figure(kItemOval);
    figure->SetFill({.needFill = 0, .color = {10, 20, 30}});
    figure->SetStroke({.needStroke = 1, .color = {40, 50, 60}, .thickness = 35, .type = kStrokeDot});
    figure->SetTransparency(45);
    // Floating-point numbers are written with six decimals, so 12.5 is expected as "12.500000".
    figure->SetAngle(12.5f);
    figure->SetCloneIndex(7);

    const DOMElement* itemInfo = Write(*figure);

    EXPECT_EQ(Attr(itemInfo, "", "zOrder"), "7");
    // No group id was set, so the attribute is missing altogether and not written as 0.
    EXPECT_FALSE(HasXMLAttribute(itemInfo, "grpId"));
    EXPECT_EQ(ChildNames(Find(itemInfo, "dimensionsInfo")), (Names{"topLeft", "bottomRight"}));
    EXPECT_EQ(Attr(itemInfo, "dimensionsInfo/topLeft", "horizontal"), "1000");
    EXPECT_EQ(Attr(itemInfo, "dimensionsInfo/topLeft", "vertical"), "2000");
    EXPECT_EQ(Attr(itemInfo, "dimensionsInfo/bottomRight", "horizontal"), "5000");
    EXPECT_EQ(Attr(itemInfo, "dimensionsInfo/bottomRight", "vertical"), "6000");
    // A figure that is not filled still keeps its colour.
    EXPECT_EQ(ChildNames(Find(itemInfo, "fillInfo")), (Names{"needFill", "color"}));
    EXPECT_EQ(Attr(itemInfo, "fillInfo/needFill", "flag"), "0");
    EXPECT_EQ(Attr(itemInfo, "fillInfo/color", "red"), "10");
    EXPECT_EQ(Attr(itemInfo, "fillInfo/color", "green"), "20");
    EXPECT_EQ(Attr(itemInfo, "fillInfo/color", "blue"), "30");
    EXPECT_EQ(ChildNames(Find(itemInfo, "strokeInfo")), (Names{"needStroke", "thickness", "type", "color"}));
    EXPECT_EQ(Attr(itemInfo, "strokeInfo/needStroke", "flag"), "1");
    EXPECT_EQ(Value(itemInfo, "strokeInfo/thickness"), "35");
    // The stroke type is stored as the number of the enum value; kStrokeDot is expected as 2.
    EXPECT_EQ(Value(itemInfo, "strokeInfo/type"), "2");
    EXPECT_EQ(Attr(itemInfo, "strokeInfo/color", "blue"), "60");
    EXPECT_EQ(Value(itemInfo, "transparencyInfo/transparency"), "45");
    EXPECT_EQ(Value(itemInfo, "rotateInfo/degree"), "12.500000");
}

TEST_F(ItemWritersTest, TheGroupIdIsWrittenOnlyWhenNotZero)
{
    const std::unique_ptr<CFLTrackerFigure> figure = Figure();
    figure->SetGroupId(3);
    // The two Write calls fill two separate elements, so the attribute of the first cannot linger
    // in the second.
    EXPECT_EQ(Attr(Write(*figure), "", "grpId"), "3");
    figure->SetGroupId(0);
    EXPECT_FALSE(HasXMLAttribute(Write(*figure), "grpId"));
}

TEST_F(ItemWritersTest, AnItemWithoutShadowWritesTheShadowSwitchedOff)
{
    const std::unique_ptr<CFLTrackerFigure> figure = Figure();
    // States the starting point of the test: the figure has no shadow item at all, as opposed to
    // one that is switched off.
    ASSERT_EQ(figure->GetShadowItem(), nullptr);

    const DOMElement* itemInfo = Write(*figure);

    // The full set of parts is expected even without a shadow, with dropShadow 0 and zero amounts.
    // The transparency of the shadow sits in its own transparencyInfo inside shadowInfo, apart
    // from that of the item.
    EXPECT_EQ(ChildNames(Find(itemInfo, "shadowInfo")),
              (Names{"dropShadow", "gradation", "offset", "color", "transparencyInfo"}));
    EXPECT_EQ(Attr(itemInfo, "shadowInfo/dropShadow", "flag"), "0");
    EXPECT_EQ(Value(itemInfo, "shadowInfo/gradation"), "0");
    EXPECT_EQ(Value(itemInfo, "shadowInfo/transparencyInfo/transparency"), "0");
}

TEST_F(ItemWritersTest, AShadowIsWrittenWithAllItsParts)
{
    const std::unique_ptr<CFLTrackerTextFrame> text = Text("schaduw");
    // The offsets have different signs, so the test shows that a negative shift keeps its sign and
    // that the axes are not swapped.
    const ShadowAttr shadow{.dropShadow = 1, .color = {1, 2, 3}, .gradation = 60, .offsetX = -7, .offsetY = 9,
                            .transparency = 30};
    ASSERT_TRUE(text->SetShadow(shadow, false));

    const DOMElement* itemInfo = Write(*text);

    EXPECT_EQ(Attr(itemInfo, "shadowInfo/dropShadow", "flag"), "1");
    EXPECT_EQ(Value(itemInfo, "shadowInfo/gradation"), "60");
    EXPECT_EQ(Attr(itemInfo, "shadowInfo/offset", "horizontal"), "-7");
    EXPECT_EQ(Attr(itemInfo, "shadowInfo/offset", "vertical"), "9");
    EXPECT_EQ(Attr(itemInfo, "shadowInfo/color", "green"), "2");
    EXPECT_EQ(Value(itemInfo, "shadowInfo/transparencyInfo/transparency"), "30");
}

TEST_F(ItemWritersTest, TheFlipBitsBecomeTheTwoDirections)
{
    const std::string file = MakeFile("library/star.png", "star");
    struct Row{
        int flip;
        const char* horizontal;
        const char* vertical;
    };
    // Bit 0x1 is the horizontal flip and bit 0x100 the vertical one. So 0x101 has both set and
    // gives "1" and "1", while 0x100 alone gives "0" and "1".
    for (const Row& row :
         {Row{0, "0", "0"}, Row{0x1, "1", "0"}, Row{0x100, "0", "1"}, Row{0x101, "1", "1"}}) {
        const std::unique_ptr<CFLTrackerClipartFrame> clipart = Clipart(file);
        ASSERT_EQ(clipart->SetFlip(row.flip), 1);
        const DOMElement* itemInfo = Write(*clipart);
        EXPECT_EQ(Attr(itemInfo, "flipInfo/flip", "horizontal"), row.horizontal) << row.flip;
        EXPECT_EQ(Attr(itemInfo, "flipInfo/flip", "vertical"), row.vertical) << row.flip;
    }
}

TEST_F(ItemWritersTest, AMemberOfALayoutFrameNamesTheFrameFileWithoutFolder)
{
    // The frame file does not exist, and it need not: a member only takes the last part of the
    // path, so "/somewhere/frames/Herfst.dnf" becomes "Herfst.dnf".
    const std::unique_ptr<CFLTrackerLayoutFrame> frame = LayoutFrame("/somewhere/frames/Herfst.dnf");
    const std::unique_ptr<CFLTrackerPhotoFrame> member = Photo("3");
    const std::unique_ptr<CFLTrackerPhotoFrame> loose = Photo("4");
    ASSERT_EQ(frame->AddPhotoFrame(member.get()), 1);

    EXPECT_EQ(ChildNames(Find(Write(*member), "layoutFrmInfo")), (Names{"path"}));
    EXPECT_EQ(Value(Write(*member), "layoutFrmInfo/path"), "Herfst.dnf");
    // The link to the frame comes before propInfo, so it is the first child of the member.
    EXPECT_EQ(ChildNames(Write(*member)).front(), "layoutFrmInfo");
    EXPECT_EQ(Find(Write(*loose), "layoutFrmInfo"), nullptr);
}

// ---- lines and guides

TEST_F(ItemWritersTest, ALineWritesItsEndPointsAsDimensions)
{
    // The line is drawn from bottom right to top left. topLeft then holds the start point 5000,
    // 4000 and bottomRight the end point 1000, 2000; sorting them into a real rectangle would lose
    // the direction and the slope of the line.
    const std::unique_ptr<CFLTrackerLine> line = Line(5000, 4000, 1000, 2000);

    const DOMElement* itemInfo = Write(*line);

    EXPECT_EQ(Attr(itemInfo, "dimensionsInfo/topLeft", "horizontal"), "5000");
    EXPECT_EQ(Attr(itemInfo, "dimensionsInfo/topLeft", "vertical"), "4000");
    EXPECT_EQ(Attr(itemInfo, "dimensionsInfo/bottomRight", "horizontal"), "1000");
    EXPECT_EQ(Attr(itemInfo, "dimensionsInfo/bottomRight", "vertical"), "2000");
}

TEST_F(ItemWritersTest, AGuideWritesItsPositionUnderTheNameOfItsDirection)
{
    const std::unique_ptr<CFLTrackerGuide> horizontal = Guide(kItemHorizontalGuide, 5000);
    const std::unique_ptr<CFLTrackerGuide> vertical = Guide(kItemVerticalGuide, 6000);

    const DOMElement* first = Write(*horizontal);
    const DOMElement* second = Write(*vertical);

    EXPECT_EQ(ChildNames(Find(first, "dimensionsInfo")), (Names{"locationInfo"}));
    // The attribute name carries the direction: a horizontal guide at 5000 gives horizontal="5000"
    // and no vertical attribute at all. Writing a 0 for the other direction would fail the
    // "(none)" checks.
    EXPECT_EQ(Attr(first, "dimensionsInfo/locationInfo", "horizontal"), "5000");
    EXPECT_EQ(Attr(first, "dimensionsInfo/locationInfo", "vertical"), "(none)");
    EXPECT_EQ(Attr(second, "dimensionsInfo/locationInfo", "vertical"), "6000");
    EXPECT_EQ(Attr(second, "dimensionsInfo/locationInfo", "horizontal"), "(none)");
}

TEST_F(ItemWritersTest, AGuideWithoutItemWritesNoPosition)
{
    // The guide is built by hand because the Guide helper would give it an item.
    CFLTrackerGuide guide(5000, kGuideHorizontal, fltest::LivingTrackerContext());
    DOMElement* itemInfo = NewItemInfo();
    // The writer is requested by kind and not through Write, so the test does not depend on the
    // kind that a guide without an item reports.
    MakeJobItemWriter(kItemHorizontalGuide, document_.get(), itemInfo)
        ->MakeTreeWithMode(&guide, kPageWriteJob);
    EXPECT_TRUE(ChildNames(itemInfo).empty());
}

// ---- texts

TEST_F(ItemWritersTest, ATextWritesItsLinesItsStyleAndNoPhotoWhenNotACaption)
{
    // The text ends in a line break on purpose. It is split at each break, so "eerste\ntweede\n"
    // gives three lines of which the last is empty; dropping that one would lose the final break.
    const std::unique_ptr<CFLTrackerTextFrame> text = Text("eerste\ntweede\n");
    TextAttr style;
    style.fontName = CFLString(u"DejaVu Sans");
    style.fontSize = 18;
    style.color = {200, 100, 50};
    // Bold and underline are set and italic is left alone, so the three flags are expected as 1, 0
    // and 1 and cannot stand in for each other.
    style.styleBold = 1;
    style.styleUnderLine = 1;
    style.alignment = kAlignRight;
    ASSERT_EQ(text->SetTextStyle(style), 1);
    text->SetCurve(400);

    const DOMElement* propInfo = Find(Write(*text), "propInfo");

    EXPECT_EQ(ChildNames(propInfo), (Names{"commentInfo", "textInfo", "assocPhotoInfo"}));
    const std::vector<DOMElement*> lines = FindXMLChildElements(Find(propInfo, "commentInfo"), "commentLine");
    ASSERT_EQ(lines.size(), 3u);
    std::string line;
    EXPECT_TRUE(ReadXMLElementText(lines[0], &line));
    EXPECT_EQ(line, "eerste");
    EXPECT_TRUE(ReadXMLElementText(lines[1], &line));
    EXPECT_EQ(line, "tweede");
    EXPECT_TRUE(ReadXMLElementText(lines[2], &line));
    EXPECT_EQ(line, "");
    EXPECT_EQ(ChildNames(Find(propInfo, "textInfo")),
              (Names{"styleBold", "styleItalic", "styleUnderLine", "alignment", "color", "fontSize",
                      "fontName", "fontCurve"}));
    EXPECT_EQ(Attr(propInfo, "textInfo/styleBold", "flag"), "1");
    EXPECT_EQ(Attr(propInfo, "textInfo/styleItalic", "flag"), "0");
    EXPECT_EQ(Attr(propInfo, "textInfo/styleUnderLine", "flag"), "1");
    EXPECT_EQ(Value(propInfo, "textInfo/alignment"), "2");
    EXPECT_EQ(Attr(propInfo, "textInfo/color", "red"), "200");
    EXPECT_EQ(Value(propInfo, "textInfo/fontSize"), "18");
    EXPECT_EQ(Value(propInfo, "textInfo/fontName"), "DejaVu Sans");
    EXPECT_EQ(Value(propInfo, "textInfo/fontCurve"), "400");
    // The element itself is present, as the list of names above shows, but it stays empty because
    // this text belongs to no photo.
    EXPECT_TRUE(ChildNames(Find(propInfo, "assocPhotoInfo")).empty());
}

TEST_F(ItemWritersTest, ACaptionNamesItsPhotoFrameByZOrderAndATemplateKeepsOnlyItsPlace)
{
    const std::unique_ptr<CFLTrackerPhotoFrame> photo = Photo("17");
    // This pointer stays in scope for the whole test, because the caption is used below through a
    // raw pointer.
    std::unique_ptr<CFLAbstractTracker> made;
    CFLAbstractTracker* caption = photo->CreateCaption(&made);
    ASSERT_NE(caption, nullptr);
    std::unique_ptr<CFLString> words = std::make_unique<CFLString>("Oma in Ede");
    ASSERT_EQ(caption->SetText(words), 1);
    // Three numbers are kept apart: image id 17, z order 6 of the frame and z order 2 of the
    // caption. The expected 6 proves that imageId in assocPhotoInfo holds the z order of the
    // frame, in spite of its name.
    photo->SetCloneIndex(6);
    caption->SetCloneIndex(2);

    // The link to the photo must survive in all four modes; the words survive in the two job
    // modes.
    for (int mode : {kPageWriteJob, kPageWriteJobOther, kPageWriteTemplate, kPageWriteTemplateOther}) {
        SCOPED_TRACE(mode);
        const DOMElement* propInfo = Find(Write(*caption, mode), "propInfo");
        EXPECT_EQ(Value(propInfo, "assocPhotoInfo/imageId"), "6");
        const std::vector<DOMElement*> lines =
            FindXMLChildElements(Find(propInfo, "commentInfo"), "commentLine");
        // A template still has exactly one commentLine, but an empty one. The element is kept and
        // its text is dropped.
        ASSERT_EQ(lines.size(), 1u);
        std::string line;
        ReadXMLElementText(lines[0], &line);
        EXPECT_EQ(line, IsPageTemplateMode(mode) ? "" : "Oma in Ede");
    }

    // In another item array the frame's z order would name another item.
    photo->SetGroupId(1);
    // The frame now has group id 1 while the caption was given none, so the two no longer share an
    // array and assocPhotoInfo loses its imageId.
    EXPECT_TRUE(ChildNames(Find(Find(Write(*caption, kPageWriteJob), "propInfo"), "assocPhotoInfo")).empty());
}

TEST_F(ItemWritersTest, ATemplateKeepsTheTextOfATextThatIsNoCaption)
{
    const std::unique_ptr<CFLTrackerTextFrame> text = Text("Titel");
    // Counterpart of the caption test: a template drops only the words that go with a photo. The
    // path leads to the first commentLine, which is enough for a text of one line.
    const DOMElement* commentLine =
        Find(Write(*text, kPageWriteTemplate), "propInfo/commentInfo/commentLine");
    std::string line;
    ReadXMLElementText(commentLine, &line);
    EXPECT_EQ(line, "Titel");
}

TEST_F(ItemWritersTest, ATextWithoutTextWritesNoCommentInfo)
{
    // SetText is never called here. A text that was never set leaves commentInfo out altogether,
    // whereas a caption in a template keeps it with one empty line.
    auto frame = std::make_unique<CFLTrackerTextFrame>(0, 0, 5000, 1500);
    frame->SetItem(std::make_unique<CFLItemText>());
    EXPECT_EQ(ChildNames(Find(Write(*frame), "propInfo")), (Names{"textInfo", "assocPhotoInfo"}));
}

// ---- photo frames

TEST_F(ItemWritersTest, APhotoFrameWritesItsCutOutItsPhotoAndItsPlacement)
{
    const std::unique_ptr<CFLTrackerPhotoFrame> frame = Photo("1234");
    CFLItemPhoto* photo = nullptr;
    ASSERT_TRUE(frame->GetPhotoItem(&photo));
    // This turns the photo inside the frame and is set on the item. It ends up in
    // imageInfo/rotate, separate from the rotation of the frame in rotateInfo.
    photo->SetRotation(90);
    frame->SetBrightnessContrast(-20, 35);
    // The crop edges are fractions and not page units, and they too are written with six decimals:
    // 0.25 becomes "0.250000".
    frame->SetCropRect(CropAttr{.left = 0.25, .top = 0.1, .right = 0.75, .bottom = 0.9});
    frame->SetSepiaMono(2, 40);
    frame->SetSoftEdge(15);
    frame->SetColorBalance(5, -6, 7);
    // Only the file name of the shape is stored, "Hart.png", so the file does not depend on the
    // folder where the shapes are installed. The second argument returns as idxDecoFrm.
    frame->SetCutOut("/usr/share/folimo/shapes/Hart.png", 3);
    frame->SetIndicateType(kPlaceFitInside);

    const DOMElement* propInfo = Find(Write(*frame), "propInfo");

    EXPECT_EQ(ChildNames(propInfo), (Names{"retouchInfo", "imageInfo", "indicateType"}));
    // There are two elements called retouchInfo. The one directly under propInfo belongs to the
    // frame and holds the cut-out; the one inside imageInfo belongs to the photo and holds the
    // other settings. A reader must go by the path and not by the name.
    EXPECT_EQ(ChildNames(Find(propInfo, "retouchInfo")), (Names{"cutOut"}));
    EXPECT_EQ(Attr(propInfo, "retouchInfo/cutOut", "path"), "Hart.png");
    EXPECT_EQ(Attr(propInfo, "retouchInfo/cutOut", "idxDecoFrm"), "3");
    EXPECT_EQ(Value(propInfo, "imageInfo/imageId"), "1234");
    EXPECT_EQ(Value(propInfo, "imageInfo/rotate"), "90");
    const DOMElement* retouch = Find(propInfo, "imageInfo/retouchInfo");
    EXPECT_EQ(ChildNames(retouch),
              (Names{"brightness", "contrast", "cropInfo", "sepiaMono", "softEdge", "transColorInfo"}));
    EXPECT_EQ(Value(retouch, "brightness"), "-20");
    EXPECT_EQ(Value(retouch, "contrast"), "35");
    EXPECT_EQ(Attr(retouch, "cropInfo/topLeft", "horizontal"), "0.250000");
    EXPECT_EQ(Attr(retouch, "cropInfo/topLeft", "vertical"), "0.100000");
    EXPECT_EQ(Attr(retouch, "cropInfo/bottomRight", "horizontal"), "0.750000");
    EXPECT_EQ(Attr(retouch, "cropInfo/bottomRight", "vertical"), "0.900000");
    EXPECT_EQ(Attr(retouch, "sepiaMono", "type"), "2");
    EXPECT_EQ(Attr(retouch, "sepiaMono", "value"), "40");
    EXPECT_EQ(Value(retouch, "softEdge"), "15");
    EXPECT_EQ(Attr(retouch, "transColorInfo/color", "red"), "5");
    EXPECT_EQ(Attr(retouch, "transColorInfo/color", "green"), "-6");
    EXPECT_EQ(Attr(retouch, "transColorInfo/color", "blue"), "7");
    EXPECT_EQ(Value(propInfo, "indicateType"), "0");
}

TEST_F(ItemWritersTest, AnEmptyPhotoFrameAndATemplateWriteNoPhoto)
{
    const std::unique_ptr<CFLTrackerPhotoFrame> empty = Photo(nullptr);
    const std::unique_ptr<CFLTrackerPhotoFrame> full = Photo("1234");
    // The flip is set so that the missing flipInfo below is due to the template mode and not to a
    // frame without a flip.
    ASSERT_EQ(full->SetFlip(0x1), 1);

    // Without a photo imageInfo disappears, but the cut-out and the placement stay, because they
    // describe the frame.
    EXPECT_EQ(ChildNames(Find(Write(*empty), "propInfo")), (Names{"retouchInfo", "indicateType"}));
    for (int mode : {kPageWriteTemplate, kPageWriteTemplateOther}) {
        const DOMElement* itemInfo = Write(*full, mode);
        EXPECT_EQ(ChildNames(Find(itemInfo, "propInfo")), (Names{"retouchInfo", "indicateType"})) << mode;
        EXPECT_EQ(Find(itemInfo, "flipInfo"), nullptr) << mode;
        // A template drops what belongs to the photo, flip included, and keeps the look of the
        // frame such as its stroke.
        EXPECT_NE(Find(itemInfo, "strokeInfo"), nullptr) << mode;
    }
    // The same frame in a job mode does write its flip, so the earlier writes as a template have
    // not changed the tracker.
    EXPECT_EQ(Attr(Write(*full, kPageWriteJobOther), "flipInfo/flip", "horizontal"), "1");
}

// ---- groups

TEST_F(ItemWritersTest, AGroupWritesEachMemberByItsKindNumberedWithinTheGroup)
{
    // The structure is a rectangle, a nested group of a line and an oval, and a text. The nested
    // group sits in the middle so that the numbering has to go on correctly after it.
    std::vector<std::unique_ptr<CFLAbstractTracker>> inner;
    inner.push_back(Line(0, 0, 500, 500));
    inner.push_back(Figure(kItemOval));
    std::vector<std::unique_ptr<CFLAbstractTracker>> outer;
    outer.push_back(Figure());
    outer.push_back(Group(std::move(inner)));
    outer.push_back(Text("binnen"));
    const std::unique_ptr<CFLTrackerGroup> group = Group(std::move(outer));
    // As the page numbers the arrays: the group's members 1, the nested
    // group's 2. The z orders left from before must not survive.
    const std::vector<CFLAbstractTracker*> members = CFLItemGroup::MembersOf(group.get());
    for (CFLAbstractTracker* member : members) {
        member->SetGroupId(1);
        // The value 40 is a leftover that must not be written: zOrder has to be the position
        // within the group, 0, 1 and 2.
        member->SetCloneIndex(40);
    }
    for (CFLAbstractTracker* member : CFLItemGroup::MembersOf(members[1]))
        member->SetGroupId(2);

    const DOMElement* propInfo = Find(Write(*group), "propInfo");

    EXPECT_EQ(ChildNames(propInfo), (Names{"groupInfo", "relatedItemsInfo"}));
    // groupInfo of a group holds the id its members carry in grpId, which is how the two are
    // matched. Here that is 1, and 2 for the nested group.
    EXPECT_EQ(Value(propInfo, "groupInfo"), "1");
    const std::vector<DOMElement*> items =
        FindXMLChildElements(Find(propInfo, "relatedItemsInfo"), "itemInfo");
    ASSERT_EQ(items.size(), 3u);
    // Expected in the order of the members: rectangle 1, group 9, text 4.
    const char* types[] = {"1", "9", "4"};
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(Attr(items[index], "", "itemType"), types[index]);
        EXPECT_EQ(Attr(items[index], "", "zOrder"), std::to_string(index));
        EXPECT_EQ(Attr(items[index], "", "grpId"), "1");
    }
    // The words of a comment line are element text and not a value attribute, so "(none)" is
    // expected here.
    EXPECT_EQ(Value(items[2], "propInfo/commentInfo/commentLine"), "(none)");
    EXPECT_NE(Find(items[2], "propInfo/textInfo"), nullptr);
    EXPECT_EQ(Value(items[1], "propInfo/groupInfo"), "2");
    const std::vector<DOMElement*> nested =
        FindXMLChildElements(Find(items[1], "propInfo/relatedItemsInfo"), "itemInfo");
    ASSERT_EQ(nested.size(), 2u);
    EXPECT_EQ(Attr(nested[0], "", "itemType"), "0");
    // Numbering starts again at 0 inside the nested group and does not continue that of the outer
    // one.
    EXPECT_EQ(Attr(nested[0], "", "zOrder"), "0");
    EXPECT_EQ(Attr(nested[1], "", "itemType"), "3");
    EXPECT_EQ(Attr(nested[1], "", "zOrder"), "1");
    EXPECT_EQ(Attr(nested[1], "", "grpId"), "2");
}

TEST_F(ItemWritersTest, AGroupMemberOfAnUnknownKindLeavesItsElementEmpty)
{
    std::vector<std::unique_ptr<CFLAbstractTracker>> members;
    // A plain rectangle tracker stands for a kind that has no writer.
    members.push_back(std::make_unique<CFLTrackerRect>(0, 0, 100, 100));
    members.push_back(Figure());
    const std::unique_ptr<CFLTrackerGroup> group = Group(std::move(members));

    const std::vector<DOMElement*> items =
        FindXMLChildElements(Find(Write(*group), "propInfo/relatedItemsInfo"), "itemInfo");

    // The unknown member still gets its itemInfo, without attributes or children, and still uses
    // up a position. That is why the figure after it has zOrder 1 and not 0.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0]->hasAttributes());
    EXPECT_TRUE(ChildNames(items[0]).empty());
    EXPECT_EQ(Attr(items[1], "", "zOrder"), "1");
    // The members were never given a group id here, so groupInfo shows 0.
    EXPECT_EQ(Value(Find(Write(*group), "propInfo"), "groupInfo"), "0");
}

TEST_F(ItemWritersTest, AGroupWithoutGroupItemWritesNoMembers)
{
    // The group has no item and therefore nothing that could hold members; the writer must cope
    // with that and list none.
    CFLTrackerGroup group(0, 0, 100, 100);
    DOMElement* itemInfo = NewItemInfo();
    MakeJobItemWriter(kItemGroup, document_.get(), itemInfo)->MakeTreeWithMode(&group, kPageWriteJob);
    EXPECT_TRUE(ChildNames(Find(itemInfo, "propInfo")).empty());
}

// ---- clipart and layout-frame files beside the page file

TEST_F(ItemWritersTest, LibraryClipartIsCopiedOnceAndTheItemThenRefersToTheCopy)
{
    const std::string library = MakeFile("library/star.png", "star picture");
    const std::unique_ptr<CFLTrackerClipartFrame> clipart = Clipart(library);
    clipart->SetBrightnessContrast(10, 20);
    // No such shape file is created. As with photos, the cut-out is only named and not copied to
    // the page folder.
    clipart->SetCutOut(Path("shapes/Ovaal.png"), 1);

    const DOMElement* propInfo = Find(Write(*clipart), "propInfo");

    EXPECT_EQ(ChildNames(propInfo), (Names{"path", "retouchInfo"}));
    EXPECT_EQ(Value(propInfo, "path"), "star.png");
    EXPECT_EQ(ChildNames(Find(propInfo, "retouchInfo")),
              (Names{"brightness", "contrast", "sepiaMono", "softEdge", "transColorInfo", "cutOut"}));
    EXPECT_EQ(Value(propInfo, "retouchInfo/contrast"), "20");
    EXPECT_EQ(Attr(propInfo, "retouchInfo/cutOut", "path"), "Ovaal.png");
    const std::string copy = pageFolder_ + "/star.png";
    EXPECT_EQ(ReadWholeFile(copy), "star picture");
    // After writing a job, the item points to the copy. The next save then finds the file already
    // in place and does not need the library.
    EXPECT_EQ(ItemPath(*clipart), copy);

    // Without the library's file a second copy could not be made.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(library)));
    EXPECT_EQ(Value(Find(Write(*clipart), "propInfo"), "path"), "star.png");
    EXPECT_EQ(PageFiles(), QStringList{"star.png"});
}

TEST_F(ItemWritersTest, TwoClipartsOfOneNameFromTwoFoldersKeepBothFiles)
{
    const std::unique_ptr<CFLTrackerClipartFrame> first = Clipart(MakeFile("one/star.png", "first star"));
    const std::unique_ptr<CFLTrackerClipartFrame> second =
        Clipart(MakeFile("two/star.png", "second, other star"));

    // The order of the two writes matters: the first finds the name free and keeps "star.png". The
    // second finds that name taken by other content and gets "star(1).png".
    EXPECT_EQ(Value(Write(*first), "propInfo/path"), "star.png");
    EXPECT_EQ(Value(Write(*second), "propInfo/path"), "star(1).png");

    EXPECT_EQ(PageFiles(), (QStringList{"star(1).png", "star.png"}));
    EXPECT_EQ(ReadWholeFile(pageFolder_ + "/star.png"), "first star");
    EXPECT_EQ(ReadWholeFile(pageFolder_ + "/star(1).png"), "second, other star");
    // The item must be pointed to the renamed copy. That is what lets the second round below find
    // the same file again and not add a third.
    EXPECT_EQ(ItemPath(*second), pageFolder_ + "/star(1).png");
    // Saved again, each keeps its own file.
    EXPECT_EQ(Value(Write(*first), "propInfo/path"), "star.png");
    EXPECT_EQ(Value(Write(*second), "propInfo/path"), "star(1).png");
    EXPECT_EQ(PageFiles().size(), 2);
}

TEST_F(ItemWritersTest, AClipartWhoseContentIsAlreadyThereIsNotCopiedAgain)
{
    // The page folder already holds a file with the same name and the same bytes before anything
    // is written.
    const std::string copy = MakeFile("page/star.png", "star");
    const std::unique_ptr<CFLTrackerClipartFrame> job = Clipart(MakeFile("other/star.png", "star"));
    const std::unique_ptr<CFLTrackerClipartFrame> forTemplate = Clipart(MakeFile("third/star.png", "star"));

    EXPECT_EQ(Value(Write(*job), "propInfo/path"), "star.png");
    EXPECT_EQ(Value(Write(*forTemplate, kPageWriteTemplate), "propInfo/path"), "star.png");

    EXPECT_EQ(PageFiles(), QStringList{"star.png"});
    // Although nothing was copied, the job item is pointed to the file that was already there. The
    // template item keeps its own path.
    EXPECT_EQ(ItemPath(*job), copy);
    EXPECT_EQ(ItemPath(*forTemplate), Path("third/star.png"));
}

TEST_F(ItemWritersTest, ANewLayoutFrameReplacesTheFrameFileOfThePageFolder)
{
    MakeFile("page/Oud.dnf", "old frame");
    // The extension in capitals checks that old frame files are recognised regardless of case.
    MakeFile("page/OOK.DNF", "older frame");
    MakeFile("page/star.png", "clipart stays");
    // Each window is left, top, right, bottom and angle. The second therefore gives topLeft
    // horizontal 5000, bottomRight vertical 9500 and a degree of "90.000000".
    const std::vector<PhotoWindowRect> windows =
        {{100, 200, 3000, 4000, 0.0f}, {5000, 6000, 9000, 9500, 90.0f}};
    const std::unique_ptr<CFLTrackerLayoutFrame> frame =
        LayoutFrame(MakeFile("frames/Nieuw.dnf", "new frame"), &windows);
    frame->SetBrightnessContrast(3, 4);

    const DOMElement* propInfo = Find(Write(*frame), "propInfo");

    EXPECT_EQ(ChildNames(propInfo), (Names{"path", "emptyFrmAryInfo", "retouchInfo"}));
    EXPECT_EQ(Value(propInfo, "path"), "Nieuw.dnf");
    // Both old frames are gone and the new one has taken their place, while the clipart in the
    // same folder is left alone. A page folder thus ends up with the one frame file in use.
    EXPECT_EQ(PageFiles(), (QStringList{"Nieuw.dnf", "star.png"}));
    EXPECT_EQ(ItemPath(*frame), pageFolder_ + "/Nieuw.dnf");
    const std::vector<DOMElement*> empties =
        FindXMLChildElements(Find(propInfo, "emptyFrmAryInfo"), "emptyFrmInfo");
    ASSERT_EQ(empties.size(), 2u);
    EXPECT_EQ(ChildNames(empties[1]), (Names{"dimensionsInfo", "rotateInfo"}));
    EXPECT_EQ(Attr(empties[1], "dimensionsInfo/topLeft", "horizontal"), "5000");
    EXPECT_EQ(Attr(empties[1], "dimensionsInfo/bottomRight", "vertical"), "9500");
    EXPECT_EQ(Value(empties[1], "rotateInfo/degree"), "90.000000");
    // A layout frame writes a shorter list of settings than a clipart: no sepia, soft edge or
    // cut-out.
    EXPECT_EQ(ChildNames(Find(propInfo, "retouchInfo")), (Names{"brightness", "contrast", "transColorInfo"}));
    EXPECT_EQ(Value(propInfo, "retouchInfo/brightness"), "3");
}

TEST_F(ItemWritersTest, ALayoutFrameAlreadyInThePageFolderDeletesNothingHoweverItsPathIsSpelled)
{
    const std::string frameFile = MakeFile("page/Rand.dnf", "frame");
    // This second frame file is the alarm: if the writer took Rand.dnf for a new frame, it would
    // clear the folder and this file would disappear.
    MakeFile("page/Ander.dnf", "another frame");
    // The link stands beside the page folder and leads into it, so "link/Rand.dnf" is the same
    // file under a path whose text has nothing in common with the page folder's name.
    ASSERT_TRUE(QFile::link(QString::fromStdString(pageFolder_), QString::fromStdString(Path("link"))));
    const std::string relative =
        QDir::current().relativeFilePath(QString::fromStdString(frameFile)).toStdString();
    // Each spelling names the same file, so comparing paths as text is not enough. A spelling
    // taken for a foreign file would have its own source removed before the copy is made.
    const std::vector<std::string> spellings = {
        frameFile,
        Path("page/./Rand.dnf"),
        Path("page//Rand.dnf"),
        Path("page/../page/Rand.dnf"),
        Path("link/Rand.dnf"),
        relative,
    };
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        const std::unique_ptr<CFLTrackerLayoutFrame> frame = LayoutFrame(spelling);
        EXPECT_EQ(Value(Write(*frame), "propInfo/path"), "Rand.dnf");
        EXPECT_EQ(PageFiles(), (QStringList{"Ander.dnf", "Rand.dnf"}));
        EXPECT_EQ(ReadWholeFile(frameFile), "frame");
        // Since the file is already in place, the item's path is left exactly as it was spelled
        // and is not rewritten to the tidy form.
        EXPECT_EQ(ItemPath(*frame), spelling);
    }
}

TEST_F(ItemWritersTest, ATemplateCopiesTheFilesButLeavesTheItemsPaths)
{
    const std::string clipartFile = MakeFile("library/star.png", "star");
    const std::string frameFile = MakeFile("frames/Rand.dnf", "frame");
    for (int mode : {kPageWriteTemplate, kPageWriteTemplateOther}) {
        SCOPED_TRACE(mode);
        // New trackers are made for each mode, but the page folder keeps the files from the first
        // round. The second mode must therefore also cope with files that are already there.
        const std::unique_ptr<CFLTrackerClipartFrame> clipart = Clipart(clipartFile);
        const std::unique_ptr<CFLTrackerLayoutFrame> frame = LayoutFrame(frameFile);

        EXPECT_EQ(Value(Write(*clipart, mode), "propInfo/path"), "star.png");
        EXPECT_EQ(Value(Write(*frame, mode), "propInfo/path"), "Rand.dnf");

        EXPECT_EQ(PageFiles(), (QStringList{"Rand.dnf", "star.png"}));
        // The items must go on pointing to their own sources, because the open job is not the
        // template: it would otherwise depend on files in the template's folder.
        EXPECT_EQ(ItemPath(*clipart), clipartFile);
        EXPECT_EQ(ItemPath(*frame), frameFile);
    }
}

TEST_F(ItemWritersTest, AFileThatCannotBeCopiedWritesNoPathAndNothingAfterIt)
{
    const std::unique_ptr<CFLTrackerClipartFrame> clipart = Clipart(Path("library/missing.png"));
    const std::unique_ptr<CFLTrackerLayoutFrame> frame = LayoutFrame(Path("frames/missing.dnf"));
    // This clipart tracker has no item at all, so there is not even a path to try.
    auto bare = std::make_unique<CFLTrackerClipartFrame>(0, 0, 100, 100);

    const DOMElement* clipartInfo = Write(*clipart);
    // The failure stops at propInfo: no path and no retouchInfo after it, yet the common elements
    // such as dimensionsInfo still follow.
    EXPECT_TRUE(ChildNames(Find(clipartInfo, "propInfo")).empty());
    EXPECT_NE(Find(clipartInfo, "dimensionsInfo"), nullptr);
    EXPECT_TRUE(ChildNames(Find(Write(*frame), "propInfo")).empty());
    EXPECT_TRUE(PageFiles().isEmpty());
    // The item keeps the path it had and is not pointed to a copy that was never made.
    EXPECT_EQ(ItemPath(*clipart), Path("library/missing.png"));

    DOMElement* bareInfo = NewItemInfo();
    MakeJobItemWriter(kItemClipart, document_.get(), bareInfo)->MakeTreeWithMode(bare.get(), kPageWriteJob);
    EXPECT_TRUE(ChildNames(Find(bareInfo, "propInfo")).empty());
}

TEST_F(ItemWritersTest, WithoutPageFileNoFileIsCopied)
{
    // The source file does exist, so the missing page writer is the one reason that nothing is
    // copied or written in propInfo.
    const std::unique_ptr<CFLTrackerClipartFrame> clipart = Clipart(MakeFile("library/star.png", "star"));
    DOMElement* itemInfo = NewItemInfo();
    MakeJobItemWriter(kItemClipart, document_.get(), itemInfo)
        ->MakeTreeWithMode(clipart.get(), kPageWriteJob);
    EXPECT_TRUE(ChildNames(Find(itemInfo, "propInfo")).empty());
    EXPECT_TRUE(PageFiles().isEmpty());
}

}  // namespace
