/*
 * Puts trackers on a page, writes the page to a file in a temporary folder, reads it into a second
 * page and compares the two as text descriptions. PageFileTest holds the job, the folder and the
 * path that the writers and readers share; WholePageTest adds one page with nested groups, a
 * caption and a layout frame. Other tests skip the writer and feed the reader XML assembled from
 * strings, to reach cases such as double z orders or a file cut short. Job attributes are handed
 * over before a write or a full read, and descriptions of a written page are taken with its file
 * references in mind.
 */
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemGuide.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemLine.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "model/trackers/LineTrackerEnds.h"
#include "model/trackers/TrackerType.h"
#include "storage/CFLXMLJobPageReader.h"
#include "storage/CFLXMLJobPageTemplateReader.h"
#include "storage/CFLXMLJobPageTemplateWriter.h"
#include "storage/CFLXMLJobPageWriter.h"
#include "model/FileWriteModes.h"
#include "view/trackers/CFLTrackerClipartFrame.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerGroup.h"
#include "view/trackers/CFLTrackerGuide.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include "../model/ModelFixture.h"
#include "PageItemBuilders.h"
#include "TrackerDescription.h"
#include "XmlTestSupport.h"
#include "support/TestJobSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pageitems::Figure;
using pageitems::Group;
using pageitems::Owned;
using pageitems::Photo;
using pageitems::Place;
using pageitems::TextFrame;

using trackerdescription::Describe;
using trackerdescription::Text;

// The members of a layout frame by their index in the array.
std::vector<int> MemberIndexes(const CFLTrackerLayoutFrame& frame, const ItemArray& trackers)
{
    // The frame hands out a pointer to its list of members; the trackers in it are compared by
    // address with those of the page.
    std::vector<int> indexes;
    const std::vector<CFLAbstractTracker*>* members = nullptr;
    frame.GetPhotoFrames(&members);
    // A member that is not in the array gets the array's size as its index, 7 on a page of seven
    // items, so it cannot pass for one of the items.
    for (CFLAbstractTracker* member : *members)
        indexes.push_back(int(std::find(trackers.begin(), trackers.end(), member) - trackers.begin()));
    return indexes;
}

// Every retouch value and a crop on a photo frame's photo.
void Retouch(CFLAbstractTracker& frame)
{
    // The values differ in size and sign, so two that change places show up in the description.
    // The crop's fractions are eighths and quarters, which a binary floating-point number holds
    // exactly.
    frame.SetBrightnessContrast(12, -34);
    frame.SetSepiaMono(1, 56);
    frame.SetSoftEdge(40);
    frame.SetColorBalance(-10, 20, -30);
    frame.SetCropRect(CropAttr{0.125, 0.25, 0.75, 0.875});
}

}  // namespace

// A job of one A4 page whose page files are written into a temporary
// folder: the trackers of a page are put on a page of their own, written,
// and read back into another.
class PageFileTest : public ModelFixture {
protected:
    void SetUp() override
    {
        // The base comes first, as the job is opened through what it sets up, and the job's
        // attributes can be fetched once there is a current page.
        ModelFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        OpenOnePageJob(21000, 29700);
        job_ = controller_->GetCurrentPage()->GetAttrJob();
        // The folder is made but the page file is not: until a test writes it, reading fails, and
        // one test below relies on that.
        ASSERT_TRUE(QDir(dir_.path()).mkpath("Page1.JPF"));
        pageFile_ = dir_.filePath("Page1.JPF/pageInfo.JLX").toStdString();
    }

    // A file of `name` in the folder below the temporary one, made with
    // `bytes`; its path.
    std::string MakeFile(const QString& folder, const QString& name, const std::string& bytes = "picture")
    {
        // EXPECT and not ASSERT, because a fatal assertion can stand only in a function that
        // returns void.
        EXPECT_TRUE(QDir(dir_.path()).mkpath(folder));
        const std::string path = dir_.filePath(folder + "/" + name).toStdString();
        EXPECT_TRUE(WriteWholeFile(path, bytes));
        return path;
    }

    bool Write(CFLPage& page, int mode = kPageWriteJob)
    {
        // The mode picks the writer, while both write to the same path. The writers want a pointer
        // they may change, hence the cast of the job's const attributes.
        if (IsPageTemplateMode(mode)) {
            CFLXMLJobPageTemplateWriter writer(pageFile_.c_str(), "UTF-8");
            writer.SetJobAttributes(const_cast<CFLAttrJob*>(job_));
            return writer.Write(&page, mode);
        }
        CFLXMLJobPageWriter writer(pageFile_.c_str(), "UTF-8");
        writer.SetJobAttributes(const_cast<CFLAttrJob*>(job_));
        return writer.Write(&page, mode);
    }

    // Reads into the page in the controller's context, as the controller
    // gives it to a page before reading it.
    bool Read(CFLPage& page, bool readItems = true)
    {
        page.SetTrackerContext(Context());
        CFLXMLJobPageReader reader(pageFile_.c_str(), false);
        reader.SetReadItems(readItems);
        reader.SetJobAttributes(const_cast<CFLAttrJob*>(job_));
        return reader.Read(&page);
    }

    // The page's array itself and not a copy, so the reference is good no longer than the page.
    static ItemArray& ItemsOf(CFLPage& page)
    {
        ItemArray* items = nullptr;
        page.GetCurrentItemArray(&items);
        return *items;
    }

    std::string FileText() const { return ReadWholeFile(pageFile_); }

    // Removes the folder and the files in it when the fixture is destroyed.
    QTemporaryDir dir_;
    // Borrowed from the opened job; the fixture does not own it.
    const CFLAttrJob* job_ = nullptr;
    std::string pageFile_;
};

namespace {

// A row holds a maker and not a finished tracker, since the trackers are moved into the page. The
// library's path is passed in because it is known when the test runs and not when the table is
// built.
struct KindRow {
    const char* name;
    std::function<Owned(const std::string& library)> make;
};

// Built with push_back, as a braced list would have to copy its element and a unique_ptr cannot be
// copied.
Owned One(std::unique_ptr<CFLAbstractTracker> tracker)
{
    Owned trackers;
    trackers.push_back(std::move(tracker));
    return trackers;
}

// Takes the tracker over and gives it back, so that calls can be nested. The nine colour values
// run from 10 to 90 without repeating, so a channel or a colour that ends up in the wrong place is
// seen. The flip value 0x101 joins the two bits that WholePageTest sets one at a time.
std::unique_ptr<CFLAbstractTracker> Styled(std::unique_ptr<CFLAbstractTracker> tracker)
{
    tracker->SetFill(FillAttr{1, ColorRGB{10, 20, 30}});
    tracker->SetStroke(StrokeAttr{1, ColorRGB{40, 50, 60}, 75, 2});
    tracker->SetTransparency(35);
    tracker->SetShadow(ShadowAttr{1, ColorRGB{70, 80, 90}, 25, 12, -8, 45}, false);
    tracker->SetAngle(12.5f);
    tracker->SetFlip(0x101);
    return tracker;
}

// The table is built once, at the first call; its makers run anew for each use and return fresh
// trackers. Adding a kind here is enough to have it written and read back by the test below.
const std::vector<KindRow>& KindRows()
{
    static const std::vector<KindRow> rows{
        {"line",
         [](const std::string&) {
             // A line gets a stroke of its own and not the common styling, which would also set a
             // fill, a shadow and an angle.
             auto line = std::make_unique<CFLTrackerLine>(1000, 2000, 6000, 9000);
             line->SetItem(std::make_unique<CFLItemLine>());
             line->SetStroke(StrokeAttr{1, ColorRGB{1, 2, 3}, 120, 3});
             return One(std::move(line));
         }},
        {"rectangle", [](const std::string&) { return One(Styled(Figure({1000, 1000, 5000, 4000}))); }},
        {"rounded rectangle",
         [](const std::string&) { return One(Styled(Figure({1500, 1000, 5000, 4500}, kItemRoundRect))); }},
        {"oval", [](const std::string&) { return One(Styled(Figure({2000, 1000, 5000, 6000}, kItemOval))); }},
        {"text",
         [](const std::string&) {
             // The two line breaks matter: page files store text as numbered lines, and the three
             // must come back as one text.
             auto text = Styled(TextFrame({1000, 1000, 9000, 5000}, "first line\nsecond line\nthird"));
             TextAttr style;
             style.fontName = CFLString("Serif");
             style.fontSize = 2400;
             style.color = ColorRGB{200, 100, 50};
             style.styleBold = 1;
             style.styleUnderLine = 1;
             style.alignment = 2;
             text->SetTextStyle(style);
             text->SetCurve(600);
             return One(std::move(text));
         }},
        {"photo frame",
         [](const std::string&) {
             auto frame = Photo({1000, 1000, 8000, 6000}, "17");
             Retouch(*frame);
             CFLItemPhoto* photo = nullptr;
             // The rotation is set on the photo inside the frame, apart from the angle that Styled
             // gives the frame. The pointer is borrowed; the photo stays with its frame.
             frame->GetPhotoItem(&photo);
             photo->SetRotation(90);
             frame->SetIndicateType(kPlaceCover);
             return One(Styled(std::move(frame)));
         }},
        {"empty photo frame",
         [](const std::string&) {
             // No key instead of "17": the same frame without a photo, which is a kind of its own
             // when it is read back.
             auto frame = Photo({1000, 1000, 8000, 6000}, nullptr);
             frame->SetIndicateType(kPlaceFitInside);
             return One(Styled(std::move(frame)));
         }},
        {"clipart",
         [](const std::string& library) {
             auto clipart = std::make_unique<CFLTrackerClipartFrame>(3000, 3000, 7000, 8000);
             // The file holds the word "picture" and no image data, so what this row checks is the
             // reference to the file and the settings, not the drawing.
             clipart->SetItem(std::make_unique<CFLItemClipart>(nullptr, (library + "/star.png").c_str()));
             clipart->SetBrightnessContrast(-5, 15);
             clipart->SetSepiaMono(2, -20);
             clipart->SetSoftEdge(60);
             clipart->SetColorBalance(5, 6, 7);
             return One(Styled(std::move(clipart)));
         }},
        {"layout frame",
         [](const std::string& library) {
             // The windows differ in place, size and last value, 0 against 7.5, so one taken for
             // the other is noticed.
             const std::vector<PhotoWindowRect> windows{{1000, 1000, 9000, 12000, 0}, {11000, 2000, 20000, 14000, 7.5f}};
             auto frame = std::make_unique<CFLTrackerLayoutFrame>(0, 0, 21000, 29700, &windows);
             frame->SetItem(std::make_unique<CFLItemLayoutframe>(nullptr, (library + "/frame.dnf").c_str()));
             frame->SetBrightnessContrast(8, 9);
             frame->SetColorBalance(-1, -2, -3);
             return One(std::move(frame));
         }},
        {"group",
         [](const std::string&) {
             // One styled and one plain member, to see that properties are kept inside a group and
             // do not spread from one member to the next.
             Owned members;
             members.push_back(Styled(Figure({1000, 1000, 3000, 3000})));
             members.push_back(Figure({4000, 4000, 6000, 7000}, kItemOval));
             return One(Group(std::move(members)));
         }},
        {"horizontal guide",
         [](const std::string&) {
             // The two guide rows differ in direction and position, 5000 and 7000; a guide gets
             // its tracker context when it is constructed.
             auto guide = std::make_unique<CFLTrackerGuide>(5000, kGuideHorizontal, fltest::LivingTrackerContext());
             guide->SetItem(std::make_unique<CFLItemGuide>());
             return One(std::move(guide));
         }},
        {"vertical guide",
         [](const std::string&) {
             auto guide = std::make_unique<CFLTrackerGuide>(7000, kGuideVertical, fltest::LivingTrackerContext());
             guide->SetItem(std::make_unique<CFLItemGuide>());
             return One(std::move(guide));
         }},
    };
    return rows;
}

}  // namespace

TEST_F(PageFileTest, EachKindOfItemReadsBackAsItWasWritten)
{
    // Both files must exist before the rows run, since the makers refer to them by path and
    // writing a page copies them beside the page file.
    MakeFile("Library", "star.png");
    MakeFile("Library", "frame.dnf", "frame");
    const std::string library = dir_.filePath("Library").toStdString();
    for (const KindRow& row : KindRows()) {
        SCOPED_TRACE(row.name);
        // Fresh pages for each row, but one file path: each write has to replace the file of the
        // row before.
        CFLPage written;
        Place(written, row.make(library));
        ASSERT_TRUE(Write(written));
        // Described after writing: the page now refers to the copies of its
        // files beside the page file.
        const std::string expected = Describe(ItemsOf(written));
        CFLPage read;
        ASSERT_TRUE(Read(read));
        EXPECT_EQ(Describe(ItemsOf(read)), expected);
        // One item for the group too: its two members are inside it and do not stand on the page.
        EXPECT_EQ(ItemsOf(read).size(), 1u);
    }
}

// One page with every kind: nested groups, a caption, a layout frame with
// two photo frames, retouched and flipped photos, guides and a text of three
// lines.
class WholePageTest : public PageFileTest {
protected:
    void SetUp() override
    {
        PageFileTest::SetUp();
        const std::string frameFile = MakeFile("Library", "frame.dnf", "frame");
        const std::vector<PhotoWindowRect> windows{{1000, 1000, 9000, 12000, 0}, {11000, 2000, 20000, 14000, 0}};
        auto layoutFrame = std::make_unique<CFLTrackerLayoutFrame>(0, 0, 21000, 29700, &windows);
        layoutFrame->SetItem(std::make_unique<CFLItemLayoutframe>(nullptr, frameFile.c_str()));
        // The frames have the same rectangles as the layout frame's windows; the first has a
        // photo, the second none.
        auto first = Photo({1000, 1000, 9000, 12000}, "3");
        auto second = Photo({11000, 2000, 20000, 14000}, nullptr);
        Retouch(*first);
        first->SetFlip(0x100);
        // The layout frame gets plain pointers while the unique_ptrs keep the ownership. Moving
        // those into the page's list later leaves the trackers at the same address, so the
        // pointers stay good.
        layoutFrame->AddPhotoFrame(first.get());
        layoutFrame->AddPhotoFrame(second.get());

        auto captioned = Photo({2000, 16000, 8000, 22000}, "5");
        captioned->SetFlip(0x1);
        std::unique_ptr<CFLAbstractTracker> caption;
        // The photo frame makes its own caption and hands it over through the argument, which is
        // how the two become linked. The caption must then be placed on the page like any other
        // item.
        ASSERT_NE(captioned->CreateCaption(&caption), nullptr);
        ASSERT_NE(caption, nullptr);
        auto content = std::make_unique<CFLString>("Summer");
        caption->SetText(content);

        // The inner group is built first because it is moved into the outer one. This gives two
        // levels below the page, which the group numbers in the file are checked against.
        Owned inner;
        inner.push_back(Figure({12000, 16000, 14000, 18000}, kItemOval));
        inner.push_back(TextFrame({12000, 19000, 18000, 22000}, "one\ntwo\nthree"));
        Owned outer;
        outer.push_back(Figure({10000, 15000, 20000, 25000}));
        outer.push_back(Group(std::move(inner)));

        auto guide = std::make_unique<CFLTrackerGuide>(3000, kGuideVertical, fltest::LivingTrackerContext());
        guide->SetItem(std::make_unique<CFLItemGuide>());

        // The tests address items by this order: 0 the layout frame, 1 and 2 its photo frames, 3
        // the frame with the caption, 4 the caption, 5 the outer group, 6 the guide. Inserting an
        // item means changing those indexes.
        Owned trackers;
        trackers.push_back(std::move(layoutFrame));
        trackers.push_back(std::move(first));
        trackers.push_back(std::move(second));
        trackers.push_back(std::move(captioned));
        trackers.push_back(std::move(caption));
        trackers.push_back(Group(std::move(outer)));
        trackers.push_back(std::move(guide));
        Place(written_, std::move(trackers));
    }

    CFLPage written_;
};

TEST_F(WholePageTest, ReadsBackWithItsGroupsCaptionAndLayoutFrame)
{
    ASSERT_TRUE(Write(written_));
    CFLPage read;
    ASSERT_TRUE(Read(read));

    ItemArray& items = ItemsOf(read);
    // Seven, as the members of the groups are not items of the page's own array.
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(Describe(items), Describe(ItemsOf(written_)));
    // The photo frames are members of the layout frame again, in their
    // order, and the caption belongs to its own photo frame.
    auto* frame = dynamic_cast<CFLTrackerLayoutFrame*>(items[0]);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(MemberIndexes(*frame, items), (std::vector<int>{1, 2}));
    EXPECT_EQ(items[1]->GetLayoutFrame(), frame);
    // The link is checked from both ends, since each tracker holds its own side of it.
    EXPECT_EQ(items[3]->GetLinkedTracker(), items[4]);
    EXPECT_EQ(items[4]->GetLinkedTracker(), items[3]);
    EXPECT_TRUE(items[4]->IsCaptionText());

    // Arrays are numbered depth first: the page 0, the outer group's
    // members 1, the inner group's 2.
    const std::string file = FileText();
    EXPECT_NE(file.find("grpId=\"1\""), std::string::npos);
    EXPECT_NE(file.find("grpId=\"2\""), std::string::npos);
    EXPECT_EQ(file.find("grpId=\"3\""), std::string::npos);
    // Three photo frames: the two of the layout frame, of which one is empty, and the captioned
    // one. The layout frame itself is not counted.
    EXPECT_NE(file.find("<numOfFrms value=\"3\"/>"), std::string::npos);
}

TEST_F(WholePageTest, APageTemplateKeepsNeitherGuidesNorPhotosNorCaptionTexts)
{
    written_.GetAttrPage()->GetTemplateAttr()->SetCustomerName(CFLString("Anna"));
    ASSERT_TRUE(Write(written_, kPageWriteTemplate));
    const std::string file = FileText();
    EXPECT_EQ(file.find("imageInfo"), std::string::npos);
    EXPECT_EQ(file.find("Summer"), std::string::npos);
    // The caption loses its text but keeps the reference to its frame, from which the reader can
    // link the two again.
    EXPECT_NE(file.find("assocPhotoInfo"), std::string::npos);
    EXPECT_NE(file.find("<customerName>Anna</customerName>"), std::string::npos);
    EXPECT_NE(file.find("paperInfo"), std::string::npos);

    // One element per item still, the guide's empty; the photo frames come
    // back empty, the caption linked to its frame with an empty text.
    CFLPage read;
    // The template reader is used directly, because the fixture's Read makes the reader for job
    // pages.
    CFLXMLJobPageTemplateReader reader(pageFile_.c_str(), false);
    reader.SetJobAttributes(const_cast<CFLAttrJob*>(job_));
    ASSERT_TRUE(reader.Read(&read));
    ItemArray& items = ItemsOf(read);
    // One fewer than the seven written: the guide's empty element yields no item. As the guide was
    // last, the other indexes are unchanged.
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[3]->GetItemKind(), kItemEmptyPhotoFrame);
    EXPECT_EQ(items[3]->GetLinkedTracker(), items[4]);
    CFLString* text = nullptr;
    ASSERT_EQ(items[4]->GetText(&text), 1);
    EXPECT_EQ(Text(*text), "");
    // Starts at -1 so that the 0 must come from the call. This frame was written with flip 0x100,
    // which a template does not keep.
    int flip = -1;
    items[1]->GetFlip(&flip);
    EXPECT_EQ(flip, 0);
}

TEST_F(WholePageTest, WithoutItemsATemplateReadSetsPaperBackgroundAndFrameCount)
{
    BgInfo background;
    background.bgType = kBgColor;
    background.color = ColorRGB{1, 2, 3};
    written_.GetAttrPage()->GetTemplateAttr()->SetBackground(background);
    ASSERT_TRUE(Write(written_, kPageWriteTemplate));

    CFLPage read;
    CFLXMLJobPageTemplateReader reader(pageFile_.c_str(), false);
    // Set before Read. No job attributes are given in this case; paper, background and count come
    // from the page file.
    reader.SetReadItems(false);
    ASSERT_TRUE(reader.Read(&read));
    EXPECT_TRUE(ItemsOf(read).empty());
    ASSERT_NE(read.GetAttrPage()->GetBackground(), nullptr);
    EXPECT_EQ(*read.GetAttrPage()->GetBackground(), background);
    // The template value is the number of photo frames, 3 as in the full read, although no item
    // was made.
    EXPECT_EQ(read.GetAttrPage()->GetTemplateAttr()->GetTemplateValue(), 3);
    JobPaperInfo paper;
    read.GetAttrPage()->GetTemplateAttr()->GetPaperSize(&paper);
    // The paper is that of the job opened in SetUp, 21000 by 29700; the written page was given no
    // size of its own.
    EXPECT_EQ(paper.width, 21000);
    EXPECT_EQ(paper.height, 29700);
}

TEST_F(WholePageTest, ATemplateSaveLeavesTheJobsItemsWhereTheyWere)
{
    // A template leaves out guides, photos and caption texts, so the writer must do that in the
    // file and not by changing the page it was given.
    const std::string before = Describe(ItemsOf(written_));
    ASSERT_TRUE(Write(written_, kPageWriteTemplate));
    EXPECT_EQ(Describe(ItemsOf(written_)), before);
    // The frame's file was made in the Library folder; a template save also puts a copy beside the
    // page file.
    EXPECT_TRUE(QFile::exists(dir_.filePath("Page1.JPF/frame.dnf")));
}

namespace {

std::string Dimensions(int left, int top, int right, int bottom)
{
    return "<dimensionsInfo><topLeft horizontal=\"" + std::to_string(left) + "\" vertical=\"" + std::to_string(top)
           + "\"/><bottomRight horizontal=\"" + std::to_string(right) + "\" vertical=\"" + std::to_string(bottom)
           + "\"/></dimensionsInfo>";
}

// A frame 3000 wide and high: with left at 6000 it runs from 6000 to 9000 across and from 1000 to
// 4000 down. The z order is also the key by which a caption names its frame.
std::string EmptyPhotoFrame(int zOrder, int left)
{
    return "<itemInfo itemType=\"10\" zOrder=\"" + std::to_string(zOrder) + "\"><propInfo><retouchInfo/>"
           + "<indicateType value=\"0\"/></propInfo>" + Dimensions(left, 1000, left + 3000, 4000) + "</itemInfo>";
}

// The key is compared with the z order of the frames, so Caption(2, "4") points to
// EmptyPhotoFrame(4, ...). Its own z order plays no part in that.
std::string Caption(int zOrder, const std::string& key)
{
    return "<itemInfo itemType=\"4\" zOrder=\"" + std::to_string(zOrder)
           + "\"><propInfo><commentInfo><commentLine lineNum=\"0\">caption</commentLine></commentInfo>"
           + "<assocPhotoInfo><imageId value=\"" + key + "\"/></assocPhotoInfo></propInfo>"
           + Dimensions(1000, 5000, 4000, 6000) + "</itemInfo>";
}

// The frame count is fixed at 2 whatever the items are, so a test can tell a count taken from the
// file from one made by counting. An empty background string leaves the element out altogether.
std::string PageFile(const std::string& background, const std::string& items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><jlx version=\"2.0\"><customerName/><commentInfo/>"
           + background + "<photoFrmInfo><numOfFrms value=\"2\"/></photoFrmInfo><itemsInfo>" + items
           + "</itemsInfo></jlx>";
}

const std::string kColourBackground =
    "<bgInfo bgType=\"0\"><color><red>9</red><green>8</green><blue>7</blue></color><imgPath/>"
    "<indicate>0</indicate></bgInfo>";

}  // namespace

TEST_F(PageFileTest, CaptionsLinkOnlyToAFrameTheFileNamesAndThatIsStillFree)
{
    struct Row {
        const char* name;
        std::string items;
        // For each item, the index of the item it is linked to, or -1.
        std::vector<int> links;
    };
    // In the second row both frames have z order 4, so the caption, item 2, goes to item 0 and
    // item 1 stays at -1. In the last row the second caption finds its frame already taken and
    // stays unlinked; it does not push the first one out.
    const std::vector<Row> rows{
        {"a caption naming its frame", EmptyPhotoFrame(0, 1000) + Caption(1, "0"), {1, 0}},
        {"two frames with one z order: the first in the file wins",
         EmptyPhotoFrame(4, 1000) + EmptyPhotoFrame(4, 6000) + Caption(2, "4"), {2, -1, 0}},
        {"a key that no frame has", EmptyPhotoFrame(0, 1000) + Caption(1, "9"), {-1, -1}},
        {"two captions naming one frame: the first only",
         EmptyPhotoFrame(0, 1000) + Caption(1, "0") + Caption(2, "0"), {1, 0, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(WriteWholeFile(pageFile_, PageFile(kColourBackground, row.items)));
        CFLPage read;
        ASSERT_TRUE(Read(read));
        const ItemArray& items = ItemsOf(read);
        // Fatal, because the loop uses the item's index in the row's list of links as well.
        ASSERT_EQ(items.size(), row.links.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            CFLAbstractTracker* linked = items[i]->GetLinkedTracker();
            const int index = linked ? int(std::find(items.begin(), items.end(), linked) - items.begin()) : -1;
            EXPECT_EQ(index, row.links[i]) << "item " << i;
        }
    }
}

TEST_F(PageFileTest, AFileWithoutBackgroundStillGivesItsItems)
{
    CFLPage read;
    BgInfo background;
    background.bgType = kBgColor;
    background.color = ColorRGB{4, 5, 6};
    // Set before the read: a file that has no background must leave the page's present one in
    // place, not clear it.
    read.GetAttrPage()->SetBackground(&background);
    ASSERT_TRUE(WriteWholeFile(pageFile_, PageFile("", EmptyPhotoFrame(0, 1000))));

    ASSERT_TRUE(Read(read));
    EXPECT_EQ(ItemsOf(read).size(), 1u);
    EXPECT_EQ(*read.GetAttrPage()->GetBackground(), background);
    // The file says 2 while it holds one frame, so the value is read and not counted.
    EXPECT_EQ(read.GetAttrPage()->GetTemplateAttr()->GetTemplateValue(), 2);
}

TEST_F(PageFileTest, APageWithoutBackgroundIsWrittenWithTypeNoneAndReadsBackWhole)
{
    CFLPage written;
    Place(written, One(Figure({1000, 1000, 2000, 2000})));
    // The page has no background record at all. The writer still writes the element, with type -1,
    // so the file has the same parts as that of a page with a background.
    ASSERT_EQ(written.GetAttrPage()->GetBackground(), nullptr);
    ASSERT_TRUE(Write(written));
    EXPECT_NE(FileText().find("<bgInfo bgType=\"-1\">"), std::string::npos);

    CFLPage read;
    ASSERT_TRUE(Read(read));
    EXPECT_EQ(ItemsOf(read).size(), 1u);
}

TEST_F(PageFileTest, TheFrameCountIsTheRealOneAlsoOverThePageLimit)
{
    Owned trackers;
    // The keys run from "0" to "26" and the frames all lie in one place; the file must state the
    // full 27 and not a count cut off at some maximum.
    for (int i = 0; i < 27; ++i)
        trackers.push_back(Photo({1000, 1000, 2000, 2000}, std::to_string(i).c_str()));
    CFLPage written;
    Place(written, std::move(trackers));
    ASSERT_TRUE(Write(written));
    EXPECT_NE(FileText().find("<numOfFrms value=\"27\"/>"), std::string::npos);
}

TEST_F(PageFileTest, AFileThatCannotBeReadLeavesThePageAsItWas)
{
    CFLPage read;
    EXPECT_FALSE(Read(read));  // no file yet
    // The first 120 characters end within the background's first colour value. The reader has met
    // the background by then, yet the page must show nothing of it: what was read is applied after
    // the file has proved whole.
    ASSERT_TRUE(WriteWholeFile(pageFile_, PageFile(kColourBackground, EmptyPhotoFrame(0, 1000)).substr(0, 120)));
    EXPECT_FALSE(Read(read));
    EXPECT_EQ(read.GetAttrPage()->GetBackground(), nullptr);
    EXPECT_TRUE(ItemsOf(read).empty());

    CFLXMLJobPageReader reader(pageFile_.c_str(), false);
    // A missing page is answered with false, by the reader and the writer alike.
    EXPECT_FALSE(reader.Read(nullptr));
    CFLXMLJobPageWriter writer(pageFile_.c_str(), "UTF-8");
    EXPECT_FALSE(writer.Write(nullptr, kPageWriteJob));
    // Here the page is valid and the mode, 4, is what the writer refuses.
    EXPECT_FALSE(writer.Write(&read, 4));
}
