#include "platform/gfx/DottedInversion.h"

#include "platform/RealToInt.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace gfx {
namespace {

constexpr long long kDotOn = 3;
constexpr long long kPatternLength = 6;
constexpr quint32 kColourBits = 0x00FFFFFFu;
constexpr long long kExactSteps = 1LL << 30;

// a / b rounded down; b is positive.
long long FloorDiv(long long a, long long b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The offset along the shorter axis at each step of a line: d·k/steps
// rounded half up, kept as a quotient and remainder so that a step costs an
// addition. Lines too long for that in 64 bits are worked out afresh each
// step.
class MinorAxisWalk {
public:
    MinorAxisWalk(long long d, long long steps, long long k) : d_(d), steps_(steps), k_(k)
    {
        if (exact_) {
            const long long numerator = 2 * d * k + steps;
            quotient_ = FloorDiv(numerator, 2 * steps);
            remainder_ = numerator - quotient_ * 2 * steps;
        } else {
            Recompute();
        }
    }

    long long Offset() const { return quotient_; }

    void Next()
    {
        ++k_;
        if (!exact_) {
            Recompute();
            return;
        }
        remainder_ += 2 * d_;
        if (remainder_ >= 2 * steps_) {
            remainder_ -= 2 * steps_;
            ++quotient_;
        } else if (remainder_ < 0) {
            remainder_ += 2 * steps_;
            --quotient_;
        }
    }

private:
    void Recompute()
    {
        quotient_ = static_cast<long long>(
            std::floor(static_cast<double>(d_) * static_cast<double>(k_) / static_cast<double>(steps_) + 0.5));
    }

    long long d_;
    long long steps_;
    long long k_;
    bool exact_ = steps_ < kExactSteps;
    long long quotient_ = 0;
    long long remainder_ = 0;
};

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
    : bits_(image.bits()), bytesPerLine_(image.bytesPerLine()), bounds_(image.rect())
{
    // A clip of one rectangle, the common case, is a plain bounds check.
    if (clip && clip->rectCount() <= 1)
        bounds_ &= clip->boundingRect();
    else
        clip_ = clip;
}

QRect DottedInversion::Stroke(const QPainterPath& outline)
{
    touchedLeft_ = touchedTop_ = std::numeric_limits<int>::max();
    touchedRight_ = touchedBottom_ = std::numeric_limits<int>::min();
    if (bounds_.isEmpty())
        return {};
    for (const QPolygonF& subpath : outline.toSubpathPolygons()) {
        step_ = 0;
        for (qsizetype i = 1; i < subpath.size(); ++i)
            Segment(PixelOf(subpath[i - 1]), PixelOf(subpath[i]));
    }
    if (touchedLeft_ > touchedRight_)
        return {};
    return QRect(QPoint(touchedLeft_, touchedTop_), QPoint(touchedRight_, touchedBottom_));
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
    const long long acrossStart = alongX ? from.y() : from.x();
    MinorAxisWalk across(alongX ? dy : dx, steps, first);
    long long phase = (step_ + first) % kPatternLength;
    for (long long k = first; k <= last; ++k) {
        if (phase < kDotOn) {
            const auto major = static_cast<int>(forward ? start + k : start - k);
            const auto minor = static_cast<int>(acrossStart + across.Offset());
            alongX ? Invert(major, minor) : Invert(minor, major);
        }
        phase = phase + 1 == kPatternLength ? 0 : phase + 1;
        across.Next();
    }
    step_ = (step_ + steps) % kPatternLength;
}

void DottedInversion::Invert(int x, int y)
{
    if (x < bounds_.left() || x > bounds_.right() || y < bounds_.top() || y > bounds_.bottom()
        || (clip_ && !clip_->contains(QPoint(x, y))))
        return;
    reinterpret_cast<quint32*>(bits_ + static_cast<qsizetype>(y) * bytesPerLine_)[x] ^= kColourBits;
    touchedLeft_ = std::min(touchedLeft_, x);
    touchedRight_ = std::max(touchedRight_, x);
    touchedTop_ = std::min(touchedTop_, y);
    touchedBottom_ = std::max(touchedBottom_, y);
}

}  // namespace gfx
