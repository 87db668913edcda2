#pragma once

#include "platform/gfx/GraphicsPath.h"
#include "platform/gfx/GraphicsTools.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <optional>
#include <vector>

namespace gfx {

class Dc;

// Answers of the graphics calls; a failing call also records its answer as
// the graphics' last status.
enum class Status { Ok = 0, GenericError = 1, InvalidParameter = 2, OutOfMemory = 3, WrongState = 8 };

// Numbering of the quality settings, as stored by the page code.
enum class PageUnit { World = 0, Display = 1, Pixel = 2, Point = 3, Inch = 4, Document = 5, Millimeter = 6 };
enum class SmoothingMode { Default = 0, HighSpeed = 1, HighQuality = 2, None = 3, AntiAlias = 4 };
enum class PixelOffsetMode { Default = 0, HighSpeed = 1, HighQuality = 2, None = 3, Half = 4 };
enum class InterpolationMode {
    Default = 0,
    LowQuality = 1,
    HighQuality = 2,
    Bilinear = 3,
    Bicubic = 4,
    NearestNeighbor = 5,
    HighQualityBilinear = 6,
    HighQualityBicubic = 7,
};
enum class CombineMode { Replace = 0, Intersect = 1, Union = 2, Xor = 3, Exclude = 4, Complement = 5 };
// Where a string lies along its line from the point it is drawn at: starting
// there, centred on it, or ending there.
enum class StringAlignment { Near = 0, Center = 1, Far = 2 };

// The anti-aliased drawing layer on a Dc. World coordinates are the Dc's
// logical units, turned by the graphics' own transform first; the page unit
// and page scale are kept for the code that reads them back but do not change
// that mapping. The clip is the Dc's, narrowed by the graphics' own. The Dc's
// painter is handed back as it was found when the graphics goes.
class Graphics {
public:
    explicit Graphics(Dc& dc);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The last failure, cleared by reading it.
    Status GetLastStatus();
    Status PeekLastStatus() const { return lastStatus_; }

    Status SetPageUnit(PageUnit unit);
    PageUnit GetPageUnit() const { return pageUnit_; }
    Status SetPageScale(float scale);
    float GetPageScale() const { return pageScale_; }
    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return smoothing_; }
    Status SetPixelOffsetMode(PixelOffsetMode mode);
    PixelOffsetMode GetPixelOffsetMode() const { return pixelOffset_; }
    Status SetInterpolationMode(InterpolationMode mode);
    InterpolationMode GetInterpolationMode() const { return interpolation_; }

    Status SetTransform(const QTransform& matrix);
    QTransform GetTransform() const { return world_; }
    Status ResetTransform();
    // Applied before the current transform, as a change of the shape's own
    // coordinates.
    Status MultiplyTransform(const QTransform& matrix);
    Status TranslateTransform(float dx, float dy);
    Status RotateTransform(float degrees);
    Status ScaleTransform(float sx, float sy);
    // World units to device pixels.
    QTransform WorldToDevice() const;
    // Device pixels to world units in place, rounded; fails for a transform
    // that cannot be inverted.
    Status TransformDeviceToWorld(std::vector<QPoint>& points) const;

    // The clip shapes are in world units at the time of the call.
    Status SetClip(const GraphicsPath& path, CombineMode mode = CombineMode::Replace);
    Status SetClip(const QRectF& rect, CombineMode mode = CombineMode::Replace);
    Status ResetClip();
    bool IsClipEmpty() const;
    // Whether any part of the world rectangle lies on the device inside both
    // the Dc's clip and the graphics' own.
    bool IsVisible(const QRectF& rect) const;

    // A saved state holds transform, clip and quality settings.
    unsigned Save();
    Status Restore(unsigned state);

    Status DrawPath(const Pen& pen, const GraphicsPath& path);
    Status FillPath(const Brush& brush, const GraphicsPath& path);
    Status DrawLine(const Pen& pen, QPointF from, QPointF to);
    Status DrawRectangle(const Pen& pen, const QRectF& rect);
    Status FillRectangle(const Brush& brush, const QRectF& rect);
    Status DrawEllipse(const Pen& pen, const QRectF& box);
    Status FillEllipse(const Brush& brush, const QRectF& box);
    Status DrawImage(const QImage& image, const QRectF& target, const QRectF& source);
    // The text box's top at the origin, its left, centre or right there by the
    // alignment; glyphs upright on the device whichever way the world's y axis
    // runs.
    Status DrawString(const QString& text, const Font& font, QPointF origin, const Brush& brush,
                      StringAlignment alignment = StringAlignment::Near);
    // The glyphs of a shaped cluster (TextMeasurer::Shape) of the font, the
    // cluster's left edge and the text box's top at the origin, upright on
    // the device as DrawString draws them.
    Status DrawGlyphs(const std::vector<QGlyphRun>& glyphs, const Font& font, QPointF origin, const Brush& brush);

private:
    struct SavedState {
        unsigned id;
        QTransform world;
        std::optional<QPainterPath> clip;
        PageUnit pageUnit;
        float pageScale;
        SmoothingMode smoothing;
        PixelOffsetMode pixelOffset;
        InterpolationMode interpolation;
    };

    Status Record(Status status);
    bool Ready();
    void Prepare();
    QPen ToQPen(const Pen& pen) const;
    Status Combine(const QPainterPath& deviceShape, CombineMode mode);
    void Touch(const QRectF& deviceRect);

    Dc& dc_;
    Status lastStatus_ = Status::Ok;
    PageUnit pageUnit_ = PageUnit::Display;
    float pageScale_ = 1.0f;
    SmoothingMode smoothing_ = SmoothingMode::Default;
    PixelOffsetMode pixelOffset_ = PixelOffsetMode::Default;
    InterpolationMode interpolation_ = InterpolationMode::Default;
    QTransform world_;
    std::optional<QPainterPath> clip_;  // device pixels
    std::vector<SavedState> saved_;
    unsigned nextStateId_ = 1;
};

}  // namespace gfx
