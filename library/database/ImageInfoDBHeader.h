#pragma once

#include "library/database/ImageInfoRecord.h"
#include "library/database/ImageSortCondition.h"

#include <memory>
#include <string>
#include <vector>

// The root values of an image information file, and where its reader puts
// the records.
struct ImageInfoDBHeader {
    std::string corp;
    std::string version;
    int sortCondition = kDefaultImageSortCondition;
    // The vector the reader appends to (not owned).
    std::vector<std::unique_ptr<ImageInfoRecord>>* records = nullptr;
    // Folder databases: the image files found when the database was built.
    int numOfSrcImgFiles = 0;
};
