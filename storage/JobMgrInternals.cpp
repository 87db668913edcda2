#include "storage/JobMgrInternals.h"

#include "model/CFLJobController.h"
#include "model/records/BgInfo.h"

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

bool HandToController(CFLJobController* controller, std::unique_ptr<CFLAttrJob>& job)
{
    try {
        return controller->OpenJob(std::move(job));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace jobmgr
