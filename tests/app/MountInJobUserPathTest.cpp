// A job that holds a mount, in the running editor: a photo turned in a
// photo folder that is another file system is not saved by moving that
// folder (Bestand > Opslaan says which folder stands in the way and every
// file stays where it was), and a step on a mount point that a save could
// not finish is named when the job is opened, or when the save that left it
// ends.

#include "PhotoSelectionDriver.h"
#include "ViewFixture.h"

#include "common/StringTable.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/selection/CFLFrmPhotoSelection.h"
#include "library/selection/CFLVwPhotoSelectionList.h"
#include "library/selection/PhotoListCommandState.h"
#include "platform/files/MountIdentity.h"
#include "platform/images/ImageFileWriters.h"
#include "storage/JobFolderStaging.h"
#include "support/FileBytes.h"
#include "support/FolderOnAnotherFileSystem.h"
#include "support/ScopedMount.h"
#include "widgets/FLCtrlButton.h"

#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace apptest {
namespace {

namespace fs = std::filesystem;

constexpr int kCommandOpenSelection = 32780;
constexpr unsigned kMountInJob = 38122;
constexpr unsigned kStepsLeftUndone = 38121;

// The names in a folder.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// The job "Album" with two photos, saved, the program ended.
class MountInJobUserPathTest : public ViewFixture {
protected:
    void MakeSavedJobWithPhotos()
    {
        StartWithJob();
        CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
        fs::create_directories(Path("disk"));
        for (int i = 1; i <= 2; ++i) {
            const std::string path = Path("disk") + "/foto" + std::to_string(i) + ".jpg";
            QImage image(60, 40, QImage::Format_RGB32);
            image.fill(QColor(90 * i, 0, 200));
            EXPECT_TRUE(platform::WriteJpegFile(path, image, 90, {}));
            EXPECT_NE(database->ImportImage(path, 0, false), nullptr);
        }
        EXPECT_TRUE(ChooseMenuItem(kCommandSave));
        Quit();
    }

    std::string Originals() const { return JobFolder("Album") + "/ImageContents/Originals"; }

    // The user turns the first photo in the photo selection window and
    // closes it.
    void TurnFirstPhoto()
    {
        InPhotoSelectionWindow([this] { return ChooseMenuItem(kCommandOpenSelection); },
                               [](CFLFrmPhotoSelection& window) {
                                   CFLVwPhotoSelectionList& photos = *window.ListView();
                                   CFLThumbsListCtrl* shown = photos.GetListCtrl();
                                   QTest::mouseClick(shown->viewport(), Qt::LeftButton, Qt::NoModifier,
                                                     shown->visualRect(shown->model()->index(0, 0)).center());
                                   QTest::mouseClick(photos.Button(kRotatePhotosButton), Qt::LeftButton);
                                   QTest::mouseClick(photos.PushButton(kClosePhotosButton), Qt::LeftButton);
                               });
    }

    // The text of string `id` up to its first place for a path.
    static QString Opening(unsigned id) { return LoadString(id).section(QStringLiteral("%1"), 0, 0); }
};

// The photo folder of the job on a file system of its own (a real tmpfs
// where the test may mount, else taken for one): the user turns a photo in
// the photo selection window and chooses Bestand > Opslaan. The save is
// refused with one message that names the folder, and the job's files, the
// photos on the mount among them, are as they were, the mount in its place.
TEST_F(MountInJobUserPathTest, ASaveThatWouldMoveAMountInTheJobNamesItAndChangesNothing)
{
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "a real tmpfs" : "taken for a mount");
        MakeSavedJobWithPhotos();
        std::unique_ptr<FolderOnAnotherFileSystem> seam;
        std::optional<ScopedMount> mount;
        if (real) {
            fs::rename(Originals(), Originals() + ".kept");
            fs::create_directory(Originals());
            mount.emplace(ScopedMount::Tmpfs(Originals()));
            if (!mount->Made())
                GTEST_SKIP() << ScopedMount::kSkipReason;
            fs::copy(Originals() + ".kept", Originals(), fs::copy_options::recursive);
            fs::remove_all(Originals() + ".kept");
        } else {
            seam = std::make_unique<FolderOnAnotherFileSystem>(Originals());
        }
        const auto job = testfiles::FolderBytes(JobFolder("Album"));

        ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
        ASSERT_NE(OpenJob(), nullptr);
        TurnFirstPhoto();
        messages_.shown.clear();
        ChooseMenuItem(kCommandSave);
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_TRUE(messages_.shown.front().startsWith(Opening(kMountInJob))) << messages_.shown.front().toStdString();
        EXPECT_TRUE(messages_.shown.front().contains(QString::fromStdString(fs::canonical(Originals()).string())));
        EXPECT_TRUE(Controller()->IsModified() || CFLFolderTreeDB::GetInstance()->IsModified());
        EXPECT_EQ(testfiles::FolderBytes(JobFolder("Album")), job);
        EXPECT_EQ(Entries(Jobs()), std::vector<std::string>{"Album.JOB"});
        EXPECT_TRUE(platform::MountIdentity::Current().IsMountPoint(Originals()));

        questions_.answers = {UserQuestions::kNo};
        Quit();
        seam.reset();
        mount.reset();
        fs::remove_all(Jobs());
        fs::create_directories(Jobs());
    }
}

// A save stopped after its record, with a page folder of the job mounted
// since: opening the job (named at the start, as a double-click on it
// does) finishes the rest of the save, leaves the mount and its files as
// they are, and says which folder it left.
TEST_F(MountInJobUserPathTest, AnOpenThatLeavesAStepOnAMountUndoneNamesIt)
{
    MakeSavedJobWithPhotos();
    const std::string page = JobFolder("Album") + "/PageContents/000.JPF";
    const auto pageFiles = testfiles::FolderBytes(page);
    const std::string update = JobFolderStaging::UpdatePathFor(JobFolder("Album"));
    ASSERT_TRUE(testfiles::WriteFile(update + "/.folimo-put/ImageContents/Originals/extra.jpg", "photo bytes"));
    ASSERT_TRUE(testfiles::WriteFile(JobFolderStaging::UpdateRecordPathFor(JobFolder("Album")),
                                     "folimo-update 1\nput ImageContents/Originals/extra.jpg\n"
                                     "drop PageContents/000.JPF\nend\n"));
    FolderOnAnotherFileSystem mount(page);

    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown.front().startsWith(Opening(kStepsLeftUndone)));
    EXPECT_TRUE(messages_.shown.front().contains(QString::fromStdString(page)));
    EXPECT_EQ(testfiles::FolderBytes(page), pageFiles);
    EXPECT_EQ(testfiles::ReadFile(Originals() + "/extra.jpg"), "photo bytes");
    EXPECT_EQ(Entries(Jobs()), std::vector<std::string>{"Album.JOB"});
}

// The job open, a save of it stopped after its record (a step failed, so
// the record stays), and a page folder it drops mounted since: the user
// turns a photo and chooses Bestand > Opslaan. The save finishes the
// stopped one first, lands, and names the folder it left as the save ends;
// the next open of the job does not name it again.
TEST_F(MountInJobUserPathTest, ASaveThatLeavesAStepOnAMountUndoneNamesItWhenItEnds)
{
    MakeSavedJobWithPhotos();
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    const std::string page = JobFolder("Album") + "/PageContents/999.JPF";
    ASSERT_TRUE(testfiles::WriteFile(page + "/pageInfo.JLX", "on the mount"));
    const std::string update = JobFolderStaging::UpdatePathFor(JobFolder("Album"));
    ASSERT_TRUE(testfiles::WriteFile(update + "/.folimo-put/ImageContents/Originals/extra.jpg", "photo bytes"));
    ASSERT_TRUE(testfiles::WriteFile(JobFolderStaging::UpdateRecordPathFor(JobFolder("Album")),
                                     "folimo-update 1\nput ImageContents/Originals/extra.jpg\n"
                                     "drop PageContents/999.JPF\nend\n"));
    FolderOnAnotherFileSystem mount(page);
    TurnFirstPhoto();
    messages_.shown.clear();
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown.front().startsWith(Opening(kStepsLeftUndone))) << messages_.shown.front().toStdString();
    EXPECT_TRUE(messages_.shown.front().contains(QString::fromStdString(page)));
    EXPECT_FALSE(Controller()->IsModified() || CFLFolderTreeDB::GetInstance()->IsModified());
    EXPECT_EQ(testfiles::ReadFile(page + "/pageInfo.JLX"), "on the mount");
    EXPECT_EQ(testfiles::ReadFile(Originals() + "/extra.jpg"), "photo bytes");
    EXPECT_EQ(Entries(Jobs()), std::vector<std::string>{"Album.JOB"});

    messages_.shown.clear();
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_TRUE(messages_.shown.empty());
}

}  // namespace
}  // namespace apptest
