/*
 * Looks up movie options and size estimates in constant arrays, scanned from the start. A code
 * that is not listed gives null or {0, 0} instead of an error, and EstimateMovieBytes turns the
 * entry found into bytes.
 */
#include "output/movie/MovieOptionTables.h"

#include <algorithm>
#include <iterator>

namespace {

using Option = CMovieOptionTables::Option;

const Option kFormats[] = {
    {kMovieFormatCQTM, 214, "CQTM"},
    {kMovieFormatUQTM, 215, "UQTM"},
    {kMovieFormatCAVI, 216, "CAVI"},
    {kMovieFormatUAVI, 217, "UAVI"},
};
const Option kSizes[] = {
    {kMovieSizeNormal, 220, "NORMAL"},
    {kMovieSizeHV, 221, "HV"},
    {kMovieSizeMini, 219, "MINI"},
};
const Option kQualities[] = {
    {kMovieQualityHigh, 222, "HIGH"},
    {kMovieQualityNormal, 223, "NORMAL"},
    {kMovieQualityLow, 224, "LOW"},
};

// The entries of the estimate that are not {0, 0}; every base is 0.
struct EstimateRow {
    int format;
    int size;
    // The columns follow kMovieOptionCodes, whose index picks one; the two have to change
    // together.
    int perQuality[3];  // qualities 1, 2, 4
};
// Formats 2 and 4 have a figure for quality 1 only, and format 3 has a row for size 4 only; other
// combinations come out as 0.
const EstimateRow kEstimateRows[] = {
    {1, 1, {4032, 1985, 557}},  {1, 2, {5512, 2639, 662}}, {1, 4, {1604, 960, 330}},
    {2, 1, {179987, 0, 0}},     {2, 2, {210761, 0, 0}},    {2, 4, {45696, 0, 0}},
    {3, 4, {1497, 1283, 1224}}, {4, 1, {179993, 0, 0}},    {4, 2, {210768, 0, 0}},
    {4, 4, {45703, 0, 0}},
};

}  // namespace

const Option* CMovieOptionTables::Find(const Option* first, const Option* last, int code)
{
    for (const Option* option = first; option != last; ++option) {
        if (option->code == code)
            return option;
    }
    return nullptr;
}

const Option* CMovieOptionTables::Format(int code) const
{
    return Find(std::begin(kFormats), std::end(kFormats), code);
}

const Option* CMovieOptionTables::Size(int code) const
{
    return Find(std::begin(kSizes), std::end(kSizes), code);
}

const Option* CMovieOptionTables::Quality(int code) const
{
    return Find(std::begin(kQualities), std::end(kQualities), code);
}

const CMovieOptionTables& MovieOptionTables()
{
    static const CMovieOptionTables tables;
    return tables;
}

MovieSizeEstimateEntry MovieSizeEstimate(int format, int size, int quality)
{
    for (const EstimateRow& row : kEstimateRows) {
        if (row.format != format || row.size != size)
            continue;
        // A quality of -1 matches no code, so a caller has to turn it into a real one first.
        for (std::size_t q = 0; q < kMovieOptionCodes.size(); ++q) {
            if (kMovieOptionCodes[q] == quality)
                return {0, row.perQuality[q]};
        }
    }
    return {0, 0};
}

std::uint64_t EstimateMovieBytes(int format, int size, int quality, int imageCount)
{
    const MovieSizeEstimateEntry entry = MovieSizeEstimate(format, size, quality);
    // Widened before multiplying: 100 photos at 210768 KB are 21076800 KB, or 21582643200 bytes,
    // more than 32 bits hold. A negative count is taken as 0.
    return (std::uint64_t(entry.baseKb) + std::uint64_t(entry.kbPerImage) * std::uint64_t(std::max(0, imageCount)))
        * 1024u;
}
