#include "model/CFLAttrJob.h"

#include "common/OptionalText.h"
#include "common/PathStrings.h"
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"

#include <new>
#include <utility>

CFLAttrJob::CFLAttrJob(const char* parentFolder, const char* name, int mode)
    : openMode(mode)
{
    SetFolderAndName(parentFolder, name);
}

CFLAttrJob::CFLAttrJob(const char* path, int mode)
    : openMode(mode)
{
    SetFromJobFilePath(path);
}

CFLAttrJob::~CFLAttrJob()
{
    for (CFLPage* page : pages)
        delete page;
    for (CFLPage* page : deletedPages)
        delete page;
}

bool CFLAttrJob::SetComment(const char* text)
{
    return StoreText(comment, text);
}

bool CFLAttrJob::SetCustomerName(const char* text)
{
    return StoreText(customerName, text);
}

bool CFLAttrJob::SetJobName(const char* name)
{
    return StoreText(jobName, name);
}

bool CFLAttrJob::SetJobFolder(const char* folder)
{
    return StoreText(jobFolder, folder);
}

bool CFLAttrJob::SetWorkFolder(const char* folder)
{
    return StoreText(workFolder, folder);
}

bool CFLAttrJob::SetWorkFolderString(const std::string& folder)
{
    workFolder = folder;
    return true;
}

const char* CFLAttrJob::GetComment() const
{
    return TextOrNull(comment);
}

const char* CFLAttrJob::GetCustomerName() const
{
    return TextOrNull(customerName);
}

const char* CFLAttrJob::GetJobName() const
{
    return TextOrNull(jobName);
}

const char* CFLAttrJob::GetJobFolder() const
{
    return TextOrNull(jobFolder);
}

const char* CFLAttrJob::GetWorkFolder() const
{
    return TextOrNull(workFolder);
}

int CFLAttrJob::GetPaperWidth() const
{
    return paper ? paper->width : -1;
}

int CFLAttrJob::GetPaperHeight() const
{
    return paper ? paper->height : -1;
}

bool CFLAttrJob::SetPaperInfo(const JobPaperInfo* value)
{
    if (!value)
        return false;
    paper = std::make_unique<JobPaperInfo>(*value);
    return true;
}

bool CFLAttrJob::SetBackground(const BgInfo* value)
{
    if (!value)
        return false;
    background = std::make_unique<BgInfo>(*value);
    return true;
}

CFLPage* CFLAttrJob::GetPage(int index) const
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return pages[static_cast<std::size_t>(index)];
}

CFLAttrPage* CFLAttrJob::GetPageAttr(int index) const
{
    CFLPage* page = GetPage(index);
    return page ? page->GetAttrPage() : nullptr;
}

void CFLAttrJob::InsertPage(CFLPage* page, int index)
{
    if (index < 0 || index > GetPageCount())
        pages.push_back(page);
    else
        pages.insert(pages.begin() + index, page);
}

CFLPage* CFLAttrJob::AddPage(const CFLAttrPage& attributes, int index)
{
    auto* page = new (std::nothrow) CFLPage(attributes);
    if (page)
        InsertPage(page, index);
    return page;
}

int CFLAttrJob::GetTotalFrameCount() const
{
    int total = 0;
    for (CFLPage* page : pages)
        total += page->GetAttrPage()->GetFrameCount();
    return total;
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
    jobName = name;
    jobFolder = folder;
    return SetFromJobFilePath(file.c_str());
}

bool CFLAttrJob::SetFromJobFilePath(const char* path)
{
    if (!path)
        return false;
    std::string folder = path;
    if (!RemoveFileSpec(folder))
        return false;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.empty() || IsRootPathStd(folder))
        return false;
    std::string name = GetFileNamePartStd(folder);
    if (!RemoveExtension(name) || name.empty())
        return false;
    jobFolder = std::move(folder);
    jobName = std::move(name);
    return true;
}

const char* CFLAttrJob::GetJobFilePath()
{
    if (!jobName || !jobFolder || !JoinPathStd(&jobFilePath, *jobFolder, *jobName + ".JOF"))
        return nullptr;
    return jobFilePath.c_str();
}

bool CFLAttrJob::GetParentFolder(std::string* out) const
{
    if (!out || !jobFolder)
        return false;
    std::string parent = *jobFolder;
    if (IsRootPathStd(parent) || !RemoveFileSpec(parent) || parent.empty())
        return false;
    *out = std::move(parent);
    return true;
}
