#pragma once

#include <optional>
#include <string>

namespace platform {

struct Resolution {
    double dpiX = 0;
    double dpiY = 0;
};

// The resolution a PNG file states in its pHYs chunk. Qt fills in a screen
// resolution when a file states none, so the chunk is read here to tell the
// two apart.
class PngResolution {
public:
    // Empty when the file states no resolution in metres (or is no PNG).
    static std::optional<Resolution> Read(const std::string& path);
};

}  // namespace platform
