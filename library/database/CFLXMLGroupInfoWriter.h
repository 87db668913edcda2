#pragma once

#include "library/database/GroupRecord.h"
#include "storage/xml/CXMLWriter.h"

#include <map>

// Writes the group information file ("groupinfo.xml"): one "groupInfo" per
// group in ascending id order. Which images a group holds is in the image
// information file.
class CFLXMLGroupInfoWriter : public CXMLWriter {
public:
    CFLXMLGroupInfoWriter(const char* fileName, const char* encoding);
    ~CFLXMLGroupInfoWriter() override;

    // The groups are read during the call only; true when the file was
    // written.
    bool Write(const std::map<int, GroupRecord*>& groups);

    xercesc::DOMDocument* MakeDocument(xercesc::DOMImplementation* implementation) override;

private:
    std::map<int, GroupRecord*> groups_;
};
