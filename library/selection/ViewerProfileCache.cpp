/*
 * Gives a decoded picture the colour profile its pixels belong to and converts it to the
 * monitor's. Loading decodes the file, tags the bitmap and then reads the profile back from it, so
 * the bitmap's own properties carry the result from one step to the next. Tagging tries the
 * embedded profile, then the Exif colour space, then sRGB if the preferences name it for pictures
 * without a profile. Only the two standard profiles are shared between calls.
 */
#include "library/selection/ViewerProfileCache.h"

#include "common/ColourProfileLibrary.h"
#include "common/Preferences.h"
#include "platform/ColourProfiles.h"
#include "platform/images/ExifReader.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace {

std::u16string WidePath(const std::string& path)
{
    const QString text = QString::fromStdString(path);
    // The length counts UTF-16 units, not characters, and the copy outlives the local QString.
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

}  // namespace

std::vector<std::uint8_t> ViewerProfileCache::ReadProfileFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

const gfx::PropertyItem* ViewerProfileCache::GetStandardProfileProperty(int slot)
{
    if (slot != 0 && slot != 1)
        return nullptr;
    // Held during the file read too, so a second thread waits for the finished item. The mutex is
    // not recursive: an override of ReadProfileFile must not call back into this method.
    const std::lock_guard lock(mutex_);
    if (!read_[slot]) {
        // Set before the read, so a profile that cannot be read is not tried again; later calls
        // get the same empty item.
        read_[slot] = true;
        const char16_t* name =
            ProfileGetColourSpaceFileName(slot == 0 ? platform::kColourSpaceSrgb : platform::kColourSpaceAdobeRgb);
        if (name) {
            const QString path = QDir(QString::fromStdString(platform::ColourProfiles::ColourDirectory()))
                                     .filePath(QString::fromUtf16(name));
            slots_[slot] = {gfx::kPropertyTagIccProfile, gfx::kPropertyTypeByte, ReadProfileFile(path.toStdString())};
        }
    }
    // The pointer stays good after the lock is released, because a slot is written only during its
    // first read.
    return &slots_[slot];
}

const gfx::PropertyItem* ViewerProfileCache::GetImageProfileProperty(const gfx::Bitmap& bitmap,
                                                                     const std::string& path, int* owner,
                                                                     std::unique_ptr<gfx::PropertyItem>* own)
{
    const std::u16string wide = WidePath(path);
    std::uint32_t size = 0;
    if (ProfileGetEmbeddedSize(wide.c_str(), &size) == 0 && size > 0) {
        auto item = std::make_unique<gfx::PropertyItem>();
        item->tag = gfx::kPropertyTagIccProfile;
        item->type = gfx::kPropertyTypeByte;
        item->value.resize(size);
        // An embedded profile that has a size but cannot be read ends the search here: the Exif
        // colour space is not consulted, though the caller may still fall back to sRGB.
        if (ProfileReadEmbedded(wide.c_str(), item->value.data(), size) != 0)
            return nullptr;
        *owner = kCallerOwns;
        *own = std::move(item);
        // The pointer lives only as long as *own does.
        return own->get();
    }
    const gfx::PropertyItem* space = bitmap.FindPropertyItem(kExifColorSpaceTag);
    if (!space || space->value.size() < 2)
        return nullptr;
    // Low byte first: the bytes 01 00 give 1, and FF FF give 65535.
    const auto value = static_cast<std::uint16_t>(space->value[0] | (space->value[1] << 8));
    if (value == platform::kExifColourSpaceSrgb) {
        *owner = 0;
        return GetStandardProfileProperty(0);
    }
    if (value == platform::kExifColourSpaceUncalibrated) {
        *owner = 1;
        return GetStandardProfileProperty(1);
    }
    return nullptr;
}

void ViewerProfileCache::ReplaceProfileProperty(gfx::Bitmap& bitmap, const gfx::PropertyItem* item)
{
    // Removal comes before the item is read, so it must not point into this bitmap's own
    // properties.
    bitmap.RemovePropertyItem(gfx::kPropertyTagIccProfile);
    bitmap.RemovePropertyItem(kExifColorSpaceTag);
    if (item)
        bitmap.SetPropertyItem(*item);
}

void ViewerProfileCache::TagImageColorProfile(gfx::Bitmap& bitmap, const std::string& path)
{
    if (GetCmsConversion() == 0) {
        ReplaceProfileProperty(bitmap, nullptr);
        return;
    }
    int owner = 0;
    // Keeps an embedded profile alive until it has been set on the bitmap below.
    std::unique_ptr<gfx::PropertyItem> own;
    const gfx::PropertyItem* item = GetImageProfileProperty(bitmap, path, &owner, &own);
    if (!item && GetColorSpaceNoProfile() == platform::kColourSpaceSrgb)
        item = GetStandardProfileProperty(0);
    // A standard profile that could not be read would leave the picture
    // with no colour space at all: it keeps what it has instead.
    if (item && !item->value.empty())
        ReplaceProfileProperty(bitmap, item);
}

QImage ViewerProfileCache::LoadForScreen(const std::string& path)
{
    const std::unique_ptr<gfx::Bitmap> bitmap = gfx::Bitmap::FromFile(path);
    if (!bitmap || bitmap->DecodeFailed())
        return QImage();
    TagImageColorProfile(*bitmap, path);
    const gfx::PropertyItem* profile = bitmap->FindPropertyItem(gfx::kPropertyTagIccProfile);
    if (!profile || profile->value.empty())
        return bitmap->Image();
    const QImage converted =
        platform::ColourProfiles::Convert(bitmap->Image(), platform::ColourProfile::FromBytes(profile->value),
                                          platform::ColourProfiles::OpenMonitorProfile());
    // A failed conversion shows the decoded pixels unconverted rather than no picture.
    return converted.isNull() ? bitmap->Image() : converted;
}
