#include "storage/JobFolderPaths.h"

#include "common/StoredPath.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"

bool MakeJobFolderPath(std::string* out, const char* name)
{
    CFLJobController* controller = CFLJobController::GetInstance();
    const CFLAttrJob* job = controller ? controller->GetAttrJob() : nullptr;
    const char* folder = job ? job->GetJobFolder() : nullptr;
    if (!out || !folder || !*folder)
        return false;
    if (!name) {
        *out = folder;
        return true;
    }
    return StoredPathToNative(folder, name, out);
}
