#include "JobMgrFixture.h"

#include "model/CFLJob.h"
#include "support/ReplacedOperatorNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Allocation in this test program goes through malloc, so that one
// allocation of a chosen size can be made to fail.
namespace {

std::atomic<std::size_t> failingSize{0};

}  // namespace

void* TestProgramAllocate(std::size_t size)
{
    std::size_t armed = size;
    if (size != 0 && failingSize.compare_exchange_strong(armed, 0))
        throw std::bad_alloc();
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

using namespace jobmgrtest;

namespace {

// The controller cannot make its job for the record: the allocation right
// after the last check of the open fails.
struct JobRefusingMgr : TestJobMgr {
    bool CheckWorkSpace(CFLAttrJob* job) override
    {
        const bool enough = TestJobMgr::CheckWorkSpace(job);
        failingSize = sizeof(CFLJob);
        return enough;
    }
};

}  // namespace

class JobMgrNoMemoryTest : public JobMgrFixture {};

TEST_F(JobMgrNoMemoryTest, ARecordTheControllerCannotTakeAnswers8)
{
    MakeSavedJob();
    mgr_ = std::make_unique<JobRefusingMgr>();
    mgr_->SetOwnerWindow(&owner_);
    mgr_->freeBytes = std::uint64_t(1) << 40;
    EXPECT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrNoMemory);
    EXPECT_EQ(failingSize.load(), 0u);
    failingSize = 0;
    EXPECT_FALSE(mgr_->HasJob(controller_));
}
