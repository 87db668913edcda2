#include "platform/gfx/DottedInversion.h"

#include "platform/RealToInt.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gfx {
namespace {

constexpr long long kDotOn = 3;
constexpr long long kPatternLength = 6;
constexpr quint32 kColourBits = 0x00FFFFFFu;

// The pixel a point lies in.
QPoint PixelOf(QPointF p)
{
    return {ClampTruncToInt(std::floor(p.x())), ClampTruncToInt(std::floor(p.y()))};
}

}  // namespace

bool DottedInversion::Supports(const QImage& image)
{
    return image.format() == QImage::Format_RGB32;
}

DottedInversion::DottedInversion(QImage& image, const std::optional<QRegion>& clip)
    : image_(image), bounds_(image.rect())
{
    // A clip of one rectangle, the common case, is a plain bounds check.
    if (clip && clip->rectCount() <= 1)
        bounds_ &= clip->boundingRect();
    else
        clip_ = clip;
}

QRect DottedInversion::Stroke(const QPainterPath& outline)
{
    touched_ = QRect();
    if (bounds_.isEmpty())
        return touched_;
    for (const QPolygonF& subpath : outline.toSubpathPolygons()) {
        step_ = 0;
        for (qsizetype i = 1; i < subpath.size(); ++i)
            Segment(PixelOf(subpath[i - 1]), PixelOf(subpath[i]));
    }
    return touched_;
}

// Steps one pixel at a time along the longer axis while the shorter one
// follows the exact line, rounded half up. Only the steps inside the bounds
// are walked, so a line running far off the image costs nothing, yet the
// pattern keeps the phase it would have had.
void DottedInversion::Segment(QPoint from, QPoint to)
{
    const long long dx = static_cast<long long>(to.x()) - from.x();
    const long long dy = static_cast<long long>(to.y()) - from.y();
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const long long steps = alongX ? std::llabs(dx) : std::llabs(dy);
    if (steps == 0)
        return;
    const long long start = alongX ? from.x() : from.y();
    const long long low = alongX ? bounds_.left() : bounds_.top();
    const long long high = alongX ? bounds_.right() : bounds_.bottom();
    const bool forward = (alongX ? dx : dy) > 0;
    const long long first = std::max(0LL, forward ? low - start : start - high);
    const long long last = std::min(steps - 1, forward ? high - start : start - low);
    for (long long k = first; k <= last; ++k) {
        if ((step_ + k) % kPatternLength >= kDotOn)
            continue;
        const auto follow = [&](long long d) {
            return static_cast<long long>(std::floor(static_cast<double>(d * k) / static_cast<double>(steps) + 0.5));
        };
        Invert(static_cast<int>(from.x() + follow(dx)), static_cast<int>(from.y() + follow(dy)));
    }
    step_ = (step_ + steps) % kPatternLength;
}

void DottedInversion::Invert(int x, int y)
{
    if (!bounds_.contains(x, y) || (clip_ && !clip_->contains(QPoint(x, y))))
        return;
    reinterpret_cast<quint32*>(image_.scanLine(y))[x] ^= kColourBits;
    touched_ |= QRect(x, y, 1, 1);
}

}  // namespace gfx
