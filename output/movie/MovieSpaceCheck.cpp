/*
 * Compares the estimated movie and the work files with the file size limits and the free space of
 * two volumes. A movie too big for a limit is refused outright, while short space is put to the
 * user, at most once per volume. Nothing is reserved, so the answer holds only for the moment of
 * the check.
 */
#include "output/movie/MovieSpaceCheck.h"

#include "output/movie/MovieOptionTables.h"
#include "output/movie/MovieStringIds.h"
#include "platform/files/Volumes.h"

#include <algorithm>

namespace {

// FAT holds no file of 4 GiB or more; an AVI file ends 1 MiB below that.
constexpr std::uint64_t kFatFileLimit = 4294967296ull;
constexpr std::uint64_t kAviFileLimit = 0xFFF00000ull;

}  // namespace

bool CheckMovieSpace(const MovieSpaceRequest& request, const platform::Volumes& volumes,
                     const MovieSpaceMessages& messages)
{
    // The estimate has no entry for -1 and would give 0 bytes, which passes every test below.
    const int quality = request.quality == -1 ? kMovieQualityHigh : request.quality;
    const std::uint64_t estimate = EstimateMovieBytes(request.format, request.size, quality, request.imageCount);
    const platform::VolumeFacts output = volumes.Volume(request.outputPath);
    const platform::VolumeFacts work = volumes.Volume(request.workFolder);
    const bool sameVolume = output.valid && work.valid && output.device == work.device;

    for (const platform::VolumeFacts* volume : {&output, &work}) {
        if (volume->IsFat() && estimate > kFatFileLimit) {
            messages.refuse(kStringMovieFileSystemLimit);
            return false;
        }
    }
    const bool avi = request.format == kMovieFormatCAVI || request.format == kMovieFormatUAVI;
    if (avi && estimate > kAviFileLimit) {
        messages.refuse(kStringMovieAviLimit);
        return false;
    }
    if (output.freeBytes < estimate && !messages.ask(kStringMovieDiskSpace))
        return false;
    // On a shared volume both have to fit together: 100 photos need 209715200 bytes plus the
    // movie.
    const std::uint64_t workBytes =
        std::uint64_t(std::max(0, request.imageCount)) * kMovieWorkBytesPerImage + (sameVolume ? estimate : 0);
    if (work.freeBytes < workBytes && !messages.ask(kStringMovieDiskSpace))
        return false;
    return true;
}
