#include "storage/CFLXMLJobPageReader.h"

#include "common/PathStrings.h"

using xercesc::DOMElement;

CFLXMLJobPageReader::CFLXMLJobPageReader(const char* fileName, bool namespaces)
    : CXMLReader(fileName, namespaces)
{
}

CFLXMLJobPageReader::~CFLXMLJobPageReader() = default;

bool CFLXMLJobPageReader::SetJobAttributes(CFLAttrJob* job)
{
    if (!job)
        return false;
    job_ = job;
    return true;
}

bool CFLXMLJobPageReader::Read(CFLPage* page)
{
    if (!page || !GetFileName())
        return false;
    page_ = page;
    return CXMLReader::Read() == kReadOk;
}

bool CFLXMLJobPageReader::GetPageFolder(std::string* out) const
{
    if (!GetFileName())
        return false;
    std::string folder = GetFileName();
    RemoveFileSpec(folder);
    *out = folder;
    return true;
}

int CFLXMLJobPageReader::MakeItemFromDomTree(DOMElement*) { return 0; }
bool CFLXMLJobPageReader::ReadCustomerName(const DOMElement*) { return true; }
bool CFLXMLJobPageReader::ReadComment(const DOMElement*) { return true; }
bool CFLXMLJobPageReader::ReadTemplateInfo(const DOMElement*) { return true; }
bool CFLXMLJobPageReader::MakeItemFromPhotoFrmInfo(const DOMElement*) { return true; }
bool CFLXMLJobPageReader::ReadBgInfo(const DOMElement*) { return true; }
bool CFLXMLJobPageReader::MakeItemsFromItemsInfo(const DOMElement*) { return true; }
