/*
 * Reads and writes numbers and texts in a Xerces DOM tree by way of a few shared steps. Reading a
 * child goes from FindXMLChildElement to the node's text content and, for integers, on through
 * ParseLeadingInt; integer attributes join that path after getAttribute. The writing functions
 * turn their value into text and end in CreateChild or SetAttribute. The element pointers handed
 * back belong to the DOM document and are valid no longer than it is.
 */
#include "storage/xml/XMLHelpers.h"

#include "common/CLocaleNumbers.h"
#include "storage/xml/CXMLLocalText.h"
#include "storage/xml/CXMLUniText.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/dom/DOMNodeList.hpp>
#include <xercesc/util/XMLString.hpp>

#include <climits>
#include <cmath>
#include <cstdint>

using xercesc::DOMDocument;
using xercesc::DOMElement;
using xercesc::DOMNode;

namespace {

bool IsBlank(char c)
{
    // The blanks atol skips in the C locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

enum class IntParse { kNoNumber, kOk, kTooLarge, kTooSmall };

// Scans blanks, one optional sign and then digits, ignoring whatever follows them. *out is written
// only for kOk, and the two range results let XMLTextToInt clamp where ParseXMLInt refuses.
IntParse ParseLeadingInt(std::string_view text, int* out)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return IntParse::kNoNumber;
    std::int64_t value = 0;
    bool overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (!overflow) {
            value = value * 10 + (text[i] - '0');
            // One more than INT_MAX is let through because "-2147483648" is a valid int; without a
            // minus sign the check after the loop rejects it. Past that limit the digits are still
            // consumed but no longer added, so a text of any length cannot overflow the 64-bit
            // value.
            overflow = value > std::int64_t(INT_MAX) + 1;
        }
    }
    if (negative)
        value = -value;
    if (overflow || value > INT_MAX)
        return negative ? IntParse::kTooSmall : IntParse::kTooLarge;
    if (value < INT_MIN)
        return IntParse::kTooSmall;
    *out = static_cast<int>(value);
    return IntParse::kOk;
}

// The text content of an element, or nothing when the DOM gives none.
bool TextContent(const DOMNode* node, std::string* out)
{
    // Emptied before the checks, so a failed read never leaves an older text behind.
    out->clear();
    if (!node)
        return false;
    const XMLCh* text = node->getTextContent();
    if (!text)
        return false;
    *out = CXMLLocalText(text).Text();
    return true;
}

bool ChildText(const DOMElement* element, const char* name, std::string* out)
{
    out->clear();
    // A null element or name, like a missing child, comes back from the search as null, which
    // TextContent turns into false.
    return TextContent(FindXMLChildElement(element, name), out);
}

// Checks nothing itself: callers test element and name for null first. The DOM gives an empty
// string for a missing attribute, so callers that must tell the two apart use HasXMLAttribute.
std::string AttributeText(const DOMElement* element, const char* name)
{
    return CXMLLocalText(element->getAttribute(CXMLUniText(name))).Text();
}

DOMElement* CreateChild(DOMDocument* document, DOMElement* parent, const char* tag,
                        std::string_view text)
{
    if (!document || !parent || !tag)
        return nullptr;
    DOMElement* element = document->createElement(CXMLUniText(tag));
    const CXMLUniText content(text);
    // The converted text is tested, not the one passed in, so a text of which the conversion
    // leaves nothing also gives an element without content.
    if (!content.Text().empty())
        element->setTextContent(content);
    parent->appendChild(element);
    return element;
}

DOMElement* SetAttribute(DOMElement* element, const char* name, std::string_view text)
{
    if (!element || !name)
        return nullptr;
    element->setAttribute(CXMLUniText(name), CXMLUniText(text));
    return element;
}

}  // namespace

// " 42px" gives 42, "99999999999" gives INT_MAX, and "px" gives 0, which the caller cannot tell
// from a written zero; ParseXMLInt can.
int XMLTextToInt(std::string_view text)
{
    int value = 0;
    switch (ParseLeadingInt(text, &value)) {
    case IntParse::kOk:
        return value;
    case IntParse::kTooLarge:
        return INT_MAX;
    case IntParse::kTooSmall:
        return INT_MIN;
    case IntParse::kNoNumber:
        break;
    }
    return 0;
}

bool ParseXMLInt(std::string_view text, int* out)
{
    int value = 0;
    // Parsing into a local keeps *out untouched on failure. Trailing characters are no failure:
    // "12abc" gives 12 and true.
    if (!out || ParseLeadingInt(text, &value) != IntParse::kOk)
        return false;
    *out = value;
    return true;
}

DOMElement* FindXMLChildElement(const DOMNode* node, const char* name)
{
    if (!node || !name)
        return nullptr;
    // Converted once, ahead of the loop. getNodeName is the qualified name, so an element with a
    // namespace prefix matches only when name includes that prefix.
    const CXMLUniText wanted(name);
    for (DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
        if (child->getNodeType() == DOMNode::ELEMENT_NODE &&
            xercesc::XMLString::equals(child->getNodeName(), wanted.Get()))
            return static_cast<DOMElement*>(child);
    }
    return nullptr;
}

std::vector<DOMElement*> FindXMLChildElements(const DOMNode* node, const char* name)
{
    std::vector<DOMElement*> found;
    if (!node || !name)
        return found;
    const CXMLUniText wanted(name);
    for (DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
        if (child->getNodeType() == DOMNode::ELEMENT_NODE &&
            xercesc::XMLString::equals(child->getNodeName(), wanted.Get()))
            found.push_back(static_cast<DOMElement*>(child));
    }
    return found;
}

std::vector<DOMElement*> FindXMLDescendantElements(const DOMElement* element, const char* name)
{
    std::vector<DOMElement*> found;
    if (!element || !name)
        return found;
    const CXMLUniText wanted(name);
    // Depth first in document order, without recursion (deep files must not
    // exhaust the stack).
    const DOMNode* node = element->getFirstChild();
    while (node) {
        if (node->getNodeType() == DOMNode::ELEMENT_NODE &&
            xercesc::XMLString::equals(node->getNodeName(), wanted.Get()))
            found.push_back(const_cast<DOMElement*>(static_cast<const DOMElement*>(node)));
        // The children of a match are visited as well, so elements of the same name nested in one
        // another are all found.
        if (const DOMNode* child = node->getFirstChild()) {
            node = child;
            continue;
        }
        // Climbs from a finished subtree to the nearest ancestor that has a next sibling. With
        // <a><b/></a><c/> below the element, b has neither child nor sibling, so the walk climbs
        // to a and goes on at c. Stopping at the element itself keeps the walk out of the
        // element's own siblings.
        while (node && node != element && !node->getNextSibling())
            node = node->getParentNode();
        node = (node && node != element) ? node->getNextSibling() : nullptr;
    }
    return found;
}

bool ReadXMLElementText(const DOMElement* element, std::string* out)
{
    if (!out)
        return false;
    return TextContent(element, out);
}

bool ReadXMLChildInt(const DOMElement* element, const char* name, int* out)
{
    if (!out)
        return false;
    *out = 0;
    std::string text;
    // Only a missing child or text is a failure; a child holding "abc" gives true with *out at 0.
    if (!ChildText(element, name, &text))
        return false;
    *out = XMLTextToInt(text);
    return true;
}

bool ReadXMLChildLong(const DOMElement* element, const char* name, long* out)
{
    if (!out)
        return false;
    int value = 0;
    // Passes through an int so that the clamping applies even where long has 64 bits.
    const bool found = ReadXMLChildInt(element, name, &value);
    *out = value;
    return found;
}

bool ReadXMLChildText(const DOMElement* element, const char* name, std::string* out)
{
    if (!out)
        return false;
    return ChildText(element, name, out);
}

bool HasXMLAttribute(const DOMElement* element, const char* name)
{
    return element && name && element->hasAttribute(CXMLUniText(name));
}

// A value too large for an int is clamped to INT_MAX as well, so a caller that must recognise a
// null argument uses ReadXMLAttributeInt and its return value.
int GetXMLAttributeInt(const DOMElement* element, const char* name)
{
    if (!element || !name)
        return INT_MAX;
    return XMLTextToInt(AttributeText(element, name));
}

bool ReadXMLAttributeInt(const DOMElement* element, const char* name, int* out)
{
    // On failure *out keeps its old value, unlike in ReadXMLAttributeText, which empties it first.
    if (!element || !name || !out)
        return false;
    *out = XMLTextToInt(AttributeText(element, name));
    return true;
}

bool ReadXMLAttributeText(const DOMElement* element, const char* name, std::string* out)
{
    if (!out)
        return false;
    out->clear();
    if (!element || !name)
        return false;
    *out = AttributeText(element, name);
    return true;
}

double GetXMLAttributeDouble(const DOMElement* element, const char* name)
{
    if (!element || !name)
        return 0.0;
    double value = 0.0;
    return ParseDecimalNumber(AttributeText(element, name), &value) ? value : 0.0;
}

bool GetXMLAttributeBool(const DOMElement* element, const char* name)
{
    // Needed although GetXMLAttributeInt checks too: its INT_MAX for a null argument is not zero
    // and would read as true.
    if (!element || !name)
        return false;
    return GetXMLAttributeInt(element, name) != 0;
}

DOMElement* CreateXMLChildElement(DOMDocument* document, DOMElement* parent, const char* tag,
                                  const char* text)
{
    // A string_view must not be built from a null pointer, so null becomes an empty view, and
    // CreateChild then sets no content.
    return CreateChild(document, parent, tag, text ? std::string_view(text) : std::string_view());
}

DOMElement* CreateXMLChildElement(DOMDocument* document, DOMElement* parent, const char* tag,
                                  const std::string& text)
{
    return CreateChild(document, parent, tag, text);
}

DOMElement* CreateXMLChildElementInt(DOMDocument* document, DOMElement* parent, const char* tag,
                                     int value)
{
    return CreateChild(document, parent, tag, std::to_string(value));
}

DOMElement* SetXMLAttributeInt(DOMElement* element, const char* name, int value)
{
    return SetAttribute(element, name, std::to_string(value));
}

DOMElement* SetXMLAttributeDouble(DOMElement* element, const char* name, double value)
{
    // NaN and the infinities are replaced before formatting. Six decimals limit what survives a
    // round trip: 0.1234567 comes back as 0.123457.
    return SetAttribute(element, name, FormatFixedNumber(std::isfinite(value) ? value : 0.0, 6));
}

DOMElement* SetXMLAttributeBool(DOMElement* element, const char* name, bool flag)
{
    return SetXMLAttributeInt(element, name, flag ? 1 : 0);
}

DOMElement* SetXMLAttributeText(DOMElement* element, const char* name, const char* text)
{
    return SetAttribute(element, name, text ? std::string_view(text) : std::string_view());
}

DOMElement* SetXMLAttributeText(DOMElement* element, const char* name, const std::string& text)
{
    return SetAttribute(element, name, text);
}
