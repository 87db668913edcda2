/*
 * Paints a page from back to front: surround and shadow, white page, background colour or picture,
 * then the border. DrawBackground works on the Dc in view units and hands a picture on to
 * DrawBackgroundPicture, which puts a Graphics on the same Dc while any page clip is still set.
 * Fitting and tiling are worked out in page units, from the picture's physical size, and mapped
 * back to view units for drawing. DrawSpreadLine stands apart and is not called from here.
 */
#include "view/painting/PageBackgroundPainter.h"

#include "model/CmdResult.h"
#include "model/records/BgInfo.h"
#include "model/records/ColorRGB.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/Graphics.h"
#include "view/painting/BackgroundLayout.h"
#include "view/painting/DrawingSetup.h"
#include "view/imaging/ImagingHelpers.h"
#include "view/ViewLog.h"
#include "view/window/ViewMapping.h"
#include "view/painting/WindowDcScope.h"

#include <QImage>

namespace {

constexpr FlColorRef kSurroundColour = MakeFlColorRef(141, 141, 141);
constexpr FlColorRef kPageShadowColour = MakeFlColorRef(128, 128, 128);
constexpr FlColorRef kPageColour = 0xFFFFFF;
constexpr int kPageShadowPixels = 5;
constexpr FlColorRef kSpreadLineColour = MakeFlColorRef(250, 70, 20);
constexpr int kSpreadLineWidth = 50;

}  // namespace

int PageBackgroundPainter::DrawBackground(gfx::Dc* dc, const BgInfo* background, const FlRect& pageRect,
                                          const FlRect& clientRect)
{
    WindowDcScope scope(setup_.viewWindow, dc);
    gfx::Dc* target = scope.Get();
    if (!target)
        return kCmdMissing;
    const int saved = target->SaveDC();
    if (setup_.showEditingAids) {
        target->FillSolidRect(clientRect, kSurroundColour);
        // The shadow is given in device pixels and converted, so it looks as wide at any zoom. Its
        // two strips meet at the page's bottom edge.
        const FlSize d = target->DPtoLP(FlSize{kPageShadowPixels, -kPageShadowPixels});
        target->FillSolidRect({pageRect.left + d.cx, pageRect.bottom, pageRect.right + d.cx, pageRect.bottom + d.cy},
                              kPageShadowColour);
        target->FillSolidRect({pageRect.right, pageRect.top + d.cy, pageRect.right + d.cx, pageRect.bottom},
                              kPageShadowColour);
    }
    // Has to follow the surround and shadow, which lie outside the page and would be cut away.
    // RestoreDC below lifts the clip again.
    if (setup_.outputKind == kViewOutputScreen)
        target->IntersectClipRect(pageRect.left, pageRect.top, pageRect.right, pageRect.bottom);
    if (setup_.outputKind != kViewOutputPrinter)
        target->FillSolidRect(pageRect, kPageColour);
    // Held rather than returned at once, so that the border and RestoreDC still follow a picture
    // that fails.
    int result = kCmdOk;
    if (background && background->bgType == kBgColor)
        target->FillSolidRect(pageRect, MakeColorRef(background->color));
    else if (background && background->bgType == kBgImage)
        result = DrawBackgroundPicture(*target, *background, pageRect);
    if (setup_.showEditingAids) {
        // A hollow brush makes Rectangle draw its border alone; a filled one would paint over the
        // background.
        const gfx::DcBrush old = target->SelectBrush(gfx::DcBrush::Hollow());
        target->Rectangle(pageRect.left, pageRect.top, pageRect.right, pageRect.bottom);
        target->SelectBrush(old);
    }
    target->RestoreDC(saved);
    return result;
}

void PageBackgroundPainter::DrawSpreadLine(gfx::Dc& dc, const FlRect& pageRect) const
{
    const gfx::DcPen old = dc.SelectPen(gfx::DcPen{gfx::DcPen::Style::Solid, kSpreadLineWidth, kSpreadLineColour});
    const int x = pageRect.left + (pageRect.right - pageRect.left) / 2;
    dc.MoveTo(x, pageRect.top);
    dc.LineTo(x, pageRect.bottom);
    dc.SelectPen(old);
}

int PageBackgroundPainter::DrawBackgroundPicture(gfx::Dc& dc, const BgInfo& background, const FlRect& pageRect)
{
    if (!background.image)
        return kCmdMissing;
    const QImage picture = backgroundPicture_.Get(background.image);
    if (picture.isNull()) {
        qCWarning(lcView) << "background picture" << background.imgPath.c_str() << "cannot be drawn";
        return kCmdDrawingFailed;
    }
    // Checked here and not in DrawBackground, as plain and coloured pages need no maps.
    if (!setup_.HasMaps())
        return kCmdMissing;
    gfx::Graphics graphics(dc);
    if (!SetupGraphicsQuality(&graphics, setup_.pageScale,
                              setup_.highQuality ? kHighQualityImagePreset : kScreenImagePreset))
        return kCmdDrawingFailed;
    const QRectF source(0, 0, picture.width(), picture.height());
    const auto draw = [&](const FlRect& viewRect) {
        // Built from two corners, so a top above the bottom in y-up view units gives a negative
        // height, which keeps the picture upright.
        const QRectF target(QPointF(viewRect.left, viewRect.top), QPointF(viewRect.right, viewRect.bottom));
        return graphics.DrawImage(picture, target, source) == gfx::Status::Ok;
    };
    switch (background.indicate) {
    case kBgStretch:
        return draw(pageRect) ? kCmdOk : kCmdDrawingFailed;
    case kBgFit:
    case kBgTile: {
        FlSize physical;
        // A picture without a positive size both ways has no aspect to fit and no tile to repeat.
        if (!GetImageSizeInHiMetric(background.image.get(), &physical) || physical.cx <= 0 || physical.cy <= 0)
            return kCmdDrawingFailed;
        const FlRect pageUnits = setup_.viewToPage->MapRect(pageRect);
        if (background.indicate == kBgFit) {
            FlRect fitted;
            if (!FitBackgroundRect(pageUnits, physical, &fitted))
                return kCmdDrawingFailed;
            return draw(setup_.pageToView->MapRect(fitted)) ? kCmdOk : kCmdDrawingFailed;
        }
        int rows = 0;
        int columns = 0;
        if (!CountBackgroundTiles({pageUnits.Width(), pageUnits.Height()}, physical, &rows, &columns))
            return kCmdDrawingFailed;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const BackgroundTile tile = GetBackgroundTile(physical, row, column);
                // Corner and size are converted apart, so tiles of one size stay equal when drawn,
                // whatever the rounding of their corners.
                const FlPoint corner = setup_.pageToView->MapPoint(tile.corner);
                const FlSize size = setup_.pageToView->ScaleSize(tile.size.cx, tile.size.cy);
                if (!draw({corner.x, corner.y, corner.x + size.cx, corner.y + size.cy}))
                    return kCmdDrawingFailed;
            }
        }
        return kCmdOk;
    }
    default:
        // Another placement value leaves the page as filled so far and counts as done.
        return kCmdOk;
    }
}
