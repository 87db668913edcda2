// Camera photos added to a job through the running editor: a portrait photo
// stored sideways with its Exif orientation stands upright in the job's
// photos, on the page and in the exported page, while the user's file stays
// as it was; files the job cannot take are named in the message after the
// addition.

#include "OutputFixture.h"
#include "PhotoSelectionDriver.h"

#include "app/palettes/CFLDlgPaletteImages.h"
#include "app/palettes/CFLDlgPaletteImagesTypeGroup.h"
#include "app/palettes/CFLDlgWorkPalette.h"
#include "common/PaletteDragFormat.h"
#include "common/StringTable.h"
#include "library/LibraryStringIds.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/selection/CFLVwPhotoSelectionList.h"
#include "library/selection/PhotoListCommandState.h"
#include "support/ExifTestPicture.h"
#include "support/FourChannelJpeg.h"
#include "widgets/FLCtrlButton.h"

#include <QDropEvent>
#include <QFile>
#include <QImageReader>
#include <QMimeData>

#include <filesystem>
#include <map>
#include <string>

namespace apptest {
namespace {

namespace fs = std::filesystem;

constexpr int kCommandOpenSelection = 32780;
constexpr int kCommandExport = 32785;
constexpr QRgb kTop = qRgb(220, 30, 30);
constexpr QRgb kBottom = qRgb(30, 30, 220);

QByteArray ReadAll(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage Read(const std::string& path) { return QImageReader(QString::fromStdString(path)).read(); }

class UprightPhotosUserPathTest : public OutputFixture {
protected:
    // Chooses "Foto's selecteren" from the File menu, adds every file of
    // the folder with "Foto toevoegen" and closes the window.
    void AddEveryFileThroughTheWindow(const std::string& folder, int count)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            CFLFrmPhotoSelection* window = OpenPhotoSelectionWindow();
            ASSERT_TRUE(window) << "no photo selection window";
            ran = true;
            CFLVwPhotoSelectionList& photos = *window->ListView();
            CopyEveryFileOf(QString::fromStdString(folder), count);
            QTest::mouseClick(photos.Button(kAddPhotoButton), Qt::LeftButton);
            QTest::mouseClick(photos.PushButton(kClosePhotosButton), Qt::LeftButton);
        });
        ASSERT_TRUE(ChooseMenuItem(kCommandOpenSelection));
        ASSERT_TRUE(ran);
    }

    static ItemArray Items()
    {
        ItemArray* items = nullptr;
        Controller()->GetCurrentItemArray(&items);
        return items ? *items : ItemArray();
    }

    CFLThumbsListCtrl* PaletteList() const
    {
        auto* page = dynamic_cast<CFLDlgPaletteImages*>(Frame()->WorkPalette()->GetPhotoPage());
        return page ? page->GetGroupView()->GetList() : nullptr;
    }

    // The palette's marker dragged from its list and dropped on the page.
    void DropOnPage(int x, int y)
    {
        QMimeData data;
        data.setData(QString::fromLatin1(kPaletteDragMimeType), QByteArray());
        const QPoint client = PagePoint(x, y);
        QDragEnterEvent enter(client, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(View()->viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(client), enter.dropAction(), &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(View()->viewport(), &drop);
    }
};

TEST_F(UprightPhotosUserPathTest, APortraitCameraPhotoStandsUprightInTheJobOnThePageAndInTheExport)
{
    ASSERT_NO_FATAL_FAILURE(StartWithJob());
    // The camera stored the portrait photo sideways, 640 x 400, its top at
    // the left; Exif orientation 6 says to turn it a quarter clockwise. A
    // drop makes its frame ten page units a pixel of its edit thumbnail: the
    // photo is large enough to be seen beside the selection's handles.
    fs::create_directories(Path("camera"));
    const std::string source = Path("camera") + "/staand.jpg";
    QImage stored(640, 400, QImage::Format_RGB32);
    stored.fill(kBottom);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 320; ++x)
            stored.setPixel(x, y, kTop);
    ExifTestValues exif;
    exif.orientation = 6;
    ASSERT_TRUE(WriteExifTestJpeg(source, stored, exif));
    const QByteArray before = ReadAll(source);

    ASSERT_NO_FATAL_FAILURE(AddEveryFileThroughTheWindow(Path("camera"), 1));
    EXPECT_TRUE(messages_.shown.empty());
    CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
    ASSERT_EQ(database->GetImageCount(0), 1);
    const ImageInfoRecord* record = database->GetImageInfo(0, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->fileInfo.summary.width, 400);
    EXPECT_EQ(record->fileInfo.summary.height, 640);
    EXPECT_EQ(Read(database->GetOriginalPath(0, 0)).size(), QSize(400, 640));
    const QImage thumbnail = Read(database->GetThumbnailPath(0, 0));
    ASSERT_LT(thumbnail.width(), thumbnail.height());
    EXPECT_TRUE(ColourNear(thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() / 4), kTop, 40));
    EXPECT_TRUE(ColourNear(thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() * 3 / 4), kBottom, 40));
    EXPECT_EQ(ReadAll(source), before) << "the user's own file";

    // Dragged from the palette onto the page: a portrait frame, drawn upright
    // by the drop itself.
    CFLThumbsListCtrl* list = PaletteList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 1);
    list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    ASSERT_NO_FATAL_FAILURE(DropOnPage(10500, 14000));
    ASSERT_EQ(Items().size(), 1u);
    FlRect placed;
    ASSERT_TRUE(Items().front()->GetRect(&placed));
    const int width = placed.right - placed.left;
    const int height = placed.bottom - placed.top;
    EXPECT_GT(height, width * 3 / 2) << width << " x " << height;
    const QRect onScreen = PageRectOnScreen(placed);
    EXPECT_TRUE(ColourNear(At(Surface(), {onScreen.center().x(), onScreen.top() + onScreen.height() / 4}), kTop, 40));
    EXPECT_TRUE(
        ColourNear(At(Surface(), {onScreen.center().x(), onScreen.bottom() - onScreen.height() / 4}), kBottom, 40));

    // Exported, the page shows it the same way.
    AnswerExportTo(Path("out"), QStringLiteral("Staand"), true, QStringLiteral("1"));
    ASSERT_TRUE(ChooseMenuItem(kCommandExport));
    const QImage exported = Read(Path("out") + "/Staand01.JPG");
    ASSERT_FALSE(exported.isNull());
    const FlPoint middle = Centre(placed);
    EXPECT_TRUE(ColourNear(PixelAt(exported, {middle.x, placed.top + height / 4}), kTop, 40));
    EXPECT_TRUE(ColourNear(PixelAt(exported, {middle.x, placed.bottom - height / 4}), kBottom, 40));
    EXPECT_EQ(ReadAll(source), before);
}

TEST_F(UprightPhotosUserPathTest, TheMessageAfterAnAdditionNamesTheRefusedFilesWithTheirReasons)
{
    ASSERT_NO_FATAL_FAILURE(StartWithJob());
    const std::string folder = Path("camera");
    fs::create_directories(folder);
    QImage good(60, 40, QImage::Format_RGB32);
    good.fill(Qt::green);
    ASSERT_TRUE(good.save(QString::fromStdString(folder + "/a-goed.jpg"), "JPEG"));
    ASSERT_TRUE(WriteFourChannelJpeg(folder + "/b-cmyk.jpg", false));
    // Eleven damaged photos: the message names ten of the twelve refused.
    ASSERT_TRUE(good.save(QString::fromStdString(Path("heel.jpg")), "JPEG"));
    const QByteArray whole = ReadAll(Path("heel.jpg"));
    std::map<QString, QString> reasons = {{QStringLiteral("b-cmyk.jpg"), LoadString(kStringRefusedColourModel)}};
    for (int i = 1; i <= 11; ++i) {
        const QString name = QStringLiteral("d-kapot%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        QFile cut(QString::fromStdString(folder) + '/' + name);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(whole.left(20));
        reasons[name] = LoadString(kStringRefusedDamaged);
    }

    ASSERT_NO_FATAL_FAILURE(AddEveryFileThroughTheWindow(folder, 13));
    EXPECT_EQ(CFLFolderTreeDB::GetInstance()->GetImageCount(0), 1);
    ASSERT_EQ(messages_.shown.size(), 1u);
    const QString message = messages_.shown.front();
    SCOPED_TRACE(message.toStdString());
    EXPECT_TRUE(message.startsWith(
        QString::asprintf(LoadString(static_cast<unsigned>(kStringPhotosNotAdded)).toUtf8().constData(), 12)));
    int named = 0;
    for (const auto& [name, reason] : reasons) {
        if (!message.contains(name))
            continue;
        ++named;
        EXPECT_TRUE(message.contains(QStringLiteral("%1 (%2)").arg(name, reason))) << name.toStdString();
    }
    EXPECT_EQ(named, 10);
    EXPECT_FALSE(message.contains(QStringLiteral("a-goed.jpg")));
    EXPECT_TRUE(message.endsWith(LoadString(kStringRefusedMore).arg(2)));
}

}  // namespace
}  // namespace apptest
