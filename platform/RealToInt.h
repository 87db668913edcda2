#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// Reals that come from files or from the user become ints only through these:
// a value that is not a number or lies beyond int never reaches a plain cast,
// whose result would be undefined.

// Whether the value, truncated toward zero, is an int.
constexpr bool FitsIntWhenTruncated(double value)
{
    return value > -2147483649.0 && value < 2147483648.0;
}

// Truncated toward zero; false, leaving `out` as it was, for a value that is
// not a number or whose truncation int cannot hold.
constexpr bool TryTruncToInt(double value, int* out)
{
    if (!FitsIntWhenTruncated(value))
        return false;
    *out = static_cast<int>(value);
    return true;
}

// Truncated toward zero and clamped into int; a value that is not a number
// gives 0.
constexpr int ClampTruncToInt(double value)
{
    if (value != value)
        return 0;
    if (value <= -2147483649.0)
        return std::numeric_limits<int>::min();
    if (value >= 2147483648.0)
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// As ClampTruncToInt, except that a value within rounding error of a whole
// number becomes that number. Sizes typed in mm or inch reach page units
// through products and quotients that land just below the whole number they
// stand for (2000 x 1.005 is 2009.999...); a true fraction still truncates.
inline int ClampTruncToIntNearWhole(double value)
{
    const double whole = std::round(value);
    const double tolerance = 1e-9 * std::max(1.0, std::abs(value));
    return ClampTruncToInt(std::abs(value - whole) <= tolerance ? whole : value);
}
