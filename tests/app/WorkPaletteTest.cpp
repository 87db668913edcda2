// The work palette in the whole program: its buttons following the page and
// the selection, and every road into the page (Insert, double-click,
// Replace, drop) through test pages that stand in for the thumbnail lists.

#include "EmptyPalettePages.h"
#include "ViewFixture.h"

#include "app/bars/BarSizes.h"
#include "app/menus/CFLBitmapButton.h"
#include "app/palettes/CFLDlgWorkPalette.h"
#include "app/palettes/WorkPaletteButtonRules.h"
#include "common/PaletteDragFormat.h"
#include "common/StoredPath.h"
#include "library/database/CFLFolderTreeDB.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemText.h"
#include "platform/images/ImageFileWriters.h"
#include "platform/files/SpecialFolders.h"
#include "storage/CFLWinJobMgr.h"
#include "view/trackers/CFLTrackerClipartFrame.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTabWidget>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Offers the photos the test gives and counts what the palette reads.
class TestPhotoPage : public EmptyPalettePage<PhotoPalettePage> {
public:
    int GetViewType() const override { return kGroupView; }
    // A negative limit hands over the whole selection; otherwise the first limit entries at most.
    // With five files and a limit of 3, three paths and three ids are copied and read grows by 3.
    // ids must be at least as long as files, since both are cut at the same n.
    int GetSelectedImages(std::vector<std::string>* paths, std::vector<std::string>* out, int limit) override
    {
        const std::size_t n = limit < 0 ? files.size() : std::min(files.size(), std::size_t(limit));
        paths->assign(files.begin(), files.begin() + n);
        out->assign(ids.begin(), ids.begin() + n);
        // The count adds up over calls, so a test that measures a second action sets read back to
        // 0 first.
        read += static_cast<int>(n);
        return static_cast<int>(n);
    }
    // Asking how many photos are selected leaves read alone, so a test can tell counting the
    // selection from fetching the photos.
    int GetSelectedCount() const override { return static_cast<int>(files.size()); }
    void ShowGroupView() override {}
    void ShowTreeView() override {}
    void ShowAllPhotos() override {}
    std::vector<std::string> files;
    std::vector<std::string> ids;
    int read = 0;
};

// Hands out a fixed list of clip art files and counts the requests, so that a test can prove that
// a refused drop did not even ask for the selection.
class TestClipartPage : public EmptyPalettePage<ClipartPalettePage> {
public:
    std::vector<std::string> GetSelectedFiles() const override
    {
        ++asked;
        return files;
    }
    std::vector<std::string> files;
    // Mutable because the const getter GetSelectedFiles has to count its own calls.
    mutable int asked = 0;
};

// Offers the one path the test sets. An empty path stands for no selected thumbnail.
class TestTemplatePage : public EmptyPalettePage<TemplatePalettePage> {
public:
    std::string GetSelectedPath() const override { return path; }
    std::string path;
};

// Brings up the program with a job and swaps the palette's pages for the test pages. A test sets
// the public lists of a page, emits selectionChanged where the buttons must follow, and then acts
// through the palette or the view.
class WorkPaletteTest : public ViewFixture {
protected:
    // Must run before the helpers and members that use the palette or its pages, as the pointers
    // are null until then.
    void StartWithPages()
    {
        // A fatal assertion inside a helper returns from that helper only; this wrapper also ends
        // StartWithPages, so a failed start does not run on to the frame.
        ASSERT_NO_FATAL_FAILURE(StartWithJob());
        palette_ = Frame()->WorkPalette();
        ASSERT_NE(palette_, nullptr);
        ASSERT_EQ(Frame()->GetWorkPalette(), palette_);
        photos_ = new TestPhotoPage;
        cliparts_ = new TestClipartPage;
        templates_ = new TestTemplatePage;
        // The palette gets the same objects that the fixture points to, so a later change to a
        // page's lists is what the palette reads. The fixture itself does not delete them.
        palette_->SetPages(photos_, cliparts_, templates_);
    }
    void ChooseTab(int tab)
    {
        palette_->GetTabs()->setCurrentIndex(tab);
        ASSERT_EQ(palette_->GetActiveTab(), tab);
    }
    bool InsertEnabled() const { return palette_->GetInsertButton()->isEnabled(); }
    bool ReplaceEnabled() const { return palette_->GetReplaceButton()->isEnabled(); }

    // Writes a plain red picture of the given pixel size and returns its path. The pixel size
    // matters: clip art is placed at ten page units a pixel, so 300 x 200 becomes 3000 x 2000.
    std::string Picture(const char* name, int width, int height)
    {
        fs::create_directories(Path("pictures"));
        const std::string path = Path("pictures") + "/" + name;
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(QColor(kRed));
        // An EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }
    // Photos imported into the job's image database, offered by the page.
    void OfferPhotos(int count)
    {
        CFLFolderTreeDB* db = CFLFolderTreeDB::GetInstance();
        ASSERT_NE(db, nullptr);
        // The group is added before the loop because each import needs its id. A count of 0 still
        // adds the group, but no photos.
        const int group = db->AddGroup("Strand");
        fs::create_directories(Path("photos"));
        for (int i = 0; i < count; ++i) {
            const std::string path = Path("photos") + "/p" + std::to_string(i) + ".jpg";
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(QColor(kGreen));
            ASSERT_TRUE(platform::WriteJpegFile(path, image, 90, {}));
            ImageInfoRecord* record = db->ImportImage(path, group, false);
            ASSERT_NE(record, nullptr) << db->GetLastError();
            std::string thumbnail;
            // The record keeps a stored path; the page has to offer a native one, resolved against
            // the work image folder.
            ASSERT_TRUE(StoredPathToNative(db->GetWorkImageContentsFolder(), record->editThumbnailPath, &thumbnail));
            // Photos are appended, so the lists keep what an earlier call offered. Path and id are
            // pushed together to keep the two lists in step.
            photos_->files.push_back(thumbnail);
            photos_->ids.push_back(record->id);
        }
        // Tells the palette that the selection changed so that the buttons are worked out again.
        // The number sent is that of this call, not the length of the lists.
        emit photos_->selectionChanged(count);
    }
    // The frame gets no item, which is what makes it empty and open to a photo.
    CFLTrackerPhotoFrame* EmptyFrame(const FlRect& r)
    {
        return Place(std::make_unique<CFLTrackerPhotoFrame>(r.left, r.top, r.right, r.bottom));
    }
    CFLTrackerClipartFrame* Clipart(const FlRect& r)
    {
        auto frame = std::make_unique<CFLTrackerClipartFrame>(r.left, r.top, r.right, r.bottom);
        frame->SetItem(std::make_unique<CFLItemClipart>(Halves(4, 4, kRed, kRed), "c.png"));
        return Place(std::move(frame));
    }
    CFLTrackerTextFrame* Text()
    {
        auto frame = std::make_unique<CFLTrackerTextFrame>(1000, 1000, 5000, 3000);
        frame->SetItem(std::make_unique<CFLItemText>());
        return Place(std::move(frame));
    }
    // Returns a copy, so a list taken before an action can be compared with the page after it.
    // Without a current item array the result is an empty list.
    static ItemArray Items()
    {
        ItemArray* items = nullptr;
        Controller()->GetCurrentItemArray(&items);
        return items ? *items : ItemArray();
    }
    // Counts the items that are neither horizontal nor vertical guides, since a page that holds
    // just guides is replaced without a question.
    static int NonGuides()
    {
        int count = 0;
        for (const CFLAbstractTracker* tracker : Items())
            count += tracker->GetItemKind() != kItemHorizontalGuide && tracker->GetItemKind() != kItemVerticalGuide;
        return count;
    }
    static FlRect RectOf(const CFLAbstractTracker* tracker)
    {
        FlRect r;
        tracker->GetRect(&r);
        return r;
    }
    // Gives an empty string for a frame without an item, for an item that is not an image and for
    // an image without a path, so a comparison fails cleanly instead of reading through null.
    static std::string PathOf(CFLAbstractTracker* tracker)
    {
        CFLAbstractItem* item = nullptr;
        tracker->GetItem(&item);
        auto* image = dynamic_cast<CFLItemImage*>(item);
        return image && image->GetFilePath() ? image->GetFilePath() : "";
    }
    // The palette's marker dragged over the view and dropped on the pixel
    // of the page point; the page point under that pixel.
    FlPoint DropAt(int x, int y)
    {
        QMimeData data;
        // The data under this type is empty: it only marks the drag as the palette's own. What
        // gets inserted comes from the active test page.
        data.setData(QString::fromLatin1(kPaletteDragMimeType), QByteArray());
        const QPoint client = PagePoint(x, y);
        // The enter event goes first, as in a real drag, and the drop takes over the action that
        // it settled on. sendEvent returns after the event is handled, so the events and the data
        // can live on the stack.
        QDragEnterEvent enter(client, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(View()->viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(client), enter.dropAction(), &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(View()->viewport(), &drop);
        // Converts the pixel back, because rounding to a whole pixel can move the point away from
        // the x and y that were asked for.
        return View()->ClientToPage(client);
    }

    // Set by StartWithPages and null before it. A test that calls just Start, without a job, has
    // to fetch the palette from the frame itself.
    CFLDlgWorkPalette* palette_ = nullptr;
    TestPhotoPage* photos_ = nullptr;
    TestClipartPage* cliparts_ = nullptr;
    TestTemplatePage* templates_ = nullptr;
};

TEST_F(WorkPaletteTest, WithoutAJobBothButtonsAreDisabled)
{
    ASSERT_TRUE(Start());
    CFLDlgWorkPalette* palette = Frame()->WorkPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_FALSE(palette->GetInsertButton()->isEnabled());
    EXPECT_FALSE(palette->GetReplaceButton()->isEnabled());
    EXPECT_EQ(palette->GetTabs()->count(), 3);
    EXPECT_EQ(palette->GetTabs()->tabText(2), QStringLiteral("Paginasjabloon"));
}

TEST_F(WorkPaletteTest, ClipartIsCentredInTheVisiblePartOfThePageAsOneStep)
{
    StartWithPages();
    ChooseTab(kClipartTab);
    // The third file is never written, so it fails to load while the two before it are still
    // inserted.
    cliparts_->files = {Picture("a.png", 300, 200), Picture("b.png", 301, 100), Path("pictures/missing.png")};
    emit cliparts_->selectionChanged(3);
    EXPECT_TRUE(InsertEnabled());
    FlRect visible;
    ASSERT_TRUE(Controller()->GetVisiblePageArea(&visible));
    // The expected centre is taken before the insert, so it does not depend on what the insert
    // does to the view.
    const FlPoint c = GetRectCenter(visible);
    const int undoable = Controller()->GetUndoCount();

    palette_->OnInsert();
    const ItemArray items = Items();
    ASSERT_EQ(items.size(), 2u) << "the picture that does not load is left out";
    // 300 x 200 pixels make 3000 x 2000 units, so the edges lie 1500 and 1000 from the centre.
    EXPECT_EQ(RectOf(items[0]), (FlRect{c.x - 1500, c.y - 1000, c.x + 1500, c.y + 1000}));
    EXPECT_EQ(RectOf(items[1]), (FlRect{c.x - 1505, c.y - 500, c.x + 1505, c.y + 500})) << "301 px is 3010 units";
    EXPECT_EQ(Controller()->GetModeId(), 1);
    EXPECT_EQ(Controller()->GetUndoCount(), undoable + 1);
    // One Undo has to take away both pictures, which shows that the insert was recorded as a
    // single step and not as one per file.
    ASSERT_EQ(Controller()->Undo(), 1);
    EXPECT_TRUE(Items().empty());
}

TEST_F(WorkPaletteTest, InsertAndReplaceShowTheirWholeCaptionsWithinTheDefaultPaletteWidth)
{
    StartWithPages();
    for (QPushButton* button : {palette_->GetInsertButton(), palette_->GetReplaceButton()}) {
        SCOPED_TRACE(button->text().toStdString());
        // The caption is drawn from (60, 10) beside the face's mark.
        const QFontMetrics metrics(button->font());
        // The room the caption needs, measured with the button's own font: from x = 60 for the
        // width of the text and from y = 10 for the height of a line. If it is not inside the
        // button, the caption is cut off.
        const QRect caption(60, 10, metrics.horizontalAdvance(button->text()), metrics.height());
        EXPECT_TRUE(button->rect().contains(caption)) << button->width() << " x " << button->height();
        EXPECT_GE(button->width(), 120);
        EXPECT_GE(button->height(), 32);
        EXPECT_LT(button->geometry().right(), BarSizes::kDefaultWorkPaletteWidth - 15);
    }
    EXPECT_LT(palette_->GetInsertButton()->geometry().right(), palette_->GetReplaceButton()->geometry().left());
}

TEST_F(WorkPaletteTest, ADroppedClipartIsCentredOnTheDropPoint)
{
    StartWithPages();
    ChooseTab(kClipartTab);
    cliparts_->files = {Picture("a.png", 300, 200)};
    // A pixel of the window is more than a page unit: the drop lands on the
    // page point under the pixel.
    const FlPoint dropped = DropAt(10000, 8000);
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(RectOf(Items()[0]), MakeRectAroundCenter(dropped, {3000, 2000}));

    // Called directly, the palette takes page units and no pixel rounding comes in. Around (10000,
    // 8000) a 3000 x 2000 picture therefore runs from exactly 8500 to 11500 and from 7000 to 9000.
    EXPECT_TRUE(palette_->OnDropItems(10000, 8000));
    ASSERT_EQ(Items().size(), 2u);
    EXPECT_EQ(RectOf(Items()[1]), (FlRect{8500, 7000, 11500, 9000}));
}

TEST_F(WorkPaletteTest, ADropOnAPageFullOfClipartReadsNothing)
{
    StartWithPages();
    ChooseTab(kClipartTab);
    for (int i = 0; i < 20; ++i)
        Clipart({100 * i, 0, 100 * i + 90, 90});
    // The picture exists and can be loaded, so the refusal can only come from the 20 clip arts
    // already on the page.
    cliparts_->files = {Picture("a.png", 30, 20)};
    // Cleared just before the drop, so that requests made while the test was set up do not count.
    cliparts_->asked = 0;
    EXPECT_FALSE(palette_->OnDropItems(10000, 8000));
    EXPECT_TRUE(messages_.Showed(20077));
    EXPECT_EQ(cliparts_->asked, 0);
    EXPECT_EQ(Items().size(), 20u);
}

TEST_F(WorkPaletteTest, PhotosFillTheEmptyFramesTopMostFirstAndReadNoMore)
{
    StartWithPages();
    // The frames are made from the bottom up, the reverse of the filling order expected below.
    // Filling in order of creation would put the first photo in the lowest frame and fail.
    CFLTrackerPhotoFrame* low = EmptyFrame({1000, 20000, 5000, 24000});
    CFLTrackerPhotoFrame* middle = EmptyFrame({1000, 10000, 5000, 14000});
    CFLTrackerPhotoFrame* top = EmptyFrame({1000, 1000, 5000, 5000});
    OfferPhotos(5);
    EXPECT_TRUE(InsertEnabled());

    palette_->OnInsert();
    // Five photos are offered for three empty frames, so the palette must ask for three and leave
    // the other two unread.
    EXPECT_EQ(photos_->read, 3);
    EXPECT_EQ(PathOf(top), photos_->ids[0]);
    EXPECT_EQ(PathOf(middle), photos_->ids[1]);
    EXPECT_EQ(PathOf(low), photos_->ids[2]);
    EXPECT_FALSE(InsertEnabled()) << "no empty frame is left";

    photos_->read = 0;
    emit photos_->doubleClicked();
    EXPECT_TRUE(messages_.Showed(20037)) << "a double-click inserts even while Insert is disabled";
    EXPECT_EQ(photos_->read, 0);
}

TEST_F(WorkPaletteTest, DroppedPhotosFillTheFrameUnderThePointOrMakeNewFramesUpToTheLimit)
{
    StartWithPages();
    CFLTrackerPhotoFrame* frame = EmptyFrame({1000, 1000, 5000, 5000});
    OfferPhotos(5);
    photos_->files.resize(4);
    photos_->ids.resize(4);
    // (3000, 3000) lies inside the frame, so just the first of the four offered photos is read and
    // put there.
    EXPECT_TRUE(palette_->OnDropItems(3000, 3000));
    EXPECT_EQ(photos_->read, 1);
    EXPECT_EQ(PathOf(frame), photos_->ids[0]);

    // Adds no photos; it only sends selectionChanged with 0.
    OfferPhotos(0);
    for (int i = 0; i < 22; ++i)
        EmptyFrame({100 * i, 28000, 100 * i + 90, 28090});
    photos_->read = 0;
    // Repeats the last photo to make five, more than the two there is room for.
    photos_->files.resize(5, photos_->files.back());
    photos_->ids.resize(5, photos_->ids.back());
    // The point is outside all frames, so new ones are made although 22 empty frames are on the
    // page. With 23 frames present and 25 as the limit, two of the five photos are read.
    EXPECT_TRUE(palette_->OnDropItems(15000, 15000));
    EXPECT_EQ(photos_->read, 2) << "23 frames leave room for 2";
    EXPECT_EQ(Items().size(), 25u);
}

TEST_F(WorkPaletteTest, ReplaceOnThePhotoTabFollowsTheSelection)
{
    StartWithPages();
    // Starts in another mode than 1, the mode a later Replace ends in, so that a switch can be
    // seen.
    ASSERT_EQ(Controller()->SetMode(4), 1);
    palette_->OnReplace();
    EXPECT_EQ(Controller()->GetModeId(), 4) << "nothing selected: the mode stays";

    CFLTrackerTextFrame* text = Text();
    text->Select(true);
    OfferPhotos(1);
    palette_->OnReplace();
    EXPECT_EQ(Controller()->GetModeId(), 1);
    // With a text selected, Replace changes to mode 1 but fetches no photo, and the text stays the
    // only item.
    EXPECT_EQ(photos_->read, 0);
    EXPECT_EQ(Items().size(), 1u);
}

TEST_F(WorkPaletteTest, ALayoutFrameFileAddsAFrameAndTurnsInsertIntoReplace)
{
    StartWithPages();
    ChooseTab(kTemplateTab);
    // Comes from the installed templates, so the program's data has to be in the install folder
    // for this test.
    templates_->path = platform::SpecialFolders::InstallFolder() + "/PageTemplates/Frames/Frame-OneWindow.dnf";
    emit templates_->selectionChanged(1);
    EXPECT_TRUE(InsertEnabled());
    EXPECT_FALSE(ReplaceEnabled());
    palette_->OnInsert();
    int layoutFrames = 0;
    ASSERT_EQ(Controller()->CountItems(kItemLayoutFrame, &layoutFrames), 1);
    EXPECT_EQ(layoutFrames, 1);
    // The same thumbnail is still selected; the layout frame now on the page is what swaps the two
    // buttons.
    EXPECT_FALSE(InsertEnabled());
    EXPECT_TRUE(ReplaceEnabled());

    // Neither a page template nor a frame file: nothing happens.
    const std::size_t before = Items().size();
    templates_->path = Path("Garden.PTF/pageThumbnail.jpg");
    fs::create_directories(Path("Garden.PTF"));
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Replace looks at it. The folder holds no TLX file, so it does not count as a page template.
    std::ofstream(templates_->path) << "not a picture";
    palette_->OnReplace();
    EXPECT_EQ(Items().size(), before);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(WorkPaletteTest, APageTemplateAsksBeforeItReplacesMoreThanGuides)
{
    StartWithPages();
    ChooseTab(kTemplateTab);
    // The empty page saved as a template.
    const std::string folder = Path("Templates/Blad.PTF");
    OpenJob()->GetPageAttr(0)->GetTemplateAttr()->SetPath(CFLString(folder.c_str()));
    // Saving writes the folder that the test then offers as a template, with the thumbnail checked
    // below and Blad.TLX, which is broken on purpose at the end.
    ASSERT_EQ(app_->GetDocument()->GetJobMgr()->SavePage(Controller(), 0, kJobSavePageTemplate), kJobMgrOk);
    templates_->path = folder + "/pageThumbnail.jpg";
    ASSERT_TRUE(fs::exists(templates_->path));

    ASSERT_EQ(Controller()->AddGuide(1, 5000), 1);
    // Read after the guide is added, so the one step expected below is the template alone.
    int undoable = Controller()->GetUndoCount();
    palette_->OnInsert();
    EXPECT_TRUE(questions_.asked.empty()) << "a page of guides only is replaced unasked";
    EXPECT_EQ(Controller()->GetUndoCount(), undoable + 1);

    // An item made by a command, as the user makes it.
    ASSERT_EQ(Controller()->AddEmptyPhotoFrame(), 1);
    // Mode 4 shows whether the page was touched: Cancel must leave it, while a template that is
    // applied ends in mode 1.
    ASSERT_EQ(Controller()->SetMode(4), 1);
    undoable = Controller()->GetUndoCount();
    // The answer has to be ready before the call, because the question is asked and answered
    // inside OnInsert.
    questions_.answers = {UserQuestions::kCancel};
    palette_->OnInsert();
    EXPECT_EQ(questions_.asked, std::vector<int>{20067});
    EXPECT_EQ(NonGuides(), 1) << "Cancel keeps the page";
    EXPECT_EQ(Controller()->GetModeId(), 4) << "and the mode";
    EXPECT_EQ(Controller()->GetUndoCount(), undoable);

    questions_.answers = {UserQuestions::kOk};
    palette_->OnReplace();
    // The list of questions keeps growing through the test: one after the cancelled insert, two
    // here and three after the broken template.
    EXPECT_EQ(questions_.asked.size(), 2u);
    EXPECT_EQ(NonGuides(), 0);
    EXPECT_EQ(Controller()->GetModeId(), 1);

    // Replace asks even on a page without items; a template that cannot be
    // read leaves the page as it was.
    std::ofstream(folder + "/Blad.TLX", std::ios::trunc) << "<broken";
    // Kept to compare the items themselves and not just their number, so clearing and refilling
    // the page would be noticed too.
    const ItemArray before = Items();
    undoable = Controller()->GetUndoCount();
    questions_.answers = {UserQuestions::kOk};
    palette_->OnReplace();
    EXPECT_EQ(questions_.asked.size(), 3u);
    EXPECT_EQ(Items(), before);
    EXPECT_EQ(Controller()->GetUndoCount(), undoable);
    EXPECT_TRUE(messages_.shown.empty());
}

// Checks the rules as a plain function of tab, page counts, selection counts and number of
// thumbnails, without starting the program. In expected, the first value is for Insert and the
// second for Replace.
TEST(WorkPaletteRules, TheButtonsFollowTheTab)
{
    PageCounts emptyFrame;
    emptyFrame.emptyPhotoFrames = 1;
    PageCounts layout;
    layout.layoutFrames = 1;
    SelectionCounts onePhoto;
    // total is set along with the count of the kind, because Replace needs the photo to be the
    // whole selection. In photoAndText the total is 2, so one photo thumbnail does not enable it.
    onePhoto.total = onePhoto.photos = 1;
    SelectionCounts oneClipart;
    oneClipart.total = oneClipart.cliparts = 1;
    SelectionCounts photoAndText = onePhoto;
    photoAndText.total = 2;
    photoAndText.texts = 1;
    // Replace on the photo and clip art tabs needs exactly one thumbnail and one selected item of
    // the same kind. Insert needs at least one thumbnail, and for photos an empty frame as well.
    // On the template tab a layout frame on the page decides between the two.
    const struct {
        const char* what;
        int tab;
        PageCounts page;
        SelectionCounts selected;
        int thumbnails;
        WorkPaletteButtons expected;
    } rows[] = {
        {"photos into an empty frame", kPhotoTab, emptyFrame, {}, 3, {true, false}},
        {"photos without empty frame", kPhotoTab, {}, {}, 3, {false, false}},
        {"no photo thumbnail", kPhotoTab, emptyFrame, onePhoto, 0, {false, false}},
        {"one photo for one photo", kPhotoTab, {}, onePhoto, 1, {false, true}},
        {"two photo thumbnails", kPhotoTab, emptyFrame, onePhoto, 2, {true, false}},
        {"photo among more", kPhotoTab, {}, photoAndText, 1, {false, false}},
        {"clip art for a photo", kPhotoTab, {}, oneClipart, 1, {false, false}},
        {"clip art anywhere", kClipartTab, {}, {}, 2, {true, false}},
        {"one clip art for one", kClipartTab, {}, oneClipart, 1, {true, true}},
        {"no clip art thumbnail", kClipartTab, {}, oneClipart, 0, {false, false}},
        {"a photo for clip art", kClipartTab, {}, onePhoto, 1, {true, false}},
        {"a template on a free page", kTemplateTab, {}, {}, 1, {true, false}},
        {"a template over a layout frame", kTemplateTab, layout, {}, 1, {false, true}},
        {"no template thumbnail", kTemplateTab, layout, {}, 0, {false, false}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(WorkPaletteButtonRules(row.tab, row.page, row.selected, row.thumbnails), row.expected) << row.what;
}

TEST(WorkPaletteSizes, ThumbnailEdges)
{
    // Indexes outside 0 to 2, here 3 and -1, fall back to 55, the size of index 0.
    const std::pair<int, int> rows[] = {{0, 55}, {1, 95}, {2, 210}, {3, 55}, {-1, 55}};
    for (const auto& [index, pixels] : rows)
        EXPECT_EQ(CFLDlgWorkPalette::GetThumbnailPixels(index), pixels) << index;
}

TEST(WorkPaletteTemplates, APageTemplateIsTheThumbnailBesideItsFoldersTlx)
{
    // The folder and all that is in it are removed when dir goes out of scope, so it must outlive
    // the loop.
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    fs::create_directories(root + "/Garden.PTF");
    std::ofstream(root + "/Garden.PTF/Garden.TLX") << "x";
    fs::create_directories(root + "/Windows.PTF");
    // The name differs from its folder's in case, and the result must be spelled as the file is on
    // disk.
    std::ofstream(root + "/Windows.PTF/windows.tlx") << "x";
    // A folder with the right ending but no TLX file must be refused.
    fs::create_directories(root + "/Empty.PTF");
    fs::create_directories(root + "/Frames");
    const struct {
        std::string selected;
        bool isTemplate;
        std::string tlx;
    } rows[] = {
        {root + "/Garden.PTF/pageThumbnail.jpg", true, root + "/Garden.PTF/Garden.TLX"},
        {root + "/Windows.PTF/pageThumbnail.jpg", true, root + "/Windows.PTF/windows.tlx"},
        {root + "/Empty.PTF/pageThumbnail.jpg", false, ""},
        {root + "/Frames/Frame.dnf", false, ""},
        {"pageThumbnail.jpg", false, ""},
        {"", false, ""},
    };
    for (const auto& row : rows) {
        // Made anew for each row, so a path left by an earlier template cannot hide that a refused
        // one leaves the result empty.
        std::string tlx;
        EXPECT_EQ(CFLDlgWorkPalette::IsPageTemplateFolder(row.selected, &tlx), row.isTemplate) << row.selected;
        EXPECT_EQ(tlx, row.tlx) << row.selected;
    }
}

}  // namespace
}  // namespace apptest
