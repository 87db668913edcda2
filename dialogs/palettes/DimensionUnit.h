#pragma once

#include "platform/RealToInt.h"

#include <QString>

#include <cstdint>

// How the dimensions palette shows page units (0.01 mm) in the user's unit:
// millimetres with one decimal, inches with two. Sizes are limited to a
// smallest side and to 1.5 times the larger page side.
class DimensionUnit {
public:
    // Unit type 0 is inches, every other millimetres.
    static const DimensionUnit& ForUnitType(int unitType);

    double FromPage(std::int32_t pageUnits) const { return pageUnits * fromPage_; }
    // Truncated toward zero, though 8.2 mm, stored as just under 8.2, is 820.
    std::int32_t ToPage(double value) const { return ClampTruncToIntNearWhole(value * toPage_); }
    QString Format(double value) const;
    // The value as the edit shows it, read back.
    double Rounded(double value) const;
    double Step() const { return step_; }
    double Smallest() const { return smallest_; }
    double Largest(std::int32_t largerPageSide) const { return largerPageSide * largestPerPageUnit_; }
    // A side derived through the ratio lock beeps at these limits (at most).
    double TooSmallHeight() const { return tooSmallHeight_; }
    double TooSmallWidth() const { return tooSmallWidth_; }
    // String-table id of the unit's label.
    unsigned LabelId() const { return labelId_; }

private:
    DimensionUnit(double fromPage, double toPage, int decimals, double step, double smallest,
                  double largestPerPageUnit, double tooSmallHeight, double tooSmallWidth, unsigned labelId)
        : fromPage_(fromPage)
        , toPage_(toPage)
        , decimals_(decimals)
        , step_(step)
        , smallest_(smallest)
        , largestPerPageUnit_(largestPerPageUnit)
        , tooSmallHeight_(tooSmallHeight)
        , tooSmallWidth_(tooSmallWidth)
        , labelId_(labelId)
    {
    }

    double fromPage_;
    double toPage_;
    int decimals_;
    double step_;
    double smallest_;
    double largestPerPageUnit_;
    double tooSmallHeight_;
    double tooSmallWidth_;
    unsigned labelId_;

    static const DimensionUnit kMillimetres;
    static const DimensionUnit kInches;
};
