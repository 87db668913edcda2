/*
 * Prepares graphics objects for drawing, draws rounded frames, and converts points and frame-file
 * records. Quality setup turns away a graphics object that is already in a failed state before
 * changing any setting. The rounded frame rests on two paths, one half a pen width outside the
 * given edge and one as far inside it; clips made from them confine first the stroke and then the
 * fill. The two converters report a null argument by returning false.
 */
#include "view/painting/DrawingSetup.h"

#include "platform/gfx/Dc.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/GraphicsPath.h"
#include "platform/gfx/GraphicsTools.h"
#include "platform/RealToInt.h"
#include "view/proxy/ViewProxySetup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Each quarter is cut to a whole number before the comparison: 103 by 50 gives 25 and 12, so the
// result is 12. The sides may be negative, as the height is for a rectangle given bottom-up.
int QuarterOfSmallerSide(int width, int height)
{
    return std::min(static_cast<int>(std::abs(height) * 0.25), static_cast<int>(std::abs(width) * 0.25));
}

// Copying the bytes avoids an unaligned read, since the records come as an untyped buffer. The
// value is taken in the machine's own byte order.
std::int32_t ReadInt32(const std::uint8_t* at)
{
    std::int32_t v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

}  // namespace

bool SetupGraphicsQuality(gfx::Graphics* graphics, float pageScale, bool antiAlias, int pixelOffsetMode,
                          int interpolationMode)
{
    if (!graphics)
        return false;
    if (graphics->GetLastStatus() != gfx::Status::Ok)
        return false;
    graphics->SetPageUnit(gfx::PageUnit::Document);
    graphics->SetPageScale(pageScale);
    graphics->SetSmoothingMode(antiAlias ? gfx::SmoothingMode::AntiAlias : gfx::SmoothingMode::Default);
    graphics->SetPixelOffsetMode(static_cast<gfx::PixelOffsetMode>(pixelOffsetMode));
    graphics->SetInterpolationMode(static_cast<gfx::InterpolationMode>(interpolationMode));
    return true;
}

bool SetupGraphicsQuality(gfx::Graphics* graphics, float pageScale, const DrawingPreset& preset)
{
    return SetupGraphicsQuality(graphics, pageScale, preset.antiAlias, preset.pixelOffset,
                                preset.interpolation);
}

// The edges are ordered first, so a rectangle given bottom-up (view units grow
// upwards) gets its corners inside it as well.
void AddRoundRectPath(gfx::GraphicsPath* path, int left, int top, int right, int bottom, int cornerWidth,
                      int cornerHeight)
{
    if (!path)
        return;
    const double l = std::min(left, right), r = std::max(left, right);
    const double t = std::min(top, bottom), b = std::max(top, bottom);
    const double w = cornerWidth, h = cornerHeight;
    path->StartFigure();
    // The corner size is that of the whole ellipse, not its radius: a corner of 20 by 20 rounds
    // off 10 units along each side.
    path->AddArc(QRectF(r - w, t, w, h), 270, 90);
    path->AddArc(QRectF(r - w, b - h, w, h), 0, 90);
    path->AddArc(QRectF(l, b - h, w, h), 90, 90);
    path->AddArc(QRectF(l, t, w, h), 180, 90);
    path->CloseFigure();
}

void DrawRoundRectFrame(gfx::Graphics* graphics, const gfx::Pen* pen, const gfx::Brush* brush, int a,
                        int b, int c, int d, bool strokeOn, bool fillOn)
{
    if (!graphics)
        return;
    const bool stroke = strokeOn && pen;
    const int g = stroke ? ClampTruncToInt(pen->Width()) : 0;
    const int h = g / 2;
    // Half the pen width, signed to point from top to bottom. With width 10, top 100 and bottom 0
    // it is -5, so the outer edges become 105 and -5 and the inner ones 95 and 5.
    const int l = g * (d < b ? -1 : 1) / 2;

    const int outerL = a - h, outerT = b - l, outerR = c + h, outerB = d + l;
    const int outerCorner = QuarterOfSmallerSide(outerR - outerL, outerB - outerT);
    gfx::GraphicsPath outer;
    AddRoundRectPath(&outer, outerL, outerT, outerR, outerB, outerCorner, outerCorner);
    graphics->SetClip(outer, gfx::CombineMode::Intersect);

    const int innerL = a + h, innerT = b + l, innerR = c - h, innerB = d - l;
    const int innerCorner = QuarterOfSmallerSide(innerR - innerL, innerB - innerT);
    gfx::GraphicsPath inner;
    AddRoundRectPath(&inner, innerL, innerT, innerR, innerB, innerCorner, innerCorner);
    // Width and height measured in the direction the rectangle was given, so
    // a pen wider than the rectangle leaves no inner shape.
    const int direction = d < b ? -1 : 1;
    const bool innerUsable = innerR - innerL >= 1 && (innerB - innerT) * direction >= 1 && brush;
    if (innerUsable)
        graphics->SetClip(inner, gfx::CombineMode::Exclude);

    if (stroke && pen->HasSolidColor()) {
        // The pen has double width and follows the inner path. At width 10 it reaches 10 units
        // outward, just to the outer path, while the excluded inner shape hides the half that
        // falls inward.
        gfx::Pen wide(pen->Color(), 2.0f * g);
        const gfx::DashStyle style = pen->GetDashStyle();
        if (style == gfx::DashStyle::Dash || style == gfx::DashStyle::Dot) {
            wide.SetDashStyle(style);
            // Dash lengths count in pen widths, so they are halved to keep their length under the
            // doubled pen.
            const std::vector<float>& dashes = pen->DashPattern();
            if (dashes.size() >= 2)
                wide.SetDashPattern({dashes[0] / 2, dashes[1] / 2});
        }
        graphics->DrawPath(wide, inner);
    }
    if (innerUsable && fillOn) {
        // The clip up to here leaves out the inner shape, and a fill through it would paint
        // nothing, so it is replaced rather than narrowed.
        graphics->SetClip(inner, gfx::CombineMode::Replace);
        graphics->FillPath(*brush, inner);
    }
}

bool TransformDeviceToWorld(gfx::Dc* dc, int points[4], bool documentUnits)
{
    if (!dc || !points)
        return false;
    gfx::Graphics graphics(*dc);
    if (documentUnits) {
        graphics.SetPageUnit(gfx::PageUnit::Document);
        graphics.SetPageScale(kItemDpi / dc->LogPixelsX());
    }
    if (graphics.GetLastStatus() != gfx::Status::Ok)
        return false;
    // The work is done on copies, so a failed transformation leaves the caller's points as they
    // were.
    std::vector<QPoint> corners{QPoint(points[0], points[1]), QPoint(points[2], points[3])};
    if (graphics.TransformDeviceToWorld(corners) != gfx::Status::Ok)
        return false;
    points[0] = corners[0].x();
    points[1] = corners[0].y();
    points[2] = corners[1].x();
    points[3] = corners[1].y();
    return true;
}

bool ConvertFrameWindows(const void* records, int count, std::vector<PhotoWindowRect>* out)
{
    if (!records || !out)
        return false;
    // Swapping with an empty vector drops the old windows and their storage too. A count of zero
    // or less then leaves the list empty and still returns true.
    std::vector<PhotoWindowRect>().swap(*out);
    const auto* bytes = static_cast<const std::uint8_t*>(records);
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* record = bytes + std::size_t(i) * kFrameWindowRecordSize;
        PhotoWindowRect window;
        // A stored 4500 becomes 45 degrees.
        window.angle = static_cast<float>(ReadInt32(record + 32) * 0.01);
        window.left = ReadInt32(record + 36);
        window.top = ReadInt32(record + 40);
        window.right = ReadInt32(record + 44);
        window.bottom = ReadInt32(record + 48);
        out->push_back(window);
    }
    return true;
}
