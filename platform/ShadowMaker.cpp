#include "platform/ShadowMaker.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <vector>

namespace platform {

namespace {

constexpr int kOpaque = 65536;
constexpr int kMaxGradation = 100;
// Coverage is blurred in 16 bits so that six rounding passes lose less than
// one step of the final 8-bit alpha.
constexpr std::uint32_t kFullCoverage = 65535;
// Three box passes come close to a Gaussian; their half-widths add up to the
// blur radius, so the blur never reaches past the grown canvas.
constexpr int kBoxPasses = 3;

using Plane = std::vector<std::uint16_t>;

struct Canvas {
    int width = 0;
    int height = 0;
    int margin = 0;
};

std::array<int, kBoxPasses> BoxHalfWidths(int radius)
{
    std::array<int, kBoxPasses> halves{};
    for (int i = 0; i < kBoxPasses; ++i)
        halves[i] = radius / kBoxPasses + (i < radius % kBoxPasses ? 1 : 0);
    return halves;
}

// The source's alpha as 16-bit coverage, placed at the margin of the canvas.
void PlaceSilhouette(const QImage& source, const Canvas& canvas, Plane* plane)
{
    const std::size_t stride = std::size_t(canvas.width);
    if (!source.hasAlphaChannel()) {
        for (int y = 0; y < source.height(); ++y) {
            std::uint16_t* row = plane->data() + std::size_t(y + canvas.margin) * stride + canvas.margin;
            std::fill(row, row + source.width(), std::uint16_t(kFullCoverage));
        }
        return;
    }
    const QImage alpha = source.convertToFormat(QImage::Format_Alpha8);
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar* in = alpha.constScanLine(y);
        std::uint16_t* row = plane->data() + std::size_t(y + canvas.margin) * stride + canvas.margin;
        for (int x = 0; x < alpha.width(); ++x)
            row[x] = std::uint16_t(in[x] * 257u);
    }
}

std::uint16_t Mean(std::uint64_t sum, double reciprocal)
{
    return std::uint16_t(double(sum) * reciprocal + 0.5);
}

// A box of half-width `half` along each row; outside the canvas is empty.
void BlurRows(const Plane& in, Plane* out, const Canvas& canvas, int half)
{
    const int w = canvas.width;
    const double reciprocal = 1.0 / (2.0 * half + 1.0);
    for (int y = 0; y < canvas.height; ++y) {
        const std::uint16_t* src = in.data() + std::size_t(y) * std::size_t(w);
        std::uint16_t* dst = out->data() + std::size_t(y) * std::size_t(w);
        std::uint64_t sum = 0;
        for (int x = 0; x < std::min(half, w); ++x)
            sum += src[x];
        for (int x = 0; x < w; ++x) {
            if (x + half < w)
                sum += src[x + half];
            dst[x] = Mean(sum, reciprocal);
            if (x - half >= 0)
                sum -= src[x - half];
        }
    }
}

// A box of half-width `half` down each column, a whole row at a time so that
// memory is read in order.
void BlurColumns(const Plane& in, Plane* out, const Canvas& canvas, int half)
{
    const std::size_t w = std::size_t(canvas.width);
    const int h = canvas.height;
    const double reciprocal = 1.0 / (2.0 * half + 1.0);
    std::vector<std::uint64_t> sums(w, 0);
    const auto add = [&](int y) {
        const std::uint16_t* src = in.data() + std::size_t(y) * w;
        for (std::size_t x = 0; x < w; ++x)
            sums[x] += src[x];
    };
    for (int y = 0; y < std::min(half, h); ++y)
        add(y);
    for (int y = 0; y < h; ++y) {
        if (y + half < h)
            add(y + half);
        std::uint16_t* dst = out->data() + std::size_t(y) * w;
        for (std::size_t x = 0; x < w; ++x)
            dst[x] = Mean(sums[x], reciprocal);
        if (y - half >= 0) {
            const std::uint16_t* src = in.data() + std::size_t(y - half) * w;
            for (std::size_t x = 0; x < w; ++x)
                sums[x] -= src[x];
        }
    }
}

// Blurs in place; `spare` is working memory of the same size.
void Blur(Plane* plane, Plane* spare, const Canvas& canvas)
{
    for (const int half : BoxHalfWidths(canvas.margin)) {
        if (half == 0)
            continue;
        BlurRows(*plane, spare, canvas, half);
        BlurColumns(*spare, plane, canvas, half);
    }
}

QImage Colour(const Plane& plane, const Canvas& canvas, const ShadowRequest& request)
{
    QImage result(canvas.width, canvas.height, QImage::Format_ARGB32);
    if (result.isNull())
        return {};
    // alpha = coverage / 65535 x 255 x (65536 - transparency) / 65536, which
    // for unblurred coverage (alpha x 257) is alpha x (65536 - transparency) / 65536.
    const std::uint64_t opacity = std::uint64_t(kOpaque - request.transparency);
    const std::uint64_t scale = std::uint64_t(kFullCoverage) * kOpaque;
    std::vector<std::uint8_t> alphaOf(kFullCoverage + 1);
    for (std::uint64_t c = 0; c <= kFullCoverage; ++c)
        alphaOf[c] = std::uint8_t((c * 255 * opacity + scale / 2) / scale);
    const QRgb colour = qRgb(request.red, request.green, request.blue) & RGB_MASK;
    for (int y = 0; y < canvas.height; ++y) {
        const std::uint16_t* src = plane.data() + std::size_t(y) * std::size_t(canvas.width);
        auto* dst = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < canvas.width; ++x)
            dst[x] = colour | (QRgb(alphaOf[src[x]]) << 24);
    }
    return result;
}

}  // namespace

QImage ShadowMaker::Make(const QImage& source, const ShadowRequest& request)
{
    if (source.isNull() || request.transparency < 0 || request.transparency > kOpaque || request.gradation < 0
        || request.gradation > kMaxGradation)
        return {};
    const std::int64_t shorter = std::min(source.width(), source.height());
    const std::int64_t radius = std::int64_t(request.gradation) * shorter / 1000;
    const std::int64_t width = source.width() + 2 * radius;
    const std::int64_t height = source.height() + 2 * radius;
    if (width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max())
        return {};
    const Canvas canvas{int(width), int(height), int(radius)};
    const std::size_t area = std::size_t(width) * std::size_t(height);
    Plane plane(area, 0);
    PlaceSilhouette(source, canvas, &plane);
    if (canvas.margin > 0) {
        Plane spare(area);
        Blur(&plane, &spare, canvas);
    }
    return Colour(plane, canvas, request);
}

}  // namespace platform
