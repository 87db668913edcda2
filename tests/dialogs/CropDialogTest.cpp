/*
 * Drives CFLDlgCrop as a user would, with real picture files, mouse and key events, and checks
 * what ends up in the frames. SetUp fills a temporary folder with shapes and points the default
 * registry at it; AddPhoto writes a frame's two pictures there and enters their paths in the view,
 * where they are looked up by tracker. Open hands the frames to the dialog and shows it, accept()
 * writes a frame's settings, and CropOf and CutOutOf read them back from the frame. The imaging
 * service and the default registry are shared by the whole process, so TearDown has to replace
 * both before the fixture goes.
 */
#include "dialogs/retouch/CFLDlgCrop.h"

#include "common/RegistryAccess.h"
#include "library/browsers/CImageListBox.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/ItemImaging.h"
#include "model/records/AttributeMask.h"
#include "platform/system/Registry.h"
#include "platform/gfx/Bitmap.h"
#include "view/imaging/ItemImagingService.h"
#include "view/trackers/CFLTrackerClipartFrame.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include "view/TrackerViewFixture.h"
#include "support/StandardRegistry.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The photo database of the test: each frame's source picture and edit
// thumbnail by file.
class PhotoFilesView : public RecordingViewProxy {
public:
    // Path kind 0 is answered with `source`, every other kind with `edit`.
    struct Files {
        std::string source;
        std::string edit;
    };
    // A tracker without an entry gives -20 and leaves *out untouched; a known one gives 1, whether
    // or not the files still exist on disk. Clip art frames are not entered, so they take the -20
    // path.
    int GetItemImagePath(const CFLAbstractTracker* tracker, std::string* out, int pathKind, bool) override
    {
        const auto found = files.find(tracker);
        if (found == files.end())
            return -20;
        *out = pathKind == 0 ? found->second.source : found->second.edit;
        return 1;
    }
    // The keys are plain addresses and own nothing. The frames behind them are held by the
    // fixture's frames_.
    std::map<const CFLAbstractTracker*, Files> files;
};

class CropDialogTest : public OnePageJobFixture<PhotoFilesView> {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, but TearDown still runs, so
    // TearDown must cope with a setup that stopped half way.
    void SetUp() override
    {
        OnePageJobFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        UseView();
        // Only the address of the member is handed over. TearDown must take it back before the
        // fixture and its service are destroyed.
        ItemImaging::Register(&imaging_);
        QDir(dir_.path()).mkpath(QStringLiteral("Shapes"));
        WriteShape("heart.png", true);
        WriteShape("star.png", false);
        // The file has the right extension and a genuine PNG signature, so only an attempt to
        // decode it shows that it holds no picture. A check of name or signature would let it into
        // the shape list.
        QFile broken(dir_.filePath(QStringLiteral("Shapes/broken.png")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("\x89PNG\r\n\x1a\nnot a picture");
        broken.close();
        const QString machine = dir_.filePath(QStringLiteral("machine.json"));
        {
            // The writer gets machine.json as its first file, the place user.json takes in
            // OpenDefault below, hence the User hive. The block ends the writer's life before the
            // same file is opened again as the second one.
            platform::Registry writer(machine, QString());
            ASSERT_TRUE(writer.SetString(platform::RegHive::User, kRegRootPath, "SHAPEDB_FOLDER",
                                         dir_.filePath(QStringLiteral("Shapes")).toStdString()));
        }
        platform::Registry::OpenDefault(dir_.filePath(QStringLiteral("user.json")), machine);
    }

    // The standard registry comes back while the temporary folder still exists, because the
    // registry opened in SetUp works on files inside it. The base class is torn down last,
    // mirroring SetUp, where it came first.
    void TearDown() override
    {
        ItemImaging::Register(nullptr);
        fltest::ReopenStandardRegistry();
        OnePageJobFixture::TearDown();
    }

    // White on black: a disc (`round`) or the left half.
    void WriteShape(const char* name, bool round)
    {
        QImage shape(64, 64, QImage::Format_RGB32);
        shape.fill(Qt::black);
        QPainter painter(&shape);
        // Without a pen there is no outline, so the rectangle fills exactly columns 0 to 31 and
        // the picture stays pure black and white.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        if (round)
            painter.drawEllipse(0, 0, 64, 64);
        else
            painter.drawRect(0, 0, 32, 64);
        // The painter has to let go of the image before it is saved.
        painter.end();
        ASSERT_TRUE(shape.save(dir_.filePath(QStringLiteral("Shapes/") + QString::fromUtf8(name)), "PNG"));
    }

    // Only builds the text of a path; the file need not exist. One test uses this to ask for a
    // name in different case.
    std::string ShapePath(const char* name) const
    {
        return dir_.filePath(QStringLiteral("Shapes/") + QString::fromUtf8(name)).toStdString();
    }

    // A photo frame of `frame` (page units) whose source picture is
    // `width` x `height` and whose edit thumbnail is half as large.
    CFLTrackerPhotoFrame* AddPhoto(const FlRect& frame, int width, int height)
    {
        // The running number keeps the file names of several frames in one test apart, so that
        // DeleteFiles can take away one photo's pictures without touching another's.
        const int n = int(frames_.size());
        auto tracker = std::make_unique<CFLTrackerPhotoFrame>(frame.left, frame.top, frame.right, frame.bottom);
        tracker->SetContext(Context());
        tracker->SetItem(std::make_unique<CFLItemPhoto>(nullptr, "photo"));
        QImage source(width, height, QImage::Format_RGB32);
        // This colour is far from pure red, so the photo itself adds nothing to what RedPixels
        // counts.
        source.fill(QColor(200, 80, 40));
        const QString sourcePath = dir_.filePath(QStringLiteral("source-%1.png").arg(n));
        const QString editPath = dir_.filePath(QStringLiteral("edit-%1.png").arg(n));
        // EXPECT rather than ASSERT, since GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns a pointer.
        EXPECT_TRUE(source.save(sourcePath, "PNG"));
        // For a 600 x 400 source the thumbnail is 300 x 200. The tests expect "600 x 400" in the
        // dialog, which shows that sizes are counted in source pixels and not in those of the
        // thumbnail.
        EXPECT_TRUE(source.scaled(width / 2, height / 2).save(editPath, "PNG"));
        // Moving the unique_ptr into frames_ below does not move the frame itself, so the address
        // used as key here stays right.
        view_.files[tracker.get()] = {sourcePath.toStdString(), editPath.toStdString()};
        frames_.push_back(std::move(tracker));
        return frames_.back().get();
    }

    // Removes the files but keeps the entry in view_.files, so the view still reports success with
    // paths that lead nowhere. The frame passed must come from AddPhoto, because operator[] would
    // add an empty entry for any other.
    void DeleteFiles(const CFLTrackerPhotoFrame* frame)
    {
        QFile::remove(QString::fromStdString(view_.files[frame].source));
        QFile::remove(QString::fromStdString(view_.files[frame].edit));
    }

    // A frame without a crop reads back as CropAttr{}, for which IsNoCrop() holds. That is a state
    // of its own, different from a crop running from 0 to 1.
    static CropAttr CropOf(const CFLAbstractTracker* tracker)
    {
        CropAttr crop;
        tracker->GetCropRect(&crop);
        return crop;
    }
    static CutOutAttr CutOutOf(const CFLAbstractTracker* tracker)
    {
        CutOutAttr cut;
        tracker->GetCutOut(&cut);
        return cut;
    }

    // The targets are set before the dialog is shown, and the wait makes sure it is on screen
    // before mouse events are sent or pixels are counted. A failed ASSERT leaves only this helper,
    // not the calling test.
    void Open(CFLDlgCrop& dialog, std::vector<CFLAbstractTracker*> targets)
    {
        dialog.SetTargetImages(std::move(targets));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // Takes the middle of the handle in the tracker's units and converts it to dialog pixels,
    // ready for QTest events sent to the dialog. If no handle has this type the result is the
    // point (0, 0).
    static QPoint HandleCentre(const CFLDlgCrop& dialog, int type)
    {
        for (const auto& handle : dialog.GetTracker().GetHandles()) {
            if (handle->GetType() == type) {
                const FlRect& r = handle->GetRect();
                return CFLDlgCrop::ToPixels(FlPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
            }
        }
        return {};
    }

    // Pixels of the tracker's red in the painted dialog.
    static int RedPixels(CFLDlgCrop& dialog)
    {
        // grab() renders the widget afresh, so the count reflects the current state. Only exactly
        // (255, 0, 0) counts; a blended edge pixel does not.
        const QImage shown = dialog.grab().toImage();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                count += shown.pixel(x, y) == qRgb(255, 0, 0);
        }
        return count;
    }

    // Goes by way of the midpoint, so the dialog receives two moves with a button held, as in a
    // real drag. The events go straight to the dialog, so both points are in its own coordinates.
    static void Drag(CFLDlgCrop& dialog, QPoint from, QPoint to)
    {
        QTest::mousePress(&dialog, Qt::LeftButton, {}, from);
        QTest::mouseMove(&dialog, (from + to) / 2);
        QTest::mouseMove(&dialog, to);
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, to);
    }

    // Members are destroyed in reverse order: the frames first, then the imaging service, and last
    // the folder, which deletes its files.
    QTemporaryDir dir_;
    ItemImagingService imaging_;
    std::vector<std::unique_ptr<CFLTrackerPhotoFrame>> frames_;
};

TEST_F(CropDialogTest, ListsTheShapesThatDecodeAfterNone)
{
    CFLTrackerPhotoFrame* photo = AddPhoto({0, 0, 6000, 4000}, 600, 400);
    // The path differs from the file's real name in case only, so the selection at the end can
    // succeed only by a comparison that ignores case.
    photo->SetCutOut(ShapePath("HEART.png"), 3);
    CFLDlgCrop dialog(&view_);
    Open(dialog, {photo});
    CImageListBox* strip = dialog.GetShapeList();
    // "None" and the two readable shapes make three. The other tests count on this order: index 0
    // is no shape, 1 the heart and 2 the star.
    ASSERT_EQ(strip->GetCount(), 3) << "the shape that does not decode is not offered";
    EXPECT_EQ(strip->GetItem(0)->name, "None");
    EXPECT_EQ(strip->GetItem(0)->path, "");
    EXPECT_EQ(strip->GetItem(1)->path, ShapePath("heart.png"));
    EXPECT_EQ(strip->GetItem(2)->path, ShapePath("star.png"));
    int index = -1;
    strip->GetSelectedItem(&index, nullptr, nullptr);
    EXPECT_EQ(index, 1) << "the photo's shape is found ignoring case";
}

// Opening and confirming without a change must not pass the crop through whole pixels. On a 600
// pixel wide photo 0.1234 is 74.04 pixels; rounded to 74 it would come back as 0.1233. Each row
// gets a fresh photo and dialog, and `applied` still becomes 1 because OK writes even unchanged
// values.
TEST_F(CropDialogTest, UnchangedSettingsAreWrittenBackAsRead)
{
    const struct {
        std::string name;
        CropAttr crop;
    } rows[] = {
        {"no crop stays no crop, not 0 and 1", CropAttr{}},
        {"fractions that pixels cannot hold exactly", CropAttr{0.1234, 0.2345, 0.6789, 0.8765}},
    };
    for (const auto& row : rows) {
        CFLTrackerPhotoFrame* photo = AddPhoto({0, 0, 6000, 4000}, 600, 400);
        photo->SetCropRect(row.crop);
        CFLDlgCrop dialog(&view_);
        Open(dialog, {photo});
        // With no crop stored the dialog has to show something, and that is the rectangle around
        // the whole picture. It must still be written back as no crop.
        if (row.crop.IsNoCrop()) {
            EXPECT_EQ(dialog.GetTracker().GetRect(), dialog.GetMapping().GetImageRect()) << row.name;
        }
        dialog.accept();
        EXPECT_EQ(dialog.applied, 1) << row.name;
        EXPECT_EQ(CropOf(photo), row.crop) << row.name;
        EXPECT_EQ(CutOutOf(photo).path, "") << row.name;
    }
}

TEST_F(CropDialogTest, RatioComesFromTheFrameAndAFillingPhotoIsFittedToIt)
{
    // A square frame over a 3:2 photo that fills it: the largest centred
    // square of the picture.
    CFLTrackerPhotoFrame* filling = AddPhoto({0, 0, 4000, 4000}, 600, 400);
    // Type 1 marks the photo as filling its frame. Without a stored crop, the dialog then starts
    // from the part that has the frame's ratio instead of the whole picture.
    filling->SetIndicateType(1);
    CFLDlgCrop dialog(&view_);
    Open(dialog, {filling});
    EXPECT_FLOAT_EQ(dialog.GetTracker().GetRatio(), 1.0f);
    const FlRect r = dialog.GetTracker().GetRect();
    const FlRect image = dialog.GetMapping().GetImageRect();
    // Units run upwards, so the height is top minus bottom. One unit of slack allows for rounding
    // when the square is centred.
    EXPECT_NEAR(r.right - r.left, r.top - r.bottom, 1);
    EXPECT_EQ(r.top - r.bottom, image.top - image.bottom);
    dialog.accept();
    const CropAttr crop = CropOf(filling);
    // The square is 400 pixels wide, which leaves 200 of the 600 over, 100 on either side. That
    // puts the edges at 100 and 500 pixels, while the full height stays in use.
    EXPECT_NEAR(crop.left, 100.0 / 600, 0.01);
    EXPECT_NEAR(crop.right, 500.0 / 600, 0.01);
    EXPECT_NEAR(crop.top, 0.0, 0.01);
    EXPECT_NEAR(crop.bottom, 1.0, 0.01);

    // The ratio is height over width: 2000 / 4000 gives 0.5 for an upright photo. A quarter turn
    // either way swaps the sides, which gives 2.0.
    const struct {
        int rotation;
        float ratio;
    } rows[] = {{0, 0.5f}, {90, 2.0f}, {270, 2.0f}};
    for (const auto& row : rows) {
        CFLTrackerPhotoFrame* turned = AddPhoto({0, 0, 4000, 2000}, 600, 400);
        CFLItemPhoto* item = nullptr;
        ASSERT_TRUE(turned->GetPhotoItem(&item));
        item->SetRotation(row.rotation);
        CFLDlgCrop turnedDialog(&view_);
        Open(turnedDialog, {turned});
        EXPECT_FLOAT_EQ(turnedDialog.GetTracker().GetRatio(), row.ratio) << row.rotation;
    }
}

TEST_F(CropDialogTest, DraggingACornerCropsTheAfterPictureOnlyOnRelease)
{
    CFLTrackerPhotoFrame* photo = AddPhoto({0, 0, 6000, 4000}, 600, 400);
    CFLDlgCrop dialog(&view_);
    Open(dialog, {photo});
    const gfx::Bitmap* after = dialog.GetAfterBitmap();
    ASSERT_NE(after, nullptr);
    EXPECT_GT(RedPixels(dialog), 8 * 6 * 6) << "the eight handles are painted";
    // The width is copied now because the bitmap may be replaced on release; after that, `after`
    // must not be followed any more. During the drag the pointer serves only to show that no new
    // bitmap was made.
    const int wholeWidth = after->Width();
    const QPoint from = HandleCentre(dialog, CropHandle::kBottomRight);
    // Pixels run downwards, so subtracting from both parts moves the bottom right corner left and
    // up, into the picture.
    const QPoint to = from - QPoint(80, 40);
    QTest::mousePress(&dialog, Qt::LeftButton, {}, from);
    QTest::mouseMove(&dialog, to);
    EXPECT_NE(dialog.GetTracker().GetRect(), dialog.GetMapping().GetImageRect()) << "the rectangle follows";
    EXPECT_EQ(dialog.GetAfterBitmap(), after) << "no rebuild during the drag";
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, to);
    ASSERT_NE(dialog.GetAfterBitmap(), nullptr);
    EXPECT_LT(dialog.GetAfterBitmap()->Width(), wholeWidth);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("cropLeft"))->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("imageSize"))->text(), QStringLiteral("600 x 400"));

    dialog.accept();
    const CropAttr crop = CropOf(photo);
    EXPECT_DOUBLE_EQ(crop.left, 0.0);
    EXPECT_DOUBLE_EQ(crop.top, 0.0);
    EXPECT_LT(crop.right, 0.9);
    // Frame and photo are both 3:2, so equal fractions are cut from both sides. A right edge at
    // 0.7, for instance, means 420 of 600 pixels, and with it 280 of 400, again 0.7.
    EXPECT_NEAR(crop.bottom, crop.right, 0.02) << "the frame's ratio is the picture's";
}

TEST_F(CropDialogTest, ClickedShapeMasksTheAfterPictureAndOkWritesIt)
{
    CFLTrackerPhotoFrame* photo = AddPhoto({0, 0, 6000, 4000}, 600, 400);
    CFLDlgCrop dialog(&view_);
    Open(dialog, {photo});
    CImageListBox* strip = dialog.GetShapeList();
    // The strip scrolls, so its mouse events belong to the viewport. One and a half cell widths
    // from the left is the middle of the second cell, index 1, the heart.
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {},
                      QPoint(strip->GetCellWidth() + strip->GetCellWidth() / 2, strip->GetCellHeight() / 2));
    const QImage after = dialog.GetAfterBitmap()->Image();
    // The white part of a shape keeps the picture and the black part turns transparent. The corner
    // lies outside the disc and the centre inside it.
    EXPECT_EQ(qAlpha(after.pixel(0, 0)), 0) << "outside the disc";
    EXPECT_EQ(qAlpha(after.pixel(after.width() / 2, after.height() / 2)), 255);
    dialog.accept();
    EXPECT_EQ(CutOutOf(photo).path, ShapePath("heart.png"));
}

TEST_F(CropDialogTest, ResetChoosesTheWholePictureAndNoneWithoutWriting)
{
    CFLTrackerPhotoFrame* photo = AddPhoto({0, 0, 6000, 4000}, 600, 400);
    photo->SetCropRect(CropAttr{0.1, 0.1, 0.6, 0.6});
    photo->SetCutOut(ShapePath("star.png"), 2);
    CFLDlgCrop dialog(&view_);
    Open(dialog, {photo});
    dialog.ResetButton()->click();
    EXPECT_EQ(dialog.GetTracker().GetRect(), dialog.GetMapping().GetImageRect());
    int index = -1;
    dialog.GetShapeList()->GetSelectedItem(&index, nullptr, nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(CropOf(photo), (CropAttr{0.1, 0.1, 0.6, 0.6})) << "nothing written before OK";
    dialog.accept();
    EXPECT_TRUE(CropOf(photo).IsNoCrop());
    // Choosing "None" empties the path but leaves the second value, 2, as it was. The extra
    // parentheses keep the preprocessor from splitting the macro's arguments at the comma inside
    // the braces.
    EXPECT_EQ(CutOutOf(photo), (CutOutAttr{"", 2}));
}

TEST_F(CropDialogTest, WithoutTheCropBitTheMouseIsIgnoredAndOnlyTheCutOutIsWritten)
{
    CFLTrackerPhotoFrame* photo = AddPhoto({0, 0, 6000, 4000}, 600, 400);
    photo->SetCropRect(CropAttr{0.1, 0.1, 0.6, 0.6});
    CFLAbstractItem* item = nullptr;
    ASSERT_TRUE(photo->GetItem(&item));
    // Clears the crop bit alone and leaves the others set, so the cut-out can still be changed and
    // written.
    item->SetAttributeMask(item->GetAttributeMask() & ~kAttrCrop);
    CFLDlgCrop dialog(&view_);
    Open(dialog, {photo});
    // Zero also shows that nothing else in the dialog is painted in this exact red, which is what
    // makes the count a fair test for the handles elsewhere.
    EXPECT_EQ(RedPixels(dialog), 0) << "no tracker is painted";
    const FlRect before = dialog.GetTracker().GetRect();
    const QPoint corner = HandleCentre(dialog, CropHandle::kBottomRight);
    Drag(dialog, corner, corner + QPoint(30, 20));
    EXPECT_EQ(dialog.GetTracker().GetRect(), before);
    dialog.GetShapeList()->SelectItem(2);
    dialog.accept();
    EXPECT_EQ(CropOf(photo), (CropAttr{0.1, 0.1, 0.6, 0.6}));
    EXPECT_EQ(CutOutOf(photo).path, ShapePath("star.png"));
}

// OK writes the current photo and moves on, Escape moves on without writing, and either one closes
// the dialog at the last photo. Of three photos only the first is confirmed, so `applied` ends at
// 1 although a shape was also picked for the second.
TEST_F(CropDialogTest, WalkShowsTheCounterAndWritesOnlyWhatOkConfirms)
{
    std::vector<CFLAbstractTracker*> targets;
    for (int i = 0; i < 3; ++i)
        targets.push_back(AddPhoto({0, 0, 6000, 4000}, 600, 400));
    CFLDlgCrop dialog(&view_);
    // The vector is passed as a copy, because the frames are looked up in `targets` again after
    // the walk.
    Open(dialog, targets);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bijsnijden/uitsnede - (1/3)"));
    EXPECT_TRUE(dialog.ApplyToAllBox()->isVisible());
    dialog.GetShapeList()->SelectItem(1);
    dialog.accept();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bijsnijden/uitsnede - (2/3)"));
    dialog.GetShapeList()->SelectItem(2);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bijsnijden/uitsnede - (3/3)"));
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.applied, 1);
    EXPECT_EQ(CutOutOf(targets[0]).path, ShapePath("heart.png"));
    EXPECT_EQ(CutOutOf(targets[1]).path, "");
    EXPECT_EQ(CutOutOf(targets[2]).path, "");

    CFLDlgCrop single(&view_);
    Open(single, {targets[0]});
    EXPECT_EQ(single.windowTitle(), QStringLiteral("Bijsnijden/uitsnede"));
    EXPECT_FALSE(single.ApplyToAllBox()->isVisible());
}

// Applying to all carries over a rectangle in pixels, not fractions. The drag leaves the right
// edge at pixel 600: on the photo of 1200 that is fraction 0.5, while the photo of 200 cannot
// contain it and loses its own crop. The cut-out depends on no size and goes to all three.
TEST_F(CropDialogTest, AllAtOnceCarriesTheFirstPhotosPixelsOver)
{
    CFLTrackerPhotoFrame* first = AddPhoto({0, 0, 6000, 4000}, 600, 400);
    CFLTrackerPhotoFrame* smaller = AddPhoto({0, 0, 6000, 4000}, 200, 100);
    CFLTrackerPhotoFrame* larger = AddPhoto({0, 0, 6000, 4000}, 1200, 800);
    smaller->SetCropRect(CropAttr{0.2, 0.2, 0.4, 0.4});
    CFLDlgCrop dialog(&view_);
    Open(dialog, {first, smaller, larger});
    const QPoint corner = HandleCentre(dialog, CropHandle::kTopLeft);
    Drag(dialog, corner, corner + QPoint(100, 60));
    const FlRect pixels = dialog.GetMapping().PixelsFromUnits(dialog.GetTracker().GetRect());
    // These two guards make sure the drag really moved the corner and that the rectangle cannot
    // fit the smaller photo; without them the checks below could pass for the wrong reason.
    ASSERT_GT(pixels.left, 0);
    ASSERT_GT(pixels.right, 200) << "beyond the smaller photo";
    dialog.ApplyToAllBox()->setChecked(true);
    dialog.GetShapeList()->SelectItem(2);
    dialog.accept();
    // One OK deals with every photo, so the dialog closes instead of going on to the second.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(CropOf(first), CropAttr::FromPixelRect(pixels, {600, 400}));
    EXPECT_TRUE(CropOf(smaller).IsNoCrop());
    EXPECT_EQ(CropOf(larger), CropAttr::FromPixelRect(pixels, {1200, 800}));
    for (const CFLAbstractTracker* target : {first, smaller, larger})
        EXPECT_EQ(CutOutOf(target).path, ShapePath("star.png"));
}

TEST_F(CropDialogTest, PhotoWithoutFilesShowsNothingAndIsLeftAlone)
{
    CFLTrackerPhotoFrame* first = AddPhoto({0, 0, 6000, 4000}, 600, 400);
    CFLTrackerPhotoFrame* gone = AddPhoto({0, 0, 6000, 4000}, 600, 400);
    gone->SetCropRect(CropAttr{0.1, 0.1, 0.5, 0.5});
    gone->SetCutOut(ShapePath("star.png"), 1);
    DeleteFiles(gone);
    CFLDlgCrop dialog(&view_);
    Open(dialog, {first, gone});
    const QPoint corner = HandleCentre(dialog, CropHandle::kBottomRight);
    Drag(dialog, corner, corner - QPoint(60, 40));
    dialog.accept();
    // The first photo did get its crop, so what stays unwritten further down is due to the missing
    // files alone.
    EXPECT_FALSE(CropOf(first).IsNoCrop());

    EXPECT_EQ(dialog.GetBeforeBitmap(), nullptr) << "the first photo's picture is not kept";
    EXPECT_EQ(dialog.GetAfterBitmap(), nullptr);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("imageSize"))->text(), QString());
    const FlRect kept = dialog.GetTracker().GetRect();
    // A drag starting in the middle would shift the whole rectangle if the tracker were active, so
    // an unchanged rectangle proves that the mouse is ignored.
    Drag(dialog, CFLDlgCrop::ToPixels(FlPoint{(kept.left + kept.right) / 2, (kept.top + kept.bottom) / 2}),
         QPoint(5, 5));
    EXPECT_EQ(dialog.GetTracker().GetRect(), kept) << "no tracker is offered";
    // Picks the heart to show that even an explicit choice is not written to a photo without a
    // picture: the star set at the start must survive.
    dialog.GetShapeList()->SelectItem(1);
    dialog.accept();
    EXPECT_EQ(CropOf(gone), (CropAttr{0.1, 0.1, 0.5, 0.5}));
    EXPECT_EQ(CutOutOf(gone).path, ShapePath("star.png"));

    CFLDlgCrop alone(&view_);
    Open(alone, {gone});
    alone.accept();
    EXPECT_EQ(alone.applied, 0) << "nothing written: no undo step";
}

// Clip art is no photo of the library: its own file gives the previews and
// the edges, read back in its pixels.
TEST_F(CropDialogTest, ClipartShowsItsPictureAndItsEdges)
{
    QImage picture(300, 200, QImage::Format_ARGB32);
    picture.fill(QColor(20, 160, 60));
    const QString path = dir_.filePath(QStringLiteral("Ster.png"));
    ASSERT_TRUE(picture.save(path, "PNG"));
    // Declared before the dialog and therefore destroyed after it, so the dialog's target stays
    // alive throughout. It has no entry in view_.files.
    auto clipart = std::make_unique<CFLTrackerClipartFrame>(0, 0, 6000, 4000);
    clipart->SetContext(Context());
    clipart->SetItem(std::make_unique<CFLItemClipart>(nullptr, path.toStdString().c_str()));

    CFLDlgCrop dialog(&view_);
    Open(dialog, {clipart.get()});
    ASSERT_NE(dialog.GetBeforeBitmap(), nullptr);
    EXPECT_NE(dialog.GetAfterBitmap(), nullptr);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("imageSize"))->text(), QStringLiteral("300 x 200"));
    // Right and bottom are the full width and height, 300 and 200, and not the last pixel's index:
    // the far edges lie just past the picture.
    const struct {
        const char* name;
        const char* value;
    } edges[] = {{"cropLeft", "0"}, {"cropTop", "0"}, {"cropRight", "300"}, {"cropBottom", "200"}};
    for (const auto& edge : edges) {
        const QLabel* label = dialog.findChild<QLabel*>(QString::fromLatin1(edge.name));
        ASSERT_NE(label, nullptr) << edge.name;
        EXPECT_EQ(label->text(), QString::fromLatin1(edge.value)) << edge.name;
    }
    dialog.reject();
}

}  // namespace
