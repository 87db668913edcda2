#pragma once

// The string-table ids that the common layer shows. Each id is named once: an
// id that several subsystems show lives with the lowest of them, and the ones
// above include it from there, so that every caller shows the same text.

inline constexpr int kStringCopying = 1854;
inline constexpr int kStringDeleting = 1858;
inline constexpr int kStringRenameFile = 1859;
inline constexpr int kStringMountsLeftInPlace = 38131;
