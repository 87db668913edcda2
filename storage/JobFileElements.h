#pragma once

#include "model/records/BgInfo.h"
#include "model/records/JobPaperInfo.h"

#include <xercesc/util/XercesDefs.hpp>

#include <string>
#include <string_view>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

// The elements that job files and page files share: a comment cut into
// lines, a paper and a background.

// The separator every file's comment is cut into lines at.
inline constexpr const char* kCommentSeparator = "\r\n";

// A `commentInfo` under parent with one `commentLine` (attribute `lineNum`
// 0, 1, ...) per piece of the comment cut at each separator; the piece after
// the last separator is the last line, empty when the comment ends with it.
// A null comment leaves `commentInfo` empty. Null when an element cannot be
// made.
xercesc::DOMElement* MakeXMLCommentLines(xercesc::DOMDocument* document, xercesc::DOMElement* parent,
                                         const char* comment, std::string_view separator);
// The texts of the `commentLine` children of commentInfo in document order,
// joined by the separator (the line numbers are not read). False for a null
// element.
bool ReadXMLCommentLines(const xercesc::DOMElement* commentInfo, std::string_view separator,
                         std::string* out);

// `paperInfo` under parent: `sizeInfo` with `width` and `heigth` (spelled so
// in every file), `sizeName`, `orientation`, `viewStyle`, `unit`.
xercesc::DOMElement* MakeXMLPaperInfo(xercesc::DOMDocument* document, xercesc::DOMElement* parent,
                                      const JobPaperInfo& paper);
// A fresh paper filled from paperInfo; what is missing stays 0 or empty
// (also everything, for a null element).
JobPaperInfo ReadXMLPaperInfo(const xercesc::DOMElement* paperInfo);

// `bgInfo` under parent, attribute `bgType`, with `color` (`red`, `green`,
// `blue` as child elements), `imgPath` and `indicate`.
xercesc::DOMElement* MakeXMLBgInfo(xercesc::DOMDocument* document, xercesc::DOMElement* parent,
                                   const BgInfo& background);
// A fresh background filled from bgInfo: the type; for a colour the colour
// when all three channels are there; for an image the path and placement
// where present. Type none ends the element. False, *out untouched, for a
// null element.
bool ReadXMLBgInfo(const xercesc::DOMElement* bgInfo, BgInfo* out);
