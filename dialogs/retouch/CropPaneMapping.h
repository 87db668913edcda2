#pragma once

#include "model/records/CropAttr.h"
#include "platform/FlGeometry.h"
#include "platform/Units.h"

// Where the photo lies in the crop dialog's before pane, and the way between
// a crop rectangle there (0.01 mm of the screen, y up) and the photo's pixels
// (y down). Pure arithmetic, so that opening and confirming a crop can be
// checked to keep it.
class CropPaneMapping {
public:
    // Units of one screen pixel at the logical 96 dpi.
    static constexpr double kUnitsPerPixel = kPageUnitsPerInch / 96.0;
    // Space left between the pane's edge and the picture.
    static constexpr int kPaneMargin = 250;

    CropPaneMapping() = default;
    // The photo of `imagePixels` scaled to the largest size that fits the
    // pane less its margin, centred in the pane.
    CropPaneMapping(const FlRect& pane, const FlSize& imagePixels);

    const FlRect& GetImageRect() const { return imageRect_; }
    double GetScale() const { return scale_; }
    const FlSize& GetImagePixels() const { return imagePixels_; }

    // The rectangle of a stored crop; the whole picture for no crop.
    FlRect UnitsFromCrop(const CropAttr& crop) const;
    // The pixels under a rectangle of the pane, rounded to the nearest.
    FlRect PixelsFromUnits(const FlRect& units) const;

    // A rectangle of `picture` (y up) fitted into `pane` less its margin at
    // the same rule, centred; also used for the after pane.
    static FlRect FitInPane(const FlRect& pane, double pictureWidth, double pictureHeight, double* scale);

private:
    FlRect imageRect_;
    double scale_ = 1.0;
    FlSize imagePixels_;
};
