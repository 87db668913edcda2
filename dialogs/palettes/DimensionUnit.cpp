#include "dialogs/palettes/DimensionUnit.h"

#include "common/NumberTexts.h"

const DimensionUnit DimensionUnit::kMillimetres{0.01, 100.0, 1, 0.1, 3.0, 0.015, 2.99, 2.9, 154};
const DimensionUnit DimensionUnit::kInches{0.0003937007874015748, 2540.0, 2, 0.01, 0.12, 0.0005905511811023622,
                                           0.119, 0.11, 150};

const DimensionUnit& DimensionUnit::ForUnitType(int unitType) { return unitType == 0 ? kInches : kMillimetres; }

QString DimensionUnit::Format(double value) const { return FormatDecimalText(value, decimals_); }

double DimensionUnit::Rounded(double value) const { return ReadDecimalText(Format(value)); }
