/*
 * Checks by a table that a double becomes an int by dropping its fraction, except just beside a
 * whole number, and that NaN and values beyond int have fixed answers.
 */
#include "platform/RealToInt.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(RealToInt, NearWholeTakesTheWholeNumberAndTruncatesTrueFractions)
{
    // -1447.8 gives -1447, where rounding down would give -1448; 0.999 gives 0, so 0.001 is too
    // far to count as whole.
    const struct {
        double value;
        int expected;
    } rows[] = {
        {2000 * (2010.0 / 2000), 2010},  // 2009.999...
        {32.8 * 100, 3280},              // 3279.999...
        {-20.1 * 100, -2010},
        {2565.4, 2565},
        {-1447.8, -1447},
        {0.999, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e300, std::numeric_limits<int>::max()},
        {-std::numeric_limits<double>::infinity(), std::numeric_limits<int>::min()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ClampTruncToIntNearWhole(row.value), row.expected) << row.value;
}

}  // namespace
