#pragma once

#include "model/geometry/PhotoWindowRect.h"

#include <cstddef>
#include <vector>

namespace gfx {
class Dc;
class Graphics;
class GraphicsPath;
class Pen;
struct Brush;
}  // namespace gfx

// Quality settings given to every graphics object before it draws: smoothing
// on or off, then the pixel-offset and interpolation modes by their numbers.
struct DrawingPreset {
    bool antiAlias;
    int pixelOffset;
    int interpolation;
};

inline constexpr DrawingPreset kScreenImagePreset{false, 0, 5};
inline constexpr DrawingPreset kHighQualityImagePreset{false, 2, 7};
inline constexpr DrawingPreset kTextPreset{true, 1, 0};
inline constexpr DrawingPreset kHighQualityTextPreset{true, 2, 2};
// Figures, lines, guides, text-frame boxes, handles and frame numbers.
inline constexpr DrawingPreset kShapePreset{true, 1, 0};
inline constexpr DrawingPreset kPhotoFramePreset{true, 1, 5};
inline constexpr DrawingPreset kShadowImagePreset{false, 0, 0};

// Document page unit and the given page scale, then the quality settings.
// False without graphics, or (clearing it) when the graphics holds a failure.
bool SetupGraphicsQuality(gfx::Graphics* graphics, float pageScale, bool antiAlias, int pixelOffsetMode,
                          int interpolationMode);
bool SetupGraphicsQuality(gfx::Graphics* graphics, float pageScale, const DrawingPreset& preset);

// A new figure of four corner arcs of the given corner ellipse, clockwise from
// the top right, closed.
void AddRoundRectPath(gfx::GraphicsPath* path, int left, int top, int right, int bottom, int cornerWidth,
                      int cornerHeight);

// A rounded rectangle whose stroke is centred on its edge and whose fill lies
// inside the stroke, with exact corners at any pen width. The clip it sets
// stays on the graphics.
void DrawRoundRectFrame(gfx::Graphics* graphics, const gfx::Pen* pen, const gfx::Brush* brush, int left,
                        int top, int right, int bottom, bool strokeOn, bool fillOn);

// Two points (x, y, x, y) from device pixels to world units in place.
bool TransformDeviceToWorld(gfx::Dc* dc, int points[4], bool documentUnits);

// The size of one window record as the frame-file reader fills them.
inline constexpr std::size_t kFrameWindowRecordSize = 52;

// Photo windows from the frame-file reader's records: the angle in hundredths
// of a degree at byte 32, then left, top, right and bottom.
bool ConvertFrameWindows(const void* records, int count, std::vector<PhotoWindowRect>* out);
