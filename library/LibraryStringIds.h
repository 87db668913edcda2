#pragma once

// The string-table ids that the photo, clip-art and template libraries show.
// Each id is named once: an id that several subsystems show lives with the
// lowest of them, and the ones above include it from there, so that every
// caller shows the same text.

inline constexpr int kStringDesktop = 145;
inline constexpr int kStringDocuments = 146;
inline constexpr int kStringPictures = 147;
inline constexpr int kStringComputer = 148;
inline constexpr int kStringThumbnailHint = 202;
// The photo list of the photo selection window.
inline constexpr int kStringAddPhotoTip = 340;
inline constexpr int kStringDeletePhotoTip = 341;
inline constexpr int kStringRotatePhotoTip = 342;
inline constexpr int kStringViewPhotosTip = 343;
inline constexpr int kStringSlideShowTip = 344;
inline constexpr int kStringRemoveFromGroupQuestion = 20017;
inline constexpr int kStringDeletePhotosQuestion = 20018;
inline constexpr int kStringPhotoIsPlaced = 20019;
inline constexpr int kStringRangeOne = 51000;
inline constexpr int kStringSelectedOne = 51001;
inline constexpr int kStringRangeMany = 51002;
inline constexpr int kStringSelectedMany = 51003;
inline constexpr int kStringShippedPageTemplates = 1861;
inline constexpr int kStringUserPageTemplates = 1862;
inline constexpr int kStringFirstProgressText = 1909;
inline constexpr int kStringShippedSetTemplates = 1912;
inline constexpr int kStringUserSetTemplates = 1913;
inline constexpr int kStringUnsupportedImages = 20094;
inline constexpr int kStringAddGroupTip = 338;
inline constexpr int kStringDeleteGroupTip = 339;
inline constexpr int kStringGroupNameTooLong = 20020;
inline constexpr int kStringDeleteGroupQuestion = 20022;
inline constexpr int kStringPhotoSelectionCaption = 20090;
// Also what the program says when it runs short of memory.
inline constexpr int kStringLowMemory = 20071;
inline constexpr int kStringRotatingPhotos = 50004;
// Adding photos to the job.
inline constexpr int kStringImageFilter = 40003;
// The viewer library's hosts.
inline constexpr int kStringAppName = 57344;
inline constexpr int kStringViewerNotLoaded = 20096;
inline constexpr int kStringCopyingPhotos = 330;
inline constexpr int kStringMovingPhotos = 331;
inline constexpr int kStringMoveCaption = 332;
inline constexpr int kStringCopyCaption = 333;
inline constexpr int kStringPhotosNotAdded = 20066;
// The files an addition refused: the rest's count, the reasons, and the
// headline of a palette drag of files that cannot be used.
inline constexpr unsigned kStringRefusedMore = 20130;
inline constexpr unsigned kStringRefusedColourModel = 20131;
inline constexpr unsigned kStringRefusedDamaged = 20132;
inline constexpr unsigned kStringRefusedTooLarge = 20133;
inline constexpr unsigned kStringRefusedMissing = 20134;
inline constexpr int kStringFilesCannotBeUsed = 20135;
inline constexpr unsigned kStringRefusedNotAFile = 20136;
// The folder commands of the job and template folder trees.
inline constexpr int kStringFolderExists = 20011;
inline constexpr int kStringFolderNameTooLong = 20012;
inline constexpr int kStringDeleteFolderQuestion = 20013;
// A delete that cannot go as asked: the folder holds a mount, is one, the
// trash cannot take it, or less went than asked.
inline constexpr int kStringDeleteHoldsMounts = 38141;
inline constexpr int kStringDeleteIsMountPoint = 38142;
inline constexpr int kStringDeleteTrashRefused = 38143;
inline constexpr int kStringDeletePartly = 38144;
// A job listed from the folder an interrupted save moved aside, which
// cannot be put back before a command acts on it.
inline constexpr int kStringMovedAsideNotPutBack = 38145;
// The job and template lists: units of the paper column, the details
// view's column titles and the previous version's paper groups (903 + the
// group number) and template categories (899 + the category number).
inline constexpr int kStringInch = 150;
inline constexpr int kStringMm = 154;
inline constexpr int kStringColumnName = 182;
inline constexpr int kStringColumnPages = 183;
inline constexpr int kStringColumnSize = 184;
inline constexpr int kStringColumnChanged = 185;
inline constexpr int kStringFirstTemplateCategory = 900;
inline constexpr int kStringFirstPaperGroup = 921;
// The selection windows' information pane: name, pages, paper size,
// change date, customer, image count and comment.
inline constexpr int kStringInfoName = 347;
inline constexpr int kStringInfoPages = 348;
inline constexpr int kStringInfoFormat = 349;
inline constexpr int kStringInfoChanged = 350;
inline constexpr int kStringInfoCustomer = 351;
inline constexpr int kStringInfoImageCount = 352;
inline constexpr int kStringInfoComment = 353;
// The job and template selection windows.
inline constexpr int kStringSelectJobCaption = 20091;
inline constexpr int kStringSelectTemplateCaption = 20092;
inline constexpr int kStringDeleteTemplateQuestion = 20014;
inline constexpr int kStringDeleteJobQuestion = 20070;
// The information pop-ups of the work palette's frames and page templates.
inline constexpr int kStringPopupFormat = 175;
inline constexpr int kStringPopupResolution = 176;
inline constexpr int kStringPopupModified = 203;
inline constexpr int kStringPopupImageCount = 204;
// Changing a stored job's or template's information, and copying or moving
// it to another folder.
inline constexpr int kStringChangeJobInfoCaption = 51100;
inline constexpr int kStringChangeTemplateInfoCaption = 51101;
inline constexpr int kStringStoredItemNotPlaced = 61790;
inline constexpr int kStringStoredInfoNotChanged = 61791;
