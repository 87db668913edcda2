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

// The write-to-CD settings: tab titles, file types, questions and the
// transition types of the player.
inline constexpr int kStringCdTabMusic = 129;
inline constexpr int kStringCdTabMenuImage = 130;
inline constexpr int kStringCdTabLoadingImage = 131;
inline constexpr int kStringCdTabOption = 132;
inline constexpr int kStringSkinFileTypes = 197;
inline constexpr int kStringRemoveSkin = 198;
inline constexpr int kStringLoadingImageTypes = 201;
inline constexpr int kStringMusicFileTypes = 225;
inline constexpr int kStringTransitionTypeA = 1863;
inline constexpr int kStringTransitionTypeB = 1864;
inline constexpr int kStringTransitionTypeC = 1865;
inline constexpr int kStringNotASkinFile = 61780;
inline constexpr int kStringSkinNotAdded = 61781;
inline constexpr int kStringPlayerRunning = 20059;
inline constexpr int kStringNoCdWritingProgram = 20061;
inline constexpr int kStringCdTooFull = 20073;
inline constexpr int kStringCdTooManyPhotos = 20074;
inline constexpr int kStringCdFolderNotOurs = 61782;
inline constexpr int kStringCdFolderNotRemoved = 61783;
inline constexpr int kStringCdMusicNotStaged = 61784;
inline constexpr int kStringCdPhotosNotConverted = 61785;
inline constexpr int kStringCdOriginalsNotCopied = 61786;
inline constexpr int kStringCdPlayerNotCopied = 61787;
inline constexpr int kStringCdPreviewNotOpened = 61788;
// A catalogue's document or sheet that the printer cannot begin.
inline constexpr int kStringPrinterNotStarted = 61792;
// The printable area cannot hold one catalogue cell.
inline constexpr int kStringCatalogPaperTooSmall = 61789;
