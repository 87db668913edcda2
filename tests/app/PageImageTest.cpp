/*
 * Renders job pages into JPEG and TIFF files through the view and checks the files: their size,
 * format, profile, colours and, where two ways must agree, their exact bytes. A test opens a job
 * straight in the controller, places items on its pages, saves a page and reads colours back at
 * page coordinates, so the checks do not depend on the picture's size. Tests with photos lend the
 * controller a proxy of their own that finds photo files without the library, and give the
 * fixture's proxy back before theirs goes out of scope. The later tests cover what happens around
 * a render: other threads, nested requests, a series of pages, and failures that must leave the
 * old file.
 */
#include "ViewFixture.h"

#include "common/ColourProfileLibrary.h"
#include "model/records/BgInfo.h"
#include "model/items/CFLItemGroup.h"
#include "model/records/JobPaperInfo.h"
#include "model/records/ShadowAttr.h"
#include "model/trackers/TrackerType.h"
#include "platform/images/ImageFileWriters.h"
#include "platform/ProgressSink.h"
#include "support/FileBytes.h"
#include "support/RecordingDiskSync.h"
#include "view/rendering/PageImageSaver.h"
#include "view/trackers/CFLTrackerGroup.h"

#include <QImageReader>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// A page keeps its proportions inside a box, so for portrait A4 the height decides: 120 high gives
// 120 x 210 / 297, about 85 wide.
constexpr QSize kThumbBox{160, 120};
constexpr QSize kJobBox{1024, 768};
// JPEG does not keep colours exactly, so colours read from a JPEG are compared with this margin.
// The test that reads colours from TIFF files does without it.
constexpr int kJpegTolerance = 24;

// The photo library's records stand in for photo files: a photo's image id
// is its file's path.
class PhotoFileProxy : public CFLViewProxy {
public:
    using CFLViewProxy::CFLViewProxy;
    // The kind of picture asked for is ignored, so screen and output get the same file. A missing
    // tracker, an item that is not a photo, a photo without a path or a null `out` answers -20 and
    // leaves `out` untouched.
    int GetItemImagePath(const CFLAbstractTracker* tracker, std::string* out, int, bool) override
    {
        CFLAbstractItem* item = nullptr;
        const auto* photo = tracker && tracker->GetItem(&item) ? dynamic_cast<CFLItemPhoto*>(item) : nullptr;
        if (!photo || !photo->GetFilePath() || !out)
            return -20;
        *out = photo->GetFilePath();
        return 1;
    }
};

// As above, but a photo's screen picture is a smaller file of its own, as
// the library's thumbnails are.
class ThumbnailFileProxy : public PhotoFileProxy {
public:
    using PhotoFileProxy::PhotoFileProxy;
    static constexpr int kScreenPicture = 2;
    static std::string ThumbnailOf(const std::string& photo) { return photo + ".thumb.jpg"; }
    int GetItemImagePath(const CFLAbstractTracker* tracker, std::string* out, int kind, bool full) override
    {
        // The base class goes first: only after its answer 1 is `out` known to be set and to hold
        // a path that the thumbnail's suffix can be added to.
        const int found = PhotoFileProxy::GetItemImagePath(tracker, out, kind, full);
        if (found == 1 && kind == kScreenPicture)
            *out = ThumbnailOf(*out);
        return found;
    }
};

// A rectangle whose drawing fails, as a page item might.
class FailingFigure : public CFLTrackerFigure {
public:
    using CFLTrackerFigure::CFLTrackerFigure;
    // Nothing is drawn and the failure code goes back to the renderer, which lets a test make a
    // page fail at a chosen place.
    int Draw(gfx::Dc*, CFLAbstractViewProxy*, int) override { return kCmdDrawingFailed; }
};

class PageImageTest : public ViewFixture {
protected:
    // A portrait A4 job of `count` pages, opened straight in the controller
    // with its first page current.
    void StartWithPages(int count)
    {
        // The ASSERTs in this helper end only the helper, not the test that called it. The pages
        // are all alike, with a default background, and the job is handed over to the controller,
        // so tests reach its pages through Controller() afterwards.
        ASSERT_TRUE(Start());
        SetViewSize(kViewSize);
        auto attributes = std::make_unique<CFLAttrJob>();
        const BgInfo plain;
        for (int i = 0; i < count; ++i) {
            auto page = std::make_unique<CFLPage>();
            ASSERT_TRUE(page->GetAttrPage()->SetBackground(&plain));
            attributes->InsertPage(std::move(page), -1);
        }
        JobPaperInfo paper;
        paper.width = kPageWidth;
        paper.height = kPageHeight;
        attributes->SetPaperInfo(&paper);
        ASSERT_TRUE(Controller()->OpenJob(std::move(attributes)));
        ASSERT_TRUE(Controller()->SelectPage(0));
    }

    // The answer is returned and not asserted here, so that tests can expect failures and can call
    // this from another thread or from inside a running render. A resolution of -1 leaves the size
    // to the box.
    int SaveImage(int index, const std::string& path, QSize box = kThumbBox, int kind = kPageImageJpeg,
                  bool output = false, int resolution = -1, const FlSize* pieces = nullptr)
    {
        return View()->SavePageImage(index, kind, path, box.width(), box.height(), output, resolution, pieces,
                                     nullptr, false);
    }

    CFLTrackerFigure* RedRectOn(CFLPage* page, const FlRect& r)
    {
        auto figure = std::make_unique<CFLTrackerFigure>(r.left, r.top, r.right, r.bottom);
        figure->SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
        figure->SetStroke(StrokeAttr{});
        figure->SetFill(FillAttr{.needFill = 1, .color = ToColor(kRed)});
        figure->SetTransparency(0);
        return Place(std::move(figure), page);
    }
    // A photo frame holding a green picture written to a file.
    void GreenPhotoOn(CFLPage* page, const FlRect& r)
    {
        // The file's path serves as the photo's image id, which PhotoFileProxy turns back into a
        // file, so a test needs that proxy in place before it saves the page. A second call writes
        // the same picture over the same file.
        const std::string photo = Path("green.jpg");
        QImage picture(400, 300, QImage::Format_RGB888);
        picture.fill(QColor(kGreen));
        ASSERT_TRUE(platform::WriteJpegFile(photo, picture, 95, {}));
        auto frame = std::make_unique<CFLTrackerPhotoFrame>(r.left, r.top, r.right, r.bottom);
        frame->SetStroke(StrokeAttr{});
        frame->SetTransparency(0);
        frame->SetItem(std::make_unique<CFLItemPhoto>(nullptr, photo.c_str()));
        frame->SetIndicateType(kPlaceCover);
        Place(std::move(frame), page);
    }

    // The pixel of the picture under a page point.
    static QRgb PixelAt(const QImage& picture, int x, int y)
    {
        // Multiplying before dividing keeps the fraction: half the page width lands on half the
        // picture's width. The point must lie inside the page, as x equal to kPageWidth would fall
        // one pixel outside. The alpha bits are set so that the result compares with opaque
        // colours.
        return picture.pixel(static_cast<int>(static_cast<long long>(x) * picture.width() / kPageWidth),
                             static_cast<int>(static_cast<long long>(y) * picture.height() / kPageHeight))
               | 0xFF000000u;
    }
    static bool Exists(const std::string& path) { return fs::exists(path); }
};

TEST_F(PageImageTest, BadArgumentsWriteNothing)
{
    // With 41 pages, 40 is the last good index and 41 the first bad one, so the rows test both
    // sides of the limit.
    StartWithPages(41);
    const struct {
        const char* name;
        int index;
        const char* file;
        QSize box;
        int answer;
    } rows[] = {
        {"index -1", -1, "a.jpg", kThumbBox, kCmdImageOutputFailed},
        {"index of the page count", 41, "b.jpg", kThumbBox, kCmdImageOutputFailed},
        {"empty path", 0, "", kThumbBox, kCmdImageOutputFailed},
        {"zero width", 0, "c.jpg", {0, 120}, kCmdImageOutputFailed},
        {"zero height", 0, "d.jpg", {160, 0}, kCmdImageOutputFailed},
        {"index 40 of 41 pages", 40, "e.jpg", kThumbBox, kCmdOk},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The row without a file name must pass a truly empty path, and not whatever Path makes of
        // an empty name.
        const std::string path = *row.file ? Path(row.file) : std::string();
        EXPECT_EQ(SaveImage(row.index, path, row.box), row.answer);
        EXPECT_EQ(!path.empty() && Exists(path), row.answer == kCmdOk);
    }
}

TEST_F(PageImageTest, SizesFollowTheBoxOrTheResolution)
{
    StartWithPages(1);
    // The screen resolution is checked first because the thumbnail is expected to record it as its
    // own, 96 dots per inch.
    ASSERT_EQ(View()->GetLogPixelsX(), 96);

    ASSERT_EQ(SaveImage(0, Path("thumb.jpg")), kCmdOk);
    const QImage thumb(QString::fromStdString(Path("thumb.jpg")));
    EXPECT_NEAR(thumb.width(), 85, 1);
    EXPECT_EQ(thumb.height(), 120);
    EXPECT_EQ(qRound(thumb.dotsPerMeterX() * 0.0254), 96);

    // With a resolution given, the box no longer sets the size: 210 mm at 300 dpi is 2480.3 pixels
    // and 297 mm is 3507.9, and the fractions are dropped.
    ASSERT_EQ(SaveImage(0, Path("print.jpg"), kJobBox, kPageImageJpeg, true, 300), kCmdOk);
    const QImage print(QString::fromStdString(Path("print.jpg")));
    EXPECT_EQ(print.size(), QSize(2480, 3507));
    EXPECT_EQ(qRound(print.dotsPerMeterX() * 0.0254), 300);
    EXPECT_EQ(qRound(print.dotsPerMeterY() * 0.0254), 300);

    // 2480 x 3507 does not fit in one piece of 2048 x 2048, so the picture is put together from
    // several. The box of 1 x 1 shows that the size comes from the resolution alone.
    const FlSize pieces{2048, 2048};
    ASSERT_EQ(SaveImage(0, Path("pieces.tif"), {1, 1}, kPageImageTiff, true, 300, &pieces), kCmdOk);
    EXPECT_EQ(QImageReader(QString::fromStdString(Path("pieces.tif"))).size(), QSize(2480, 3507));
}

TEST_F(PageImageTest, KindsAndEmbeddedProfiles)
{
    StartWithPages(1);
    ASSERT_TRUE(SetColorSpace(1));
    const struct {
        const char* name;
        int kind;
        bool output;
        int cms;
        const char* format;  // nothing written when null
        bool profile;
    } rows[] = {
        {"JPEG, screen", kPageImageJpeg, false, 1, "jpeg", false},
        {"JPEG, output", kPageImageJpeg, true, 1, "jpeg", true},
        {"JPEG, output, no colour management", kPageImageJpeg, true, 0, "jpeg", false},
        {"TIFF, screen", kPageImageTiff, false, 1, "tiff", false},
        {"TIFF, output", kPageImageTiff, true, 1, "tiff", true},
        {"TIFF, output, no colour management", kPageImageTiff, true, 0, "tiff", false},
        {"kind 0", 0, true, 1, nullptr, false},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(SetCmsConversion(row.cms));
        // The name has no extension, so the format found below can come only from the file's
        // contents.
        const std::string path = Path(("kind" + std::to_string(n++)).c_str());
        // Kind 0 also answers kCmdOk although it writes nothing, which is why the file's existence
        // is checked separately from the answer.
        EXPECT_EQ(SaveImage(0, path, kThumbBox, row.kind, row.output), kCmdOk);
        ASSERT_EQ(Exists(path), row.format != nullptr);
        if (!row.format)
            continue;
        EXPECT_EQ(QImageReader::imageFormat(QString::fromStdString(path)), QByteArray(row.format));
        const std::u16string wide = QString::fromStdString(path).toStdU16String();
        std::uint32_t profileBytes = 0;
        ASSERT_EQ(ProfileGetEmbeddedSize(wide.c_str(), &profileBytes), 0);
        // A size of 0 means that the file carries no profile. The rows expect one only when output
        // quality and colour management are both on.
        EXPECT_EQ(profileBytes > 0, row.profile);
    }
}

TEST_F(PageImageTest, ARectangleOnAnotherPageShowsAtItsPlace)
{
    StartWithPages(3);
    CFLPage* second = Controller()->GetPage(1);
    // Page 1 must not be the current page, or the test would show nothing about pages that are not
    // on the screen.
    ASSERT_NE(second, Page());
    RedRectOn(second, {5000, 8000, 12000, 15000});
    ASSERT_EQ(SaveImage(1, Path("second.jpg"), kJobBox), kCmdOk);
    const QImage picture(QString::fromStdString(Path("second.jpg")));
    EXPECT_EQ(picture.height(), 768);
    // (8500, 11500) is the middle of the rectangle and (5400, 8400) lies just inside its top left
    // corner. The two white points lie 1000 to the left of it and 1000 below it, so a shifted or
    // scaled drawing is noticed.
    EXPECT_TRUE(ColourNear(PixelAt(picture, 8500, 11500), kRed, kJpegTolerance));
    EXPECT_TRUE(ColourNear(PixelAt(picture, 5400, 8400), kRed, kJpegTolerance));
    EXPECT_TRUE(ColourNear(PixelAt(picture, 4000, 11500), kWhite, kJpegTolerance));
    EXPECT_TRUE(ColourNear(PixelAt(picture, 8500, 16000), kWhite, kJpegTolerance));
    // The first page holds nothing.
    ASSERT_EQ(SaveImage(0, Path("first.jpg"), kJobBox), kCmdOk);
    const QImage first(QString::fromStdString(Path("first.jpg")));
    EXPECT_TRUE(ColourNear(PixelAt(first, 8500, 11500), kWhite, kJpegTolerance));
}

// Output quality used to load only the background of a page that was not
// loaded, so its photos went missing from exports.
TEST_F(PageImageTest, APhotoOnAPageNotShownAppearsAtBothQualitiesAndIsLetGoAfterwards)
{
    StartWithPages(2);
    ViewProxySetup setup;
    setup.viewWindow = View();
    PhotoFileProxy photos(setup);
    ASSERT_TRUE(Controller()->SetViewProxy(&photos));
    CFLPage* current = Page();
    CFLPage* other = Controller()->GetPage(1);
    GreenPhotoOn(current, {2000, 2000, 10000, 8000});
    GreenPhotoOn(other, {6000, 10000, 16000, 20000});
    // The view shows the current page with its pictures.
    ASSERT_EQ(current->LoadImages(), kCmdOk);
    // The two pages start in opposite states, one loaded and one not, and each has to be in its
    // own state again after a save.
    other->UnloadImages();

    for (const bool output : {false, true}) {
        SCOPED_TRACE(output ? "output" : "screen");
        const std::string path = Path(output ? "out.jpg" : "screen.jpg");
        EXPECT_EQ(SaveImage(1, path, kJobBox, kPageImageJpeg, output), kCmdOk);
        const QImage picture(QString::fromStdString(path));
        EXPECT_TRUE(ColourNear(PixelAt(picture, 11000, 15000), kGreen, kJpegTolerance));
        EXPECT_TRUE(ColourNear(PixelAt(picture, 3000, 25000), kWhite, kJpegTolerance));
        EXPECT_FALSE(other->AreImagesLoaded());

        EXPECT_EQ(SaveImage(0, Path("current.jpg"), kJobBox, kPageImageJpeg, output), kCmdOk);
        // Saving must not unload pictures it did not load itself: the view still needs those of
        // the current page.
        EXPECT_TRUE(current->AreImagesLoaded());
    }
    ASSERT_TRUE(Controller()->SetViewProxy(Proxy()));
}

// A page not shown is loaded for output without its photos' screen
// pictures, the photos being drawn from pictures decoded for the output.
// Their shadows are still made from the screen pictures: the page must come
// out pixel for pixel as it does while it is shown.
TEST_F(PageImageTest, AShadowedPageNotShownComesOutAsItDoesWhileShown)
{
    StartWithPages(2);
    ViewProxySetup setup;
    setup.viewWindow = View();
    // With this proxy the screen picture and the output picture are different files, so a page
    // loaded in the wrong way could give different pixels.
    ThumbnailFileProxy photos(setup);
    ASSERT_TRUE(Controller()->SetViewProxy(&photos));
    CFLPage* other = Controller()->GetPage(1);
    ShadowAttr shadow;
    shadow.dropShadow = 1;
    shadow.gradation = 60;
    shadow.offsetX = 8;
    shadow.offsetY = 8;
    shadow.transparency = 20;
    const auto photoFrame = [&](const char* name, QRgb colour, const FlRect& r, int placement) {
        const std::string photo = Path(name);
        QImage picture(400, 300, QImage::Format_RGB888);
        picture.fill(QColor(colour));
        EXPECT_TRUE(platform::WriteJpegFile(photo, picture, 95, {}));
        EXPECT_TRUE(platform::WriteJpegFile(ThumbnailFileProxy::ThumbnailOf(photo), picture.scaled(100, 75), 95, {}));
        auto frame = std::make_unique<CFLTrackerPhotoFrame>(r.left, r.top, r.right, r.bottom);
        frame->SetStroke(StrokeAttr{});
        frame->SetTransparency(0);
        frame->SetItem(std::make_unique<CFLItemPhoto>(nullptr, photo.c_str()));
        frame->SetIndicateType(placement);
        return frame;
    };
    auto* cover = Place(photoFrame("cover.jpg", kGreen, {2000, 2000, 9000, 9000}, kPlaceCover), other);
    // The 4:3 photo fits a frame of 8000 x 10000 as 8000 x 6000. Centred, it reaches from y 4000
    // to 10000, so its shadow is looked for at y 10300, above the frame's lower edge at 12000.
    auto* fitted = Place(photoFrame("fitted.jpg", kRed, {11000, 2000, 19000, 12000}, kPlaceFitInside), other);
    std::vector<std::unique_ptr<CFLAbstractTracker>> members;
    members.push_back(photoFrame("grouped.jpg", kBlue, {3000, 15000, 12000, 24000}, kPlaceCover));
    // The plain pointer is taken before the list is moved into the group. Only the ownership
    // moves, so it still points at the same frame when the shadow is made.
    auto* member = members.back().get();
    auto group = std::make_unique<CFLTrackerGroup>(3000, 15000, 12000, 24000);
    auto item = std::make_unique<CFLItemGroup>();
    ASSERT_EQ(item->AdoptChildren(std::move(members)), 1);
    group->SetItem(std::move(item));
    Place(std::move(group), other);
    for (CFLAbstractTracker* frame : {static_cast<CFLAbstractTracker*>(cover), static_cast<CFLAbstractTracker*>(fitted), member})
        ASSERT_EQ(frame->CreateShadow(shadow, true), 1);

    // The same page is saved twice, first with its screen pictures loaded and then without. TIFF
    // is used because the two results are compared pixel for pixel.
    ASSERT_EQ(other->LoadImages(), kCmdOk);
    ASSERT_EQ(SaveImage(1, Path("shown.tif"), kJobBox, kPageImageTiff, true), kCmdOk);
    other->UnloadImages();
    ASSERT_EQ(SaveImage(1, Path("not-shown.tif"), kJobBox, kPageImageTiff, true), kCmdOk);
    EXPECT_FALSE(other->AreImagesLoaded());

    const QImage shown(QString::fromStdString(Path("shown.tif")));
    const QImage notShown(QString::fromStdString(Path("not-shown.tif")));
    // Two null pictures compare as equal, so without this check two unreadable files would pass
    // the comparison below.
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(ColourNear(PixelAt(shown, 5500, 5500), kGreen));
    EXPECT_TRUE(ColourNear(PixelAt(shown, 15000, 7000), kRed));
    EXPECT_TRUE(ColourNear(PixelAt(shown, 7500, 19500), kBlue));
    // The shadows fall below and right of each frame.
    for (const auto& [x, y] : {std::pair{9200, 9200}, std::pair{19300, 10300}, std::pair{12200, 24200}})
        EXPECT_FALSE(ColourNear(PixelAt(shown, x, y), kWhite, 2)) << x << "," << y;
    EXPECT_TRUE(shown == notShown);
    ASSERT_TRUE(Controller()->SetViewProxy(Proxy()));
}

TEST_F(PageImageTest, AWorkerThreadWritesTheSameFile)
{
    StartWithPages(2);
    RedRectOn(Controller()->GetPage(1), {3000, 3000, 9000, 20000});
    int answer = 0;
    // The answer is only stored here and is checked after join(), when the worker can no longer
    // write to it.
    std::thread worker([&] { answer = SaveImage(1, Path("worker.jpg"), kJobBox); });
    worker.join();
    EXPECT_EQ(answer, kCmdOk);
    ASSERT_EQ(SaveImage(1, Path("gui.jpg"), kJobBox), kCmdOk);
    EXPECT_EQ(testfiles::ReadFile(Path("worker.jpg")), testfiles::ReadFile(Path("gui.jpg")));
}

// A progress window lets pending events run between pieces; one of them may
// ask for another page picture (the page list does) on the same thread.
TEST_F(PageImageTest, ARenderAskedForWhileRenderingOnTheSameThreadIsRefusedNotAwaited)
{
    StartWithPages(2);
    class NestingProgress : public platform::ProgressSink {
    public:
        explicit NestingProgress(std::function<int()> nested) : nested_(std::move(nested)) {}
        void SetRange(int) override {}
        void SetPosition(int) override {}
        void SetText(const std::string&) override {}
        void Pump() override
        {
            // The nested request is made at the first Pump only. It carries no progress sink of
            // its own, so Pump is not entered again while the list is still empty.
            if (answers.empty())
                answers.push_back(nested_());
        }
        std::vector<int> answers;

    private:
        std::function<int()> nested_;
    } progress([&] { return SaveImage(1, Path("nested.jpg")); });
    const FlSize pieces{5000, 5000};
    ASSERT_EQ(View()->SavePageImage(0, kPageImageJpeg, Path("outer.jpg"), kJobBox.width(), kJobBox.height(), true, 100,
                                    &pieces, &progress, false),
              kCmdOk);
    ASSERT_EQ(progress.answers.size(), 1u);
    // Waiting would never end: the outer render cannot go on until Pump returns, and Pump would be
    // waiting for the outer render. So the nested request has to be turned down at once, without
    // writing a file.
    EXPECT_EQ(progress.answers.front(), kCmdNotApplicable);
    EXPECT_FALSE(Exists(Path("nested.jpg")));
    EXPECT_EQ(SaveImage(1, Path("after.jpg")), kCmdOk) << "the next render on this thread goes ahead";
}

// An export in pieces is encoded while its later rows of pieces are still
// being drawn; it must be the file the finished picture makes, so no piece
// may touch rows already encoded.
TEST_F(PageImageTest, AJpegEncodedWhileItsPiecesAreDrawnIsTheFinishedPicturesJpeg)
{
    StartWithPages(2);
    // Colour management is on, so that the output round also covers the embedded profile.
    ASSERT_TRUE(SetColorSpace(1));
    ASSERT_TRUE(SetCmsConversion(1));
    ViewProxySetup setup;
    setup.viewWindow = View();
    PhotoFileProxy photos(setup);
    ASSERT_TRUE(Controller()->SetViewProxy(&photos));
    CFLPage* other = Controller()->GetPage(1);
    GreenPhotoOn(other, {1000, 2500, 15000, 12000});
    RedRectOn(other, {4000, 9000, 18000, 21000});
    // At 60 dpi the page is 496 x 701 pixels, which makes four columns and eight rows of pieces. A
    // row is 96 pixels or about 4064 page units high, so the photo and the rectangle both run
    // across several rows.
    const FlSize pieces{128, 96};
    for (const bool output : {false, true}) {
        SCOPED_TRACE(output ? "output" : "screen");
        ASSERT_EQ(SaveImage(1, Path("streamed.jpg"), kJobBox, kPageImageJpeg, output, 60, &pieces), kCmdOk);
        ASSERT_EQ(SaveImage(1, Path("drawn.tif"), kJobBox, kPageImageTiff, output, 60, &pieces), kCmdOk);
        const QImage drawn = QImage(QString::fromStdString(Path("drawn.tif"))).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(drawn.size(), QSize(496, 701));
        std::vector<std::uint8_t> profile;
        ASSERT_EQ(ProfileBytesForWriting(output ? 1 : 0, &profile), 0);
        // The files are compared byte for byte, so the quality of 90 and the profile here have to
        // be the ones the saver itself uses. If the saver's quality changes, this number has to
        // change with it.
        ASSERT_TRUE(platform::WriteJpegFile(Path("whole.jpg"), drawn, 90, profile));
        // EXPECT_TRUE on the comparison keeps the bytes of two whole files out of the failure
        // message, which EXPECT_EQ would print.
        EXPECT_TRUE(testfiles::ReadFile(Path("streamed.jpg")) == testfiles::ReadFile(Path("whole.jpg")))
            << "the streamed file differs from the finished picture's";
    }
    ASSERT_TRUE(Controller()->SetViewProxy(Proxy()));
}

// In an export the page just drawn is encoded to its end and its data put
// on the disk while the next page is drawn, not after it; it takes its
// place only once the export goes on, so a Stop meanwhile leaves the old
// file. Its file is the one the page makes on its own.
TEST_F(PageImageTest, AnExportedPageIsWrittenWhileTheNextPageIsDrawn)
{
    StartWithPages(3);
    RedRectOn(Controller()->GetPage(1), {3000, 3000, 9000, 20000});
    RedRectOn(Controller()->GetPage(2), {10000, 12000, 18000, 26000});
    const FlSize pieces{128, 96};
    // The reference is made before the series begins, with the same size, quality and pieces, so
    // that the bytes can be compared at the end.
    ASSERT_EQ(SaveImage(1, Path("alone.jpg"), kJobBox, kPageImageJpeg, true, 60, &pieces), kCmdOk);

    const std::string first = Path("page1.jpg");
    RecordingDiskSync sync;
    std::promise<void> firstSynced;
    std::atomic<bool> told{false};
    sync.onCall = [&](const RecordingDiskSync::Call& call) {
        // The file is written under a name that starts with its final name, hence starts_with. The
        // exchange lets only the first matching call through, as setting a promise twice throws.
        if (call.kind == "data" && call.path.starts_with(first) && !told.exchange(true))
            firstSynced.set_value();
    };
    View()->BeginPageSeries();
    ASSERT_EQ(SaveImage(1, first, kJobBox, kPageImageJpeg, true, 60, &pieces), kCmdOk);
    // Page 2 has not been asked for yet at this point. If the first file were finished only by the
    // next save or by the end of the series, this wait would run out after 30 seconds.
    EXPECT_EQ(firstSynced.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready)
        << "the first page's file waits for the next page to be finished";
    EXPECT_FALSE(Exists(first)) << "in place before the export went on";
    ASSERT_EQ(SaveImage(2, Path("page2.jpg"), kJobBox, kPageImageJpeg, true, 60, &pieces), kCmdOk);
    // Once the series has been ended with true, both files must stand under their own names.
    ASSERT_EQ(View()->EndPageSeries(true), kCmdOk);
    EXPECT_TRUE(testfiles::ReadFile(first) == testfiles::ReadFile(Path("alone.jpg")));
    EXPECT_TRUE(Exists(Path("page2.jpg")));
}

// The encoder has written part of the file when a lower piece fails: the
// old file stays, and no part of the new one is left beside it.
TEST_F(PageImageTest, AnExportFailingHalfWayKeepsTheOldFile)
{
    StartWithPages(2);
    CFLPage* other = Controller()->GetPage(1);
    RedRectOn(other, {3000, 3000, 9000, 9000});
    const FlSize pieces{128, 96};
    const std::string path = Path("page.jpg");
    ASSERT_EQ(SaveImage(1, path, kJobBox, kPageImageJpeg, false, 60, &pieces), kCmdOk);
    const std::string before = testfiles::ReadFile(path);

    // At 60 dpi y 22000 is pixel row 519, in the sixth of the eight rows of pieces. The rows above
    // it can be drawn and encoded before this figure makes the render fail.
    auto failing = std::make_unique<FailingFigure>(2000, 22000, 6000, 26000);
    failing->SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
    Place(std::move(failing), other);
    // The extra rectangle makes the new picture differ from the old one, so a file that had been
    // replaced could not pass for the old one.
    RedRectOn(other, {10000, 3000, 16000, 9000});
    EXPECT_EQ(SaveImage(1, path, kJobBox, kPageImageJpeg, false, 60, &pieces), kCmdDrawingFailed);
    EXPECT_TRUE(testfiles::ReadFile(path) == before) << "the old file was replaced";
    // The unfinished file would lie in the same folder under the final name with something added
    // after a dot, so names of that form are looked for.
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("page.jpg.")) << entry.path();
}

TEST_F(PageImageTest, SavingAJobWritesEveryPageThumbnail)
{
    ASSERT_TRUE(Start());
    SetViewSize(kViewSize);
    AnswerNewJob(QStringLiteral("Album"), true, 3);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    ASSERT_NE(Page(), nullptr);
    AddFigure({5000, 8000, 12000, 15000}, kRed);
    // The figure is put straight on the page and not through a command, so the job is marked as
    // changed by hand before Save is chosen.
    ASSERT_TRUE(Controller()->SetModified(true));
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));

    const auto thumbnail = [this](int page) {
        // Page folders are numbered from 000. The fixed "00" in front is right only for page
        // numbers of one digit, which is enough for three pages.
        return JobFolder("Album") + "/PageContents/00" + std::to_string(page) + ".JPF/pageThumbnail.jpg";
    };
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const QImage picture(QString::fromStdString(thumbnail(page)));
        ASSERT_FALSE(picture.isNull());
        // The thumbnails in a job are made for the larger box of 1024 x 768, so a portrait A4 page
        // is 768 high and about 543 wide.
        EXPECT_EQ(picture.height(), 768);
        EXPECT_NEAR(picture.width(), 768 * kPageWidth / kPageHeight, 1);
        EXPECT_TRUE(ColourNear(PixelAt(picture, 8500, 11500), page == 0 ? kRed : kWhite, kJpegTolerance));
    }

    // A page that cannot be drawn keeps the picture it had; the job is
    // saved all the same.
    const std::string before = testfiles::ReadFile(thumbnail(0));
    // The blue figure changes the page, so a newly written thumbnail would differ from the one
    // read before. Without it, an unchanged file would prove little.
    AddFigure({14000, 20000, 19000, 27000}, kBlue);
    auto failing = std::make_unique<FailingFigure>(1000, 1000, 3000, 3000);
    failing->SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
    Place(std::move(failing));
    ASSERT_TRUE(Controller()->SetModified(true));
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    // Save being disabled shows that the job counts as saved, although the thumbnail of its first
    // page could not be drawn.
    EXPECT_FALSE(Frame()->Commands().IsEnabled(kCommandSave));
    EXPECT_EQ(testfiles::ReadFile(thumbnail(0)), before);
}

}  // namespace
}  // namespace apptest
