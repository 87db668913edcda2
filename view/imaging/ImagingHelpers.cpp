/*
 * Measures, copies, turns, crops, scales and masks pictures, builds shapes and their shadows,
 * decodes frame files and reads memory figures. Most picture functions take one path: the
 * arguments are checked, the work runs inside AnswerNoMemory, and the new picture comes from Adopt
 * or DrawnCopy. Where the result is still the same photo, KeepDescription carries its resolution
 * and property items over. Functions that take a slot borrow a raw pointer from it through Current
 * and end with Replace. Since Replace may destroy the old bitmap, everything that reads the source
 * has to come before it.
 */
#include "view/imaging/ImagingHelpers.h"

#include "model/geometry/GeometryHelpers.h"
#include "model/records/ShadowAttr.h"
#include "platform/Units.h"
#include "platform/frames/FrameFiles.h"
#include "platform/MulDiv.h"
#include "platform/RealToInt.h"
#include "platform/ShadowMaker.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/GraphicsTools.h"
#include "view/painting/DrawingSetup.h"
#include "view/imaging/ImagingInternals.h"

#include <QRect>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

using gfx::Bitmap;
using gfx::PixelFormat;
using namespace imaging;

namespace {

// A picture that gives no resolution is taken at the screen's.
constexpr double kDpiWhenUnknown = 96;

// No resolution counts as 96 dpi.
int HiMetricSide(int pixels, double dpi)
{
    // At 150 dpi, 300 pixels are 2 inches and give 5080 units.
    const int side = ClampTruncToInt(pixels / (dpi > 0 ? dpi : kDpiWhenUnknown) * kPageUnitsPerInch);
    // Truncation can bring a tiny side down to 0: one pixel at 6000 dpi is 0.42 units. It is
    // raised to 1, so that a picture with pixels has no empty side.
    return pixels > 0 ? std::max(side, 1) : side;
}

// The index is a position in the table below, so the order of its entries must not change. Indexes
// 0 and 1 both mean the default.
gfx::InterpolationMode InterpolationByIndex(int index)
{
    using Mode = gfx::InterpolationMode;
    // Index 6 has no mode of its own and falls to nearest neighbour.
    constexpr Mode kInterpolations[] = {Mode::Default,  Mode::Default, Mode::LowQuality,
                                        Mode::HighQuality, Mode::Bilinear, Mode::Bicubic,
                                        Mode::NearestNeighbor, Mode::HighQualityBilinear, Mode::HighQualityBicubic};
    // A negative index or one past the table is not an error; it draws with nearest neighbour.
    return index >= 0 && index < int(std::size(kInterpolations)) ? kInterpolations[index] : Mode::NearestNeighbor;
}

// The picture turned clockwise by 90, 180 or 270 degrees; null for other
// angles.
std::unique_ptr<Bitmap> TurnedCopy(const Bitmap& source, int degrees)
{
    // Angles must already be normalized to 0..359 here: -90 or 450 would be turned down. 0 gives
    // null as well, so callers deal with it beforehand.
    if (degrees != 90 && degrees != 180 && degrees != 270)
        return nullptr;
    // A turn by 90 or 270 degrees swaps width and height, so 300 x 200 pixels become 200 x 300.
    auto turned = Adopt(source.Image().transformed(QTransform().rotate(degrees)), source.GetPixelFormat());
    if (!turned)
        return nullptr;
    // This copies the resolution unturned, so it has to run before the swap below, which it would
    // otherwise overwrite.
    KeepDescription(turned.get(), source);
    // After a quarter turn the old columns are rows, so the two resolutions change places. A scan
    // of 300 dpi across and 150 dpi down becomes 150 across and 300 down and keeps its physical
    // size. A half turn leaves the axes as they were.
    if (degrees != 180) {
        turned->Image().setDotsPerMeterX(source.Image().dotsPerMeterY());
        turned->Image().setDotsPerMeterY(source.Image().dotsPerMeterX());
    }
    return turned;
}

}  // namespace

bool GetImageSize(const gfx::Bitmap* image, FlSize* out)
{
    // On failure `out` is left as it was; the same holds for the size in page units.
    if (!Usable(image) || !out)
        return false;
    *out = {image->Width(), image->Height()};
    return true;
}

bool GetImageSizeInHiMetric(const gfx::Bitmap* image, FlSize* out)
{
    if (!Usable(image) || !out)
        return false;
    *out = {HiMetricSide(image->Width(), image->HorizontalResolution()),
            HiMetricSide(image->Height(), image->VerticalResolution())};
    return true;
}

std::unique_ptr<gfx::Bitmap> LoadBitmapFromFile(const char* path)
{
    if (!path)
        return nullptr;
    return AnswerNoMemory([&]() -> std::unique_ptr<Bitmap> {
        // A file that cannot be decoded is recognised by DecodeFailed. Its bitmap is dropped here,
        // so that callers have just null to test for.
        std::unique_ptr<Bitmap> bitmap = Bitmap::FromFile(path);
        return bitmap->DecodeFailed() ? nullptr : std::move(bitmap);
    });
}

bool ReleaseBitmap(std::shared_ptr<gfx::Bitmap>* bitmap)
{
    if (!bitmap || !*bitmap)
        return false;
    // Gives up this one reference. Other items that share the picture keep it alive.
    bitmap->reset();
    return true;
}

std::unique_ptr<gfx::Bitmap> CloneBitmap(const gfx::Bitmap* bitmap)
{
    if (!Usable(bitmap))
        return nullptr;
    return AnswerNoMemory([&]() -> std::unique_ptr<Bitmap> {
        // QImage::copy duplicates the pixels, where a plain assignment would share them until one
        // side writes.
        auto clone = Adopt(bitmap->Image().copy(), bitmap->GetPixelFormat());
        if (clone)
            KeepDescription(clone.get(), *bitmap);
        return clone;
    });
}

int GetBitsPerPixel(const gfx::Bitmap* bitmap)
{
    return Usable(bitmap) ? gfx::PixelFormatBits(bitmap->GetPixelFormat()) : -1;
}

bool HasAlphaChannel(const gfx::Bitmap* bitmap)
{
    return Usable(bitmap) && gfx::PixelFormatHasAlpha(bitmap->GetPixelFormat());
}

bool NormalizePixelFormat(gfx::PixelFormat* format)
{
    if (!format)
        return false;
    // The depth decides first: 16-bit grey becomes 5-5-5 RGB like a palette picture. From 24 bits
    // up the format stays if QImage has a layout for it. A 32-bit CMYK format has none and becomes
    // Rgb24.
    const int bits = gfx::PixelFormatBits(*format);
    if (bits == 1 || bits == 4 || bits == 8 || bits == 16)
        *format = PixelFormat::Rgb555;
    else if ((bits != 24 && bits != 32 && bits != 48 && bits != 64)
             || gfx::ImageFormatOf(*format) == QImage::Format_Invalid)
        *format = PixelFormat::Rgb24;
    return true;
}

bool RotateBitmap(std::shared_ptr<gfx::Bitmap>* bitmap, int degrees)
{
    const Bitmap* source = Current(bitmap);
    // The angle is normalized in this function's own copy, so the caller's value does not change.
    if (!source || !NormalizeAngleInt(&degrees))
        return false;
    // Leaves before any copy is made, so the slot still holds the very same bitmap.
    if (degrees == 0)
        return true;
    // For an angle such as 45, TurnedCopy gives null and Replace turns that down, which leaves the
    // slot alone. The copy is finished before Replace lets go of the bitmap `source` points to.
    return AnswerNoMemory([&] { return Replace(bitmap, TurnedCopy(*source, degrees)); });
}

std::unique_ptr<gfx::Bitmap> CropAndRotateBitmap(const gfx::Bitmap* bitmap, const FlRect* pixels, int degrees)
{
    if (!Usable(bitmap) || !pixels || !NormalizeAngleInt(&degrees))
        return nullptr;
    // The difference is taken in 64 bits, because coordinates of opposite sign can lie further
    // apart than an int can hold.
    const std::int64_t width = std::abs(std::int64_t{pixels->right} - pixels->left);
    const std::int64_t height = std::abs(std::int64_t{pixels->bottom} - pixels->top);
    // The casts to int below rely on this check: a side no larger than the bitmap's own fits an
    // int.
    if (width <= 0 || height <= 0 || bitmap->Width() < width || bitmap->Height() < height)
        return nullptr;
    return AnswerNoMemory([&]() -> std::unique_ptr<Bitmap> {
        const QSize size(static_cast<int>(width), static_cast<int>(height));
        // Source rectangle and target have the same size, so the pixels are not scaled, only
        // brought into the working format.
        std::unique_ptr<Bitmap> cropped =
            DrawnCopy(*bitmap, QRect(QPoint(pixels->left, pixels->top), size), size, gfx::InterpolationMode::Default);
        if (!cropped)
            return nullptr;
        // DrawnCopy hands over pixels alone. The description has to be on the cropped picture
        // before the turn, because TurnedCopy takes it from there and swaps the resolutions.
        KeepDescription(cropped.get(), *bitmap);
        // An angle that is no quarter turn is found out here, after the crop, and gives null.
        return degrees == 0 ? std::move(cropped) : TurnedCopy(*cropped, degrees);
    });
}

bool CropBitmapInPlace(std::shared_ptr<gfx::Bitmap>* bitmap, const FlRect& pixels)
{
    const Bitmap* source = Current(bitmap);
    // The crop is complete before Replace runs, so `source` stays valid while it is read. An angle
    // of 0 skips the turn.
    return source && Replace(bitmap, CropAndRotateBitmap(source, &pixels, 0));
}

std::unique_ptr<gfx::Bitmap> ScaleBitmapToFit(const gfx::Bitmap* bitmap, int maxWidth, int maxHeight,
                                              int interpolation)
{
    if (!Usable(bitmap))
        return nullptr;
    const int width = bitmap->Width();
    const int height = bitmap->Height();
    // Pictures are never enlarged. The clone keeps its pixel format and description, while the
    // scaled copy below is in the working format and carries no description.
    if (width <= maxWidth && height <= maxHeight)
        return CloneBitmap(bitmap);
    FlSize fit;
    // A box without room or a side that shrinks to nothing ends here, before a bitmap with an
    // empty side is asked for.
    if (FitSizeInside(width, height, maxWidth, maxHeight, &fit) < 0 || fit.cx <= 0 || fit.cy <= 0)
        return nullptr;
    return AnswerNoMemory([&] {
        return DrawnCopy(*bitmap, bitmap->Image().rect(), QSize(fit.cx, fit.cy), InterpolationByIndex(interpolation));
    });
}

bool ApplyTransparency(std::shared_ptr<gfx::Bitmap>* bitmap, int percent)
{
    const Bitmap* source = Current(bitmap);
    if (!source || percent < 0 || percent > 100)
        return false;
    return AnswerNoMemory([&] {
        // ARGB32 is not premultiplied, so alpha can change while the colour bytes stay as they
        // are. If the source has this format already, the conversion shares its pixels, and the
        // non-const scanLine below detaches them before the first write.
        QImage pixels = source->Image().convertToFormat(QImage::Format_ARGB32);
        if (pixels.isNull())
            return false;
        for (int y = 0; y < pixels.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
            // Truncates: alpha 255 at 50 percent is 127.5 and becomes 127. At 0 percent alpha
            // stays, at 100 it becomes 0.
            for (int x = 0; x < pixels.width(); ++x)
                row[x] = (row[x] & 0x00FFFFFFu) | (QRgb(qAlpha(row[x]) * (100 - percent) * 0.01) << 24);
        }
        auto result = Adopt(std::move(pixels), PixelFormat::Argb32);
        // Must come before Replace, which may free `source`.
        KeepDescription(result.get(), *source);
        return Replace(bitmap, std::move(result));
    });
}

bool ApplyMaskToAlpha(std::shared_ptr<gfx::Bitmap>* bitmap, const gfx::Bitmap* mask)
{
    const Bitmap* source = Current(bitmap);
    if (!source || !Usable(mask))
        return false;
    return AnswerNoMemory([&] {
        QImage pixels = source->Image().convertToFormat(QImage::Format_ARGB32);
        // RGB32 drops the mask's own alpha; a transparent mask pixel counts by its colour.
        const QImage maskPixels = mask->Image().convertToFormat(QImage::Format_RGB32);
        if (pixels.isNull() || maskPixels.isNull())
            return false;
        const std::int64_t width = pixels.width();
        const std::int64_t height = pixels.height();
        // A picture one pixel wide or high takes the mask's first column or row.
        const std::int64_t columnDivisor = std::max<std::int64_t>(width - 1, 1);
        // The divisors are sides less one, so that the last pixel meets the mask's last sample.
        // With a picture 101 wide and a mask 51 wide, x = 100 reads column 50 and x = 51 reads
        // column 25. The 64-bit types keep the products from overflowing.
        const std::int64_t rowDivisor = std::max<std::int64_t>(height - 1, 1);
        for (std::int64_t y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(static_cast<int>(y)));
            const auto* maskRow = reinterpret_cast<const QRgb*>(
                maskPixels.constScanLine(static_cast<int>(y * (maskPixels.height() - 1) / rowDivisor)));
            for (std::int64_t x = 0; x < width; ++x) {
                const QRgb sample = maskRow[x * (maskPixels.width() - 1) / columnDivisor];
                // The added 1 lets the shift by 8 stand in for a division by 255. Blue 255 keeps
                // alpha 255 (255 x 256 >> 8), blue 128 gives 128 and blue 0 gives 0.
                const QRgb alpha = (QRgb(qAlpha(row[x])) * (QRgb(qBlue(sample)) + 1)) >> 8;
                row[x] = (row[x] & 0x00FFFFFFu) | (alpha << 24);
            }
        }
        auto result = Adopt(std::move(pixels), PixelFormat::Argb32);
        KeepDescription(result.get(), *source);
        return Replace(bitmap, std::move(result));
    });
}

bool ApplyMaskFile(std::shared_ptr<gfx::Bitmap>* bitmap, const char* path)
{
    // The mask is loaded before the slot is looked at; a null path or unreadable file fails with
    // the slot untouched.
    const std::unique_ptr<Bitmap> mask = LoadBitmapFromFile(path);
    return mask && ApplyMaskToAlpha(bitmap, mask.get());
}

std::unique_ptr<gfx::Bitmap> MakeShapeBitmap(int width, int height, int shape, std::int16_t transparency,
                                             ColorRGB colour)
{
    // Other shapes are turned away here, so the last branch of the drawing below can only be the
    // rounded rectangle.
    if (width <= 0 || height <= 0 || (shape != kShapeRectangle && shape != kShapeRoundRect && shape != kShapeEllipse))
        return nullptr;
    return AnswerNoMemory([&]() -> std::unique_ptr<Bitmap> {
        auto bitmap = std::make_unique<Bitmap>(width, height, PixelFormat::Argb32);
        if (bitmap->DecodeFailed())
            return nullptr;
        {
            // Drawn opaque, so that the colour stays exact, and given its
            // alpha afterwards.
            gfx::Dc dc(&bitmap->Image());
            // Declared after the Dc and so destroyed before it. Both are gone at the end of the
            // block, before the loop below writes to the pixels directly.
            gfx::Graphics graphics(dc);
            const gfx::Brush brush{MakeOpaqueArgb(colour)};
            const QRectF box(0, 0, width, height);
            if (shape == kShapeRectangle)
                graphics.FillRectangle(brush, box);
            else if (shape == kShapeEllipse)
                graphics.FillEllipse(brush, box);
            else
                DrawRoundRectFrame(&graphics, nullptr, &brush, 0, 0, width, height, false, true);
            // One check covers whichever shape was drawn; a picture with a failed fill is not
            // returned.
            if (graphics.GetLastStatus() != gfx::Status::Ok)
                return nullptr;
        }
        // Scales the alpha that drawing left instead of overwriting it. A pixel the shape did not
        // touch stays at 0, and a partly covered one stays in proportion: 128 with an alpha of 102
        // becomes 51.
        const QRgb alpha = TransparencyToAlpha(transparency);
        QImage& pixels = bitmap->Image();
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
            for (int x = 0; x < width; ++x)
                row[x] = (row[x] & 0x00FFFFFFu) | ((QRgb(qAlpha(row[x])) * alpha / 255) << 24);
        }
        return bitmap;
    });
}

std::unique_ptr<gfx::Bitmap> MakeShapeShadowBitmap(int width, int height, int shape, std::int16_t transparency,
                                                   const ShadowAttr* shadow, double scales[2])
{
    const std::unique_ptr<Bitmap> silhouette = MakeShapeBitmap(width, height, shape, transparency, ColorRGB{});
    // At 32 bits the silhouette's alpha counts, so both the outline and the transparency given to
    // the shape reach the shadow. `scales` is not written when there is no silhouette.
    return silhouette ? CreateShadowBitmap(silhouette.get(), shadow, 32, scales) : nullptr;
}

std::unique_ptr<gfx::Bitmap> CreateShadowBitmap(const gfx::Bitmap* bitmap, const ShadowAttr* shadow, int bits,
                                                double scales[2])
{
    if (!scales || !shadow || !Usable(bitmap) || (bits != 24 && bits != 32))
        return nullptr;
    return AnswerNoMemory([&]() -> std::unique_ptr<Bitmap> {
        // A 24-bit picture has no alpha, so its shadow is a rectangle.
        const QImage silhouette =
            bitmap->Image().convertToFormat(bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        platform::ShadowRequest request;
        request.red = std::uint8_t(shadow->color.red);
        request.green = std::uint8_t(shadow->color.green);
        request.blue = std::uint8_t(shadow->color.blue);
        // Turns percent into a fraction of 65536: 50 becomes 32768 and 100 becomes 65536.
        request.transparency = static_cast<int>(MulDiv(shadow->transparency, 65536, 100));
        request.gradation = shadow->gradation;
        QImage made = platform::ShadowMaker::Make(silhouette, request);
        if (made.isNull())
            return nullptr;
        // Written after the shadow has been made, so a failure up to there leaves the caller's
        // values. A picture 100 wide with a shadow 120 wide gives 1.2.
        scales[0] = double(made.width()) / bitmap->Width();
        scales[1] = double(made.height()) / bitmap->Height();
        return Adopt(made.convertToFormat(QImage::Format_ARGB32), PixelFormat::Argb32);
    });
}

std::unique_ptr<gfx::Bitmap> DecodeFrameFile(const char* path, int left, int top, int right, int bottom,
                                             bool fullSize)
{
    const std::int64_t width = std::abs(std::int64_t{right} - left);
    const std::int64_t height = std::abs(std::int64_t{bottom} - top);
    // One empty side is enough to fail; corners in reverse order are fine, since the distances are
    // absolute.
    if (!path || width == 0 || height == 0)
        return nullptr;
    // A rectangle too small for one pixel still asks for one, not for the
    // file's own size.
    const std::int64_t longerSide =
        std::max<std::int64_t>(MulDiv(std::max(width, height), kPointsPerInch, kPageUnitsPerInch), 1);
    // A longer side of 5080 units asks for 144 pixels. A side of 10 units comes to less than half
    // a pixel and is raised to 1, because 0 is the request for the file's own size.
    return AnswerNoMemory([&] {
        return Adopt(platform::FrameFiles::Decode(path, fullSize ? 0 : static_cast<int>(longerSide)),
                     PixelFormat::Argb32);
    });
}

std::unique_ptr<gfx::Bitmap> DecodeFrameFileWithWindows(const char* path, int left, int top, int right,
                                                        int bottom, std::vector<PhotoWindowRect>* windows)
{
    if (!path || !windows || std::int64_t{right} == left || std::int64_t{bottom} == top)
        return nullptr;
    return AnswerNoMemory([&]() -> std::unique_ptr<Bitmap> {
        std::optional<platform::PlacedFrame> placed =
            platform::FrameFiles::DecodeForRect(path, FlRect{left, top, right, bottom});
        if (!placed || placed->picture.isNull())
            return nullptr;
        // Filled apart from the caller's list, which therefore stays as it was if a later step
        // fails.
        std::vector<PhotoWindowRect> read;
        if (placed->windowCount > 0) {
            // ConvertFrameWindows gets a bare pointer and a count, so the buffer must be known to
            // hold that many records first. A buffer that is too short fails the whole picture,
            // not just its windows.
            const auto needed = static_cast<std::size_t>(placed->windowCount) * kFrameWindowRecordSize;
            if (placed->windowRecords.size() < needed
                || !ConvertFrameWindows(placed->windowRecords.data(), placed->windowCount, &read))
                return nullptr;
        }
        auto bitmap = Adopt(placed->picture.convertToFormat(QImage::Format_ARGB32), PixelFormat::Argb32);
        // Handed over once the bitmap exists. A frame without windows empties the caller's list.
        if (bitmap)
            *windows = std::move(read);
        return bitmap;
    });
}

bool GetMemoryStatus(MemoryStatusRecord* out)
{
    if (!out)
        return false;
    const std::optional<platform::SystemMemory> memory = platform::MemoryStatus::ReadSystem();
    // When the figures cannot be read, `out` keeps its former contents; GetProcessMemory does the
    // same.
    if (memory)
        *out = *memory;
    return memory.has_value();
}

int GetProcessMemory(ProcessMemoryRecord* out)
{
    if (!out)
        return 0;
    const std::optional<platform::ProcessMemory> memory = platform::MemoryStatus::ReadProcess();
    if (memory)
        *out = *memory;
    return memory ? 1 : 0;
}
