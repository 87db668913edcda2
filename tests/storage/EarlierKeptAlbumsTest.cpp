// Albums an earlier version kept beside a job under "<job>.JOB.kept-<word>",
// names the job window does not list: the next open of the job gives each
// the listed name of its kind, one rename each, and names it; a crash at any
// moment leaves each under one of its two names, and the open after it
// finishes.

#include "storage/EarlierKeptAlbums.h"

#include "common/UserMessages.h"
#include "storage/JobFolderMends.h"
#include "storage/JobFolderStaging.h"
#include "storage/KeptAlbumNames.h"
#include "support/FileBytes.h"
#include "support/KilledAtSystemCall.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Kind = KeptAlbumNames::Kind;
using testfiles::FolderBytes;

struct ShownMessages : UserMessages {
    ShownMessages() { UserMessages::Register(this); }
    ~ShownMessages() override { UserMessages::Register(nullptr); }
    void ShowWarningBox(const QString& text) override { shown += text.toStdString() + "\n"; }
    std::string shown;
};

// An album an earlier version kept, and the name it must end up under.
struct Earlier {
    const char* name;
    const char* listedName;
};

class EarlierKeptAlbumsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporary_.isValid());
        jobs_ = fs::path(temporary_.path().toStdString());
        target_ = (jobs_ / "Vlieger.JOB").string();
    }

    void MakeAlbum(const fs::path& folder, const std::string& what)
    {
        ASSERT_TRUE(testfiles::WriteFile(folder / "Vlieger.JOF", what));
        ASSERT_TRUE(testfiles::WriteFile(folder / "PageContents/000.JPF/pageInfo.JLX", "page of " + what));
    }

    // The job, three albums an earlier version kept (one numbered), a kept
    // album of today that takes the first name of its kind, and entries of
    // names alike that are no kept albums: "kept-mounts" holds no album,
    // and a file and a link are not folders the program kept.
    void MakeState()
    {
        fs::remove_all(jobs_);
        fs::create_directories(jobs_);
        MakeAlbum(target_, "job");
        for (const Earlier& album : kAlbums)
            MakeAlbum(jobs_ / album.name, album.name);
        MakeAlbum(KeptAlbumNames::PathFor(target_, Kind::kOld, 1), "kept today");
        MakeAlbum(jobs_ / "Vlieger.JOB.kept-mounts", "mounts");
        ASSERT_TRUE(testfiles::WriteFile(jobs_ / "Vlieger.JOB.kept-old-3", "a file"));
        fs::create_directory_symlink(target_, jobs_ / "Vlieger.JOB.kept-new-4");
        const std::string keptToday = KeptAlbumNames::PathFor(target_, Kind::kOld, 1);
        others_ = {{"Vlieger.JOB", FolderBytes(target_)},
                   {fs::path(keptToday).filename().string(), FolderBytes(keptToday)},
                   {"Vlieger.JOB.kept-mounts", FolderBytes(jobs_ / "Vlieger.JOB.kept-mounts")}};
    }

    // Each album under its earlier name or its listed one, never both, and
    // whole; everything else as it was.
    void ExpectEachUnderOneName(bool allRenamed)
    {
        for (const Earlier& album : kAlbums) {
            SCOPED_TRACE(album.name);
            const bool before = fs::exists(jobs_ / album.name);
            const bool after = fs::exists(jobs_ / album.listedName);
            EXPECT_NE(before, after);
            if (allRenamed) {
                EXPECT_TRUE(after);
            }
            const fs::path now = jobs_ / (after ? album.listedName : album.name);
            EXPECT_EQ(testfiles::ReadFile(now / "Vlieger.JOF"), album.name);
            EXPECT_EQ(testfiles::ReadFile(now / "PageContents/000.JPF/pageInfo.JLX"),
                      std::string("page of ") + album.name);
        }
        for (const auto& [name, bytes] : others_)
            EXPECT_EQ(FolderBytes(jobs_ / name), bytes) << name;
        EXPECT_EQ(testfiles::ReadFile(jobs_ / "Vlieger.JOB.kept-old-3"), "a file");
        EXPECT_TRUE(fs::is_symlink(jobs_ / "Vlieger.JOB.kept-new-4"));
    }

    // The open names every album it gave a listed name, and then no more.
    void ExpectEachNamedOnce()
    {
        {
            ShownMessages messages;
            JobFolderMends::Report(target_);
            for (const Earlier& album : kAlbums)
                EXPECT_NE(messages.shown.find((jobs_ / album.listedName).string()), std::string::npos)
                    << album.listedName << " not in:\n" << messages.shown;
            EXPECT_EQ(messages.shown.find("kept today"), std::string::npos);
        }
        ShownMessages again;
        JobFolderMends::Report(target_);
        EXPECT_EQ(again.shown, "");
        EXPECT_FALSE(fs::exists(JobFolderStaging::KeptNotePathFor(target_)));
    }

    static constexpr Earlier kAlbums[] = {
        {"Vlieger.JOB.kept-old", "Vlieger (bewaard, vorige opslag) 2.JOB"},
        {"Vlieger.JOB.kept-new", "Vlieger (bewaard, onderbroken opslag).JOB"},
        {"Vlieger.JOB.kept-replaced-2", "Vlieger (bewaard, vervangen taak).JOB"},
    };

    QTemporaryDir temporary_;
    fs::path jobs_;
    std::string target_;
    std::map<std::string, std::map<std::string, std::string>> others_;
};

TEST_F(EarlierKeptAlbumsTest, EachAlbumAnEarlierVersionKeptTakesItsListedNameAndIsNamed)
{
    MakeState();
    EXPECT_TRUE(EarlierKeptAlbums::GiveListedNames(target_));
    ExpectEachUnderOneName(true);
    ExpectEachNamedOnce();
    // Nothing is left to rename.
    const auto renamed = FolderBytes(jobs_);
    EXPECT_TRUE(EarlierKeptAlbums::GiveListedNames(target_));
    EXPECT_EQ(FolderBytes(jobs_), renamed);
}

// Killed at each call that changes a file or a folder: every album is
// under one of its names and whole, and the next open gives the rest their
// listed names and names them all.
TEST_F(EarlierKeptAlbumsTest, KilledAtAnyCallEachAlbumKeepsOneNameAndTheNextOpenFinishes)
{
    int kills = 0;
    for (int n = 0;; ++n) {
        SCOPED_TRACE("killed at call " + std::to_string(n));
        MakeState();
        const KilledAtSystemCall::Outcome outcome
            = KilledAtSystemCall::Run([this] { EarlierKeptAlbums::GiveListedNames(target_); }, n);
        if (outcome == KilledAtSystemCall::Outcome::kCannotTrace)
            GTEST_SKIP() << KilledAtSystemCall::kSkipReason;
        ASSERT_NE(outcome, KilledAtSystemCall::Outcome::kFailed) << "the child failed";
        ExpectEachUnderOneName(outcome == KilledAtSystemCall::Outcome::kFinished);
        EXPECT_TRUE(EarlierKeptAlbums::GiveListedNames(target_));
        ExpectEachUnderOneName(true);
        ExpectEachNamedOnce();
        if (outcome == KilledAtSystemCall::Outcome::kFinished)
            break;
        ++kills;
        ASSERT_LT(kills, 1000);
    }
    // Each album's note line, its syncs and its rename were met.
    EXPECT_GE(kills, 6);
}

}  // namespace
