#include "library/database/CFLXMLFolderImageInfoWriter.h"

#include "storage/xml/XMLHelpers.h"

void CFLXMLFolderImageInfoWriter::MakeRootAttributes(xercesc::DOMElement* root)
{
    SetXMLAttributeText(root, "corp", "Orbeck Corp");
    SetXMLAttributeText(root, "version", "2.01");
    SetXMLAttributeInt(root, "sortCondition", GetSortCondition());
    SetXMLAttributeInt(root, "numOfSrcImgFiles", numOfSrcImgFiles_);
}
