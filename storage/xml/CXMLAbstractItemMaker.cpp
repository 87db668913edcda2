/*
 * Only stores the element pointer; reading is left to derived makers.
 */
#include "storage/xml/CXMLAbstractItemMaker.h"

CXMLAbstractItemMaker::CXMLAbstractItemMaker(xercesc::DOMElement* element)
    : element_(element)
{
}

CXMLAbstractItemMaker::~CXMLAbstractItemMaker() = default;
