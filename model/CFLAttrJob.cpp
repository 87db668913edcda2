#include "model/CFLAttrJob.h"

#include "model/CFLPage.h"

CFLAttrJob::CFLAttrJob() = default;

CFLAttrJob::~CFLAttrJob()
{
    for (CFLPage* page : pages)
        delete page;
    for (CFLPage* page : deletedPages)
        delete page;
}

CFLPage* CFLAttrJob::GetPage(int index) const
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return pages[static_cast<std::size_t>(index)];
}

void CFLAttrJob::InsertPage(CFLPage* page, int index)
{
    if (index < 0 || index > GetPageCount())
        pages.push_back(page);
    else
        pages.insert(pages.begin() + index, page);
}

bool CFLAttrJob::SetPaperInfo(const JobPaperInfo* info)
{
    if (!info)
        return false;
    paper = std::make_unique<JobPaperInfo>(*info);
    return true;
}

int CFLAttrJob::GetPaperWidth() const
{
    return paper ? paper->width : -1;
}

int CFLAttrJob::GetPaperHeight() const
{
    return paper ? paper->height : -1;
}
