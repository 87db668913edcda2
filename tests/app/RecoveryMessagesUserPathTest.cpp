// What the user is told of the mends around a job, in the running editor,
// in the words of what happened: Nieuwe taak over a place where a crashed
// save left the job as last saved says the new job was made there (not
// that a folder there was opened); an open names a folder it could not
// remove once; and an open of a job that lies aside and cannot be put back
// says so and where it lies, as the job window's delete does.

#include "RecoveryUserPathFixture.h"

#include "storage/JobFolderStaging.h"
#include "storage/SaveMarks.h"
#include "support/FileBytes.h"
#include "support/FolderOnAnotherFileSystem.h"
#include "support/LoopVolume.h"
#include "support/ScopedMount.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace apptest {
namespace {

namespace fs = std::filesystem;
using testfiles::FolderBytes;

constexpr unsigned kPathMissing = 20010;
constexpr unsigned kCannotOpenJob = 38001;
constexpr unsigned kLeftoverFolders = 38007;
constexpr unsigned kSaveFoldersKept = 38133;
constexpr unsigned kRetiredCopiesKept = 38137;
constexpr unsigned kMovedAsideNotPutBack = 38145;
constexpr unsigned kSaveFoldersKeptBesideNewJob = 38161;
constexpr unsigned kSaveFoldersKeptNoNewJob = 38163;

class RecoveryMessagesUserPathTest : public RecoveryUserPathFixture {};

// Nieuwe taak "Vlieger" where a crashed save left the job as last saved
// aside: with nothing in the job's place, and with a copy of the job put
// there by hand, which the user agrees to replace. The new job is made and
// opened, the job as last saved is kept beside it, and the message says
// that the new job was made in that place, once.
TEST_F(RecoveryMessagesUserPathTest, ANewJobMadeWhereASaveLeftTheJobAsideSaysItWasMadeThere)
{
    SaveJobAndQuit("Vlieger", 2);
    const std::string job = Folder("Vlieger");
    const std::string aside = JobFolderStaging::MovedAsidePathFor(job);
    for (const bool copyInPlace : {false, true}) {
        SCOPED_TRACE(copyInPlace ? "a copy in the job's place" : "nothing in the job's place");
        if (copyInPlace)
            fs::copy(job, Path("copy.JOB"), fs::copy_options::recursive);
        const auto lastSaved = FolderBytes(job);
        fs::rename(job, aside);
        ASSERT_TRUE(SaveMarks::MarkOldFolder(aside, SaveMarks::NewToken()));
        if (copyInPlace)
            fs::rename(Path("copy.JOB"), job);

        ASSERT_TRUE(Start());
        messages_.shown.clear();
        if (copyInPlace)
            questions_.answers = {UserQuestions::kOk};
        AnswerNewJob(QStringLiteral("Vlieger"), true, 1, store_);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        ASSERT_NE(OpenJob(), nullptr);
        EXPECT_EQ(OpenJob()->GetPageCount(), 1);
        EXPECT_EQ(FolderBytes(KeptOld(job)), lastSaved);
        EXPECT_FALSE(fs::exists(aside));
        EXPECT_TRUE(Shown(kSaveFoldersKeptBesideNewJob).contains(QString::fromStdString(KeptOld(job)))) << AllShown();
        EXPECT_TRUE(Shown(kSaveFoldersKept).isEmpty()) << AllShown();
        EXPECT_EQ(messages_.shown.size(), 1u) << AllShown();
        Quit();

        messages_.shown.clear();
        ASSERT_TRUE(Start({QString::fromStdString(File("Vlieger"))}));
        ASSERT_NE(OpenJob(), nullptr);
        EXPECT_TRUE(messages_.shown.empty()) << AllShown();
        Quit();
        // The job as last saved back in its place, for the next row.
        fs::remove_all(job);
        fs::rename(KeptOld(job), job);
    }
}

// Nieuwe taak "Vlieger" where a crashed save left the job as last saved
// aside, on a disk with room for only a few more files and folders: the
// space the dialog asks for is there, and the file its check of the folder
// makes and removes, but the new job runs out of entries at one step or
// another. Wherever it stops, the job as last saved lies whole aside or
// kept under a name the job window lists; and where the new job could not
// be made, the message names what was kept without saying that anything
// was opened or made in its place.
TEST_F(RecoveryMessagesUserPathTest, ANewJobThatCannotBeMadeWhereASaveLeftTheJobAsideNamesWhatWasKept)
{
    SaveJobAndQuit("Vlieger", 2);
    const LoopVolume volume(LoopVolume::Format::kExt4, 8u << 20);
    if (!volume.Unusable().empty())
        GTEST_SKIP() << volume.Unusable();
    // Not the volume's top folder, which the dialog refuses.
    const std::string disk = volume.Root() + "/Taken";
    const std::string job = disk + "/Vlieger.JOB";
    const std::string aside = JobFolderStaging::MovedAsidePathFor(job);
    const std::string kept = KeptOld(job);
    const std::string taken = volume.Root() + "/entries";
    int keptNotMade = 0;
    bool made = false;
    for (int room = 1; !made; ++room) {
        SCOPED_TRACE("room for " + std::to_string(room) + " entries");
        ASSERT_LT(room, 64);
        fs::remove_all(disk);
        fs::remove_all(taken);
        fs::create_directory(disk);
        fs::copy(Folder("Vlieger"), aside, fs::copy_options::recursive);
        const auto lastSaved = FolderBytes(aside);
        ASSERT_TRUE(SaveMarks::MarkOldFolder(aside, SaveMarks::NewToken()));
        fs::create_directory(taken);
        int entries = 0;
        while (std::ofstream(taken + "/" + std::to_string(entries))) {
            ++entries;
            ASSERT_LT(entries, 1 << 20);
        }
        for (int n = 1; n <= room; ++n)
            fs::remove(taken + "/" + std::to_string(entries - n));

        ASSERT_TRUE(Start());
        messages_.shown.clear();
        AnswerNewJob(QStringLiteral("Vlieger"), true, 1, disk);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        made = OpenJob() && OpenJob()->GetJobFolder() == job;
        Quit();

        const bool isKept = fs::exists(kept);
        // The save's mark goes with the keeping.
        auto album = FolderBytes(isKept ? kept : aside);
        album.erase(".folimo-moved-out");
        EXPECT_EQ(album, lastSaved);
        EXPECT_NE(fs::exists(aside), isKept);
        EXPECT_TRUE(Shown(kSaveFoldersKept).isEmpty()) << AllShown();
        if (!isKept)
            continue;
        const unsigned said = made ? kSaveFoldersKeptBesideNewJob : kSaveFoldersKeptNoNewJob;
        EXPECT_TRUE(Shown(said).contains(QString::fromStdString(kept))) << AllShown();
        keptNotMade += made ? 0 : 1;
    }
    // Some step after the keeping ran out of room.
    EXPECT_GT(keptNotMade, 0);
}

// A save of the job stopped after its record, its page folder to be
// carried onto another file system (the job's page folders), and the new
// page folder holding a mount of its own (a real tmpfs), so that the copy
// the step was carried from cannot be removed, nor the folder of the
// save's new entries: the open finishes the save and names that folder
// once, as the folder that holds the copy.
TEST_F(RecoveryMessagesUserPathTest, AnOpenNamesAFolderItCouldNotRemoveOnce)
{
    SaveJobAndQuit("Album", 2);
    const std::string job = Folder("Album");
    const std::string update = JobFolderStaging::UpdatePathFor(job);
    const std::string written = update + "/PageContents/001.JPF";
    fs::create_directories(update + "/PageContents");
    fs::copy(job + "/PageContents/001.JPF", written, fs::copy_options::recursive);
    fs::create_directories(written + "/Vast");
    ScopedMount mount = ScopedMount::Tmpfs(written + "/Vast");
    if (!mount.Made())
        GTEST_SKIP() << ScopedMount::kSkipReason;
    ASSERT_TRUE(testfiles::WriteFile(written + "/Vast/foto.jpg", "on a file system of its own"));
    ASSERT_TRUE(testfiles::WriteFile(JobFolderStaging::UpdateRecordPathFor(job),
                                     "folimo-update 1\nreplace PageContents/001.JPF\nend\n"));
    const std::string leftover = store_ + "/.Album.JOB.folimo-leftover-1";
    FolderOnAnotherFileSystem pages(job + "/PageContents");

    messages_.shown.clear();
    ASSERT_TRUE(Start({QString::fromStdString(File("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_EQ(OpenJob()->GetPageCount(), 2);
    EXPECT_EQ(testfiles::ReadFile(job + "/PageContents/001.JPF/Vast/foto.jpg"), "on a file system of its own");
    ASSERT_TRUE(fs::is_directory(leftover));
    EXPECT_TRUE(Shown(kRetiredCopiesKept).contains(QString::fromStdString(leftover))) << AllShown();
    EXPECT_TRUE(Shown(kLeftoverFolders).isEmpty()) << AllShown();
    EXPECT_EQ(messages_.shown.size(), 1u) << AllShown();
}

// The folder a killed save moved the job aside to is a file system of its
// own (a real tmpfs), so that no open can put it back: Bestand > Openen and
// the command line each say that the job lies aside, cannot be put back and
// where it lies, as the job window's delete says of it, and change nothing.
TEST_F(RecoveryMessagesUserPathTest, AnOpenThatCannotPutAJobBackSaysWhyAndWhereItLies)
{
    SaveJobAndQuit("Vlieger", 1);
    const std::string job = Folder("Vlieger");
    const std::string aside = JobFolderStaging::MovedAsidePathFor(job);
    fs::rename(job, Path("vlieger-files"));
    fs::create_directories(aside);
    ScopedMount mount = ScopedMount::Tmpfs(aside);
    if (!mount.Made())
        GTEST_SKIP() << ScopedMount::kSkipReason;
    fs::copy(Path("vlieger-files"), aside, fs::copy_options::recursive);
    const auto before = FolderBytes(aside);
    const struct {
        const char* way;
        std::function<void()> open;
    } ways[] = {
        {"Bestand > Openen", [this] { OpenFromMenu("Vlieger"); }},
        {"the command line", [this] { ASSERT_TRUE(Start({QString::fromStdString(File("Vlieger"))})); }},
    };
    for (const auto& row : ways) {
        SCOPED_TRACE(row.way);
        messages_.shown.clear();
        row.open();
        EXPECT_EQ(OpenJob(), nullptr);
        const QString said = Shown(kCannotOpenJob);
        EXPECT_TRUE(said.contains(Opening(kMovedAsideNotPutBack))) << AllShown();
        EXPECT_TRUE(said.contains(QString::fromStdString(aside))) << AllShown();
        EXPECT_FALSE(said.contains(LoadString(kPathMissing))) << AllShown();
        EXPECT_EQ(messages_.shown.size(), 1u) << AllShown();
        EXPECT_EQ(FolderBytes(aside), before);
        EXPECT_FALSE(fs::exists(job));
        Quit();
    }
}

}  // namespace
}  // namespace apptest
