#include "common/StoredFolderTests.h"

#include "support/TempTree.h"

#include <gtest/gtest.h>

namespace {

// A tree with one stored folder of each kind, a look-alike of each (no
// content file), and endings and content files in other cases.
class StoredFolderTestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* file : {"Trip.JOB/trip.jof", "Trip.JOB/PageContents/MasterContents/bg.jpg",
                                 "lower.job/lower.JOF", "Empty.JOB/notes.txt", "Set.STF/Set.TOF", "mixed.Stf/mixed.tof",
                                 "Card.PTF/pageInfo.tlx", "Card.PTF/Clips/a.png", "Photos/a.jpg"})
            tree_.File(file);
    }
    std::string At(const std::string& relative) const { return tree_.At(relative); }

    TempTree tree_;
};

TEST_F(StoredFolderTestsTest, EachTestFindsItsKindAmongTheAncestors)
{
    const struct {
        const char* path;
        bool insideJob, insideSet, insidePage, pageOrInside, insideAny, inAny;
    } rows[] = {
        {"Trip.JOB/New.JOB", true, false, false, false, true, true},
        {"Trip.JOB/PageContents/MasterContents", true, false, false, false, true, true},
        {"Trip.JOB/PageContents/MasterContents/", true, false, false, false, true, true},
        // The stored folder itself is not inside one: saving it again from
        // its parent is judged by its existence.
        {"Trip.JOB", false, false, false, false, false, false},
        // The ending matches in any case; a ".JOB" without a job file is none.
        {"lower.job/x", true, false, false, false, true, true},
        {"mixed.Stf/x", false, true, false, false, true, true},
        {"Empty.JOB/x", false, false, false, false, false, false},
        {"Set.STF/x", false, true, false, false, true, true},
        {"Card.PTF/Clips", false, false, true, true, true, true},
        // A page template's own folder: only the file selection's test counts it.
        {"Card.PTF", false, false, false, true, false, true},
        {"Photos", false, false, false, false, false, false},
        {"Missing/Deeper", false, false, false, false, false, false},
    };
    for (const auto& row : rows) {
        const std::string path = At(row.path);
        SCOPED_TRACE(row.path);
        EXPECT_EQ(IsInsideJobFolder(path), row.insideJob);
        EXPECT_EQ(IsInsideSetTemplateFolder(path), row.insideSet);
        EXPECT_EQ(IsInsidePageTemplateFolder(path), row.insidePage);
        EXPECT_EQ(IsPageTemplateFolderOrInside(path), row.pageOrInside);
        EXPECT_EQ(IsInsideJobOrTemplateFolder(path), row.insideAny);
        EXPECT_EQ(IsInJobOrTemplateFolder(path), row.inAny);
    }
}

TEST(StoredFolderTests, EmptyAndRootPathsAreInsideNothing)
{
    for (const char* path : {"", "/", "relative"}) {
        EXPECT_FALSE(IsInsideJobOrTemplateFolder(path)) << path;
        EXPECT_FALSE(IsInJobOrTemplateFolder(path)) << path;
    }
}

}  // namespace
