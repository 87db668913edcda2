/*
 * Turns the user's choice and the exchange paths into the sections and keys of the exporter's
 * settings, held in memory until the caller writes them. A code the option tables do not know
 * becomes an empty value.
 */
#include "output/movie/MovieSettingsFile.h"

#include "output/movie/MovieExchangePaths.h"
#include "output/movie/MovieOptionTables.h"

namespace {

const char* Letter(int choice)
{
    return choice == 0 ? "A" : choice == 1 ? "B" : "C";
}

std::string Keyword(const CMovieOptionTables::Option* option)
{
    return option ? option->keyword : "";
}

}  // namespace

ProfileFile MovieSettingsFile(const MovieExportChoice& choice, const MovieExchangePaths& paths)
{
    const CMovieOptionTables& tables = MovieOptionTables();
    ProfileFile file;
    file.Set("SEQUENCE", "TYPE", Letter(choice.transition));
    // The numbers run the other way in the file: 0 becomes 2, and any other choice 1.
    file.Set("IMAGE", "SORT", choice.sort == 0 ? "2" : "1");
    file.Set("IMAGE", "PATH", paths.imageFolder);
    // Own music leaves TYPE empty, a preset leaves PATHNAME empty.
    file.Set("BGM", "TYPE", choice.customMusic ? "" : Letter(choice.presetMusic));
    file.Set("BGM", "PATHNAME", choice.customMusic ? choice.musicPath : "");
    // The path keeps its case: on this system another case is another file.
    file.Set("SAVEFILE", "PATHNAME", choice.movieFile);
    file.Set("TEMP", "PATHNAME", paths.tempFolder);
    file.Set("SETTING", "SIZE", Keyword(tables.Size(choice.size)));
    file.Set("SETTING", "FORMAT", Keyword(tables.Format(choice.format)));
    const bool compressed = choice.format == kMovieFormatCQTM || choice.format == kMovieFormatCAVI;
    // Formats other than these two offer no quality, and their -1 would give an empty keyword.
    file.Set("SETTING", "QUALITY", compressed ? Keyword(tables.Quality(choice.quality)) : "HIGH");
    return file;
}
