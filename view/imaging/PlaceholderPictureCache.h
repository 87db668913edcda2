#pragma once

#include "model/records/ColorRGB.h"

#include <QImage>

#include <cstddef>
#include <string>
#include <vector>

// The colour that stands in for the photo of an empty frame on screen.
inline constexpr ColorRGB kPlaceholderGrey{130, 130, 130};

// The grey stand-ins that empty photo frames with a cut-out show on screen:
// the frame's rectangle in grey at a transparency, shaped by the cut-out's
// shape file. Each is made once for its shape file, size and transparency and
// kept, so that painting does not read the shape file again every time.
class PlaceholderPictureCache {
public:
    // Device pixels. A null image when no picture of the size can be made; a
    // shape file that cannot be read leaves the whole rectangle grey.
    QImage Get(const std::string& shapePath, int width, int height, int transparency);

private:
    struct Entry {
        std::string shapePath;
        int width;
        int height;
        int transparency;
        QImage picture;
    };

    // Sizes change while a frame is dragged; only the latest are worth
    // keeping.
    static constexpr std::size_t kKept = 16;

    std::vector<Entry> entries_;
};
