#include "library/database/CFLImageFileLocator.h"

#include <memory>

namespace {

std::unique_ptr<CFLImageFileLocator> instance;

}  // namespace

CFLImageFileLocator* CFLImageFileLocator::GetInstance()
{
    if (!instance)
        instance.reset(new CFLImageFileLocator);
    return instance.get();
}

void CFLImageFileLocator::ReleaseInstance() { instance.reset(); }
