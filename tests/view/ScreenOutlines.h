#pragma once

#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "platform/FlGeometry.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include <QImage>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <memory>

// Where outlines drawn on the view should land, worked out on the page
// (page units, y down, angles clockwise) with Qt's own geometry, so that the
// drawing's world transforms are checked against an independent account.

inline QPointF ToPointF(FlPoint p) { return QPointF(p.x, p.y); }

inline QPainterPath TurnedAbout(const QPainterPath& path, double degrees, QPointF centre)
{
    return QTransform().translate(centre.x(), centre.y()).rotate(degrees).translate(-centre.x(), -centre.y()).map(path);
}

// A rectangle, rounded rectangle (corners a quarter of the smaller side) or
// ellipse by item kind, turned about its centre.
inline QPainterPath ShapeOutline(const FlRect& r, int kind, double angle)
{
    const QRectF box = QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized();
    QPainterPath path;
    if (kind == kItemOval) {
        path.addEllipse(box);
    } else if (kind == kItemRoundRect) {
        const double radius = std::min(box.width(), box.height()) / 8;
        path.addRoundedRect(box, radius, radius);
    } else {
        path.addRect(box);
    }
    return TurnedAbout(path, angle, box.center());
}

// A line turned about its midpoint.
inline QPainterPath LineOutline(FlPoint a, FlPoint b, double angle)
{
    QPainterPath path(ToPointF(a));
    path.lineTo(ToPointF(b));
    return TurnedAbout(path, angle, (ToPointF(a) + ToPointF(b)) / 2);
}

// Both outlines; unlike a union this keeps open lines.
inline QPainterPath Both(QPainterPath a, const QPainterPath& b)
{
    a.addPath(b);
    return a;
}

// The band within `pixels` of an outline already mapped to the device.
inline QPainterPath NearOutline(const QPainterPath& deviceOutline, double pixels)
{
    QPainterPathStroker stroker;
    stroker.setWidth(2 * pixels + 1);
    return stroker.createStroke(deviceOutline);
}

// The band of a curved frame: its two whole circles and the ends joining
// them; empty for a straight frame.
inline QPainterPath CurveBandOutline(const CFLTrackerTextFrame& frame)
{
    FlRect inner;
    FlRect outer;
    FlPoint p[4];
    QPainterPath path;
    if (frame.GetCurveBand(&inner, &outer, &p[0], &p[1], &p[2], &p[3]) != 1)
        return path;
    path.addEllipse(QRectF(QPointF(inner.left, inner.top), QPointF(inner.right, inner.bottom)).normalized());
    path.addEllipse(QRectF(QPointF(outer.left, outer.top), QPointF(outer.right, outer.bottom)).normalized());
    path.moveTo(ToPointF(p[2]));
    path.lineTo(ToPointF(p[0]));
    path.moveTo(ToPointF(p[3]));
    path.lineTo(ToPointF(p[1]));
    return path;
}

inline std::unique_ptr<CFLTrackerTextFrame> TextFrameAt(const FlRect& r, int curve, float angle)
{
    auto frame = std::make_unique<CFLTrackerTextFrame>(r.left, r.top, r.right, r.bottom);
    frame->SetItem(std::make_unique<CFLItemText>());
    frame->Rotate(angle, false);
    frame->SetCurve(curve);
    return frame;
}

// Page units to device pixels for maps of `scale` view units per page unit
// with the page's top left at the client's.
inline QTransform PageToPixelsAt(double scale, int dpi)
{
    const double k = scale * dpi / 2540.0;
    return QTransform::fromScale(k, k);
}

// The pixels that are no longer `ground`: how many took `colour`, how many
// another, and how many lie outside `band` (device pixels).
struct OutlineChanges {
    int expected = 0;
    int otherwise = 0;
    int offOutline = 0;
};

inline OutlineChanges CountChanges(const QImage& image, QRgb ground, QRgb colour, const QPainterPath& band)
{
    OutlineChanges changes;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xFF000000u;
            if (p == ground)
                continue;
            ++(p == colour ? changes.expected : changes.otherwise);
            if (!band.contains(QPointF(x + 0.5, y + 0.5)))
                ++changes.offOutline;
        }
    }
    return changes;
}
