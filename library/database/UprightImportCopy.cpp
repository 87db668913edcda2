#include "library/database/UprightImportCopy.h"

#include "common/CFLImageHelper.h"
#include "common/PathStrings.h"
#include "common/PictureTurn.h"
#include "platform/images/ExifOrientation.h"

#include <filesystem>
#include <system_error>

namespace {

// Beside the store folders of the work copy, so the copy is written on the
// disk the store is; no store folder ever holds it.
constexpr const char* kStagingFolder = "UprightStaging";

}  // namespace

UprightImportCopy::UprightImportCopy(const std::string& source, const std::string& workFolder) : source_(source)
{
    orientation_ = platform::ExifOrientation::ReadFile(source);
    int quarter = 0;
    bool mirror = false;
    if (workFolder.empty() || !PictureTurn::UprightTurnOf(orientation_, &quarter, &mirror))
        return;
    JoinPathStd(&folder_, workFolder, kStagingFolder);
    std::string copy;
    JoinPathStd(&copy, folder_, GetFileNamePartStd(source));
    CFLImageHelper helper;
    if (helper.WriteUprightImageFile(source.c_str(), copy.c_str(), orientation_))
        copy_ = std::move(copy);
}

UprightImportCopy::~UprightImportCopy()
{
    if (folder_.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}
