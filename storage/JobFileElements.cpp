/*
 * Converts comments, paper sizes and backgrounds to and from the XML elements that hold them. Each
 * kind has a writer that builds a subtree under a given parent and a reader that takes the same
 * element names back, so a name changed on one side must change on the other. The writers report a
 * child that cannot be made with null, while the readers accept missing children and keep the
 * defaults for them.
 */
#include "storage/JobFileElements.h"

#include "storage/xml/XMLHelpers.h"

#include <xercesc/dom/DOMElement.hpp>

#include <cstddef>

using xercesc::DOMDocument;
using xercesc::DOMElement;

DOMElement* MakeXMLCommentLines(DOMDocument* document, DOMElement* parent, const char* comment,
                                std::string_view separator)
{
    DOMElement* commentInfo = CreateXMLChildElement(document, parent, "commentInfo", nullptr);
    if (!commentInfo || !comment)
        return commentInfo;
    const std::string_view text(comment);
    std::size_t start = 0;
    for (int lineNum = 0;; ++lineNum) {
        // An empty separator would be found at every start without moving it on, and the loop
        // would not end; the whole comment becomes one line instead.
        const std::size_t end = separator.empty() ? std::string_view::npos : text.find(separator, start);
        const std::size_t length = end == std::string_view::npos ? std::string_view::npos : end - start;
        const std::string line(text.substr(start, length));
        DOMElement* element = CreateXMLChildElement(document, commentInfo, "commentLine", line);
        if (!element)
            return nullptr;
        SetXMLAttributeInt(element, "lineNum", lineNum);
        if (end == std::string_view::npos)
            return commentInfo;
        start = end + separator.size();
    }
}

bool ReadXMLCommentLines(const DOMElement* commentInfo, std::string_view separator, std::string* out)
{
    if (!commentInfo || !out)
        return false;
    std::string joined;
    bool first = true;
    for (const DOMElement* line : FindXMLChildElements(commentInfo, "commentLine")) {
        std::string text;
        // The text is fresh for each line, so a line without readable text adds an empty piece and
        // still gets its separator.
        ReadXMLElementText(line, &text);
        // A flag is used because `joined` may still be empty after the first line: the lines ""
        // and "x" must give the separator followed by "x".
        if (!first)
            joined += separator;
        joined += text;
        first = false;
    }
    *out = std::move(joined);
    return true;
}

DOMElement* MakeXMLPaperInfo(DOMDocument* document, DOMElement* parent, const JobPaperInfo& paper)
{
    DOMElement* paperInfo = CreateXMLChildElement(document, parent, "paperInfo", nullptr);
    DOMElement* sizeInfo = CreateXMLChildElement(document, paperInfo, "sizeInfo", nullptr);
    // The chain stops at the first child that cannot be made. What was made before it is not taken
    // away here, so null means that the parent may hold an unfinished element.
    if (!CreateXMLChildElementInt(document, sizeInfo, "width", paper.width)
        || !CreateXMLChildElementInt(document, sizeInfo, "heigth", paper.height)
        || !CreateXMLChildElement(document, paperInfo, "sizeName", paper.sizeName)
        || !CreateXMLChildElementInt(document, paperInfo, "orientation", paper.orientation)
        || !CreateXMLChildElementInt(document, paperInfo, "viewStyle", paper.viewStyle)
        || !CreateXMLChildElementInt(document, paperInfo, "unit", paper.unit))
        return nullptr;
    return paperInfo;
}

JobPaperInfo ReadXMLPaperInfo(const DOMElement* paperInfo)
{
    JobPaperInfo paper;
    int number = 0;
    if (const DOMElement* sizeInfo = FindXMLChildElement(paperInfo, "sizeInfo")) {
        // `number` is shared by all the fields and copied only after a successful read, so a
        // missing child cannot pass on the value of the one before it.
        if (ReadXMLChildInt(sizeInfo, "width", &number))
            paper.width = number;
        if (ReadXMLChildInt(sizeInfo, "heigth", &number))
            paper.height = number;
    }
    ReadXMLChildText(paperInfo, "sizeName", &paper.sizeName);
    if (ReadXMLChildInt(paperInfo, "orientation", &number))
        paper.orientation = number;
    if (ReadXMLChildInt(paperInfo, "viewStyle", &number))
        paper.viewStyle = number;
    if (ReadXMLChildInt(paperInfo, "unit", &number))
        paper.unit = number;
    return paper;
}

DOMElement* MakeXMLBgInfo(DOMDocument* document, DOMElement* parent, const BgInfo& background)
{
    DOMElement* bgInfo = CreateXMLChildElement(document, parent, "bgInfo", nullptr);
    if (!SetXMLAttributeInt(bgInfo, "bgType", background.bgType))
        return nullptr;
    DOMElement* color = CreateXMLChildElement(document, bgInfo, "color", nullptr);
    // Colour, path and placement are written whatever the type is; the reader decides by bgType
    // which of them count.
    if (!CreateXMLChildElementInt(document, color, "red", background.color.red)
        || !CreateXMLChildElementInt(document, color, "green", background.color.green)
        || !CreateXMLChildElementInt(document, color, "blue", background.color.blue)
        || !CreateXMLChildElement(document, bgInfo, "imgPath", background.imgPath)
        || !CreateXMLChildElementInt(document, bgInfo, "indicate", background.indicate))
        return nullptr;
    return bgInfo;
}

bool ReadXMLBgInfo(const DOMElement* bgInfo, BgInfo* out)
{
    if (!bgInfo || !out)
        return false;
    BgInfo background;
    background.bgType = GetXMLAttributeInt(bgInfo, "bgType");
    if (background.bgType == kBgColor) {
        const DOMElement* color = FindXMLChildElement(bgInfo, "color");
        int red = 0;
        int green = 0;
        int blue = 0;
        // The channels are gathered first and set together, so a colour with one channel missing
        // keeps the default and is not half filled.
        if (ReadXMLChildInt(color, "red", &red) && ReadXMLChildInt(color, "green", &green)
            && ReadXMLChildInt(color, "blue", &blue))
            background.color = {static_cast<std::int16_t>(red), static_cast<std::int16_t>(green),
                                static_cast<std::int16_t>(blue)};
    } else if (background.bgType != kBgNone) {
        std::string path;
        if (ReadXMLChildText(bgInfo, "imgPath", &path))
            background.imgPath = std::move(path);
        int indicate = 0;
        if (ReadXMLChildInt(bgInfo, "indicate", &indicate))
            background.indicate = indicate;
    }
    *out = std::move(background);
    // The background was built apart and moved to the caller in one step, so fields left from an
    // earlier use of *out do not survive.
    return true;
}
