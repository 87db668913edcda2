#pragma once

#include "platform/FlGeometry.h"

#include <iterator>

// The page view's two maps between page units (0.01 mm, y down, origin at the
// page's top left) and view units (0.01 mm of the screen's logical inch after
// the scroll origin, y up). Real results are truncated toward zero.

// Page units to view units.
struct PageToDeviceMap {
    int originX = 0;
    int originY = 0;
    double scale = 1.0;  // view units per page unit

    FlPoint MapPoint(const FlPoint& p) const;
    FlRect MapRect(const FlRect& r) const;  // each corner mapped
    // The height changes sign, as y runs the other way.
    FlSize ScaleSize(int w, int h) const;
};

// View units to page units.
struct DeviceToPageMap {
    int originX = 0;
    int originY = 0;
    double scale = 1.0;  // page units per view unit
    FlRect pageRect;     // in view units
    FlSize scrollSize;

    FlPoint MapPoint(const FlPoint& p) const;
    FlRect MapRect(const FlRect& r) const;  // each corner mapped
    bool GetPageRect(FlRect* out) const;
    FlSize ScaleSize(int w, int h) const;
};

// The zoom steps of the page view, in percent.
inline constexpr int kZoomPercentTable[] = {50, 75, 100, 130, 150, 180, 200, 250, 300, 350, 400};
// The index of the largest step: the view and its tool buttons stop there.
inline constexpr int kLastZoomStep = static_cast<int>(std::size(kZoomPercentTable)) - 1;

// The maps for a page in a client area less its margins at a zoom percent: up
// to 100 % the page is fitted into that part of the area, above it the fitted
// page is enlarged. Unless the client size is kept, the area shrinks to the
// page. False when no positive scale results.
bool ComputeViewMapping(int pageWidth, int pageHeight, int clientWidth, int clientHeight, int marginX,
                        int marginY, double zoomPercent, PageToDeviceMap* pageToView,
                        DeviceToPageMap* viewToPage, bool keepClientSize);
