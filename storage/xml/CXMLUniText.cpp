/*
 * Only the char pointer constructor can hold null; the view constructors give at least an empty
 * text.
 */
#include "storage/xml/CXMLUniText.h"

#include "storage/xml/XMLTextCodec.h"

CXMLUniText::CXMLUniText(const char* text)
    : null_(text == nullptr)
{
    if (text)
        text_ = Utf8ToXmlText(text);
}

CXMLUniText::CXMLUniText(std::string_view text)
    : text_(Utf8ToXmlText(text))
{
}

CXMLUniText::CXMLUniText(std::u16string_view text)
    : text_(CleanXmlText(text))
{
}
