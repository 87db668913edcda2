/*
 * Holds the figures for both units and rounds a value by formatting it as text and reading that
 * back.
 */
#include "dialogs/palettes/DimensionUnit.h"

#include "common/NumberTexts.h"
#include "dialogs/DialogStringIds.h"
#include "library/LibraryStringIds.h"
#include "platform/Units.h"

// The largest-size factor is 1.5 times the page factor: a page side of 20000 units (200 mm) allows
// 20000 * 0.015 = 300 mm.
const DimensionUnit DimensionUnit::kMillimetres{0.01, 100.0, 1, 0.1, 3.0, 0.015, 2.99, 2.9, kStringMm};
const DimensionUnit DimensionUnit::kInches{kInchesPerPageUnit, kPageUnitsPerInch, 2, 0.01, 0.12, 0.0005905511811023622,
                                           0.119, 0.11, kStringInch};

const DimensionUnit& DimensionUnit::ForUnitType(int unitType) { return unitType == kUnitInch ? kInches : kMillimetres; }

QString DimensionUnit::Format(double value) const { return FormatDecimalText(value, decimals_); }

double DimensionUnit::Rounded(double value) const { return ReadDecimalText(Format(value)); }
