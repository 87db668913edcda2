/*
 * Finds, stores and compares ICC profiles and converts pictures between them. The colour folder
 * and the monitor profile's path are process-wide settings behind one mutex, handed out as copies
 * so that no file is read under the lock. Profile files are written only where none has the name
 * yet. A conversion checks both profiles first, then builds one transform for the picture and runs
 * it over 32-bit rows.
 */
#include "platform/ColourProfiles.h"

#include "platform/files/ReplacingFile.h"
#include "platform/gfx/SourceFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <lcms2.h>

#include <atomic>
#include <mutex>
#include <utility>

namespace platform {

namespace {

// Guards both settings below. It is not recursive, so code holding it must not call the getters or
// setters that lock it.
std::mutex& SettingsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& MonitorPathSetting()
{
    static std::string path;
    return path;
}

std::string& ColourDirectorySetting()
{
    static std::string folder;
    return folder;
}

// An unreadable file looks like an empty one. ProfileFilePath compares the result only with a
// profile that is not empty, so neither can match.
QByteArray ReadWholeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteWholeFile(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    return ReplacingFile::WriteWhole(path.toStdString(), bytes.data(), bytes.size());
}

}  // namespace

std::vector<std::uint8_t> ColourProfiles::EmbeddedProfile(const std::string& imagePath)
{
    return EmbeddedProfile(gfx::SourceFile(imagePath));
}

std::vector<std::uint8_t> ColourProfiles::EmbeddedProfile(const gfx::SourceFile& source)
{
    return source.Info().iccProfile;
}

const char16_t* ColourProfiles::ColourSpaceProfileFileName(int space)
{
    switch (space) {
    case kColourSpaceSrgb:
        return u"sRGB.icc";
    case kColourSpaceAdobeRgb:
        return u"AdobeRGB1998.icc";
    case kColourSpaceAppleRgb:
        return u"AppleRGB.icc";
    default:
        return nullptr;
    }
}

std::string ColourProfiles::ColourDirectory()
{
    {
        // The string is copied while the lock is held; the inner block releases it before Qt is
        // asked for the default folder.
        const std::lock_guard lock(SettingsMutex());
        if (!ColourDirectorySetting().empty())
            return ColourDirectorySetting();
    }
    return (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/folimo/color"))
        .toStdString();
}

void ColourProfiles::SetColourDirectory(const std::string& folder)
{
    const std::lock_guard lock(SettingsMutex());
    ColourDirectorySetting() = folder;
}

bool ColourProfiles::InstallColourSpaceProfiles()
{
    const QString folder = QString::fromStdString(ColourDirectory());
    if (!QDir().mkpath(folder))
        return false;
    for (const int space : {kColourSpaceSrgb, kColourSpaceAdobeRgb, kColourSpaceAppleRgb}) {
        const QString path = folder + u'/' + QString::fromUtf16(ColourSpaceProfileFileName(space));
        // A file already there is kept without comparing its contents.
        if (QFile::exists(path))
            continue;
        // Stops at the first failure. Files written before it stay, so a later call continues with
        // those still missing.
        if (!WriteWholeFile(path, ColourProfile::ForColourSpace(space).Bytes()))
            return false;
    }
    return true;
}

std::string ColourProfiles::ProfileFilePath(const std::vector<std::uint8_t>& profile)
{
    if (profile.empty())
        return {};
    const QByteArray bytes(reinterpret_cast<const char*>(profile.data()), static_cast<qsizetype>(profile.size()));
    const std::string monitorPath = MonitorProfilePath();
    if (!monitorPath.empty() && ReadWholeFile(QString::fromStdString(monitorPath)) == bytes)
        return monitorPath;

    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/folimo/profiles");
    // The digest makes 64 hex digits, so equal profiles share one file and the name alone tells
    // whether a copy exists.
    const QString name = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    const QString path = folder + u'/' + name + QStringLiteral(".icc");
    // The folder is made and the file written only when the copy is not there yet.
    if (QFile::exists(path) || (QDir().mkpath(folder) && WriteWholeFile(path, profile)))
        return path.toStdString();
    return {};
}

void ColourProfiles::SetMonitorProfilePath(const std::string& path)
{
    const std::lock_guard lock(SettingsMutex());
    MonitorPathSetting() = path;
}

std::string ColourProfiles::MonitorProfilePath()
{
    const std::lock_guard lock(SettingsMutex());
    return MonitorPathSetting();
}

ColourProfile ColourProfiles::OpenMonitorProfile()
{
    const std::string path = MonitorProfilePath();
    if (!path.empty()) {
        ColourProfile profile = ColourProfile::FromFile(path);
        // A path that is set but cannot be opened ends in sRGB, just like no path.
        if (!profile.IsNull())
            return profile;
    }
    return ColourProfile::ForColourSpace(kColourSpaceSrgb);
}

namespace {

// The transform reads and writes pixels as blue, green, red and alpha, so both profiles must be
// RGB. A CMYK or grey profile is turned down here, before a transform is built.
bool ConvertibleProfiles(const ColourProfile& source, const ColourProfile& target)
{
    return !source.IsNull() && !target.IsNull() && cmsGetColorSpace(source.Handle()) == cmsSigRgbData
           && cmsGetColorSpace(target.Handle()) == cmsSigRgbData;
}

// Atomic, so that conversions on several threads can count together.
std::atomic<long long> transformsBuilt{0};

// Converts the ARGB32 or RGB32 image's rows where they are; the filler byte of
// RGB32 is carried as alpha, so it stays 0xFF.
bool TransformRows(QImage* pixels, const ColourProfile& source, const ColourProfile& target)
{
    ++transformsBuilt;
    cmsHTRANSFORM transform = cmsCreateTransform(source.Handle(), TYPE_BGRA_8, target.Handle(), TYPE_BGRA_8,
                                                 INTENT_PERCEPTUAL, cmsFLAGS_COPY_ALPHA);
    if (!transform)
        return false;
    for (int y = 0; y < pixels->height(); ++y) {
        // scanLine detaches pixels shared with another QImage before they are written. That keeps
        // Convert's source unchanged even when it is ARGB32 already and the format conversion only
        // shared its data.
        uchar* row = pixels->scanLine(y);
        // Source and target may be the same row because both use four bytes a pixel.
        cmsDoTransform(transform, row, row, static_cast<cmsUInt32Number>(pixels->width()));
    }
    cmsDeleteTransform(transform);
    return true;
}

}  // namespace

QImage ColourProfiles::Convert(const QImage& image, const ColourProfile& source, const ColourProfile& target)
{
    // Indexed and one-bit images are refused because the converted colours would have to be
    // squeezed back into a palette at the end.
    if (image.isNull() || image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono
        || image.format() == QImage::Format_MonoLSB || !ConvertibleProfiles(source, target))
        return {};
    // ARGB32 keeps every pixel as blue, green, red, alpha bytes in memory.
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    if (!TransformRows(&pixels, source, target))
        return {};
    return pixels.convertToFormat(image.format());
}

bool ColourProfiles::ConvertInPlace(QImage* image, const ColourProfile& source, const ColourProfile& target)
{
    if (!image)
        return false;
    // A null image has neither format, so it also goes this way: Convert gives a null image and
    // the answer is false.
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32) {
        QImage converted = Convert(*image, source, target);
        if (converted.isNull())
            return false;
        *image = std::move(converted);
        return true;
    }
    // Checked from left to right, so a transform is built only for a usable image and profiles. If
    // building it fails, no pixel has been touched.
    return !image->isNull() && ConvertibleProfiles(source, target) && TransformRows(image, source, target);
}

long long ColourProfiles::TransformsBuilt() { return transformsBuilt.load(); }

// Compares the profiles as LittleCMS saves them, so a different description or creation date
// already makes them differ. Built-in profiles carry a fixed date, so two of the same colour space
// match.
bool ColourProfiles::SameProfile(const ColourProfile& a, const ColourProfile& b)
{
    if (a.IsNull() || b.IsNull())
        return false;
    const std::vector<std::uint8_t> bytes = a.Bytes();
    // Without the empty test, two profiles that both failed to save would count as the same.
    return !bytes.empty() && bytes == b.Bytes();
}

}  // namespace platform
