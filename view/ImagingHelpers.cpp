/*
 * Loads, converts, crops, turns, retouches, shadows and saves bitmaps for the view, and reads
 * memory figures. A function that changes the picture in a shared_ptr slot builds the new picture
 * completely before putting it there, so a failure leaves the former picture in place. Retouching
 * travels through packed DIBs: the bitmap becomes a DIB, each filter step swaps that DIB for its
 * output, and the last one becomes the new bitmap. Managed and monitor loading also use DIBs when
 * they convert between colour profiles. Failures are answered with null, false, zero or -1.
 */
#include "view/ImagingHelpers.h"

#include "common/ColourProfileLibrary.h"
#include "common/DibConversion.h"
#include "common/ExifSummary.h"
#include "common/Preferences.h"
#include "common/StdStringConversion.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/records/ShadowAttr.h"
#include "platform/ColourProfiles.h"
#include "platform/FrameFiles.h"
#include "platform/ImageFileWriters.h"
#include "platform/MulDiv.h"
#include "platform/RealToInt.h"
#include "platform/ReplacingFile.h"
#include "platform/ShadowMaker.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/GraphicsTools.h"
#include "platform/gfx/SourceFile.h"
#include "view/CPrtSfcDll.h"
#include "view/DrawingSetup.h"
#include "view/ViewLog.h"

#include <QRect>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

using gfx::Bitmap;
using gfx::PixelFormat;
using platform::ColourProfiles;
using platform::MovableMemory;

namespace {

// One inch is 25.4 mm, so a page unit is a hundredth of a millimetre.
constexpr double kPageUnitsPerInch = 2540;
constexpr double kDefaultDpi = 96;

// Every helper answers exhausted memory as an ordinary failure.
template <typename Operation>
auto AnswerNoMemory(Operation operation) -> decltype(operation())
{
    // The empty braces below become false or a null pointer, depending on what the operation
    // returns, so an operation's return type must have an empty value that means failure. Only
    // bad_alloc is caught here; another exception passes on to the caller.
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        qCWarning(lcView) << "Out of memory in the imaging helpers";
        return {};
    }
}

bool Usable(const Bitmap* bitmap)
{
    // A bitmap object can exist although its decoding failed, so a test for null alone is not
    // enough before using its pixels.
    return bitmap && !bitmap->DecodeFailed();
}

const Bitmap* Current(const std::shared_ptr<Bitmap>* slot)
{
    // The result does not own the picture. It stays valid only while the slot or another holder
    // keeps that bitmap, so callers finish reading it before they replace the slot.
    return slot && Usable(slot->get()) ? slot->get() : nullptr;
}

bool Replace(std::shared_ptr<Bitmap>* slot, std::unique_ptr<Bitmap> fresh)
{
    // The slot is assigned only after this test, which is what keeps the former picture when an
    // operation fails. Success points the slot at another object instead of changing pixels, so
    // other holders of the former bitmap still see it unchanged.
    if (!Usable(fresh.get()))
        return false;
    *slot = std::move(fresh);
    return true;
}

std::unique_ptr<Bitmap> Adopt(QImage image, PixelFormat format)
{
    if (image.isNull())
        return nullptr;
    return std::make_unique<Bitmap>(std::move(image), format);
}

// A new picture of the same photo keeps what describes it: its resolution
// and its property items (Exif data, profile).
void KeepDescription(Bitmap* target, const Bitmap& source, bool keepProfile = true)
{
    // Resolution is copied in dots per metre, the unit QImage stores, so it takes no rounding
    // through dpi.
    target->Image().setDotsPerMeterX(source.Image().dotsPerMeterX());
    target->Image().setDotsPerMeterY(source.Image().dotsPerMeterY());
    // Callers pass false for keepProfile after converting the pixels to another profile, because
    // the former profile would then describe them wrongly.
    for (const gfx::PropertyItem& item : source.PropertyItems())
        if (keepProfile || item.tag != gfx::kPropertyTagIccProfile)
            target->SetPropertyItem(item);
}

// No resolution counts as 96 dpi.
int HiMetricSide(int pixels, double dpi)
{
    // 300 pixels at 300 dpi give 2540 units. One pixel at 9600 dpi comes to about 0.26 and would
    // end as 0, so a side that has pixels is raised to at least 1.
    const int side = ClampTruncToInt(pixels / (dpi > 0 ? dpi : kDefaultDpi) * kPageUnitsPerInch);
    return pixels > 0 ? std::max(side, 1) : side;
}

PixelFormat WorkingFormat(PixelFormat format)
{
    // The parameter is a copy, so the caller's format stays as it was.
    NormalizePixelFormat(&format);
    return format;
}

// Palette, grey and CMYK layouts cannot take the colours a conversion or a
// filter gives a picture; those results come back as 32-bit ARGB.
PixelFormat ResultFormat(PixelFormat format)
{
    if (gfx::PixelFormatIsIndexed(format) || format == PixelFormat::Gray16
        || gfx::ImageFormatOf(format) == QImage::Format_Invalid)
        return PixelFormat::Argb32;
    return format;
}

int DibBitsFor(const Bitmap& bitmap)
{
    const PixelFormat format = bitmap.GetPixelFormat();
    // Layouts deeper than 24 bits and layouts with alpha take 32 bits, the rest 24. A 16-bit
    // layout with alpha therefore grows to 32, while one without alpha grows to 24.
    return gfx::PixelFormatBits(format) > 24 || gfx::PixelFormatHasAlpha(format) ? 32 : 24;
}

gfx::InterpolationMode InterpolationByIndex(int index)
{
    using Mode = gfx::InterpolationMode;
    // Index 6 has no mode of its own and falls to nearest neighbour.
    constexpr Mode kModes[] = {Mode::Default,  Mode::Default, Mode::LowQuality,
                               Mode::HighQuality, Mode::Bilinear, Mode::Bicubic,
                               Mode::NearestNeighbor, Mode::HighQualityBilinear, Mode::HighQualityBicubic};
    // The table covers indexes 0 to 8. A negative index or one from 9 upwards is not an error but
    // gives nearest neighbour.
    return index >= 0 && index < int(std::size(kModes)) ? kModes[index] : Mode::NearestNeighbor;
}

// The source rectangle drawn onto a new bitmap of `size` in the working pixel
// format.
std::unique_ptr<Bitmap> DrawnCopy(const Bitmap& source, const QRect& sourceRect, QSize size,
                                  gfx::InterpolationMode interpolation)
{
    // The copy has the working format, not necessarily the source's own, and no resolution or
    // property items are copied here. Callers that want those call KeepDescription afterwards.
    auto copy = std::make_unique<Bitmap>(size.width(), size.height(), WorkingFormat(source.GetPixelFormat()));
    if (copy->DecodeFailed())
        return nullptr;
    {
        // The block ends the drawing objects before the bitmap is handed to the caller.
        gfx::Dc dc(&copy->Image());
        gfx::Graphics graphics(dc);
        graphics.SetInterpolationMode(interpolation);
        // The source rectangle is stretched over the whole target. With equal sizes this is a
        // plain crop, with different ones it scales.
        if (graphics.DrawImage(source.Image(), QRectF(QPointF(0, 0), QSizeF(size)), QRectF(sourceRect))
            != gfx::Status::Ok)
            return nullptr;
    }
    return copy;
}

// The picture turned clockwise by 90, 180 or 270 degrees; null for other
// angles.
std::unique_ptr<Bitmap> TurnedCopy(const Bitmap& source, int degrees)
{
    if (degrees != 90 && degrees != 180 && degrees != 270)
        return nullptr;
    // With y pointing down, a positive QTransform rotation turns clockwise.
    auto turned = Adopt(source.Image().transformed(QTransform().rotate(degrees)), source.GetPixelFormat());
    if (!turned)
        return nullptr;
    KeepDescription(turned.get(), source);
    // A quarter turn exchanges the axes, so their resolutions change places too. A picture of 3000
    // x 1000 pixels at 300 x 200 dpi measures 10 x 5 inches; turned, it has 1000 x 3000 pixels at
    // 200 x 300 dpi and measures 5 x 10. This must follow KeepDescription, which writes the
    // resolutions unexchanged.
    if (degrees != 180) {
        turned->Image().setDotsPerMeterX(source.Image().dotsPerMeterY());
        turned->Image().setDotsPerMeterY(source.Image().dotsPerMeterX());
    }
    return turned;
}

std::unique_ptr<Bitmap> WholeDrawnCopy(const Bitmap& source)
{
    // Redrawing instead of cloning is what brings the picture into the working format: an 8-bit
    // palette picture, for example, comes out as Rgb555.
    auto copy = DrawnCopy(source, source.Image().rect(), source.Image().size(), gfx::InterpolationMode::Default);
    if (copy)
        KeepDescription(copy.get(), source);
    return copy;
}

// A packed DIB owned here, freed when it goes.
struct DibFree {
    void operator()(std::remove_pointer_t<PackedDib>* dib) const { MovableMemory::Free(dib); }
};
using OwnedDib = std::unique_ptr<std::remove_pointer_t<PackedDib>, DibFree>;

// The DIB's memory, locked while this lives.
class LockedDib {
public:
    explicit LockedDib(PackedDib dib)
        : dib_(dib)
        , header_(static_cast<const DibInfoHeader*>(MovableMemory::Lock(dib)))
    {
    }
    ~LockedDib()
    {
        // Only a lock that succeeded is undone. The object has to go before its DIB is freed or
        // replaced, which is why users put it in a block of its own.
        if (header_)
            MovableMemory::Unlock(dib_);
    }
    LockedDib(const LockedDib&) = delete;
    LockedDib& operator=(const LockedDib&) = delete;

    const DibInfoHeader* Header() const { return header_; }
    std::size_t Bytes() const { return MovableMemory::Size(dib_); }

private:
    PackedDib dib_;
    const DibInfoHeader* header_;
};

// The bitmap's pixels from a DIB, in the layout the bitmap had as far as it
// can hold them, with the bitmap's resolution and property items.
std::unique_ptr<Bitmap> BitmapFromDib(PackedDib dib, const Bitmap& former, bool keepProfile)
{
    // The DIB holds pixels only as far as this path is concerned; resolution and property items
    // are taken from the former bitmap below.
    auto result = DibToGdiplusBitmap(dib, ResultFormat(former.GetPixelFormat()));
    if (!Usable(result.get()))
        return nullptr;
    KeepDescription(result.get(), former, keepProfile);
    return result;
}

std::string ColourFolderFile(int space)
{
    std::string name;
    if (const char16_t* file = ProfileGetColourSpaceFileName(space))
        ToNarrowString(&name, file);
    return ColourProfiles::ColourDirectory() + '/' + name;
}

// The colour-managed picture of a loaded file, converted from the profile in
// `sourceProfilePath` into the working colour space; the loaded picture when
// the conversion gives nothing.
std::unique_ptr<Bitmap> ConvertToColourSpace(std::unique_ptr<Bitmap> loaded, const std::string& sourceProfilePath,
                                             int space)
{
    // Pictures with an 8-bit palette skip colour conversion and keep their own pixels and palette.
    if (loaded->GetPixelFormat() == PixelFormat::Indexed8)
        return loaded;
    // Failing to make the DIB fails the whole load, whereas a conversion that fails further down
    // falls back to the loaded picture.
    const OwnedDib dib(GdiplusBitmapToDib(loaded.get(), DibBitsFor(*loaded)));
    if (!dib)
        return nullptr;
    const platform::ColourProfile target = ProfileOpenColourSpace(space);
    std::u16string widePath;
    ToWideString(&widePath, sourceProfilePath);
    OwnedDib converted;
    {
        const LockedDib locked(dib.get());
        // The converted DIB is a separate block of memory with its own owner, so both DIBs are
        // freed on every way out.
        converted.reset(ProfileConvertDib(locked.Header(), locked.Bytes(), widePath.c_str(), target, 0, space));
    }
    if (!converted)
        return loaded;
    // The former profile is left out here, and the working space's profile is attached below in
    // its place. The loaded bitmap has only been read so far, so it can still be returned if this
    // fails.
    auto result = BitmapFromDib(converted.get(), *loaded, false);
    if (!result)
        return loaded;
    // The pixels are in the working space now; a saved copy says so.
    result->SetPropertyItem({gfx::kPropertyTagIccProfile, gfx::kPropertyTypeByte, target.Bytes()});
    return result;
}

// The source profile of a file without an embedded one: from its Exif colour
// space, or sRGB when the preferences say so; empty for none.
std::string ProfileOfUntaggedFile(const gfx::SourceFile& source)
{
    constexpr std::uint16_t kExifSrgb = 1;
    constexpr std::uint16_t kExifUncalibrated = 0xFFFF;
    EXIF_SUMMARY_INFO summary{};
    // A file whose Exif data cannot be read counts as 0, which matches neither constant and leaves
    // the decision to the preference.
    const std::uint16_t exifSpace = ReadExifSummary(source, &summary) ? summary.colorSpace : 0;
    // Cameras commonly record Adobe RGB pictures as uncalibrated, so this value selects that
    // profile. It is tested first, which means the preference for sRGB does not override it.
    if (exifSpace == kExifUncalibrated)
        return ColourFolderFile(platform::kColourSpaceAdobeRgb);
    if (exifSpace == kExifSrgb || GetColorSpaceNoProfile() == 1)
        return ColourFolderFile(platform::kColourSpaceSrgb);
    return {};
}

std::unique_ptr<Bitmap> LoadManaged(const std::string& path, bool colourManaged)
{
    // Decoding, the embedded profile and the Exif data all draw on this one source object.
    const gfx::SourceFile source(path);
    std::unique_ptr<Bitmap> loaded = Bitmap::FromSource(source);
    if (loaded->DecodeFailed())
        return nullptr;
    const int space = GetColorSpace();
    // Conversion needs the caller's request, the preference switched on and a working space
    // chosen. If the caller asked but one of the other two is missing, the picture is returned as
    // decoded; if the caller did not ask, it is redrawn in the working format.
    if (colourManaged && GetCmsConversion() && space != platform::kColourSpaceNone) {
        const std::vector<std::uint8_t> embedded = ColourProfiles::EmbeddedProfile(source);
        // An embedded profile takes precedence; Exif data and the preference are consulted only
        // without one.
        const std::string sourceProfile =
            embedded.empty() ? ProfileOfUntaggedFile(source) : ColourProfiles::ProfileFilePath(embedded);
        // Without a source profile there is nothing to convert from, so the pixels stay as
        // decoded.
        if (sourceProfile.empty())
            return loaded;
        return ConvertToColourSpace(std::move(loaded), sourceProfile, space);
    }
    if (colourManaged)
        return loaded;
    return WholeDrawnCopy(*loaded);
}

std::unique_ptr<Bitmap> LoadMonitor(const std::string& path)
{
    const gfx::SourceFile source(path);
    std::unique_ptr<Bitmap> loaded = Bitmap::FromSource(source);
    if (loaded->DecodeFailed())
        return nullptr;
    const std::vector<std::uint8_t> embedded = ColourProfiles::EmbeddedProfile(source);
    // Unlike LoadManaged, this path consults neither Exif data nor the colour preferences: without
    // an embedded profile the picture is only redrawn in the working format.
    if (embedded.empty())
        return WholeDrawnCopy(*loaded);
    const std::string embeddedPath = ColourProfiles::ProfileFilePath(embedded);
    const OwnedDib dib(GdiplusBitmapToDib(loaded.get(), DibBitsFor(*loaded)));
    if (!dib)
        return nullptr;
    const QString monitorPath = QString::fromStdString(ColourProfiles::MonitorProfilePath());
    // Conversion is skipped when the picture already uses the monitor's own profile. The two are
    // compared by path, ignoring case.
    if (!embeddedPath.empty()
        && QString::fromStdString(embeddedPath).compare(monitorPath, Qt::CaseInsensitive) != 0) {
        std::u16string widePath;
        ToWideString(&widePath, embeddedPath);
        OwnedDib converted;
        {
            const LockedDib locked(dib.get());
            converted.reset(ProfileConvertDibForMonitor(locked.Header(), locked.Bytes(), widePath.c_str(),
                                                        ColourProfiles::OpenMonitorProfile(), 0));
        }
        // A conversion that gives nothing leaves the decoded picture in use, but a converted DIB
        // that cannot be made into a bitmap fails the load.
        if (converted) {
            auto result = BitmapFromDib(converted.get(), *loaded, false);
            if (!result)
                return nullptr;
            loaded = std::move(result);
        }
    }
    // After a conversion the bitmap no longer carries its embedded profile, so this copy has none
    // either; an unconverted picture keeps it.
    return WholeDrawnCopy(*loaded);
}

// Runs the bitmap, as a 24- or 32-bit DIB, through filter steps; each step
// answers a new DIB or NULL to give up. The result replaces the bitmap.
template <typename Steps>
bool RunFilters(std::shared_ptr<Bitmap>* slot, Steps steps)
{
    const Bitmap* bitmap = Current(slot);
    if (!bitmap)
        return false;
    // The bitmap is converted to a DIB once and back once, however many steps run in between. The
    // steps receive the owner by reference and replace its contents. When one gives up, the partly
    // filtered DIB is freed and the slot keeps its picture. The profile is kept, since the filters
    // are not a change of colour space.
    return AnswerNoMemory([&] {
        OwnedDib dib(GdiplusBitmapToDib(bitmap, DibBitsFor(*bitmap)));
        if (!dib || !steps(dib))
            return false;
        return Replace(slot, BitmapFromDib(dib.get(), *bitmap, true));
    });
}

template <typename Filter>
bool FilterStep(OwnedDib& dib, Filter filter)
{
    // The filter reads the locked input and answers a new DIB. The block unlocks the input before
    // reset frees it below; on failure the caller's DIB stays as it was.
    PackedDib result = nullptr;
    {
        const LockedDib locked(dib.get());
        if (!locked.Header())
            return false;
        result = filter(CPrtSfcDll::Instance(), locked.Header());
    }
    if (!result)
        return false;
    dib.reset(result);
    return true;
}

bool InRetouchRange(int value)
{
    return value >= -100 && value <= 100;
}

// The pair of numbers that sets MonoToneFilter to a sepia or a monochrome tone.
struct ToneArguments {
    int first;
    int second;
};

ToneArguments SepiaArguments(int value)
{
    // The first number equals 300 - 3 * value exactly. A value of 0 gives 300 and 10, 50 gives 150
    // and 20, and -100 gives 600 and 30. The second grows with the distance from 0 in whole steps
    // of five, so 3 still gives 10.
    return {(1800 - 18 * value) / 6, std::abs(value / 5) + 10};
}

ToneArguments MonochromeArguments(int value)
{
    // The first number equals 900 - 9 * value. A value of 0 gives 900 and 0, 50 gives 450 and 25,
    // and -100 gives 1800 and 50.
    return {(1800 - 18 * value) / 2, std::abs(value / 2)};
}

bool ToneStep(OwnedDib& dib, ToneArguments arguments, int extra)
{
    // Sepia and monochrome run the same filter and differ only in these two numbers.
    return FilterStep(dib, [&](CPrtSfcDll& filters, const DibInfoHeader* bits) {
        return filters.MonoToneFilter(bits, arguments.first, arguments.second, 0, extra);
    });
}

bool BrightnessContrastStep(OwnedDib& dib, int brightness, int contrast, int extra)
{
    return FilterStep(dib, [&](CPrtSfcDll& filters, const DibInfoHeader* bits) {
        return filters.ControlBrightnessContrastLevel(bits, brightness, contrast, 0, extra);
    });
}

bool ColourBalanceStep(OwnedDib& dib, int red, int green, int blue, int extra)
{
    return FilterStep(dib, [&](CPrtSfcDll& filters, const DibInfoHeader* bits) {
        // The filter takes blue first and red last, the reverse of this function's own parameters.
        return filters.ControlColorBalance(bits, blue, green, red, 0, extra);
    });
}

struct EncoderEntry {
    const char* mimeType;
    const char* format;
};

// The encoders in the order they are listed; an encoder's index identifies it.
constexpr EncoderEntry kEncoders[] = {
    {"image/bmp", "bmp"},
    {"image/jpeg", "jpeg"},
    {"image/tiff", "tiff"},
    {"image/png", "png"},
};

bool WriteWithEncoder(const EncoderEntry& encoder, const Bitmap& bitmap, const std::string& path, long quality)
{
    // The view makes the comparisons below compare text, not pointers.
    const std::string_view format = encoder.format;
    if (format == "jpeg") {
        // Quality counts for JPEG alone. The other encoders ignore it, so a value out of range
        // does not stop them.
        if (quality < 0 || quality > 100)
            return false;
        return platform::WriteJpegFile(path, bitmap.Image(), static_cast<int>(quality), bitmap.IccProfile());
    }
    if (format == "tiff")
        return platform::WriteTiffFile(path, bitmap.Image(), bitmap.IccProfile());
    // BMP and PNG files are written without handing over the colour profile, which JPEG and TIFF
    // receive.
    return platform::WritePlainImageFile(path, bitmap.Image(), encoder.format);
}

}  // namespace

bool GetImageSize(const gfx::Bitmap* image, FlSize* out)
{
    if (!Usable(image) || !out)
        return false;
    *out = {image->Width(), image->Height()};
    return true;
}

bool GetImageSizeInHiMetric(const gfx::Bitmap* image, FlSize* out)
{
    // Width and height are converted with their own resolutions, so a picture with unequal ones
    // keeps its physical proportions. A failure leaves the output untouched.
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
        std::unique_ptr<Bitmap> bitmap = Bitmap::FromFile(path);
        // A local inside a conditional expression is not moved implicitly, so the move has to be
        // written out.
        return bitmap->DecodeFailed() ? nullptr : std::move(bitmap);
    });
}

bool ReleaseBitmap(std::shared_ptr<gfx::Bitmap>* bitmap)
{
    // Only this slot's share is given up; the bitmap lives on while others hold it. An empty slot
    // answers false, so releasing twice reports failure the second time.
    if (!bitmap || !*bitmap)
        return false;
    bitmap->reset();
    return true;
}

std::unique_ptr<gfx::Bitmap> CloneBitmap(const gfx::Bitmap* bitmap)
{
    if (!Usable(bitmap))
        return nullptr;
    return AnswerNoMemory([&]() -> std::unique_ptr<Bitmap> {
        // QImage::copy duplicates the pixels at once, so the clone shares none with its source.
        // Unlike a drawn copy it keeps the pixel format.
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
    // Depths up to 16 bits become Rgb555, and a layout of that kind with alpha loses it. The 24,
    // 32, 48 and 64-bit layouts stay as they are if a QImage format matches them; whatever is left
    // becomes Rgb24.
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
    if (!source || !NormalizeAngleInt(&degrees))
        return false;
    // The normalized angle is tested here. A turn by 0 succeeds without touching the slot.
    if (degrees == 0)
        return true;
    // The turned copy is complete before the slot lets go of the source it was made from. An angle
    // that is no quarter turn gives a null copy and thus false.
    return AnswerNoMemory([&] { return Replace(bitmap, TurnedCopy(*source, degrees)); });
}

std::unique_ptr<gfx::Bitmap> CropAndRotateBitmap(const gfx::Bitmap* bitmap, const FlRect* pixels, int degrees)
{
    if (!Usable(bitmap) || !pixels || !NormalizeAngleInt(&degrees))
        return nullptr;
    // The subtraction is done in 64 bits because two int coordinates can lie further apart than an
    // int holds, such as INT_MAX and -1.
    const std::int64_t width = std::abs(std::int64_t{pixels->right} - pixels->left);
    const std::int64_t height = std::abs(std::int64_t{pixels->bottom} - pixels->top);
    if (width <= 0 || height <= 0 || bitmap->Width() < width || bitmap->Height() < height)
        return nullptr;
    return AnswerNoMemory([&]() -> std::unique_ptr<Bitmap> {
        const QSize size(static_cast<int>(width), static_cast<int>(height));
        std::unique_ptr<Bitmap> cropped =
            DrawnCopy(*bitmap, QRect(QPoint(pixels->left, pixels->top), size), size, gfx::InterpolationMode::Default);
        if (!cropped)
            return nullptr;
        // Cropping comes before turning, so the rectangle refers to the unturned picture. The
        // description has to be on the crop by now, since TurnedCopy takes it from there and
        // exchanges the resolutions.
        KeepDescription(cropped.get(), *bitmap);
        return degrees == 0 ? std::move(cropped) : TurnedCopy(*cropped, degrees);
    });
}

bool CropBitmapInPlace(std::shared_ptr<gfx::Bitmap>* bitmap, const FlRect& pixels)
{
    const Bitmap* source = Current(bitmap);
    // The cropped bitmap is finished before Replace runs, so the source is still alive while it is
    // read.
    return source && Replace(bitmap, CropAndRotateBitmap(source, &pixels, 0));
}

std::unique_ptr<gfx::Bitmap> ScaleBitmapToFit(const gfx::Bitmap* bitmap, int maxWidth, int maxHeight,
                                              int interpolation)
{
    if (!Usable(bitmap))
        return nullptr;
    const int width = bitmap->Width();
    const int height = bitmap->Height();
    // Pictures are only ever made smaller. One that fits already is cloned with its own format and
    // description, while a scaled one is a new drawing in the working format.
    if (width <= maxWidth && height <= maxHeight)
        return CloneBitmap(bitmap);
    FlSize fit;
    // A side that shrinks to nothing gives no picture instead of an empty one.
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
        // ARGB32 stores colours not multiplied by alpha, so the alpha byte can change on its own
        // without touching the colours.
        QImage pixels = source->Image().convertToFormat(QImage::Format_ARGB32);
        if (pixels.isNull())
            return false;
        for (int y = 0; y < pixels.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
            // Existing alpha is scaled, not overwritten, and fractions are dropped: 255 at 50
            // percent gives 127. At 100 percent each pixel ends with alpha 0.
            for (int x = 0; x < pixels.width(); ++x)
                row[x] = (row[x] & 0x00FFFFFFu) | (QRgb(qAlpha(row[x]) * (100 - percent) * 0.01) << 24);
        }
        auto result = Adopt(std::move(pixels), PixelFormat::Argb32);
        // The pixels were tested for null above, so Adopt gives a bitmap here.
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
        // RGB32 drops any alpha of the mask. Only the blue channel is read below, which for a grey
        // mask equals its brightness.
        const QImage maskPixels = mask->Image().convertToFormat(QImage::Format_RGB32);
        if (pixels.isNull() || maskPixels.isNull())
            return false;
        // Sizes are kept in 64 bits because the products that find the mask position can exceed an
        // int: 50000 * 50000 is already too large.
        const std::int64_t width = pixels.width();
        const std::int64_t height = pixels.height();
        // A picture one pixel wide or high takes the mask's first column or row.
        const std::int64_t columnDivisor = std::max<std::int64_t>(width - 1, 1);
        const std::int64_t rowDivisor = std::max<std::int64_t>(height - 1, 1);
        for (std::int64_t y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(static_cast<int>(y)));
            const auto* maskRow = reinterpret_cast<const QRgb*>(
                maskPixels.constScanLine(static_cast<int>(y * (maskPixels.height() - 1) / rowDivisor)));
            for (std::int64_t x = 0; x < width; ++x) {
                // The mask is stretched over the picture so that first meets first and last meets
                // last. With a picture 101 wide and a mask 51 wide, x = 100 reads column 50 and x
                // = 1 reads column 0.
                const QRgb sample = maskRow[x * (maskPixels.width() - 1) / columnDivisor];
                // Adding 1 lets a shift replace the division by 255 and still keeps the ends
                // exact: alpha 255 stays 255 under blue 255, becomes 128 under 128 and 0 under 0.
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
    // A null path or an unreadable mask file gives no mask, and the picture stays unchanged.
    const std::unique_ptr<Bitmap> mask = LoadBitmapFromFile(path);
    return mask && ApplyMaskToAlpha(bitmap, mask.get());
}

std::unique_ptr<gfx::Bitmap> MakeShapeBitmap(int width, int height, int shape, std::int16_t transparency,
                                             ColorRGB colour)
{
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
            gfx::Graphics graphics(dc);
            const gfx::Brush brush{MakeOpaqueArgb(colour)};
            const QRectF box(0, 0, width, height);
            if (shape == kShapeRectangle)
                graphics.FillRectangle(brush, box);
            else if (shape == kShapeEllipse)
                graphics.FillEllipse(brush, box);
            else
                DrawRoundRectFrame(&graphics, nullptr, &brush, 0, 0, width, height, false, true);
            if (graphics.GetLastStatus() != gfx::Status::Ok)
                return nullptr;
        }
        // The shape's own alpha is scaled by this value, so pixels outside it that have alpha 0
        // stay transparent. With a value of 100, a pixel drawn with alpha 255 gets 100 and one
        // with 128 gets 50.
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
    // The 32 keeps the silhouette's alpha, so the shadow can follow the outline of the shape
    // instead of its bounding box.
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
        // Percent becomes a fraction of 65536, so 50 percent is passed as 32768.
        request.transparency = static_cast<int>(MulDiv(shadow->transparency, 65536, 100));
        request.gradation = shadow->gradation;
        QImage made = platform::ShadowMaker::Make(silhouette, request);
        if (made.isNull())
            return nullptr;
        // The factors tell how much larger the shadow picture is than the bitmap: 120 pixels made
        // from 100 give 1.2. They are written only once a shadow exists.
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
    if (!path || width == 0 || height == 0)
        return nullptr;
    // A rectangle too small for one pixel still asks for one, not for the
    // file's own size.
    const std::int64_t longerSide = std::max<std::int64_t>(MulDiv(std::max(width, height), 72, 2540), 1);
    return AnswerNoMemory([&] {
        // Zero asks the decoder for the file's own size. The rectangle must still have an area
        // then, since an empty one was turned away above.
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
        // The windows are gathered locally and reach the caller's vector only with a finished
        // bitmap. A frame without windows leaves that vector empty.
        std::vector<PhotoWindowRect> read;
        if (placed->windowCount > 0) {
            // The record block must hold as many bytes as the window count claims before it is
            // converted. A block that is too short fails the whole decode, picture included.
            const auto needed = static_cast<std::size_t>(placed->windowCount) * kFrameWindowRecordSize;
            if (placed->windowRecords.size() < needed
                || !ConvertFrameWindows(placed->windowRecords.data(), placed->windowCount, &read))
                return nullptr;
        }
        auto bitmap = Adopt(placed->picture.convertToFormat(QImage::Format_ARGB32), PixelFormat::Argb32);
        if (bitmap)
            *windows = std::move(read);
        return bitmap;
    });
}

std::unique_ptr<gfx::Bitmap> LoadBitmapColorManaged(const char* path, bool colourManaged)
{
    if (!path)
        return nullptr;
    return AnswerNoMemory([&] { return LoadManaged(path, colourManaged); });
}

std::unique_ptr<gfx::Bitmap> LoadBitmapForMonitor(const char* path)
{
    if (!path)
        return nullptr;
    return AnswerNoMemory([&] { return LoadMonitor(path); });
}

bool TranslateColorBitmap(std::shared_ptr<gfx::Bitmap>* bitmap, int red, int green, int blue, int extra)
{
    if (!InRetouchRange(red) || !InRetouchRange(green) || !InRetouchRange(blue))
        return false;
    // Zero for all three still runs the filter; only ApplyRetouch leaves out neutral settings.
    return RunFilters(bitmap, [&](OwnedDib& dib) { return ColourBalanceStep(dib, red, green, blue, extra); });
}

bool SoftEdgeBitmap(std::shared_ptr<gfx::Bitmap>* bitmap, int amount, int extra)
{
    // The amount has no negative side, unlike the retouch values, which run from -100 to 100.
    if (amount < 0 || amount > 100)
        return false;
    return RunFilters(bitmap, [&](OwnedDib& dib) {
        return FilterStep(dib, [&](CPrtSfcDll& filters, const DibInfoHeader* bits) {
            return filters.SoftEdgeFilter(bits, amount, 1, 0, extra);
        });
    });
}

bool SepiaBitmap(std::shared_ptr<gfx::Bitmap>* bitmap, int value, int extra)
{
    if (!InRetouchRange(value))
        return false;
    // A value of 0 is the middle of the sepia range, not the absence of toning.
    return RunFilters(bitmap, [&](OwnedDib& dib) { return ToneStep(dib, SepiaArguments(value), extra); });
}

bool MonochromeBitmap(std::shared_ptr<gfx::Bitmap>* bitmap, int value, int extra)
{
    if (!InRetouchRange(value))
        return false;
    return RunFilters(bitmap, [&](OwnedDib& dib) { return ToneStep(dib, MonochromeArguments(value), extra); });
}

bool BrightnessContrastBitmap(std::shared_ptr<gfx::Bitmap>* bitmap, int brightness, int contrast, int extra)
{
    if (!InRetouchRange(brightness) || !InRetouchRange(contrast))
        return false;
    return RunFilters(bitmap,
                      [&](OwnedDib& dib) { return BrightnessContrastStep(dib, brightness, contrast, extra); });
}

bool ApplyRetouch(std::shared_ptr<gfx::Bitmap>* bitmap, const std::int16_t brightnessContrast[2],
                  const ToneSetting& tone, const ColourBalanceSetting& balance)
{
    if (!brightnessContrast)
        return false;
    const int brightness = brightnessContrast[0];
    const int contrast = brightnessContrast[1];
    // Everything is checked before any filter runs. The tone value has to be in range even when no
    // tone is chosen.
    if (!InRetouchRange(brightness) || !InRetouchRange(contrast) || !InRetouchRange(tone.value)
        || !InRetouchRange(balance.red) || !InRetouchRange(balance.green) || !InRetouchRange(balance.blue))
        return false;
    const bool balanced = balance.red != 0 || balance.green != 0 || balance.blue != 0;
    // With nothing to change the answer is true without looking at the slot, so even an empty one
    // succeeds.
    if (brightness == 0 && contrast == 0 && tone.type == 0 && !balanced)
        return true;
    // The order matters: brightness and contrast first, then the tone, then the colour balance,
    // which therefore tints a toned picture instead of being removed by the toning. A tone type
    // that is neither sepia nor monochrome adds no step.
    return RunFilters(bitmap, [&](OwnedDib& dib) {
        if ((brightness != 0 || contrast != 0) && !BrightnessContrastStep(dib, brightness, contrast, 0))
            return false;
        if (tone.type == kToneSepia && !ToneStep(dib, SepiaArguments(tone.value), 0))
            return false;
        if (tone.type == kToneMonochrome && !ToneStep(dib, MonochromeArguments(tone.value), 0))
            return false;
        return !balanced || ColourBalanceStep(dib, balance.red, balance.green, balance.blue, 0);
    });
}

int GetEncoderClsid(const char* mimeType, ImageEncoderId* out)
{
    if (!mimeType || !out)
        return -1;
    for (int index = 0; index < int(std::size(kEncoders)); ++index) {
        // The match is exact, including case. "image/jpeg" answers 1, its place in the table, and
        // an unknown type leaves the output untouched.
        if (std::strcmp(kEncoders[index].mimeType, mimeType) == 0) {
            out->index = index;
            return index;
        }
    }
    return -1;
}

bool SaveBitmapWithQuality(const gfx::Bitmap* bitmap, const char* path, const char* mimeType, long quality)
{
    ImageEncoderId encoder;
    // The encoder lookup also turns away a null MIME type, and its index is used only after it
    // succeeded.
    if (!Usable(bitmap) || !path || GetEncoderClsid(mimeType, &encoder) < 0)
        return false;
    return AnswerNoMemory([&] {
        platform::ReplacingFile file(path);
        // Commit comes last and runs only after a successful write, so a failed encoding is not
        // committed to the destination path.
        return !file.WritePath().empty()
               && WriteWithEncoder(kEncoders[encoder.index], *bitmap, file.WritePath(), quality) && file.Commit();
    });
}

bool GetMemoryStatus(MemoryStatusRecord* out)
{
    if (!out)
        return false;
    const std::optional<platform::SystemMemory> memory = platform::MemoryStatus::ReadSystem();
    // The record is filled only when the reading succeeded; otherwise the caller's values stay.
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
    // Success is the number 1 here, not a bool as in GetMemoryStatus.
    return memory ? 1 : 0;
}
