#include "platform/ShadowMaker.h"

#include "platform/MulDiv.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

namespace platform {

namespace {

constexpr int kFullOpacity = 65536;
constexpr int kMaxGradation = 100;
// Coverage is blurred in 16 bits so that six rounding passes lose less than
// one step of the final 8-bit alpha.
constexpr std::uint32_t kFullCoverage = 65535;
// Three box passes come close to a Gaussian; their half-widths add up to the
// blur radius, so the blur never reaches past the grown canvas.
constexpr int kBoxPasses = 3;
// Box sums then fit 32 bits. A picture with a blur radius beyond this has a
// shorter side of a million pixels and could not be held anyway.
constexpr std::int64_t kMaxRadius = kBoxPasses * 32767;

// The blur works in the result's own memory: each row's 16-bit coverage sits
// in the first half of the row's 32-bit pixels until it is coloured. A shadow
// thus needs no more memory than its picture.
class Coverage {
public:
    Coverage(QImage* canvas, int margin)
        : bits_(canvas->bits())
        , stride_(std::size_t(canvas->bytesPerLine()))
        , width_(canvas->width())
        , height_(canvas->height())
        , margin_(margin)
    {
    }
    std::uint16_t* Row(int y) const { return reinterpret_cast<std::uint16_t*>(bits_ + std::size_t(y) * stride_); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Margin() const { return margin_; }

private:
    uchar* bits_;
    std::size_t stride_;
    int width_;
    int height_;
    int margin_;
};

std::array<int, kBoxPasses> BoxHalfWidths(int radius)
{
    std::array<int, kBoxPasses> halves{};
    for (int i = 0; i < kBoxPasses; ++i)
        halves[i] = radius / kBoxPasses + (i < radius % kBoxPasses ? 1 : 0);
    return halves;
}

// The source's alpha as 16-bit coverage, placed at the margin of the canvas.
void PlaceSilhouette(const QImage& source, const Coverage& coverage)
{
    for (int y = 0; y < coverage.Height(); ++y)
        std::fill_n(coverage.Row(y), coverage.Width(), std::uint16_t(0));
    const int m = coverage.Margin();
    if (!source.hasAlphaChannel()) {
        for (int y = 0; y < source.height(); ++y)
            std::fill_n(coverage.Row(y + m) + m, source.width(), std::uint16_t(kFullCoverage));
        return;
    }
    const bool argb32
        = source.format() == QImage::Format_ARGB32 || source.format() == QImage::Format_ARGB32_Premultiplied;
    // Other formats are converted whole; the common 32-bit ones are read as
    // they are, without a copy of the picture.
    const QImage alpha = argb32 ? QImage() : source.convertToFormat(QImage::Format_Alpha8);
    for (int y = 0; y < source.height(); ++y) {
        std::uint16_t* row = coverage.Row(y + m) + m;
        if (argb32) {
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            for (int x = 0; x < source.width(); ++x)
                row[x] = std::uint16_t(qAlpha(in[x]) * 257u);
        } else {
            const uchar* in = alpha.constScanLine(y);
            for (int x = 0; x < source.width(); ++x)
                row[x] = std::uint16_t(in[x] * 257u);
        }
    }
}

// The mean of a box's sum, by a fixed-point reciprocal rather than a
// division per pixel.
class BoxMean {
public:
    explicit BoxMean(int half)
        : reciprocal_((std::uint64_t(1) << 32) / std::uint64_t(2 * half + 1))
    {
    }
    std::uint16_t operator()(std::uint32_t sum) const
    {
        return std::uint16_t((sum * reciprocal_ + (std::uint64_t(1) << 31)) >> 32);
    }

private:
    std::uint64_t reciprocal_;
};

// A box of half-width `half` along each row, in place; outside the canvas
// is empty.
void BlurRows(const Coverage& coverage, int half)
{
    const std::size_t w = std::size_t(coverage.Width());
    const std::size_t span = 2 * std::size_t(half) + 1;
    const BoxMean mean(half);
    // The row between `half` + 1 empty pixels on either side, so that the
    // running sum needs no tests at the ends.
    std::vector<std::uint16_t> padded(w + span + 1, 0);
    for (int y = 0; y < coverage.Height(); ++y) {
        std::uint16_t* row = coverage.Row(y);
        std::copy(row, row + w, padded.begin() + half + 1);
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < span; ++i)
            sum += padded[i];
        for (std::size_t x = 0; x < w; ++x) {
            sum += padded[x + span];
            sum -= padded[x];
            row[x] = mean(sum);
        }
    }
}

// A box of half-width `half` down each column, in place, a whole row at a
// time so that memory is read in order. The rows still to leave the box are
// kept unblurred in a ring of `half` + 1 rows.
void BlurColumns(const Coverage& coverage, int half)
{
    const std::size_t w = std::size_t(coverage.Width());
    const int h = coverage.Height();
    const BoxMean mean(half);
    const std::size_t ringRows = std::size_t(half) + 1;
    std::vector<std::uint16_t> ring(ringRows * w, 0);
    const std::vector<std::uint16_t> empty(w, 0);
    std::vector<std::uint32_t> sums(w, 0);
    for (int y = 0; y < std::min(half, h); ++y) {
        const std::uint16_t* src = coverage.Row(y);
        for (std::size_t x = 0; x < w; ++x)
            sums[x] += src[x];
    }
    for (int y = 0; y < h; ++y) {
        const std::uint16_t* entering = y + half < h ? coverage.Row(y + half) : empty.data();
        // Row y - half - 1 left its copy in the slot that row y takes now.
        std::uint16_t* slot = ring.data() + (std::size_t(y) % ringRows) * w;
        std::uint16_t* row = coverage.Row(y);
        for (std::size_t x = 0; x < w; ++x) {
            sums[x] += entering[x];
            sums[x] -= slot[x];
            slot[x] = row[x];
            row[x] = mean(sums[x]);
        }
    }
}

void Blur(const Coverage& coverage)
{
    for (const int half : BoxHalfWidths(coverage.Margin())) {
        if (half == 0)
            continue;
        BlurRows(coverage, half);
        BlurColumns(coverage, half);
    }
}

// Turns each row's coverage into pixels of the shadow colour.
void Colour(const Coverage& coverage, const ShadowRequest& request)
{
    // alpha = coverage / 65535 x 255 x (65536 - transparency) / 65536, which
    // for unblurred coverage (alpha x 257) is alpha x (65536 - transparency) / 65536.
    const std::uint64_t opacity = std::uint64_t(kFullOpacity - request.transparency);
    const std::uint64_t scale = std::uint64_t(kFullCoverage) * kFullOpacity;
    std::vector<QRgb> pixelOf(kFullCoverage + 1);
    const QRgb colour = qRgb(request.red, request.green, request.blue) & RGB_MASK;
    for (std::uint64_t c = 0; c <= kFullCoverage; ++c)
        pixelOf[c] = colour | (QRgb((c * 255 * opacity + scale / 2) / scale) << 24);
    // The coverage is copied out first, as the pixels take its place.
    std::vector<std::uint16_t> row(std::size_t(coverage.Width()));
    for (int y = 0; y < coverage.Height(); ++y) {
        std::memcpy(row.data(), coverage.Row(y), row.size() * sizeof(std::uint16_t));
        auto* pixels = reinterpret_cast<QRgb*>(coverage.Row(y));
        for (std::size_t x = 0; x < row.size(); ++x)
            pixels[x] = pixelOf[row[x]];
    }
}

}  // namespace

QImage ShadowMaker::Make(const QImage& source, const ShadowRequest& request)
{
    if (source.isNull() || request.transparency < 0 || request.transparency > kFullOpacity || request.gradation < 0
        || request.gradation > kMaxGradation)
        return {};
    const std::int64_t shorter = std::min(source.width(), source.height());
    const std::int64_t radius = std::int64_t(request.gradation) * shorter / 1000;
    if (radius > kMaxRadius)
        return {};
    const std::int64_t width = source.width() + 2 * radius;
    const std::int64_t height = source.height() + 2 * radius;
    if (width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max())
        return {};
    QImage result(int(width), int(height), QImage::Format_ARGB32);
    if (result.isNull())
        return {};
    const Coverage coverage(&result, int(radius));
    PlaceSilhouette(source, coverage);
    if (coverage.Margin() > 0)
        Blur(coverage);
    Colour(coverage, request);
    return result;
}

namespace {

int Strongest(FlColorRef colour)
{
    return std::max({FlColorRefRed(colour), FlColorRefGreen(colour), FlColorRefBlue(colour)});
}

std::uint8_t Scaled(std::uint8_t channel, int value, int strongest)
{
    return std::uint8_t(MulDiv(channel, value, strongest));
}

}  // namespace

int ShadowMaker::GetColorBrightness(FlColorRef colour)
{
    return int(MulDiv(Strongest(colour), kFullBrightness, 255));
}

FlColorRef ShadowMaker::ChangeColorBrightness(FlColorRef colour, int brightness)
{
    const int value = int(MulDiv(std::clamp(brightness, 0, kFullBrightness), 255, kFullBrightness));
    const int strongest = Strongest(colour);
    if (strongest == 0)
        return MakeFlColorRef(std::uint8_t(value), std::uint8_t(value), std::uint8_t(value));
    // Scaling every channel alike keeps their ratios, and so hue and
    // saturation.
    return MakeFlColorRef(Scaled(FlColorRefRed(colour), value, strongest),
                          Scaled(FlColorRefGreen(colour), value, strongest),
                          Scaled(FlColorRefBlue(colour), value, strongest));
}

}  // namespace platform
