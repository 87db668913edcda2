#pragma once

#include <vector>

struct JobPaperInfo;

// How many pages a job may hold depends on the area of one page: the size
// class of the paper (a spread counts as two pages side by side). The menu
// rules, the page list and the page dialogs all ask here, so they agree.
namespace PageLimits {

// 30, 16 or 2 pages for paper classes 0, 1 and 2 (any other class as 0).
int LimitForPaperClass(int paperClass);
// The limit for the job's paper; the width of a double view is halved first.
int LimitForPaper(const JobPaperInfo& paper);
// Whether one more page (or spread) fits: a double view needs
// 2 x pages < limit - 1, a single view pages < limit.
bool CanAddPage(const JobPaperInfo& paper, int pageCount);
// The counts the add-pages dialog offers: 1, 2, ... while existing + entry
// stays within the limit, or 2, 4, ... while 2 x existing + entry does for a
// double view (whose existing count is in spreads). Empty at the limit.
std::vector<int> OfferedPageCounts(const JobPaperInfo& paper, int existing);

}  // namespace PageLimits
