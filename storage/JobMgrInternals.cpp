#include "storage/JobMgrInternals.h"

#include "model/CFLJobController.h"
#include "model/records/BgInfo.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

namespace jobmgr {

bool IsImageBackground(const BgInfo* background)
{
    return background && background->bgType == kBgImage && !background->imgPath.empty();
}

bool IsRegularFile(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool LiesInsideFolder(const std::string& path, const std::string& folder)
{
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::weakly_canonical(path, ec);
    if (ec)
        return false;
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, ec);
    if (ec)
        return false;
    const auto [end, at] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    return end == base.end() && at != file.end();
}

bool HandToController(CFLJobController* controller, std::unique_ptr<CFLAttrJob>& job)
{
    try {
        return controller->OpenJob(std::move(job));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace jobmgr
