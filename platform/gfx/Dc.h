#pragma once

#include "platform/FlGeometry.h"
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

// How logical units become device pixels. HiMetric is 0.01 mm of the device's
// logical inch with y growing upwards; Isotropic keeps the two scales equal.
enum class MapMode { Text, HiMetric, Isotropic, Anisotropic };

// What a pen or brush does with the pixels below it. Not inverts them whatever
// the colour; the two xor forms combine the colour with them.
enum class RasterOp { CopyPen, XorPen, NotXorPen, Not };

enum class BackgroundMode { Transparent, Opaque };

// The world transform only acts in the advanced mode.
enum class GraphicsMode { Compatible, Advanced };

enum class RegionCombine { And, Or, Xor, Diff, Copy };

// Shrinking pictures: dropping pixels, or averaging them.
enum class StretchMode { ColorOnColor, Halftone };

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
// pixels.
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

    MapMode SetMapMode(MapMode mode);
    MapMode GetMapMode() const { return state_.mapMode; }
    FlPoint SetWindowOrg(int x, int y);
    FlPoint GetWindowOrg() const { return state_.windowOrg; }
    FlPoint SetViewportOrg(int x, int y);
    FlPoint GetViewportOrg() const { return state_.viewportOrg; }
    FlPoint OffsetViewportOrg(int dx, int dy);
    // The extents only change in the isotropic and anisotropic modes; the
    // answer is the previous extent, or nullopt when the mode keeps them fixed
    // or an extent is 0.
    std::optional<FlSize> SetWindowExt(int cx, int cy);
    FlSize GetWindowExt() const { return state_.windowExt; }
    std::optional<FlSize> SetViewportExt(int cx, int cy);
    FlSize GetViewportExt() const { return state_.viewportExt; }

    GraphicsMode SetGraphicsMode(GraphicsMode mode);
    GraphicsMode GetGraphicsMode() const { return state_.graphicsMode; }
    // False in the compatible mode, as there the world transform is fixed.
    bool SetWorldTransform(const QTransform& transform);
    QTransform GetWorldTransform() const { return state_.world; }
    void ResetWorldTransform() { state_.world.reset(); }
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

    DcPen SelectPen(const DcPen& pen);
    DcPen GetPen() const { return state_.pen; }
    DcBrush SelectBrush(const DcBrush& brush);
    DcBrush GetBrush() const { return state_.brush; }
    QFont SelectFont(const QFont& font);  // sized in device pixels
    QFont GetFont() const { return state_.font; }
    RasterOp SetRop2(RasterOp op);
    RasterOp GetRop2() const { return state_.rop; }
    BackgroundMode SetBkMode(BackgroundMode mode);
    FlColorRef SetBkColor(FlColorRef color);
    FlColorRef SetTextColor(FlColorRef color);
    StretchMode SetStretchBltMode(StretchMode mode);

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
    std::optional<QRegion> GetClipRegion() const { return state_.clip; }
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
    struct State {
        MapMode mapMode = MapMode::Text;
        FlPoint windowOrg;
        FlPoint viewportOrg;
        FlSize windowExt{1, 1};
        FlSize viewportExt{1, 1};
        GraphicsMode graphicsMode = GraphicsMode::Compatible;
        QTransform world;
        DcPen pen{DcPen::Style::Solid, 0, 0};
        DcBrush brush = DcBrush::Solid(0xFFFFFF);
        QFont font;
        RasterOp rop = RasterOp::CopyPen;
        BackgroundMode bkMode = BackgroundMode::Opaque;
        FlColorRef bkColor = 0xFFFFFF;
        FlColorRef textColor = 0;
        StretchMode stretchMode = StretchMode::ColorOnColor;
        std::optional<QRegion> clip;
        FlPoint position;
    };

    void AdjustIsotropic();
    void ApplyClip();
    bool AxisAligned() const;
    QRect DeviceBox(int left, int top, int right, int bottom) const;
    QRect ShapeBox(int left, int top, int right, int bottom) const;
    QPolygonF DeviceCorners(int left, int top, int right, int bottom) const;
    QPainterPath DeviceEllipse(int left, int top, int right, int bottom) const;
    void PrepareRop();
    QPen DevicePen() const;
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
