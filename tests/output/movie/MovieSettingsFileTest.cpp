/*
 * Compares the settings text built from an export choice and a set of paths with the exact wording
 * the exporter is given. The text is a series of bracketed sections with CRLF line ends; the
 * choice supplies the codes and the movie and music paths, while MovieExchangePaths supplies the
 * image and temporary folders. One test pins the whole text, the other the parts that change with
 * own music and uncompressed formats.
 */
#include "output/movie/MovieSettingsFile.h"

#include "output/movie/MovieExchangePaths.h"
#include "output/movie/MovieOptionTables.h"

#include <gtest/gtest.h>

namespace {

const MovieExchangePaths kPaths = MovieExchangePaths::Under("/home/u/.local/share", "/home/u/work", "/opt/movie",
                                                            "ReelWriter");

TEST(MovieSettingsFile, PresetMusicByDateCompressedQuickTime)
{
    MovieExportChoice choice;
    // Transition and preset music are written as letters: 1 becomes B, and 2 becomes C.
    choice.transition = 1;
    // The sort codes run the other way round: 0 is written as 2, and 1 as 1.
    choice.sort = 0;
    choice.presetMusic = 2;
    choice.movieFile = "/home/u/Café/Zomer.mov";
    choice.format = kMovieFormatCQTM;
    choice.size = kMovieSizeHV;
    choice.quality = kMovieQualityLow;
    EXPECT_EQ(MovieSettingsFile(choice, kPaths).Text(),
              "[SEQUENCE]\r\nTYPE=B\r\n"
              "[IMAGE]\r\nSORT=2\r\nPATH=/home/u/.local/share/Orbeck/FOLIMO2/WORK/MOVIE/VGA\r\n"
              "[BGM]\r\nTYPE=C\r\nPATHNAME=\r\n"
              "[SAVEFILE]\r\nPATHNAME=/home/u/Café/Zomer.mov\r\n"
              "[TEMP]\r\nPATHNAME=/home/u/work/MOVIE\r\n"
              "[SETTING]\r\nSIZE=HV\r\nFORMAT=CQTM\r\nQUALITY=LOW\r\n");
}

TEST(MovieSettingsFile, OwnMusicByNameUncompressedFormatsSayHigh)
{
    for (const int format : {kMovieFormatUQTM, kMovieFormatUAVI}) {
        MovieExportChoice choice;
        choice.transition = 0;
        choice.sort = 1;
        choice.customMusic = true;
        choice.musicPath = "/m/Lied.WAV";
        choice.movieFile = "/m/film.AVI";
        choice.format = format;
        choice.size = kMovieSizeMini;
        // There is no quality to choose for these formats, yet the line is still written, as HIGH.
        choice.quality = -1;
        const std::string text = MovieSettingsFile(choice, kPaths).Text();
        EXPECT_NE(text.find("[IMAGE]\r\nSORT=1\r\n"), std::string::npos);
        // With own music the type stays empty and the path is filled in, the reverse of preset
        // music.
        EXPECT_NE(text.find("[BGM]\r\nTYPE=\r\nPATHNAME=/m/Lied.WAV\r\n"), std::string::npos);
        EXPECT_NE(text.find("SIZE=MINI\r\nFORMAT=" + std::string(format == kMovieFormatUQTM ? "UQTM" : "UAVI")
                            + "\r\nQUALITY=HIGH\r\n"),
                  std::string::npos);
    }
}

}  // namespace
