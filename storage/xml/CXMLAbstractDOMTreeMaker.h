#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

// Base of the writers of one element (the item elements: lines, figures,
// guides, groups, photo frames, clipart, layout frames, texts): fills an
// element that the caller created, in the caller's document. Neither is
// owned.
class CXMLAbstractDOMTreeMaker {
public:
    CXMLAbstractDOMTreeMaker(xercesc::DOMDocument* document, xercesc::DOMElement* element);
    // Virtual: a maker may be destroyed through its base.
    virtual ~CXMLAbstractDOMTreeMaker();
    CXMLAbstractDOMTreeMaker(const CXMLAbstractDOMTreeMaker&) = delete;
    CXMLAbstractDOMTreeMaker& operator=(const CXMLAbstractDOMTreeMaker&) = delete;

    // Writes the whole element; true when it was written.
    virtual bool MakeTree() = 0;

    xercesc::DOMDocument* GetDocument() const { return document_; }
    xercesc::DOMElement* GetElement() const { return element_; }

protected:
    // The create helpers of XMLHelpers.h on this maker's document. (They hide
    // the free functions of the same name: inside a maker, call those as
    // ::CreateXMLChildElement.)
    xercesc::DOMElement* CreateXMLChildElement(xercesc::DOMElement* parent, const char* tag,
                                               const char* text = nullptr) const;
    xercesc::DOMElement* CreateXMLChildElement(xercesc::DOMElement* parent, const char* tag,
                                               const std::string& text) const;
    xercesc::DOMElement* CreateXMLChildElementInt(xercesc::DOMElement* parent, const char* tag,
                                                  int value) const;

private:
    xercesc::DOMDocument* document_ = nullptr;
    xercesc::DOMElement* element_ = nullptr;
};
