/*
 * Loads PNG frame pictures, finds the photo windows in them and writes them back. Decode,
 * DecodeForRect and Windows all load through ReadPicture, which checks the size in the header
 * before it decodes and answers a null image on failure. WindowsOf then takes the windows from the
 * embedded text or, failing that, from the transparent pixels. Write goes the other way: it checks
 * its input, stores the window text in the image and finishes with a commit of the replacing file.
 * No state is kept between calls.
 */
#include "platform/frames/FrameFiles.h"

#include "platform/Units.h"
#include "platform/frames/FrameWindowText.h"
#include "platform/MulDiv.h"
#include "platform/PlatformLog.h"
#include "platform/images/PngResolution.h"
#include "platform/RealToInt.h"
#include "platform/files/ReplacingFile.h"
#include "platform/frames/TransparentWindowFinder.h"

#include <QImageReader>
#include <QImageWriter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

const char* const kFormat = "png";
const char* const kWindowsKey = "FLWindows";
// Far above any frame's artwork, far below what would exhaust memory.
constexpr std::int64_t kMaxPixels = 100'000'000;
constexpr double kFrameDpiWhenUnknown = 72;
constexpr std::int64_t kPlacedDpi = 72;

// The single sides are tested first, so the product is formed only when both are at most 100
// million and cannot overflow 64 bits. The limit itself passes: 20000 x 5000 is accepted, 20000 x
// 5001 is not.
bool TooManyPixels(std::int64_t width, std::int64_t height)
{
    return width > kMaxPixels || height > kMaxPixels || width * height > kMaxPixels;
}

QImage ReadPicture(const std::string& path)
{
    QImageReader reader(QString::fromStdString(path), kFormat);
    const QSize size = reader.size();
    if (size.isEmpty()) {
        qCWarning(lcPlatform) << "frame file" << reader.fileName() << "is no picture:" << reader.errorString();
        return {};
    }
    if (TooManyPixels(size.width(), size.height())) {
        qCWarning(lcPlatform) << "frame file" << reader.fileName() << "claims" << size << "pixels; refused";
        return {};
    }
    QImage picture;
    // The decoded size must equal the header's, since only the header's size went through the
    // pixel limit.
    if (!reader.read(&picture) || picture.size() != size) {
        qCWarning(lcPlatform) << "frame file" << reader.fileName() << "cannot be read:" << reader.errorString();
        return {};
    }
    return picture.convertToFormat(QImage::Format_ARGB32);
}

// Needs the picture as it was read, before any scaling: smoothing blends the edges of the
// transparent regions. The windows are fractions, so they hold for a scaled copy too.
std::vector<FrameWindow> WindowsOf(const QImage& picture)
{
    const QString listed = picture.text(QString::fromLatin1(kWindowsKey));
    if (!listed.isEmpty()) {
        const std::optional<std::vector<FrameWindow>> windows = FrameWindowText::Parse(listed.toStdString());
        // A text of nothing but blank lines parses to an empty list, which is treated like a
        // broken one.
        if (windows && !windows->empty())
            return *windows;
        qCWarning(lcPlatform) << "frame file's window list is not sound; looking for transparent regions";
    }
    return TransparentWindowFinder::Find(picture);
}

// Scales with alpha premultiplied, so that the colour of transparent pixels
// does not bleed into the edges of the windows.
QImage Scaled(const QImage& picture, int width, int height)
{
    // An unchanged size skips the trip through premultiplied alpha, which would round the colours
    // of partly transparent pixels.
    if (picture.width() == width && picture.height() == height)
        return picture;
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// Fraction 0 gives `from` and 1 gives `to`, in either direction: 0.25 between 1000 and 200 is 1000
// + 0.25 * -800 = 800. The subtraction is done in double because the difference of two int32
// values may not fit an int32.
std::int32_t Mapped(double fraction, std::int32_t from, std::int32_t to)
{
    return ClampTruncToInt(std::round(from + fraction * (double(to) - double(from))));
}

void PutLittleEndian(std::uint8_t* at, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(bits >> (8 * i));
}

// One record for each window, in list order. Bytes 0-31 stay zero, and the four edges from byte 36
// end exactly at the record's 52 bytes. For a flipped target the left edge is written larger than
// the right; nothing reorders them.
std::vector<std::uint8_t> WindowRecords(const std::vector<FrameWindow>& windows, const FlRect& target)
{
    constexpr std::size_t kAngleAt = 32;
    constexpr std::size_t kEdgesAt = 36;
    std::vector<std::uint8_t> records(windows.size() * kFrameWindowRecordBytes, 0);
    std::uint8_t* record = records.data();
    for (const FrameWindow& w : windows) {
        PutLittleEndian(record + kAngleAt, w.angle);
        PutLittleEndian(record + kEdgesAt, Mapped(w.left, target.left, target.right));
        PutLittleEndian(record + kEdgesAt + 4, Mapped(w.top, target.top, target.bottom));
        PutLittleEndian(record + kEdgesAt + 8, Mapped(w.right, target.left, target.right));
        PutLittleEndian(record + kEdgesAt + 12, Mapped(w.bottom, target.top, target.bottom));
        record += kFrameWindowRecordBytes;
    }
    return records;
}

}  // namespace

QImage FrameFiles::Decode(const std::string& path, int longerSide)
{
    const QImage picture = ReadPicture(path);
    if (picture.isNull() || longerSide <= 0)
        return picture;
    const bool wide = picture.width() >= picture.height();
    // The shorter side follows in proportion: 3000 x 2000 with a longer side of 600 gives 2000 *
    // 600 / 3000 = 400. A square picture counts as wide.
    const double shorter = double(wide ? picture.height() : picture.width()) * longerSide
                           / (wide ? picture.width() : picture.height());
    // A very thin picture would round to nothing: 5000 x 2 at 100 pixels gives 0.04, which is
    // raised to 1.
    const int otherSide = std::max(1, ClampTruncToInt(std::round(shorter)));
    const int width = wide ? longerSide : otherSide;
    const int height = wide ? otherSide : longerSide;
    // ReadPicture limited only the file's own size; a large `longerSide` can still ask for too
    // many pixels.
    if (TooManyPixels(width, height)) {
        qCWarning(lcPlatform) << "frame picture of" << width << "x" << height << "pixels refused";
        return {};
    }
    return Scaled(picture, width, height);
}

std::optional<PlacedFrame> FrameFiles::DecodeForRect(const std::string& path, const FlRect& target)
{
    // Widened before subtracting, so that edges far apart do not overflow. The absolute value
    // drops a flip from the pixel size only; WindowRecords works from the signed edges.
    const std::int64_t spanX = std::abs(std::int64_t(target.right) - target.left);
    const std::int64_t spanY = std::abs(std::int64_t(target.bottom) - target.top);
    if (spanX == 0 || spanY == 0)
        return std::nullopt;
    // A span of 25400 units (254 mm) gives 25400 * 72 / 2540 = 720 pixels.
    const std::int64_t width = std::max<std::int64_t>(1, MulDiv(spanX, kPlacedDpi, kPageUnitsPerInch));
    const std::int64_t height = std::max<std::int64_t>(1, MulDiv(spanY, kPlacedDpi, kPageUnitsPerInch));
    // Checked before the file is opened. It also guarantees that both sides fit the int casts
    // below.
    if (TooManyPixels(width, height)) {
        qCWarning(lcPlatform) << "frame picture of" << width << "x" << height << "pixels refused";
        return std::nullopt;
    }
    const QImage picture = ReadPicture(path);
    if (picture.isNull())
        return std::nullopt;
    const std::vector<FrameWindow> windows = WindowsOf(picture);
    PlacedFrame placed;
    placed.picture = Scaled(picture, int(width), int(height));
    placed.windowRecords = WindowRecords(windows, target);
    placed.windowCount = int(windows.size());
    return placed;
}

std::optional<FrameFileInfo> FrameFiles::Info(const std::string& path)
{
    QImageReader reader(QString::fromStdString(path), kFormat);
    const QSize size = reader.size();
    if (size.isEmpty())
        return std::nullopt;
    FrameFileInfo info{size.width(), size.height(), kFrameDpiWhenUnknown, kFrameDpiWhenUnknown};
    // A missing resolution is no failure; the 72 dpi set above then stands.
    if (const std::optional<Resolution> resolution = PngResolution::Read(path)) {
        info.dpiX = resolution->dpiX;
        info.dpiY = resolution->dpiY;
    }
    return info;
}

// No value means that the file could not be read; an empty list means that it was read but no
// window was found.
std::optional<std::vector<FrameWindow>> FrameFiles::Windows(const std::string& path)
{
    const QImage picture = ReadPicture(path);
    if (picture.isNull())
        return std::nullopt;
    return WindowsOf(picture);
}

bool FrameFiles::Write(const std::string& path, const QImage& picture, double dpi,
                       const std::vector<FrameWindow>& windows)
{
    // PNG resolutions are whole dots per metre: 72 dpi is 72 / 0.0254 = 2834.6, stored as 2835.
    int dotsPerMetre = 0;
    // Every argument is checked before the replacing file is set up. One unsound window refuses
    // the whole write, because Parse would later reject the whole list for it.
    if (picture.isNull() || !TryTruncToInt(std::round(dpi / kMetresPerInch), &dotsPerMetre) || dotsPerMetre <= 0
        || !std::all_of(windows.begin(), windows.end(), FrameWindowText::IsSound))
        return false;
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    if (!windows.empty())
        image.setText(QString::fromLatin1(kWindowsKey), QString::fromStdString(FrameWindowText::Format(windows)));
    ReplacingFile file(path);
    if (file.WritePath().empty())
        return false;
    // The picture goes to WritePath, not to `path`; a failed write returns without reaching
    // Commit.
    QImageWriter writer(QString::fromStdString(file.WritePath()), kFormat);
    if (!writer.write(image)) {
        qCWarning(lcPlatform) << "frame file" << QString::fromStdString(path)
                              << "cannot be written:" << writer.errorString();
        return false;
    }
    return file.Commit();
}

}  // namespace platform
