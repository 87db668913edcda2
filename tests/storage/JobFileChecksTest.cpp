/*
 * Checks the two predicates that decide which page paths and job names are accepted, each against
 * a table of good and bad texts.
 */
#include "storage/JobFileChecks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PathCase {
    const char* path;
    bool accepted;
};

TEST(JobFileChecks, PagePathsStayInTheirPageFolder)
{
    // In these rows a path passes with exactly three parts: PageContents, a folder with a name
    // before .JPF or .PTF, and a file name. Letter case and the kind of slash make no difference,
    // while drive letters, doubled separators and dot parts are refused.
    const PathCase cases[] = {
        {"PageContents\\000.JPF\\pageInfo.JLX", true},
        {"PageContents\\000.JPF\\pageThumbnail.jpg", true},
        {"PageContents\\Page1.PTF\\pageInfo.TLX", true},
        {"pagecontents\\001.jpf\\PAGEINFO.jlx", true},
        {"PageContents/002.JPF/pageInfo.JLX", true},
        {"", false},
        {"pageInfo.JLX", false},
        {"PageContents\\pageInfo.JLX", false},
        {"PageContents\\000.JPF", false},
        {"PageContents\\000.JPF\\", false},
        {"PageContents\\000.JPF\\sub\\pageInfo.JLX", false},
        {"PageContents\\\\000.JPF\\pageInfo.JLX", false},
        {"\\PageContents\\000.JPF\\pageInfo.JLX", false},
        {"/PageContents/000.JPF/pageInfo.JLX", false},
        {"C:\\PageContents\\000.JPF\\pageInfo.JLX", false},
        {"C:PageContents\\000.JPF\\pageInfo.JLX", false},
        {"..\\PageContents\\000.JPF\\pageInfo.JLX", false},
        {"PageContents\\..\\000.JPF\\pageInfo.JLX", false},
        {"PageContents\\000.JPF\\..", false},
        {"PageContents\\000.JPF\\.", false},
        {"PageContents\\.JPF\\pageInfo.JLX", false},
        {"PageContents\\000.JOB\\pageInfo.JLX", false},
        {"MasterContents\\000.JPF\\pageInfo.JLX", false},
        {"PageContentsX\\000.JPF\\pageInfo.JLX", false},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(IsAcceptedPageFilePath(c.path), c.accepted) << c.path;
    // The length is passed because a plain literal would end at the zero byte; 27 counts that byte
    // and the x behind it.
    EXPECT_FALSE(IsAcceptedPageFilePath(std::string("PageContents\\000.JPF\\page\0x", 27)));
}

TEST(JobFileChecks, NamesAreSingleFolderNames)
{
    // Dots are refused only as the whole name, so a..b passes.
    for (const char* name : {"Zomer", "Zomer 2024", "Été ☀", ".hidden", "a..b"})
        EXPECT_TRUE(IsAcceptedJobName(name)) << name;
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "/", "\\", "../Zomer"})
        EXPECT_FALSE(IsAcceptedJobName(name)) << name;
}

}  // namespace
