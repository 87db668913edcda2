/*
 * Checks conversion between byte strings and UTF-16 through calls that return a success flag and
 * write their result through a pointer. Three tables feed the parameterised tests: pairs that
 * convert exactly both ways, malformed bytes, and text the target code page cannot hold. The
 * latter two run first with the Fail policy and then with Substitute on the same output string.
 * Plain tests cover unknown code pages, the process locale and concurrent use.
 */
#include "platform/system/CodePages.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using platform::CodePages;
using Policy = CodePages::Unmappable;

namespace {

// The bytes and the text must be exact counterparts, because the same row is used as input and as
// expected output in both directions.
struct RoundTrip {
    const char* name;
    unsigned codePage;
    std::string bytes;
    std::u16string text;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const RoundTrip& row, std::ostream* os) { *os << row.name; }

class CodePagesRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(CodePagesRoundTrip, ConvertsBothWays)
{
    const RoundTrip& c = GetParam();
    std::u16string wide;
    ASSERT_TRUE(CodePages::ToUtf16(c.bytes, c.codePage, Policy::Fail, &wide));
    EXPECT_EQ(wide, c.text);
    std::string narrow;
    // Starts from the row's text, not from the result above, so that two errors that cancel out
    // cannot pass.
    ASSERT_TRUE(CodePages::FromUtf16(c.text, c.codePage, Policy::Fail, &narrow));
    EXPECT_EQ(narrow, c.bytes);
}

// The euro sign is the single byte 80 in Windows-1252 but three bytes in UTF-8. In the last row
// the second two-byte character ends in 7B, an ASCII brace, so a converter that looks at single
// bytes would split it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodePagesRoundTrip,
    testing::Values(
        RoundTrip{"Empty", CodePages::kSystem, "", u""},
        RoundTrip{"SystemIsUtf8", CodePages::kSystem, "Caf\xC3\xA9", u"Caf\u00E9"},
        RoundTrip{"Utf8", CodePages::kUtf8, "\xE2\x82\xAC", u"\u20AC"},
        RoundTrip{"OutsideTheBmp", CodePages::kSystem, "\xF0\x9F\x98\x80", u"\U0001F600"},
        RoundTrip{"Windows1252Latin", CodePages::kWindows1252, "Caf\xE9", u"Caf\u00E9"},
        RoundTrip{"Windows1252Euro", CodePages::kWindows1252, "\x80 5", u"\u20AC 5"},
        RoundTrip{"ShiftJisHiragana", CodePages::kShiftJis, "\x82\xA0\x82\xA2", u"\u3042\u3044"},
        RoundTrip{"ShiftJisHalfWidthKana", CodePages::kShiftJis, "\xB1", u"\uFF71"},
        RoundTrip{"ShiftJisMixedWithAscii", CodePages::kShiftJis, "A\x93\xFA\x96\x7B.JPG",
                  u"A\u65E5\u672C.JPG"}),
    [](const testing::TestParamInfo<RoundTrip>& row) { return std::string(row.param.name); });

TEST(CodePages, CharacterOutsideTheBmpIsTwoUnits)
{
    std::u16string wide;
    ASSERT_TRUE(CodePages::ToUtf16("\xF0\x9F\x98\x80", CodePages::kSystem, Policy::Fail, &wide));
    // U+1F600 less 0x10000 is 0xF600, which splits into the surrogates D83D and DE00.
    EXPECT_EQ(wide.size(), 2u);
}

struct BadInput {
    const char* name;
    unsigned codePage;
    std::string bytes;
    std::u16string substituted;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const BadInput& row, std::ostream* os) { *os << row.name; }

class CodePagesBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(CodePagesBadInput, FailsOrSubstitutes)
{
    const BadInput& c = GetParam();
    // The old content shows that a failed call leaves the output alone, and that the later
    // substituting call replaces it instead of appending.
    std::u16string wide = u"old";
    EXPECT_FALSE(CodePages::ToUtf16(c.bytes, c.codePage, Policy::Fail, &wide));
    EXPECT_EQ(wide, u"old");
    ASSERT_TRUE(CodePages::ToUtf16(c.bytes, c.codePage, Policy::Substitute, &wide));
    EXPECT_EQ(wide, c.substituted);
}

// The literal is split before the "b" because b is a hex digit and would join the escape. ED A0 80
// would decode to the surrogate D800, which UTF-8 forbids; each of its three bytes becomes its own
// U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodePagesBadInput,
    testing::Values(BadInput{"TruncatedUtf8", CodePages::kSystem, "ab\xC3", u"ab\uFFFD"},
                    BadInput{"InvalidUtf8Byte", CodePages::kSystem, "a\xFF" "b", u"a\uFFFDb"},
                    BadInput{"Utf8EncodedSurrogate", CodePages::kSystem, "\xED\xA0\x80",
                             u"\uFFFD\uFFFD\uFFFD"},
                    BadInput{"TruncatedShiftJis", CodePages::kShiftJis, "x\x82", u"x\uFFFD"}),
    [](const testing::TestParamInfo<BadInput>& row) { return std::string(row.param.name); });

struct Unwritable {
    const char* name;
    unsigned codePage;
    std::u16string text;
    std::string substituted;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const Unwritable& row, std::ostream* os) { *os << row.name; }

class CodePagesUnwritable : public testing::TestWithParam<Unwritable> {};

TEST_P(CodePagesUnwritable, FailsOrSubstitutes)
{
    const Unwritable& c = GetParam();
    std::string narrow = "old";
    EXPECT_FALSE(CodePages::FromUtf16(c.text, c.codePage, Policy::Fail, &narrow));
    EXPECT_EQ(narrow, "old");
    ASSERT_TRUE(CodePages::FromUtf16(c.text, c.codePage, Policy::Substitute, &narrow));
    EXPECT_EQ(narrow, c.substituted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodePagesUnwritable,
    testing::Values(
        Unwritable{"KanaIn1252", CodePages::kWindows1252, u"a\u3042b", "a?b"},
        Unwritable{"PairIn1252IsOneCharacter", CodePages::kWindows1252, u"a\U0001F600b", "a?b"},
        Unwritable{"LoneSurrogateInUtf8", CodePages::kSystem, std::u16string(u"a") + u'\xD800' + u"b",
                   "a?b"}),
    [](const testing::TestParamInfo<Unwritable>& row) { return std::string(row.param.name); });

TEST(CodePages, UnknownCodePageIsRefused)
{
    EXPECT_FALSE(CodePages::IsAvailable(99999));
    std::u16string wide;
    std::string narrow;
    // Substitute covers single characters, not the code page itself, so an unknown page still
    // fails.
    EXPECT_FALSE(CodePages::ToUtf16("a", 99999, Policy::Substitute, &wide));
    EXPECT_FALSE(CodePages::FromUtf16(u"a", 99999, Policy::Substitute, &narrow));
    EXPECT_TRUE(CodePages::IsAvailable(CodePages::kWindows1252));
    EXPECT_TRUE(CodePages::IsAvailable(CodePages::kShiftJis));
}

// Numbers in files are written with "%f": converting text must never switch
// the process to a locale whose decimal separator is a comma.
TEST(CodePages, LeavesTheProcessLocaleAlone)
{
    // A null locale argument only queries. The name is copied because a later setlocale call may
    // overwrite the returned string.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::u16string wide;
    std::string narrow;
    CodePages::ToUtf16("Caf\xE9", CodePages::kWindows1252, Policy::Fail, &wide);
    CodePages::FromUtf16(wide, CodePages::kSystem, Policy::Fail, &narrow);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    char number[32];
    std::snprintf(number, sizeof number, "%f", 12.5);
    EXPECT_STREQ(number, "12.500000");
}

TEST(CodePages, ThreadsConvertSideBySide)
{
    std::vector<std::thread> threads;
    // One counter per thread: the threads write to different elements and the vector is not
    // resized, so no lock is needed.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &failures] {
            // Even threads use Windows-1252 and odd ones Shift-JIS, so conversions for different
            // pages overlap.
            const unsigned codePage = t % 2 ? CodePages::kShiftJis : CodePages::kWindows1252;
            const std::string bytes = t % 2 ? "\x82\xA0" : "\xE9";
            const std::u16string expected = t % 2 ? u"\u3042" : u"\u00E9";
            for (int i = 0; i < 2000; ++i) {
                std::u16string wide;
                failures[t] += !CodePages::ToUtf16(bytes, codePage, Policy::Fail, &wide) ||
                               wide != expected;
            }
        });
    }
    // The threads hold a reference to the counters, so they must be joined before the counters are
    // read or destroyed.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
