#include "JobFolderStagingFixture.h"

#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "storage/JobFolderMends.h"
#include "storage/KeptAlbumNames.h"
#include "storage/SaveMarks.h"
#include "support/KilledAtSystemCall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace stagingtest;

struct CrashCase {
    const char* what;
    const char* target;
    const char* staging;
    const char* aside;
    // The target after recovery (never marked), and the folders kept beside
    // it as the job as last saved and the interrupted save.
    const char* expected;
    const char* keptOld;
    const char* keptNew;
};

const CrashCase kCrashCases[] = {
    {"nothing to recover", "old", nullptr, nullptr, "old", nullptr, nullptr},
    {"nothing at all", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    // Each step of a save, killed after it.
    {"staging folder made", "old", "", nullptr, "old", nullptr, nullptr},
    {"staging folder marked and written", "old", "partial*", nullptr, "old", nullptr, nullptr},
    {"unfinished first save", nullptr, "partial*", nullptr, nullptr, nullptr, nullptr},
    {"first save renamed in", "new*", nullptr, nullptr, "new", nullptr, nullptr},
    {"the old folder marked, not yet swapped", "old+", "new*", nullptr, "old", nullptr, nullptr},
    {"exchanged, old tree not yet removed", "new*", "old+", nullptr, "new", nullptr, nullptr},
    {"exchanged, old tree emptied", "new*", "", nullptr, "new", nullptr, nullptr},
    {"between the two renames", nullptr, "new*", "old+", "old", nullptr, nullptr},
    {"between the two renames, staging gone", nullptr, nullptr, "old+", "old", nullptr, nullptr},
    {"after the two renames", "new*", nullptr, "old+", "new", nullptr, nullptr},
    {"after the two renames, old folder emptied", "new*", nullptr, "", "new", nullptr, nullptr},
    {"old folder removed, mark not yet", "new*", nullptr, nullptr, "new", nullptr, nullptr},
    // A job folder in the job's place with a mark that is not the one of
    // the save that moved the old folder: a copy taken while another save
    // ended, put back by hand, or the result of an earlier version's save.
    {"a copy with another save's mark beside the folder moved aside", "backup%", nullptr, "old+", "backup", "old",
     nullptr},
    {"a copy with another save's mark beside the old tree of an exchange", "backup%", "old+", nullptr, "backup",
     "old", nullptr},
    {"a copy with an earlier version's mark beside the folder moved aside", "backup~", nullptr, "old", "backup",
     "old", nullptr},
    {"an earlier version's exchange, old tree not yet removed", "new~", "old", nullptr, "new", "old", nullptr},
    {"a copy with another save's mark alone", "backup%", nullptr, nullptr, "backup", nullptr, nullptr},
    {"the old tree of an exchange, the job removed by hand", nullptr, "old+", nullptr, nullptr, "old", nullptr},
    // Something the save did not place in the job's place: nothing beside
    // it is removed but the save's own unfinished staging folder beside a
    // real folder (the job).
    {"a job put back beside both", "backup", "new*", "old", "backup", "old", "new"},
    {"a link put back beside both", "link", "new*", "old", "link", "old", "new"},
    {"a file put back beside both", "file", "new*", "old", "file", "old", "new"},
    {"a job put back beside the folder moved aside", "backup", nullptr, "old", "backup", "old", nullptr},
    {"a link put back beside the folder moved aside", "link", nullptr, "old", "link", "old", nullptr},
    {"a link put back beside an unfinished save", "link", "new*", nullptr, "link", nullptr, "new"},
    {"a job put back beside the old tree of an exchange", "backup", "old", nullptr, "backup", "old", nullptr},
    {"a link put back beside the old tree of an exchange", "link", "old", nullptr, "link", "old", nullptr},
    // Keeping both, killed after its first rename.
    {"the staging folder kept, the folder moved aside not yet", "backup", nullptr, "old", "backup", "old", nullptr},
};

constexpr const char* kSaveToken = "0123456789abcdef0123456789abcdef";
constexpr const char* kOtherSaveToken = "fedcba9876543210fedcba9876543210";

// Records the messages instead of showing them, while it lives.
struct ShownMessages : UserMessages {
    ShownMessages() { UserMessages::Register(this); }
    ~ShownMessages() override { UserMessages::Register(nullptr); }
    void ShowWarningBox(const QString& text) override { shown.push_back(text.toStdString()); }
    std::vector<std::string> shown;
};

class JobFolderRecoveryTest : public JobFolderStagingTest {
protected:
    void SetUp() override
    {
        JobFolderStagingTest::SetUp();
        ASSERT_TRUE(elsewhere_.isValid());
        backup_ = fs::path(elsewhere_.path().toStdString()) / "Album.JOB";
        MakeJob(backup_, "backup");
    }

    void Make(const fs::path& folder, const char* spec)
    {
        if (!spec)
            return;
        const std::string what = spec;
        if (what == "link") {
            fs::create_directory_symlink(backup_, folder);
        } else if (what == "file") {
            WriteFile(folder, "a file");
        } else if (what.empty()) {
            fs::create_directory(folder);
        } else if (std::string("*%~+").find(what.back()) != std::string::npos) {
            MakeJob(folder, what.substr(0, what.size() - 1));
            Mark(folder, what.back());
        } else {
            MakeJob(folder, what);
        }
    }

    // The mark `sign` stands for (see CrashCase), made as a save makes it.
    static void Mark(const fs::path& folder, char sign)
    {
        switch (sign) {
        case '*':
            ASSERT_TRUE(SaveMarks::MarkStaging(folder.string(), kSaveToken));
            break;
        case '%':
            ASSERT_TRUE(SaveMarks::MarkStaging(folder.string(), kOtherSaveToken));
            break;
        case '~':
            WriteFile(JobFolderStaging::OwnSaveMarkIn(folder.string()),
                      "Made by a save of the folder beside it; removed once the save is done.\n");
            break;
        default:
            ASSERT_TRUE(SaveMarks::MarkOldFolder(folder.string(), kSaveToken));
        }
    }

    void MakeCrashState(const CrashCase& c)
    {
        Make(target_, c.target);
        Make(staging_, c.staging);
        Make(aside_, c.aside);
    }

    void ExpectFolder(const fs::path& folder, const char* content, const CrashCase& c)
    {
        if (!content) {
            EXPECT_FALSE(Exists(folder)) << c.what << ": " << folder;
            return;
        }
        const std::string what = content;
        if (what == "link") {
            EXPECT_TRUE(fs::is_symlink(folder)) << c.what;
            EXPECT_EQ(Snapshot(backup_), backupTree_) << c.what;
        } else if (what == "file") {
            EXPECT_EQ(ReadFile(folder), "a file") << c.what;
        } else {
            EXPECT_EQ(ReadFile(folder / "jobInfo.JLX"), content) << c.what << ": " << folder;
            EXPECT_EQ(ReadFile(folder / "PageContents/000.JPF/pageInfo.JLX"), std::string("page of ") + content)
                << c.what;
            EXPECT_FALSE(Exists(JobFolderStaging::OwnSaveMarkIn(folder.string()))) << c.what << ": " << folder;
            EXPECT_FALSE(Exists(SaveMarks::OldFolderMarkIn(folder.string()))) << c.what << ": " << folder;
        }
    }

    // The target and the kept folders as the case says, and beside them
    // nothing but the note that names the kept ones.
    void ExpectState(const CrashCase& c)
    {
        ExpectFolder(target_, c.expected, c);
        ExpectFolder(KeptOld(), c.keptOld, c);
        ExpectFolder(KeptNew(), c.keptNew, c);
        std::set<fs::path> expected{JobFolderStaging::KeptNotePathFor(target_.string())};
        const std::pair<fs::path, const char*> folders[] = {
            {target_, c.expected}, {KeptOld(), c.keptOld}, {KeptNew(), c.keptNew}};
        for (const auto& [path, content] : folders) {
            if (content)
                expected.insert(path);
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(root_))
            EXPECT_EQ(expected.count(entry.path()), 1u) << c.what << ": " << entry.path();
    }

    // The open names the kept folders once; a later open names nothing and
    // leaves them.
    void ExpectKeptNamedOnce(const CrashCase& c)
    {
        {
            ShownMessages messages;
            JobFolderMends::Report(target_.string());
            const std::string all = std::accumulate(messages.shown.begin(), messages.shown.end(), std::string());
            const std::pair<fs::path, const char*> kept[] = {{KeptOld(), c.keptOld}, {KeptNew(), c.keptNew}};
            for (const auto& [path, content] : kept) {
                if (content) {
                    EXPECT_NE(all.find(path.string()), std::string::npos) << c.what << ": " << all;
                }
            }
            // And the job put back, where the folder moved aside took its place.
            const bool putBack = !c.target && c.aside;
            EXPECT_EQ(messages.shown.size(), (c.keptOld || c.keptNew ? 1u : 0u) + (putBack ? 1u : 0u))
                << c.what << ": " << all;
        }
        EXPECT_FALSE(Exists(JobFolderStaging::KeptNotePathFor(target_.string()))) << c.what;
        EXPECT_TRUE(JobFolderStaging::Recover(target_.string())) << c.what;
        ShownMessages messages;
        JobFolderMends::Report(target_.string());
        EXPECT_TRUE(messages.shown.empty()) << c.what;
        ExpectFolder(KeptOld(), c.keptOld, c);
        ExpectFolder(KeptNew(), c.keptNew, c);
    }

    fs::path KeptOld() const { return KeptAlbumNames::PathFor(target_.string(), KeptAlbumNames::Kind::kOld, 1); }
    fs::path KeptNew() const { return KeptAlbumNames::PathFor(target_.string(), KeptAlbumNames::Kind::kNew, 1); }

    void Clear()
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(root_))
            fs::remove_all(entry.path());
    }

    QTemporaryDir elsewhere_;
    fs::path backup_;
    Tree backupTree_;
};

TEST_F(JobFolderRecoveryTest, RecoverPutsEveryCrashStateRight)
{
    backupTree_ = Snapshot(backup_);
    for (const CrashCase& c : kCrashCases) {
        MakeCrashState(c);
        EXPECT_TRUE(JobFolderStaging::Recover((target_ / "").string())) << c.what;
        ExpectState(c);
        ExpectKeptNamedOnce(c);
        Clear();
    }
}

TEST_F(JobFolderRecoveryTest, BeginRecoversBeforeMirroring)
{
    backupTree_ = Snapshot(backup_);
    for (const CrashCase& c : kCrashCases) {
        if (c.expected && (std::string(c.expected) == "link" || std::string(c.expected) == "file"))
            continue;
        MakeCrashState(c);
        JobFolderStaging staging(target_.string());
        ASSERT_TRUE(staging.Begin()) << c.what;
        ExpectFolder(target_, c.expected, c);
        // The mirror and the staging folder's own mark.
        Tree mirrored = Snapshot(staging_);
        EXPECT_EQ(mirrored.erase(fs::path(JobFolderStaging::OwnSaveMarkIn(staging_.string())).filename().string()), 1u)
            << c.what;
        if (c.expected)
            EXPECT_EQ(mirrored, Snapshot(target_)) << c.what;
        else
            EXPECT_TRUE(mirrored.empty()) << c.what;
        staging.Abandon();
        EXPECT_FALSE(Exists(staging_)) << c.what;
        ExpectState(c);
        Clear();
    }
}

// The two renames of a save: the job moved aside, and while the staging
// folder still waits beside it, the user puts a copy of the job back in its
// place. Neither folder of the save is removed: both are kept under plain
// names of their own beside the job, which no later recovery or save takes
// for its own, and the copy the user put back is the job.
TEST_F(JobFolderRecoveryTest, AJobPutBackBesideBothFoldersOfASaveKeepsThemBoth)
{
    for (const char* suffix : {"", "-2"}) {
        SCOPED_TRACE(*suffix ? "kept folders of an earlier time there already" : "the first time");
        MakeJob(target_, "backup");
        MakeJob(staging_, "new");
        MakeJob(aside_, "old");
        const Tree backup = Snapshot(target_);
        const Tree saved = Snapshot(aside_);
        const Tree unfinished = Snapshot(staging_);

        EXPECT_TRUE(JobFolderStaging::Recover(target_.string()));
        EXPECT_EQ(Snapshot(target_), backup);
        EXPECT_EQ(Snapshot(KeptAlbumNames::PathFor(target_.string(), KeptAlbumNames::Kind::kOld, (*suffix ? 2 : 1))), saved);
        EXPECT_EQ(Snapshot(KeptAlbumNames::PathFor(target_.string(), KeptAlbumNames::Kind::kNew, (*suffix ? 2 : 1))), unfinished);
        EXPECT_FALSE(Exists(staging_));
        EXPECT_FALSE(Exists(aside_));

        // Nothing kept stands in the way of the next save, nor goes with it.
        JobFolderStaging save(target_.string());
        ASSERT_TRUE(save.Begin());
        WriteFile(fs::path(save.StagingFolder()) / "jobInfo.JLX", "saved again");
        ASSERT_TRUE(save.Commit());
        EXPECT_EQ(ReadFile(target_ / "jobInfo.JLX"), "saved again");
        EXPECT_FALSE(Exists(JobFolderStaging::OwnSaveMarkIn(target_.string())));
        EXPECT_EQ(Snapshot(KeptAlbumNames::PathFor(target_.string(), KeptAlbumNames::Kind::kOld, (*suffix ? 2 : 1))), saved);
        EXPECT_EQ(Snapshot(KeptAlbumNames::PathFor(target_.string(), KeptAlbumNames::Kind::kNew, (*suffix ? 2 : 1))), unfinished);
        fs::remove_all(target_);
    }
}

// A save, by the exchange or by two renames, killed at each of its calls
// that change a file or a folder (the old folder's token among them), and
// a save whose swap fails killed as it takes the token back out: the next
// recovery gives the old job or the new one, whole, and leaves nothing
// beside it nor in it. Where the kill left no job in its place and the user
// puts a link to a backup there, the recovery removes nothing: the link
// stays, and the job as last saved and the new save are kept beside it.
TEST_F(JobFolderRecoveryTest, ASaveKilledAtAnyCallIsRecoveredOrKept)
{
    backupTree_ = Snapshot(backup_);
    struct Way {
        const char* what;
        int exchangeError;
        bool failSecondRename;
    };
    const Way ways[] = {
        {"exchange", 0, false},
        {"two renames", ENOSYS, false},
        {"an exchange that fails", EIO, false},
        {"two renames, the second failing", ENOSYS, true},
    };
    for (const bool linkPutBack : {false, true}) {
        for (const Way& way : ways) {
            const bool fails = way.exchangeError == EIO || way.failSecondRename;
            // Only the two renames leave the job's place empty.
            if (linkPutBack && way.exchangeError != ENOSYS)
                continue;
            int kills = 0;
            int putBack = 0;
            for (int n = 0;; ++n) {
                SCOPED_TRACE(std::string(way.what) + ", killed at call " + std::to_string(n)
                             + (linkPutBack ? ", a link put back" : ""));
                Clear();
                MakeJob(target_, "old");
                const KilledAtSystemCall::Outcome outcome = KilledAtSystemCall::Run(
                    [&] {
                        std::unique_ptr<JobFolderStaging> staging;
                        if (way.exchangeError == 0) {
                            staging = std::make_unique<JobFolderStaging>(target_.string());
                        } else {
                            auto scripted = std::make_unique<ScriptedStaging>(target_.string(), way.exchangeError);
                            if (way.failSecondRename)
                                scripted->failRenameFrom_ = staging_.string();
                            staging = std::move(scripted);
                        }
                        if (!staging->Begin())
                            return;
                        ReplaceFile(staging_ / "jobInfo.JLX", "new");
                        ReplaceFile(staging_ / "PageContents/000.JPF/pageInfo.JLX", "page of new");
                        staging->Commit();
                    },
                    n);
                if (outcome == KilledAtSystemCall::Outcome::kCannotTrace)
                    GTEST_SKIP() << KilledAtSystemCall::kSkipReason;
                ASSERT_NE(outcome, KilledAtSystemCall::Outcome::kFailed) << "the child failed";
                if (linkPutBack && !Exists(target_)) {
                    ++putBack;
                    const bool stagingLeft = Exists(staging_);
                    fs::create_directory_symlink(backup_, target_);
                    EXPECT_TRUE(JobFolderStaging::Recover(target_.string()));
                    const CrashCase kept{"a link put back", "link", nullptr, nullptr,
                                         "link", "old", stagingLeft ? "new" : nullptr};
                    ExpectState(kept);
                    ExpectKeptNamedOnce(kept);
                } else {
                    EXPECT_TRUE(JobFolderStaging::Recover(target_.string()));
                    const std::string job = ReadFile(target_ / "jobInfo.JLX");
                    EXPECT_TRUE(job == "old" || (job == "new" && !fails)) << job;
                    EXPECT_EQ(ReadFile(target_ / "PageContents/000.JPF/pageInfo.JLX"), "page of " + job);
                    EXPECT_FALSE(Exists(JobFolderStaging::OwnSaveMarkIn(target_.string())));
                    EXPECT_FALSE(Exists(SaveMarks::OldFolderMarkIn(target_.string())));
                    ExpectNoLeftovers();
                    // At most the job put back is named.
                    ShownMessages messages;
                    JobFolderMends::Report(target_.string());
                    EXPECT_LE(messages.shown.size(), 1u);
                    if (outcome == KilledAtSystemCall::Outcome::kFinished) {
                        EXPECT_EQ(job, fails ? "old" : "new");
                    }
                }
                if (outcome == KilledAtSystemCall::Outcome::kFinished)
                    break;
                ++kills;
                ASSERT_LT(kills, 1000);
            }
            EXPECT_GT(kills, 5);
            if (linkPutBack) {
                EXPECT_GT(putBack, 0);
            }
        }
    }
}

// A job put back (a copy, or a link to a backup) beside both folders of an
// interrupted save, and the open that keeps them both killed at each of its
// calls that change a file or a folder: after the next open the put-back
// job, the job as last saved and the interrupted save are all there, and
// both kept folders are named.
TEST_F(JobFolderRecoveryTest, KeepingBothFoldersKilledAtAnyCallLosesAndHidesNothing)
{
    backupTree_ = Snapshot(backup_);
    for (const char* putBack : {"backup", "link"}) {
        const CrashCase c{putBack, putBack, "new*", "old", putBack, "old", "new"};
        int kills = 0;
        for (int n = 0;; ++n) {
            SCOPED_TRACE(std::string(putBack) + ", killed at call " + std::to_string(n));
            Clear();
            MakeCrashState(c);
            const KilledAtSystemCall::Outcome outcome
                = KilledAtSystemCall::Run([this] { JobFolderStaging::Recover(target_.string()); }, n);
            if (outcome == KilledAtSystemCall::Outcome::kCannotTrace)
                GTEST_SKIP() << KilledAtSystemCall::kSkipReason;
            ASSERT_NE(outcome, KilledAtSystemCall::Outcome::kFailed) << "the child failed";
            // The next open.
            EXPECT_TRUE(JobFolderStaging::Recover(target_.string()));
            ExpectState(c);
            ExpectKeptNamedOnce(c);
            if (outcome == KilledAtSystemCall::Outcome::kFinished)
                break;
            ++kills;
            ASSERT_LT(kills, 1000);
        }
        // The note, its syncs and both renames were each met.
        EXPECT_GE(kills, 4);
    }
}

// The states a save leaves at its marks, and those with a mark of another
// save in the job's place, each recovered by an open killed at each of its
// calls that change a file or a folder (the old folder removed entry by
// entry with its token last, a token taken out of the job, a mark out of
// a kept folder): the next open gives what an open not killed gives.
TEST_F(JobFolderRecoveryTest, ARecoveryKilledAtAnyCallGivesWhatItWouldHave)
{
    backupTree_ = Snapshot(backup_);
    const char* const states[] = {
        "the old folder marked, not yet swapped",
        "exchanged, old tree not yet removed",
        "between the two renames",
        "after the two renames",
        "a copy with another save's mark beside the folder moved aside",
        "a copy with another save's mark beside the old tree of an exchange",
    };
    for (const char* state : states) {
        const CrashCase& c = *std::find_if(std::begin(kCrashCases), std::end(kCrashCases),
                                           [state](const CrashCase& crash) { return std::string(crash.what) == state; });
        int kills = 0;
        for (int n = 0;; ++n) {
            SCOPED_TRACE(std::string(state) + ", killed at call " + std::to_string(n));
            Clear();
            MakeCrashState(c);
            const KilledAtSystemCall::Outcome outcome
                = KilledAtSystemCall::Run([this] { JobFolderStaging::Recover(target_.string()); }, n);
            if (outcome == KilledAtSystemCall::Outcome::kCannotTrace)
                GTEST_SKIP() << KilledAtSystemCall::kSkipReason;
            ASSERT_NE(outcome, KilledAtSystemCall::Outcome::kFailed) << "the child failed";
            EXPECT_TRUE(JobFolderStaging::Recover(target_.string()));
            ExpectState(c);
            // A recovery that ran to its end named what it did in its own
            // process, which is gone.
            if (outcome == KilledAtSystemCall::Outcome::kFinished)
                break;
            ExpectKeptNamedOnce(c);
            ++kills;
            ASSERT_LT(kills, 1000);
        }
        EXPECT_GE(kills, 2);
    }
}

// The mark in the job's place read as a save's mark only from a plain file
// of a small size: the save's token in a file the mark's name links to, in
// a pipe, in a folder, or after more than a mark holds, is no mark, and the
// job as last saved beside it is kept and named. Nothing waits on the pipe,
// and the file linked to is left as it was.
TEST_F(JobFolderRecoveryTest, AMarkThatIsNoSmallPlainFileIsNoMark)
{
    const std::string tokenLine = std::string("save ") + kSaveToken + "\n";
    const fs::path elsewhere = backup_.parent_path() / "mark-elsewhere";
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
    } marks[] = {
        {"a link to a file with the token",
         [&](const fs::path& mark) {
             WriteFile(elsewhere, tokenLine);
             fs::create_symlink(elsewhere, mark);
         }},
        {"a pipe", [](const fs::path& mark) { ASSERT_EQ(::mkfifo(mark.c_str(), 0600), 0); }},
        {"a folder", [&](const fs::path& mark) { WriteFile(mark / "x", tokenLine); }},
        {"a large file", [&](const fs::path& mark) { WriteFile(mark, std::string(4096, '\n') + tokenLine); }},
        {"a mark cut short", [&](const fs::path& mark) { WriteFile(mark, tokenLine.substr(0, tokenLine.size() - 1)); }},
    };
    for (const auto& mark : marks) {
        SCOPED_TRACE(mark.what);
        MakeJob(target_, "backup");
        mark.make(JobFolderStaging::OwnSaveMarkIn(target_.string()));
        MakeJob(aside_, "old");
        Mark(aside_, '+');
        EXPECT_TRUE(JobFolderStaging::Recover(target_.string()));
        EXPECT_EQ(ReadFile(target_ / "jobInfo.JLX"), "backup");
        EXPECT_EQ(ReadFile(KeptOld() / "jobInfo.JLX"), "old");
        EXPECT_FALSE(Exists(aside_));
        ShownMessages messages;
        JobFolderMends::Report(target_.string());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].find(KeptOld().string()), std::string::npos) << messages.shown[0];
        if (Exists(elsewhere)) {
            EXPECT_EQ(ReadFile(elsewhere), tokenLine);
        }
        Clear();
        fs::remove(elsewhere);
    }
}

// The note of kept folders beside the job is the program's own or
// nothing. An open keeps the job as last saved beside a copy put back by
// hand, with the note's name taken by something else: a link to a file of
// the user's (never written to), a pipe (nothing waits on it), a folder, a
// note too large to add to, or a plain file of garbage. The kept folder is
// named all the same, and nothing else: no folder the garbage names that
// the program did not keep. What is no plain file stays as it was, and is
// named.
TEST_F(JobFolderRecoveryTest, TheNoteIsTheProgramsOwnOrNothing)
{
    const fs::path note = JobFolderStaging::KeptNotePathFor(target_.string());
    const fs::path usersFile = backup_.parent_path() / "notes.txt";
    const std::string keptNewName = KeptNew().filename().string();
    const std::string garbage = std::string("old\toutside\n") + "old\t" + std::string(5000, 'x') + "\n"
                                + "replaced\tAlbum.JOB\n" + "new\t../Album.JOB\n" + "old\t" + keptNewName + "\n"
                                + "old\tAlbum (bewaard, vorige opslag) 2.JOB\n" + "kept\t" + keptNewName + "\n"
                                + "old\tAlbum (bewaard, vorige opslag) 3.JOB\n" + "\x01\x02\xff\t\n\t\n"
                                + "old\tAlbum (bewaard, vorige opslag) 4.JOB";
    const struct {
        const char* what;
        std::function<void()> make;
        bool own;
    } notes[] = {
        {"a link to a file of the user's",
         [&] {
             WriteFile(usersFile, "the user's own\n");
             fs::create_symlink(usersFile, note);
         },
         false},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(note.c_str(), 0600), 0); }, false},
        {"a folder", [&] { WriteFile(note / "x", "old\tAlbum (bewaard, vorige opslag).JOB\n"); }, false},
        {"a note too large to add to", [&] { WriteFile(note, std::string(64 * 1024, '\n')); }, true},
        {"garbage",
         [&] {
             WriteFile(note, garbage);
             // What the garbage names: the user's folder, a kept album's
             // name of another kind, one that is a link, one that is a file.
             fs::create_directory(root_ / "outside");
             fs::create_directory(KeptNew());
             fs::create_directory_symlink(backup_, root_ / "Album (bewaard, vorige opslag) 2.JOB");
             WriteFile(root_ / "Album (bewaard, vorige opslag) 3.JOB", "a file");
         },
         true},
    };
    for (const auto& row : notes) {
        SCOPED_TRACE(row.what);
        MakeJob(target_, "backup");
        MakeJob(aside_, "old");
        row.make();
        std::set<std::string> before;
        for (const fs::directory_entry& entry : fs::directory_iterator(root_))
            before.insert(entry.path().string());
        EXPECT_TRUE(JobFolderStaging::Recover(target_.string()));
        EXPECT_EQ(ReadFile(KeptOld() / "jobInfo.JLX"), "old");
        {
            ShownMessages messages;
            JobFolderMends::Report(target_.string());
            JobFolderMends::ReportNoteNotOwn(target_.string());
            ASSERT_EQ(messages.shown.size(), row.own ? 1u : 2u);
            EXPECT_NE(messages.shown[0].find(KeptOld().string()), std::string::npos) << messages.shown[0];
            for (const char* foreign : {"outside", "xxxxx", "Album.JOB\n", "../", "vorige opslag) 2", "vorige opslag) 3",
                                        "vorige opslag) 4", "onderbroken opslag)"})
                EXPECT_EQ(messages.shown[0].find(foreign), std::string::npos) << foreign << " in " << messages.shown[0];
            if (!row.own) {
                EXPECT_NE(messages.shown[1].find(note.string()), std::string::npos) << messages.shown[1];
            }
        }
        if (row.own) {
            EXPECT_FALSE(Exists(note));
        } else {
            EXPECT_NE(fs::symlink_status(note).type(), fs::file_type::not_found);
            EXPECT_NE(fs::symlink_status(note).type(), fs::file_type::regular);
        }
        if (Exists(usersFile)) {
            EXPECT_EQ(ReadFile(usersFile), "the user's own\n");
        }
        // Nothing else beside the job changed or went.
        for (const std::string& path : before) {
            if (path != aside_.string() && path != note.string()) {
                EXPECT_TRUE(Exists(path)) << path;
            }
        }
        Clear();
        fs::remove(usersFile);
    }
}

// The words that name a kept save say what the user's action did: the job
// opened is another folder, the new job was made in the job's place, or the
// new job could not be made and nothing was opened.
TEST_F(JobFolderRecoveryTest, TheKeptSaveIsNamedInTheWordsOfWhatTheUserDid)
{
    const std::pair<JobFolderMends::Occasion, unsigned> rows[] = {
        {JobFolderMends::Occasion::kOpen, 38133},
        {JobFolderMends::Occasion::kNewJob, 38161},
        {JobFolderMends::Occasion::kNewJobNotMade, 38163},
    };
    for (const auto& [occasion, id] : rows) {
        SCOPED_TRACE(id);
        MakeJob(target_, "backup");
        MakeJob(aside_, "old");
        Mark(aside_, '+');
        ASSERT_TRUE(JobFolderStaging::Recover(target_.string()));
        ShownMessages messages;
        JobFolderMends::Report(target_.string(), occasion);
        ASSERT_EQ(messages.shown.size(), 1u);
        const QString opening = LoadString(id).section(QStringLiteral("%1"), 0, 0);
        EXPECT_FALSE(opening.isEmpty());
        EXPECT_TRUE(QString::fromStdString(messages.shown.front()).startsWith(opening)) << messages.shown.front();
        EXPECT_NE(messages.shown.front().find(KeptOld().string()), std::string::npos) << messages.shown.front();
        Clear();
    }
}

TEST_F(JobFolderRecoveryTest, RecoverRefusesATargetWithoutAName)
{
    EXPECT_FALSE(JobFolderStaging::Recover(""));
    EXPECT_FALSE(JobFolderStaging::Recover("/"));
    EXPECT_FALSE(JobFolderStaging("/").Begin());
}

}  // namespace
