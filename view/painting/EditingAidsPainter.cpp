/*
 * Draws the grid lines and the frame-number labels in view units, whose y axis grows upwards, so a
 * page's top is normally the larger value. Both drawing methods check the maps first, then whether
 * aids are shown, and only then ask for a Dc; hidden aids therefore count as success. A label is
 * placed in page units by GetFrameNumberArea, mapped to the view by GetFrameNumberRect and painted
 * by DrawFrameNumber, and both drawing methods put back the Dc state they change.
 */
#include "view/painting/EditingAidsPainter.h"

#include "common/DefaultLogFont.h"
#include "model/CmdResult.h"
#include "model/commands/RedrawArea.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/Graphics.h"
#include "view/painting/DrawingSetup.h"
#include "view/painting/PageGrid.h"
#include "view/window/ViewMapping.h"
#include "view/painting/WindowDcScope.h"

#include <QFont>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr FlColorRef kGridGapColour = MakeFlColorRef(130, 130, 130);

constexpr int kFrameNumberPoints = 9;
constexpr gfx::Argb kFrameNumberDisc = 0x800000FF;

// The label's white digits: the default face at a fixed point size.
QFont FrameNumberFont(int dpi)
{
    FlLogFont logFont;
    GetDefaultLogFont(&logFont);
    QFont font(QString::fromStdString(logFont.faceName));
    // Points are 1/72 inch, so 9 points at 96 dpi give 12 pixels. The lower bound of 1 keeps the
    // pixel size valid at a very low resolution.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(kFrameNumberPoints * dpi / 72.0))));
    return font;
}

}  // namespace

int EditingAidsPainter::DrawGrid(gfx::Dc* dc, int pitch) const
{
    if (!setup_.HasMaps())
        return kCmdMissing;
    GridSteps steps;
    if (!setup_.showEditingAids || !ComputeGridSteps(pitch, setup_.pageToView->scale, &steps))
        return kCmdOk;
    WindowDcScope scope(setup_.viewWindow, dc);
    gfx::Dc* target = scope.Get();
    if (!target)
        return kCmdMissing;
    FlRect page;
    setup_.viewToPage->GetPageRect(&page);
    if (page.left == page.right || page.top == page.bottom)
        return kCmdOk;
    // In opaque mode the gaps of the dotted pen are painted in the background colour; in
    // transparent mode the page would show through them.
    const gfx::BackgroundMode oldMode = target->SetBkMode(gfx::BackgroundMode::Opaque);
    const FlColorRef oldColour = target->SetBkColor(kGridGapColour);
    const gfx::DcPen oldPen = target->SelectPen(gfx::DcPen{gfx::DcPen::Style::Dot, 1, 0});
    // Horizontal lines run downwards from the top, hence the step direction of -1.
    if (page.top > page.bottom) {
        for (const int y : GridLinePositions(page.top, page.bottom, -1, steps)) {
            target->MoveTo(page.left, y);
            target->LineTo(page.right, y);
        }
    }
    if (page.left < page.right) {
        for (const int x : GridLinePositions(page.left, page.right, 1, steps)) {
            target->MoveTo(x, page.top);
            target->LineTo(x, page.bottom);
        }
    }
    // No return lies between selecting the pen and this point, so the three old settings are put
    // back on every path that changed them.
    target->SelectPen(oldPen);
    target->SetBkColor(oldColour);
    target->SetBkMode(oldMode);
    return kCmdOk;
}

bool EditingAidsPainter::GetFrameNumberArea(FlPoint centre, FlRect* out) const
{
    if (!setup_.HasMaps() || !out)
        return false;
    // Scaling can give a negative side where the two axes run in opposite directions, so the
    // lengths are made positive before the square is built.
    const FlSize side = setup_.viewToPage->ScaleSize(RedrawArea::kFrameNumberSide, RedrawArea::kFrameNumberSide);
    *out = MakeRectAroundCenter(centre, {std::abs(side.cx), std::abs(side.cy)});
    return true;
}

bool EditingAidsPainter::GetFrameNumberRect(const CFLAbstractTracker* tracker, FlRect* out) const
{
    FlRect rect;
    float angle = 0;
    if (!setup_.viewWindow || !setup_.HasMaps() || !tracker || !out || !tracker->GetRect(&rect)
        || !tracker->GetAngle(&angle))
        return false;
    const FlPoint centre = GetRectCenter(rect);
    // Only the corner point is turned about the frame's centre; the label square around it stays
    // upright. For a frame from (0, 0) to (200, 100) turned by 180 degrees, the label's centre
    // moves to (200, 100).
    std::vector<FlPoint> corner{{rect.left, rect.top}};
    RotatePoints(corner, angle, centre.x, centre.y);
    FlRect area;
    // The result needs no check, because the maps were tested above and the output pointer is not
    // null.
    GetFrameNumberArea(corner[0], &area);
    *out = setup_.pageToView->MapRect(area);
    return true;
}

int EditingAidsPainter::DrawFrameNumber(gfx::Dc* dc, const CFLAbstractTracker* tracker, int number) const
{
    FlRect label;
    if (!GetFrameNumberRect(tracker, &label))
        return kCmdMissing;
    if (!setup_.showEditingAids)
        return kCmdOk;
    WindowDcScope scope(setup_.viewWindow, dc);
    gfx::Dc* target = scope.Get();
    if (!target)
        return kCmdMissing;
    {
        // The block ends the graphics object before the Dc is used directly, so that the disc is
        // finished when the digits go over it.
        gfx::Graphics graphics(*target);
        // The bottom edge is the smaller y in view units, so it serves as the rectangle's origin.
        const QRectF disc(label.left, label.bottom, std::abs(label.right - label.left),
                          std::abs(label.bottom - label.top));
        if (!SetupGraphicsQuality(&graphics, setup_.pageScale, kShapePreset)
            || graphics.FillEllipse(gfx::Brush{kFrameNumberDisc}, disc) != gfx::Status::Ok)
            return kCmdDrawingFailed;
    }
    // Saving the whole state lets one restore undo the font, the text colour and the background
    // mode together.
    const int saved = target->SaveDC();
    target->SelectFont(FrameNumberFont(target->LogPixelsY()));
    target->SetTextColor(0xFFFFFF);
    target->SetBkMode(gfx::BackgroundMode::Transparent);
    target->DrawText(QString::number(number), label, gfx::TextFormat::Center | gfx::TextFormat::VCenter);
    target->RestoreDC(saved);
    return kCmdOk;
}
