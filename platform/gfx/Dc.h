#pragma once

#include "platform/FlGeometry.h"
#include "platform/gfx/DcClip.h"
#include "platform/gfx/DcMapping.h"
#include "platform/gfx/DcToolState.h"
#include "platform/gfx/DcTools.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>

#include <optional>
#include <vector>

class QPaintDevice;

namespace gfx {

// Alignment flags of DrawText; the default is left and top.
namespace TextFormat {
inline constexpr unsigned Center = 0x1;
inline constexpr unsigned Right = 0x2;
inline constexpr unsigned VCenter = 0x4;
inline constexpr unsigned Bottom = 0x8;
}  // namespace TextFormat

// A device context: drawing in logical units on an image, a printer or a PDF
// writer, with the mapping, tools, clipping and state stack the page code is
// written against. Everything is drawn aliased, as the page code expects of
// plain device-context drawing; anti-aliased drawing goes through Graphics.
//
// Logical points reach device pixels through the world transform (advanced
// mode only), then the window-to-viewport mapping; converted points are
// rounded to the nearest pixel, halves upwards. Clip regions are in device
// pixels. The mapping (DcMapping), the selected tools (DcToolState) and the
// clip (DcClip) are values of their own, saved and restored together; the
// context draws with them.
class Dc {
public:
    explicit Dc(QPaintDevice* device);
    ~Dc();
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;

    // False when painting could not begin on the device.
    bool IsValid() const { return painter_.isActive(); }
    QPaintDevice* Device() const { return device_; }
    // The image drawn on, or nullptr for printers and PDF writers.
    QImage* Image() const { return image_; }
    QSize DeviceSize() const;
    int LogPixelsX() const { return dpiX_; }
    int LogPixelsY() const { return dpiY_; }
    // A printer's Dc prints (the printing Dc); tests may take an image's as
    // one.
    bool IsPrinting() const { return printing_; }
    void SetPrinting(bool printing) { printing_ = printing; }

    // The mapping; see DcMapping.
    MapMode SetMapMode(MapMode mode) { return state_.mapping.SetMapMode(mode); }
    MapMode GetMapMode() const { return state_.mapping.GetMapMode(); }
    FlPoint SetWindowOrg(int x, int y) { return state_.mapping.SetWindowOrg(x, y); }
    FlPoint GetWindowOrg() const { return state_.mapping.GetWindowOrg(); }
    FlPoint SetViewportOrg(int x, int y) { return state_.mapping.SetViewportOrg(x, y); }
    FlPoint GetViewportOrg() const { return state_.mapping.GetViewportOrg(); }
    FlPoint OffsetViewportOrg(int dx, int dy) { return state_.mapping.OffsetViewportOrg(dx, dy); }
    std::optional<FlSize> SetWindowExt(int cx, int cy) { return state_.mapping.SetWindowExt(cx, cy); }
    FlSize GetWindowExt() const { return state_.mapping.GetWindowExt(); }
    std::optional<FlSize> SetViewportExt(int cx, int cy) { return state_.mapping.SetViewportExt(cx, cy); }
    FlSize GetViewportExt() const { return state_.mapping.GetViewportExt(); }

    GraphicsMode SetGraphicsMode(GraphicsMode mode) { return state_.mapping.SetGraphicsMode(mode); }
    GraphicsMode GetGraphicsMode() const { return state_.mapping.GetGraphicsMode(); }
    bool SetWorldTransform(const QTransform& transform) { return state_.mapping.SetWorldTransform(transform); }
    QTransform GetWorldTransform() const { return state_.mapping.GetWorldTransform(); }
    void ResetWorldTransform() { state_.mapping.ResetWorldTransform(); }
    QTransform LogicalToDevice() const { return state_.mapping.LogicalToDevice(); }

    FlPoint LPtoDP(FlPoint p) const { return state_.mapping.LPtoDP(p); }
    FlPoint DPtoLP(FlPoint p) const { return state_.mapping.DPtoLP(p); }
    FlRect LPtoDP(const FlRect& r) const { return state_.mapping.LPtoDP(r); }
    FlRect DPtoLP(const FlRect& r) const { return state_.mapping.DPtoLP(r); }
    void LPtoDP(FlPoint* points, int count) const { state_.mapping.LPtoDP(points, count); }
    void DPtoLP(FlPoint* points, int count) const { state_.mapping.DPtoLP(points, count); }
    FlSize LPtoDP(FlSize s) const { return state_.mapping.LPtoDP(s); }
    FlSize DPtoLP(FlSize s) const { return state_.mapping.DPtoLP(s); }

    // The tools; see DcToolState.
    DcPen SelectPen(const DcPen& pen) { return state_.tools.SelectPen(pen); }
    DcPen GetPen() const { return state_.tools.GetPen(); }
    DcBrush SelectBrush(const DcBrush& brush) { return state_.tools.SelectBrush(brush); }
    DcBrush GetBrush() const { return state_.tools.GetBrush(); }
    QFont SelectFont(const QFont& font) { return state_.tools.SelectFont(font); }  // sized in device pixels
    QFont GetFont() const { return state_.tools.GetFont(); }
    RasterOp SetRop2(RasterOp op) { return state_.tools.SetRop2(op); }
    RasterOp GetRop2() const { return state_.tools.GetRop2(); }
    BackgroundMode SetBkMode(BackgroundMode mode) { return state_.tools.SetBkMode(mode); }
    FlColorRef SetBkColor(FlColorRef color) { return state_.tools.SetBkColor(color); }
    FlColorRef SetTextColor(FlColorRef color) { return state_.tools.SetTextColor(color); }
    StretchMode SetStretchBltMode(StretchMode mode) { return state_.tools.SetStretchBltMode(mode); }

    // Saves every setting above, the clip and the current position; answers
    // the new depth (1 for the first save). RestoreDC takes a depth, or a
    // negative count back from the top; false when there is no such state.
    int SaveDC();
    bool RestoreDC(int level);

    // nullptr removes the clip; it combines with nothing else. A region
    // combined with no clip at all acts on the whole device.
    void SelectClipRgn(const QRegion* region);
    void ExtSelectClipRgn(const QRegion* region, RegionCombine mode);
    void IntersectClipRect(int left, int top, int right, int bottom);  // logical
    std::optional<QRegion> GetClipRegion() const { return state_.clip.Region(); }
    // The clip's bounding box (the device when unclipped) in logical units.
    FlRect GetClipBox() const;

    FlPoint MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polyline(const std::vector<FlPoint>& points);
    void Polygon(const std::vector<FlPoint>& points);
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    // From the ray through the start point to the ray through the end point,
    // counter-clockwise on the device in the compatible mode and in logical
    // space in the advanced mode; the same points draw the whole ellipse.
    void Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    // Plain fills that ignore the raster operation.
    void FillSolidRect(const FlRect& rect, FlColorRef color);
    bool PatBlt(int x, int y, int width, int height);  // with the current brush
    void DrawText(const QString& text, const FlRect& rect, unsigned format);
    void TextOut(int x, int y, const QString& text);  // from the text's top left

    // Copies device pixels of an image-backed source; false when the source
    // has no image.
    bool BitBlt(int x, int y, int width, int height, const Dc& source, int xSource, int ySource);
    // A part of a decoded picture (top-down rows) stretched into a logical
    // rectangle, corner onto corner: a rectangle that runs against the
    // device's axes mirrors the picture. False for an empty picture, source
    // or target.
    bool StretchImage(int x, int y, int width, int height, const QImage& picture, int xSource,
                      int ySource, int sourceWidth, int sourceHeight);

    // Device bounding box of every pixel drawn since the context was made.
    QRect TouchedRect() const { return touched_; }

    // For the graphics layer, which draws with its own transform and hints and
    // hands the painter back as it found it.
    QPainter& Painter() { return painter_; }
    void MarkTouched(const QRectF& deviceRect);

private:
    // Everything SaveDC saves.
    struct State {
        DcMapping mapping;
        DcToolState tools;
        DcClip clip;
        FlPoint position;
    };

    void ApplyClip();
    bool InvertsDotsItself(const QPen& pen) const;
    void DrawShape(const QPainterPath& fill, const QPainterPath& outline);
    void StrokeOnly(const QPainterPath& outline);

    QPaintDevice* device_;
    QImage* image_ = nullptr;
    int dpiX_ = 96;
    int dpiY_ = 96;
    bool printing_ = false;
    QPainter painter_;
    State state_;
    std::vector<State> saved_;
    QRect touched_;
};

}  // namespace gfx
