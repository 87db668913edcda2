// Which files of a folder the clip-art tab lists.
#include "app/CFLDlgPaletteClipart.h"

#include "platform/gfx/SourceFileInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The signature and the IHDR chunk's length come first, then its type, width
// and height.
constexpr int kPngChunkTypeOffset = 12;
constexpr int kPngBitDepthOffset = 24;
constexpr int kPngColourTypeOffset = 25;
enum PngColourType { kPngRgb = 2, kPngPalette = 3, kPngRgba = 6 };
// Where a complete file's end marker must begin at the latest, before the
// zero padding some writers leave.
constexpr int kEndMarkerWindow = 64;

bool IsClipartExtension(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpe") || suffix == QLatin1String("jpeg") ||
           suffix == QLatin1String("png");
}

// A cut-off download passes every header test; its end marker is missing.
bool EndsWith(const QByteArray& bytes, const QByteArray& marker)
{
    qsizetype end = bytes.size();
    while (end > 0 && bytes.size() - end < kEndMarkerWindow && bytes[end - 1] == '\0')
        --end;
    return QByteArrayView(bytes).first(end).endsWith(marker);
}

// Indexed 8-bit or 8 bits per channel colour; grey, fewer palette bits and 16
// bits per channel are not clip art.
bool IsClipartPng(const QByteArray& bytes)
{
    if (bytes.size() <= kPngColourTypeOffset || bytes.mid(kPngChunkTypeOffset, 4) != "IHDR")
        return false;
    const int depth = static_cast<unsigned char>(bytes[kPngBitDepthOffset]);
    const int colourType = static_cast<unsigned char>(bytes[kPngColourTypeOffset]);
    const bool colour = colourType == kPngRgb || colourType == kPngRgba || colourType == kPngPalette;
    return colour && depth == 8 && EndsWith(bytes, QByteArray("IEND\xAE\x42\x60\x82", 8));
}

// Colour JPEG: grey (read as indexed), CMYK and YCCK are not clip art.
bool IsClipartJpeg(const QByteArray& bytes)
{
    const gfx::SourceFileInfo info = gfx::ReadSourceFileInfo(bytes);
    return info.rawFormat == gfx::RawFormat::Jpeg && info.width > 0 && info.height > 0 &&
           info.pixelFormat == gfx::PixelFormat::Rgb24 && !info.cmyk && !info.ycck &&
           EndsWith(bytes, QByteArray("\xFF\xD9"));
}

}  // namespace

bool CFLDlgPaletteClipart::IsClipartFile(const QString& path)
{
    if (!IsClipartExtension(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return IsClipartPng(bytes);
    if (bytes.startsWith("\xFF\xD8"))
        return IsClipartJpeg(bytes);
    return false;
}

bool CFLDlgPaletteClipart::ScanFolder(const QString& folder, QStringList* files)
{
    // Sorted by name, as the user sees the folder elsewhere.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    const qsizetype before = files->size();
    for (const QFileInfo& entry : entries) {
        if (IsClipartFile(entry.absoluteFilePath()))
            files->append(entry.absoluteFilePath());
    }
    return files->size() > before;
}
