/*
 * Checks that fixed-point formatting writes six decimals by default and that even the largest
 * finite double is written so that it parses back to the same value.
 */
#include "common/CLocaleNumbers.h"

#include <gtest/gtest.h>

namespace {

TEST(CLocaleNumbers, EveryFiniteNumberIsWrittenWithItsValue)
{
    EXPECT_EQ(FormatFixedNumber(12.5), "12.500000");
    EXPECT_EQ(FormatFixedNumber(-0.25, 2), "-0.25");
    for (const double value : {1e100, -1e200, 1.7976931348623157e308}) {
        const std::string text = FormatFixedNumber(value);
        double back = 0;
        ASSERT_TRUE(ParseDecimalNumber(text, &back)) << text;
        EXPECT_EQ(back, value) << text;
        // Seven characters: the point and six zeros.
        EXPECT_TRUE(text.size() > 7 && text.substr(text.size() - 7) == ".000000") << text;
    }
}

}  // namespace
