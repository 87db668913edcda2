#pragma once

#include <QString>

// The most characters a path to a file the CD takes along may have: the
// loading picture and the music files the user chooses.
inline constexpr int kCdSourcePathMaxCharacters = 200;

// The message a typed path to such a file gets: 0 when the file can be taken,
// else 20005 (too long), 20076 (not a full path) or 20010 (not there).
int CheckCdSourcePath(const QString& path);
