// A photo put in the trash whose save failed after its record was written
// (a rename of one of its files refused, as an I/O error or a read-only file
// refuses it), then a photo of the same file name added, then Bestand >
// Opslaan: the new photo keeps every file, and after a restart every file a
// record names is there and no file that no record names is left.

#include "JobPhotoFiles.h"
#include "PhotoTrashDriver.h"

#include "common/StringTable.h"
#include "library/database/CFLFolderTreeDB.h"

#include <QImageReader>

#include <filesystem>
#include <string>

namespace apptest {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kEarlierSaveUndone = 38121;
constexpr unsigned kThisSaveUndone = 38136;

// The text of string `id` up to its first place for a path.
QString Opening(unsigned id)
{
    return LoadString(id).section(QStringLiteral("%1"), 0, 0);
}

class TrashedPhotoNamesUserPathTest : public PhotoTrashFixture {
protected:
    // A folder holding one picture of that size named BytheWater-2560x1600.jpg.
    std::string Camera(const char* folder, QSize size, QColor colour)
    {
        PhotoTrashFixture::Camera(folder, "BytheWater-2560x1600.jpg", size, colour);
        return Path(folder);
    }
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
        // It speaks of this save and names the file that stayed, not of an
        // earlier save or a mount.
        bool named = false;
        for (const QString& message : messages_.shown) {
            EXPECT_FALSE(message.startsWith(Opening(kEarlierSaveUndone))) << message.toStdString();
            named = named
                    || (message.startsWith(Opening(kThisSaveUndone))
                        && message.contains(QString::fromStdString(fs::path(refused).lexically_normal().string())));
        }
        EXPECT_TRUE(named) << messages_.shown.back().toStdString();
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
