/*
 * Supplies the values in which a template's file differs from a job's: texts from the job's
 * template record and paths from each page's template record. The base writer calls these
 * overrides while it builds the document, and a false from one of them stops the whole file from
 * being written.
 */
#include "storage/CFLXMLJobTemplateWriter.h"

#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"

CFLXMLJobTemplateWriter::CFLXMLJobTemplateWriter(const char* fileName, const char* encoding)
    : CFLXMLJobWriter(fileName, encoding)
{
}

CFLXMLJobTemplateWriter::~CFLXMLJobTemplateWriter() = default;

bool CFLXMLJobTemplateWriter::MakeCustomerName(xercesc::DOMElement* jobInfo)
{
    std::string name;
    // The getter runs first, so no element is added when it fails.
    return job_->GetTemplateAttr()->GetCustomerName(&name) && MakeTextElement(jobInfo, "customerName", name);
}

bool CFLXMLJobTemplateWriter::MakeComment(xercesc::DOMElement* jobInfo)
{
    std::string comment;
    return job_->GetTemplateAttr()->GetComment(&comment) && MakeCommentLines(jobInfo, comment.c_str());
}

bool CFLXMLJobTemplateWriter::MakeJobName(xercesc::DOMElement* jobInfo)
{
    std::string name;
    return job_->GetTemplateAttr()->GetName(&name) && MakeNameElement(jobInfo, name);
}

bool CFLXMLJobTemplateWriter::GetXmlFilePath(CFLAttrPage* page, std::string* out)
{
    // The record's own answer is final here; the base version instead counts a page without a path
    // as a success.
    return page->GetTemplateAttr()->GetXmlFilePath(out);
}

bool CFLXMLJobTemplateWriter::GetThumbFilePath(CFLAttrPage* page, std::string* out)
{
    return page->GetTemplateAttr()->GetThumbFilePath(out);
}
