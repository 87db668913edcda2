/*
 * Extends the page reading by one step, which copies the file's paper into the page's template
 * record.
 */
#include "storage/CFLXMLJobPageTemplateReader.h"

#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "storage/JobFileElements.h"
#include "storage/xml/XMLHelpers.h"

#include <xercesc/dom/DOMElement.hpp>

CFLXMLJobPageTemplateReader::CFLXMLJobPageTemplateReader(const char* fileName, bool namespaces)
    : CFLXMLJobPageReader(fileName, namespaces)
{
}

CFLXMLJobPageTemplateReader::~CFLXMLJobPageTemplateReader() = default;

bool CFLXMLJobPageTemplateReader::ReadTemplateInfo(const xercesc::DOMElement* root)
{
    const JobPaperInfo paper = ReadXMLPaperInfo(FindXMLChildElement(root, "paperInfo"));
    // A refusal here fails the whole Read: the base stops before the background, frame count and
    // items.
    return GetPage()->GetAttrPage()->GetTemplateAttr()->SetPaperSize(paper);
}
