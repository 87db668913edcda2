// A photo put in the trash whose save failed after its record was written
// (a rename of one of its files refused, as an I/O error or a read-only file
// refuses it), then a photo of the same file name added, then Bestand >
// Opslaan: the new photo keeps every file, and after a restart every file a
// record names is there and no file that no record names is left.

#include "JobPhotoFiles.h"
#include "PhotoSelectionDriver.h"
#include "ViewFixture.h"

#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/selection/CFLFrmPhotoSelection.h"
#include "library/selection/CFLVwPhotoSelectionList.h"
#include "library/selection/PhotoListCommandState.h"
#include "platform/files/EntryMoves.h"
#include "platform/images/ImageFileWriters.h"
#include "widgets/FLCtrlButton.h"

#include <QImageReader>
#include <QTest>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

namespace apptest {
namespace {

namespace fs = std::filesystem;

constexpr int kCommandOpenSelection = 32780;

// Installed for its lifetime: refuses the rename of the entry whose path
// ends in `refused`, as a file the system will not move refuses it.
class RefusedRename : public platform::EntryMoves {
public:
    explicit RefusedRename(std::string refused)
        : refused_("/" + std::move(refused))
    {
        Install(this);
    }
    ~RefusedRename() override { Install(nullptr); }
    RefusedRename(const RefusedRename&) = delete;
    RefusedRename& operator=(const RefusedRename&) = delete;

    int Rename(const std::string& from, const std::string& to) override
    {
        if (from.size() < refused_.size() || from.compare(from.size() - refused_.size(), refused_.size(), refused_) != 0)
            return EntryMoves::Rename(from, to);
        ++refusals;
        return EIO;
    }

    int refusals = 0;

private:
    std::string refused_;
};

class TrashedPhotoNamesUserPathTest : public ViewFixture {
protected:
    // A folder holding one picture of that size named BytheWater-2560x1600.jpg.
    std::string Camera(const char* folder, QSize size, QColor colour)
    {
        const std::string path = Path(folder);
        fs::create_directories(path);
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(platform::WriteJpegFile(path + "/BytheWater-2560x1600.jpg", image, 90, {}));
        return path;
    }

    // "Nieuwe foto selecteren" in the photo selection window, every file of
    // the folder copied.
    void AddPhotosOf(const std::string& folder)
    {
        InPhotoSelectionWindow([this] { return ChooseMenuItem(kCommandOpenSelection); },
                               [&](CFLFrmPhotoSelection& window) {
                                   CFLVwPhotoSelectionList& photos = *window.ListView();
                                   CopyEveryFileOf(QString::fromStdString(folder), 1);
                                   QTest::mouseClick(photos.Button(kAddPhotoButton), Qt::LeftButton);
                                   QTest::mouseClick(photos.PushButton(kClosePhotosButton), Qt::LeftButton);
                               });
    }

    // The first photo of the window's list clicked and deleted, the question
    // answered with OK.
    void DeleteFirstPhoto()
    {
        InPhotoSelectionWindow([this] { return ChooseMenuItem(kCommandOpenSelection); },
                               [&](CFLFrmPhotoSelection& window) {
                                   CFLVwPhotoSelectionList& photos = *window.ListView();
                                   CFLThumbsListCtrl* shown = photos.GetListCtrl();
                                   QTest::mouseClick(shown->viewport(), Qt::LeftButton, Qt::NoModifier,
                                                     shown->visualRect(shown->model()->index(0, 0)).center());
                                   questions_.answers = {UserQuestions::kOk};
                                   QTest::mouseClick(photos.Button(kDeletePhotosButton), Qt::LeftButton);
                                   EXPECT_EQ(shown->model()->rowCount(), 0);
                                   QTest::mouseClick(photos.PushButton(kClosePhotosButton), Qt::LeftButton);
                               });
    }

    std::string Contents() const { return JobFolder("Album") + "/ImageContents"; }
};

// For each of the trashed photo's three files in turn, its rename out of the
// job is refused in the save after the deletion; the user adds the same
// photo's name again from another camera folder and saves.
TEST_F(TrashedPhotoNamesUserPathTest, APhotoOfATrashedPhotosFileNameKeepsItsFilesThroughTheNextSave)
{
    for (const char* refusedFolder : {"Thumbnails", "EditThumbnails", "Originals"}) {
        SCOPED_TRACE(refusedFolder);
        ASSERT_NO_FATAL_FAILURE(StartWithJob());
        AddPhotosOf(Camera("camera1", QSize(60, 40), Qt::darkCyan));
        messages_.shown.clear();
        ASSERT_TRUE(ChooseMenuItem(kCommandSave));
        ASSERT_TRUE(messages_.shown.empty()) << messages_.shown[0].toStdString();
        const std::string refused = Contents() + "/" + refusedFolder + "/BytheWater-2560x1600.jpg";
        ASSERT_TRUE(fs::is_regular_file(refused));

        DeleteFirstPhoto();
        {
            RefusedRename refusal(std::string("Album.JOB/ImageContents/") + refusedFolder + "/BytheWater-2560x1600.jpg");
            ASSERT_TRUE(ChooseMenuItem(kCommandSave));
            EXPECT_EQ(refusal.refusals, 1);
        }
        EXPECT_FALSE(messages_.shown.empty()) << "the failed save says so";
        EXPECT_TRUE(fs::is_regular_file(refused));

        AddPhotosOf(Camera("camera2", QSize(80, 50), Qt::darkRed));
        ASSERT_EQ(CFLFolderTreeDB::GetInstance()->GetImageCount(0), 1);
        messages_.shown.clear();
        ASSERT_TRUE(ChooseMenuItem(kCommandSave));
        EXPECT_TRUE(messages_.shown.empty()) << messages_.shown[0].toStdString();
        EXPECT_FALSE(Controller()->IsModified());
        Quit();

        ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
        ASSERT_NE(OpenJob(), nullptr);
        CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
        ASSERT_EQ(database->GetImageCount(0), 1);
        EXPECT_EQ(database->GetImageInfo(0, 0)->displayName, "BytheWater-2560x1600.jpg");
        EXPECT_EQ(QImageReader(QString::fromStdString(database->GetOriginalPath(0, 0))).size(), QSize(80, 50));
        ExpectEveryFileNamedAndNoOther(Contents());
        EXPECT_EQ(fs::directory_iterator(Jobs())->path().filename(), "Album.JOB");
        EXPECT_EQ(std::distance(fs::directory_iterator(Jobs()), fs::directory_iterator()), 1);
        Quit();
        fs::remove_all(Jobs());
        fs::remove_all(Path("camera1"));
        fs::remove_all(Path("camera2"));
        fs::create_directories(Jobs());
    }
}

}  // namespace
}  // namespace apptest
