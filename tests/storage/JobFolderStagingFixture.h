#pragma once

#include "storage/JobFolderStaging.h"

#include "support/FileBytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

// A job folder in a temporary folder of the test's own, with the names a
// save and a recovery give beside it, and the helpers that make and look at
// such folders.
namespace stagingtest {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, const std::string& text)
{
    ASSERT_TRUE(testfiles::WriteFile(path, text)) << path;
}

// What a well-behaved writer does in the staging folder: a new file renamed
// over the old name.
inline void ReplaceFile(const fs::path& path, const std::string& text)
{
    const fs::path temporary = path.string() + ".tmp";
    WriteFile(temporary, text);
    fs::rename(temporary, path);
}

using testfiles::ReadFile;

inline bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Every entry below the folder, links not followed: "D" for a folder, "L:"
// and the link text for a link, "F:" and the content for a file, "other" for
// anything else (a pipe is never opened).
using Tree = std::map<std::string, std::string>;

inline Tree Snapshot(const fs::path& folder)
{
    Tree tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink())
            tree[name] = "L:" + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            tree[name] = "D";
        else if (entry.is_regular_file())
            tree[name] = "F:" + ReadFile(entry.path());
        else
            tree[name] = "other";
    }
    return tree;
}

class JobFolderStagingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp_.isValid());
        root_ = temp_.path().toStdString();
        target_ = root_ / "Album.JOB";
        staging_ = JobFolderStaging::StagingPathFor(target_.string());
        aside_ = JobFolderStaging::MovedAsidePathFor(target_.string());
    }

    // A small job: files at two depths, an empty folder, links to a file and
    // to a folder.
    void MakeJob(const fs::path& folder, const std::string& content)
    {
        fs::create_directories(folder / "PageContents" / "000.JPF");
        fs::create_directory(folder / "Empty");
        WriteFile(folder / "jobInfo.JLX", content);
        WriteFile(folder / "PageContents" / "000.JPF" / "pageInfo.JLX", "page of " + content);
        WriteFile(folder / "PageContents" / "000.JPF" / "photo.jpg", "photo");
        fs::create_symlink("jobInfo.JLX", folder / "info-link");
        fs::create_directory_symlink("PageContents", folder / "pages-link");
    }

    // Nothing beside the target but the target itself (when there is one).
    void ExpectNoLeftovers()
    {
        EXPECT_FALSE(Exists(staging_));
        EXPECT_FALSE(Exists(aside_));
        for (const fs::directory_entry& entry : fs::directory_iterator(root_))
            EXPECT_EQ(entry.path(), target_) << entry.path();
    }

    QTemporaryDir temp_;
    fs::path root_;
    fs::path target_;
    fs::path staging_;
    fs::path aside_;
};

// Answers the exchange with a chosen error and can fail the rename out of
// the staging folder, so the two-rename path and its undo are exercised on
// any file system.
class ScriptedStaging : public JobFolderStaging {
public:
    ScriptedStaging(const std::string& target, int exchangeError)
        : JobFolderStaging(target), exchangeError_(exchangeError)
    {
    }

    std::string failRenameFrom_;
    int exchanges_ = 0;
    int renames_ = 0;

protected:
    int ExchangeFolders(const std::string&, const std::string&) override
    {
        ++exchanges_;
        return exchangeError_;
    }
    int RenameFolder(const std::string& from, const std::string& to) override
    {
        ++renames_;
        if (from == failRenameFrom_)
            return EIO;
        return JobFolderStaging::RenameFolder(from, to);
    }

private:
    int exchangeError_;
};

}  // namespace stagingtest
