/*
 * Checks conversion between multibyte text and UTF-16 through buffers of the caller's size. A
 * result counts the closing NUL and 0 means failure, so an empty text that fits gives 1. The
 * system code page, read here as UTF-8, and two legacy code pages are covered.
 */
#include "common/CCodeTranser.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

using platform::CodePages;

namespace {

TEST(CCodeTranser, HoldsTheSystemCodePageUnlessTold)
{
    EXPECT_EQ(CCodeTranser().GetCodePage(), CodePages::kSystem);
    EXPECT_EQ(CCodeTranser(CodePages::kShiftJis).GetCodePage(), CodePages::kShiftJis);
    static_assert(std::is_same_v<FlCmnCodeTranser, CCodeTranser>);
}

TEST(CCodeTranser, ToUnicodeCountsTheNulAndNeedsRoomForIt)
{
    const CCodeTranser transer;
    char16_t out[4] = {u'x', u'x', u'x', u'x'};
    // Four bytes make three characters, because C3 A9 is one; with the NUL that is 4 and fills the
    // buffer exactly.
    EXPECT_EQ(transer.ToUnicode("ab\xC3\xA9", out, 4), 4);
    EXPECT_EQ(std::u16string(out), u"ab\u00E9");
    EXPECT_EQ(transer.ToUnicode("abcd", out, 4), 0);  // one character too small
    EXPECT_EQ(transer.ToUnicode("", out, 1), 1);
    EXPECT_EQ(transer.ToUnicode(nullptr, out, 4), 0);
    EXPECT_EQ(transer.ToUnicode("a", nullptr, 4), 0);
}

TEST(CCodeTranser, ToMultiByteCountsTheNulAndNeedsRoomForIt)
{
    const CCodeTranser transer;
    char out[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(transer.ToMultiByte(u"a\u00E9", out, 4), 4);
    EXPECT_STREQ(out, "a\xC3\xA9");
    EXPECT_EQ(transer.ToMultiByte(u"\u00E9\u00E9", out, 4), 0);  // five bytes needed
}

TEST(CCodeTranser, ReadsAndWritesLegacyCodePages)
{
    char16_t wide[8] = {};
    EXPECT_EQ(CCodeTranser(CodePages::kShiftJis).ToUnicode("\x93\xFA", wide, 8), 2);
    EXPECT_EQ(std::u16string(wide), u"\u65E5");
    EXPECT_EQ(CCodeTranser(CodePages::kWindows1252).ToUnicode("\xE9\x81", wide, 8), 3);
    EXPECT_EQ(std::u16string(wide), u"\u00E9\uFFFD");  // 0x81 is unassigned

    char narrow[8] = {};
    // A character the code page lacks becomes '?' on writing and still counts: two bytes and the
    // NUL give 3.
    EXPECT_EQ(CCodeTranser(CodePages::kWindows1252).ToMultiByte(u"\u00E9\u3042", narrow, 8), 3);
    EXPECT_STREQ(narrow, "\xE9?");
}

}  // namespace
