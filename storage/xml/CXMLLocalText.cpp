/*
 * Converts once at construction and keeps null apart from empty text.
 */
#include "storage/xml/CXMLLocalText.h"

#include "storage/xml/XMLTextCodec.h"

CXMLLocalText::CXMLLocalText(const XMLCh* text)
    : text_(XmlTextToUtf8(text)),
      null_(text == nullptr)
{
}
