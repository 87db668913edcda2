#pragma once

#include <array>
#include <cstdint>

// The movie exporter's formats, sizes and qualities. Each is a code with one
// bit set, so a row of the format rules offers a set of them as a mask.
enum MovieFormat { kMovieFormatCQTM = 1, kMovieFormatUQTM = 2, kMovieFormatCAVI = 3, kMovieFormatUAVI = 4 };
enum MovieSize { kMovieSizeNormal = 1, kMovieSizeHV = 2, kMovieSizeMini = 4 };
enum MovieQuality { kMovieQualityHigh = 1, kMovieQualityNormal = 2, kMovieQualityLow = 4 };

// Each code's text (a string id) and the keyword the exporter's settings file
// carries for it.
class CMovieOptionTables {
public:
    struct Option {
        int code;
        int stringId;
        const char* keyword;
    };

    // The option of that code, or null for a code the exporter does not know.
    const Option* Format(int code) const;
    const Option* Size(int code) const;
    const Option* Quality(int code) const;

private:
    static const Option* Find(const Option* first, const Option* last, int code);
};

// The tables, made once for the whole program.
const CMovieOptionTables& MovieOptionTables();

// The sizes and qualities each format offers, one row per format in the order
// of the format list.
struct MovieFormatRule {
    int format;
    int sizeMask;
    int qualityMask;
};
inline constexpr std::array<MovieFormatRule, 4> MovieFormatRules{{
    {kMovieFormatCQTM, 7, 7},
    {kMovieFormatUQTM, 7, 0},
    {kMovieFormatCAVI, kMovieSizeMini, 7},
    {kMovieFormatUAVI, 7, 0},
}};
// The order sizes and qualities are offered in.
inline constexpr std::array<int, 3> kMovieOptionCodes{1, 2, 4};

// The movie's expected size in KB: a base plus so much per photo.
struct MovieSizeEstimateEntry {
    int baseKb;
    int kbPerImage;
};
// By format, size and quality code; {0, 0} for combinations without a movie.
MovieSizeEstimateEntry MovieSizeEstimate(int format, int size, int quality);
// The estimate in bytes for that many photos.
std::uint64_t EstimateMovieBytes(int format, int size, int quality, int imageCount);
