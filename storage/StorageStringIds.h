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
