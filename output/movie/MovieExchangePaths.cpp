/*
 * Builds the set of paths for handing photos to the movie exporter: ForThisUser looks up the
 * folders and the program name, and Under joins them by plain concatenation without touching the
 * disk.
 */
#include "output/movie/MovieExchangePaths.h"

#include "common/InstallFolders.h"
#include "common/RegistryAccess.h"
#include "common/WorkFolders.h"
#include "platform/files/SpecialFolders.h"

bool MovieExchangePaths::ForThisUser(MovieExchangePaths* out)
{
    const std::string userData = platform::SpecialFolders::Path(platform::SpecialFolders::Folder::AppData);
    std::string work;
    std::string movie;
    // All three folders are checked before out is written, so a false result leaves it unchanged.
    if (userData.empty() || !GetWorkFolder(&work) || !GetMovieFolder(&movie))
        return false;
    std::string program;
    // A missing setting and an empty one both fall back to the default name; with an empty name
    // the exporter path would end in a slash.
    if (!ReadRegString(platform::RegHive::Machine, kRegRootPath, kMovieProgramSetting, &program) || program.empty())
        program = kDefaultMovieProgram;
    *out = Under(userData, work, movie, program);
    return true;
}

MovieExchangePaths MovieExchangePaths::Under(const std::string& userData, const std::string& workFolder,
                                             const std::string& movieFolder, const std::string& program)
{
    MovieExchangePaths paths;
    paths.base = userData + "/Orbeck/FOLIMO2/WORK/MOVIE";
    paths.settingsFile = paths.base + "/export.ini";
    paths.imageFolder = paths.base + "/VGA";
    paths.tempFolder = workFolder + "/MOVIE";
    paths.exporter = movieFolder + "/" + program;
    return paths;
}
