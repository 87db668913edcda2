/*
 * Checks small helpers against tables of inputs and expected results: paper classing, angle
 * wrapping, box fitting and character lookups in C strings.
 */
#include "common/SizeHelpers.h"

#include "common/CharHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(SizeHelpers, PaperClassesByArea)
{
    const struct {
        unsigned w, h;
        int paperClass;
    } cases[] = {{2100, 2970, 0}, {2970, 4200, 1}, {3290, 4830, 1}, {4200, 5940, 2},
                 {0, 0, 0},       {100000, 100000, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPaperSizeClass(c.w, c.h), c.paperClass) << c.w << " x " << c.h;
}

TEST(SizeHelpers, WrapDegreesKeepsTheSign)
{
    // The remainder after whole turns keeps the sign of the input: 450 gives 90 and -450 gives
    // -90, not 270.
    const std::pair<int, int> cases[] = {{-90, -90}, {450, 90}, {360, 0}, {-450, -90}, {0, 0}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(WrapDegrees(in), out) << in;
}

TEST(SizeHelpers, FitSizeInBoxNeverEnlarges)
{
    // The tighter side sets the scale: 400 x 300 in a 160 box becomes 160 wide and 300 * 160 / 400
    // = 120 high. A zero width has no ratio to keep and gets the whole box.
    const struct {
        unsigned w, h, boxW, boxH, outW, outH;
    } cases[] = {{400, 300, 160, 160, 160, 120}, {300, 400, 160, 160, 120, 160}, {100, 50, 160, 160, 100, 50},
                 {0, 50, 160, 120, 160, 120},    {400, 100, 160, 160, 160, 40},  {160, 160, 160, 160, 160, 160}};
    for (const auto& c : cases) {
        unsigned w = 0, h = 0;
        FitSizeInBox(c.w, c.h, c.boxW, c.boxH, &w, &h);
        EXPECT_EQ(w, c.outW) << c.w << " x " << c.h;
        EXPECT_EQ(h, c.outH) << c.w << " x " << c.h;
    }
}

TEST(CharHelpers, IndexAndCharacterLookups)
{
    EXPECT_EQ(FindCharIndex("a\\b\\c", '\\'), 1);
    EXPECT_EQ(FindCharIndex("abc", 'x'), -1);
    EXPECT_EQ(FindCharIndex(nullptr, 'x'), -1);
    EXPECT_EQ(GetCharAtIndex("abc", 2), 'c');
    EXPECT_EQ(GetCharAtIndex("abc", 3), -1);
    EXPECT_EQ(GetCharAtIndex("abc", -1), -1);
    // The byte 0xE9 is 233, and 233 - 256 = -23.
    EXPECT_EQ(GetCharAtIndex("\xE9", 0), -23);  // sign-extended
}

}  // namespace
