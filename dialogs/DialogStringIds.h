#pragma once

#include "library/LibraryStringIds.h"
#include "output/OutputStringIds.h"

// The string-table ids that the dialogs and property palettes show. Each id is
// named once: an id that several subsystems show lives with the lowest of
// them, and the ones above include it from there, so that every caller shows
// the same text.

inline constexpr int kStringStartNextTime = 155;
inline constexpr int kStringUserDefinedEntry = 165;
inline constexpr int kStringDegrees = 166;
inline constexpr int kStringPreferencesCaption = 1853;
inline constexpr int kStringConvertingMessage = 1906;
inline constexpr int kStringConvertingCaption = 1907;
inline constexpr int kStringJobNameTooLong = 20001;
inline constexpr int kStringJobExists = 20002;
inline constexpr int kStringCustomerNameTooLong = 20003;
inline constexpr int kStringPaperNameExists = 20006;
inline constexpr int kStringInvalidPaperSize = 20007;
inline constexpr int kStringDeletePaper = 20008;
inline constexpr int kStringEnterPaperName = 20009;
inline constexpr int kStringTemplateExists = 20015;
inline constexpr int kStringTemplateNameTooLong = 20016;
inline constexpr int kStringSignedRange = 20044;
inline constexpr int kStringUnsignedRange = 20045;
inline constexpr int kStringWorkFolderPathTooLong = 20046;
inline constexpr int kStringOutOfRange = 20047;
inline constexpr int kStringAngleRange = 20050;
inline constexpr int kStringJobExistsOverwrite = 20051;
inline constexpr int kStringRootOrSystemFolder = 20057;
inline constexpr int kStringCannotUseFolder = 20060;
inline constexpr int kStringNoSpreadOnPaper = 20079;
inline constexpr int kStringAtNextStart = 20082;
inline constexpr int kStringProfilesMissing = 20084;
inline constexpr int kStringJobNotMade = 61710;
inline constexpr int kStringPreviousUnreadable = 61711;
inline constexpr int kStringCannotMoveAside = 61712;
