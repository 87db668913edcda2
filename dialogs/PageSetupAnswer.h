#pragma once

#include "model/records/BgInfo.h"
#include "model/records/JobPaperInfo.h"

// What the free-layout page set-up answered: the paper in page units, the
// pages (spreads for a double view) and the background of the new pages.
struct PageSetupAnswer {
    JobPaperInfo paper;
    int pageCount = 0;
    BgInfo background;
};
