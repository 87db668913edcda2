#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include <string>
#include <string_view>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
class DOMNode;
XERCES_CPP_NAMESPACE_END

// The free helpers of the XML layer. Names are compared exactly
// (case-sensitive, in UTF-16); texts are UTF-8 on our side. A null element,
// node, document or name makes each of them fail.
//
// Numbers: integers are written in decimal and read as atol reads them
// (leading blanks skipped, an optional sign, the digits up to the first
// other character; text that does not start with a number reads as 0), the
// value clamped to the range of a 32-bit int. Doubles are written "%f" with a
// '.' whatever the process locale, and read accepting '.' or ',' (so a file
// written on a Dutch system reads anywhere).

// ---- numbers in texts

// The integer at the start of the text, atol-style, clamped to int.
int XMLTextToInt(std::string_view text);
// The same, but false (and *out untouched) when the text does not start with
// a number or the number does not fit an int.
bool ParseXMLInt(std::string_view text, int* out);

// ---- reading

// The first direct child element whose name equals name; null when there is
// none. Text, comment and other nodes never match.
xercesc::DOMElement* FindXMLChildElement(const xercesc::DOMNode* node, const char* name);
// Every direct child element of that name, in document order.
std::vector<xercesc::DOMElement*> FindXMLChildElements(const xercesc::DOMNode* node,
                                                       const char* name);
// Every element of that name below the element (not the element itself), at
// any depth, in document order.
std::vector<xercesc::DOMElement*> FindXMLDescendantElements(const xercesc::DOMElement* element,
                                                            const char* name);

// The text content of the element (the concatenated text below it); false
// for a null element. *out is emptied first.
bool ReadXMLElementText(const xercesc::DOMElement* element, std::string* out);

// Set *out to 0, find the child and convert its text content; false when the
// child (or its text) is missing. ReadXMLChildLong clamps to int as well, so
// files read the same as where long had 32 bits.
bool ReadXMLChildInt(const xercesc::DOMElement* element, const char* name, int* out);
bool ReadXMLChildLong(const xercesc::DOMElement* element, const char* name, long* out);
// Empties *out first (also when it then fails); false when the child or its
// text is missing. An empty child reads as an empty text (true).
bool ReadXMLChildText(const xercesc::DOMElement* element, const char* name, std::string* out);

// Whether the element carries the attribute (an empty value counts).
bool HasXMLAttribute(const xercesc::DOMElement* element, const char* name);
// The attribute's value as an integer; a missing attribute reads as the
// empty text, so 0. INT_MAX only for a null element or name.
int GetXMLAttributeInt(const xercesc::DOMElement* element, const char* name);
// *out = the attribute's value as an integer (0 when missing); false only
// for a null element or name.
bool ReadXMLAttributeInt(const xercesc::DOMElement* element, const char* name, int* out);
// *out = the attribute's value (empty when missing); false only for a null
// element or name.
bool ReadXMLAttributeText(const xercesc::DOMElement* element, const char* name, std::string* out);
// The attribute's value as a double ('.' or ','); 0.0 when it cannot be read.
double GetXMLAttributeDouble(const xercesc::DOMElement* element, const char* name);
// True when the attribute reads as a non-zero integer ("1" true; "0", a
// missing attribute, a null element or name false).
bool GetXMLAttributeBool(const xercesc::DOMElement* element, const char* name);

// ---- writing
//
// Texts may hold anything: what XML 1.0 cannot hold is left out. A name that
// is not a valid XML name makes the DOM throw; the writer catches it and
// fails the whole write.

// Creates the element tag, sets its text content only when text is non-null
// and non-empty, appends it as the last child of parent and returns it; null
// when the document, the parent or the tag is null.
xercesc::DOMElement* CreateXMLChildElement(xercesc::DOMDocument* document,
                                           xercesc::DOMElement* parent, const char* tag,
                                           const char* text);
xercesc::DOMElement* CreateXMLChildElement(xercesc::DOMDocument* document,
                                           xercesc::DOMElement* parent, const char* tag,
                                           const std::string& text);
// The same with the value as decimal text.
xercesc::DOMElement* CreateXMLChildElementInt(xercesc::DOMDocument* document,
                                              xercesc::DOMElement* parent, const char* tag,
                                              int value);

// Each sets the attribute and returns the element; null when the element or
// the name is null.
xercesc::DOMElement* SetXMLAttributeInt(xercesc::DOMElement* element, const char* name, int value);
// "%f" (six decimals) with a '.'; a value that is not finite is written as 0.
xercesc::DOMElement* SetXMLAttributeDouble(xercesc::DOMElement* element, const char* name,
                                           double value);
// 1 for true, 0 for false.
xercesc::DOMElement* SetXMLAttributeBool(xercesc::DOMElement* element, const char* name, bool flag);
// A null text is written as the empty text.
xercesc::DOMElement* SetXMLAttributeText(xercesc::DOMElement* element, const char* name,
                                         const char* text);
xercesc::DOMElement* SetXMLAttributeText(xercesc::DOMElement* element, const char* name,
                                         const std::string& text);
