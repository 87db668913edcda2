/*
 * Gathers the texts of the photo details, preferring what the record already holds and turning to
 * the original file for the rest. The record overload resolves the original's path and passes it
 * with the file block to the path overload, which fills every row through the helpers. An empty
 * path runs through all of them as the sign that no file may be read, and each helper has its own
 * answer for it.
 */
#include "library/selection/PhotoInfoValues.h"

#include "common/ColourProfileLibrary.h"
#include "common/FileFolderHelpers.h"
#include "common/NumberTexts.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/database/ImageInfoRecord.h"
#include "platform/images/ImagingLibrary.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstdint>
#include <vector>

namespace {

// Indexes into the values, in label order: a row's label is kFirstLabel plus its index, so
// kPixelSize (4) has string 171. A row moved here must move there too.
enum Row { kName, kFileDate, kFormat, kFileSize, kPixelSize, kPhotoDate, kMaker, kProfile };

const QString kMissing = QStringLiteral("-");

// The absolute path of the record's original; empty without locator.
std::string OriginalPath(const ImageInfoRecord& record, const CFLImageFileLocator* locator)
{
    if (!locator || record.originalPath.empty())
        return {};
    ImageInfoRecord original(false);
    // Only the original's path and the pending value are handed to the locator, so the record's
    // other paths play no part.
    original.originalPath = record.originalPath;
    original.pending = record.pending;
    ImageInfoRecord resolved(false);
    locator->ResolvePaths(original, &resolved);
    return resolved.originalPath;
}

QString FileName(const EXIF_SUMMARY_INFO& summary, const std::string& path)
{
    // The summary's name wins. Otherwise the part after the last slash of either kind is taken,
    // and a path without one is used whole.
    if (summary.fileName[0] != '\0')
        return QString::fromLocal8Bit(summary.fileName);
    const std::size_t slash = path.find_last_of("\\/");
    return QString::fromStdString(slash == std::string::npos ? path : path.substr(slash + 1));
}

QString FileDate(const std::string& path)
{
    const QFileInfo file(QString::fromStdString(path));
    if (path.empty() || !file.exists())
        return kMissing;
    const QDateTime written = file.lastModified();
    return written.isValid() ? FormatDateTime(written.toLocalTime()) : kMissing;
}

QString PixelSize(const EXIF_SUMMARY_INFO& summary, const std::string& path)
{
    int width = summary.width;
    int height = summary.height;
    // One missing side is enough to take both from the header, so the pair never mixes two
    // sources: 4000 x 0 is replaced entirely.
    if (width == 0 || height == 0) {
        platform::ImagingFileInfo header;
        if (path.empty() || !platform::ImagingLibrary::ReadFileInfo(path, &header))
            return {};
        width = header.width;
        height = header.height;
    }
    return QStringLiteral("%1 x %2").arg(width).arg(height);
}

QString EmbeddedProfile(const std::string& path)
{
    if (path.empty())
        return {};
    const std::u16string wide = QString::fromStdString(path).toStdU16String();
    std::uint32_t size = 0;
    // These calls return zero on success. The size only tells whether a profile is there; it does
    // not set the length of the description buffer.
    if (ProfileGetEmbeddedSize(wide.c_str(), &size) != 0 || size == 0)
        return {};
    // Filled with zeros because the conversion below reads up to the first zero; a call that wrote
    // nothing would give an empty text.
    std::vector<char16_t> description(256, u'\0');
    if (ProfileGetEmbeddedDescription(wide.c_str(), description.data(), std::uint32_t(description.size())) != 0)
        return {};
    return QString::fromUtf16(description.data());
}

}  // namespace

// Each answer starts with "None" because no profile is embedded; the brackets add only what the
// Exif value claims. An unlisted value, such as 0, adds nothing.
QString PhotoInfoValues::ColourSpaceText(bool hasExif, int colourSpace)
{
    if (!hasExif)
        return QStringLiteral("None");
    switch (colourSpace) {
    case 1: return QStringLiteral("None (sRGB)");
    case 0xFFFF: return QStringLiteral("None (Adobe RGB)");
    case 2: return QStringLiteral("None (sRGB other)");
    default: return QStringLiteral("None");
    }
}

PhotoInfoValues PhotoInfoValues::For(const ImageInfoRecord& record, const CFLImageFileLocator* locator)
{
    // Zeroed, so a text field that GetFileInfo leaves alone reads as missing.
    ImageFileInfo info{};
    record.GetFileInfo(&info);
    return For(info, OriginalPath(record, locator));
}

PhotoInfoValues PhotoInfoValues::For(const ImageFileInfo& info, const std::string& path)
{
    const EXIF_SUMMARY_INFO& summary = info.summary;
    PhotoInfoValues shown;
    std::array<QString, kCount>& v = shown.values;
    v[kName] = FileName(summary, path);
    v[kFileDate] = FileDate(path);
    v[kFormat] = summary.sizeTypeName[0] != '\0' ? QString::fromLocal8Bit(summary.sizeTypeName)
                                                  : QString::fromStdString(GetImageFormatName(path));
    v[kFileSize] = FormatFileSize(info.fileSize);
    if (v[kFileSize].isEmpty())
        v[kFileSize] = kMissing;
    v[kPixelSize] = PixelSize(summary, path);
    v[kPhotoDate] = summary.dateTimeOriginal[0] != '\0'
                        ? QString::fromStdString(FormatExifDateTime(summary.dateTimeOriginal))
                        : kMissing;
    v[kMaker] = summary.make[0] != '\0' ? QString::fromLocal8Bit(summary.make) : kMissing;
    v[kProfile] = EmbeddedProfile(path);
    // An Exif version text is taken as the sign that the photo has Exif data; without it the
    // colour space number is ignored.
    if (v[kProfile].isEmpty())
        v[kProfile] = ColourSpaceText(summary.exifVersionText[0] != '\0', summary.colorSpace);
    return shown;
}
