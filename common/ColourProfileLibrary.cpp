/*
 * Reads embedded profiles, converts packed DIBs between profiles and writes tagged pictures for
 * callers that use wide paths. The reading functions fetch the profile from the image file afresh
 * on each call and copy out its size, bytes, description or file path. Both conversions go through
 * ConvertDib, which turns the DIB into a QImage, converts it and packs it again at the same depth.
 * The JPEG and TIFF writers start from a packed DIB or a QImage and meet in WriteImage, which
 * fetches the profile before it opens the replacing file. Failures come back as codes or NULL, and
 * no state is kept between calls.
 */
#include "common/ColourProfileLibrary.h"

#include "common/DibConversion.h"
#include "common/StdStringConversion.h"
#include "platform/ColourProfiles.h"
#include "platform/images/ImageFileWriters.h"
#include "platform/files/ReplacingFile.h"

#include <algorithm>
#include <string>
#include <vector>

using platform::ColourProfile;
using platform::ColourProfiles;
using platform::MovableMemory;

namespace {

// NULL gives an empty string, so callers need only one emptiness test for a missing path.
std::string NarrowPath(const char16_t* path)
{
    std::string narrow;
    if (path)
        ToNarrowString(&narrow, path);
    return narrow;
}

std::vector<std::uint8_t> EmbeddedProfile(const char16_t* imagePath)
{
    const std::string path = NarrowPath(imagePath);
    // A missing path gives an empty profile, the same result the callers already test for.
    return path.empty() ? std::vector<std::uint8_t>{} : ColourProfiles::EmbeddedProfile(path);
}

int CopyText(const std::u16string& text, char16_t* buffer, std::uint32_t size)
{
    if (!buffer || size == 0)
        return kProfileBadArgument;
    // One unit is kept for the NUL: with size 4, "sRGB" is stored as "sRG". Size 0 has to be
    // refused first, because size - 1 would wrap to the largest unsigned value.
    const std::size_t length = std::min<std::size_t>(text.size(), size - 1);
    std::copy_n(text.begin(), length, buffer);
    buffer[length] = u'\0';
    return 0;
}

PackedDib ConvertDib(const DibInfoHeader* dib, std::size_t dibBytes, const char16_t* sourceProfilePath,
                     const ColourProfile& target)
{
    // The size test must precede the read of biBitCount. Palette and 16-bit DIBs are refused
    // because ImageToDib packs only 24 or 32 bits, and the result has to keep the source's depth.
    if (!dib || dibBytes < sizeof(DibInfoHeader) || (dib->biBitCount != 24 && dib->biBitCount != 32))
        return nullptr;
    const QImage image = DibToImage(dib, dibBytes);
    const std::string sourcePath = NarrowPath(sourceProfilePath);
    if (image.isNull() || sourcePath.empty())
        return nullptr;
    // The result needs no test of its own: ImageToDib answers NULL for a null image.
    const QImage converted = ColourProfiles::Convert(image, ColourProfile::FromFile(sourcePath), target);
    return ImageToDib(converted, dib->biBitCount);
}

// The picture with the colour space's profile (none for 0) through a
// replacing file, so an old file goes only for a whole new one.
template <typename Writer>
int WriteImage(const std::string& target, int space, const QImage& image, Writer write)
{
    std::vector<std::uint8_t> profile;
    // Looked up before the ReplacingFile is constructed, so a space without a profile fails before
    // any writing begins.
    if (const int found = ProfileBytesForWriting(space, &profile); found != 0)
        return found;
    if (image.isNull())
        return kProfileWriteNoMemory;
    platform::ReplacingFile file(target);
    // Commit runs only after the writer has succeeded; a failed write skips it and ends in the
    // same code as a failed commit.
    return write(file.WritePath(), image, profile) && file.Commit() ? 0 : kProfileWriteFailed;
}

template <typename Writer>
int WriteDib(const char16_t* path, int space, PackedDib dib, Writer write)
{
    const std::string target = NarrowPath(path);
    if (target.empty() || !dib)
        return kProfileBadArgument;
    // Tested before the block is locked, so a space without a profile is reported ahead of a
    // malformed DIB.
    if (space != platform::kColourSpaceNone && ColourProfile::ForColourSpace(space).IsNull())
        return kProfileWriteNotInstalled;
    const std::size_t size = MovableMemory::Size(dib);
    const auto* header = static_cast<const DibInfoHeader*>(MovableMemory::Lock(dib));
    if (!header)
        return kProfileBadArgument;
    // GetDibTotalBytes reads the whole header, so a block too small to hold one becomes -1 without
    // being looked at.
    const std::int64_t needed = size < sizeof(DibInfoHeader) ? -1 : GetDibTotalBytes(header);
    // Kept apart from the null test of the image: a bad header ends in kProfileBadArgument, while
    // a good one whose image could not be made reaches WriteImage as a null image and ends in
    // kProfileWriteNoMemory.
    const bool valid = needed >= 0 && static_cast<std::uint64_t>(needed) <= size;
    QImage image = valid ? DibToImage(header, size) : QImage();
    // DibToImage does not carry the resolution over. It is copied only when both axes are
    // positive; otherwise the image keeps QImage's own default.
    if (!image.isNull() && header->biXPelsPerMeter > 0 && header->biYPelsPerMeter > 0) {
        image.setDotsPerMeterX(header->biXPelsPerMeter);
        image.setDotsPerMeterY(header->biYPelsPerMeter);
    }
    // The image holds its own copy of the pixels, so the block can be released before the slow
    // file work. `header` must not be used after this.
    MovableMemory::Unlock(dib);
    if (!valid)
        return kProfileBadArgument;
    return WriteImage(target, space, image, write);
}

// Only the path is checked here; WriteImage deals with the space and a null image.
template <typename Writer>
int WriteImageFile(const char16_t* path, int space, const QImage& image, Writer write)
{
    const std::string target = NarrowPath(path);
    if (target.empty())
        return kProfileBadArgument;
    return WriteImage(target, space, image, write);
}

// Takes the quality last, so that the callers' lambdas can bind it and leave the three-argument
// form WriteImage calls.
bool JpegWriter(const std::string& target, const QImage& image, const std::vector<std::uint8_t>& profile, int quality)
{
    return platform::WriteJpegFile(target, image, quality, profile);
}

bool TiffWriter(const std::string& target, const QImage& image, const std::vector<std::uint8_t>& profile)
{
    return platform::WriteTiffFile(target, image, profile);
}

}  // namespace

int ProfileGetEmbeddedSize(const char16_t* imagePath, std::uint32_t* size)
{
    if (!size)
        return kProfileBadArgument;
    *size = 0;
    // The size is already 0 at this point, so a NULL path still leaves the caller a defined value.
    if (!imagePath)
        return kProfileBadArgument;
    *size = static_cast<std::uint32_t>(EmbeddedProfile(imagePath).size());
    return 0;
}

int ProfileReadEmbedded(const char16_t* imagePath, std::uint8_t* buffer, std::uint32_t size)
{
    // The file is read again instead of reusing what ProfileGetEmbeddedSize saw, so a profile
    // whose size changed between the two calls is refused by the exact comparison below.
    const std::vector<std::uint8_t> profile = EmbeddedProfile(imagePath);
    if (!buffer || profile.empty() || profile.size() != size)
        return kProfileBadArgument;
    std::copy(profile.begin(), profile.end(), buffer);
    return 0;
}

int ProfileGetEmbeddedDescription(const char16_t* imagePath, char16_t* buffer, std::uint32_t size)
{
    const ColourProfile profile = ColourProfile::FromBytes(EmbeddedProfile(imagePath));
    if (profile.IsNull())
        return kProfileBadArgument;
    return CopyText(profile.Description(), buffer, size);
}

int ProfileGetEmbeddedPath(const char16_t* imagePath, char16_t* buffer, std::uint32_t size, std::uint32_t* token)
{
    // Cleared before anything can fail; a caller without interest in the token may pass NULL.
    if (token)
        *token = 0;
    const std::string file = ColourProfiles::ProfileFilePath(EmbeddedProfile(imagePath));
    if (file.empty())
        return kProfileBadArgument;
    std::u16string wide;
    ToWideString(&wide, file);
    // A description may be cut, but a cut path would name another file. A path of 10 units needs a
    // size of at least 11 for its NUL; size 0 is refused here too.
    if (wide.size() >= size)
        return kProfileBadArgument;
    return CopyText(wide, buffer, size);
}

const char16_t* ProfileGetColourSpaceFileName(int space)
{
    return ColourProfiles::ColourSpaceProfileFileName(space);
}

ColourProfile ProfileOpenColourSpace(int space)
{
    return ColourProfile::ForColourSpace(space);
}

PackedDib ProfileConvertDib(const DibInfoHeader* dib, std::size_t dibBytes, const char16_t* sourceProfilePath,
                            const ColourProfile& target, std::uint32_t, int space)
{
    // This is the only use of the space: the target profile comes from the caller, and the token
    // is ignored.
    if (space == platform::kColourSpaceNone)
        return nullptr;
    return ConvertDib(dib, dibBytes, sourceProfilePath, target);
}

PackedDib ProfileConvertDibForMonitor(const DibInfoHeader* dib, std::size_t dibBytes,
                                      const char16_t* sourceProfilePath, const ColourProfile& monitor,
                                      std::uint32_t)
{
    return ConvertDib(dib, dibBytes, sourceProfilePath, monitor);
}

int ProfileBytesForWriting(int space, std::vector<std::uint8_t>* bytes)
{
    // Cleared first, so a reused vector does not carry an earlier profile into an untagged file.
    bytes->clear();
    if (space == platform::kColourSpaceNone)
        return 0;
    *bytes = ColourProfile::ForColourSpace(space).Bytes();
    return bytes->empty() ? kProfileWriteNotInstalled : 0;
}

// Checks path, profile and picture in the same order as WriteImageFile, so both give the same code
// for the same input.
int ProfileWriteInputs(const char16_t* path, int space, const QImage& picture, std::string* target,
                       std::vector<std::uint8_t>* profile)
{
    target->clear();
    if (path)
        ToNarrowString(target, path);
    if (target->empty())
        return kProfileBadArgument;
    if (const int found = ProfileBytesForWriting(space, profile); found != 0)
        return found;
    return picture.isNull() ? kProfileWriteNoMemory : 0;
}

int ProfileWriteJpeg(const char16_t* path, int space, PackedDib dib, int quality)
{
    return WriteDib(path, space, dib, [quality](const std::string& target, const QImage& image,
                                                const std::vector<std::uint8_t>& profile) {
        return JpegWriter(target, image, profile, quality);
    });
}

// The unnamed last parameter has no effect, as TiffWriter takes no quality.
int ProfileWriteTiff(const char16_t* path, int space, PackedDib dib, int)
{
    return WriteDib(path, space, dib, TiffWriter);
}

int ProfileWriteImageJpeg(const char16_t* path, int space, const QImage& image, int quality)
{
    return WriteImageFile(path, space, image, [quality](const std::string& target, const QImage& picture,
                                                        const std::vector<std::uint8_t>& profile) {
        return JpegWriter(target, picture, profile, quality);
    });
}

int ProfileWriteImageTiff(const char16_t* path, int space, const QImage& image)
{
    return WriteImageFile(path, space, image, TiffWriter);
}
