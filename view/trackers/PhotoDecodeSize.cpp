/*
 * Finds the scale that brings the photo's kept part to the frame, then applies it to the whole
 * file, because the crop is measured against the whole picture. With no crop, a 4000 x 2000 file
 * covering a 1000 x 1000 frame takes max(0.25, 0.5) and needs 2000 x 1000; fitted inside, it needs
 * 1000 x 500.
 */
#include "view/trackers/PhotoDecodeSize.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

FlSize PhotoDecodeSize::LeastFor(const FlSize& filePixels) const
{
    if (filePixels.cx <= 0 || filePixels.cy <= 0 || framePixels.cx <= 0 || framePixels.cy <= 0)
        return {};
    FlRect kept{0, 0, filePixels.cx, filePixels.cy};
    crop.GetPixelRect(filePixels, &kept);
    const double keptWidth = std::abs(kept.right - kept.left);
    const double keptHeight = std::abs(kept.bottom - kept.top);
    if (keptWidth <= 0 || keptHeight <= 0)
        return {};
    double frameWidth = framePixels.cx;
    double frameHeight = framePixels.cy;
    // The kept part is measured along the file's own axes, so the frame is turned to match it.
    if (quarterTurned)
        std::swap(frameWidth, frameHeight);
    const double across = frameWidth / keptWidth;
    const double down = frameHeight / keptHeight;
    const double scale = cover ? std::max(across, down) : std::min(across, down);
    if (scale >= 1)
        return {};
    // Rounded up, as a truncated side could end a pixel short of the frame.
    return {static_cast<int>(std::ceil(filePixels.cx * scale)), static_cast<int>(std::ceil(filePixels.cy * scale))};
}
