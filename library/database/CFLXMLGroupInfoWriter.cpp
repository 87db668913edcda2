/*
 * Builds the group file's document from a map that Write lends to MakeDocument through groups_.
 * Calling MakeDocument outside Write gives a root without groups.
 */
#include "library/database/CFLXMLGroupInfoWriter.h"

#include "storage/xml/XMLHelpers.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

CFLXMLGroupInfoWriter::CFLXMLGroupInfoWriter(const char* fileName, const char* encoding)
    : CXMLWriter(fileName, encoding)
{
}

CFLXMLGroupInfoWriter::~CFLXMLGroupInfoWriter() = default;

bool CFLXMLGroupInfoWriter::Write(const std::map<int, GroupRecord*>& groups)
{
    // Copies the pointers, not the groups, so the caller's groups must live until the call ends;
    // the clearing below leaves none behind.
    groups_ = groups;
    const bool written = CXMLWriter::Write() == kWriteOk;
    groups_.clear();
    return written;
}

xercesc::DOMDocument* CFLXMLGroupInfoWriter::MakeDocument(xercesc::DOMImplementation* implementation)
{
    xercesc::DOMDocument* document = CreateDocument(implementation, "groupInfoDB");
    if (!document)
        return nullptr;
    xercesc::DOMElement* root = document->getDocumentElement();
    SetXMLAttributeText(root, "corp", "Orbeck Corp");
    SetXMLAttributeText(root, "version", "2.0");
    for (const auto& [id, group] : groups_) {
        // A null entry is left out of the file. For the others the map's key is written as the id,
        // whatever the group's own id field says.
        if (!group)
            continue;
        xercesc::DOMElement* element = CreateXMLChildElement(document, root, "groupInfo", nullptr);
        SetXMLAttributeInt(element, "id", id);
        SetXMLAttributeInt(element, "sortCondition", group->sortCondition);
        CreateXMLChildElement(document, element, "groupName", group->name);
    }
    return document;
}
