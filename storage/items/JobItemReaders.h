#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include <memory>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

class CFLJobItemMakerFromDOMTree;

// The element reader of an item kind, for the `itemInfo` element: 0 line,
// 1 to 3 figure, 4 text, 5 and 10 photo frame, 6 clipart, 7 layout frame,
// 9 group, 12 and 13 guide. Null for any other kind, which makes nothing.
std::unique_ptr<CFLJobItemMakerFromDOMTree> MakeJobItemReader(int kind, xercesc::DOMElement* element);
