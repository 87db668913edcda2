#include "library/browsers/CFLTmpltThumbList.h"

#include "common/StoredPath.h"
#include "common/StringTable.h"
#include "library/LibraryStringIds.h"
#include "library/browsers/CFLVwSelectTmpltFolder.h"
#include "model/CFLAttrJobTemplate.h"
#include "storage/previous/CPageData.h"
#include "storage/previous/CPrintProduct.h"
#include "storage/previous/CTemplateManager.h"
#include "storage/previous/PreviousFiles.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr const char* kExcludedTemplates[] = {"T1903002", "T1903010", "T2004902", "T2004910", "T2004920"};

int Sign(int value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// Character code by character code, case-sensitive.
int CompareTexts(const QString& a, const QString& b)
{
    return Sign(a.toStdString().compare(b.toStdString()));
}

}  // namespace

bool CFLTmpltThumbList::IsExcludedTemplate(const std::string& name)
{
    return std::find(std::begin(kExcludedTemplates), std::end(kExcludedTemplates), name) != std::end(kExcludedTemplates);
}

CFLTmpltThumbList::CFLTmpltThumbList(QWidget* parent) : CFLJobThumbList(parent)
{
    SetListType(7);
    SetJobList(false);
}

CFLTmpltThumbList::~CFLTmpltThumbList() = default;

bool CFLTmpltThumbList::SetFolder(const QString& folder)
{
    mode_ = 0;
    oldTemplates_.clear();
    SetOldTemplatePages({});
    return CFLJobThumbList::SetFolder(folder);
}

bool CFLTmpltThumbList::ShowOldTemplates(const OldTemplateNode& node)
{
    mode_ = 1;
    group_ = node;
    return FillList(true);
}

QString CFLTmpltThumbList::GetRecordTitle(CFLAttrJob* record) const
{
    if (!record)
        return {};
    CFLAttrJobTemplate attributes;
    record->CopyTemplateAttrTo(attributes);
    std::string path;
    if (!record->GetJobFolder() || !attributes.SetPath(CFLString(record->GetJobFolder()))
        || !attributes.GetTemplateFilePath(&path))
        return {};
    return QString::fromStdString(path);
}

bool CFLTmpltThumbList::FillList(bool rescan)
{
    if (mode_ == 0)
        return CFLJobThumbList::FillList(rescan);
    StopScan();
    StopLoading();
    DeleteRecords();
    return FillOldTemplates();
}

bool CFLTmpltThumbList::FillOldTemplates()
{
    oldTemplates_.clear();
    FileNames(0).clear();
    std::string tempFolder;
    CTemplateManager templates;
    const TemplateList* list = nullptr;
    if (group_.level == OldTemplateNode::kTemplateGroup && GetV1TempFolder(&tempFolder)
        && templates.ReadTemplateFolder() == CTemplateManager::kRootFound) {
        templates.GetTemplateList(group_.category, group_.paperGroup, group_.groupName, &list);
    }
    for (std::size_t i = 0; list && i < list->size(); ++i) {
        const TemplateEntry& entry = *(*list)[i];
        if (IsExcludedTemplate(entry.name))
            continue;
        CPrintProduct product;
        templates.ReadTemplateJob(entry.name, &product);
        const CPageData* first = product.GetPage(1);
        std::string pageFile;
        if (!first || !StoredPathToNative(product.GetFolder(), first->GetFileName(), &pageFile))
            continue;
        OldTemplate shown;
        shown.name = QString::fromStdString(entry.name);
        shown.pages = product.GetPageCount();
        shown.thumbnail = QString::fromStdString(tempFolder + "/" + entry.name + ".jpg");
        shown.pageFile = pageFile;
        oldTemplates_.push_back(std::move(shown));
    }
    SortItems();
    return true;
}

bool CFLTmpltThumbList::Sort(JobListSortKey key)
{
    if (mode_ == 0)
        return CFLJobThumbList::Sort(key);
    SetStoredSortKey(key);
    StopLoading();
    SortItems();
    return true;
}

int CFLTmpltThumbList::CompareItems(int a, int b) const
{
    const OldTemplate& first = oldTemplates_[static_cast<std::size_t>(a)];
    const OldTemplate& second = oldTemplates_[static_cast<std::size_t>(b)];
    int c = 0;
    switch (GetSortKey() & 0x0F) {
    case 1:
        c = CompareTexts(first.name, second.name);
        break;
    case 2:
        c = first.pages - second.pages;
        break;
    default:
        // One paper group per list, and no dates: every pair is equal.
        c = 0;
        break;
    }
    return (GetSortKey() & 0xF0) == 0x20 ? -c : c;
}

void CFLTmpltThumbList::SortItems()
{
    std::vector<int> positions(oldTemplates_.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::stable_sort(positions.begin(), positions.end(), [this](int a, int b) { return CompareItems(a, b) < 0; });
    std::vector<OldTemplate> sorted;
    for (const int position : positions)
        sorted.push_back(oldTemplates_[static_cast<std::size_t>(position)]);
    oldTemplates_ = std::move(sorted);
    ShowOldItems();
}

void CFLTmpltThumbList::ShowOldItems()
{
    StopLoading();
    FileNames(0).clear();
    const QString paperGroup = group_.paperGroup >= CFLVwSelectTmpltFolder::kFirstPaperGroup
            && group_.paperGroup <= CFLVwSelectTmpltFolder::kLastPaperGroup
        ? LoadString(static_cast<unsigned>(kStringFirstPaperGroup + group_.paperGroup - CFLVwSelectTmpltFolder::kFirstPaperGroup))
        : QString();
    QStringList names;
    std::vector<std::string> pageFiles;
    for (const OldTemplate& shown : oldTemplates_) {
        names.append(shown.name);
        FileNames(0).append(shown.thumbnail);
        pageFiles.push_back(shown.pageFile);
    }
    SetOldTemplatePages(std::move(pageFiles));
    BeginFill(GetThumbSize());
    Fill(names, GetThumbSize(), false);
    for (std::size_t i = 0; i < oldTemplates_.size(); ++i)
        Model().SetDetails(static_cast<int>(i),
                           {QString::number(oldTemplates_[i].pages), paperGroup, QStringLiteral("-")});
    if (!oldTemplates_.empty())
        StartLoader();
}
