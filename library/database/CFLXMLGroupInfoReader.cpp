/*
 * Reads group elements into a local list and moves them to the caller's map only once all of them
 * have been read. ReadInto sets the target map, which MakeItemFromDomTree needs, and check_ turns
 * the outcome into the answer and the reason.
 */
#include "library/database/CFLXMLGroupInfoReader.h"

#include "storage/xml/XMLHelpers.h"

#include <xercesc/dom/DOMElement.hpp>

#include <vector>

CFLXMLGroupInfoReader::CFLXMLGroupInfoReader(const char* fileName)
    : CXMLReader(fileName, true)
{
}

bool CFLXMLGroupInfoReader::ReadInto(std::map<int, std::unique_ptr<GroupRecord>>* groups)
{
    if (!groups)
        return false;
    groups_ = groups;
    return check_.Finish(Read());
}

int CFLXMLGroupInfoReader::MakeItemFromDomTree(xercesc::DOMElement* root)
{
    if (!groups_)
        return -1;
    // The file's own corp and version are not checked.
    std::vector<std::unique_ptr<GroupRecord>> read;
    for (const xercesc::DOMElement* element : FindXMLDescendantElements(root, "groupInfo")) {
        auto group = std::make_unique<GroupRecord>();
        if (!check_.ReadAttributeInt(element, "id", &group->id) ||
            !check_.ReadAttributeInt(element, "sortCondition", &group->sortCondition))
            return -1;
        ReadXMLChildText(element, "groupName", &group->name);
        read.push_back(std::move(group));
    }
    for (auto& group : read) {
        const int id = group->id;
        // try_emplace leaves an existing entry alone, so a group already in the map beats the
        // file's, and of two groups with id 3 the first stays.
        groups_->try_emplace(id, std::move(group));
    }
    return 0;
}
