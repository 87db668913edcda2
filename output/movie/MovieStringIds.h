#pragma once

#include "output/OutputStringIds.h"

// The string-table ids the movie export shows.
inline constexpr int kStringMusicFilter = 199;
inline constexpr int kStringAllFilesFilter = 200;
inline constexpr int kStringMovieFileTitle = 1866;
inline constexpr int kStringNoMediaBackEnd = 20025;
inline constexpr int kStringMovieFileSystemLimit = 20068;
inline constexpr int kStringMovieDiskSpace = 20069;
inline constexpr int kStringMovieAviLimit = 20095;
// Our own: the exporter is not installed, is still busy, did not start, and
// photos that could not be converted.
inline constexpr int kStringMovieProgramStartFailed = 38261;
inline constexpr int kStringMovieProgramMissing = 38262;
inline constexpr int kStringMovieProgramBusy = 38263;
inline constexpr int kStringMoviePhotosNotConverted = 38264;
inline constexpr int kStringMoviePhotoNameTooLong = 38265;
