/*
 * Lists one group of old templates and turns a list position into an entry with its name, page
 * count and two paths. The constructor waits for the process-wide lock, then finds the tree before
 * asking for the list that Count and Read work from.
 */
#include "library/browsers/OldTemplateScan.h"

#include "common/StoredPath.h"
#include "storage/previous/CPageData.h"
#include "storage/previous/CPrintProduct.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char* kExcludedTemplates[] = {"T1903002", "T1903010", "T2004902", "T2004910", "T2004920"};

std::mutex& ThumbnailFileMutex()
{
    static std::mutex mutex;
    return mutex;
}

}  // namespace

bool OldTemplateScan::IsExcludedTemplate(const std::string& name)
{
    return std::find(std::begin(kExcludedTemplates), std::end(kExcludedTemplates), name) != std::end(kExcludedTemplates);
}

OldTemplateScan::OldTemplateScan(const OldTemplateNode& group, const std::string& tempFolder)
    : thumbnailFile_(ThumbnailFileMutex()), tempFolder_(tempFolder)
{
    // The tests run left to right, so the tree is not looked for when the level is wrong or the
    // folder is empty.
    if (group.level != OldTemplateNode::kTemplateGroup || tempFolder.empty()
        || templates_.ReadTemplateFolder() != CTemplateManager::kRootFound)
        return;
    templates_.SetThumbnailFolder(tempFolder);
    templates_.GetTemplateList(group.category, group.paperGroup, group.groupName, &list_);
}

// Positions include excluded and unreadable templates, so an empty result does not mean the end of
// the list.
std::optional<OldTemplateEntry> OldTemplateScan::Read(std::size_t index)
{
    if (index >= Count())
        return std::nullopt;
    const TemplateEntry& entry = *(*list_)[index];
    if (IsExcludedTemplate(entry.name))
        return std::nullopt;
    CPrintProduct product;
    templates_.ReadTemplateJob(entry.name, &product);
    const CPageData* first = product.GetPage(1);
    std::string pageFile;
    if (!first || !StoredPathToNative(product.GetFolder(), first->GetFileName(), &pageFile))
        return std::nullopt;
    OldTemplateEntry shown;
    shown.name = entry.name;
    shown.pages = product.GetPageCount();
    // Only the path is put together here: folder "/tmp/a" and name "T1" give "/tmp/a/T1.jpg".
    shown.thumbnail = tempFolder_ + "/" + entry.name + ".jpg";
    shown.pageFile = std::move(pageFile);
    return shown;
}
