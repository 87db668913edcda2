#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include <memory>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

class CFLDOMTreeMakerJobItem;

// The element writer of an item kind, on the `itemInfo` element the caller
// created in document: 0 line, 1 to 3 figure, 4 text, 5 and 10 photo frame,
// 6 clipart, 7 layout frame, 9 group, 12 and 13 guide. Null for any other
// kind, whose element then stays empty. Whether guides are written at all is
// the caller's choice.
std::unique_ptr<CFLDOMTreeMakerJobItem> MakeJobItemWriter(int kind, xercesc::DOMDocument* document,
                                                          xercesc::DOMElement* element);
