/*
 * Redirects the name, customer name and comment of a job file to the job's template record. The
 * base reader calls these overrides during its jobInfo step; paper, background and pages still go
 * to the job itself.
 */
#include "storage/CFLXMLJobTemplateReader.h"

#include "common/CFLString.h"
#include "model/CFLAttrJob.h"
#include "storage/xml/XMLHelpers.h"

#include <string>

CFLXMLJobTemplateReader::CFLXMLJobTemplateReader(const char* fileName, bool namespaces)
    : CFLXMLJobReader(fileName, namespaces)
{
}

CFLXMLJobTemplateReader::~CFLXMLJobTemplateReader() = default;

bool CFLXMLJobTemplateReader::ReadCustomerName(const xercesc::DOMElement* jobInfo)
{
    std::string name;
    // Ignored on purpose: this step cannot fail, unlike the base version, where the job's setter
    // may refuse.
    ReadXMLChildText(jobInfo, "customerName", &name);
    job_->GetTemplateAttr()->SetCustomerName(CFLString(name.c_str()));
    return true;
}

bool CFLXMLJobTemplateReader::ReadComment(const xercesc::DOMElement* jobInfo)
{
    std::string comment;
    if (!ReadCommentText(jobInfo, &comment))
        return false;
    job_->GetTemplateAttr()->SetComment(CFLString(comment.c_str()));
    return true;
}

bool CFLXMLJobTemplateReader::ReadJobName(const xercesc::DOMElement* jobInfo)
{
    std::string name;
    // The template record is touched only once the name has passed the same check as a job's.
    if (!ReadNameText(jobInfo, &name))
        return false;
    job_->GetTemplateAttr()->SetName(CFLString(name.c_str()));
    return true;
}
