#include "storage/PageOwnFilesEstimate.h"

#include "common/FolderWalks.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "model/items/CFLItemGroup.h"
#include "model/records/BgInfo.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "storage/JobFolderPaths.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A page file's root, the page's attributes and its background.
constexpr std::uint64_t kPageFileBytes = 2 * 1024;
// One item's element with its style, shadow and geometry.
constexpr std::uint64_t kPageFileBytesPerItem = 2 * 1024;
// A page of plain colours and shapes.
constexpr std::uint64_t kPictureBytes = 64 * 1024;
// Each photo, clipart, frame or background picture the page shows.
constexpr std::uint64_t kPictureBytesPerImage = 128 * 1024;
// A page picture's pixels at about a byte each.
constexpr std::uint64_t kPictureMostBytes = 1024 * 768;

void CountItems(const ItemArray& items, std::uint64_t* all, std::uint64_t* images)
{
    for (const CFLAbstractTracker* tracker : items) {
        if (!tracker)
            continue;
        ++*all;
        const int type = tracker->GetTypeCode();
        if (type == kTrackerGroup)
            CountItems(CFLItemGroup::MembersOf(tracker), all, images);
        else if ((type & kTrackerBitImageFrame) != 0)
            ++*images;
    }
}

}  // namespace

std::uint64_t PageOwnFilesEstimate::BytesOf(const CFLAttrJob* job, CFLPage* page)
{
    const CFLAttrPage* attributes = page ? page->GetAttrPage() : nullptr;
    ItemArray* current = nullptr;
    const ItemArray none;
    const ItemArray& items = page && page->GetCurrentItemArray(&current) && current ? *current : none;
    std::string file;
    std::string picture;
    std::uint64_t fileBytes = 0;
    std::uint64_t pictureBytes = 0;
    if (attributes && attributes->GetJobXmlFilePath(&file))
        fileBytes = WrittenSize(job, file.c_str());
    if (attributes && attributes->GetJobThumbFilePath(&picture))
        pictureBytes = WrittenSize(job, picture.c_str());
    if (fileBytes == 0)
        fileBytes = EstimatePageFile(items);
    if (pictureBytes == 0)
        pictureBytes = EstimatePicture(items, attributes);
    return fileBytes + pictureBytes;
}

std::uint64_t PageOwnFilesEstimate::EstimatePageFile(const ItemArray& items)
{
    std::uint64_t all = 0;
    std::uint64_t images = 0;
    CountItems(items, &all, &images);
    // Pictures take no more of the page file than other items.
    return kPageFileBytes + all * kPageFileBytesPerItem;
}

std::uint64_t PageOwnFilesEstimate::EstimatePicture(const ItemArray& items, const CFLAttrPage* attributes)
{
    std::uint64_t all = 0;
    std::uint64_t images = 0;
    CountItems(items, &all, &images);
    const BgInfo* background = attributes ? attributes->GetBackground() : nullptr;
    if (background && background->bgType == kBgImage && !background->imgPath.empty())
        ++images;
    return std::min(kPictureBytes + images * kPictureBytesPerImage, kPictureMostBytes);
}

std::uint64_t PageOwnFilesEstimate::WrittenSize(const CFLAttrJob* job, const char* storedName)
{
    std::string path;
    const std::uint64_t saved = MakeJobFolderPath(job, &path, storedName) ? GetRegularFileSize(path) : 0;
    if (saved > 0)
        return saved;
    return MakeWorkFolderPath(job, &path, storedName) ? GetRegularFileSize(path) : 0;
}
