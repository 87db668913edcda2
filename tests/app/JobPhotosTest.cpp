// The photos of a job through the whole program: imported, grouped,
// rotated and trashed, saved with the job, and back with their frames when
// the editor opens the job again.

#include "ViewFixture.h"

#include "library/database/CFLFolderTreeDB.h"
#include "platform/images/ImageFileWriters.h"

#include <filesystem>
#include <map>
#include <string>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Left, top, right and bottom: a square of 12000 by 12000, so the square photo placed in it keeps
// its halves at equal height.
constexpr FlRect kFrameRect{3000, 4000, 15000, 16000};

// The lower half starts at height / 2: with a height of 20, rows 0 to 9 are `top` and 10 to 19
// `bottom`. An odd height gives `bottom` the extra row.
QImage HalvesImage(int width, int height, QRgb top, QRgb bottom)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(top));
    for (int y = height / 2; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, bottom);
    }
    return image;
}

class JobPhotosTest : public ViewFixture {
protected:
    // Writes a photo, green above blue, outside the job's folder, so that the test can tell the
    // user's file from the job's copy.
    std::string Photo(const char* name, int width, int height)
    {
        fs::create_directories(Path("photos"));
        const std::string path = Path("photos") + "/" + name;
        EXPECT_TRUE(platform::WriteJpegFile(path, HalvesImage(width, height, kGreen, kBlue), 95, {}));
        return path;
    }

    static CFLFolderTreeDB* Database() { return CFLFolderTreeDB::GetInstance(); }

    // Keyed by name, so of two groups with the same name only the count of the higher id would
    // remain.
    static std::map<std::string, int> GroupSizes()
    {
        std::map<int, GroupRecord*> groups;
        Database()->GetGroups(&groups);
        std::map<std::string, int> sizes;
        for (const auto& [id, group] : groups)
            sizes[group->name] = Database()->GetImageCount(id);
        return sizes;
    }
};

TEST_F(JobPhotosTest, PhotosAreSavedWithTheJobAndDrawnInTheirFramesWhenItOpensAgain)
{
    StartWithJob();
    CFLFolderTreeDB* db = Database();
    ASSERT_NE(db, nullptr);
    const int beach = db->AddGroup("Strand");
    ASSERT_GT(beach, 2);
    const int hills = beach + 1;
    ASSERT_EQ(db->GetGroupStore().CreateGroup(hills, "Bergen"), hills);

    const std::string trashedSource = Photo("weg.jpg", 40, 40);
    const std::string turnedSource = Photo("draai.jpg", 40, 20);
    const std::string movedSource = Photo("verhuisd.jpg", 60, 60);
    // The last argument decides what becomes of the source: after the save the file imported with
    // true is gone, those with false are still there.
    ImageInfoRecord* trashed = db->ImportImage(trashedSource, beach, false);
    ImageInfoRecord* turned = db->ImportImage(turnedSource, hills, false);
    ImageInfoRecord* moved = db->ImportImage(movedSource, beach, true);
    ASSERT_TRUE(trashed && turned && moved) << db->GetLastError();
    // Copied out of the record now, because the frame is built from it after another photo has
    // been deleted.
    const std::string movedId = moved->id;
    const std::string turnedOriginal = turned->originalPath;
    const fs::path work = db->GetWorkImageContentsFolder();
    const fs::path trashedThumbnail = work / "Thumbnails" / "weg.jpg";
    ASSERT_TRUE(fs::exists(trashedThumbnail));

    // Positions follow the import: 0 is weg.jpg, 1 draai.jpg, 2 verhuisd.jpg. The rotation comes
    // before the deletion, which moves draai.jpg up to 0, where it is looked for after the
    // restart.
    ASSERT_TRUE(db->RotateImage(1, 0, 90, 0));
    // As the photo selection does when it closes.
    ASSERT_TRUE(db->ApplyPendingRotations());
    ASSERT_TRUE(db->DeleteImage(0));

    auto frame = std::make_unique<CFLTrackerPhotoFrame>(kFrameRect.left, kFrameRect.top, kFrameRect.right,
                                                        kFrameRect.bottom);
    frame->SetItem(std::make_unique<CFLItemPhoto>(nullptr, movedId.c_str()));
    Place(std::move(frame));
    ASSERT_TRUE(CFLJobController::GetExistingInstance()->SetModified(true));
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_FALSE(fs::exists(movedSource)) << "the save has landed";
    EXPECT_TRUE(fs::exists(turnedSource));
    EXPECT_TRUE(fs::exists(trashedSource)) << "an imported copy was trashed, not the user's photo";
    EXPECT_FALSE(fs::exists(trashedThumbnail));
    EXPECT_FALSE(fs::exists(JobFolder("Album") + "/ImageContents/Originals/weg.jpg"));
    Quit();

    // The editor started on the job from the command line.
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    // The program was started anew, so the pointer from the first run is not used again.
    db = Database();
    ASSERT_EQ(db->GetImageCount(0), 2);
    EXPECT_EQ(GroupSizes(), (std::map<std::string, int>{{"Tree", 0}, {"Trash", 0}, {"Strand", 1}, {"Bergen", 1}}));
    // No turn is left to apply: the file itself went from 40 by 20 to 20 by 40.
    EXPECT_EQ(db->GetRotation(0, 0), 0);
    const QImage original(QString::fromStdString(db->GetOriginalPath(0, 0)));
    EXPECT_EQ(original.size(), QSize(20, 40)) << "the turn was applied";

    SetViewSize(kViewSize);
    View()->RepaintWholePage();
    const QImage shown = Surface();
    const QRect photo = PageRectOnScreen(kFrameRect);
    // A quarter and three quarters down stay clear of the colour edge in the middle; the tolerance
    // of 30 allows for JPEG and scaling.
    EXPECT_TRUE(ColourNear(At(shown, {photo.center().x(), photo.y() + photo.height() / 4}), kGreen, 30));
    EXPECT_TRUE(ColourNear(At(shown, {photo.center().x(), photo.y() + photo.height() * 3 / 4}), kBlue, 30));
}

}  // namespace
}  // namespace apptest
