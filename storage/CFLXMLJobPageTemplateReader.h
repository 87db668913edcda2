#pragma once

#include "storage/CFLXMLJobPageReader.h"

// Reads the page file of a page template (".TLX"): the page file's format,
// and the paper the template was made for, which the page's template record
// takes.
class CFLXMLJobPageTemplateReader : public CFLXMLJobPageReader {
public:
    // The controller passes the template's page file path and false.
    CFLXMLJobPageTemplateReader(const char* fileName, bool namespaces);
    ~CFLXMLJobPageTemplateReader() override;

protected:
    // What `paperInfo` holds (0 or empty where parts are missing); false
    // when the record refuses it.
    bool ReadTemplateInfo(const xercesc::DOMElement* root) override;
};
