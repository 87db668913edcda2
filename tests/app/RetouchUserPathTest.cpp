// The retouch dialogs through the whole program: the user clicks the photo
// and chooses a Retoucheren item, the dialog opens over the main window, and
// what it applies shows on the page, undoes, redoes and is saved with the
// job.

#include "ViewFixture.h"

#include "common/RegistryAccess.h"

#include "app/view/RetouchDialogRunner.h"
#include "dialogs/retouch/CFLDlgBrightnessContorast.h"
#include "dialogs/retouch/CFLDlgCrop.h"
#include "dialogs/retouch/CropHandle.h"
#include "library/browsers/CImageListBox.h"
#include "dialogs/retouch/RetouchValueGroup.h"
#include "library/database/CFLFolderTreeDB.h"
#include "model/CmdResult.h"
#include "platform/images/ImageFileWriters.h"
#include "widgets/NumberSpinBox.h"

#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <string>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// The frame is a square of 12000 by 12000 for the square photo. The same rectangle places the
// frame and, through PageRectOnScreen, gives the point to click and the pixels to read, so these
// stay in step.
constexpr FlRect kFrameRect{3000, 4000, 15000, 16000};
constexpr int kCommandUndo = 57643;
constexpr int kCommandRedo = 57644;
constexpr int kCommandCropCut = 32868;
constexpr int kCommandBrightnessContrast = 32869;
constexpr QRgb kGrey = qRgb(100, 100, 100);

// Plays the user with the menus and mouse of the running program. Each test places a photo, clicks
// it, retouches it in a dialog driven by a runner, then saves and restarts, so that what is read
// afterwards comes from the job file and not from memory.
class RetouchUserPathTest : public ViewFixture {
protected:
    // Imports a grey photo and places it in a selected frame.
    CFLTrackerPhotoFrame* PlaceImportedPhoto()
    {
        fs::create_directories(Path("photos"));
        const std::string source = Path("photos") + "/grijs.jpg";
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(kGrey);
        // JPEG is lossy, so the tests compare with kGrey within a tolerance and not for equality.
        EXPECT_TRUE(platform::WriteJpegFile(source, image, 95, {}));
        CFLFolderTreeDB* db = CFLFolderTreeDB::GetInstance();
        ImageInfoRecord* record = db ? db->ImportImage(source, 0, false) : nullptr;
        EXPECT_NE(record, nullptr);
        // A failed EXPECT does not leave the function, and ASSERT cannot be used in one that
        // returns a value; the caller's ASSERT_NE on the null pointer ends the test.
        if (!record)
            return nullptr;
        auto frame = std::make_unique<CFLTrackerPhotoFrame>(kFrameRect.left, kFrameRect.top, kFrameRect.right,
                                                            kFrameRect.bottom);
        frame->SetItem(std::make_unique<CFLItemPhoto>(nullptr, record->id.c_str()));
        return Place(std::move(frame));
    }

    // The user clicks the photo in the edit mode.
    void ClickPhoto()
    {
        View()->RepaintWholePage();
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          PageRectOnScreen(kFrameRect).center());
    }

    // Saves through the menu, starts the program again with the job and
    // gives its one item.
    CFLAbstractTracker* SaveAndReopen()
    {
        EXPECT_TRUE(ChooseMenuItem(kCommandSave));
        Quit();
        // Callers go on with the tracker found after this start, since the one they placed
        // belonged to the run that Quit ended.
        EXPECT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
        EXPECT_NE(OpenJob(), nullptr);
        ItemArray* array = nullptr;
        EXPECT_EQ(Page()->GetCurrentItemArray(&array), 1);
        return array && array->size() == 1 ? array->front() : nullptr;
    }

    QRgb PhotoCentre()
    {
        // The same view size before each sample keeps the photo's centre on the same pixel, so
        // colours from before and after a retouch can be compared.
        SetViewSize(kViewSize);
        View()->RepaintWholePage();
        return At(Surface(), PageRectOnScreen(kFrameRect).center());
    }

    // "Bijsnijden/uitknippen" on the selected photo: the bottom-right corner
    // dragged 40 pixels in and the heart chosen; `heart` receives its path.
    void CropCornerWithHeart(std::string* heart)
    {
        // The runner is set before the menu command that opens the dialog. An ASSERT inside it
        // leaves only the lambda; the tests wrap the whole call in ASSERT_NO_FATAL_FAILURE to stop
        // on it.
        View()->RetouchDialogs().SetDialogRunner([heart](CFLDlgRetouchBase& dialog) {
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            auto& crop = static_cast<CFLDlgCrop&>(dialog);
            for (const auto& handle : crop.GetTracker().GetHandles()) {
                if (handle->GetType() != CropHandle::kBottomRight)
                    continue;
                const FlRect& r = handle->GetRect();
                // The press must land on the handle, so its centre is taken in the dialog's own
                // units and then turned into pixels.
                const QPoint from = CFLDlgCrop::ToPixels(FlPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                // Going left and up moves the right and bottom edges together and leaves the left
                // and top ones alone.
                const QPoint to = from - QPoint(40, 40);
                QTest::mousePress(&dialog, Qt::LeftButton, {}, from);
                QTest::mouseMove(&dialog, to);
                QTest::mouseRelease(&dialog, Qt::LeftButton, {}, to);
            }
            CImageListBox* strip = crop.GetShapeList();
            for (int i = 0; i < strip->GetCount(); ++i) {
                if (QString::fromStdString(strip->GetItem(i)->path).endsWith(QStringLiteral("/heart.png"))) {
                    *heart = strip->GetItem(i)->path;
                    // The middle of cell i: with cells 60 wide, cell 2 is clicked at 2 * 60 + 30 =
                    // 150. The check below stops the test if that point lies outside the visible
                    // strip, where the click would miss.
                    const QPoint cell(i * strip->GetCellWidth() + strip->GetCellWidth() / 2,
                                      strip->GetCellHeight() / 2);
                    ASSERT_TRUE(strip->viewport()->rect().contains(cell));
                    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, cell);
                }
            }
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        });
        ASSERT_TRUE(ChooseMenuItem(kCommandCropCut));
    }
};

TEST_F(RetouchUserPathTest, BrightnessFortyBrightensThePageUndoesRedoesAndIsSaved)
{
    StartWithJob();
    CFLTrackerPhotoFrame* frame = PlaceImportedPhoto();
    ASSERT_NE(frame, nullptr);
    const QRgb plain = PhotoCentre();
    ASSERT_TRUE(ColourNear(plain, kGrey, 8));

    QWidget* parent = nullptr;
    View()->RetouchDialogs().SetDialogRunner([&](CFLDlgRetouchBase& dialog) {
        // Noted here because the dialog is at hand only inside the runner; it is compared once the
        // command has returned.
        parent = dialog.parentWidget();
        dialog.show();
        auto& brightness = static_cast<CFLDlgBrightnessContorast&>(dialog);
        // Typing replaces a selection; without it the digits would join the text already in the
        // box.
        brightness.BrightnessGroup()->Edit()->selectAll();
        QTest::keyClicks(brightness.BrightnessGroup()->Edit(), QStringLiteral("40"));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    ClickPhoto();
    ASSERT_TRUE(frame->IsSelected());
    ASSERT_TRUE(ChooseMenuItem(kCommandBrightnessContrast));
    EXPECT_EQ(parent, Frame()) << "modal over the main window";
    const QRgb brighter = PhotoCentre();
    EXPECT_GT(qRed(brighter), qRed(plain) + 10);

    ASSERT_TRUE(ChooseMenuItem(kCommandUndo));
    EXPECT_TRUE(ColourNear(PhotoCentre(), plain, 2));
    ASSERT_TRUE(ChooseMenuItem(kCommandRedo));
    EXPECT_TRUE(ColourNear(PhotoCentre(), brighter, 2));

    CFLAbstractTracker* reopened = SaveAndReopen();
    ASSERT_NE(reopened, nullptr);
    std::int16_t brightness = 0;
    std::int16_t contrast = 0;
    reopened->GetBrightnessContrast(&brightness, &contrast);
    EXPECT_EQ(brightness, 40);
    EXPECT_EQ(contrast, 0);
}

TEST_F(RetouchUserPathTest, ACornerDraggedAndTheHeartChosenAreSavedWithTheJob)
{
    // The shapes shipped beside the program.
    WriteMachineString(kRegRootPath, "SHAPEDB_FOLDER", "Shapes");
    // Comes after the registry write, so that the shape folder is set before the crop dialog
    // offers its shapes.
    StartWithJob();
    ASSERT_NE(PlaceImportedPhoto(), nullptr);
    ClickPhoto();
    std::string heart;
    ASSERT_NO_FATAL_FAILURE(CropCornerWithHeart(&heart));
    ASSERT_FALSE(heart.empty()) << "the heart is offered";

    CFLAbstractTracker* reopened = SaveAndReopen();
    ASSERT_NE(reopened, nullptr);
    CropAttr crop;
    ASSERT_EQ(reopened->GetCropRect(&crop), kCmdOk);
    EXPECT_FALSE(crop.IsNoCrop());
    EXPECT_DOUBLE_EQ(crop.left, 0.0);
    // The edges are fractions of the photo. How much 40 pixels take off depends on the size at
    // which the dialog shows it, so only a clear move inwards is asked.
    EXPECT_LT(crop.right, 0.95);
    EXPECT_LT(crop.bottom, 0.95);
    CutOutAttr cut;
    ASSERT_EQ(reopened->GetCutOut(&cut), kCmdOk);
    // Only the file name is compared, so the stored folder and the case of the letters may differ.
    EXPECT_TRUE(QString::fromStdString(cut.path).endsWith(QStringLiteral("heart.png"), Qt::CaseInsensitive))
        << cut.path;
}

// The first paint after opening draws the photo from its retouch record, as
// every later one does.
TEST_F(RetouchUserPathTest, ACroppedHeartPhotoIsDrawnCutOutRightAfterOpeningAsAfterAPageSwitch)
{
    WriteMachineString(kRegRootPath, "SHAPEDB_FOLDER", "Shapes");
    ASSERT_TRUE(Start());
    SetViewSize(kViewSize);
    // The job is made by hand because SelectPage(1) below needs a second page. The answers are
    // laid ready before the menu command that asks for them.
    AnswerNewJob(QStringLiteral("Album"), true, 2);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    ASSERT_NE(OpenJob(), nullptr);
    ASSERT_NE(PlaceImportedPhoto(), nullptr);
    ClickPhoto();
    std::string heart;
    ASSERT_NO_FATAL_FAILURE(CropCornerWithHeart(&heart));
    ASSERT_FALSE(heart.empty());

    ASSERT_NE(SaveAndReopen(), nullptr);
    SetViewSize(kViewSize);
    View()->RepaintWholePage();
    const QImage opened = Surface();
    ASSERT_TRUE(Controller()->SelectPage(1));
    ASSERT_TRUE(Controller()->SelectPage(0));
    View()->RepaintWholePage();
    const QImage switched = Surface();

    const QRect frame = PageRectOnScreen(kFrameRect);
    // The heart leaves the frame's top-left corner to the page.
    const QPoint corner = frame.topLeft() + QPoint(3, 3);
    // Equal pictures alone would also pass if both showed the uncut photo, so the corner must
    // first prove the cut-out.
    EXPECT_FALSE(ColourNear(At(switched, corner), kGrey, 8));
    int differing = 0;
    // The bottom and right of a QRect are the last pixels inside it, hence the <= in both loops.
    for (int y = frame.top(); y <= frame.bottom(); ++y)
        for (int x = frame.left(); x <= frame.right(); ++x)
            differing += At(opened, {x, y}) != At(switched, {x, y});
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace apptest
