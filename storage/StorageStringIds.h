#pragma once

// The string-table ids that the storage layer shows. Each id is named once: an
// id that several subsystems show lives with the lowest of them, and the ones
// above include it from there, so that every caller shows the same text.

inline constexpr int kStringNoWorkSpace = 20023;
inline constexpr int kStringNoSaveSpace = 20072;
inline constexpr int kStringPageImageProgress = 32773;
inline constexpr int kStringSavingJob = 32774;
inline constexpr int kStringCreatingJob = 32775;
inline constexpr int kStringLeftoverFolders = 38007;
inline constexpr int kStringPhotoListRepaired = 38008;
inline constexpr int kStringUnreadablePages = 38101;
inline constexpr int kStringUnreadablePageLine = 38102;
inline constexpr int kStringPageFileMissing = 38103;
inline constexpr int kStringPageFileEmpty = 38104;
inline constexpr int kStringPageFileDamaged = 38105;
inline constexpr int kStringPageOutsideJob = 38106;
inline constexpr int kStringPhotoListUnreadable = 38109;
inline constexpr int kStringSaveStepsLeftUndone = 38121;
inline constexpr int kStringMountInJob = 38122;
inline constexpr int kStringJobPutBack = 38132;
inline constexpr int kStringSaveFoldersKept = 38133;
inline constexpr int kStringReplacedJobKept = 38134;
inline constexpr int kStringReplacedMountsKept = 38135;
inline constexpr int kStringThisSaveStepsUndone = 38136;
inline constexpr int kStringRetiredCopiesKept = 38137;
inline constexpr int kStringSaveStepsRetried = 38138;
inline constexpr int kStringSaveFoldersKeptBesideNewJob = 38161;
inline constexpr int kStringKeptNoteNotOwn = 38162;
inline constexpr int kStringSaveFoldersKeptNoNewJob = 38163;
