#include "support/state/LeftoverCheck.h"

#include "library/thumbnails/ThumbnailScheduler.h"

namespace fltest {
namespace {

// The process's thumbnail scheduler serves every list: a client a case leaves
// registered keeps its jobs in the queue ahead of the next case's.
class SchedulerCheck : public LeftoverCheck {
public:
    void Before() override { before_ = Clients(); }

    std::vector<std::string> LeftBehind() override
    {
        const int added = Clients() - before_;
        if (added <= 0)
            return {};
        return {std::to_string(added) + " thumbnail scheduler client(s) more than at the start (a list not ended)"};
    }

private:
    static int Clients()
    {
        const ThumbnailScheduler* scheduler = ThumbnailScheduler::Existing();
        return scheduler ? scheduler->ClientCount() : 0;
    }

    int before_ = 0;
};

const LeftoverCheckRegistration registration("scheduler", [] { return std::make_unique<SchedulerCheck>(); });

}  // namespace
}  // namespace fltest
