// A job holding the photo "Name.jpg"; the user adds, through the photo
// selection window, a different photo whose file is named "name.JPG" (another
// camera, or a copy another program renamed) and saves with Bestand >
// Opslaan or Opslaan als, after a group was added or after the first photo
// was put in the trash (and a save of that failed). After the save and after
// a restart each photo's original holds its own source's bytes, every file a
// record names is there, and no two records name one file.
//
// A job an earlier version saved with two photos whose files differ only in
// case ("Autumn-2560x1600.jpg" and "autumn-2560x1600.jpg"): the user turns
// both, or turns one and deletes the other, and saves with Opslaan or
// Opslaan als (also onto a folder that takes both names for one file, as a
// USB stick's exFAT does, answered by a seam and on a real exFAT volume).
// Each photo keeps its own picture, turned where it was turned, also when a
// photo of the copy on the stick is put in the trash; and in a copy a file
// manager made on the stick, where the two photos share one file, a photo
// put in the trash never takes that file from the other.

#include "JobPhotoFiles.h"
#include "PhotoTrashDriver.h"

#include "common/CaseBlindNames.h"
#include "dialogs/CFLDlgSaveAsJob.h"
#include "library/database/CFLFolderTreeDB.h"
#include "support/CaseIgnoringTarget.h"
#include "support/LoopVolume.h"
#include "support/FileBytes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cstdlib>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace apptest {
namespace {

namespace fs = std::filesystem;

constexpr int kCommandSaveAs = 32776;

QByteArray Checksum(const std::string& path)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(testfiles::ReadFile(path)), QCryptographicHash::Sha256);
}

class PhotoNamesInAnotherCaseUserPathTest : public PhotoTrashFixture {
protected:
    // "Groep toevoegen" in the photo selection window, the group named
    // "Herfst".
    void AddGroup()
    {
        InPhotoSelectionWindow([this] { return ChooseMenuItem(kOpenPhotoSelection); },
                               [](CFLFrmPhotoSelection& window) { AddGroupNamed(window, QStringLiteral("Herfst")); });
    }

    // Bestand > Opslaan als, the new job "Kopie" in the folder "Elders".
    void SaveAsCopy()
    {
        const std::string elsewhere = Elsewhere();
        AnswerSaveAs(elsewhere, QStringLiteral("Kopie"));
        ASSERT_TRUE(ChooseMenuItem(kCommandSaveAs));
    }

    // "Elders" on the stick where a case mounted one, else beside the jobs.
    std::string Elsewhere() const { return stickRoot_.empty() ? Path("Elders") : stickRoot_ + "/Elders"; }

    // The program started again with that job file, as a user opens it.
    void Reopen(const std::string& jobFile)
    {
        Quit();
        ASSERT_TRUE(Start({QString::fromStdString(jobFile)}));
        ASSERT_NE(OpenJob(), nullptr);
    }

    // What a row made goes before the next row.
    void ForgetRow()
    {
        Quit();
        for (const std::string& folder : {Jobs(), Elsewhere(), Path("camera1"), Path("camera2"), Path("camera3")})
            fs::remove_all(folder);
        fs::create_directories(Jobs());
    }

    // The open job's photos: each original holds the bytes of the source of
    // its name, every file a record names is there and no other photo file,
    // and no two records name one file.
    static void ExpectEachPhotoOnItsOwnFiles(const std::string& contents,
                                             const std::map<std::string, QByteArray>& sources)
    {
        CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
        ASSERT_EQ(database->GetImageCount(0), static_cast<int>(sources.size()));
        std::set<std::string> files;
        for (int i = 0; i < database->GetImageCount(0); ++i) {
            const ImageInfoRecord* record = database->GetImageInfo(i, 0);
            const auto source = sources.find(record->displayName);
            ASSERT_NE(source, sources.end()) << record->displayName;
            EXPECT_EQ(Checksum(database->GetOriginalPath(i, 0)), source->second) << record->displayName;
            for (int kind = 0; kind < 3; ++kind) {
                std::error_code ec;
                const fs::path file = fs::canonical(database->GetImagePath(kind, i, 0), ec);
                EXPECT_FALSE(ec) << record->displayName << " kind " << kind;
                EXPECT_TRUE(files.insert(file.string()).second) << "named twice: " << file;
            }
        }
        ExpectEveryFileNamedAndNoOther(contents);
    }

    // The mounted stick's top folder, where a case mounted one.
    std::string stickRoot_;
};

// Each row: what the user does before the save, and whether the first photo
// goes to the trash (and whether a save of that fails at its original's
// rename first).
TEST_F(PhotoNamesInAnotherCaseUserPathTest, APhotoNamedAsAnotherInAnotherCaseKeepsItsOwnFiles)
{
    const struct {
        const char* what;
        bool trash;
        bool failedSave;
        bool group;
        bool saveAs;
    } rows[] = {
        {"a plain save", false, false, false, false},
        {"a save after a group was added", false, false, true, false},
        {"Opslaan als", false, false, false, true},
        {"a save after the first photo was put in the trash", true, false, false, false},
        {"a save after the first photo was put in the trash and a save of that failed", true, true, false, false},
        {"Opslaan als after the first photo was put in the trash and a save of that failed", true, true, false,
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(StartWithJob());
        const std::string first = Camera("camera1", "Name.jpg", QSize(60, 40), Qt::darkCyan);
        const std::string second = Camera("camera2", "name.JPG", QSize(80, 50), Qt::darkRed);
        std::map<std::string, QByteArray> sources{{"Name.jpg", Checksum(first)}, {"name.JPG", Checksum(second)}};
        ASSERT_NE(sources["Name.jpg"], sources["name.JPG"]);
        AddPhotosOf(Path("camera1"));
        ASSERT_TRUE(ChooseMenuItem(kCommandSave));
        ASSERT_TRUE(messages_.shown.empty()) << messages_.shown[0].toStdString();
        ASSERT_TRUE(fs::is_regular_file(Contents() + "/Originals/Name.jpg"));

        if (row.trash) {
            DeleteFirstPhoto();
            sources.erase("Name.jpg");
        }
        if (row.failedSave) {
            RefusedRename refusal("Album.JOB/ImageContents/Originals/Name.jpg");
            ASSERT_TRUE(ChooseMenuItem(kCommandSave));
            EXPECT_EQ(refusal.refusals, 1);
            EXPECT_FALSE(messages_.shown.empty()) << "the failed save says so";
            messages_.shown.clear();
        }
        AddPhotosOf(Path("camera2"));
        // Free in every case: beside the saved photo's files, or the names
        // its files are listed to drop under.
        CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
        std::set<std::string> originals;
        for (int i = 0; i < database->GetImageCount(0); ++i)
            originals.insert(database->GetImageInfo(i, 0)->originalPath);
        EXPECT_EQ(originals.count("Originals\\name(1).JPG"), 1u);
        if (row.group)
            AddGroup();
        if (row.saveAs) {
            ASSERT_NO_FATAL_FAILURE(SaveAsCopy());
        } else {
            ASSERT_TRUE(ChooseMenuItem(kCommandSave));
        }
        EXPECT_TRUE(messages_.shown.empty()) << messages_.shown[0].toStdString();
        EXPECT_FALSE(Controller()->IsModified());
        const std::string job = row.saveAs ? Elsewhere() + "/Kopie.JOB" : JobFolder("Album");
        ExpectEachPhotoOnItsOwnFiles(job + "/ImageContents", sources);

        ASSERT_NO_FATAL_FAILURE(Reopen(job + "/" + (row.saveAs ? "Kopie" : "Album") + ".JOF"));
        ExpectEachPhotoOnItsOwnFiles(job + "/ImageContents", sources);
        ForgetRow();
    }
}


// A picture whose left half and right half differ, so that a turn shows:
// after a quarter turn to the left the left half is at the bottom.
QImage TwoHalves(QColor left, QColor right)
{
    QImage image(96, 64, QImage::Format_RGB32);
    image.fill(right);
    QPainter(&image).fillRect(0, 0, 48, 64, left);
    return image;
}

// The mean difference per channel of the file's picture from `expected`
// scaled to its size; 255 when the file cannot be read or its sides are not
// the expected picture's sides in the same order.
int PictureDifference(const std::string& file, const QImage& expected)
{
    const QImage found = QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
    if (found.isNull() || (found.width() > found.height()) != (expected.width() > expected.height()))
        return 255;
    const QImage wanted = expected.scaled(found.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    long long sum = 0;
    for (int y = 0; y < found.height(); ++y) {
        for (int x = 0; x < found.width(); ++x) {
            const QRgb a = found.pixel(x, y);
            const QRgb b = wanted.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    }
    return static_cast<int>(sum / (3LL * found.width() * found.height()));
}

class TwoNamesInTwoCasesUserPathTest : public PhotoNamesInAnotherCaseUserPathTest {
protected:
    struct Photo {
        std::string name;
        QImage picture;
        bool turned = false;
    };

    // The job "Album" as an earlier version saved it: two photos, each from
    // its own camera folder, whose three files differ only in case. The
    // program has ended.
    void MakeJobWithTwoNamesInTwoCases()
    {
        ASSERT_NO_FATAL_FAILURE(StartWithJob());
        for (std::size_t at = 0; at < photos_.size(); ++at) {
            const std::string camera = Path(at == 0 ? "camera1" : "camera2");
            fs::create_directories(camera);
            ASSERT_TRUE(platform::WriteJpegFile(camera + "/" + photos_[at].name, photos_[at].picture, 95, {}));
            AddPhotosOf(camera);
        }
        ASSERT_TRUE(ChooseMenuItem(kCommandSave));
        ASSERT_TRUE(messages_.shown.empty()) << messages_.shown[0].toStdString();
        CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
        ASSERT_EQ(database->GetImageCount(0), 2);
        const ImageInfoRecord* second = database->GetImageInfo(1, 0);
        ASSERT_EQ(second->displayName, photos_[1].name);
        const std::vector<std::string> names{second->thumbnailPath, second->editThumbnailPath, second->originalPath};
        Quit();
        // This program gave the second photo a name free in every case; the
        // earlier one did not.
        std::string list = testfiles::ReadFile(Contents() + "/imageinfo.xml");
        for (const std::string& stored : names) {
            std::string earlier = stored;
            const std::size_t number = earlier.rfind("(1)");
            ASSERT_NE(number, std::string::npos) << stored;
            earlier.erase(number, 3);
            fs::rename(Native(stored), Native(earlier));
            const std::size_t at = list.find(">" + stored + "<");
            ASSERT_NE(at, std::string::npos) << stored;
            list.replace(at + 1, stored.size(), earlier);
        }
        ASSERT_TRUE(testfiles::WriteFile(Contents() + "/imageinfo.xml", list));
        ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
        ASSERT_NE(OpenJob(), nullptr);
        database = CFLFolderTreeDB::GetInstance();
        ASSERT_EQ(database->GetImageCount(0), 2);
        ASSERT_EQ(CaseBlindNames::Folded(database->GetImageInfo(0, 0)->originalPath),
                  CaseBlindNames::Folded(database->GetImageInfo(1, 0)->originalPath));
    }

    std::string Native(std::string stored) const
    {
        std::replace(stored.begin(), stored.end(), '\\', '/');
        return Contents() + "/" + stored;
    }

    // In the photo selection window: each row of `turned` clicked and turned
    // a quarter to the left, then the row `trashed` (or none: -1) clicked
    // and deleted.
    void TurnAndDelete(const std::vector<int>& turned, int trashed)
    {
        InPhotoSelectionWindow([this] { return ChooseMenuItem(kOpenPhotoSelection); },
                               [&](CFLFrmPhotoSelection& window) {
                                   CFLVwPhotoSelectionList& photos = *window.ListView();
                                   CFLThumbsListCtrl* shown = photos.GetListCtrl();
                                   const auto click = [shown](int at) {
                                       QTest::mouseClick(shown->viewport(), Qt::LeftButton, Qt::NoModifier,
                                                         shown->visualRect(shown->model()->index(at, 0)).center());
                                   };
                                   for (int row : turned) {
                                       click(row);
                                       QTest::mouseClick(photos.Button(kRotatePhotosButton), Qt::LeftButton);
                                   }
                                   if (trashed >= 0) {
                                       click(trashed);
                                       questions_.answers = {UserQuestions::kOk};
                                       QTest::mouseClick(photos.Button(kDeletePhotosButton), Qt::LeftButton);
                                   }
                                   QTest::mouseClick(photos.PushButton(kClosePhotosButton), Qt::LeftButton);
                               });
    }

    // Each photo's three files show its own picture, turned where it was
    // turned; every file a record names is there, and no file (in any case
    // when the folder takes both cases for one) is named by two records.
    void ExpectEachPictureItsOwn(const std::string& contents, const std::vector<Photo>& kept, bool oneInTwoCases)
    {
        CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
        ASSERT_EQ(database->GetImageCount(0), static_cast<int>(kept.size()));
        std::set<std::string> files;
        for (int i = 0; i < database->GetImageCount(0); ++i) {
            const ImageInfoRecord* record = database->GetImageInfo(i, 0);
            const auto photo = std::find_if(kept.begin(), kept.end(),
                                            [&](const Photo& p) { return p.name == record->displayName; });
            ASSERT_NE(photo, kept.end()) << record->displayName;
            const QImage expected =
                photo->turned ? photo->picture.transformed(QTransform().rotate(-90)) : photo->picture;
            for (int kind = 0; kind < 3; ++kind) {
                const std::string file = database->GetImagePath(kind, i, 0);
                EXPECT_LE(PictureDifference(file, expected), 12) << record->displayName << " kind " << kind;
                std::error_code ec;
                const std::string named = fs::canonical(file, ec).string();
                EXPECT_FALSE(ec) << file;
                EXPECT_TRUE(files.insert(oneInTwoCases ? CaseBlindNames::Folded(named) : named).second)
                    << "named twice: " << file;
            }
        }
        ExpectEveryFileNamedAndNoOther(contents, oneInTwoCases);
    }

    // The open job's record of the photo whose source file had that name.
    static const ImageInfoRecord* RecordOf(const std::string& name)
    {
        CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
        for (int i = 0; i < database->GetImageCount(0); ++i) {
            if (database->GetImageInfo(i, 0)->displayName == name)
                return database->GetImageInfo(i, 0);
        }
        ADD_FAILURE() << "no photo " << name;
        static const ImageInfoRecord none(false);
        return &none;
    }

    std::vector<Photo> photos_{{"Autumn-2560x1600.jpg", TwoHalves(Qt::darkGreen, Qt::yellow)},
                               {"autumn-2560x1600.jpg", TwoHalves(Qt::darkBlue, Qt::red)}};
};

// Each row: the rows turned, the row deleted (-1: none), and how the job is
// saved.
TEST_F(TwoNamesInTwoCasesUserPathTest, EachOfTwoPhotosNamedInTwoCasesKeepsItsOwnPicture)
{
    enum class Save { kSave, kSaveAs, kSaveAsOntoAFolderThatIgnoresCase };
    const struct {
        const char* what;
        std::vector<int> turned;
        int trashed;
        Save save;
    } rows[] = {
        {"both turned, then Opslaan", {0, 1}, -1, Save::kSave},
        {"both turned, then Opslaan als", {0, 1}, -1, Save::kSaveAs},
        {"both turned, then Opslaan als onto a folder that ignores case", {0, 1}, -1,
         Save::kSaveAsOntoAFolderThatIgnoresCase},
        {"the first turned, the second deleted, then Opslaan", {0}, 1, Save::kSave},
        {"the second turned, the first deleted, then Opslaan", {1}, 0, Save::kSave},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(MakeJobWithTwoNamesInTwoCases());
        TurnAndDelete(row.turned, row.trashed);
        std::vector<Photo> kept;
        for (std::size_t at = 0; at < photos_.size(); ++at) {
            if (static_cast<int>(at) == row.trashed)
                continue;
            Photo photo = photos_[at];
            photo.turned = std::find(row.turned.begin(), row.turned.end(), static_cast<int>(at)) != row.turned.end();
            kept.push_back(photo);
        }
        const bool saveAs = row.save != Save::kSave;
        const bool ignoresCase = row.save == Save::kSaveAsOntoAFolderThatIgnoresCase;
        {
            std::optional<CaseIgnoringTarget> target;
            if (ignoresCase)
                target.emplace();
            if (saveAs) {
                ASSERT_NO_FATAL_FAILURE(SaveAsCopy());
            } else {
                ASSERT_TRUE(ChooseMenuItem(kCommandSave));
            }
        }
        EXPECT_TRUE(messages_.shown.empty()) << messages_.shown[0].toStdString();
        EXPECT_FALSE(Controller()->IsModified());
        const std::string job = saveAs ? Elsewhere() + "/Kopie.JOB" : JobFolder("Album");
        ExpectEachPictureItsOwn(job + "/ImageContents", kept, ignoresCase);

        ASSERT_NO_FATAL_FAILURE(Reopen(job + "/" + (saveAs ? "Kopie" : "Album") + ".JOF"));
        ExpectEachPictureItsOwn(job + "/ImageContents", kept, ignoresCase);
        if (ignoresCase) {
            // The later photo's record names its new file.
            EXPECT_EQ(RecordOf(photos_[1].name)->originalPath, "Originals\\autumn-2560x1600(1).jpg");
        }
        ForgetRow();
    }
}

// The same job saved onto a real exFAT volume, as a USB stick brings one:
// the volume takes two names differing only in case for one file, and its
// FUSE driver gives the two spellings two inode numbers.
class TwoNamesInTwoCasesOnAStickUserPathTest : public TwoNamesInTwoCasesUserPathTest {
protected:
    // Skips the case where no such volume can be made.
    void MountStick()
    {
        stick_.emplace(LoopVolume::Format::kExfat);
        if (!stick_->Unusable().empty())
            GTEST_SKIP() << stick_->Unusable();
        stickRoot_ = stick_->Root();
    }

    // A picture of its own for a third photo, whose file is named as the
    // copy's free name for the second would be.
    void AddThirdPhoto(const Photo& third)
    {
        const std::string camera = Path("camera3");
        fs::create_directories(camera);
        ASSERT_TRUE(platform::WriteJpegFile(camera + "/" + third.name, third.picture, 95, {}));
        AddPhotosOf(camera);
        ASSERT_EQ(RecordOf(third.name)->originalPath, "Originals\\" + third.name);
    }

    std::optional<LoopVolume> stick_;
};

// Each row: the rows turned and whether a third photo is added before
// Opslaan als onto the stick, then the row put in the trash in the copy there
// (-1: none) and Opslaan. The later photo takes a name free in every case.
TEST_F(TwoNamesInTwoCasesOnAStickUserPathTest, EachOfTwoPhotosNamedInTwoCasesKeepsItsOwnPictureOnAStick)
{
    ASSERT_NO_FATAL_FAILURE(MountStick());
    if (IsSkipped())
        return;
    const Photo third{"autumn-2560x1600(1).jpg", TwoHalves(Qt::darkMagenta, Qt::cyan)};
    const struct {
        const char* what;
        std::vector<int> turned;
        bool third;
        int trashedInCopy;
        const char* secondsOriginal;
    } rows[] = {
        {"Opslaan als", {}, false, -1, "Originals\\autumn-2560x1600(1).jpg"},
        {"the second turned, then Opslaan als", {1}, false, -1, "Originals\\autumn-2560x1600(1).jpg"},
        {"a third photo named as the free name, then Opslaan als", {}, true, -1,
         "Originals\\autumn-2560x1600(2).jpg"},
        {"Opslaan als, then the first put in the trash in the copy and Opslaan", {}, false, 0,
         "Originals\\autumn-2560x1600(1).jpg"},
        {"Opslaan als, then the second put in the trash in the copy and Opslaan", {}, false, 1,
         "Originals\\autumn-2560x1600(1).jpg"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(MakeJobWithTwoNamesInTwoCases());
        std::vector<Photo> kept = photos_;
        if (row.third) {
            ASSERT_NO_FATAL_FAILURE(AddThirdPhoto(third));
            kept.push_back(third);
        }
        if (!row.turned.empty())
            TurnAndDelete(row.turned, -1);
        for (int turned : row.turned)
            kept[static_cast<std::size_t>(turned)].turned = true;
        ASSERT_NO_FATAL_FAILURE(SaveAsCopy());
        EXPECT_TRUE(messages_.shown.empty()) << messages_.shown[0].toStdString();
        EXPECT_FALSE(Controller()->IsModified());
        const std::string copy = Elsewhere() + "/Kopie.JOB";
        ExpectEachPictureItsOwn(copy + "/ImageContents", kept, true);
        EXPECT_EQ(RecordOf(photos_[1].name)->originalPath, row.secondsOriginal);

        if (row.trashedInCopy >= 0) {
            TurnAndDelete({}, row.trashedInCopy);
            kept.erase(kept.begin() + row.trashedInCopy);
            ASSERT_TRUE(ChooseMenuItem(kCommandSave));
            EXPECT_TRUE(messages_.shown.empty()) << messages_.shown[0].toStdString();
            ExpectEachPictureItsOwn(copy + "/ImageContents", kept, true);
        }
        ASSERT_NO_FATAL_FAILURE(Reopen(copy + "/Kopie.JOF"));
        ExpectEachPictureItsOwn(copy + "/ImageContents", kept, true);
        ForgetRow();
    }
}

// The job copied onto the stick by a file manager: the two photos' files in
// two cases became one file there, holding the later photo's picture. Either
// photo put in the trash and the job saved, the other keeps that file, after
// a restart too.
TEST_F(TwoNamesInTwoCasesOnAStickUserPathTest, APhotoTrashedOnAStickNeverTakesTheFileTheOtherNames)
{
    ASSERT_NO_FATAL_FAILURE(MountStick());
    if (IsSkipped())
        return;
    for (const int trashed : {0, 1}) {
        SCOPED_TRACE(trashed == 0 ? "the first photo trashed" : "the second photo trashed");
        ASSERT_NO_FATAL_FAILURE(MakeJobWithTwoNamesInTwoCases());
        Quit();
        const std::string copy = Elsewhere() + "/Album.JOB";
        fs::create_directories(Elsewhere());
        fs::copy(JobFolder("Album"), copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        for (const auto& entry : fs::recursive_directory_iterator(Contents())) {
            if (entry.is_regular_file() && entry.path().filename().string().rfind("autumn-", 0) == 0)
                fs::copy_file(entry.path(), copy / fs::relative(entry.path(), JobFolder("Album")),
                              fs::copy_options::overwrite_existing);
        }
        // What the merge lost is no save's doing: the first photo's record
        // shows the later picture from the start.
        const Photo kept = trashed == 0 ? photos_[1] : Photo{photos_[0].name, photos_[1].picture};
        ASSERT_NO_FATAL_FAILURE(Reopen(copy + "/Album.JOF"));
        ASSERT_EQ(CFLFolderTreeDB::GetInstance()->GetImageCount(0), 2);

        TurnAndDelete({}, trashed);
        ASSERT_TRUE(ChooseMenuItem(kCommandSave));
        EXPECT_TRUE(messages_.shown.empty()) << messages_.shown[0].toStdString();
        ExpectEachPictureItsOwn(copy + "/ImageContents", {kept}, true);
        ASSERT_NO_FATAL_FAILURE(Reopen(copy + "/Album.JOF"));
        ExpectEachPictureItsOwn(copy + "/ImageContents", {kept}, true);
        ForgetRow();
    }
}

}  // namespace
}  // namespace apptest
