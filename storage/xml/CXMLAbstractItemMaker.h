#pragma once

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

// Base of the readers of one element (the item elements: lines, figures,
// guides, groups, photo frames, clipart, layout frames, texts): reads the
// element it was made with (not owned). The read helpers of XMLHelpers.h
// serve it directly.
class CXMLAbstractItemMaker {
public:
    explicit CXMLAbstractItemMaker(xercesc::DOMElement* element);
    virtual ~CXMLAbstractItemMaker();
    CXMLAbstractItemMaker(const CXMLAbstractItemMaker&) = delete;
    CXMLAbstractItemMaker& operator=(const CXMLAbstractItemMaker&) = delete;

    // Whether the maker can read (the job item readers answer true).
    virtual bool IsReady() = 0;

    xercesc::DOMElement* GetElement() const { return element_; }

private:
    xercesc::DOMElement* element_ = nullptr;
};
