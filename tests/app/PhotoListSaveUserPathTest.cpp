// Saving the photo list of a job made elsewhere, in the running editor: a
// job whose photos are stored under names the save into the job's own
// folder cannot carry (a tab, a line feed or a carriage return in a name, three folders below
// "Originals") saves with Bestand > Opslaan after a photo is turned and one
// deleted; and a job whose photo folder this user may not enter, or that is
// a file, opens with the word that its photo list cannot be read, and no
// save writes that list anew without its photos.

#include "JobPhotoFiles.h"
#include "PhotoSelectionDriver.h"
#include "ViewFixture.h"

#include "app/jobs/JobPhotoStep.h"
#include "common/StringTable.h"
#include "dialogs/CFLDlgSaveAsJob.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/selection/CFLFrmPhotoSelection.h"
#include "library/selection/CFLVwPhotoSelectionList.h"
#include "library/selection/PhotoListCommandState.h"
#include "library/selection/PhotoSelection.h"
#include "platform/images/ImageFileWriters.h"
#include "support/FileBytes.h"
#include "support/PermissionTests.h"
#include "widgets/FLCtrlButton.h"

#include <QDir>
#include <QImageReader>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace apptest {
namespace {

namespace fs = std::filesystem;

constexpr int kCommandOpenSelection = 32780;
constexpr int kCommandSaveAs = 32776;
constexpr unsigned kPhotoListUnreadable = 38109;
constexpr int kSaveAsPhotoListUnreadable = 38110;
constexpr int kCannotUseFolder = 20060;

// The three stored names of a photo, '\' between names.
struct StoredNames {
    std::string thumbnail;
    std::string editThumbnail;
    std::string original;
};

std::string NativeBelow(const std::string& folder, std::string stored)
{
    std::replace(stored.begin(), stored.end(), '\\', '/');
    return folder + "/" + stored;
}

// The user's photos in the job "Album": a saved job of three photos of 60 x
// 40 pixels.
class PhotoListJob : public ViewFixture {
protected:
    // The job made, its photos added and saved; the program ended. The
    // stored names of its photos, in list order.
    std::vector<StoredNames> MakeSavedJobWithPhotos()
    {
        std::vector<StoredNames> names;
        StartWithJob();
        CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
        fs::create_directories(Path("disk"));
        for (int i = 1; i <= 3; ++i) {
            const std::string path = Path("disk") + "/foto" + std::to_string(i) + ".jpg";
            QImage image(60, 40, QImage::Format_RGB32);
            image.fill(QColor(60 * i, 0, 255 - 60 * i));
            EXPECT_TRUE(platform::WriteJpegFile(path, image, 90, {}));
            EXPECT_NE(database->ImportImage(path, 0, false), nullptr);
        }
        EXPECT_TRUE(ChooseMenuItem(kCommandSave));
        for (int i = 0; i < database->GetImageCount(0); ++i) {
            const ImageInfoRecord* record = database->GetImageInfo(i, 0);
            names.push_back({record->thumbnailPath, record->editThumbnailPath, record->originalPath});
        }
        Quit();
        return names;
    }

    std::string Contents() const { return JobFolder("Album") + "/ImageContents"; }

    // The files every record of the open job names exist, and the photo
    // folder holds no photo file that no record names.
    void ExpectEveryFileNamedAndNoOther() const { apptest::ExpectEveryFileNamedAndNoOther(Contents()); }
};

class PhotoListSaveUserPathTest : public PhotoListJob {};

// A job made elsewhere names its photos in ways this program's own imports
// never do. For each way, in the photo selection window the user turns the
// first photo and deletes the second, closes, and saves with Bestand >
// Opslaan: the save succeeds, and after a restart the turn and the deletion
// are there and every photo's files are where the list says.
TEST_F(PhotoListSaveUserPathTest, PhotosStoredUnderNamesOfAnyFormSaveAfterATurnAndADeletion)
{
    struct Row {
        const char* what;
        // The stored name given to a stored name of the job's own.
        std::function<std::string(const std::string&)> rename;
        // How the list's text writes that name, when not as it is.
        std::function<std::string(const std::string&)> listed = {};
    };
    const auto insertInName = [](const char* text) {
        return [text](const std::string& stored) {
            const std::size_t name = stored.find_last_of('\\') + 1;
            return stored.substr(0, name) + "Au" + text + "tumn" + stored.substr(name);
        };
    };
    const std::vector<Row> rows{
        {"a tab in the name", insertInName("\t")},
        {"a line feed in the name", insertInName("\n")},
        // As another program writes it: every reader turns a carriage
        // return as it is into a line feed, so the list holds a reference.
        {"a carriage return in the name", insertInName("\r"), insertInName("&#13;")},
        {"a carriage return and a line feed in the name", insertInName("\r\n"), insertInName("&#13;\n")},
        {"three folders below its photo folder",
         [](const std::string& stored) {
             const std::size_t name = stored.find_last_of('\\') + 1;
             return stored.substr(0, name) + "a\\b\\c\\" + stored.substr(name);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<StoredNames> saved = MakeSavedJobWithPhotos();
        ASSERT_EQ(saved.size(), 3u);
        // The first two photos renamed on the disk and in the list, as the
        // job came from elsewhere.
        std::string list = testfiles::ReadFile(Contents() + "/imageinfo.xml");
        for (std::size_t photo = 0; photo < 2; ++photo) {
            for (const std::string& stored : {saved[photo].thumbnail, saved[photo].editThumbnail, saved[photo].original}) {
                const std::string renamed = row.rename(stored);
                fs::create_directories(fs::path(NativeBelow(Contents(), renamed)).parent_path());
                fs::rename(NativeBelow(Contents(), stored), NativeBelow(Contents(), renamed));
                const std::size_t at = list.find(">" + stored + "<");
                ASSERT_NE(at, std::string::npos) << stored;
                list.replace(at + 1, stored.size(), row.listed ? row.listed(stored) : renamed);
            }
        }
        ASSERT_TRUE(testfiles::WriteFile(Contents() + "/imageinfo.xml", list));

        ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
        ASSERT_NE(OpenJob(), nullptr);
        CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
        ASSERT_EQ(database->GetImageCount(0), 3);
        const std::string turnedId = database->GetImageInfo(0, 0)->id;
        const std::string deletedId = database->GetImageInfo(1, 0)->id;
        ASSERT_EQ(database->GetImageInfo(0, 0)->originalPath, row.rename(saved[0].original));
        InPhotoSelectionWindow([this] { return ChooseMenuItem(kCommandOpenSelection); },
                               [&](CFLFrmPhotoSelection& window) {
                                   CFLVwPhotoSelectionList& photos = *window.ListView();
                                   CFLThumbsListCtrl* shown = photos.GetListCtrl();
                                   const auto click = [shown](int at) {
                                       QTest::mouseClick(shown->viewport(), Qt::LeftButton, Qt::NoModifier,
                                                         shown->visualRect(shown->model()->index(at, 0)).center());
                                   };
                                   click(0);
                                   QTest::mouseClick(photos.Button(kRotatePhotosButton), Qt::LeftButton);
                                   click(1);
                                   questions_.answers = {UserQuestions::kOk};
                                   QTest::mouseClick(photos.Button(kDeletePhotosButton), Qt::LeftButton);
                                   ASSERT_EQ(shown->model()->rowCount(), 2);
                                   QTest::mouseClick(photos.PushButton(kClosePhotosButton), Qt::LeftButton);
                               });
        messages_.shown.clear();
        ASSERT_TRUE(ChooseMenuItem(kCommandSave));
        EXPECT_TRUE(messages_.shown.empty()) << (messages_.shown.empty() ? std::string() : messages_.shown[0].toStdString());
        EXPECT_FALSE(Controller()->IsModified());
        EXPECT_FALSE(database->IsModified());
        Quit();

        ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
        ASSERT_NE(OpenJob(), nullptr);
        database = CFLFolderTreeDB::GetInstance();
        ASSERT_EQ(database->GetImageCount(0), 2);
        EXPECT_EQ(database->GetImageInfo(0, 0)->id, turnedId);
        EXPECT_EQ(QImageReader(QString::fromStdString(database->GetOriginalPath(0, 0))).size(), QSize(40, 60))
            << "turned";
        EXPECT_NE(database->GetImageInfo(1, 0)->id, deletedId);
        ExpectEveryFileNamedAndNoOther();
        Quit();
        fs::remove_all(Jobs());
        fs::create_directories(Jobs());
    }
}

// A job made by another program names a photo "Au&#13;tumn": its files
// hold a carriage return. The user adds a group in the photo selection
// window and saves; after a restart the photo keeps its record and its files,
// and the list holds the name as a reference still (a carriage return as it
// is would be read back as a line feed).
TEST_F(PhotoListSaveUserPathTest, APhotoNamedWithACarriageReturnKeepsItsRecordAfterAGroupIsAdded)
{
    const std::vector<StoredNames> saved = MakeSavedJobWithPhotos();
    ASSERT_EQ(saved.size(), 3u);
    const auto insert = [](const std::string& stored, const char* text) {
        const std::size_t name = stored.find_last_of('\\') + 1;
        return stored.substr(0, name) + "Au" + text + "tumn" + stored.substr(name);
    };
    std::string list = testfiles::ReadFile(Contents() + "/imageinfo.xml");
    for (const std::string& stored : {saved[0].thumbnail, saved[0].editThumbnail, saved[0].original}) {
        fs::rename(NativeBelow(Contents(), stored), NativeBelow(Contents(), insert(stored, "\r")));
        const std::size_t at = list.find(">" + stored + "<");
        ASSERT_NE(at, std::string::npos) << stored;
        list.replace(at + 1, stored.size(), insert(stored, "&#13;"));
    }
    ASSERT_TRUE(testfiles::WriteFile(Contents() + "/imageinfo.xml", list));

    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
    ASSERT_EQ(database->GetImageCount(0), 3);
    const std::string id = database->GetImageInfo(0, 0)->id;
    ASSERT_EQ(database->GetImageInfo(0, 0)->originalPath, insert(saved[0].original, "\r"));
    InPhotoSelectionWindow([this] { return ChooseMenuItem(kCommandOpenSelection); },
                           [](CFLFrmPhotoSelection& window) { AddGroupNamed(window, QStringLiteral("Herfst")); });
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_FALSE(database->IsModified());
    Quit();
    const std::string written = testfiles::ReadFile(Contents() + "/imageinfo.xml");
    EXPECT_NE(written.find("Au&#13;tumn"), std::string::npos);
    EXPECT_EQ(written.find('\r'), std::string::npos);
    EXPECT_NE(testfiles::ReadFile(Contents() + "/groupinfo.xml").find("Herfst"), std::string::npos);

    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    database = CFLFolderTreeDB::GetInstance();
    ASSERT_EQ(database->GetImageCount(0), 3);
    EXPECT_EQ(database->GetImageInfo(0, 0)->id, id);
    EXPECT_EQ(database->GetImageInfo(0, 0)->originalPath, insert(saved[0].original, "\r"));
    ExpectEveryFileNamedAndNoOther();
    Quit();
}

class UnreadablePhotoFolderJob : public PhotoListJob {
protected:
    // With the saved job's photo list made unreadable by `spoil` (and made
    // whole again by `mend`): the job opens with the word that its photo
    // list cannot be read; Bestand > Opslaan offers Save as, and neither
    // writes the list anew without its photos.
    void ExpectListUnreadableAndNeverWrittenEmpty(const std::function<void()>& spoil, const std::function<void()>& mend)
    {
        const QString unreadable = LoadString(kPhotoListUnreadable);
        ASSERT_FALSE(unreadable.isEmpty());
        ASSERT_EQ(MakeSavedJobWithPhotos().size(), 3u);
        const std::string list = testfiles::ReadFile(Contents() + "/imageinfo.xml");
        const std::string elsewhere = Path("Elders");
        spoil();
        messages_.shown.clear();
        ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
        ASSERT_NE(OpenJob(), nullptr);
        // Its first line names the list that cannot be read.
        const QString cause = unreadable.section(u'\n', 0, 0);
        EXPECT_TRUE(std::any_of(messages_.shown.begin(), messages_.shown.end(),
                                [&](const QString& shown) { return shown.contains(cause); }))
            << messages_.shown.size() << " messages, none of the list";

        ASSERT_TRUE(Controller()->SetModified(true));
        // Offered Save as, the user takes it and names a new job.
        questions_.answers = {UserQuestions::kOk};
        AnswerSaveAs(elsewhere, QStringLiteral("Kopie"));
        ChooseMenuItem(kCommandSave);
        ChooseMenuItem(kCommandSaveAs);
        Quit();
        mend();

        EXPECT_EQ(testfiles::ReadFile(Contents() + "/imageinfo.xml"), list);
        const std::string copy = elsewhere + "/Kopie.JOB/ImageContents/imageinfo.xml";
        EXPECT_TRUE(!fs::exists(copy) || testfiles::ReadFile(copy) == list) << "a list without its photos";
        fs::remove_all(Jobs());
        fs::remove_all(elsewhere);
        fs::create_directories(Jobs());
    }
};

class UnreadablePhotoFolderPermissionTest : public UnreadablePhotoFolderJob {};

// As a user who may not enter the job's photo folder, or the folder of its
// originals.
TEST_F(UnreadablePhotoFolderPermissionTest, AJobWhosePhotoFolderCannotBeEnteredOpensWithItsListUnreadable)
{
    SKIP_WHEN_ROOT();
    for (const char* folder : {"", "/Originals"}) {
        SCOPED_TRACE(std::string("ImageContents") + folder);
        const std::string closed = Contents() + folder;
        ExpectListUnreadableAndNeverWrittenEmpty([&] { fs::permissions(closed, fs::perms::none); },
                                                 [&] { fs::permissions(closed, fs::perms::owner_all); });
    }
}

class UnreadablePhotoFolderTest : public UnreadablePhotoFolderJob {};

// A job whose photo folder is a file (or a link to nothing) is a job whose
// photo list cannot be read, not a job without photos; the file is left as
// it is.
TEST_F(UnreadablePhotoFolderTest, AJobWhosePhotoFolderIsNoFolderOpensWithItsListUnreadable)
{
    const std::string aside = Path("aside");
    const auto moveAside = [&] { fs::rename(Contents(), aside); };
    const auto moveBack = [&] {
        fs::remove(Contents());
        fs::rename(aside, Contents());
    };
    {
        SCOPED_TRACE("a file");
        ExpectListUnreadableAndNeverWrittenEmpty(
            [&] {
                moveAside();
                ASSERT_TRUE(testfiles::WriteFile(Contents(), "not a folder"));
            },
            [&] {
                EXPECT_EQ(testfiles::ReadFile(Contents()), "not a folder");
                moveBack();
            });
    }
    {
        SCOPED_TRACE("a link to nothing");
        ExpectListUnreadableAndNeverWrittenEmpty(
            [&] {
                moveAside();
                fs::create_directory_symlink(Path("gone"), Contents());
            },
            [&] {
                EXPECT_TRUE(fs::is_symlink(Contents()));
                EXPECT_FALSE(fs::exists(Path("gone")));
                moveBack();
            });
    }
}

// The job's photo folder is a file: the open says its photo list cannot be
// read and asks nothing about an empty group, and Bestand > Opslaan als to an
// empty folder says that the list cannot be read, not that the folder cannot
// be used, and writes nothing there.
TEST_F(UnreadablePhotoFolderTest, SaveAsOfAJobWhosePhotoListCannotBeReadSaysWhy)
{
    ASSERT_EQ(MakeSavedJobWithPhotos().size(), 3u);
    fs::rename(Contents(), Path("aside"));
    ASSERT_TRUE(testfiles::WriteFile(Contents(), "not a folder"));
    int emptyGroupAsked = 0;
    // A photo selection is there to offer, as in the program; both go with
    // the test.
    struct PhotoStepRunners {
        explicit PhotoStepRunners(int& asked)
        {
            JobPhotoStep::SetQuestionRunner([&asked](CFLDlgEmptyImageGroup&) {
                ++asked;
                return false;
            });
            SetPhotoSelectionRunner([](QWidget*) { return 0; });
        }
        ~PhotoStepRunners()
        {
            SetPhotoSelectionRunner({});
            JobPhotoStep::SetQuestionRunner({});
        }
    } runners(emptyGroupAsked);
    messages_.shown.clear();
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_TRUE(messages_.Showed(static_cast<int>(kPhotoListUnreadable)));
    EXPECT_EQ(emptyGroupAsked, 0);

    const std::string elsewhere = Path("Elders");
    ASSERT_TRUE(fs::create_directories(elsewhere));
    AnswerSaveAs(elsewhere, QStringLiteral("Kopie"));
    messages_.shown.clear();
    ChooseMenuItem(kCommandSaveAs);
    EXPECT_TRUE(messages_.Showed(kSaveAsPhotoListUnreadable));
    EXPECT_FALSE(messages_.Showed(kCannotUseFolder));
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown.front().contains(QStringLiteral("fotolijst")));
    EXPECT_TRUE(messages_.shown.front().contains(QStringLiteral("ImageContents")));
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(emptyGroupAsked, 0);
    Quit();
    EXPECT_EQ(testfiles::ReadFile(Contents()), "not a folder");
}

}  // namespace
}  // namespace apptest
