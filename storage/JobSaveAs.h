#pragma once

class CFLAttrJob;
class JobStoreSteps;
struct SaveAsOrigin;

// The copy Save As makes: the open job pointed at a new folder, with its
// photo files copied there, before the save writes the rest; and the way
// back when that save fails.
class JobSaveAs {
public:
    explicit JobSaveAs(JobStoreSteps& steps);

    // On success `origin` (may be NULL) receives where the job was.
    bool CopyJobForSaveAs(CFLAttrJob* openJob, CFLAttrJob* newJob, SaveAsOrigin* origin);
    // Puts the open job back where it was before CopyJobForSaveAs: job file,
    // customer name, comment and photo folder; removes the new folder when
    // the copy made it.
    void RevertSaveAs(CFLAttrJob* openJob, const SaveAsOrigin& origin);

private:
    JobStoreSteps& steps_;
};
