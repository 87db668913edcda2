#pragma once

#include "platform/gfx/PixelFormat.h"
#include "platform/gfx/SourceFileInfo.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gfx {

class SourceFile;

// One metadata entry of a bitmap: an Exif or TIFF tag with its TIFF type
// number and its value bytes in little-endian order.
struct PropertyItem {
    std::uint32_t tag = 0;
    std::uint16_t type = 0;
    std::vector<std::uint8_t> value;
};

inline constexpr std::uint16_t kPropertyTypeByte = 1;
inline constexpr std::uint16_t kPropertyTypeAscii = 2;
inline constexpr std::uint16_t kPropertyTypeShort = 3;
inline constexpr std::uint16_t kPropertyTypeLong = 4;
inline constexpr std::uint16_t kPropertyTypeRational = 5;
inline constexpr std::uint16_t kPropertyTypeUndefined = 7;
inline constexpr std::uint16_t kPropertyTypeSLong = 9;
inline constexpr std::uint16_t kPropertyTypeSRational = 10;

inline constexpr std::uint32_t kPropertyTagIccProfile = 34675;

// A picture in memory with what the imaging code reads of it besides its
// pixels: whether decoding failed, its resolution, the pixel layout and colour
// model of its source file, its raw format, its property items and its ICC
// profile (kept as the property item kPropertyTagIccProfile). Memory
// exhaustion while loading is thrown as std::bad_alloc for the caller's
// boundary to answer.
class Bitmap {
public:
    // A new bitmap of the given size in the layout's nearest image format,
    // filled with transparent black. A layout without an image format, or a
    // size the memory does not hold, gives a bitmap whose decoding failed.
    Bitmap(int width, int height, PixelFormat format);
    // Adopts the image; a null image makes a bitmap whose decoding failed.
    Bitmap(QImage image, PixelFormat format);

    // Whether a load reads the file's Exif tags into property items; a
    // picture that is only drawn, or written out fitted, carries none and
    // need not.
    enum Metadata { kWithMetadata, kPixelsOnly };

    // Always answers a bitmap: one that cannot be decoded (missing, truncated
    // or unknown file) reports DecodeFailed and has no pixels.
    static std::unique_ptr<Bitmap> FromFile(const std::string& path);
    // The same for a picture that will be drawn no larger than the target: a
    // grey or colour JPEG is decoded at the library's own reduction that stays
    // more than twice the target, so its pixels are fewer than the file's
    // (SourceWidth and SourceHeight keep the file's size). Other files load as
    // FromFile does.
    static std::unique_ptr<Bitmap> FromFileReduced(const std::string& path, int targetWidth, int targetHeight,
                                                   Metadata metadata = kWithMetadata);
    // The same from a file already read, whose pixels, Exif data and profile
    // all come from its bytes.
    static std::unique_ptr<Bitmap> FromSource(const SourceFile& source);
    static std::unique_ptr<Bitmap> FromSourceReduced(const SourceFile& source, int targetWidth, int targetHeight,
                                                     Metadata metadata = kWithMetadata);
    // For a copy that will be fitted into the box: such a JPEG is decoded at
    // the smallest eighth that still covers the fitted size.
    static std::unique_ptr<Bitmap> FromSourceCoveringBox(const SourceFile& source, int boxWidth, int boxHeight,
                                                         Metadata metadata = kWithMetadata);
    // For a picture that will be drawn with at most the minimum width and
    // height: such a JPEG is decoded at the largest of the library's
    // reductions (1/2, 1/4, 1/8) that still has them, its resolution reduced
    // alike, so that it keeps its physical size.
    static std::unique_ptr<Bitmap> FromSourceAtLeast(const SourceFile& source, int minimumWidth, int minimumHeight);

    // Qt refuses images above 128 MB of decoded pixels unless told otherwise,
    // which many camera photos exceed; the program calls this once at start-up.
    static void RaiseImageAllocationLimit();

    bool DecodeFailed() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // The picture's size in its file; the bitmap's own size unless it was
    // decoded reduced.
    int SourceWidth() const { return sourceSize_.isValid() ? sourceSize_.width() : Width(); }
    int SourceHeight() const { return sourceSize_.isValid() ? sourceSize_.height() : Height(); }
    // For a bitmap made from a reduced one's pixels: it keeps the file's size.
    void KeepSourceSizeOf(const Bitmap& reduced) { sourceSize_ = reduced.sourceSize_; }
    // Dots per inch, a whole number when the file gave one; 0 when unknown.
    double HorizontalResolution() const;
    double VerticalResolution() const;
    void SetResolution(double dpiX, double dpiY);

    PixelFormat GetPixelFormat() const { return format_; }
    RawFormat GetRawFormat() const { return rawFormat_; }
    bool IsCmyk() const { return cmyk_; }
    bool IsYcck() const { return ycck_; }

    const std::vector<PropertyItem>& PropertyItems() const { return properties_; }
    // NULL when the bitmap has no item with the tag.
    const PropertyItem* FindPropertyItem(std::uint32_t tag) const;
    // Replaces an item with the same tag.
    void SetPropertyItem(PropertyItem item);
    void RemovePropertyItem(std::uint32_t tag);

    // The embedded profile's bytes; empty when there is none.
    std::vector<std::uint8_t> IccProfile() const;

    const QImage& Image() const { return image_; }
    QImage& Image() { return image_; }

private:
    Bitmap() = default;
    // How a JPEG is reduced for a valid size.
    enum class JpegFit { Towards, CoverBox, AtLeast };
    static std::unique_ptr<Bitmap> Load(const SourceFile& source, QSize reduceTowards, JpegFit fit,
                                        Metadata metadata = kWithMetadata);

    QImage image_;
    PixelFormat format_ = PixelFormat::Undefined;
    RawFormat rawFormat_ = RawFormat::MemoryBmp;
    bool cmyk_ = false;
    bool ycck_ = false;
    std::vector<PropertyItem> properties_;
    QSize sourceSize_;
};

// The image format that holds the layout's pixels; Format_Invalid for
// Undefined and Cmyk32.
QImage::Format ImageFormatOf(PixelFormat format);

}  // namespace gfx
