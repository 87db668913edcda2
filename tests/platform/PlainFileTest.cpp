#include "platform/files/PlainFile.h"

#include "support/FileBytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::PlainFile;

namespace {

class PlainFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.path().toStdString();
        name_ = folder_ + "/.note";
        // A file of the user's elsewhere, which nothing of that name may
        // reach.
        users_ = folder_ + "/users-file.txt";
        ASSERT_TRUE(testfiles::WriteFile(users_, "the user's own\n"));
    }

    // What may stand at the name instead of a plain file.
    struct Foreign {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    std::vector<Foreign> ForeignEntries() const
    {
        const std::string users = users_;
        return {
            {"a link to a file", [users](const std::string& name) { fs::create_symlink(users, name); }},
            {"a link to nothing", [this](const std::string& name) { fs::create_symlink(folder_ + "/nothing", name); }},
            {"a pipe", [](const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); }},
            {"a folder", [](const std::string& name) { fs::create_directory(name); }},
            {"a link to a device", [](const std::string& name) { fs::create_symlink("/dev/zero", name); }},
        };
    }

    QTemporaryDir dir_;
    std::string folder_;
    std::string name_;
    std::string users_;
};

TEST_F(PlainFileTest, ReadsAPlainFileUpToItsLimitAndSaysWhetherThatWasAll)
{
    ASSERT_TRUE(testfiles::WriteFile(name_, "0123456789"));
    const struct {
        std::size_t limit;
        const char* text;
        bool whole;
    } cases[] = {{100, "0123456789", true}, {10, "0123456789", true}, {9, "012345678", false}, {0, "", false}};
    for (const auto& c : cases) {
        std::string text;
        bool whole = !c.whole;
        EXPECT_EQ(PlainFile::Read(name_, c.limit, &text, &whole), PlainFile::kOk) << c.limit;
        EXPECT_EQ(text, c.text) << c.limit;
        EXPECT_EQ(whole, c.whole) << c.limit;
    }
    std::string text = "left";
    EXPECT_EQ(PlainFile::Read(folder_ + "/missing", 10, &text), PlainFile::kMissing);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(PlainFile::KindOf(name_), PlainFile::kOk);
    EXPECT_EQ(PlainFile::KindOf(folder_ + "/missing"), PlainFile::kMissing);
}

// Nothing but a plain file is read, written or removed: a link is never
// followed (the file it names stays as it was), a pipe never waited on,
// and the entry itself stays as it is.
TEST_F(PlainFileTest, AnythingButAPlainFileIsLeftAsItIs)
{
    for (const Foreign& foreign : ForeignEntries()) {
        SCOPED_TRACE(foreign.what);
        foreign.make(name_);
        std::error_code ec;
        const fs::file_type before = fs::symlink_status(name_, ec).type();
        std::string text;
        EXPECT_EQ(PlainFile::Read(name_, 64, &text), PlainFile::kNotPlain);
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(PlainFile::Append(name_, "old\tx\n", 1024), PlainFile::kNotPlain);
        EXPECT_EQ(PlainFile::Create(name_, "mark\n"), PlainFile::kFailed);
        EXPECT_EQ(PlainFile::Remove(name_), PlainFile::kNotPlain);
        EXPECT_EQ(PlainFile::KindOf(name_), PlainFile::kNotPlain);
        EXPECT_EQ(fs::symlink_status(name_, ec).type(), before);
        EXPECT_EQ(testfiles::ReadFile(users_), "the user's own\n");
        EXPECT_FALSE(fs::exists(folder_ + "/nothing"));
        fs::remove_all(name_);
    }
}

TEST_F(PlainFileTest, AppendMakesAFileOnlyTheUserMayReadAndAddsToIt)
{
    EXPECT_EQ(PlainFile::Append(name_, "one\n", 1024), PlainFile::kOk);
    EXPECT_EQ(PlainFile::Append(name_, "two\n", 1024), PlainFile::kOk);
    EXPECT_EQ(testfiles::ReadFile(name_), "one\ntwo\n");
    struct stat status {};
    ASSERT_EQ(::lstat(name_.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Full: nothing more is added.
    EXPECT_EQ(PlainFile::Append(name_, "three\n", 8), PlainFile::kRefused);
    EXPECT_EQ(testfiles::ReadFile(name_), "one\ntwo\n");
}

// A hard link of a file of the user's under the name would carry the text
// into that file: a file with another name is not written to.
TEST_F(PlainFileTest, AppendRefusesAFileWithAnotherName)
{
    fs::create_hard_link(users_, name_);
    EXPECT_EQ(PlainFile::Append(name_, "old\tx\n", 1024), PlainFile::kRefused);
    EXPECT_EQ(testfiles::ReadFile(users_), "the user's own\n");
}

TEST_F(PlainFileTest, CreateMakesANewFileOnlyAndRemoveTakesOnlyAPlainFile)
{
    EXPECT_EQ(PlainFile::Create(name_, "mark\n"), PlainFile::kOk);
    EXPECT_EQ(PlainFile::Create(name_, "another\n"), PlainFile::kFailed);
    EXPECT_EQ(testfiles::ReadFile(name_), "mark\n");
    EXPECT_EQ(PlainFile::Remove(name_), PlainFile::kOk);
    EXPECT_FALSE(fs::exists(name_));
    EXPECT_EQ(PlainFile::Remove(name_), PlainFile::kMissing);
}

}  // namespace
