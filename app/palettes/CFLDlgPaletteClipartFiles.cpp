// Which files of a folder the clip-art tab lists.
#include "app/palettes/CFLDlgPaletteClipart.h"

#include "platform/gfx/SourceFileInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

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
// The longer end marker and the padding after it, at their longest.
constexpr qint64 kTailBytes = kEndMarkerWindow + 8;
// Holds a PNG's header and most JPEG headers; a JPEG whose header runs
// longer (a large EXIF block or ICC profile) is read on in doubling steps.
constexpr qint64 kFirstHeaderBytes = 64 * 1024;

bool IsClipartExtension(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpe") || suffix == QLatin1String("jpeg") ||
           suffix == QLatin1String("png");
}

// A cut-off download passes every header test; its end marker is missing.
bool EndsWith(const QByteArray& tail, const QByteArray& marker)
{
    qsizetype end = tail.size();
    while (end > 0 && tail.size() - end < kEndMarkerWindow && tail[end - 1] == '\0')
        --end;
    return QByteArrayView(tail).first(end).endsWith(marker);
}

// Only the file's last bytes: the list is filled on the GUI thread, and a
// large picture read whole would hold it up.
QByteArray ReadTail(QFile& file)
{
    return file.seek(std::max<qint64>(0, file.size() - kTailBytes)) ? file.read(kTailBytes) : QByteArray();
}

// Indexed 8-bit or 8 bits per channel colour; grey, fewer palette bits and 16
// bits per channel are not clip art.
bool IsClipartPng(const QByteArray& head, const QByteArray& tail)
{
    if (head.size() <= kPngColourTypeOffset || head.mid(kPngChunkTypeOffset, 4) != "IHDR")
        return false;
    const int depth = static_cast<unsigned char>(head[kPngBitDepthOffset]);
    const int colourType = static_cast<unsigned char>(head[kPngColourTypeOffset]);
    const bool colour = colourType == kPngRgb || colourType == kPngRgba || colourType == kPngPalette;
    return colour && depth == 8 && EndsWith(tail, QByteArray("IEND\xAE\x42\x60\x82", 8));
}

// The header up to the first scan describes the picture; a header cut off
// by the read reads as broken, so the read goes on until the header parses
// or the file ends.
gfx::SourceFileInfo ReadJpegInfo(QFile& file, QByteArray head)
{
    for (;;) {
        const gfx::SourceFileInfo info = gfx::ReadSourceFileInfo(head);
        if (info.rawFormat == gfx::RawFormat::Jpeg || !file.seek(head.size()))
            return info;
        const QByteArray more = file.read(head.size());
        if (more.isEmpty())
            return info;
        head += more;
    }
}

// Colour JPEG: grey (read as indexed), CMYK and YCCK are not clip art.
bool IsClipartJpeg(QFile& file, const QByteArray& head, const QByteArray& tail)
{
    if (!EndsWith(tail, QByteArray("\xFF\xD9")))
        return false;
    const gfx::SourceFileInfo info = ReadJpegInfo(file, head);
    return info.rawFormat == gfx::RawFormat::Jpeg && info.width > 0 && info.height > 0 &&
           info.pixelFormat == gfx::PixelFormat::Rgb24 && !info.cmyk && !info.ycck;
}

}  // namespace

bool CFLDlgPaletteClipart::IsClipartFile(const QString& path)
{
    if (!IsClipartExtension(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(kFirstHeaderBytes);
    const QByteArray tail = ReadTail(file);
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return IsClipartPng(head, tail);
    if (head.startsWith("\xFF\xD8"))
        return IsClipartJpeg(file, head, tail);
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
