/*
 * Draws a tracker's handles as discs centred on each handle's rectangle, with page positions
 * mapped to device pixels by the caller's transform. A rotate handle draws its line first and then
 * passes through the size handle routine, so its disc is painted over the start of the line.
 */
#include "view/HandlePainter.h"

#include "model/handles/CFLAbstractHandle.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/ModelGeometry.h"
#include "view/ViewMapping.h"

#include <QPainter>
#include <QTransform>

namespace {

FlPoint HandleCentre(const CFLAbstractHandle& handle)
{
    FlRect box;
    handle.GetRect(&box);
    return GetRectCenter(box);
}

QPointF ToDevice(const QTransform& pageToDevice, FlPoint p)
{
    return pageToDevice.map(QPointF(p.x, p.y));
}

}  // namespace

void PaintSizeHandle(QPainter& painter, const QTransform& pageToDevice,
                     const CFLAbstractHandle& handle, double discSize)
{
    CFLAbstractTracker* tracker = handle.GetTracker();
    // The tracker decides which pair of colours applies, so a handle without one draws nothing.
    if (!tracker)
        return;
    ColorRGB fill;
    ColorRGB line;
    if (tracker->IsPrimary()) {
        handle.GetPrimaryFillColor(&fill);
        handle.GetPrimaryLineColor(&line);
    } else {
        handle.GetFillColor(&fill);
        handle.GetLineColor(&line);
    }
    const QPointF centre = ToDevice(pageToDevice, HandleCentre(handle));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(ToQColor(line), 1.0));
    painter.setBrush(ToQColor(fill));
    // drawEllipse takes radii, hence the halves. They are device pixels, so zooming moves the disc
    // but leaves its size alone.
    painter.drawEllipse(centre, discSize / 2, discSize / 2);
    painter.restore();
}

void PaintRotateHandle(QPainter& painter, const QTransform& pageToDevice,
                       const CFLAbstractHandle& handle, double discSize, int distance)
{
    CFLAbstractTracker* tracker = handle.GetTracker();
    float angle = 0.0f;
    if (tracker && tracker->GetAngle(&angle)) {
        const FlPoint c = HandleCentre(handle);
        // The offset starts along the y axis and is turned in page units, before the mapping to
        // device pixels.
        FlPoint along{0, distance};
        RotatePointDegrees(along, angle);
        painter.drawLine(ToDevice(pageToDevice, c),
                         ToDevice(pageToDevice, {c.x + along.x, c.y + along.y}));
    }
    PaintSizeHandle(painter, pageToDevice, handle, discSize);
}
