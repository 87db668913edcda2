/*
 * Opens the job selection window, or calls the runner put in its place, which gets no openJob.
 */
#include "library/selection/JobSelection.h"

#include "library/selection/CFLFrmSelectJob.h"

namespace {

JobSelectionRunner& Runner()
{
    // Built on first use, so a runner can be set at any moment, even during static initialisation.
    static JobSelectionRunner runner;
    return runner;
}

}  // namespace

int RunJobSelection(QWidget* owner, std::string* jobFile, CFLJobController* openJob)
{
    if (!jobFile)
        return 0;
    if (Runner())
        return Runner()(owner, jobFile);
    // The window deletes itself before RunModal answers.
    return (new CFLFrmSelectJob(owner, jobFile, openJob))->RunModal();
}

void SetJobSelectionRunner(JobSelectionRunner runner) { Runner() = std::move(runner); }
