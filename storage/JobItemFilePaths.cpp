/*
 * Records the file path of each clipart and layout-frame item on a job's pages, then rewrites
 * those items' paths on request. Rebase starts from the path an item has now, Restore from the
 * recorded one. The items are held by bare pointer, so they must outlive this object.
 */
#include "storage/JobItemFilePaths.h"

#include "common/PathStrings.h"
#include "model/CFLAttrJob.h"
#include "model/CFLPage.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/trackers/CFLAbstractTracker.h"

#include <filesystem>

namespace {

void Collect(CFLAbstractTracker* tracker, std::vector<std::pair<CFLItemImage*, std::string>>* out)
{
    if (!tracker)
        return;
    // Members come first, so they are collected even when the checks below reject the group's own
    // item.
    for (CFLAbstractTracker* member : CFLItemGroup::MembersOf(tracker))
        Collect(member, out);
    CFLAbstractItem* item = nullptr;
    if (!tracker->GetItem(&item) || !item)
        return;
    if (!dynamic_cast<CFLItemClipart*>(item) && !dynamic_cast<CFLItemLayoutframe*>(item))
        return;
    auto* image = static_cast<CFLItemImage*>(item);
    // An item without a path is not recorded, so neither Rebase nor Restore touches it.
    if (const char* path = image->GetFilePath())
        out->emplace_back(image, path);
}

}  // namespace

JobItemFilePaths::JobItemFilePaths(CFLAttrJob* job)
{
    if (!job)
        return;
    for (CFLPage* page : job->GetPages()) {
        ItemArray* items = nullptr;
        if (!page || !page->GetCurrentItemArray(&items) || !items)
            continue;
        for (CFLAbstractTracker* tracker : *items)
            Collect(tracker, &paths_);
    }
}

void JobItemFilePaths::Rebase(const std::string& from, const std::string& to) const
{
    for (const auto& [item, before] : paths_) {
        const char* now = item->GetFilePath();
        if (std::string moved; now && RebasePath(now, from, to, &moved))
            item->SetFilePath(moved.c_str());
    }
}

void JobItemFilePaths::Restore() const
{
    for (const auto& [item, before] : paths_)
        item->SetFilePath(before.c_str());
}

bool JobItemFilePaths::RebasePath(const std::string& path, const std::string& from, const std::string& to,
                                  std::string* out)
{
    // With from "/s" and to "/j", a relative part "a/b.png" gives "/j/a/b.png"; "." gives "/j"
    // itself, not "/j/.".
    std::string relative;
    if (!out || !GetPathBelowFolder(path, from, &relative))
        return false;
    *out = relative == "." ? std::filesystem::path(to).string() : (std::filesystem::path(to) / relative).string();
    return true;
}
