#pragma once

#include <string>

// Where the editor leaves the photos and the settings for the movie exporter,
// and where the exporter is. The exchange folder is the user's own, so two
// users of one machine never delete each other's photos.
struct MovieExchangePaths {
    // <user data>/Orbeck/FOLIMO2/WORK/MOVIE
    std::string base;
    // base/export.ini
    std::string settingsFile;
    // base/VGA, the converted photos
    std::string imageFolder;
    // The exporter's own temporary folder: the work folder's MOVIE.
    std::string tempFolder;
    // The movie program folder and the machine setting MOVIE_PROGRAM.
    std::string exporter;

    // The paths for the current user; false when a folder they need is not
    // known (no user data folder, no movie program folder set).
    static bool ForThisUser(MovieExchangePaths* out);
    // The same paths under the given folders, for tests and for
    // ForThisUser.
    static MovieExchangePaths Under(const std::string& userData, const std::string& workFolder,
                                    const std::string& movieFolder, const std::string& program);
};

// The machine setting that names the exporter in the movie program folder,
// and its value when the setting is missing.
inline constexpr char kMovieProgramSetting[] = "MOVIE_PROGRAM";
inline constexpr char kDefaultMovieProgram[] = "ReelWriter";
