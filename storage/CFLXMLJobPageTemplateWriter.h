#pragma once

#include "storage/CFLXMLJobPageWriter.h"

// Writes the page file of a page template (".TLX"): the page file's format
// with the template's customer name, comment and background, and the paper
// of the open job, which the template is made for.
class CFLXMLJobPageTemplateWriter : public CFLXMLJobPageWriter {
public:
    // The controller passes the template's page file path and "UTF-8".
    CFLXMLJobPageTemplateWriter(const char* fileName, const char* encoding);
    ~CFLXMLJobPageTemplateWriter() override;

protected:
    bool MakeCustomerName(xercesc::DOMElement* root) override;
    bool MakeComment(xercesc::DOMElement* root) override;
    // `paperInfo` of the open job; false without a job or paper.
    bool MakeTemplateInfo(xercesc::DOMElement* root) override;
    bool MakeBgInfo(xercesc::DOMElement* root) override;
};
