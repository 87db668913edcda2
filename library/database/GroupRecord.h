#pragma once

#include "library/database/ImageSortCondition.h"

#include <string>
#include <vector>

struct ImageInfoRecord;

// One group of an image database: 1 "Tree", 2 "Trash", or a user group whose
// id is its creation time in seconds. The group store owns it; the images
// are the image list's records, not owned.
struct GroupRecord {
    static constexpr int kNoId = -1;
    static constexpr int kTreeId = 1;
    static constexpr int kTrashId = 2;

    int id = kNoId;
    std::string name;
    int sortCondition = kDefaultImageSortCondition;
    // In display order.
    std::vector<ImageInfoRecord*> images;
};
