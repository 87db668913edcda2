/*
 * Loads pictures into bitmaps of a few usable layouts, resizes or turns them, and writes them as
 * JPEG with their Exif data and colour profile. The LoadBitmap calls end in Load, which reads the
 * embedded profile, decodes, and then keeps the bitmap, redraws it in a plainer layout or falls
 * back on CFLPolyImagePro. Saving goes through SaveJpeg or, to keep the source's Exif data,
 * through WriteWithExif. Most failures answer false or NULL and leave a reason through
 * SetErrorCode. The Exif summary readers fill summary_, which GetExifSummary copies out.
 */
#include "common/CFLImageHelper.h"

#include "common/CFLPolyImagePro.h"
#include "common/ColourProfileLibrary.h"
#include "common/ExifSummary.h"
#include "common/FolderWalks.h"
#include "common/IccProfileBuffer.h"
#include "common/ImageExifInfo.h"
#include "common/PathStrings.h"
#include "common/PictureTurn.h"
#include "common/SizeHelpers.h"
#include "platform/ColourProfiles.h"
#include "platform/images/ExifPropertyItems.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/SourceFile.h"
#include "platform/images/ImageFileWriters.h"
#include "platform/images/JpegExifFields.h"
#include "platform/files/ReplacingFile.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <utility>

using gfx::Bitmap;
using gfx::PixelFormat;
using gfx::PropertyItem;

namespace {

// This limit and the next apply to the larger side of the wanted size and are inclusive: 160 and
// 500 still belong to the smaller class.
constexpr int kThumbnailScalingLimit = 160;
constexpr int kNearestNeighborLimit = 500;
constexpr int kMaxStoreSide = 10000;
constexpr std::uint32_t kTagIccDescriptor = 770;

// Width, height and the strips: the copy has its own.
constexpr std::array<std::uint32_t, 5> kSizeAndStripTags = {256, 257, 273, 278, 279};

// Inclusive ranges of the Exif tags an edited picture keeps from its source.
constexpr std::pair<std::uint32_t, std::uint32_t> kExifWhitelist[] = {
    {254, 255},     {258, 259},     {269, 272},     {277, 283},     {285, 285},     {296, 297},
    {301, 301},     {305, 306},     {315, 321},     {338, 342},     {512, 515},     {517, 521},
    {529, 532},     {769, 771},     {800, 800},     {20481, 20484}, {33432, 33432}, {33434, 33434},
    {33437, 33437}, {34665, 34665}, {34675, 34675}, {34850, 34850}, {34852, 34852}, {34855, 34856},
    {36864, 36864}, {36867, 36868}, {37121, 37122}, {37377, 37386}, {37500, 37500}, {37510, 37510},
    {40960, 40961}, {40964, 40965}, {41483, 41484}, {41492, 41493}, {41495, 41495}, {41728, 41730},
};

// The colour profile is handled apart from the Exif data: SaveJpeg hands it to the JPEG writer
// itself, and copying can leave it out.
bool IsProfileTag(std::uint32_t tag)
{
    return tag == gfx::kPropertyTagIccProfile || tag == kTagIccDescriptor;
}

template <typename Keep>
void CopyItems(Bitmap* target, const Bitmap* source, bool skipProfile, Keep keep)
{
    for (const PropertyItem& item : source->PropertyItems()) {
        if ((skipProfile && IsProfileTag(item.tag)) || !keep(item.tag))
            continue;
        target->SetPropertyItem(item);
    }
}

bool IsGreyPalette(const QImage& image)
{
    const QList<QRgb> table = image.colorTable();
    return std::all_of(table.begin(), table.end(),
                       [](QRgb colour) { return qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour); });
}

// The layout a bitmap of the source's layout is redrawn in before saving.
bool SaveFormatOf(PixelFormat source, PixelFormat* out)
{
    // Only the layouts with full alpha keep it. Argb1555 is treated as opaque, so Redraw leaves
    // its transparent pixels black.
    switch (source) {
    case PixelFormat::Undefined:
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565:
    case PixelFormat::Rgb24:
    case PixelFormat::Rgb32:
    case PixelFormat::Indexed1:
    case PixelFormat::Indexed4:
    case PixelFormat::Indexed8:
    case PixelFormat::Argb1555:
    case PixelFormat::Gray16:
    case PixelFormat::Rgb48:
        *out = PixelFormat::Rgb24;
        return true;
    case PixelFormat::Pargb32:
    case PixelFormat::Pargb64:
    case PixelFormat::Argb32:
    case PixelFormat::Argb64:
        *out = PixelFormat::Argb32;
        return true;
    case PixelFormat::Cmyk32:
        break;
    }
    return false;
}

void KeepLastWriteTime(const std::string& path, const FlFileTime& time)
{
    // The error_code overload does not throw, and its result is ignored: a picture that is written
    // counts as saved even if its time cannot be set.
    std::error_code error;
    std::filesystem::last_write_time(path, time, error);
}

}  // namespace

CFLImageHelper::CFLImageHelper() = default;

int CFLImageHelper::SaveJpeg(const Bitmap* bitmap, const std::string& path, const JpegSaveParameters* parameters)
{
    if (!bitmap || bitmap->DecodeFailed())
        return kSaveJpegBadBitmap;
    const JpegSaveParameters chosen = parameters ? *parameters : JpegSaveParameters{};
    // Pixels first, then Exif data, both go to WritePath. The commit comes last, so a failure in
    // either writer returns before it.
    platform::ReplacingFile file(path);
    if (!platform::WriteJpegFile(file.WritePath(), bitmap->Image(), chosen.quality, bitmap->IccProfile()))
        return kSaveJpegWriteFailed;
    // WriteJpegFile already took the profile, so a bitmap with nothing but profile items needs no
    // second pass over the file.
    const bool hasExif = std::any_of(bitmap->PropertyItems().begin(), bitmap->PropertyItems().end(),
                                     [](const PropertyItem& item) { return !IsProfileTag(item.tag); });
    if (hasExif && !platform::WriteExifPropertyItems(file.WritePath(), bitmap->PropertyItems()))
        return kSaveJpegWriteFailed;
    const bool committed = chosen.syncToDisk ? file.Commit() : file.CommitUnsynced();
    return committed ? 0 : kSaveJpegWriteFailed;
}

bool CFLImageHelper::CreateResizedImageFile(const char* source, const char* target, int maxWidth, int maxHeight,
                                            const JpegSaveParameters* parameters)
{
    // Exhausted memory comes out of Load as an exception, so the whole job runs inside
    // AnswerNoMemory.
    return AnswerNoMemory([&] {
        const auto bitmap = LoadBitmapForBox(source, false, nullptr, nullptr, maxWidth, maxHeight);
        return bitmap && WriteFitted(*bitmap, maxWidth, maxHeight, target ? target : "", parameters);
    });
}

bool CFLImageHelper::WriteFitted(const Bitmap& bitmap, int maxWidth, int maxHeight, const std::string& target,
                                 const JpegSaveParameters* parameters, QImage* written)
{
    unsigned width = 0;
    unsigned height = 0;
    // The fit starts from the size of the picture in its file, as the bitmap may have been decoded
    // smaller for the box. A picture of 20000 by 40 in a box of 100 by 100 would get a fifth of a
    // row, so the height is raised to 1.
    FitSizeInBox(static_cast<unsigned>(bitmap.SourceWidth()), static_cast<unsigned>(bitmap.SourceHeight()),
                 static_cast<unsigned>(std::max(maxWidth, 1)), static_cast<unsigned>(std::max(maxHeight, 1)), &width,
                 &height);
    // A very wide or tall picture would fit to no row or column at all.
    const auto resized = ResizeForWriting(bitmap, static_cast<int>(std::max(width, 1u)),
                                          static_cast<int>(std::max(height, 1u)));
    if (!resized) {
        SetErrorCode(kImageErrorScaling);
        return false;
    }
    if (SaveJpeg(resized.get(), target, parameters) != 0) {
        SetErrorCode(kImageErrorWrite);
        return false;
    }
    if (written)
        *written = resized->Image();
    return true;
}

std::unique_ptr<Bitmap> CFLImageHelper::LoadBitmap(const char* path, bool checkColour, IccProfileBuffer* profile,
                                                   int* converted)
{
    // A box of 0 by 0 tells Load to decode at full size.
    return LoadFromPath(path, checkColour, profile, converted, 0, 0);
}

std::unique_ptr<Bitmap> CFLImageHelper::LoadBitmap(const gfx::SourceFile& source, bool checkColour,
                                                   IccProfileBuffer* profile, int* converted)
{
    return AnswerNoMemory([&] { return Load(source, checkColour, profile, converted, 0, 0); },
                          kImageErrorBitmapObject);
}

std::unique_ptr<Bitmap> CFLImageHelper::LoadBitmapForBox(const char* path, bool checkColour,
                                                         IccProfileBuffer* profile, int* converted, int boxWidth,
                                                         int boxHeight)
{
    // Raising the box to at least 1 keeps a zero or negative size from being read by Load as a
    // request for the full picture.
    return LoadFromPath(path, checkColour, profile, converted, std::max(boxWidth, 1), std::max(boxHeight, 1));
}

std::unique_ptr<Bitmap> CFLImageHelper::LoadBitmapForBox(const gfx::SourceFile& source, bool checkColour,
                                                         IccProfileBuffer* profile, int* converted, int boxWidth,
                                                         int boxHeight)
{
    return AnswerNoMemory(
        [&] { return Load(source, checkColour, profile, converted, std::max(boxWidth, 1), std::max(boxHeight, 1)); },
        kImageErrorBitmapObject);
}

std::unique_ptr<Bitmap> CFLImageHelper::LoadFromPath(const char* path, bool checkColour, IccProfileBuffer* profile,
                                                     int* converted, int boxWidth, int boxHeight)
{
    // Cleared before the path is checked, so the caller finds 0 even when there is nothing to
    // load.
    if (converted)
        *converted = 0;
    if (!path) {
        SetErrorCode(kImageErrorUnsupported);
        return nullptr;
    }
    return AnswerNoMemory(
        [&] { return Load(gfx::SourceFile(path), checkColour, profile, converted, boxWidth, boxHeight); },
        kImageErrorBitmapObject);
}

std::unique_ptr<Bitmap> CFLImageHelper::Load(const gfx::SourceFile& source, bool checkColour,
                                             IccProfileBuffer* profile, int* converted, int boxWidth, int boxHeight)
{
    if (converted)
        *converted = 0;
    // The profile is needed even when the caller does not ask for it: the conversions below look
    // at HoldsProfile to decide whether the new bitmap gets an sRGB profile.
    IccProfileBuffer local;
    if (!profile)
        profile = &local;
    LoadEmbeddedProfile(source, profile);
    // A file that cannot be decoded still gives a bitmap, in its failed
    // state; only exhausted memory (thrown) gives none.
    std::unique_ptr<Bitmap> decoded =
        boxWidth > 0 ? Bitmap::FromSourceCoveringBox(source, boxWidth, boxHeight,
                                                     boxLoadsMetadata_ ? Bitmap::kWithMetadata : Bitmap::kPixelsOnly)
                     : Bitmap::FromSource(source);
    // PassesColourCheck also refuses a failed decode, so with checkColour set such a file is
    // rejected here and never reaches CFLPolyImagePro.
    if (checkColour && !PassesColourCheck(*decoded)) {
        SetErrorCode(kImageErrorUnsupported);
        return nullptr;
    }
    // The unusable bitmap is still passed on, because any property items it holds are copied to
    // the one the library makes.
    if (decoded->GetPixelFormat() == PixelFormat::Undefined || decoded->DecodeFailed()) {
        if (converted)
            *converted = 1;
        return LoadWithPolyImage(source, decoded.get(), profile);
    }
    std::unique_ptr<Bitmap> normalized;
    // True with an empty pointer means that the layout is already fine. In that case, and when the
    // conversion fails, the decoded bitmap itself is returned below.
    if (NormalizeBitmapFormat(&normalized, decoded.get(), source.Path().c_str(), profile) && normalized) {
        if (converted)
            *converted = 1;
        // A grey JPEG decoded reduced is redrawn at its reduced size: its
        // size in the file is still the photo's.
        normalized->KeepSourceSizeOf(*decoded);
        return normalized;
    }
    return decoded;
}

bool CFLImageHelper::PassesColourCheck(const Bitmap& bitmap)
{
    if (bitmap.DecodeFailed() || bitmap.IsCmyk() || bitmap.IsYcck())
        return false;
    const PixelFormat format = bitmap.GetPixelFormat();
    if (format == PixelFormat::Indexed1 || format == PixelFormat::Indexed4)
        return false;
    // Eight-bit pictures pass only with a grey palette; the image's own format is asked, whatever
    // layout the bitmap reports.
    return bitmap.Image().format() != QImage::Format_Indexed8 || IsGreyPalette(bitmap.Image());
}

ResizeMethod CFLImageHelper::ChooseResizeMethod(PixelFormat source, int width, int height)
{
    // The thumbnail method needs a layout that stays as it is. An Rgb24 picture going to 160 by
    // 120 gets it, an Indexed8 one of that size gets NearestNeighbor, and 501 by 300 gets Bilinear
    // in both cases.
    const int larger = std::max(width, height);
    if (ResizedPixelFormat(source) == source && larger <= kThumbnailScalingLimit)
        return ResizeMethod::Thumbnail;
    return larger <= kNearestNeighborLimit ? ResizeMethod::NearestNeighbor : ResizeMethod::Bilinear;
}

PixelFormat CFLImageHelper::ResizedPixelFormat(PixelFormat source)
{
    // Indexed, grey and undefined layouts go to Rgb24 for the resized copy, and Argb1555 widens to
    // Argb32. Layouts not named here stay, premultiplied alpha included.
    switch (source) {
    case PixelFormat::Undefined:
    case PixelFormat::Indexed1:
    case PixelFormat::Indexed4:
    case PixelFormat::Indexed8:
    case PixelFormat::Gray16:
    case PixelFormat::Cmyk32:  // decoded to RGB; a CMYK bitmap cannot be made
        return PixelFormat::Rgb24;
    case PixelFormat::Argb1555:
        return PixelFormat::Argb32;
    default:
        return source;
    }
}

std::unique_ptr<Bitmap> CFLImageHelper::ResizeBitmap(const Bitmap* bitmap, int width, int height)
{
    // A NULL bitmap answers NULL without an error code; an unusable size or a failed decode sets
    // one.
    if (!bitmap)
        return nullptr;
    if (bitmap->DecodeFailed() || width <= 0 || height <= 0) {
        SetErrorCode(kImageErrorScaling);
        return nullptr;
    }
    // The new bitmap is given the pixels and the resolution but none of the source's property
    // items.
    return NewBitmapOf(Scaled(*bitmap, width, height), ResizedPixelFormat(bitmap->GetPixelFormat()), *bitmap);
}

std::unique_ptr<Bitmap> CFLImageHelper::ResizeForWriting(const Bitmap& bitmap, int width, int height)
{
    if (bitmap.DecodeFailed() || width <= 0 || height <= 0) {
        SetErrorCode(kImageErrorScaling);
        return nullptr;
    }
    const PixelFormat format = ResizedPixelFormat(bitmap.GetPixelFormat());
    QImage scaled = Scaled(bitmap, width, height);
    // A decoded JPEG is scaled in Qt's 32-bit words, which the JPEG writer
    // reads in place and a cell scales and draws as they are: a copy into
    // 24 bits would hold the same colours and be converted back by both.
    if (format != PixelFormat::Rgb24 || scaled.format() != QImage::Format_RGB32)
        return NewBitmapOf(scaled, format, bitmap);
    // This path skips NewBitmapOf, so it sets the source's resolution itself.
    scaled.setDotsPerMeterX(bitmap.Image().dotsPerMeterX());
    scaled.setDotsPerMeterY(bitmap.Image().dotsPerMeterY());
    return std::make_unique<Bitmap>(std::move(scaled), format);
}

QImage CFLImageHelper::Scaled(const Bitmap& bitmap, int width, int height)
{
    const ResizeMethod method = ChooseResizeMethod(bitmap.GetPixelFormat(), width, height);
    // The proportions are the caller's business: the image is stretched to exactly width by
    // height. Thumbnail and Bilinear both end in Qt's smooth scaling, and only NearestNeighbor
    // takes the fast one.
    return bitmap.Image().scaled(width, height, Qt::IgnoreAspectRatio,
                                 method == ResizeMethod::NearestNeighbor ? Qt::FastTransformation
                                                                         : Qt::SmoothTransformation);
}

std::unique_ptr<Bitmap> CFLImageHelper::NewBitmapOf(const QImage& image, PixelFormat format, const Bitmap& source)
{
    QImage pixels = image.convertToFormat(gfx::ImageFormatOf(format));
    // A null result is taken to mean that memory ran out; it is reported, not thrown.
    if (pixels.isNull()) {
        SetErrorCode(kImageErrorNoMemory);
        return nullptr;
    }
    pixels.setDotsPerMeterX(source.Image().dotsPerMeterX());
    pixels.setDotsPerMeterY(source.Image().dotsPerMeterY());
    return std::make_unique<Bitmap>(std::move(pixels), format);
}

std::unique_ptr<Bitmap> CFLImageHelper::Redraw(const Bitmap* source, PixelFormat format)
{
    // The source must not be NULL; ConvertForSave checks that before it calls.
    if (source->DecodeFailed() || source->Width() <= 0 || source->Height() <= 0) {
        SetErrorCode(kImageErrorPixelFormat);
        return nullptr;
    }
    // Drawn onto black (or transparency) as a fresh bitmap of the layout
    // would be, so that transparent pixels of the source end up black.
    QImage canvas(source->Width(), source->Height(),
                  gfx::PixelFormatHasAlpha(format) ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (canvas.isNull()) {
        SetErrorCode(kImageErrorNoMemory);
        return nullptr;
    }
    // A new QImage holds uninitialised memory, so without the fill the transparent parts would
    // show random pixels.
    canvas.fill(gfx::PixelFormatHasAlpha(format) ? Qt::transparent : Qt::black);
    {
        // The inner block ends the painter before the canvas is converted, so the image is no
        // longer being painted on.
        QPainter painter(&canvas);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(0, 0, source->Image());
    }
    return NewBitmapOf(canvas, format, *source);
}

bool CFLImageHelper::NormalizeBitmapFormat(std::unique_ptr<Bitmap>* out, const Bitmap* source, const char*,
                                           IccProfileBuffer* profile)
{
    out->reset();
    PixelFormat target = PixelFormat::Undefined;
    bool toSrgb = false;
    // The cases set the target layout and whether the result counts as sRGB. Layouts already
    // usable leave at once with true and an empty out, which tells Load to keep its bitmap.
    switch (source->GetPixelFormat()) {
    case PixelFormat::Undefined:
    case PixelFormat::Indexed1:
    case PixelFormat::Indexed4:
    case PixelFormat::Indexed8:
        target = PixelFormat::Rgb24;
        toSrgb = true;
        break;
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565:
    case PixelFormat::Argb1555:
    case PixelFormat::Gray16:
    case PixelFormat::Rgb48:
        target = PixelFormat::Rgb24;
        break;
    case PixelFormat::Rgb24:
    case PixelFormat::Rgb32:
    case PixelFormat::Pargb32:
    case PixelFormat::Argb32:
        return true;
    case PixelFormat::Pargb64:
        target = PixelFormat::Pargb32;
        break;
    case PixelFormat::Argb64:
        target = PixelFormat::Argb32;
        break;
    case PixelFormat::Cmyk32:
        SetErrorCode(kImageErrorPixelFormat);
        return false;
    }
    auto redrawn = Redraw(source, target);
    // toSrgb also leaves out the old profile items, since the redrawn picture is to carry the sRGB
    // profile in their place.
    if (!redrawn || !CopyPropertyItems(redrawn.get(), source, toSrgb))
        return false;
    // HoldsProfile must be asked first, because LoadSrgbProfile overwrites the caller's buffer. A
    // picture that came without a profile gets none; otherwise the buffer holds the sRGB profile
    // afterwards if it could be loaded.
    if (toSrgb && profile && profile->HoldsProfile() && LoadSrgbProfile(profile))
        SetProfileProperty(redrawn.get(), profile);
    *out = std::move(redrawn);
    return true;
}

bool CFLImageHelper::ConvertForSave(std::unique_ptr<Bitmap>* out, const Bitmap* source)
{
    out->reset();
    PixelFormat target = PixelFormat::Undefined;
    if (!source || !SaveFormatOf(source->GetPixelFormat(), &target)) {
        SetErrorCode(kImageErrorPixelFormat);
        return false;
    }
    auto redrawn = Redraw(source, target);
    if (!redrawn)
        return false;
    // Unlike the copy made on loading, this one goes through the whitelist, so tags outside it do
    // not reach the saved file.
    const bool copied = CopyExifPropertyItems(redrawn.get(), source, false);
    *out = std::move(redrawn);
    return copied;
}

std::unique_ptr<Bitmap> CFLImageHelper::LoadWithPolyImage(const char* path, const Bitmap* decoded,
                                                          IccProfileBuffer* profile)
{
    if (!path) {
        SetErrorCode(kImageErrorUnsupported);
        return nullptr;
    }
    return AnswerNoMemory([&] { return LoadWithPolyImage(gfx::SourceFile(path), decoded, profile); });
}

std::unique_ptr<Bitmap> CFLImageHelper::LoadWithPolyImage(const gfx::SourceFile& source, const Bitmap* decoded,
                                                          IccProfileBuffer* profile)
{
    return AnswerNoMemory([&]() -> std::unique_ptr<Bitmap> {
        CFLPolyImagePro library;
        auto bitmap = library.LoadBitmap(source, nullptr);
        if (!bitmap) {
            SetErrorCode(kImageErrorUnsupported);
            return nullptr;
        }
        // decoded may be NULL when there was no earlier attempt. Its profile items are skipped
        // because an sRGB profile may be set next.
        if (decoded)
            CopyPropertyItems(bitmap.get(), decoded, true);
        if (profile && profile->HoldsProfile() && LoadSrgbProfile(profile))
            SetProfileProperty(bitmap.get(), profile);
        return bitmap;
    });
}

bool CFLImageHelper::CopyPropertyItems(Bitmap* target, const Bitmap* source, bool skipProfile)
{
    if (!target || !source)
        return true;
    CopyItems(target, source, skipProfile, [](std::uint32_t tag) {
        return std::find(kSizeAndStripTags.begin(), kSizeAndStripTags.end(), tag) == kSizeAndStripTags.end();
    });
    return true;
}

bool CFLImageHelper::CopyExifPropertyItems(Bitmap* target, const Bitmap* source, bool skipProfile)
{
    if (!target || !source)
        return true;
    CopyItems(target, source, skipProfile, IsExifWhitelistTag);
    return true;
}

bool CFLImageHelper::IsExifWhitelistTag(std::uint32_t tag)
{
    // Both ends of a range belong to it: 272 stays. The Exif orientation, tag 274, falls between
    // 269 to 272 and 277 to 283, so an edited picture does not inherit it.
    return std::any_of(std::begin(kExifWhitelist), std::end(kExifWhitelist),
                       [tag](const auto& range) { return tag >= range.first && tag <= range.second; });
}

std::vector<std::uint8_t> CFLImageHelper::ReadEmbeddedProfile(const std::string& path)
{
    const std::u16string wide = QString::fromStdString(path).toStdU16String();
    std::uint32_t size = 0;
    // The size is asked first so that the buffer can be made to fit. Zero means success in both
    // calls, and an empty answer stands for no profile as well as for a failed read.
    if (ProfileGetEmbeddedSize(wide.c_str(), &size) != 0 || size == 0)
        return {};
    std::vector<std::uint8_t> bytes(size);
    if (ProfileReadEmbedded(wide.c_str(), bytes.data(), size) != 0)
        return {};
    return bytes;
}

std::vector<std::uint8_t> CFLImageHelper::ReadEmbeddedProfile(const gfx::SourceFile& source)
{
    return platform::ColourProfiles::EmbeddedProfile(source);
}

bool CFLImageHelper::LoadEmbeddedProfile(const std::string& path, IccProfileBuffer* profile)
{
    if (!profile)
        return true;
    // A buffer of another kind is refused untouched. For the right kind the answer is true even
    // when the file has no profile; the bytes are then empty.
    if (profile->kind != IccProfileBuffer::kIccProfile)
        return false;
    profile->bytes = ReadEmbeddedProfile(path);
    return true;
}

bool CFLImageHelper::LoadEmbeddedProfile(const gfx::SourceFile& source, IccProfileBuffer* profile)
{
    if (!profile)
        return true;
    if (profile->kind != IccProfileBuffer::kIccProfile)
        return false;
    profile->bytes = ReadEmbeddedProfile(source);
    return true;
}

bool CFLImageHelper::LoadSrgbProfile(IccProfileBuffer* profile)
{
    if (!profile)
        return true;
    if (profile->kind != IccProfileBuffer::kIccProfile)
        return false;
    // Emptied before the profile is opened, so that a failure leaves no profile of the source
    // behind.
    profile->bytes.clear();
    const platform::ColourProfile srgb = ProfileOpenColourSpace(platform::kColourSpaceSrgb);
    if (srgb.IsNull())
        return false;
    profile->bytes = srgb.Bytes();
    return !profile->bytes.empty();
}

bool CFLImageHelper::SetProfileProperty(Bitmap* bitmap, const IccProfileBuffer* profile)
{
    if (!bitmap)
        return false;
    PropertyItem item{gfx::kPropertyTagIccProfile, gfx::kPropertyTypeByte, {}};
    // Without an ICC profile the item is still set, with an empty value.
    if (profile && profile->kind == IccProfileBuffer::kIccProfile)
        item.value = profile->bytes;
    bitmap->SetPropertyItem(std::move(item));
    return true;
}

bool CFLImageHelper::ReadExifSummary(const char* path)
{
    // The leading :: picks the free function, which this method's own name would otherwise hide.
    return ::ReadExifSummary(path, &summary_);
}

bool CFLImageHelper::ReadExifSummary(const gfx::SourceFile& source)
{
    return ::ReadExifSummary(source, &summary_);
}

bool CFLImageHelper::ReadListingExifSummary(const gfx::SourceFile& source)
{
    return ::ReadListingExifSummary(source, &summary_);
}

void CFLImageHelper::GetExifSummary(EXIF_SUMMARY_INFO* out) const
{
    if (out)
        *out = summary_;
}

bool CFLImageHelper::SaveWithExif(const std::string& source, const std::string& target, const Bitmap* bitmap,
                                  IccProfileBuffer* profile)
{
    return AnswerNoMemory([&] { return WriteWithExif(gfx::SourceFile(source), target, bitmap, profile); });
}

bool CFLImageHelper::SaveWithExif(const gfx::SourceFile& source, const std::string& target, const Bitmap* bitmap,
                                  IccProfileBuffer* profile)
{
    return AnswerNoMemory([&] { return WriteWithExif(source, target, bitmap, profile); });
}

bool CFLImageHelper::WriteWithExif(const gfx::SourceFile& source, const std::string& target, const Bitmap* bitmap,
                                   IccProfileBuffer* profile)
{
    FlFileTime sourceTime;
    // Read before anything is written, since a target that is the source itself would give the new
    // time afterwards.
    const bool timeRead = GetFileLastWriteTime(source.Path(), &sourceTime);
    ImageExifInfo info(source);
    // The two ways take metadata from different places: SaveJpeg writes the bitmap's own property
    // items, while SaveBitmap is given the Exif data read from the source and a profile.
    if (info.sizeType == 1 || info.sizeType == 2) {
        std::unique_ptr<Bitmap> converted;
        if (!ConvertForSave(&converted, bitmap) || SaveJpeg(converted.get(), target, nullptr) != 0)
            return false;
    } else {
        // Declared outside the test because profile may point at it until SaveBitmap is done. The
        // source's embedded profile is used only when the caller gave none.
        IccProfileBuffer embedded;
        if (!profile) {
            LoadEmbeddedProfile(source, &embedded);
            profile = &embedded;
        }
        CFLPolyImagePro library;
        if (library.SaveBitmap(bitmap, target.c_str(), &info, profile) != 0)
            return false;
    }
    if (timeRead)
        KeepLastWriteTime(target, sourceTime);
    return true;
}

bool CFLImageHelper::RotateImageFile(const char* source, const char* target, int degrees, bool keepExif)
{
    if (!source || !target || !DoesPathExist(source)) {
        SetErrorCode(kImageErrorSourceMissing);
        return false;
    }
    return AnswerNoMemory([&] { return TurnImageFile(gfx::SourceFile(source), target, degrees, keepExif); });
}

bool CFLImageHelper::TurnImageFile(const gfx::SourceFile& source, const char* target, int degrees, bool keepExif)
{
    auto bitmap = LoadBitmap(source, false, nullptr, nullptr);
    if (!bitmap) {
        SetErrorCode(kImageErrorReadSource);
        return false;
    }
    int quarter = 0;
    // An angle that QuarterOf refuses ends here, before the target's folder or file is touched.
    if (!PictureTurn::QuarterOf(degrees, &quarter)) {
        SetErrorCode(kImageErrorRotation);
        return false;
    }
    if (!TurnBitmap(bitmap.get(), quarter, false))
        return false;
    FlFileTime sourceTime;
    const bool timeRead = GetFileLastWriteTime(source.Path(), &sourceTime);
    if (!WriteTurned(source, target, *bitmap, keepExif))
        return false;
    if (timeRead)
        KeepLastWriteTime(source.Path(), sourceTime);
    return true;
}

bool CFLImageHelper::TurnBitmap(Bitmap* bitmap, int quarter, bool mirror)
{
    QImage turned = PictureTurn::Turned(bitmap->Image(), quarter, mirror);
    if (turned.isNull()) {
        SetErrorCode(kImageErrorRotation);
        return false;
    }
    // Only the image is exchanged and no property item is adjusted, which is why an upright copy
    // also needs RecordUpright.
    bitmap->Image() = std::move(turned);
    return true;
}

bool CFLImageHelper::WriteTurned(const gfx::SourceFile& source, const char* target, const Bitmap& turned,
                                 bool keepExif)
{
    // The folder is made first, so that the writers below find a place for the file.
    MakeFolderPath(target);
    const bool written =
        keepExif ? SaveWithExif(source, target, &turned, nullptr) : SaveJpeg(&turned, target, nullptr) == 0;
    // This replaces a more exact code that the save may have set: the caller sees only the write
    // error.
    if (!written)
        SetErrorCode(kImageErrorWrite);
    return written;
}

bool CFLImageHelper::WriteUprightImageFile(const char* source, const char* target, int orientation)
{
    int quarter = 0;
    bool mirror = false;
    // Checked before the file: a bad orientation gives the rotation error even when the source is
    // missing too.
    if (!PictureTurn::UprightTurnOf(orientation, &quarter, &mirror)) {
        SetErrorCode(kImageErrorRotation);
        return false;
    }
    if (!source || !target || !DoesPathExist(source)) {
        SetErrorCode(kImageErrorSourceMissing);
        return false;
    }
    return AnswerNoMemory([&] {
        const gfx::SourceFile file(source);
        auto bitmap = LoadBitmap(file, false, nullptr, nullptr);
        if (!bitmap) {
            SetErrorCode(kImageErrorReadSource);
            return false;
        }
        // The order matters: the pixels are turned, then written with the source's Exif data, then
        // the orientation in the finished file is replaced. The first failing step ends the work
        // with its own error code.
        if (!TurnBitmap(bitmap.get(), quarter, mirror) || !WriteTurned(file, target, *bitmap, true)
            || !RecordUpright(target))
            return false;
        // Setting the orientation rewrote the copy: it keeps the photo's time.
        FlFileTime sourceTime;
        if (GetFileLastWriteTime(file.Path(), &sourceTime))
            KeepLastWriteTime(target, sourceTime);
        return true;
    });
}

bool CFLImageHelper::RecordUpright(const std::string& path)
{
    // The Exif data kept with the pixels no longer says how they are turned;
    // saying "as stored" outright keeps any reader from turning them again.
    std::vector<PropertyItem> items = platform::ReadExifPropertyItems(path);
    if (items.empty())
        return true;
    // Every old orientation item goes before the new one is added, so exactly one remains.
    std::erase_if(items, [](const PropertyItem& item) { return item.tag == platform::JpegExifFields::kTagOrientation; });
    // The two bytes are the 16-bit number 1 with its low byte first.
    items.push_back({platform::JpegExifFields::kTagOrientation, gfx::kPropertyTypeShort, {1, 0}});
    if (!platform::WriteExifPropertyItems(path, items)) {
        SetErrorCode(kImageErrorWrite);
        return false;
    }
    return true;
}

bool CFLImageHelper::CheckStoreSize(const Bitmap& bitmap)
{
    // The size in the file counts, not that of a reduced decode. A side of 10000 passes and 10001
    // is refused; a zero side is reported as a pixel format error.
    const int width = bitmap.SourceWidth();
    const int height = bitmap.SourceHeight();
    if (width == 0 || height == 0) {
        SetErrorCode(kImageErrorPixelFormat);
        return false;
    }
    if (width > kMaxStoreSide || height > kMaxStoreSide) {
        SetErrorCode(kImageErrorTooLarge);
        return false;
    }
    return true;
}
