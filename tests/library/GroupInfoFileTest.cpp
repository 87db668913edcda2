/*
 * Tests the store that keeps groups in an XML file, by writing the file, reading its text and
 * loading it into another store. Reset gives a store its two fixed groups, ids 1 and 2; groups
 * made by a test get their id from a clock the test sets. A reset store that loads a file keeps
 * its own groups and takes in those whose ids it lacks. Damaged files are written as plain text,
 * and a refused load must leave the count at two and a problem naming the file.
 */
#include "library/database/CFLGroupDB.h"
#include "library/database/ImageStoreErrors.h"

#include "support/FileBytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

using testfiles::ReadFile;
using testfiles::WriteFile;

namespace {

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

class GroupInfoFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a path
        // without a folder.
        ASSERT_TRUE(dir_.isValid());
        file_ = fs::path(dir_.path().toStdString()) / "groupinfo.xml";
    }

    // Keyed by id, so a test reads a group with at(), which throws and fails the test when the id
    // is absent.
    std::map<int, GroupRecord*> Groups(CFLGroupDB& store)
    {
        std::map<int, GroupRecord*> groups;
        store.CopyGroups(&groups);
        return groups;
    }

    // Removed with its contents when the fixture goes; each test has a fixture, and so a file, of
    // its own.
    QTemporaryDir dir_;
    fs::path file_;
};

TEST_F(GroupInfoFileTest, AFileWrittenAfterResetHoldsTreeAndTrash)
{
    CFLGroupDB store;
    ASSERT_TRUE(store.Reset());
    ASSERT_TRUE(store.Save(file_.c_str()));
    const std::string text = ReadFile(file_);
    EXPECT_NE(text.find("<groupInfoDB corp=\"Orbeck Corp\" version=\"2.0\">"), std::string::npos) << text;
    // The space after the name keeps the root element, groupInfoDB, out of the count.
    EXPECT_EQ(Count(text, "<groupInfo "), 2u);
    EXPECT_NE(text.find("<groupInfo id=\"1\" sortCondition=\"3\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<groupInfo id=\"2\" sortCondition=\"3\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<groupName>Trash</groupName>"), std::string::npos);
}

TEST_F(GroupInfoFileTest, UserGroupsRoundTripAndKnownIdsKeepTheStoresGroups)
{
    CFLGroupDB written;
    ASSERT_TRUE(written.Reset());
    written.SetClock([] { return 1'700'000'123; });
    ASSERT_EQ(written.AddGroup(""), 1'700'000'123);
    // Renamed in the written store only. The reading store has a group 1 of its own, so after the
    // load it must still be called "Tree".
    ASSERT_TRUE(written.RenameGroup(1, "Renamed tree"));
    ASSERT_TRUE(written.Save(file_.c_str()));
    EXPECT_NE(ReadFile(file_).find("<groupName/>"), std::string::npos);

    CFLGroupDB read;
    ASSERT_TRUE(read.Reset());
    ASSERT_TRUE(read.Load(file_.c_str()));
    const auto groups = Groups(read);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups.at(1)->name, "Tree");
    EXPECT_EQ(groups.at(1'700'000'123)->name, "");
    EXPECT_EQ(groups.at(1'700'000'123)->sortCondition, 3);
}

TEST_F(GroupInfoFileTest, GroupsMadeInOneSecondAreBothInTheFileInTheirOrder)
{
    CFLGroupDB written;
    ASSERT_TRUE(written.Reset());
    written.SetClock([] { return 1'700'000'123; });
    ASSERT_EQ(written.AddGroup("Strand"), 1'700'000'123);
    // The clock still says 123, an id the first group has taken, so the second gets the next
    // number, 124.
    ASSERT_EQ(written.AddGroup("Bergen"), 1'700'000'124);
    ASSERT_TRUE(written.Save(file_.c_str()));
    const std::string text = ReadFile(file_);
    EXPECT_NE(text.find("<groupInfo id=\"1700000124\" sortCondition=\"3\">"), std::string::npos) << text;
    EXPECT_LT(text.find("<groupName>Strand</groupName>"), text.find("<groupName>Bergen</groupName>"));

    CFLGroupDB read;
    ASSERT_TRUE(read.Reset());
    ASSERT_TRUE(read.Load(file_.c_str()));
    const auto groups = Groups(read);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups.at(1'700'000'123)->name, "Strand");
    EXPECT_EQ(groups.at(1'700'000'124)->name, "Bergen");
}

TEST_F(GroupInfoFileTest, AMissingFileLoadsAsNothing)
{
    CFLGroupDB store;
    // This store is not reset, so a count of 0 shows that the load added nothing.
    EXPECT_TRUE(store.Load((file_.string() + ".none").c_str()));
    EXPECT_EQ(store.GetCount(), 0);
}

TEST_F(GroupInfoFileTest, ADamagedFileIsRefusedAndChangesNothing)
{
    struct Row {
        const char* name;
        const char* text;
        const char* reason;
    };
    // 1099511627776 is 2 to the power 40: cut to 32 bits it would become 0, so it has to be
    // refused before it is narrowed.
    const Row rows[] = {
        {"truncated", "<groupInfoDB><groupInfo id=\"7\" sortCondition=\"3\"><groupName>x</groupN",
         "not well-formed"},
        {"id beyond 32 bits", "<groupInfoDB><groupInfo id=\"1099511627776\"/></groupInfoDB>", "id"},
        {"entity", "<!DOCTYPE g [<!ENTITY x \"y\">]><groupInfoDB><groupInfo id=\"7\"><groupName>&x;</groupName>"
                   "</groupInfo></groupInfoDB>",
         "not well-formed"},
        {"empty", "", "not well-formed"},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(WriteFile(file_, row.text));
        CFLGroupDB store;
        ASSERT_TRUE(store.Reset());
        EXPECT_FALSE(store.Load(file_.c_str())) << row.name;
        EXPECT_EQ(store.GetCount(), 2) << row.name;
        EXPECT_EQ(store.GetLastError(), kStoreErrorFileRefused) << row.name;
        EXPECT_NE(store.GetLoadProblem().find(file_.string()), std::string::npos) << row.name;
        EXPECT_NE(store.GetLoadProblem().find(row.reason), std::string::npos) << store.GetLoadProblem();
    }
}
