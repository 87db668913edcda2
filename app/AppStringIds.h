#pragma once

#include "library/LibraryStringIds.h"

// The string-table ids that the application shell shows. Each id is named
// once: an id that several subsystems show lives with the lowest of them, and
// the ones above include it from there, so that every caller shows the same
// text.

inline constexpr int kStringSaveAsTemplateTitle = 188;
inline constexpr int kStringExportTitle = 208;
inline constexpr int kStringSaveAsTitle = 209;
inline constexpr int kStringPaperSize = 212;
inline constexpr int kStringPrintCaption = 1904;
inline constexpr int kStringExportCaption = 1905;
inline constexpr int kStringCloseQuestion = 20026;
inline constexpr int kStringNewJobQuestion = 20027;
inline constexpr int kStringOpenJobQuestion = 20028;
inline constexpr int kStringOpenTemplateQuestion = 20029;
inline constexpr int kStringNoEmptyFrame = 20037;
inline constexpr int kStringDeleteCurrent = 20052;
inline constexpr int kStringDeleteSelected = 20058;
inline constexpr int kStringExportProfileMissing = 20063;
inline constexpr int kStringAlreadyRunning = 20064;
inline constexpr int kStringReplacePageQuestion = 20067;
inline constexpr int kStringPageLimit = 20077;
inline constexpr int kStringLayoutProgramMissing = 20085;
inline constexpr int kStringNoProgramForFile = 20097;
// A start that found the copy before it still closing.
inline constexpr int kStringStillClosing = 20098;
// The same while that copy asks the user a question.
inline constexpr int kStringClosingCopyAsks = 20099;
// The same while that copy shows its save at work.
inline constexpr int kStringClosingCopySaves = 38140;
inline constexpr int kStringCannotOpenJob = 38001;
inline constexpr int kStringJobFileDamaged = 38002;
inline constexpr int kStringPageFileUnusable = 38003;
inline constexpr int kStringNoJobFileInFolder = 38004;
// After it: the albums a recovery kept beside that job folder.
inline constexpr int kStringKeptAlbumsBesideJob = 38170;
inline constexpr int kStringNoRightsToJobFolder = 38010;
inline constexpr int kStringUnreadablePageShown = 38107;
inline constexpr int kStringUnreadablePagesSkipped = 38108;
inline constexpr int kStringReadOnlyJob = 38005;
inline constexpr int kStringReadOnlySaveAs = 38006;
// Save as refused because the open job's photo list cannot be read.
inline constexpr int kStringSaveAsPhotoListUnreadable = 38110;
// Save as refused because two photos' files would be one file in the chosen
// folder and no other name is free for the later one.
inline constexpr int kStringSaveAsPhotosOnOneFile = 38150;
inline constexpr int kStringFileTypes = 40005;
inline constexpr int kStringFailedToOpen = 61700;
// A save whose new photos could not be entered in the job's photo list.
inline constexpr int kStringPhotosNotCommitted = 61810;
