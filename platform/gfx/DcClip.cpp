/*
 * Holds an optional clip region and combines it with others by set operations. No region means the
 * whole device, whereas an empty region lets nothing through. A change reaches a painter only
 * through Apply.
 */
#include "platform/gfx/DcClip.h"

#include <QPainter>

namespace gfx {

void DcClip::Select(const QRegion* region)
{
    if (region)
        region_ = *region;
    else
        region_.reset();
}

void DcClip::Combine(const QRegion* region, RegionCombine mode, QSize deviceSize)
{
    if (mode == RegionCombine::Copy) {
        Select(region);
        return;
    }
    if (!region)
        return;
    // The set operations need a real first operand: on an unclipped device 100 pixels wide, Diff
    // with the leftmost 10 columns leaves columns 10 to 99.
    const QRegion current = region_ ? *region_ : QRegion(QRect(QPoint(0, 0), deviceSize));
    switch (mode) {
    case RegionCombine::And: region_ = current.intersected(*region); break;
    case RegionCombine::Or: region_ = current.united(*region); break;
    case RegionCombine::Xor: region_ = current.xored(*region); break;
    case RegionCombine::Diff: region_ = current.subtracted(*region); break;
    case RegionCombine::Copy: break;
    }
}

QRect DcClip::BoundingBox(QSize deviceSize) const
{
    return region_ ? region_->boundingRect() : QRect(QPoint(0, 0), deviceSize);
}

QRect DcClip::Limit(QRect r) const
{
    if (region_)
        r &= region_->boundingRect();
    return r;
}

void DcClip::Apply(QPainter& painter) const
{
    painter.resetTransform();
    if (region_)
        painter.setClipRegion(*region_);
    else
        painter.setClipping(false);
}

}  // namespace gfx
