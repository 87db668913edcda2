// The imaging helpers' colour-managed loading (declared in ImagingHelpers.h),
// kept apart because only it needs the colour profile library.
#include "view/imaging/ImagingHelpers.h"

#include "common/ColourProfileLibrary.h"
#include "common/DibConversion.h"
#include "common/ExifSummary.h"
#include "common/Preferences.h"
#include "common/StdStringConversion.h"
#include "platform/ColourProfile.h"
#include "platform/ColourProfiles.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/SourceFile.h"
#include "platform/images/ExifReader.h"
#include "view/imaging/ImagingInternals.h"
#include "view/imaging/LockedDib.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using gfx::Bitmap;
using gfx::PixelFormat;
using platform::ColourProfiles;
using namespace imaging;

namespace {

// A space without a file name leaves the name empty, and the path is then just the colour folder
// with a trailing slash.
std::string ColourFolderFile(int space)
{
    std::string name;
    if (const char16_t* file = ProfileGetColourSpaceFileName(space))
        ToNarrowString(&name, file);
    return ColourProfiles::ColourDirectory() + '/' + name;
}

// The loaded picture in the working colour space, converted where it lies
// from the source profile; a source with the working space's own contents
// needs no conversion. The loaded picture as it was when the conversion
// gives nothing.
std::unique_ptr<Bitmap> ConvertToColourSpace(std::unique_ptr<Bitmap> loaded, const platform::ColourProfile& source,
                                             int space)
{
    // Palette pictures are handed back unconverted, and without the profile property being set.
    if (loaded->GetPixelFormat() == PixelFormat::Indexed8)
        return loaded;
    const platform::ColourProfile target = ProfileOpenColourSpace(space);
    // Equal profiles skip the conversion but still reach the tagging below. A failed conversion
    // returns before it, so the bitmap is never labelled with a space its pixels are not in.
    if (!ColourProfiles::SameProfile(source, target)
        && !ColourProfiles::ConvertInPlace(&loaded->Image(), source, target))
        return loaded;
    // The pixels are in the working space now; a saved copy says so.
    loaded->SetPropertyItem({gfx::kPropertyTagIccProfile, gfx::kPropertyTypeByte, target.Bytes()});
    return loaded;
}

// The source profile of a file without an embedded one: from its Exif colour
// space, or sRGB when the preferences say so; empty for none.
platform::ColourProfile ProfileOfUntaggedFile(const gfx::SourceFile& source)
{
    // The summary starts zeroed and a failed read counts as space 0, so a file without Exif data
    // can get sRGB only through the preference.
    EXIF_SUMMARY_INFO summary{};
    const std::uint16_t exifSpace = ReadExifSummary(source, &summary) ? summary.colorSpace : 0;
    // Tested before the preference, so an uncalibrated file is taken as Adobe RGB even when the
    // preference asks for sRGB.
    if (exifSpace == platform::kExifColourSpaceUncalibrated)
        return platform::ColourProfile::FromFile(ColourFolderFile(platform::kColourSpaceAdobeRgb));
    if (exifSpace == platform::kExifColourSpaceSrgb || GetColorSpaceNoProfile() == 1)
        return platform::ColourProfile::FromFile(ColourFolderFile(platform::kColourSpaceSrgb));
    return {};
}

// The file decoded whole, or at the reduction the minimum allows.
std::unique_ptr<Bitmap> Decode(const gfx::SourceFile& source, const std::function<FlSize(const FlSize&)>& minimum)
{
    const gfx::SourceFileInfo& info = source.Info();
    if (minimum && info.width > 0 && info.height > 0) {
        const FlSize least = minimum(FlSize{info.width, info.height});
        // One smaller side is enough to ask for a reduced decode. For a 4000 x 3000 file a minimum
        // of 1000 x 3000 does so, while 5000 x 4000 or a zero side falls through to the whole
        // picture.
        if (least.cx > 0 && least.cy > 0 && (least.cx < info.width || least.cy < info.height))
            return Bitmap::FromSourceAtLeast(source, least.cx, least.cy);
    }
    return Bitmap::FromSource(source);
}

// The minimum only affects decoding. Conversion needs three things together: the caller's request,
// the preference, and a working space other than none; a null answer here means the file could not
// be decoded.
std::unique_ptr<Bitmap> LoadManaged(const std::string& path, bool colourManaged,
                                    const std::function<FlSize(const FlSize&)>& minimum)
{
    const gfx::SourceFile source(path);
    std::unique_ptr<Bitmap> loaded = Decode(source, minimum);
    if (loaded->DecodeFailed())
        return nullptr;
    const int space = GetColorSpace();
    if (colourManaged && GetCmsConversion() && space != platform::kColourSpaceNone) {
        const std::vector<std::uint8_t> embedded = ColourProfiles::EmbeddedProfile(source);
        // An embedded profile takes precedence, and the Exif space and preference are consulted
        // only when there are no embedded bytes. Embedded bytes that give a null profile do not
        // lead back to them; the picture is then returned as decoded.
        platform::ColourProfile sourceProfile =
            embedded.empty() ? ProfileOfUntaggedFile(source) : platform::ColourProfile::FromBytes(embedded);
        if (sourceProfile.IsNull())
            return loaded;
        return ConvertToColourSpace(std::move(loaded), sourceProfile, space);
    }
    // A caller that asked for colour management gets the decoded bitmap itself when the
    // preferences rule out conversion; only unmanaged loads go through WholeDrawnCopy.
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
    // Exif and the sRGB preference play no part here, unlike in LoadManaged: without an embedded
    // profile the pixels stay as decoded.
    if (embedded.empty())
        return WholeDrawnCopy(*loaded);
    const std::string embeddedPath = ColourProfiles::ProfileFilePath(embedded);
    // Made before the profiles are compared, so a picture that gives no DIB ends the load even
    // when no conversion would follow.
    const OwnedDib dib(GdiplusBitmapToDib(loaded.get(), DibBitsFor(*loaded)));
    if (!dib)
        return nullptr;
    const QString monitorPath = QString::fromStdString(ColourProfiles::MonitorProfilePath());
    // Conversion is skipped when the embedded profile has no file path or its path is the
    // monitor's own; letter case is ignored in that comparison.
    if (!embeddedPath.empty()
        && QString::fromStdString(embeddedPath).compare(monitorPath, Qt::CaseInsensitive) != 0) {
        std::u16string widePath;
        ToWideString(&widePath, embeddedPath);
        OwnedDib converted;
        {
            // The inner block ends the lock once the conversion is done, while converted is
            // declared outside it so that the result survives.
            const LockedDib locked(dib.get());
            converted.reset(ProfileConvertDibForMonitor(locked.Header(), locked.Bytes(), widePath.c_str(),
                                                        ColourProfiles::OpenMonitorProfile(), 0));
        }
        // A conversion that gives nothing keeps the decoded picture, but a converted DIB that
        // cannot become a bitmap fails the whole load.
        if (converted) {
            auto result = BitmapFromDib(converted.get(), *loaded, false);
            if (!result)
                return nullptr;
            // The old bitmap serves as an argument to BitmapFromDib, so it may be replaced only
            // after that call has succeeded.
            loaded = std::move(result);
        }
    }
    return WholeDrawnCopy(*loaded);
}

}  // namespace

std::unique_ptr<gfx::Bitmap> LoadBitmapColorManaged(const char* path, bool colourManaged,
                                                    const std::function<FlSize(const FlSize&)>& minimum)
{
    // Checked first because building a std::string from a null pointer is undefined.
    if (!path)
        return nullptr;
    return AnswerNoMemory([&] { return LoadManaged(path, colourManaged, minimum); });
}

std::unique_ptr<gfx::Bitmap> LoadBitmapForMonitor(const char* path)
{
    if (!path)
        return nullptr;
    // The path becomes a std::string inside the lambda, so that allocation also runs under
    // AnswerNoMemory.
    return AnswerNoMemory([&] { return LoadMonitor(path); });
}
