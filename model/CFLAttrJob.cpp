/*
 * Holds a job's pages, texts, paper and background in memory and converts between a job file path
 * and the folder, job name and file name taken from it. Two constructors and SetFolderAndName lead
 * to SetFromJobFilePath, which derives all three from one path; GetJobFilePath joins folder and
 * file name again. Pages come in through InsertPage, which ties them to the job and its tracker
 * context. Removing a page and recording it as deleted are separate calls, TakePage and then
 * AddDeletedPage.
 */
#include "model/CFLAttrJob.h"

#include "common/OptionalText.h"
#include "common/PathStrings.h"
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The pointers stay usable only while the job owns the pages. The vector is a snapshot that later
// inserts, moves and removals do not touch.
std::vector<CFLPage*> Unowned(const std::vector<std::unique_ptr<CFLPage>>& pages)
{
    std::vector<CFLPage*> out;
    out.reserve(pages.size());
    for (const std::unique_ptr<CFLPage>& page : pages)
        out.push_back(page.get());
    return out;
}

}  // namespace

CFLAttrJob::CFLAttrJob() = default;

CFLAttrJob::CFLAttrJob(const char* parentFolder, const char* name, int mode)
    : openMode_(mode)
{
    SetFolderAndName(parentFolder, name);
}

CFLAttrJob::CFLAttrJob(const char* path, int mode)
    : openMode_(mode)
{
    SetFromJobFilePath(path);
}

// Defined here, where CFLPage.h is included: the header only declares CFLPage, and unique_ptr
// needs the complete type to delete the pages.
CFLAttrJob::~CFLAttrJob() = default;

bool CFLAttrJob::SetComment(const char* text)
{
    return StoreText(comment_, text);
}

bool CFLAttrJob::SetCustomerName(const char* text)
{
    return StoreText(customerName_, text);
}

bool CFLAttrJob::SetJobName(const char* name)
{
    // Only the name changes. Once a job file has been assigned, GetJobFilePath keeps using that
    // file's name, so renaming does not change the path it answers.
    return StoreText(jobName_, name);
}

bool CFLAttrJob::SetJobFolder(const char* folder)
{
    return StoreText(jobFolder_, folder);
}

bool CFLAttrJob::SetWorkFolder(const char* folder)
{
    return StoreText(workFolder_, folder);
}

bool CFLAttrJob::SetWorkFolderString(const std::string& folder)
{
    workFolder_ = folder;
    return true;
}

const char* CFLAttrJob::GetComment() const
{
    return TextOrNull(comment_);
}

const char* CFLAttrJob::GetCustomerName() const
{
    return TextOrNull(customerName_);
}

const char* CFLAttrJob::GetJobName() const
{
    return TextOrNull(jobName_);
}

const char* CFLAttrJob::GetJobFolder() const
{
    return TextOrNull(jobFolder_);
}

const char* CFLAttrJob::GetWorkFolder() const
{
    return TextOrNull(workFolder_);
}

int CFLAttrJob::GetPaperWidth() const
{
    return paper_ ? paper_->width : -1;
}

int CFLAttrJob::GetPaperHeight() const
{
    return paper_ ? paper_->height : -1;
}

bool CFLAttrJob::GetPageSize(FlSize* out) const
{
    if (!out)
        return false;
    const int width = GetPaperWidth();
    const int height = GetPaperHeight();
    if (width == -1 || height == -1)
        return false;
    *out = {width, height};
    return true;
}

bool CFLAttrJob::SetPaperInfo(const JobPaperInfo* value)
{
    if (!value)
        return false;
    // The copy is made before the old record is freed, so passing the job's own GetPaperInfo()
    // works. Pointers taken from it earlier dangle afterwards.
    paper_ = std::make_unique<JobPaperInfo>(*value);
    return true;
}

bool CFLAttrJob::SetBackground(const BgInfo* value)
{
    if (!value)
        return false;
    background_ = std::make_unique<BgInfo>(*value);
    return true;
}

CFLPage* CFLAttrJob::GetPage(int index) const
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return pages_[static_cast<std::size_t>(index)].get();
}

CFLAttrPage* CFLAttrJob::GetPageAttr(int index) const
{
    CFLPage* page = GetPage(index);
    return page ? page->GetAttrPage() : nullptr;
}

void CFLAttrJob::SetTrackerContext(const TrackerContext* context)
{
    if (!context)
        return;
    trackerContext_ = context;
    // Pages inserted before the context was known get it here; later ones get it in InsertPage.
    // Pages in the deleted list keep what they had.
    for (const std::unique_ptr<CFLPage>& page : pages_)
        page->SetTrackerContext(context);
}

int CFLAttrJob::IndexOfPage(const CFLPage* page) const
{
    const auto found = std::find_if(pages_.begin(), pages_.end(),
                                    [page](const std::unique_ptr<CFLPage>& held) { return held.get() == page; });
    return page && found != pages_.end() ? static_cast<int>(found - pages_.begin()) : -1;
}

std::vector<CFLPage*> CFLAttrJob::GetPages() const
{
    return Unowned(pages_);
}

CFLPage* CFLAttrJob::InsertPage(std::unique_ptr<CFLPage> page, int index)
{
    if (!page)
        return nullptr;
    CFLPage* inserted = page.get();
    // With 3 pages, index 3 inserts at the end, while -1 and 4 are out of range and append, so all
    // three give the same order.
    if (index < 0 || index > GetPageCount())
        pages_.push_back(std::move(page));
    else
        pages_.insert(pages_.begin() + index, std::move(page));
    inserted->SetAttrJob(this);
    inserted->SetTrackerContext(trackerContext_);
    return inserted;
}

CFLPage* CFLAttrJob::AddPage(const CFLAttrPage& attributes, int index)
{
    return InsertPage(std::make_unique<CFLPage>(attributes), index);
}

std::unique_ptr<CFLPage> CFLAttrJob::TakePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    // Moved out first, because erase destroys whatever the slot still owns. The pages behind it
    // then move down by one index.
    std::unique_ptr<CFLPage> page = std::move(pages_[static_cast<std::size_t>(index)]);
    pages_.erase(pages_.begin() + index);
    return page;
}

bool CFLAttrJob::MovePage(int from, int to)
{
    const int count = GetPageCount();
    if (from < 0 || from >= count || to < 0 || to >= count)
        return false;
    // A rotation, so that the move cannot fail half-way.
    const auto first = pages_.begin();
    // With pages A B C D, moving 0 to 2 rotates the first three and gives B C A D; moving 3 to 1
    // rotates the last three and gives A D B C. Equal indices take the second branch, which then
    // changes nothing.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    return true;
}

int CFLAttrJob::GetTotalFrameCount() const
{
    int total = 0;
    for (const std::unique_ptr<CFLPage>& page : pages_)
        total += page->GetAttrPage()->GetFrameCount();
    return total;
}

std::vector<CFLPage*> CFLAttrJob::GetDeletedPages() const
{
    return Unowned(deletedPages_);
}

void CFLAttrJob::AddDeletedPage(std::unique_ptr<CFLPage> page)
{
    if (page)
        deletedPages_.push_back(std::move(page));
}

bool CFLAttrJob::SetFolderAndName(const char* parentFolder, const char* name)
{
    if (!parentFolder || !name || !*name)
        return false;
    std::string folder;
    std::string file;
    if (!JoinPath(&folder, parentFolder, name))
        return false;
    folder += ".JOB";
    if (!JoinPathStd(&file, folder, std::string(name) + ".JOF"))
        return false;
    jobName_ = name;
    jobFolder_ = folder;
    return SetFromJobFilePath(file.c_str());
}

bool CFLAttrJob::SetFromJobFilePath(const char* path)
{
    if (!path)
        return false;
    std::string folder = path;
    if (!RemoveFileSpec(folder))
        return false;
    // A lone "/" is left standing so that the root check below can refuse it.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.empty() || IsRootPathStd(folder))
        return false;
    std::string name = GetFileNamePartStd(folder);
    if (!RemoveExtension(name) || name.empty())
        return false;
    // Assigned only after every check has passed, so a refused path leaves the previous folder,
    // name and file name together.
    jobFileName_ = GetFileNamePartStd(path);
    jobFolder_ = std::move(folder);
    jobName_ = std::move(name);
    return true;
}

// Not const, because the joined path is kept in jobFilePath_ to back the returned pointer. A job
// opened from Albums/Summer.JOB/Old.JOF is named Summer but answers that same path, not one ending
// in Summer.JOF.
const char* CFLAttrJob::GetJobFilePath()
{
    if (!jobName_ || !jobFolder_)
        return nullptr;
    // A job whose folder and file the user renamed is still saved into the
    // file it was opened from, whatever name the file gives the job.
    const std::string file = jobFileName_.empty() ? *jobName_ + ".JOF" : jobFileName_;
    if (!JoinPathStd(&jobFilePath_, *jobFolder_, file))
        return nullptr;
    return jobFilePath_.c_str();
}

bool CFLAttrJob::GetParentFolder(std::string* out) const
{
    if (!out || !jobFolder_)
        return false;
    std::string parent = *jobFolder_;
    if (IsRootPathStd(parent) || !RemoveFileSpec(parent) || parent.empty())
        return false;
    *out = std::move(parent);
    return true;
}
