/*
 * Draws one figure, line or guide per call, from the geometry and strokes its tracker holds in
 * page units. Figures and lines share one path: the geometry is read, the Dc is taken, the
 * graphics are set up with the item's angle and centre, and the shape is then given relative to
 * that centre. A guide is not turned; its ends stay in view units and are moved onto device pixels
 * before drawing. The painter holds nothing but a reference to the setup, so the setup must
 * outlive it.
 */
#include "view/painting/FigurePainter.h"

#include "model/CmdResult.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemGuide.h"
#include "model/items/CFLItemLine.h"
#include "model/items/ItemKind.h"
#include "model/records/ColorRGB.h"
#include "model/records/FillAttr.h"
#include "model/records/StrokeAttr.h"
#include "platform/gfx/Graphics.h"
#include "view/painting/DrawingSetup.h"
#include "view/painting/DrawingUtilities.h"
#include "view/painting/ItemDcScope.h"
#include "view/window/ViewMapping.h"
#include "view/trackers/CFLTrackerGuide.h"
#include "view/trackers/CFLTrackerLine.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

bool AllOk(std::initializer_list<gfx::Status> answers)
{
    return std::all_of(answers.begin(), answers.end(), [](gfx::Status s) { return s == gfx::Status::Ok; });
}

// The guide's ends moved across it onto the middle of the device pixels its
// line passes through, the pixels its whole device coordinate names (the
// pixel offset of the guides' preset puts a pixel's middle on a whole
// coordinate). Drawn where it falls, a one-pixel line between two pixels
// would show as a pale band two pixels wide.
void CentreOnPixels(const gfx::Graphics& graphics, bool vertical, QPointF* from, QPointF* to)
{
    bool invertible = false;
    const QTransform toDevice = graphics.WorldToDevice();
    const QTransform toWorld = toDevice.inverted(&invertible);
    // Without an inverse there is no way back from pixels to world units, so the ends stay where
    // they are.
    if (!invertible)
        return;
    for (QPointF* end : {from, to}) {
        QPointF device = toDevice.map(*end);
        // The guide moves across itself only: x for a vertical one, y for a level one. A device x
        // of 10.3 becomes 10.5 and one of 10.6 becomes 11.5. This counts on a world transform that
        // does not turn the axes.
        if (vertical)
            device.setX(std::round(device.x()) + 0.5);
        else
            device.setY(std::round(device.y()) + 0.5);
        *end = toWorld.map(device);
    }
}

}  // namespace

int FigurePainter::DrawFigure(gfx::Dc* dc, CFLItemFigure* item, int figureKind) const
{
    CFLAbstractTracker* tracker = item ? item->GetTracker() : nullptr;
    if (!setup_.viewWindow || !setup_.HasMaps() || !tracker)
        return kCmdMissing;
    StrokeAttr stroke;
    std::int16_t transparency = 100;
    if (tracker->GetStroke(&stroke) != 1 || tracker->GetTransparency(&transparency) != 1)
        return kCmdDrawingFailed;
    FillAttr fill;
    // The stroke and transparency must be readable, but a fill that cannot be read just counts as
    // no fill.
    const bool fillOn = tracker->GetFill(&fill) == 1 && fill.needFill == 1;
    const bool strokeOn = stroke.needStroke == 1;
    FlRect rect;
    float angle = 0;
    if (!tracker->GetRect(&rect) || !tracker->GetAngle(&angle))
        return kCmdOk;

    ItemDcScope scope(setup_.viewWindow, dc);
    if (!scope.Get())
        return kCmdMissing;
    // Declared after the scope, so the graphics are gone before the scope's destructor restores
    // the Dc.
    gfx::Graphics graphics(*scope.Get());
    const FlPoint centre = setup_.pageToView->MapPoint(GetRectCenter(rect));
    if (!SetUpItemGraphics(graphics, setup_.pageScale, kShapePreset, angle, centre, 0))
        return kCmdDrawingFailed;

    const int p = std::max(1, setup_.pageToView->ScaleSize(stroke.thickness, 0).cx);
    const gfx::Pen pen = MakePen(MakeArgb(stroke.color, transparency), static_cast<float>(p), stroke.type);
    const gfx::Brush brush{MakeArgb(fill.color, transparency)};
    // A rectangle from 100 to 300 across, centre 200, becomes -100 to 100, so the turn set up
    // above is about its own middle.
    const FlRect r = Moved(setup_.pageToView->MapRect(rect), Negated(centre));
    const QRectF outline = Outline(r);
    // The fill stays inside the middle of the pen.
    const int inset = fillOn && strokeOn ? p / 2 : 0;
    // A pen 7 wide gives an inset of 3 a side while the pen reaches 3.5 inwards, so the fill still
    // ends under the pen and no gap opens. Without a stroke the inset is 0 and the fill takes the
    // whole outline.
    const QRectF inner = outline.adjusted(inset, inset, -inset, -inset);
    gfx::Status filled = gfx::Status::Ok;
    gfx::Status stroked = gfx::Status::Ok;
    switch (figureKind) {
    case kItemRectangle:
        if (fillOn)
            filled = graphics.FillRectangle(brush, inner);
        if (strokeOn)
            stroked = graphics.DrawRectangle(pen, outline);
        break;
    case kItemRoundRect:
        // Fill and stroke are one call here, and the outcome is read back from the graphics. Since
        // r lies about 0, negating top and bottom swaps them: 100 and -100 go in as -100 and 100.
        DrawRoundRectFrame(&graphics, &pen, &brush, r.left, -r.top, r.right, -r.bottom, strokeOn, fillOn);
        filled = graphics.GetLastStatus();
        break;
    case kItemOval:
        if (fillOn)
            filled = graphics.FillEllipse(brush, inner);
        if (strokeOn)
            stroked = graphics.DrawEllipse(pen, outline);
        break;
    default:
        break;
    }
    return AllOk({filled, stroked}) ? kCmdOk : kCmdDrawingFailed;
}

// The line turns about the centre of its rectangle, so both ends are taken relative to that point.
// It is drawn opaque: the tracker's transparency is not read. Without a stroke nothing is left to
// draw, which counts as done.
int FigurePainter::DrawLine(gfx::Dc* dc, CFLItemLine* item) const
{
    auto* line = item ? dynamic_cast<CFLTrackerLine*>(item->GetTracker()) : nullptr;
    if (!setup_.viewWindow || !setup_.HasMaps() || !line)
        return kCmdMissing;
    FlRect rect;
    float angle = 0;
    FlPoint start;
    FlPoint end;
    if (!line->GetRect(&rect) || !line->GetAngle(&angle) || !line->GetStartPoint(&start) || !line->GetEndPoint(&end))
        return kCmdDrawingFailed;
    StrokeAttr stroke;
    if (line->GetStroke(&stroke) != 1 || stroke.needStroke != 1)
        return kCmdOk;

    ItemDcScope scope(setup_.viewWindow, dc);
    if (!scope.Get())
        return kCmdMissing;
    gfx::Graphics graphics(*scope.Get());
    const FlPoint centre = setup_.pageToView->MapPoint(GetRectCenter(rect));
    if (!SetUpItemGraphics(graphics, setup_.pageScale, kShapePreset, angle, centre, 0))
        return kCmdDrawingFailed;
    const FlPoint from = setup_.pageToView->MapPoint(start);
    const FlPoint to = setup_.pageToView->MapPoint(end);
    const int width = std::max(1, setup_.pageToView->ScaleSize(stroke.thickness, 0).cx);
    const gfx::Pen pen = MakePen(MakeOpaqueArgb(stroke.color), static_cast<float>(width), stroke.type);
    const gfx::Status drawn = graphics.DrawLine(pen, QPointF(from.x - centre.x, from.y - centre.y),
                                                QPointF(to.x - centre.x, to.y - centre.y));
    return drawn == gfx::Status::Ok ? kCmdOk : kCmdDrawingFailed;
}

int FigurePainter::DrawGuide(gfx::Dc* dc, CFLItemGuide* item) const
{
    if (!setup_.viewWindow || !setup_.HasMaps())
        return kCmdMissing;
    // Comes before the item is looked at, so with the editing aids off even a null item counts as
    // done.
    if (!setup_.showEditingAids)
        return kCmdOk;
    auto* guide = item ? dynamic_cast<CFLTrackerGuide*>(item->GetTracker()) : nullptr;
    if (!guide)
        return kCmdMissing;
    FlPoint start;
    FlPoint end;
    if (!guide->GetEndPoints(&start, &end))
        return kCmdOk;
    const FlPoint a = setup_.pageToView->MapPoint(start);
    const FlPoint b = setup_.pageToView->MapPoint(end);
    QPointF from(a.x, a.y);
    QPointF to(b.x, b.y);

    ItemDcScope scope(setup_.viewWindow, dc);
    if (!scope.Get())
        return kCmdMissing;
    gfx::Graphics graphics(*scope.Get());
    if (!SetupGraphicsQuality(&graphics, setup_.pageScale, kShapePreset))
        return kCmdDrawingFailed;
    // Has to follow the preset, whose pixel offset the snapping counts on. Equal x in view units
    // marks the guide as vertical; anything else is treated as level.
    CentreOnPixels(graphics, a.x == b.x, &from, &to);
    // Guide pens are as wide in view units as their strokes say in page
    // units: the same on screen at every zoom.
    const auto draw = [&](gfx::Argb colour, const StrokeAttr& with) {
        const gfx::Pen pen = MakePen(colour, static_cast<float>(with.thickness), with.type);
        return graphics.DrawLine(pen, from, to);
    };
    // The guide's own pen runs along whole pixels without smoothing: smoothed,
    // even a line on the pixels' middle bleeds into the next row by the
    // rasteriser's rounding. The selected pen over it keeps its soft edges.
    StrokeAttr stroke;
    if (guide->GetStroke(&stroke) == 1 && stroke.needStroke == 1) {
        const gfx::SmoothingMode smoothing = graphics.GetSmoothingMode();
        graphics.SetSmoothingMode(gfx::SmoothingMode::None);
        const gfx::Status drawn = draw(MakeOpaqueArgb(stroke.color), stroke);
        // Put back before the status is checked, so the selected pen below is drawn with the
        // preset's smoothing.
        graphics.SetSmoothingMode(smoothing);
        if (drawn != gfx::Status::Ok)
            return kCmdDrawingFailed;
    }
    const StrokeAttr& selected = guide->GetSelectedStroke();
    if (guide->IsSelected() && selected.needStroke == 1
        && draw(MakeArgb(selected.color, guide->GetSelectedTransparency()), selected) != gfx::Status::Ok)
        return kCmdDrawingFailed;
    return kCmdOk;
}
