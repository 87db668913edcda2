#pragma once

#include "storage/CFLXMLJobWriter.h"

// Writes the job file of a set template (".TOF"): the job file's format, with
// the name, customer name and comment of the job's template record and the
// page paths in their template form (".PTF" folders, ".TLX" files).
class CFLXMLJobTemplateWriter : public CFLXMLJobWriter {
public:
    // The controller passes the template's file path and "UTF-8".
    CFLXMLJobTemplateWriter(const char* fileName, const char* encoding);
    ~CFLXMLJobTemplateWriter() override;

protected:
    bool MakeCustomerName(xercesc::DOMElement* jobInfo) override;
    bool MakeComment(xercesc::DOMElement* jobInfo) override;
    bool MakeJobName(xercesc::DOMElement* jobInfo) override;
    bool GetXmlFilePath(CFLAttrPage* page, std::string* out) override;
    bool GetThumbFilePath(CFLAttrPage* page, std::string* out) override;
};
