// What a recovery keeps beside a job stays in sight and opens, in the
// running editor: each kept album is a job of the job window under a name
// that says why it is there, and opens with its pages and photos, saves into
// its own folder, shows Informatie and is renamed or deleted there like any
// job, though its job file is still named after the job it was kept from.
// Albums an earlier version kept under names the window does not list are
// given listed names at the next open of their job; an open of a job folder
// without a job file names the albums kept beside it; a job listed from
// where a save moved it aside is put back by Informatie.

#include "JobPhotoFiles.h"
#include "RecoveryUserPathFixture.h"

#include "common/StringTable.h"
#include "library/browsers/CFLJobThumbList.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/selection/CFLFrmSelectJob.h"
#include "library/selection/CFLVwSelectJobList.h"
#include "platform/images/ImageFileWriters.h"
#include "storage/JobFolderStaging.h"
#include "storage/KeptAlbumNames.h"
#include "support/FileBytes.h"
#include "support/ScopedMount.h"
#include "support/WhenWindowShows.h"
#include "widgets/ChangeInfoDialog.h"

#include <QAction>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace apptest {
namespace {

namespace fs = std::filesystem;
using Kind = KeptAlbumNames::Kind;
using testfiles::FolderBytes;

constexpr unsigned kJobPutBack = 38132;
constexpr unsigned kDeleteIsMountPoint = 38142;
constexpr unsigned kNoJobFileInFolder = 38004;
constexpr unsigned kKeptAlbumsBesideJob = 38170;
constexpr int kCannotMoveAside = 61712;

class KeptAlbumsUserPathTest : public RecoveryUserPathFixture {
protected:
    // A photo of its own colour on the disk, outside every job.
    std::string Photo(int number)
    {
        const std::string path = Path("disk") + "/foto" + std::to_string(number) + ".jpg";
        fs::create_directories(Path("disk"));
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(QColor(40 * number, 90, 255 - 40 * number));
        EXPECT_TRUE(platform::WriteJpegFile(path, image, 90, {}));
        return path;
    }

    // Nieuwe taak "Vlieger" of two pages with two photos, saved; the
    // program ended.
    void MakeVlieger()
    {
        ASSERT_TRUE(Start());
        AnswerNewJob(QStringLiteral("Vlieger"), true, 2, store_);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        for (int number : {1, 2})
            ASSERT_NE(CFLFolderTreeDB::GetInstance()->ImportImage(Photo(number), 0, false), nullptr);
        ASSERT_TRUE(ChooseMenuItem(kCommandSave));
        Quit();
    }

    // The open job is the album in `folder`, named `name`, with its two
    // pages and `photos` photos, every photo's files there.
    static void ExpectOpen(const std::string& folder, const std::string& name, int photos)
    {
        ASSERT_NE(OpenJob(), nullptr);
        EXPECT_STREQ(OpenJob()->GetJobName(), name.c_str());
        EXPECT_STREQ(OpenJob()->GetJobFolder(), folder.c_str());
        EXPECT_EQ(OpenJob()->GetPageCount(), 2);
        EXPECT_EQ(CFLFolderTreeDB::GetInstance()->GetImageCount(0), photos);
        ExpectEveryFileNamedAndNoOther(folder + "/ImageContents");
    }

    // The job files in the folder, by name.
    static std::set<std::string> JobFiles(const std::string& folder)
    {
        std::set<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".JOF")
                files.insert(entry.path().filename().string());
        }
        return files;
    }

    // The entries of the job store, by name.
    std::set<std::string> StoreEntries() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(store_))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Informatie for the selected row: the dialog opens with `name`, the
    // user types `newName` (when given) and a comment, and presses OK.
    static void ChangeInformation(CFLFrmSelectJob& window, const std::string& name, const std::string& newName)
    {
        bool shown = false;
        window.SetInfoDialogRunner([&](ChangeInfoDialog& dialog) {
            shown = true;
            EXPECT_EQ(dialog.findChildren<QLineEdit*>().value(0)->text().toStdString(), name);
            if (!newName.empty())
                dialog.SetName(QString::fromStdString(newName));
            dialog.SetComment(QStringLiteral("teruggevonden"));
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        });
        FromContextMenu(window, CFLFrmSelectJob::kCommandInformation);
        EXPECT_TRUE(shown);
        window.SetInfoDialogRunner({});
    }
};

// A copy of Vlieger put back in its place beside both folders of a save
// killed between its renames, and beside the job a killed Nieuwe taak was
// replacing: the open keeps all three. Each is then listed, opened with its
// pages and photos, given a photo and saved, shown with Informatie (one
// renamed there) and deleted, from the job window; its job file, named
// Vlieger.JOF inside, is the one every step uses.
TEST_F(KeptAlbumsUserPathTest, EachKeptAlbumIsListedOpensSavesShowsInformatieAndIsDeleted)
{
    MakeVlieger();
    const std::string job = Folder("Vlieger");
    fs::copy(job, Path("backup.JOB"), fs::copy_options::recursive);
    fs::copy(job, JobFolderStaging::StagingPathFor(job), fs::copy_options::recursive);
    ASSERT_TRUE(testfiles::WriteFile(JobFolderStaging::StagingPathFor(job) + "/PageContents/added.txt", "new"));
    fs::rename(job, JobFolderStaging::MovedAsidePathFor(job));
    fs::copy(Path("backup.JOB"), job, fs::copy_options::recursive);
    fs::copy(Path("backup.JOB"), JobFolderStaging::ReplacedPathFor(job), fs::copy_options::recursive);

    ASSERT_TRUE(Start());
    OpenInJobWindow("Vlieger");
    ExpectOpen(job, "Vlieger", 2);
    for (Kind kind : {Kind::kOld, Kind::kNew, Kind::kReplaced}) {
        const std::string kept = KeptAlbumNames::PathFor(job, kind, 1);
        EXPECT_NE(AllShown().find(kept), std::string::npos) << kept << " not named in:\n" << AllShown();
    }
    EXPECT_EQ(StoreEntries(), (std::set<std::string>{"Vlieger.JOB", "Vlieger (bewaard, vorige opslag).JOB",
                                                     "Vlieger (bewaard, onderbroken opslag).JOB",
                                                     "Vlieger (bewaard, vervangen taak).JOB"}));
    const auto vlieger = FolderBytes(job);

    const struct {
        Kind kind;
        const char* renamedTo;
    } rows[] = {{Kind::kReplaced, nullptr}, {Kind::kOld, "Vlieger hersteld"}, {Kind::kNew, nullptr}};
    int photo = 3;
    for (const auto& row : rows) {
        const std::string kept = KeptAlbumNames::PathFor(job, row.kind, 1);
        const std::string name = fs::path(kept).stem().string();
        SCOPED_TRACE(name);
        messages_.shown.clear();

        OpenInJobWindow(name);
        ExpectOpen(kept, name, 2);
        ASSERT_NE(CFLFolderTreeDB::GetInstance()->ImportImage(Photo(photo++), 0, false), nullptr);
        ASSERT_TRUE(ChooseMenuItem(kCommandSave));
        EXPECT_EQ(JobFiles(kept), std::set<std::string>{"Vlieger.JOF"});
        EXPECT_EQ(FolderBytes(job), vlieger);
        EXPECT_TRUE(messages_.shown.empty()) << AllShown();

        // Vlieger open again, so that the album is not the open job.
        OpenInJobWindow("Vlieger");
        ExpectOpen(job, "Vlieger", 2);
        const std::string newName = row.renamedTo ? row.renamedTo : std::string();
        const std::string listed = row.renamedTo ? newName : name;
        const std::string folder = Folder(listed);
        InJobWindow(name, [&](CFLFrmSelectJob& window) {
            ChangeInformation(window, name, newName);
            EXPECT_NE(RowOf(window, QString::fromStdString(listed)), -1);
            window.ListView()->OnCancel();
        });
        EXPECT_EQ(JobFiles(folder), std::set<std::string>{listed + ".JOF"});
        EXPECT_EQ(fs::exists(kept), !row.renamedTo);

        OpenInJobWindow(listed);
        ExpectOpen(folder, listed, 3);
        ASSERT_NE(OpenJob()->GetComment(), nullptr);
        EXPECT_STREQ(OpenJob()->GetComment(), "teruggevonden");
        const auto album = FolderBytes(folder);

        OpenInJobWindow("Vlieger");
        InJobWindow(listed, [&](CFLFrmSelectJob& window) {
            questions_.answers = {UserQuestions::kOk};
            FromContextMenu(window, CFLFrmSelectJob::kCommandDelete);
            EXPECT_EQ(RowOf(window, QString::fromStdString(listed)), -1);
            window.ListView()->OnCancel();
        });
        EXPECT_FALSE(fs::exists(folder));
        EXPECT_EQ(FolderBytes(InTrash(listed + ".JOB")), album);
        EXPECT_EQ(FolderBytes(job), vlieger);
        EXPECT_TRUE(messages_.shown.empty()) << AllShown();
    }
    EXPECT_EQ(StoreEntries(), std::set<std::string>{"Vlieger.JOB"});
}

// Two albums an earlier version kept beside Vlieger under names the job
// window does not list: the next open gives each its listed name and names
// it, and each then opens from the job window with its pages and photos.
TEST_F(KeptAlbumsUserPathTest, AlbumsAnEarlierVersionKeptAreGivenListedNamesAtTheNextOpen)
{
    MakeVlieger();
    const std::string job = Folder("Vlieger");
    fs::copy(job, job + ".kept-old", fs::copy_options::recursive);
    fs::copy(job, job + ".kept-replaced-2", fs::copy_options::recursive);
    const auto saved = FolderBytes(job);

    ASSERT_TRUE(Start());
    OpenInJobWindow("Vlieger");
    ExpectOpen(job, "Vlieger", 2);
    const std::string old = KeptAlbumNames::PathFor(job, Kind::kOld, 1);
    const std::string replaced = KeptAlbumNames::PathFor(job, Kind::kReplaced, 1);
    EXPECT_EQ(StoreEntries(), (std::set<std::string>{"Vlieger.JOB", "Vlieger (bewaard, vorige opslag).JOB",
                                                     "Vlieger (bewaard, vervangen taak).JOB"}));
    for (const std::string& kept : {old, replaced}) {
        EXPECT_EQ(FolderBytes(kept), saved) << kept;
        EXPECT_NE(AllShown().find(kept), std::string::npos) << kept << " not named in:\n" << AllShown();
    }
    for (const std::string& kept : {old, replaced}) {
        const std::string name = fs::path(kept).stem().string();
        OpenInJobWindow(name);
        ExpectOpen(kept, name, 2);
    }
}

// Vlieger's folder holds no job file: a crash left the job moved aside
// beside it. Opened from the recent-job list, the open says the folder has
// no job file and names the album it kept beside it, which the job window
// then lists and opens.
TEST_F(KeptAlbumsUserPathTest, AnOpenOfAJobFolderWithoutAJobFileNamesTheAlbumsKeptBesideIt)
{
    MakeVlieger();
    const std::string job = Folder("Vlieger");
    const auto saved = FolderBytes(job);
    fs::rename(job, JobFolderStaging::MovedAsidePathFor(job));
    ASSERT_TRUE(testfiles::WriteFile(job + "/notes.txt", "no job here"));

    ASSERT_TRUE(Start());
    Frame()->AddToRecentFileList(QString::fromStdString(File("Vlieger")));
    ASSERT_TRUE(ChooseMenuItem(kCommandFirstRecentJob));
    const std::string kept = KeptAlbumNames::PathFor(job, Kind::kOld, 1);
    EXPECT_EQ(FolderBytes(kept), saved);
    ASSERT_EQ(messages_.shown.size(), 1u) << AllShown();
    const QString message = messages_.shown[0];
    EXPECT_TRUE(message.contains(LoadString(kNoJobFileInFolder))) << message.toStdString();
    EXPECT_TRUE(message.contains(Opening(kKeptAlbumsBesideJob))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromStdString(kept))) << message.toStdString();

    OpenInJobWindow("Vlieger (bewaard, vorige opslag)");
    ExpectOpen(kept, "Vlieger (bewaard, vorige opslag)", 2);
}

// A job the list shows from where a killed save moved it aside: Informatie
// is offered, puts the job back first and says so, and writes the comment
// into the job put back.
TEST_F(KeptAlbumsUserPathTest, InformatieOnAJobListedFromWhereASaveMovedItAsidePutsItBackFirst)
{
    MakeVlieger();
    const std::string job = Folder("Vlieger");
    fs::rename(job, JobFolderStaging::MovedAsidePathFor(job));

    ASSERT_TRUE(Start());
    InJobWindow("Vlieger", [&](CFLFrmSelectJob& window) {
        EXPECT_TRUE(window.IsCommandEnabled(CFLFrmSelectJob::kCommandInformation));
        ChangeInformation(window, "Vlieger", {});
        window.ListView()->OnCancel();
    });
    EXPECT_FALSE(fs::exists(JobFolderStaging::MovedAsidePathFor(job)));
    EXPECT_EQ(JobFiles(job), std::set<std::string>{"Vlieger.JOF"});
    ASSERT_EQ(messages_.shown.size(), 1u) << AllShown();
    EXPECT_TRUE(messages_.shown[0].startsWith(Opening(kJobPutBack))) << AllShown();

    OpenInJobWindow("Vlieger");
    ExpectOpen(job, "Vlieger", 2);
    ASSERT_NE(OpenJob()->GetComment(), nullptr);
    EXPECT_STREQ(OpenJob()->GetComment(), "teruggevonden");
}

// Nieuwe taak over a job whose folder is a file system of its own (a real
// tmpfs): nothing changes, and the message says the folder is a mount
// point, as the delete of that job says, not that a program holds it.
TEST_F(KeptAlbumsUserPathTest, ANewJobOverAJobFolderThatIsAMountPointSaysSoAsItsDeleteDoes)
{
    MakeVlieger();
    const std::string job = Folder("Vlieger");
    fs::rename(job, Path("vlieger-files"));
    fs::create_directories(job);
    ScopedMount mount = ScopedMount::Tmpfs(job);
    if (!mount.Made())
        GTEST_SKIP() << ScopedMount::kSkipReason;
    fs::copy(Path("vlieger-files"), job, fs::copy_options::recursive);
    const auto before = FolderBytes(job);

    ASSERT_TRUE(Start());
    questions_.answers = {UserQuestions::kOk};
    AnswerNewJob(QStringLiteral("Vlieger"), true, 1, store_);
    ChooseMenuItem(kCommandNewJob);
    EXPECT_EQ(FolderBytes(job), before);
    EXPECT_FALSE(messages_.Showed(kCannotMoveAside)) << AllShown();
    ASSERT_EQ(messages_.shown.size(), 1u) << AllShown();
    EXPECT_TRUE(messages_.shown[0].startsWith(Opening(kDeleteIsMountPoint))) << AllShown();
    EXPECT_TRUE(messages_.shown[0].contains(QString::fromStdString(job))) << AllShown();
    EXPECT_EQ(StoreEntries(), std::set<std::string>{"Vlieger.JOB"});
}

}  // namespace
}  // namespace apptest
