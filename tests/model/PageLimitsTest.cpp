/*
 * Pins how many pages a job may hold for its paper size. Paper builds the job records, and the
 * tests hand them with a page count to PageLimits, which answers whether one more page fits, what
 * the limit is and which counts may be offered. The limits checked are 30, 16 and 2 pages for
 * classes 0, 1 and 2.
 */
#include "model/PageLimits.h"

#include "model/records/JobPaperInfo.h"

#include <gtest/gtest.h>

namespace {

// Page units (0.01 mm). A4 is class 0, A3 class 1, A2 class 2.
JobPaperInfo Paper(int width, int height, int viewStyle = kViewSinglePage)
{
    JobPaperInfo paper;
    paper.width = width;
    paper.height = height;
    paper.viewStyle = viewStyle;
    return paper;
}

const JobPaperInfo kA4 = Paper(21000, 29700);
const JobPaperInfo kA4Spread = Paper(42000, 29700, kViewDoublePage);
const JobPaperInfo kA3 = Paper(29700, 42000);
const JobPaperInfo kA2 = Paper(42000, 59400);

TEST(PageLimitsTest, AddingStopsAtTheLimitOfThePaperClass)
{
    struct Row {
        const char* name;
        JobPaperInfo paper;
        int pages;
        bool canAdd;
    };
    const Row rows[] = {
        {"A4 with 29 pages", kA4, 29, true},
        {"A4 with 30 pages", kA4, 30, false},
        {"A4 spread with 14", kA4Spread, 14, true},
        {"A4 spread with 15", kA4Spread, 15, false},
        {"A3 with 15 pages", kA3, 15, true},
        {"A3 with 16 pages", kA3, 16, false},
        {"A2 with 1 page", kA2, 1, true},
        {"A2 with 2 pages", kA2, 2, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PageLimits::CanAddPage(row.paper, row.pages), row.canAdd) << row.name;
}

TEST(PageLimitsTest, ASpreadCountsAsTwoPagesOfHalfItsWidth)
{
    // Without halving, the 42000-wide spread would be class 1 (16 pages).
    EXPECT_EQ(PageLimits::LimitForPaper(kA4Spread), 30);
    EXPECT_EQ(PageLimits::LimitForPaper(kA3), 16);
    // A paper without any size still gets the limit of 30.
    EXPECT_EQ(PageLimits::LimitForPaper(Paper(0, 0)), 30);
}

TEST(PageLimitsTest, OfferedCountsStayWithinTheLimit)
{
    EXPECT_EQ(PageLimits::OfferedPageCounts(kA4, 28), (std::vector<int>{1, 2}));
    EXPECT_TRUE(PageLimits::OfferedPageCounts(kA4, 30).empty());
    // Ten spreads use 20 of the 30 pages, so 10 are left, offered in twos because a spread adds
    // two pages at a time.
    EXPECT_EQ(PageLimits::OfferedPageCounts(kA4Spread, 10), (std::vector<int>{2, 4, 6, 8, 10}));
    EXPECT_EQ(PageLimits::OfferedPageCounts(kA3, 1).size(), 15u);
}

}  // namespace
