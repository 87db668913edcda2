/*
 * Shows templates in one of two modes held in mode_: in store mode filling and sorting pass to the
 * base job list, in previous-version mode the items come from oldTemplates_. A rescan empties that
 * vector and starts a scan, whose batches arrive through AppendOldTemplates; a sort reorders the
 * vector and rebuilds the shown items from it. The vector, the file names, the page files and the
 * model's rows must keep the same order, because they are matched by position alone.
 */
#include "library/browsers/CFLTmpltThumbList.h"

#include "common/StringTable.h"
#include "library/LibraryStringIds.h"
#include "library/browsers/CFLVwSelectTmpltFolder.h"
#include "model/CFLAttrJobTemplate.h"
#include "storage/previous/PreviousFiles.h"

#include <algorithm>
#include <numeric>

namespace {

int Sign(int value)
{
    // std::string::compare promises only the sign of its result, not its size, so it is brought
    // down to -1, 0 or 1.
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// Character code by character code, case-sensitive.
int CompareTexts(const std::string& a, const std::string& b)
{
    return Sign(a.compare(b));
}

}  // namespace

bool CFLTmpltThumbList::IsExcludedTemplate(const std::string& name)
{
    return OldTemplateScan::IsExcludedTemplate(name);
}

CFLTmpltThumbList::CFLTmpltThumbList(QWidget* parent) : CFLJobThumbList(parent)
{
    SetListType(7);
    SetJobList(false);
}

CFLTmpltThumbList::~CFLTmpltThumbList() = default;

bool CFLTmpltThumbList::SetFolder(const QString& folder)
{
    // The mode changes before the base reads the folder, so that a FillList reached from there
    // takes the store path.
    mode_ = 0;
    oldTemplates_.clear();
    SetOldTemplatePages({});
    return CFLJobThumbList::SetFolder(folder);
}

bool CFLTmpltThumbList::ShowOldTemplates(const OldTemplateNode& node)
{
    // FillList reads both the mode and the group, so they are set before the call.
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
    // A record without a folder, a path that is refused or a template path that cannot be formed
    // gives an empty title.
    if (!record->GetJobFolder() || !attributes.SetPath(CFLString(record->GetJobFolder()))
        || !attributes.GetTemplateFilePath(&path))
        return {};
    return QString::fromStdString(path);
}

bool CFLTmpltThumbList::FillList(bool rescan)
{
    if (mode_ == 0)
        return CFLJobThumbList::FillList(rescan);
    StopLoading();
    if (!rescan) {
        // The templates held so far; a scan under way appends the rest.
        ShowOldItems();
        return true;
    }
    // The running scan is stopped before the list is emptied; a late batch would otherwise mix two
    // groups.
    StopScan();
    DeleteRecords();
    return FillOldTemplates();
}

bool CFLTmpltThumbList::FillOldTemplates()
{
    // Everything kept per item is emptied first, so a node that is no template group, or a missing
    // temporary folder, leaves an empty list. The answer is true in those cases too.
    oldTemplates_.clear();
    FileNames(0).clear();
    SetOldTemplatePages({});
    BeginFill(GetThumbSize());
    std::string tempFolder;
    // The temporary folder is found (and made) here: the worker leaves the
    // work folder settings alone.
    if (group_.level == OldTemplateNode::kTemplateGroup && GetV1TempFolder(&tempFolder))
        StartOldTemplateScan(group_, tempFolder);
    return true;
}

void CFLTmpltThumbList::AppendOldTemplates(std::vector<OldTemplateEntry>& entries)
{
    // A batch that arrives after the switch to store mode is dropped here.
    if (entries.empty() || mode_ != 1)
        return;
    QStringList names;
    std::vector<QStringList> details;
    for (OldTemplateEntry& entry : entries) {
        names.append(QString::fromStdString(entry.name));
        details.push_back(DetailTexts(entry));
        FileNames(0).append(QString::fromStdString(entry.thumbnail));
        // The move comes last because the name, details and thumbnail are read from the entry
        // before it.
        oldTemplates_.push_back(std::move(entry));
    }
    // The loader makes its tasks from these: they go before the items.
    SetPagesOfItems();
    // True for the first batch only: 8 names make a count of 8, and 5 more make 13 against 5. The
    // loader is thus started once per scan.
    const bool first = GetFileCount() == static_cast<int>(names.size());
    AppendItems(names, details);
    if (first)
        StartLoader();
}

JobListSortKey CFLTmpltThumbList::SortAtScanEnd(JobListSortKey chosen) const
{
    // A key chosen during the scan wins over the stored one.
    if (mode_ == 0 || chosen != 0)
        return chosen;
    // Only names and page counts order this list; the other keys keep it.
    const int kind = GetSortKey() & 0x0F;
    // The low four bits hold the kind: 0x21 has kind 1 and is kept, 0x23 has kind 3 and gives 0.
    return kind == 1 || kind == 2 ? GetSortKey() : 0;
}

bool CFLTmpltThumbList::Sort(JobListSortKey key)
{
    if (mode_ == 0)
        return CFLJobThumbList::Sort(key);
    // While a scan is under way the key is put off to its end, and the sort counts as accepted.
    if (DeferSortToScanEnd(key))
        return true;
    SetStoredSortKey(key);
    StopLoading();
    SortItems();
    return true;
}

int CFLTmpltThumbList::CompareItems(int a, int b) const
{
    // Both arguments are positions in oldTemplates_ as it stands now, not names or record numbers.
    const OldTemplateEntry& first = oldTemplates_[static_cast<std::size_t>(a)];
    const OldTemplateEntry& second = oldTemplates_[static_cast<std::size_t>(b)];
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
    // A high half of 0x20 reverses the order: with key 0x22, 3 pages against 5 gives -2, turned
    // into 2, so the longer template comes first.
    return (GetSortKey() & 0xF0) == 0x20 ? -c : c;
}

void CFLTmpltThumbList::SortItems()
{
    std::vector<int> positions(oldTemplates_.size());
    std::iota(positions.begin(), positions.end(), 0);
    // Positions are sorted instead of entries because CompareItems looks them up in oldTemplates_,
    // which must stay unchanged until the sort is done. Being stable, the sort leaves equal
    // templates in their previous order.
    std::stable_sort(positions.begin(), positions.end(), [this](int a, int b) { return CompareItems(a, b) < 0; });
    std::vector<OldTemplateEntry> sorted;
    for (const int position : positions)
        sorted.push_back(oldTemplates_[static_cast<std::size_t>(position)]);
    oldTemplates_ = std::move(sorted);
    ShowOldItems();
}

void CFLTmpltThumbList::ShowOldItems()
{
    StopLoading();
    FileNames(0).clear();
    QStringList names;
    for (const OldTemplateEntry& shown : oldTemplates_) {
        names.append(QString::fromStdString(shown.name));
        FileNames(0).append(QString::fromStdString(shown.thumbnail));
    }
    // The page files and file names are in place before the loader starts, and the details wait
    // until Fill has made the rows they belong to.
    SetPagesOfItems();
    BeginFill(GetThumbSize());
    Fill(names, GetThumbSize(), false);
    for (std::size_t i = 0; i < oldTemplates_.size(); ++i)
        Model().SetDetails(static_cast<int>(i), DetailTexts(oldTemplates_[i]));
    if (!oldTemplates_.empty())
        StartLoader();
}

void CFLTmpltThumbList::SetPagesOfItems()
{
    std::vector<std::string> pageFiles;
    pageFiles.reserve(oldTemplates_.size());
    for (const OldTemplateEntry& shown : oldTemplates_)
        pageFiles.push_back(shown.pageFile);
    SetOldTemplatePages(std::move(pageFiles));
}

QString CFLTmpltThumbList::PaperGroupText() const
{
    if (group_.paperGroup < CFLVwSelectTmpltFolder::kFirstPaperGroup
        || group_.paperGroup > CFLVwSelectTmpltFolder::kLastPaperGroup)
        return {};
    // The first paper group takes the first string id and each following group the next one.
    return LoadString(
        static_cast<unsigned>(kStringFirstPaperGroup + group_.paperGroup - CFLVwSelectTmpltFolder::kFirstPaperGroup));
}

QStringList CFLTmpltThumbList::DetailTexts(const OldTemplateEntry& shown) const
{
    return {QString::number(shown.pages), PaperGroupText(), QStringLiteral("-")};
}
