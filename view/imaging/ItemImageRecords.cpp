/*
 * Connects image items to their library records by the item's file path, which serves as the
 * record id. Both calls fetch the registered service anew and answer 1 on success or a negative
 * code, with -20 for a missing item, service or record.
 */
#include "view/imaging/ItemImageRecords.h"

#include "model/items/CFLItemImage.h"
#include "model/items/CFLItemPhoto.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "view/imaging/ImageRecordServices.h"

namespace {

// The file name of a stored path: the text after its last separator, the
// whole text when it has none or ends with one.
std::string FileNameOfStored(const std::string& path)
{
    // Accepts both separators. `a\b\p.jpg` gives `p.jpg`, while `a\b\` is returned whole rather
    // than as an empty name.
    const std::size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos || slash + 1 == path.size())
        return path;
    return path.substr(slash + 1);
}

}  // namespace

int ItemImageRecords::ChangeImageUse(const CFLItemPhoto* item, bool add)
{
    ImageRecordServices* records = ImageRecordServices::Get();
    const char* id = item ? item->GetFilePath() : nullptr;
    // The tests run left to right, so the count is changed only with a service and an id at hand.
    if (!records || !id || !records->ChangeUseCount(id, add))
        return -20;
    return 1;
}

int ItemImageRecords::GetItemImagePath(const CFLAbstractTracker* tracker, std::string* out, int pathKind,
                                       bool fullPath)
{
    CFLAbstractItem* item = nullptr;
    // GetItem has to fill `item` before the cast reads it. An item that is not an image gives null
    // and ends in -20.
    const auto* image = tracker && tracker->GetItem(&item) ? dynamic_cast<const CFLItemImage*>(item) : nullptr;
    ImageRecordServices* records = ImageRecordServices::Get();
    if (!image || !image->GetFilePath() || !records || !out)
        return -20;
    // A missing record answers before the path kind is looked at.
    ImageRecordServices::Paths paths;
    const ImageRecordServices::Lookup found = records->GetImagePaths(image->GetFilePath(), fullPath, &paths);
    if (found == ImageRecordServices::Lookup::kNoRecord)
        return -20;
    const std::string* chosen = pathKind == 0   ? &paths.original
                                : pathKind == 1 ? &paths.thumbnail
                                : pathKind == 2 ? &paths.editThumbnail
                                                : nullptr;
    // Comes before the unresolved case: an unknown kind answers -44 even when the names could not
    // be resolved.
    if (!chosen)
        return -44;
    // `out` is still untouched here; it is written on success alone.
    if (found == ImageRecordServices::Lookup::kUnresolved)
        return -18;
    *out = fullPath ? *chosen : FileNameOfStored(*chosen);
    return 1;
}
