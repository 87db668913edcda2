#pragma once

// The string-table ids that printing and export show. Each id is named once:
// an id that several subsystems show lives with the lowest of them, and the
// ones above include it from there, so that every caller shows the same text.

inline constexpr int kStringLayoutProgram = 300;
inline constexpr int kStringProofProgram = 301;
inline constexpr int kStringAllInRange = 305;
inline constexpr int kStringEvenInRange = 306;
inline constexpr int kStringOddInRange = 307;
inline constexpr int kStringPathTooLong = 20005;
inline constexpr int kStringPathMissing = 20010;
inline constexpr int kStringNoRights = 20062;
inline constexpr int kStringRemovableMedium = 20065;
inline constexpr int kStringEnterPath = 20075;
inline constexpr int kStringInvalidRange = 20040;
inline constexpr int kStringInvalidCopies = 20041;
inline constexpr int kStringFileNameTooLong = 20042;
inline constexpr int kStringFileExists = 20043;
inline constexpr int kStringConverting = 20080;
inline constexpr int kStringInvalidPath = 20076;
