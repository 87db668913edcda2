// The imaging helpers' colour-managed loading (declared in ImagingHelpers.h),
// kept apart because only it needs the colour profile library.
#include "view/imaging/ImagingHelpers.h"

#include "common/ColourProfileLibrary.h"
#include "common/DibConversion.h"
#include "common/ExifSummary.h"
#include "common/Preferences.h"
#include "common/StdStringConversion.h"
#include "platform/ColourProfiles.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/SourceFile.h"
#include "platform/images/ExifReader.h"
#include "view/imaging/ImagingInternals.h"
#include "view/imaging/LockedDib.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using gfx::Bitmap;
using gfx::PixelFormat;
using platform::ColourProfiles;
using namespace imaging;

namespace {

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
    if (loaded->GetPixelFormat() == PixelFormat::Indexed8)
        return loaded;
    const OwnedDib dib(GdiplusBitmapToDib(loaded.get(), DibBitsFor(*loaded)));
    if (!dib)
        return nullptr;
    const platform::ColourProfile target = ProfileOpenColourSpace(space);
    std::u16string widePath;
    ToWideString(&widePath, sourceProfilePath);
    OwnedDib converted;
    {
        const LockedDib locked(dib.get());
        converted.reset(ProfileConvertDib(locked.Header(), locked.Bytes(), widePath.c_str(), target, 0, space));
    }
    if (!converted)
        return loaded;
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
    EXIF_SUMMARY_INFO summary{};
    const std::uint16_t exifSpace = ReadExifSummary(source, &summary) ? summary.colorSpace : 0;
    if (exifSpace == platform::kExifColourSpaceUncalibrated)
        return ColourFolderFile(platform::kColourSpaceAdobeRgb);
    if (exifSpace == platform::kExifColourSpaceSrgb || GetColorSpaceNoProfile() == 1)
        return ColourFolderFile(platform::kColourSpaceSrgb);
    return {};
}

std::unique_ptr<Bitmap> LoadManaged(const std::string& path, bool colourManaged)
{
    const gfx::SourceFile source(path);
    std::unique_ptr<Bitmap> loaded = Bitmap::FromSource(source);
    if (loaded->DecodeFailed())
        return nullptr;
    const int space = GetColorSpace();
    if (colourManaged && GetCmsConversion() && space != platform::kColourSpaceNone) {
        const std::vector<std::uint8_t> embedded = ColourProfiles::EmbeddedProfile(source);
        const std::string sourceProfile =
            embedded.empty() ? ProfileOfUntaggedFile(source) : ColourProfiles::ProfileFilePath(embedded);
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
    if (embedded.empty())
        return WholeDrawnCopy(*loaded);
    const std::string embeddedPath = ColourProfiles::ProfileFilePath(embedded);
    const OwnedDib dib(GdiplusBitmapToDib(loaded.get(), DibBitsFor(*loaded)));
    if (!dib)
        return nullptr;
    const QString monitorPath = QString::fromStdString(ColourProfiles::MonitorProfilePath());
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
        if (converted) {
            auto result = BitmapFromDib(converted.get(), *loaded, false);
            if (!result)
                return nullptr;
            loaded = std::move(result);
        }
    }
    return WholeDrawnCopy(*loaded);
}

}  // namespace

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
