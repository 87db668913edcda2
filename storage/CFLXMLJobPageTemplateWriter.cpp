/*
 * Fills the page document's descriptive elements from the page's template record, and the paper
 * from the open job. The base MakeDocument calls these steps in turn and ignores their results, so
 * a false one does not stop the save.
 */
#include "storage/CFLXMLJobPageTemplateWriter.h"

#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "storage/JobFileElements.h"
#include "storage/xml/XMLHelpers.h"

#include <string>

using xercesc::DOMElement;

CFLXMLJobPageTemplateWriter::CFLXMLJobPageTemplateWriter(const char* fileName, const char* encoding)
    : CFLXMLJobPageWriter(fileName, encoding)
{
}

CFLXMLJobPageTemplateWriter::~CFLXMLJobPageTemplateWriter() = default;

bool CFLXMLJobPageTemplateWriter::MakeCustomerName(DOMElement* root)
{
    std::string name;
    return GetPage()->GetAttrPage()->GetTemplateAttr()->GetCustomerName(&name)
           && CreateXMLChildElement(GetDocument(), root, "customerName", name);
}

bool CFLXMLJobPageTemplateWriter::MakeComment(DOMElement* root)
{
    std::string comment;
    return GetPage()->GetAttrPage()->GetTemplateAttr()->GetComment(&comment)
           && MakeXMLCommentLines(GetDocument(), root, comment.c_str(), kCommentSeparator);
}

bool CFLXMLJobPageTemplateWriter::MakeTemplateInfo(DOMElement* root)
{
    // The job is null unless SetJobAttributes was called before Write; paperInfo is then left out.
    const JobPaperInfo* paper = GetJob() ? GetJob()->GetPaperInfo() : nullptr;
    return paper && MakeXMLPaperInfo(GetDocument(), root, *paper);
}

bool CFLXMLJobPageTemplateWriter::MakeBgInfo(DOMElement* root)
{
    BgInfo background;
    GetPage()->GetAttrPage()->GetTemplateAttr()->GetBackground(&background);
    // MakeStoredBgInfo keeps only what the type uses: a kBgColor background is stored without its
    // imgPath.
    return MakeStoredBgInfo(root, background);
}
