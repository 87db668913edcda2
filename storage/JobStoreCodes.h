#pragma once

// Results of the job operations; 0 is success.
enum JobMgrResult : int {
    kJobMgrOk = 0,
    kJobMgrCommitFailed = 3,
    kJobMgrNoMemory = 8,
    kJobMgrTrashNotEmptied = 11,
    kJobMgrNoWorkSpace = 12,
    kJobMgrNoImageDatabase = 16,
    kJobMgrNoController = 17,
    kJobMgrNoJob = 18,
    kJobMgrNoFolderPart = 19,
    kJobMgrPageMissing = 22,
    kJobMgrPageAttrMissing = 23,
    kJobMgrNoPageTemplate = 24,
    kJobMgrNoWorkingCopyPath = 25,
    kJobMgrImageDatabaseFailed = 26,
    kJobMgrImageFoldersFailed = 28,
    kJobMgrNoPages = 31,
    kJobMgrNoJobFile = 32,
    kJobMgrJobFileUnreadable = 33,
    kJobMgrPageFileUnreadable = 34,
    kJobMgrCloseFailed = 35,
    kJobMgrJobFileNotWritten = 38,
    kJobMgrPageFileNotWritten = 39,
    kJobMgrJobPathRefused = 41,
    kJobMgrTemplatePagesFailed = 42,
    kJobMgrTemplateBackgroundFailed = 43,
    kJobMgrWorkFolderRefused = 44,
    // The staging folder could not take the target's place.
    kJobMgrSwapFailed = 45,
    // The free-space check refused and has told the user.
    kJobMgrNoSaveSpace = 46,
    // A new job could not be made, for a reason not told to the user.
    kJobMgrCreateFailed = 47,
    // This user cannot save the folder in place (no rights on it, on a
    // folder below it or on its parent); nothing was written.
    kJobMgrFolderReadOnly = 48,
    // The folder holds a mount point that saving it whole would move; the
    // user has been told which, and nothing was written.
    kJobMgrMountInFolder = 49,
};

// Save kinds of SaveJob and SavePage.
inline constexpr int kJobSaveJob = 0;
inline constexpr int kJobSaveSetTemplate = 2;
inline constexpr int kJobSavePageTemplate = 3;
