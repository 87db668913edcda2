#pragma once

#include "storage/JobStoreCodes.h"

#include <functional>
#include <memory>

class CFLAttrJob;
class CFLJobController;
class JobOpener;
class JobPageOperations;
class JobSaver;
class JobStoreSteps;

// New jobs: an empty one in a working copy, one with new pages saved to
// its folder at once, and one made from a set template. Each is made the
// controller's open job; the job open until then is closed first.
class JobCreator {
public:
    JobCreator(JobStoreSteps& steps, JobOpener& opener, JobSaver& saver, JobPageOperations& pages);

    // The controller takes the record over when it opens it; a failure
    // before that leaves the record the caller's (the controller's open
    // record tells which).
    bool CreateEmptyJob(CFLJobController& controller, CFLAttrJob* job);
    // The record is the creator's whatever the outcome: the controller holds
    // it once it is opened, and a failure before that deletes it. Without a
    // controller nothing is made.
    bool CreateJob(CFLJobController* controller, std::unique_ptr<CFLAttrJob> job);
    bool CreateJobFromTemplate(CFLJobController* controller, std::unique_ptr<CFLAttrJob> job);
    // Why the last CreateJob or CreateJobFromTemplate failed, 0 after success.
    int GetLastCreateResult() const { return lastCreateResult_; }

private:
    // Runs a creation, recording its result for GetLastCreateResult.
    bool NoteCreateResult(const std::function<bool()>& create);
    bool CreateJobRecord(CFLJobController& controller, std::unique_ptr<CFLAttrJob> job);
    bool CreateJobRecordFromTemplate(CFLJobController& controller, std::unique_ptr<CFLAttrJob> job);

    JobStoreSteps& steps_;
    JobOpener& opener_;
    JobSaver& saver_;
    JobPageOperations& pages_;
    int lastCreateResult_ = kJobMgrOk;
};
