/*
 * Converts between page and view units, and works out both maps from page size, client area and
 * zoom. ComputeViewMapping derives the two maps from one scale and one origin, so each undoes the
 * other except for what truncation drops. They must therefore be replaced together.
 */
#include "view/window/ViewMapping.h"

#include "model/geometry/GeometryHelpers.h"
#include "platform/RealToInt.h"

namespace {

// View and page units from a real, clamped so that a huge zoom or scale
// never converts out of range.
int Trunc(double v)
{
    return ClampTruncToInt(v);
}

}  // namespace

FlPoint PageToDeviceMap::MapPoint(const FlPoint& p) const
{
    // Truncation comes before the origin is added. With scale 0.5 and origin 100, -200 the point
    // 301, 301 maps to 250, -350, which maps back to 300, 300.
    return {Trunc(p.x * scale) + originX, Trunc(-(p.y * scale)) + originY};
}

FlRect PageToDeviceMap::MapRect(const FlRect& r) const
{
    const FlPoint a = MapPoint({r.left, r.top});
    const FlPoint b = MapPoint({r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

FlSize PageToDeviceMap::ScaleSize(int w, int h) const
{
    // A size has no position, so the origin is left out.
    return {Trunc(w * scale), Trunc(-(h * scale))};
}

FlPoint DeviceToPageMap::MapPoint(const FlPoint& p) const
{
    // The origin is taken off in double, before scaling, so that extreme coordinates cannot
    // overflow an int.
    return {Trunc((double(p.x) + originX) * scale), Trunc((double(originY) - p.y) * scale)};
}

FlRect DeviceToPageMap::MapRect(const FlRect& r) const
{
    const FlPoint a = MapPoint({r.left, r.top});
    const FlPoint b = MapPoint({r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

bool DeviceToPageMap::GetPageRect(FlRect* out) const
{
    *out = pageRect;
    return true;
}

FlSize DeviceToPageMap::ScaleSize(int w, int h) const
{
    return {Trunc(w * scale), Trunc(-(h * scale))};
}

bool ComputeViewMapping(int pageWidth, int pageHeight, int clientWidth, int clientHeight, int marginX,
                        int marginY, double zoomPercent, PageToDeviceMap* pageToView,
                        DeviceToPageMap* viewToPage, bool keepClientSize)
{
    if (!pageToView || !viewToPage)
        return false;
    int c = clientWidth - marginX;
    int d = clientHeight - marginY;
    FlSize fitted;
    double scale;
    // A 2000 x 1000 page in an 1100 x 1100 client with margins of 100 at 50 % is fitted into 500 x
    // 500: scale 0.25, fitted size 500 x 250.
    if (zoomPercent <= 100) {
        scale = FitSizeInside(pageWidth, pageHeight, Trunc(zoomPercent * c * 0.01),
                              Trunc(zoomPercent * d * 0.01), &fitted);
        // In that example the origin is 50, -50 when the area shrinks to the page, and 300, -425
        // when the client size is kept and the page is centred in it.
        if (!keepClientSize) {
            c = fitted.cx;
            d = fitted.cy;
        }
    } else {
        // The page is fitted at 100 % first and then enlarged. The area always follows the
        // enlarged page here, so keepClientSize has no effect above 100 %.
        scale = FitSizeInside(pageWidth, pageHeight, c, d, &fitted);
        fitted = {Trunc(fitted.cx * zoomPercent * 0.01), Trunc(fitted.cy * zoomPercent * 0.01)};
        scale *= zoomPercent * 0.01;
        c = fitted.cx;
        d = fitted.cy;
    }
    // Written as a negation so that NaN fails too. Both maps are still untouched at this point.
    if (!(scale > 0))
        return false;

    pageToView->originX = (marginX + c - fitted.cx) / 2;
    // Divided by -2 because the view's y runs upwards, which puts the page's top below the view
    // origin.
    pageToView->originY = (marginY + d - fitted.cy) / -2;
    pageToView->scale = scale;

    // Only x changes sign: the inverse map adds its x origin but subtracts y from its y origin.
    viewToPage->originX = -pageToView->originX;
    viewToPage->originY = pageToView->originY;
    viewToPage->scale = 1 / scale;
    viewToPage->pageRect = {pageToView->originX, pageToView->originY, pageToView->originX + fitted.cx,
                            pageToView->originY - fitted.cy};
    viewToPage->scrollSize = {marginX + c, marginY + d};
    return true;
}
