/*
 * Converts the job's paper to the size of one page, looks up its class and derives the page limit
 * that the other checks compare against.
 */
#include "model/PageLimits.h"

#include "common/SizeHelpers.h"
#include "model/records/JobPaperInfo.h"

#include <algorithm>

namespace PageLimits {

namespace {

bool IsDoubleView(const JobPaperInfo& paper) { return paper.viewStyle != kViewSinglePage; }

}  // namespace

int LimitForPaperClass(int paperClass)
{
    switch (paperClass) {
    case 1:
        return 16;
    case 2:
        return 2;
    default:
        return 30;
    }
}

// A spread 42000 wide becomes 2100, one page of 210 mm. Negative sides are raised to 0 first, as
// the unsigned cast would turn them into huge sizes.
int LimitForPaper(const JobPaperInfo& paper)
{
    // The record holds 0.01 mm, the classes 0.1 mm; a spread is two pages wide.
    const int widthDivisor = IsDoubleView(paper) ? 20 : 10;
    const auto width = static_cast<unsigned>(std::max(paper.width, 0) / widthDivisor);
    const auto height = static_cast<unsigned>(std::max(paper.height, 0) / 10);
    return LimitForPaperClass(GetPaperSizeClass(width, height));
}

// With limit 16, 7 spreads allow another (14 < 15) but 8 do not.
bool CanAddPage(const JobPaperInfo& paper, int pageCount)
{
    const int limit = LimitForPaper(paper);
    if (IsDoubleView(paper))
        return 2 * pageCount < limit - 1;
    return pageCount < limit;
}

// With limit 16 and 6 spreads, 12 pages are used and the offer is 2, 4.
std::vector<int> OfferedPageCounts(const JobPaperInfo& paper, int existing)
{
    const int limit = LimitForPaper(paper);
    const bool doubleView = IsDoubleView(paper);
    const int step = doubleView ? 2 : 1;
    const int used = doubleView ? 2 * existing : existing;
    std::vector<int> counts;
    for (int entry = step; used + entry <= limit; entry += step)
        counts.push_back(entry);
    return counts;
}

}  // namespace PageLimits
