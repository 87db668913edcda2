// The files an interrupted save leaves beside and in a job, in the running
// editor: only a save's own marks make an open remove the job as last
// saved, and only the program's own note names what an open kept. A copy
// of the job put back by hand with another save's mark (or an earlier
// version's, or a link or a large file of the mark's name) beside the job
// as last saved opens as it is, and the job as last saved is kept and
// named; a note that is a link, a pipe or a folder is left as it is and
// named, and garbage in a note names nothing.

#include "RecoveryUserPathFixture.h"

#include "storage/JobFolderStaging.h"
#include "storage/SaveMarks.h"
#include "support/FileBytes.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <sys/stat.h>

namespace apptest {
namespace {

namespace fs = std::filesystem;
using testfiles::FolderBytes;

constexpr unsigned kSaveFoldersKept = 38133;
constexpr unsigned kKeptNoteNotOwn = 38162;

class SaveMarksUserPathTest : public RecoveryUserPathFixture {
protected:
    // What a save of the job killed between its two renames leaves once
    // its staging folder is gone: the job as last saved moved aside with
    // that save's token, and nothing in the job's place. Then the user puts
    // a copy of the job back in its place by hand, a file added to it.
    void PutACopyBackBesideTheJobAside(const std::string& name, const std::string& token)
    {
        const std::string job = Folder(name);
        const std::string copy = Path("copy.JOB");
        fs::remove_all(copy);
        fs::copy(job, copy, fs::copy_options::recursive);
        ASSERT_TRUE(testfiles::WriteFile(copy + "/put-back.txt", "put back by hand"));
        lastSaved_ = FolderBytes(job);
        fs::rename(job, JobFolderStaging::MovedAsidePathFor(job));
        ASSERT_TRUE(SaveMarks::MarkOldFolder(JobFolderStaging::MovedAsidePathFor(job), token));
        fs::rename(copy, job);
        putBack_ = FolderBytes(job);
    }

    // The job as last saved back in its place and nothing beside it, for
    // the next row.
    void RestoreTheJob(const std::string& name)
    {
        const std::string job = Folder(name);
        for (const fs::directory_entry& entry : fs::directory_iterator(store_)) {
            if (entry.path() != KeptOld(job))
                fs::remove_all(entry.path());
        }
        fs::rename(KeptOld(job), job);
    }

    std::map<std::string, std::string> lastSaved_;
    std::map<std::string, std::string> putBack_;
};

// The stray mark: the copy put back carries a mark that is not the one of
// the save that moved the job aside. Opened with Bestand > Openen, the copy
// opens as it is, the job as last saved is kept beside it and named once,
// and nothing is removed. The copy with that save's own mark is taken for
// the save's result, as a crash after its second rename leaves it.
TEST_F(SaveMarksUserPathTest, ACopyWithAnotherSavesMarkBesideTheJobAsideKeepsBothAndNamesThem)
{
    SaveJobAndQuit("Vlieger", 2);
    const std::string job = Folder("Vlieger");
    const std::string mark = JobFolderStaging::OwnSaveMarkIn(job);
    const std::string token = SaveMarks::NewToken();
    const std::string markText = "Made by a save of the folder beside it; removed once the save is done.\nsave " + token
                                 + "\n";
    const std::string elsewhere = Path("mark-elsewhere");
    const struct {
        const char* what;
        std::function<void()> mark;
        bool kept;
    } rows[] = {
        {"another save's mark", [&] { ASSERT_TRUE(SaveMarks::MarkStaging(job, SaveMarks::NewToken())); }, true},
        {"an earlier version's empty mark", [&] { ASSERT_TRUE(testfiles::WriteFile(mark, "")); }, true},
        {"a link to a file with this save's mark",
         [&] {
             ASSERT_TRUE(testfiles::WriteFile(elsewhere, markText));
             fs::create_symlink(elsewhere, mark);
         },
         true},
        {"a large file ending in this save's mark",
         [&] { ASSERT_TRUE(testfiles::WriteFile(mark, std::string(8192, '\n') + markText)); }, true},
        {"this save's own mark", [&] { ASSERT_TRUE(SaveMarks::MarkStaging(job, token)); }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PutACopyBackBesideTheJobAside("Vlieger", token);
        row.mark();
        messages_.shown.clear();
        OpenFromMenu("Vlieger");
        ASSERT_NE(OpenJob(), nullptr);
        EXPECT_EQ(OpenJob()->GetPageCount(), 2);
        // The copy as it was put back; its mark has done nothing, and goes.
        EXPECT_EQ(FolderBytes(job), putBack_);
        EXPECT_FALSE(fs::exists(JobFolderStaging::MovedAsidePathFor(job)));
        if (fs::exists(elsewhere)) {
            EXPECT_EQ(testfiles::ReadFile(elsewhere), markText);
        }
        if (!row.kept) {
            EXPECT_FALSE(fs::exists(KeptOld(job)));
            EXPECT_TRUE(messages_.shown.empty()) << AllShown();
            Quit();
            continue;
        }
        EXPECT_EQ(FolderBytes(KeptOld(job)), lastSaved_);
        EXPECT_TRUE(Shown(kSaveFoldersKept).contains(QString::fromStdString(KeptOld(job)))) << AllShown();
        EXPECT_EQ(messages_.shown.size(), 1u) << AllShown();
        // Named once.
        Quit();
        messages_.shown.clear();
        ASSERT_TRUE(Start({QString::fromStdString(File("Vlieger"))}));
        ASSERT_NE(OpenJob(), nullptr);
        EXPECT_TRUE(messages_.shown.empty()) << AllShown();
        EXPECT_EQ(FolderBytes(KeptOld(job)), lastSaved_);
        Quit();
        RestoreTheJob("Vlieger");
        fs::remove(elsewhere);
    }
}

// The note of kept folders beside the job taken by something else when an
// open keeps the job as last saved: a link to a file of the user's (left
// as it was), a named pipe (the open ends and the job opens), a folder, or
// a plain file of garbage. The kept album is named all the same, and
// nothing the garbage names; what is no plain file stays and is named, at
// every open.
TEST_F(SaveMarksUserPathTest, ANoteThatIsNotTheProgramsOwnChangesNothingAndNamesNothingItDidNotKeep)
{
    SaveJobAndQuit("Vlieger", 2);
    const std::string job = Folder("Vlieger");
    const std::string note = JobFolderStaging::KeptNotePathFor(job);
    const std::string usersFile = Path("notities.txt");
    const struct {
        const char* what;
        std::function<void()> make;
        fs::file_type stays;
    } rows[] = {
        {"a link to a file of the user's",
         [&] {
             ASSERT_TRUE(testfiles::WriteFile(usersFile, "van de gebruiker\n"));
             fs::create_symlink(usersFile, note);
         },
         fs::file_type::symlink},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(note.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"a folder", [&] { ASSERT_TRUE(testfiles::WriteFile(note + "/old", "x")); }, fs::file_type::directory},
        {"garbage",
         [&] {
             // A folder of the user's beside the job, which the garbage names.
             fs::create_directories(store_ + "/Eigen map");
             ASSERT_TRUE(testfiles::WriteFile(note, "old\tEigen map\nold\t" + std::string(5000, 'v') + "\n"
                                                        + "replaced\tVlieger.JOB\nnew\t../Vlieger.JOB\n\xff\xfe\t\n"
                                                        + "old\tVlieger (bewaard, vorige opslag) 7.JOB"));
         },
         fs::file_type::not_found},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PutACopyBackBesideTheJobAside("Vlieger", SaveMarks::NewToken());
        row.make();
        messages_.shown.clear();
        OpenFromMenu("Vlieger");
        ASSERT_NE(OpenJob(), nullptr);
        EXPECT_EQ(OpenJob()->GetPageCount(), 2);
        EXPECT_EQ(FolderBytes(job), putBack_);
        EXPECT_EQ(FolderBytes(KeptOld(job)), lastSaved_);
        const QString kept = Shown(kSaveFoldersKept);
        EXPECT_TRUE(kept.contains(QString::fromStdString(KeptOld(job)))) << AllShown();
        for (const char* foreign : {"Eigen map", "vvvvv", "Vlieger.JOB\n", "../", ") 7.JOB"})
            EXPECT_FALSE(kept.contains(QString::fromUtf8(foreign))) << foreign << " in " << AllShown();
        std::error_code ec;
        EXPECT_EQ(fs::symlink_status(note, ec).type(), row.stays);
        if (fs::exists(usersFile)) {
            EXPECT_EQ(testfiles::ReadFile(usersFile), "van de gebruiker\n");
            EXPECT_EQ(fs::read_symlink(note), usersFile);
        }
        const bool own = row.stays == fs::file_type::not_found;
        EXPECT_EQ(Shown(kKeptNoteNotOwn).contains(QString::fromStdString(note)), !own) << AllShown();
        EXPECT_EQ(messages_.shown.size(), own ? 1u : 2u) << AllShown();
        Quit();
        // The next open names what is no plain file again, and nothing else.
        messages_.shown.clear();
        ASSERT_TRUE(Start({QString::fromStdString(File("Vlieger"))}));
        ASSERT_NE(OpenJob(), nullptr);
        EXPECT_EQ(messages_.shown.size(), own ? 0u : 1u) << AllShown();
        EXPECT_EQ(Shown(kKeptNoteNotOwn).isEmpty(), own) << AllShown();
        Quit();
        fs::remove_all(note);
        fs::remove(usersFile);
        RestoreTheJob("Vlieger");
    }
}

}  // namespace
}  // namespace apptest
