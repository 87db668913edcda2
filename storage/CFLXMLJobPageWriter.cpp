#include "storage/CFLXMLJobPageWriter.h"

#include "common/PathStrings.h"

using xercesc::DOMDocument;
using xercesc::DOMElement;
using xercesc::DOMImplementation;

CFLXMLJobPageWriter::CFLXMLJobPageWriter(const char* fileName, const char* encoding)
    : CXMLWriter(fileName, encoding)
{
}

CFLXMLJobPageWriter::~CFLXMLJobPageWriter() = default;

bool CFLXMLJobPageWriter::SetJobAttributes(CFLAttrJob* job)
{
    if (!job)
        return false;
    job_ = job;
    return true;
}

bool CFLXMLJobPageWriter::Write(CFLPage* page, int mode)
{
    if (!page)
        return false;
    page_ = page;
    mode_ = mode;
    return CXMLWriter::Write() == kWriteOk;
}

bool CFLXMLJobPageWriter::GetPageFolder(std::string* out) const
{
    if (!GetFileName())
        return false;
    std::string folder = GetFileName();
    RemoveFileSpec(folder);
    *out = folder;
    return true;
}

DOMDocument* CFLXMLJobPageWriter::MakeDocument(DOMImplementation*)
{
    return nullptr;
}

bool CFLXMLJobPageWriter::MakeCustomerName(DOMElement*) { return true; }
bool CFLXMLJobPageWriter::MakeComment(DOMElement*) { return true; }
bool CFLXMLJobPageWriter::MakeTemplateInfo(DOMElement*) { return true; }
bool CFLXMLJobPageWriter::MakePhotoFrmInfo(DOMElement*) { return true; }
bool CFLXMLJobPageWriter::MakeBgInfo(DOMElement*) { return true; }
bool CFLXMLJobPageWriter::MakeItemsInfo(DOMElement*) { return true; }
