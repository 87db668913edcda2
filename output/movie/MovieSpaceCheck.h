#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Volumes;
}

// Whether the disks can take the movie before any photo is converted: the
// movie file on the output volume and the exporter's work files on the work
// volume.
struct MovieSpaceRequest {
    std::string outputPath;
    std::string workFolder;
    int imageCount = 0;
    int format = 0;
    int size = 0;
    // -1 when the format offers no quality; it counts as the first.
    int quality = -1;
};

// The messages the check shows: `refuse` shows a message that ends the
// export, `ask` one the user may answer with go on (true) or stop.
struct MovieSpaceMessages {
    std::function<void(int stringId)> refuse;
    std::function<bool(int stringId)> ask;
};

// The exporter's own files per photo on the work volume.
inline constexpr std::uint64_t kMovieWorkBytesPerImage = 2u * 1024u * 1024u;

// True when the export may go on.
bool CheckMovieSpace(const MovieSpaceRequest& request, const platform::Volumes& volumes,
                     const MovieSpaceMessages& messages);
