/*
 * Pins down how the XML helpers read and write values, mostly by running them on live Xerces DOM
 * trees. Reading cases parse a literal document and pass its root to a check. Writing cases build
 * a tree in one callback, serialise it and parse the text again, so the read helpers judge what
 * the write helpers produced. Both paths end in WithRoot, and nodes are used only inside the
 * callbacks. The expected values separate outcomes that are easy to mix up: missing, null, empty,
 * malformed and out of range.
 */
#include "storage/xml/CXMLUniText.h"
#include "storage/xml/XMLHelpers.h"
#include "XmlTestSupport.h"

#include <xercesc/dom/DOM.hpp>

#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <functional>
#include <string>

using xercesc::DOMDocument;
using xercesc::DOMElement;
using xercesc::DOMImplementation;

namespace {

// Parses the text and runs the check on its root while the DOM lives.
void WithRoot(const std::string& xml, const std::function<void(DOMElement*)>& check)
{
    // An ASSERT that fails inside check leaves only that callback, so the reader still gets 0 and
    // the failure is recorded by gtest rather than through the return value.
    LambdaReader reader([&](DOMElement* root) {
        check(root);
        return 0;
    });
    ASSERT_EQ(reader.ReadFromText(xml), 0) << xml;
    // A result of 0 alone would not show that the callback ran, so the count makes sure the
    // expectations were really evaluated, and only once.
    ASSERT_EQ(reader.calls, 1);
}

// One document with the expectations that hold for its root. The name goes into the trace, so a
// failure deep inside a shared helper can still be matched to its row.
struct Row {
    const char* name;
    const char* xml;
    std::function<void(DOMElement*)> check;
};

int ChildInt(DOMElement* root, const char* name)
{
    // The -1 start value exposes a reader that reports success without storing anything. The name
    // is added to the failure because many checks share this line.
    int value = -1;
    EXPECT_TRUE(ReadXMLChildInt(root, name, &value)) << name;
    return value;
}

std::string ChildText(DOMElement* root, const char* name)
{
    std::string text = "unchanged";
    EXPECT_TRUE(ReadXMLChildText(root, name, &text)) << name;
    return text;
}

// Walks a table in which each row gets its own parse, so no row can disturb the tree of another.
// To add a case, add a row; the loop at the end needs no change.
TEST(XMLHelpers, ReadTheDocumentsAsThePartSays)
{
    const Row rows[] = {
        {"duplicates: the first sibling wins", "<r><a>1</a><b>x</b><a>2</a><b>y</b></r>",
         [](DOMElement* r) {
             EXPECT_EQ(ChildInt(r, "a"), 1);
             EXPECT_EQ(ChildText(r, "b"), "x");
             // The size is asserted before indexing, because [1] on a shorter vector would be
             // undefined behaviour.
             ASSERT_EQ(FindXMLChildElements(r, "a").size(), 2u);
             EXPECT_EQ(FindXMLChildElements(r, "a")[1]->getTextContent(), std::u16string(u"2"));
             EXPECT_EQ(FindXMLChildElement(r, "a"), FindXMLChildElements(r, "a")[0]);
         }},
        {"only direct children are searched", "<r><x><a>5</a></x></r>",
         [](DOMElement* r) {
             EXPECT_EQ(FindXMLChildElement(r, "a"), nullptr);
             // The same <a> is found by the descendant search and missed by the child search,
             // which proves that the depth, not the name, makes the difference.
             ASSERT_EQ(FindXMLDescendantElements(r, "a").size(), 1u);
             EXPECT_TRUE(FindXMLChildElements(r, "a").empty());
         }},
        {"descendants in document order, the element itself left out",
         "<a><a n='1'><b/><a n='2'/></a><c><a n='3'/></c><a n='4'/></a>",
         [](DOMElement* r) {
             // The root is itself an <a> and must not be counted. The n values number the matches
             // in pre-order: 1, then 2 nested inside it, then 3 under <c>, then 4, so a
             // breadth-first walk would fail here.
             const auto found = FindXMLDescendantElements(r, "a");
             ASSERT_EQ(found.size(), 4u);
             for (int i = 0; i < 4; ++i)
                 EXPECT_EQ(GetXMLAttributeInt(found[std::size_t(i)], "n"), i + 1);
         }},
        {"text, comment and processing-instruction nodes never match",
         "<r>a<!--a--><?a x?><a>1</a></r>",
         [](DOMElement* r) {
             DOMElement* a = FindXMLChildElement(r, "a");
             ASSERT_NE(a, nullptr);
             EXPECT_EQ(a->getTextContent(), std::u16string(u"1"));
         }},
        {"names are case-sensitive", "<r><A>1</A></r>",
         [](DOMElement* r) {
             EXPECT_EQ(FindXMLChildElement(r, "a"), nullptr);
             EXPECT_NE(FindXMLChildElement(r, "A"), nullptr);
         }},
        {"a missing child", "<r><a>1</a></r>",
         [](DOMElement* r) {
             // The outputs start with stale values to show that a failed read still overwrites
             // them: 7 becomes 0 and "stale" becomes empty. Callers that ignore the result
             // therefore see a zero value, not an old one.
             int number = 7;
             long wide = 7;
             std::string text = "stale";
             EXPECT_FALSE(ReadXMLChildInt(r, "z", &number));
             EXPECT_EQ(number, 0);
             EXPECT_FALSE(ReadXMLChildLong(r, "z", &wide));
             EXPECT_EQ(wide, 0);
             EXPECT_FALSE(ReadXMLChildText(r, "z", &text));
             EXPECT_EQ(text, "");
         }},
        {"a missing attribute", "<r a='3'/>",
         [](DOMElement* r) {
             int number = 7;
             std::string text = "stale";
             EXPECT_FALSE(HasXMLAttribute(r, "z"));
             EXPECT_TRUE(HasXMLAttribute(r, "a"));
             EXPECT_EQ(GetXMLAttributeInt(r, "z"), 0);
             // Unlike a missing child, a missing attribute counts as a successful read of 0 or an
             // empty text. Only HasXMLAttribute tells absent from empty.
             EXPECT_TRUE(ReadXMLAttributeInt(r, "z", &number));
             EXPECT_EQ(number, 0);
             EXPECT_TRUE(ReadXMLAttributeText(r, "z", &text));
             EXPECT_EQ(text, "");
             EXPECT_EQ(GetXMLAttributeDouble(r, "z"), 0.0);
             EXPECT_FALSE(GetXMLAttributeBool(r, "z"));
         }},
        {"a null element or name fails", "<r a='3'><a>1</a></r>",
         [](DOMElement* r) {
             int number = 7;
             std::string text;
             // A null element or name gives INT_MAX here, while a merely missing attribute gives
             // 0. The double and bool getters have no such marker and fall back to 0.0 and false.
             EXPECT_EQ(GetXMLAttributeInt(nullptr, "a"), INT_MAX);
             EXPECT_EQ(GetXMLAttributeInt(r, nullptr), INT_MAX);
             EXPECT_FALSE(ReadXMLAttributeInt(nullptr, "a", &number));
             EXPECT_FALSE(ReadXMLAttributeText(r, nullptr, &text));
             EXPECT_FALSE(GetXMLAttributeBool(nullptr, "a"));
             EXPECT_EQ(GetXMLAttributeDouble(nullptr, "a"), 0.0);
             EXPECT_FALSE(ReadXMLChildInt(nullptr, "a", &number));
             EXPECT_FALSE(ReadXMLChildText(r, nullptr, &text));
             EXPECT_EQ(FindXMLChildElement(nullptr, "a"), nullptr);
             EXPECT_EQ(FindXMLChildElement(r, nullptr), nullptr);
         }},
        {"\"12,5\" and \"12.5\"", "<r c='12,5' d='12.5' e=' -0,25x'><a>12,5</a></r>",
         [](DOMElement* r) {
             // Comma and point both work as decimal separator for doubles. In e the leading blank
             // is skipped, the comma is read as a point and the trailing x ends the number, giving
             // -0.25.
             EXPECT_EQ(GetXMLAttributeDouble(r, "c"), 12.5);
             EXPECT_EQ(GetXMLAttributeDouble(r, "d"), 12.5);
             EXPECT_EQ(GetXMLAttributeDouble(r, "e"), -0.25);
             // Integer reading stops at the comma instead of rounding, so "12,5" gives 12.
             EXPECT_EQ(GetXMLAttributeInt(r, "c"), 12);
             EXPECT_EQ(ChildInt(r, "a"), 12);
         }},
        {"doubles that cannot be read are 0", "<r a='abc' b='' c='nan' d='inf'/>",
         [](DOMElement* r) {
             // The texts nan and inf are accepted by strtod, yet they must come out as 0 here, so
             // no non-finite value reaches a caller through the getter.
             for (const char* name : {"a", "b", "c", "d"})
                 EXPECT_EQ(GetXMLAttributeDouble(r, name), 0.0) << name;
         }},
        {"overflowing integers are clamped to int",
         "<r big='99999999999' small='-99999999999' max='2147483647' min='-2147483648'"
         " over='2147483648' under='-2147483649' long='123456789012345678901234567890'>"
         "<big>99999999999</big><small>-99999999999</small></r>",
         [](DOMElement* r) {
             // Values on the limits pass unchanged and values one beyond them are clamped:
             // 2147483648 becomes 2147483647. The 30-digit value does not fit a 64-bit integer
             // either, so the conversion must also survive overflow of a wider type.
             EXPECT_EQ(GetXMLAttributeInt(r, "big"), INT_MAX);
             EXPECT_EQ(GetXMLAttributeInt(r, "small"), INT_MIN);
             EXPECT_EQ(GetXMLAttributeInt(r, "max"), INT_MAX);
             EXPECT_EQ(GetXMLAttributeInt(r, "min"), INT_MIN);
             EXPECT_EQ(GetXMLAttributeInt(r, "over"), INT_MAX);
             EXPECT_EQ(GetXMLAttributeInt(r, "under"), INT_MIN);
             EXPECT_EQ(GetXMLAttributeInt(r, "long"), INT_MAX);
             EXPECT_EQ(ChildInt(r, "big"), INT_MAX);
             EXPECT_EQ(ChildInt(r, "small"), INT_MIN);
             long wide = 0;
             EXPECT_TRUE(ReadXMLChildLong(r, "big", &wide));
             // The long reader clamps to the int range as well, even on platforms where long is 64
             // bits and could hold 99999999999.
             EXPECT_EQ(wide, long(INT_MAX));
         }},
        {"integers read as atol reads them",
         "<r a='  42abc' b='abc' c='+7' d='-' e='' f='0x10' g='&#9;-3' h='1e3' i='- 4'/>",
         [](DOMElement* r) {
             // Leading whitespace and one sign are accepted, then digits up to the first other
             // character. So 0x10 stops at x and gives 0, 1e3 gives 1, and the blank after the
             // minus in "- 4" leaves no digits. The tab in g is a character reference because a
             // literal one would be normalised to a space.
             const std::pair<const char*, int> expected[] = {{"a", 42}, {"b", 0}, {"c", 7},
                                                             {"d", 0}, {"e", 0}, {"f", 0},
                                                             {"g", -3}, {"h", 1}, {"i", 0}};
             for (const auto& [name, value] : expected)
                 EXPECT_EQ(GetXMLAttributeInt(r, name), value) << name;
         }},
        {"booleans", "<r a='1' b='0' c='2' d='yes' e='-1'/>",
         [](DOMElement* r) {
             // Truth follows the integer value: any non-zero number such as 2 or -1 is true, while
             // "yes" holds no digits, reads as 0 and is false.
             EXPECT_TRUE(GetXMLAttributeBool(r, "a"));
             EXPECT_FALSE(GetXMLAttributeBool(r, "b"));
             EXPECT_TRUE(GetXMLAttributeBool(r, "c"));
             EXPECT_FALSE(GetXMLAttributeBool(r, "d"));
             EXPECT_TRUE(GetXMLAttributeBool(r, "e"));
         }},
        {"text content is the concatenated text; an empty child is an empty text",
         "<r><t>a<b>c</b>d</t><e/><s>  x  </s></r>",
         [](DOMElement* r) {
             // Text of nested elements is included in document order: "a", then "c" from <b>, then
             // "d". Surrounding blanks are kept, as the <s> case shows.
             EXPECT_EQ(ChildText(r, "t"), "acd");
             EXPECT_EQ(ChildText(r, "e"), "");
             EXPECT_EQ(ChildText(r, "s"), "  x  ");
             int number = 7;
             // An empty child exists, so the read succeeds with 0, whereas a missing child gives 0
             // together with false.
             EXPECT_TRUE(ReadXMLChildInt(r, "e", &number));
             EXPECT_EQ(number, 0);
         }},
        {"non-ASCII texts and names",
         "<r n='Zo\xC3\xAB \xF0\x9F\x98\x80'><t>\xCE\xA9mega &amp; &lt;b&gt;</t>"
         "<\xC3\xBC>1</\xC3\xBC></r>",
         [](DOMElement* r) {
             // The four-byte character needs a surrogate pair in the UTF-16 DOM, so it checks that
             // both halves are joined again on the way to UTF-8. Element names given as UTF-8 are
             // converted in the same way as texts.
             std::string text;
             EXPECT_TRUE(ReadXMLAttributeText(r, "n", &text));
             EXPECT_EQ(text, "Zo\xC3\xAB \xF0\x9F\x98\x80");
             EXPECT_EQ(ChildText(r, "t"), "\xCE\xA9mega & <b>");
             EXPECT_EQ(ChildInt(r, "\xC3\xBC"), 1);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WithRoot(row.xml, row.check);
    }
}

// ParseXMLInt is stricter than the attribute readers: text without digits or outside the int range
// returns false and leaves the output alone, so 5 survives four failures. Leading blanks and a
// trailing unit are still accepted.
TEST(XMLHelpers, NumbersInTextsAsTheFilesHoldThem)
{
    int value = 5;
    EXPECT_FALSE(ParseXMLInt("abc", &value));
    EXPECT_FALSE(ParseXMLInt("", &value));
    EXPECT_FALSE(ParseXMLInt("99999999999", &value));
    EXPECT_FALSE(ParseXMLInt("-2147483649", &value));
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(ParseXMLInt(" -2147483648", &value));
    EXPECT_EQ(value, INT_MIN);
    EXPECT_TRUE(ParseXMLInt("2032mm", &value));
    EXPECT_EQ(value, 2032);
    EXPECT_EQ(XMLTextToInt("12,5"), 12);
}

// Builds <r> with the given body, serialises it and reads it back.
void RoundTrip(const std::function<void(DOMDocument*, DOMElement*)>& build,
               const std::function<void(DOMElement*)>& check, std::string* written = nullptr)
{
    LambdaWriter writer([&](LambdaWriter& self, DOMImplementation* implementation) {
        DOMDocument* document = self.CreateDocument(implementation, "r");
        build(document, document->getDocumentElement());
        return document;
    });
    std::string text;
    ASSERT_EQ(writer.WriteToText(&text), 0);
    // The text is handed out before it is parsed again, so a caller can inspect the raw markup
    // even when the check fails.
    if (written)
        *written = text;
    WithRoot(text, check);
}

TEST(XMLHelpers, NonAsciiTextsRoundTrip)
{
    const std::string text = "Zo\xC3\xAB \xE2\x80\x93 \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80 \"<&>'";
    std::string written;
    RoundTrip(
        [&](DOMDocument* document, DOMElement* root) {
            // The same text goes in as element content and as attribute value because quotes, <
            // and & need escaping that differs between the two places.
            CreateXMLChildElement(document, root, "t", text);
            SetXMLAttributeText(root, "n", text);
            CreateXMLChildElement(document, root, "\xC3\xBC", "name");
        },
        [&](DOMElement* root) {
            EXPECT_EQ(ChildText(root, "t"), text);
            std::string attribute;
            EXPECT_TRUE(ReadXMLAttributeText(root, "n", &attribute));
            EXPECT_EQ(attribute, text);
            EXPECT_EQ(ChildText(root, "\xC3\xBC"), "name");
        },
        &written);
    // UTF-8 on disk, not character references.
    EXPECT_NE(written.find("\xE6\xBC\xA2\xE5\xAD\x97"), std::string::npos) << written;
}

TEST(XMLHelpers, ControlCharactersAreDroppedOnWrite)
{
    // The literal is split because a hex escape takes every hex digit that follows, so "\x01b"
    // would be one character. Of the 14 bytes, the four control characters are dropped and ten
    // remain; tab, line feed and DEL are allowed in XML 1.0 and stay.
    const std::string pasted("a\x01" "b\x02" "c\x1B" "d\x1F" "e\tf\ng\x7F", 14);
    std::string written;
    RoundTrip(
        [&](DOMDocument* document, DOMElement* root) {
            CreateXMLChildElement(document, root, "t", pasted);
            CreateXMLChildElement(document, root, "only", "\x01\x02");
            SetXMLAttributeText(root, "n", pasted);
            // This path bypasses the create helper and feeds UTF-16 through CXMLUniText, so the
            // two unpaired surrogates must be removed there.
            root->appendChild(document->createElement(CXMLUniText("u")))
                ->setTextContent(CXMLUniText(std::u16string_view(u"x\xD800y\xDFFFz")));
        },
        [&](DOMElement* root) {
            EXPECT_EQ(ChildText(root, "t"), "abcde\tf\ng\x7F");
            EXPECT_EQ(ChildText(root, "only"), "");
            // When filtering leaves nothing, the element reads back with no child node at all.
            EXPECT_EQ(FindXMLChildElement(root, "only")->getFirstChild(), nullptr);
            std::string attribute;
            EXPECT_TRUE(ReadXMLAttributeText(root, "n", &attribute));
            // A parser turns a literal tab or newline in an attribute into a space, so getting
            // them back unchanged means that the writer emitted them as character references.
            EXPECT_EQ(attribute, "abcde\tf\ng\x7F");
            EXPECT_EQ(ChildText(root, "u"), "xyz");
        },
        &written);
    EXPECT_EQ(written.find('\x01'), std::string::npos);
}

TEST(XMLHelpers, CreateHelpersBuildWhatTheyAreAskedFor)
{
    std::string written;
    RoundTrip(
        [&](DOMDocument* document, DOMElement* root) {
            DOMElement* empty = CreateXMLChildElement(document, root, "empty", "");
            ASSERT_NE(empty, nullptr);
            EXPECT_EQ(empty->getFirstChild(), nullptr);
            // Null text is treated like empty text: the element is created without a text node.
            // Only a null document or parent makes the call return null.
            EXPECT_EQ(CreateXMLChildElement(document, root, "none", nullptr)->getFirstChild(),
                      nullptr);
            EXPECT_EQ(CreateXMLChildElementInt(document, root, "n", -5)->getParentNode(), root);
            EXPECT_EQ(CreateXMLChildElement(nullptr, root, "x", "y"), nullptr);
            EXPECT_EQ(CreateXMLChildElement(document, nullptr, "x", "y"), nullptr);
            EXPECT_EQ(SetXMLAttributeInt(root, "i", -42), root);
            EXPECT_EQ(SetXMLAttributeInt(nullptr, "i", 1), nullptr);
            EXPECT_EQ(SetXMLAttributeInt(root, nullptr, 1), nullptr);
            SetXMLAttributeDouble(root, "d", 12.5);
            // NaN has no numeric form that the readers accept, so it is stored as zero; the raw
            // text is checked further down.
            SetXMLAttributeDouble(root, "nan", std::nan(""));
            SetXMLAttributeBool(root, "t", true);
            SetXMLAttributeBool(root, "f", false);
            // A null text still creates the attribute, which the check confirms with
            // HasXMLAttribute.
            SetXMLAttributeText(root, "s", static_cast<const char*>(nullptr));
        },
        [&](DOMElement* root) {
            EXPECT_EQ(ChildText(root, "empty"), "");
            EXPECT_EQ(ChildInt(root, "n"), -5);
            EXPECT_EQ(GetXMLAttributeInt(root, "i"), -42);
            EXPECT_EQ(GetXMLAttributeDouble(root, "d"), 12.5);
            EXPECT_TRUE(GetXMLAttributeBool(root, "t"));
            EXPECT_FALSE(GetXMLAttributeBool(root, "f"));
            EXPECT_TRUE(HasXMLAttribute(root, "s"));
        },
        &written);
    // Reading back would also accept other spellings, so the raw text is searched to fix the
    // stored form: six decimals for doubles, 1 and 0 for booleans.
    EXPECT_NE(written.find("d=\"12.500000\""), std::string::npos) << written;
    EXPECT_NE(written.find("nan=\"0.000000\""), std::string::npos) << written;
    EXPECT_NE(written.find("t=\"1\""), std::string::npos) << written;
    EXPECT_NE(written.find("f=\"0\""), std::string::npos) << written;
    EXPECT_NE(written.find("<n>-5</n>"), std::string::npos) << written;
}

// Doubles are written with a '.' even under a comma locale, and read back
// unchanged there.
TEST(XMLHelpers, DoublesIgnoreTheProcessLocale)
{
    // A null locale argument only queries the setting. The returned string may be overwritten by
    // later setlocale calls, so it is copied before the locale is changed.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // A failed setlocale changes nothing, so skipping here needs no restore.
    if (!std::setlocale(LC_NUMERIC, "nl_NL.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no comma locale installed";
    std::string written;
    RoundTrip([](DOMDocument*, DOMElement* root) { SetXMLAttributeDouble(root, "d", -3.25); },
              [](DOMElement* root) { EXPECT_EQ(GetXMLAttributeDouble(root, "d"), -3.25); },
              &written);
    // The locale belongs to the whole process and would leak into later tests. A failed ASSERT
    // inside RoundTrip returns only from that function, so this line is still reached.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_NE(written.find("d=\"-3.250000\""), std::string::npos) << written;
}

}  // namespace
