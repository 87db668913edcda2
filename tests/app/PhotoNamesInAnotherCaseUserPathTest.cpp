// A job holding the photo "Name.jpg"; the user adds, through the photo
// selection window, a different photo whose file is named "name.JPG" (another
// camera, or a copy another program renamed) and saves with Bestand >
// Opslaan or Opslaan als, after a group was added or after the first photo
// was put in the trash (and a save of that failed). After the save and after
// a restart each photo's original holds its own source's bytes, every file a
// record names is there, and no two records name one file.

#include "JobPhotoFiles.h"
#include "PhotoTrashDriver.h"

#include "dialogs/CFLDlgSaveAsJob.h"
#include "library/database/CFLFolderTreeDB.h"
#include "support/FileBytes.h"

#include <QCryptographicHash>
#include <QDir>

#include <filesystem>
#include <map>
#include <set>
#include <string>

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

    std::string Elsewhere() const { return Path("Elders"); }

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
        Quit();

        ASSERT_TRUE(Start({QString::fromStdString(job + "/" + (row.saveAs ? "Kopie" : "Album") + ".JOF")}));
        ASSERT_NE(OpenJob(), nullptr);
        ExpectEachPhotoOnItsOwnFiles(job + "/ImageContents", sources);
        Quit();
        fs::remove_all(Jobs());
        fs::remove_all(Elsewhere());
        fs::remove_all(Path("camera1"));
        fs::remove_all(Path("camera2"));
        fs::create_directories(Jobs());
    }
}

}  // namespace
}  // namespace apptest
