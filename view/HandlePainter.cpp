#include "view/HandlePainter.h"

#include "model/handles/CFLAbstractHandle.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/ModelGeometry.h"

#include <QPainter>
#include <QTransform>

namespace {

QPointF HandleCentre(const CFLAbstractHandle& handle, const QTransform& pageToDevice)
{
    FlRect box;
    handle.GetRect(&box);
    const FlPoint c = CFLAbstractTracker::CenterOf(box);
    return pageToDevice.map(QPointF(c.x, c.y));
}

}  // namespace

void PaintSizeHandle(QPainter& painter, const QTransform& pageToDevice,
                     const CFLAbstractHandle& handle, double discSize)
{
    CFLAbstractTracker* tracker = handle.GetTracker();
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
    const QPointF centre = HandleCentre(handle, pageToDevice);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(ToQColor(line), 1.0));
    painter.setBrush(ToQColor(fill));
    painter.drawEllipse(centre, discSize / 2, discSize / 2);
    painter.restore();
}

void PaintRotateHandle(QPainter& painter, const QTransform& pageToDevice,
                       const CFLAbstractHandle& handle, double discSize, int distance)
{
    CFLAbstractTracker* tracker = handle.GetTracker();
    float angle = 0.0f;
    if (tracker && tracker->GetAngle(&angle)) {
        FlRect box;
        handle.GetRect(&box);
        const FlPoint c = CFLAbstractTracker::CenterOf(box);
        FlPoint along{0, distance};
        RotatePointDegrees(along, angle);
        painter.drawLine(pageToDevice.map(QPointF(c.x, c.y)),
                         pageToDevice.map(QPointF(c.x + along.x, c.y + along.y)));
    }
    PaintSizeHandle(painter, pageToDevice, handle, discSize);
}
