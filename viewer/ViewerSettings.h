#pragma once

#include <cstdint>

namespace flviewer {

// The viewer's own settings, read from the user's store each time the viewer
// opens, so that what the editor wrote meanwhile counts; a setting that is
// missing or out of its range gives its default.
class ViewerSettings {
public:
    // The slide show's interval before it is read.
    static constexpr int kDefaultSlideIntervalMs = 4000;

    // The memory for full pictures beyond those always kept: 512 MiB, at
    // least 16 MiB.
    static std::int64_t PictureMemoryBytes();
    // How long each picture of the slide show stays: 300 ms to a minute.
    static int SlideIntervalMs();
};

}  // namespace flviewer
