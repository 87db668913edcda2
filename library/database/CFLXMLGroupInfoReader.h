#pragma once

#include "library/database/GroupRecord.h"
#include "library/database/InfoFileCheck.h"
#include "storage/xml/CXMLReader.h"

#include <map>
#include <memory>
#include <string>

// Reads a group information file into a map of new groups: the first group
// of an id wins, a group without "groupName" has an empty name. A file that
// cannot be parsed, or holds an id or sort condition beyond 32 bits, is
// refused as a whole (GetProblem tells why) and the map is left as it was.
class CFLXMLGroupInfoReader : public CXMLReader {
public:
    explicit CFLXMLGroupInfoReader(const char* fileName);

    // Adds the file's groups whose ids the map does not hold yet; false when
    // the file is refused.
    bool ReadInto(std::map<int, std::unique_ptr<GroupRecord>>* groups);
    const std::string& GetProblem() const { return check_.GetReason(); }

    int MakeItemFromDomTree(xercesc::DOMElement* root) override;

private:
    std::map<int, std::unique_ptr<GroupRecord>>* groups_ = nullptr;
    InfoFileCheck check_;
};
