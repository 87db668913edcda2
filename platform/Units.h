#pragma once

// The units the program measures in and how they convert, in one place so
// that every conversion agrees. Page units are 0.01 mm (the old HiMetric
// mapping); the measurement-unit preference says whether the user reads and
// types inches or millimetres.

// The measurement-unit preference (GetUnitType, SetUnitType).
inline constexpr int kUnitInch = 0;
inline constexpr int kUnitMm = 1;

inline constexpr int kPageUnitsPerInch = 2540;
// 1 / 2540 as the factor the conversions multiply by, written out so that
// their products stay as they were.
inline constexpr double kInchesPerPageUnit = 0.0003937007874015748;
inline constexpr int kPointsPerInch = 72;

// Picture files keep their resolution per metre (PNG, BMP, TIFF in metric) or
// per inch.
inline constexpr double kInchesPerMetre = 39.37007874015748;
inline constexpr double kMetresPerInch = 0.0254;

inline constexpr double kDegreesPerRadian = 57.29577951308232;
