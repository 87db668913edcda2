/*
 * Gives derived makers short forms of the free create helpers, with the document filled in from
 * document_. The parent is passed in on every call, so a maker can nest elements below its own.
 */
#include "storage/xml/CXMLAbstractDOMTreeMaker.h"

#include "storage/xml/XMLHelpers.h"

CXMLAbstractDOMTreeMaker::CXMLAbstractDOMTreeMaker(xercesc::DOMDocument* document,
                                                   xercesc::DOMElement* element)
    : document_(document),
      element_(element)
{
}

CXMLAbstractDOMTreeMaker::~CXMLAbstractDOMTreeMaker() = default;

// A call without text lands here too, since only this overload has a default, and null goes on to
// the helper.
xercesc::DOMElement* CXMLAbstractDOMTreeMaker::CreateXMLChildElement(xercesc::DOMElement* parent,
                                                                     const char* tag,
                                                                     const char* text) const
{
    return ::CreateXMLChildElement(document_, parent, tag, text);
}

xercesc::DOMElement* CXMLAbstractDOMTreeMaker::CreateXMLChildElement(
    xercesc::DOMElement* parent, const char* tag, const std::string& text) const
{
    return ::CreateXMLChildElement(document_, parent, tag, text);
}

xercesc::DOMElement* CXMLAbstractDOMTreeMaker::CreateXMLChildElementInt(
    xercesc::DOMElement* parent, const char* tag, int value) const
{
    return ::CreateXMLChildElementInt(document_, parent, tag, value);
}
