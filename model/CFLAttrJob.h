#pragma once

#include "model/records/JobPaperInfo.h"

#include <memory>
#include <vector>

class CFLPage;

// What the editor knows of one job apart from its undo history. This holds the
// part the job relies on: the pages in order (owned), the page shown first,
// the pages deleted and added since the last save, and the page size. Names,
// folders, paper and background records come with the job attributes.
class CFLAttrJob {
public:
    CFLAttrJob();
    // Deletes every page of the page list and of the deleted-pages list.
    virtual ~CFLAttrJob();

    CFLAttrJob(const CFLAttrJob&) = delete;
    CFLAttrJob& operator=(const CFLAttrJob&) = delete;

    int GetPageCount() const { return static_cast<int>(pages.size()); }
    // NULL when `index` is not a valid index.
    CFLPage* GetPage(int index) const;
    // Takes the page over, inserting it at `index` (appending for a negative
    // index or one past the end).
    void InsertPage(CFLPage* page, int index);
    std::vector<CFLPage*>& GetPages() { return pages; }

    short GetCurrentPageIndex() const { return currentPageIndex; }
    void SetCurrentPageIndex(short index) { currentPageIndex = index; }

    // Pages removed since the last save (owned); their files go at the next save.
    std::vector<CFLPage*>& GetDeletedPages() { return deletedPages; }
    // Pages added since the last save; they are also in the page list.
    std::vector<CFLPage*>& GetAddedPages() { return addedPages; }

    // The paper record; null until one is set.
    const JobPaperInfo* GetPaperInfo() const { return paper.get(); }
    // Replaces the paper record by a copy; false for NULL.
    bool SetPaperInfo(const JobPaperInfo* info);
    // The page size in page units; -1 when there is no paper record.
    int GetPaperWidth() const;
    int GetPaperHeight() const;

private:
    std::vector<CFLPage*> pages;
    short currentPageIndex = 0;
    std::vector<CFLPage*> deletedPages;
    std::vector<CFLPage*> addedPages;
    std::unique_ptr<JobPaperInfo> paper;
};
