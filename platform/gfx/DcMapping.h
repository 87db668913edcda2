#pragma once

#include "platform/FlGeometry.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <QTransform>

#include <optional>

namespace gfx {

// How logical units become device pixels. HiMetric is 0.01 mm of the device's
// logical inch with y growing upwards; Isotropic keeps the two scales equal.
enum class MapMode { Text, HiMetric, Isotropic, Anisotropic };

// The world transform only acts in the advanced mode.
enum class GraphicsMode { Compatible, Advanced };

// A device context's mapping from logical units to device pixels: the world
// transform (advanced mode only), then the window-to-viewport mapping.
// Converted points are rounded to the nearest pixel, halves upwards. A value
// the context saves and restores with its other settings.
class DcMapping {
public:
    // The device's logical pixels per inch, which the HiMetric mode maps to.
    explicit DcMapping(int dpiX = 96, int dpiY = 96) : dpiX_(dpiX), dpiY_(dpiY) {}

    // Device pixels sit on whole numbers; halves round upwards, as on the
    // platform the page code was written for. Coordinates from job files can
    // lie far outside any device: they clamp instead of converting out of
    // range.
    static int RoundToPixel(double v);

    MapMode SetMapMode(MapMode mode);
    MapMode GetMapMode() const { return mapMode_; }
    FlPoint SetWindowOrg(int x, int y);
    FlPoint GetWindowOrg() const { return windowOrg_; }
    FlPoint SetViewportOrg(int x, int y);
    FlPoint GetViewportOrg() const { return viewportOrg_; }
    FlPoint OffsetViewportOrg(int dx, int dy);
    // The extents only change in the isotropic and anisotropic modes; the
    // answer is the previous extent, or nullopt when the mode keeps them fixed
    // or an extent is 0.
    std::optional<FlSize> SetWindowExt(int cx, int cy);
    FlSize GetWindowExt() const { return windowExt_; }
    std::optional<FlSize> SetViewportExt(int cx, int cy);
    FlSize GetViewportExt() const { return viewportExt_; }

    GraphicsMode SetGraphicsMode(GraphicsMode mode);
    GraphicsMode GetGraphicsMode() const { return graphicsMode_; }
    // False in the compatible mode, as there the world transform is fixed.
    bool SetWorldTransform(const QTransform& transform);
    QTransform GetWorldTransform() const { return world_; }
    void ResetWorldTransform() { world_.reset(); }
    // Logical units to device pixels, unrounded.
    QTransform LogicalToDevice() const;

    FlPoint LPtoDP(FlPoint p) const;
    FlPoint DPtoLP(FlPoint p) const;
    FlRect LPtoDP(const FlRect& r) const;  // corners converted, nothing normalised
    FlRect DPtoLP(const FlRect& r) const;
    void LPtoDP(FlPoint* points, int count) const;
    void DPtoLP(FlPoint* points, int count) const;
    // Sizes go through the extents alone (no origins, no world transform),
    // keeping their sign, each rounded half away from zero.
    FlSize LPtoDP(FlSize s) const;
    FlSize DPtoLP(FlSize s) const;

    // Whether logical axes stay device axes (no turn, no shear).
    bool AxisAligned() const;
    // A logical rectangle as the device pixels it covers: corners rounded,
    // edges ordered, the right and bottom edges excluded.
    QRect DeviceBox(int left, int top, int right, int bottom) const;
    // The device box a shape fills: DeviceBox, with the right and bottom
    // edges in the advanced mode.
    QRect ShapeBox(int left, int top, int right, int bottom) const;
    // The rounded device points of a logical rectangle's corners, clockwise
    // from the top left.
    QPolygonF DeviceCorners(int left, int top, int right, int bottom) const;
    // The ellipse inscribed in a logical rectangle, on the device, unrounded.
    QPainterPath DeviceEllipse(int left, int top, int right, int bottom) const;

private:
    void AdjustIsotropic();

    int dpiX_;
    int dpiY_;
    MapMode mapMode_ = MapMode::Text;
    FlPoint windowOrg_;
    FlPoint viewportOrg_;
    FlSize windowExt_{1, 1};
    FlSize viewportExt_{1, 1};
    GraphicsMode graphicsMode_ = GraphicsMode::Compatible;
    QTransform world_;
};

}  // namespace gfx
