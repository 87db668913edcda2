/*
 * Exercises a UTF-16 string class through construction, assignment, comparison, concatenation and
 * replacement, and then the free functions that convert between UTF-8 and UTF-16. A typical test
 * builds a string, changes it and compares Text() with a UTF-16 literal, so the units themselves
 * are checked. Replacement runs as one parameterized test over a table of rows, and a new case
 * there needs only a new row with its own name.
 */
#include "common/CFLString.h"
#include "common/StdStringConversion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

TEST(CFLString, ConstructsFromEveryForm)
{
    EXPECT_TRUE(CFLString().IsEmpty());
    EXPECT_TRUE(CFLString(static_cast<const char16_t*>(nullptr)).IsEmpty());
    EXPECT_EQ(CFLString(u"abc").GetLength(), 3);
    // The explicit length 3 takes in the NUL between the letters; a plain pointer to the same
    // literal would end after "a".
    EXPECT_EQ(CFLString(std::u16string(u"a\0b", 3)).GetLength(), 3);  // the whole string
    EXPECT_EQ(CFLString("Caf\xC3\xA9").Text(), u"Caf\u00E9");
    // \xC3 opens a two-byte UTF-8 sequence that never ends. The whole text is refused, so not even
    // the valid "bad " in front of it is kept.
    EXPECT_TRUE(CFLString("bad \xC3").IsEmpty());
    EXPECT_TRUE(CFLString(static_cast<const char*>(nullptr)).IsEmpty());
}

TEST(CFLString, CopiesAreDeep)
{
    CFLString original(u"photo.JPF");
    CFLString copy(original);
    copy.Replace(u".JPF", u".PTF");
    EXPECT_EQ(original.Text(), u"photo.JPF");
    CFLString assigned;
    assigned = original;
    // The source changes after the assignment, so a shared buffer would show up in assigned.
    original = u"changed";
    EXPECT_EQ(assigned.Text(), u"photo.JPF");
}

TEST(CFLString, InvalidMultiByteAssignmentKeepsTheOldText)
{
    CFLString text(u"keep");
    // \xFF occurs nowhere in UTF-8. A failed assignment leaves the old text, unlike the
    // constructor, which has none to keep and ends up empty.
    text = "bad \xFF";
    EXPECT_EQ(text.Text(), u"keep");
    text = "ok";
    EXPECT_EQ(text.Text(), u"ok");
    // The casts choose the overload, and the two differ on null: the narrow one keeps "ok", the
    // UTF-16 one empties the string.
    text = static_cast<const char*>(nullptr);
    EXPECT_EQ(text.Text(), u"ok");
    text = static_cast<const char16_t*>(nullptr);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CFLString, CountsUtf16Units)
{
    // The four UTF-8 bytes are U+1F600, which lies above U+FFFF and so takes a surrogate pair:
    // length 2 for one character.
    const CFLString smile("\xF0\x9F\x98\x80");
    EXPECT_EQ(smile.GetLength(), 2);
    std::string back;
    ASSERT_TRUE(smile.ToMultiByte(&back));
    EXPECT_EQ(back, "\xF0\x9F\x98\x80");
}

TEST(CFLString, BufferIsNulTerminated)
{
    const CFLString text(u"ab");
    EXPECT_EQ(text.GetBuffer()[2], u'\0');
    const char16_t* out = nullptr;
    EXPECT_TRUE(text.GetText(&out));
    EXPECT_EQ(out, text.GetBuffer());
    EXPECT_EQ(CFLString().GetBuffer()[0], u'\0');
}

TEST(CFLString, ComparesUnitsAndLengths)
{
    EXPECT_FALSE(CFLString() != CFLString(u""));
    EXPECT_TRUE(CFLString(u"a") != CFLString(u"a "));
    EXPECT_TRUE(CFLString(u"a") != CFLString(u"A"));
    // The narrow literal is converted on construction, so both sides hold the same units.
    EXPECT_FALSE(CFLString(u"abc") != CFLString("abc"));
}

TEST(CFLString, Concatenates)
{
    EXPECT_EQ((CFLString(u"Page") + CFLString(u" 1")).Text(), u"Page 1");
    EXPECT_EQ((CFLString() + CFLString()).Text(), u"");
}

TEST(CFLString, UnpairedSurrogateDoesNotConvert)
{
    // A low surrogate with no high one before it has no UTF-8 form, so the conversion answers
    // false.
    const CFLString broken(std::u16string(1, u'\xDC00'));
    std::string out = "untouched";
    EXPECT_FALSE(broken.ToMultiByte(&out));
    EXPECT_FALSE(WideToMultiByteString(nullptr, &out));
}

// The find and replacement members are plain pointers so that a row can pass null; count is the
// return value expected from the call.
struct ReplaceCase {
    const char* name;
    std::u16string text;
    const char16_t* find;
    const char16_t* replacement;
    bool ignoreCase;
    int count;
    std::u16string result;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const ReplaceCase& row, std::ostream* os) { *os << row.name; }

class CFLStringReplace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(CFLStringReplace, ReplacesWithoutOverlapOrRescan)
{
    const ReplaceCase& c = GetParam();
    CFLString text(c.text);
    const int count = c.ignoreCase ? text.ReplaceNoCase(c.find, c.replacement)
                                   : text.Replace(c.find, c.replacement);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(text.Text(), c.result);
}

// In NoOverlap the match at 0 uses up two letters and the search goes on at index 2, where one "a"
// is too short for "aa": "ba", count 1. In the growing case the search resumes behind the inserted
// "aa", so three matches give six letters and the loop ends. The closing lambda turns the row
// names into test names, which must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, CFLStringReplace,
    testing::Values(
        ReplaceCase{"NoMatch", u"A.PTF", u".JPF", u".PTF", false, 0, u"A.PTF"},
        ReplaceCase{"Extension", u"A.JPF", u".JPF", u".PTF", false, 1, u"A.PTF"},
        ReplaceCase{"Twice", u"A.JPF.JPF", u".JPF", u".PTF", false, 2, u"A.PTF.PTF"},
        ReplaceCase{"NoOverlap", u"aaa", u"aa", u"b", false, 1, u"ba"},
        ReplaceCase{"GrowingReplacementNotRescanned", u"aaa", u"a", u"aa", false, 3, u"aaaaaa"},
        ReplaceCase{"EmptyReplacement", u"abab", u"ab", u"", false, 2, u""},
        ReplaceCase{"EmptyReplacementLeavesNeighbours", u"xaay", u"a", u"", false, 2, u"xy"},
        ReplaceCase{"ShorterTailNeverMatches", u"abca", u"ab", u"X", false, 1, u"Xca"},
        ReplaceCase{"CaseSensitive", u"xABCx", u"abc", u"-", false, 0, u"xABCx"},
        ReplaceCase{"IgnoringCase", u"xABCx", u"abc", u"-", true, 1, u"x-x"},
        ReplaceCase{"IgnoringCaseBeyondAscii", u"\u00C4RGER", u"\u00E4r", u"A", true, 1, u"AGER"},
        ReplaceCase{"EmptyFindEnds", u"abc", u"", u"x", false, 0, u"abc"},
        ReplaceCase{"EmptyFindEndsIgnoringCase", u"abc", u"", u"x", true, 0, u"abc"},
        ReplaceCase{"NullFind", u"abc", nullptr, u"x", false, 0, u"abc"},
        ReplaceCase{"NullReplacement", u"abc", u"a", nullptr, false, 0, u"abc"},
        ReplaceCase{"EmptyText", u"", u"a", u"b", false, 0, u""}),
    [](const testing::TestParamInfo<ReplaceCase>& row) { return std::string(row.param.name); });

TEST(StdStringConversion, RoundTripsThroughTheSystemCodePage)
{
    // Starting from "old" shows that empty input clears the output instead of leaving it.
    std::u16string wide = u"old";
    ToWideString(&wide, "");
    EXPECT_TRUE(wide.empty());
    ToWideString(&wide, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(wide, u"\u00E9t\u00E9");

    std::string narrow = "old";
    ToNarrowString(&narrow, u"");
    EXPECT_TRUE(narrow.empty());
    ToNarrowString(&narrow, u"\u00E9t\u00E9 \U0001F600");
    EXPECT_EQ(narrow, "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80");
}

}  // namespace
