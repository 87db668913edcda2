#pragma once

#include "model/geometry/PhotoWindowRect.h"
#include "model/records/ColorRGB.h"
#include "platform/FlGeometry.h"
#include "platform/system/MemoryStatus.h"
#include "platform/gfx/PixelFormat.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gfx {
class Bitmap;
}

struct ShadowAttr;

// Picture work shared by the items, the trackers, the drawing code, the
// retouch dialogs and the output. Nothing here keeps state. Each family has
// its own source: ImagingHelpers.cpp (sizes, copies, masks, shapes, shadows,
// frame files, memory figures), ColourManagedLoading.cpp, RetouchHelpers.cpp
// and ImageEncoding.cpp.
//
// Pictures are shared between items, so no function changes a bitmap: those
// that take a `std::shared_ptr<gfx::Bitmap>*` put a new bitmap in its place on
// success and leave the caller's pointer as it was on failure. New bitmaps
// returned belong to the caller. A bitmap whose decoding failed counts as
// missing. Exhausted memory answers null or false like any other failure.

// Width and height in pixels; false for null or a failed bitmap.
bool GetImageSize(const gfx::Bitmap* image, FlSize* out);
// The physical size in page units (0.01 mm): pixels / dpi x 2540. A side
// without resolution counts as 96 dpi; a non-empty picture is at least one
// unit on each side, and a size beyond int is clamped.
bool GetImageSizeInHiMetric(const gfx::Bitmap* image, FlSize* out);

// The file as decoded; null when it cannot be.
std::unique_ptr<gfx::Bitmap> LoadBitmapFromFile(const char* path);
// Lets go of the caller's bitmap; false when there was none.
bool ReleaseBitmap(std::shared_ptr<gfx::Bitmap>* bitmap);
// A full copy in the bitmap's own pixel format, with its resolution and
// property items.
std::unique_ptr<gfx::Bitmap> CloneBitmap(const gfx::Bitmap* bitmap);
// -1 for null or a failed bitmap.
int GetBitsPerPixel(const gfx::Bitmap* bitmap);
bool HasAlphaChannel(const gfx::Bitmap* bitmap);
// The working pixel format copies are drawn in: 1, 4, 8 and 16 bits become
// 5-5-5 RGB; 24, 32, 48 and 64 bits stay, except layouts no picture can be
// drawn in (CMYK), which become 24-bit RGB like every other depth.
bool NormalizePixelFormat(gfx::PixelFormat* format);

// Turns by 0, 90, 180 or 270 degrees clockwise (any multiple, either sign);
// other angles fail. 0 keeps the caller's bitmap.
bool RotateBitmap(std::shared_ptr<gfx::Bitmap>* bitmap, int degrees);
// The pixel rectangle (its corners in either order) of a bitmap at least that
// large, in the working pixel format, turned as RotateBitmap does.
std::unique_ptr<gfx::Bitmap> CropAndRotateBitmap(const gfx::Bitmap* bitmap, const FlRect* pixels, int degrees);
bool CropBitmapInPlace(std::shared_ptr<gfx::Bitmap>* bitmap, const FlRect& pixels);
// The bitmap drawn to fit inside the box in the working pixel format, or a
// clone when it fits already. Interpolation by its stored index: 0 and 1
// default, 2 low quality, 3 high quality, 4 bilinear, 5 bicubic, 7 high
// quality bilinear, 8 high quality bicubic, any other nearest neighbour.
std::unique_ptr<gfx::Bitmap> ScaleBitmapToFit(const gfx::Bitmap* bitmap, int maxWidth, int maxHeight,
                                              int interpolation);

// Every pixel's alpha scaled by (100 - percent) %, as 32-bit ARGB; percent
// 0..100.
bool ApplyTransparency(std::shared_ptr<gfx::Bitmap>* bitmap, int percent);
// Every pixel's alpha scaled by the blue channel of the mask stretched over
// the picture (nearest sample, corners aligned), as 32-bit ARGB.
bool ApplyMaskToAlpha(std::shared_ptr<gfx::Bitmap>* bitmap, const gfx::Bitmap* mask);
bool ApplyMaskFile(std::shared_ptr<gfx::Bitmap>* bitmap, const char* path);

// Shapes of filled pictures.
inline constexpr int kShapeRectangle = 1;
inline constexpr int kShapeRoundRect = 2;
inline constexpr int kShapeEllipse = 3;

// A 32-bit ARGB picture with the shape filled in the colour at the
// transparency (percent); the rest fully transparent. Null for another shape
// or an empty size.
std::unique_ptr<gfx::Bitmap> MakeShapeBitmap(int width, int height, int shape, std::int16_t transparency,
                                             ColorRGB colour);
// The soft shadow of a black shape; `scales` as CreateShadowBitmap gives them.
std::unique_ptr<gfx::Bitmap> MakeShapeShadowBitmap(int width, int height, int shape, std::int16_t transparency,
                                                   const ShadowAttr* shadow, double scales[2]);
// The soft shadow of the picture taken at `bits` (32 keeps its alpha as the
// silhouette, 24 makes it a rectangle) as 32-bit ARGB. The shadow is larger
// than the picture by its blur; `scales` receives result width / source width
// and result height / source height.
std::unique_ptr<gfx::Bitmap> CreateShadowBitmap(const gfx::Bitmap* bitmap, const ShadowAttr* shadow, int bits,
                                                double scales[2]);

// A frame file's picture as 32-bit ARGB for a rectangle in page units: its
// longer side MulDiv (longer side, 72, 2540) pixels, or the file's own size
// when `fullSize`. Null for an empty rectangle.
std::unique_ptr<gfx::Bitmap> DecodeFrameFile(const char* path, int left, int top, int right, int bottom,
                                             bool fullSize);
// The same placed on the rectangle, with its photo windows in page units.
std::unique_ptr<gfx::Bitmap> DecodeFrameFileWithWindows(const char* path, int left, int top, int right,
                                                        int bottom, std::vector<PhotoWindowRect>* windows);

// A picture file for output (`colourManaged`, converted into the working
// colour space when the preferences ask for it) or for the screen (drawn in
// the working pixel format).
// With a minimum, which answers from the file's size in pixels the least
// size the picture must keep (empty for all of it), a JPEG is decoded at the
// largest of the library's reductions that still has it, at the same
// physical size.
std::unique_ptr<gfx::Bitmap> LoadBitmapColorManaged(const char* path, bool colourManaged,
                                                    const std::function<FlSize(const FlSize&)>& minimum = {});
// A picture file converted from its embedded profile to the monitor's, in the
// working pixel format.
std::unique_ptr<gfx::Bitmap> LoadBitmapForMonitor(const char* path);

// Retouch filters, each value -100..100 (the soft edge 0..100). The result
// keeps the bitmap's pixel format, except that palette and grey pictures come
// back as 32-bit ARGB, which can hold the colours a filter gives them.
bool TranslateColorBitmap(std::shared_ptr<gfx::Bitmap>* bitmap, int red, int green, int blue, int extra);
bool SoftEdgeBitmap(std::shared_ptr<gfx::Bitmap>* bitmap, int amount, int extra);
bool SepiaBitmap(std::shared_ptr<gfx::Bitmap>* bitmap, int value, int extra);
bool MonochromeBitmap(std::shared_ptr<gfx::Bitmap>* bitmap, int value, int extra);
bool BrightnessContrastBitmap(std::shared_ptr<gfx::Bitmap>* bitmap, int brightness, int contrast, int extra);

inline constexpr int kToneSepia = 1;
inline constexpr int kToneMonochrome = 2;

struct ToneSetting {
    std::int32_t type = 0;  // kToneSepia, kToneMonochrome, other values none
    std::int16_t value = 0;
};

struct ColourBalanceSetting {
    std::int16_t red = 0;
    std::int16_t green = 0;
    std::int16_t blue = 0;
};

// Brightness and contrast, then the tone, then the colour balance, in one
// pass; all zero (and no tone) keeps the bitmap and answers true.
bool ApplyRetouch(std::shared_ptr<gfx::Bitmap>* bitmap, const std::int16_t brightnessContrast[2],
                  const ToneSetting& tone, const ColourBalanceSetting& balance);

// An image encoder: its place in the encoder list, which also identifies it.
struct ImageEncoderId {
    int index = -1;
};

// The encoder for a MIME type (exactly as listed: "image/bmp",
// "image/jpeg", "image/tiff", "image/png"); its index, or -1 when none.
int GetEncoderClsid(const char* mimeType, ImageEncoderId* out);
// Writes the bitmap with the MIME type's encoder, replacing the file only
// when the write succeeded. JPEG takes the quality (0..100) and keeps the
// bitmap's ICC profile, as TIFF does.
bool SaveBitmapWithQuality(const gfx::Bitmap* bitmap, const char* path, const char* mimeType, long quality);

// The memory figures of the render logs: the memory load and the physical,
// page-file (swap) and virtual sizes; this process's committed size and
// working set.
using MemoryStatusRecord = platform::SystemMemory;
using ProcessMemoryRecord = platform::ProcessMemory;

// False when the system's figures cannot be read.
bool GetMemoryStatus(MemoryStatusRecord* out);
// 1, or 0 when the process's figures cannot be read.
int GetProcessMemory(ProcessMemoryRecord* out);
