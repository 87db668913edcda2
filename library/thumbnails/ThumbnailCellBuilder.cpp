#include "library/thumbnails/ThumbnailCellBuilder.h"

#include "common/RegistryAccess.h"
#include "common/SizeHelpers.h"
#include "platform/frames/FrameFiles.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/PictureResource.h"

#include <QPainter>

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

constexpr int kPlaceholderPictureId = 129;
// A used photo shows at 30 % brightness; its transparency stays.
constexpr float kDimmedScale = 0.3F;

int SettingOrDefault(const char* name, int fallback)
{
    std::uint32_t value = 0;
    if (!ReadRegDword(platform::RegHive::User, kRegRootPath, name, &value) || value == 0)
        return fallback;
    // A DWORD beyond int cannot be a ratio anyone meant; it cuts nothing.
    return static_cast<int>(std::min<std::uint32_t>(value, 0x7FFFFFFF));
}

bool EndsWithDnf(const std::string& path)
{
    if (path.size() < 3)
        return false;
    std::string tail = path.substr(path.size() - 3);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::toupper(c); });
    return tail == "DNF";
}

// The left or top part of a picture longer than the rule allows, `cut` times
// its shorter side.
QImage CutElongated(const QImage& picture, const ThumbnailCutRule& rule)
{
    const int w = picture.width();
    const int h = picture.height();
    const double ratio = std::min(w, h) == 0 ? 1.0 : static_cast<double>(std::max(w, h)) / std::min(w, h);
    if (!(rule.fitInRatio < ratio))
        return picture;
    // At least 1, so a rule set to nonsense still leaves a picture.
    const int cut = std::max(1, std::min(rule.cropRatio, rule.fitInRatio));
    if (w > h)
        return picture.copy(0, 0, static_cast<int>(std::min<qint64>(qint64(h) * cut, w)), h);
    return picture.copy(0, 0, w, static_cast<int>(std::min<qint64>(qint64(w) * cut, h)));
}

// Straight ARGB pixels through the matrix, each channel clamped to 0..255.
void ApplyColorMatrix(QImage* picture, const ThumbnailCellBuilder::ColorMatrix& m)
{
    for (int y = 0; y < picture->height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture->scanLine(y));
        for (int x = 0; x < picture->width(); ++x) {
            const QRgb p = row[x];
            const float in[5] = {qRed(p) / 255.0F, qGreen(p) / 255.0F, qBlue(p) / 255.0F, qAlpha(p) / 255.0F, 1.0F};
            int out[4];
            for (int c = 0; c < 4; ++c) {
                float sum = 0;
                for (int r = 0; r < 5; ++r)
                    sum += in[r] * m[r * 5 + c];
                out[c] = std::clamp(static_cast<int>(sum * 255.0F + 0.5F), 0, 255);
            }
            row[x] = qRgba(out[0], out[1], out[2], out[3]);
        }
    }
}

QImage OverWhite(const QImage& picture)
{
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

}  // namespace

ThumbnailCutRule ThumbnailCutRule::FromSettings()
{
    ThumbnailCutRule rule;
    rule.fitInRatio = SettingOrDefault("FitInRatio", kDefaultFitInRatio);
    rule.cropRatio = SettingOrDefault("CropRatio", kDefaultCropRatio);
    return rule;
}

ThumbnailSource ThumbnailSource::ForListItem(int listType, const std::string& path, int cellSize,
                                             const ThumbnailCutRule& cutRule, bool dimmed)
{
    ThumbnailSource source;
    source.path = path;
    source.cellSize = cellSize;
    source.cutRule = cutRule;
    source.dimmed = dimmed;
    source.cutElongated = listType == 3;
    if (path.empty())
        source.kind = ThumbnailSourceKind::Placeholder;
    else if (listType == 4 && EndsWithDnf(path))
        source.kind = ThumbnailSourceKind::FrameFile;
    else
        source.kind = ThumbnailSourceKind::Picture;
    return source;
}

ThumbnailCellBuilder::ColorMatrix ThumbnailCellBuilder::GetColorMatrix(bool dimmed)
{
    const float scale = dimmed ? kDimmedScale : 1.0F;
    ColorMatrix matrix{};
    matrix[0] = matrix[6] = matrix[12] = scale;
    matrix[18] = matrix[24] = 1.0F;
    return matrix;
}

QImage ThumbnailCellBuilder::Placeholder()
{
    // Decoded once; copies share its pixels, safely across threads.
    static const QImage placeholder = gfx::LoadPictureResource(kPlaceholderPictureId);
    return placeholder;
}

QImage ThumbnailCellBuilder::LoadPicture(const ThumbnailSource& source)
{
    switch (source.kind) {
    case ThumbnailSourceKind::Placeholder:
        return {};
    case ThumbnailSourceKind::FrameFile: {
        // The frame's windows show white, as on the page before a photo is in.
        const QImage frame = platform::FrameFiles::Decode(source.path, source.cellSize);
        return frame.isNull() ? frame : OverWhite(frame);
    }
    case ThumbnailSourceKind::Picture:
        break;
    }
    // Reduced decoding keeps both sides above twice the cell, so a cut part
    // and the fitted picture come out as from the full picture. A cell is
    // only drawn: the file's Exif tags are not wanted.
    const auto bitmap =
        gfx::Bitmap::FromFileReduced(source.path, source.cellSize, source.cellSize, gfx::Bitmap::kPixelsOnly);
    return bitmap->DecodeFailed() ? QImage() : bitmap->Image();
}

QImage ThumbnailCellBuilder::Build(const ThumbnailSource& source)
{
    return BuildFromPicture(source, LoadPicture(source));
}

QImage ThumbnailCellBuilder::BuildFromPicture(const ThumbnailSource& source, const QImage& picture)
{
    const int cell = source.cellSize;
    if (cell <= 0)
        return {};
    QImage drawn = picture.isNull() ? Placeholder() : picture;
    if (drawn.width() > cell || drawn.height() > cell) {
        if (source.cutElongated)
            drawn = CutElongated(drawn, source.cutRule);
        unsigned w = 0;
        unsigned h = 0;
        FitSizeInBox(static_cast<unsigned>(drawn.width()), static_cast<unsigned>(drawn.height()), cell, cell, &w, &h);
        // A hair-thin fit keeps one pixel rather than vanish.
        drawn = drawn.scaled(std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h)),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QPoint corner((cell - drawn.width()) / 2, (cell - drawn.height()) / 2);
    // Undimmed the matrix is the identity, and an opaque picture comes out
    // of the transparent canvas over white as it went in: it is drawn
    // straight onto the white, with no conversion or pass over its pixels.
    if (!source.dimmed && !drawn.hasAlphaChannel()) {
        QImage flat(cell, cell, QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(corner, drawn);
        return flat;
    }
    drawn = drawn.convertToFormat(QImage::Format_ARGB32);
    if (source.dimmed)
        ApplyColorMatrix(&drawn, GetColorMatrix(true));
    QImage canvas(cell, cell, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.drawImage(corner, drawn);
    }
    return OverWhite(canvas);
}
