#pragma once

#include "storage/CFLXMLJobReader.h"

// Reads the job file of a set template (".TOF"): as the job reader, but the
// name, customer name and comment go to the job's template record.
class CFLXMLJobTemplateReader : public CFLXMLJobReader {
public:
    CFLXMLJobTemplateReader(const char* fileName, bool namespaces);
    ~CFLXMLJobTemplateReader() override;

protected:
    // A missing customer name reads as an empty one.
    bool ReadCustomerName(const xercesc::DOMElement* jobInfo) override;
    bool ReadComment(const xercesc::DOMElement* jobInfo) override;
    bool ReadJobName(const xercesc::DOMElement* jobInfo) override;
};
