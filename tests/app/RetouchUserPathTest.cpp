// A retouch dialog through the whole program: the edit mode's brightness
// operation on a selected photo opens the dialog over the main window, and
// what it applies shows on the page, undoes, redoes and is saved with the
// job.

#include "ViewFixture.h"

#include "app/RetouchDialogRunner.h"
#include "dialogs/retouch/CFLDlgBrightnessContorast.h"
#include "dialogs/retouch/RetouchValueGroup.h"
#include "library/database/CFLFolderTreeDB.h"
#include "model/CmdResult.h"
#include "platform/ImageFileWriters.h"
#include "widgets/NumberSpinBox.h"

#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <string>

namespace apptest {
namespace {

namespace fs = std::filesystem;

constexpr FlRect kFrameRect{3000, 4000, 15000, 16000};
constexpr QRgb kGrey = qRgb(100, 100, 100);

class RetouchUserPathTest : public ViewFixture {
protected:
    // Imports a grey photo and places it in a selected frame.
    CFLTrackerPhotoFrame* PlaceImportedPhoto()
    {
        fs::create_directories(Path("photos"));
        const std::string source = Path("photos") + "/grijs.jpg";
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(kGrey);
        EXPECT_TRUE(platform::WriteJpegFile(source, image, 95, {}));
        CFLFolderTreeDB* db = CFLFolderTreeDB::GetInstance();
        ImageInfoRecord* record = db ? db->ImportImage(source, 0, false) : nullptr;
        EXPECT_NE(record, nullptr);
        if (!record)
            return nullptr;
        auto frame = std::make_unique<CFLTrackerPhotoFrame>(kFrameRect.left, kFrameRect.top, kFrameRect.right,
                                                            kFrameRect.bottom);
        frame->SetItem(new CFLItemPhoto(nullptr, record->id.c_str()));
        CFLTrackerPhotoFrame* placed = Place(std::move(frame));
        placed->Select(true);
        return placed;
    }

    QRgb PhotoCentre()
    {
        SetViewSize(kViewSize);
        View()->RepaintWholePage();
        return At(Surface(), PageRectOnScreen(kFrameRect).center());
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
        parent = dialog.parentWidget();
        dialog.show();
        auto& brightness = static_cast<CFLDlgBrightnessContorast&>(dialog);
        brightness.BrightnessGroup()->Edit()->selectAll();
        QTest::keyClicks(brightness.BrightnessGroup()->Edit(), QStringLiteral("40"));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(Controller()->RetouchBrightnessContrast(), kCmdOk);
    EXPECT_EQ(parent, Frame()) << "modal over the main window";
    const QRgb brighter = PhotoCentre();
    EXPECT_GT(qRed(brighter), qRed(plain) + 10);

    ASSERT_EQ(Controller()->Undo(), kCmdOk);
    EXPECT_TRUE(ColourNear(PhotoCentre(), plain, 2));
    ASSERT_EQ(Controller()->Redo(), kCmdOk);
    EXPECT_TRUE(ColourNear(PhotoCentre(), brighter, 2));

    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    Quit();
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    ItemArray* array = nullptr;
    ASSERT_EQ(Page()->GetCurrentItemArray(&array), 1);
    ASSERT_EQ(array->size(), 1u);
    std::int16_t brightness = 0;
    std::int16_t contrast = 0;
    array->front()->GetBrightnessContrast(&brightness, &contrast);
    EXPECT_EQ(brightness, 40);
    EXPECT_EQ(contrast, 0);
}

}  // namespace
}  // namespace apptest
