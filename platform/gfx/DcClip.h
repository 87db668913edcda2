#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>

#include <optional>

class QPainter;

namespace gfx {

enum class RegionCombine { And, Or, Xor, Diff, Copy };

// A device context's clip region, in device pixels, or none. A value the
// context saves and restores with its other settings.
class DcClip {
public:
    // nullptr removes the clip.
    void Select(const QRegion* region);
    // Combines `region` with the clip; without a clip the combination acts
    // on the whole device of `deviceSize`. Copy selects; a null region
    // changes nothing otherwise.
    void Combine(const QRegion* region, RegionCombine mode, QSize deviceSize);
    const std::optional<QRegion>& Region() const { return region_; }
    // The clip's bounding box, or the whole device when unclipped.
    QRect BoundingBox(QSize deviceSize) const;
    // `r` limited to the clip's bounding box.
    QRect Limit(QRect r) const;
    // Hands the clip to the painter, whose transform it resets, as the clip
    // is in device pixels.
    void Apply(QPainter& painter) const;

private:
    std::optional<QRegion> region_;
};

}  // namespace gfx
