#pragma once

#include "platform/FlGeometry.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A photo window of a frame file, in fractions of the picture (0..1, left to
// right, top to bottom), turned about its centre by `angle` hundredths of a
// degree (within a full turn either way).
struct FrameWindow {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    std::int32_t angle = 0;
    friend bool operator==(const FrameWindow&, const FrameWindow&) = default;
};

struct FrameFileInfo {
    int width = 0;   // pixels
    int height = 0;  // pixels
    double dpiX = 72;
    double dpiY = 72;
};

// A frame placed on a target rectangle: its picture at 72 dpi and its windows
// as 52-byte records (bytes 32-35 the angle in hundredths of a degree, 36-51
// left, top, right, bottom in the target's units, all little-endian int32).
struct PlacedFrame {
    QImage picture;
    std::vector<std::uint8_t> windowRecords;
    int windowCount = 0;
};

inline constexpr int kFrameWindowRecordBytes = 52;

// Frame files (.dnf): a PNG whose photo windows are fully transparent, with
// its physical size from its resolution and an optional text chunk
// "FLWindows" listing the windows. Files that claim more than 100 million
// pixels are refused before anything is decoded; a truncated or broken file
// is a failure, never a partial picture.
class FrameFiles {
public:
    // The picture as ARGB32, its longer side scaled to `longerSide` pixels,
    // or at its own size when `longerSide` is 0 or below. A null image when
    // the file cannot be read.
    static QImage Decode(const std::string& path, int longerSide);
    // The picture for a target rectangle in page units (0.01 mm) at 72 dpi,
    // each side MulDiv (|side|, 72, 2540) pixels (rounded to the nearest) and
    // at least 1, with the windows mapped linearly into the rectangle (a
    // flipped rectangle flips them). Empty for an unreadable file or an empty
    // rectangle.
    static std::optional<PlacedFrame> DecodeForRect(const std::string& path, const FlRect& target);
    // Pixel size and resolution (72 dpi without a resolution in metres), from
    // the file's header alone; empty when that cannot be read.
    static std::optional<FrameFileInfo> Info(const std::string& path);
    // The windows of a frame file: its "FLWindows" list, or, when the file has
    // none or one with any unsound entry, its 4-connected transparent regions
    // (bounding boxes, top to bottom then left to right, specks under a
    // thousandth of the picture left out). Empty when the file cannot be read.
    static std::optional<std::vector<FrameWindow>> Windows(const std::string& path);
    // Writes a frame file at `dpi`; the windows, when given, go into
    // "FLWindows". False, leaving any old file as it was, for a null picture,
    // a resolution that is no positive number, an unsound window or a failed
    // write.
    static bool Write(const std::string& path, const QImage& picture, double dpi,
                      const std::vector<FrameWindow>& windows);
};

}  // namespace platform
