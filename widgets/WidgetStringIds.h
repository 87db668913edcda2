#pragma once

// The string-table ids that the shared controls and small dialogs show. Each
// id is named once: an id that several subsystems show lives with the lowest
// of them, and the ones above include it from there, so that every caller
// shows the same text.

inline constexpr int kStringAllPhotos = 1860;
inline constexpr int kStringCommentTooLong = 20004;
inline constexpr int kStringGroupExists = 20021;
inline constexpr int kStringInvalidCharacters = 20053;
inline constexpr int kStringEnterName = 20078;
inline constexpr int kStringMoveQuestion = 20081;
