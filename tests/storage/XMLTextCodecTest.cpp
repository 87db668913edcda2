/*
 * Checks the conversion between UTF-8 and the UTF-16 used by Xerces, directly and through the two
 * holder classes. Characters that XML forbids are dropped, while malformed UTF-8 is replaced by
 * U+FFFD, and the tests keep those outcomes apart.
 */
#include "storage/xml/CXMLLocalText.h"
#include "storage/xml/CXMLUniText.h"
#include "storage/xml/XMLTextCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(XMLTextCodec, Utf8AndUtf16RoundTripEveryPlane)
{
    const std::string text = "Zo\xC3\xAB \xE2\x80\x93 \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80 end";
    const std::u16string wide = Utf8ToXmlText(text);
    // The last character takes four UTF-8 bytes and two UTF-16 units, so surrogate pairs are
    // covered in both directions.
    EXPECT_EQ(wide, u"Zo\u00EB \u2013 \u6F22\u5B57 \U0001F600 end");
    EXPECT_EQ(XmlTextToUtf8(wide), text);
}

TEST(XMLTextCodec, WhatXmlCannotHoldIsLeftOut)
{
    struct Row {
        const char* name;
        std::string utf8;
        std::u16string expected;
    };
    // The explicit length keeps the embedded NUL, which would otherwise end the string. ED A0 80
    // decodes to a surrogate and vanishes, while each malformed sequence, even the four-byte one,
    // yields a single U+FFFD.
    const Row rows[] = {
        {"C0 controls but tab, LF and CR", std::string("a\x01" "b\x1F" "c\td\ne\rf\x7F", 12),
         u"abc\td\ne\rf\x7F"},
        {"NUL", std::string("a\0b", 3), u"ab"},
        {"U+FFFE and U+FFFF", "a\xEF\xBF\xBE" "b\xEF\xBF\xBF" "c", u"abc"},
        {"an encoded surrogate", "a\xED\xA0\x80" "b", u"ab"},
        {"a broken sequence becomes U+FFFD", "a\xC3" "b", u"a\uFFFD" "b"},
        {"a lone continuation byte", "a\x80" "b", u"a\uFFFD" "b"},
        {"an overlong form", "a\xE0\x80\xAF" "b", u"a\uFFFD" "b"},
        {"past U+10FFFF", "a\xF4\x90\x80\x80" "b", u"a\uFFFD" "b"},
        {"a cut-off end", "ab\xE2\x80", u"ab\uFFFD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Utf8ToXmlText(row.utf8), row.expected);
    }
}

TEST(XMLTextCodec, LoneSurrogatesAreLeftOutOfUtf16AndReplacedWhenRead)
{
    const std::u16string text = u"a\xD800" u"b\xDC00" u"c\U0001F600\x0001";
    EXPECT_EQ(CleanXmlText(text), u"abc\U0001F600");
    // Unlike CleanXmlText, this direction keeps a visible mark: the lone surrogate becomes EF BF
    // BD, which is U+FFFD.
    EXPECT_EQ(XmlTextToUtf8(std::u16string(u"a\xD800" u"b")), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(XmlTextToUtf8(static_cast<const XMLCh*>(nullptr)), "");
}

TEST(XMLTextCodec, HoldersKeepNullApartFromEmpty)
{
    EXPECT_EQ(CXMLUniText(static_cast<const char*>(nullptr)).Get(), nullptr);
    // Empty text must give a valid pointer to a terminator, so it is asserted non-null before
    // being indexed.
    ASSERT_NE(CXMLUniText("").Get(), nullptr);
    EXPECT_EQ(CXMLUniText("").Get()[0], 0);
    EXPECT_EQ(CXMLUniText(std::string("x\x02y")).Text(), u"xy");
    EXPECT_EQ(CXMLUniText(std::u16string_view(u"x\xDBFFy")).Text(), u"xy");

    EXPECT_EQ(CXMLLocalText(nullptr).Get(), nullptr);
    // Get keeps null visible, while Text turns it into an empty string.
    EXPECT_EQ(CXMLLocalText(nullptr).Text(), "");
    EXPECT_STREQ(CXMLLocalText(u"Zo\u00EB").Get(), "Zo\xC3\xAB");
}

}  // namespace
