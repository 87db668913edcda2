#include "storage/CFLXMLJobPageReader.h"

#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "model/items/CFLItemImage.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "storage/JobFileElements.h"
#include "storage/StoredBackgroundPath.h"
#include "storage/items/CFLJobItemMakerFromDOMTree.h"
#include "storage/items/ItemFileNames.h"
#include "storage/items/JobItemReaders.h"
#include "storage/xml/XMLHelpers.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"

#include <xercesc/dom/DOMElement.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using xercesc::DOMElement;

namespace {

// The file path of a layout frame's item: the key its members name it by.
bool GetLayoutFrameKey(const CFLAbstractTracker* frame, std::string* out)
{
    CFLAbstractItem* item = nullptr;
    const auto* image = frame->GetItem(&item) ? dynamic_cast<const CFLItemImage*>(item) : nullptr;
    if (!image || !image->GetFilePath())
        return false;
    *out = image->GetFilePath();
    return true;
}

}  // namespace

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
    refused_ = false;
    return CXMLReader::Read() == kReadOk && !refused_;
}

bool CFLXMLJobPageReader::GetPageFolder(std::string* out) const
{
    return GetPageFolderOf(GetFileName(), out);
}

int CFLXMLJobPageReader::MakeItemFromDomTree(DOMElement* root)
{
    if (!root || !page_)
        return 0;
    ReadCustomerName(root);
    ReadComment(root);
    // Each step that the page refuses ends the reading: what follows would
    // describe a page that is not there.
    if (!ReadTemplateInfo(root) || !ReadBgInfo(root)) {
        refused_ = true;
        return 0;
    }
    MakeItemFromPhotoFrmInfo(root);
    if (!readItems_)
        return 1;
    if (!MakeItemsFromItemsInfo(root)) {
        refused_ = true;
        return 0;
    }
    return 1;
}

bool CFLXMLJobPageReader::ReadCustomerName(const DOMElement*)
{
    return true;
}

bool CFLXMLJobPageReader::ReadComment(const DOMElement*)
{
    return true;
}

bool CFLXMLJobPageReader::ReadTemplateInfo(const DOMElement*)
{
    return true;
}

bool CFLXMLJobPageReader::ReadBgInfo(const DOMElement* root)
{
    // A page file without a background (as older saves left it when the page
    // had none) keeps the page's background and is read on.
    const DOMElement* bgInfo = FindXMLChildElement(root, "bgInfo");
    if (!bgInfo)
        return true;
    BgInfo background;
    if (!ReadXMLBgInfo(bgInfo, &background))
        return false;
    std::vector<std::string> ownFolders;
    std::string pageFolder;
    if (job_ && job_->GetJobFolder())
        ownFolders.push_back(job_->GetJobFolder());
    if (GetPageFolder(&pageFolder))
        ownFolders.push_back(pageFolder);
    DropRefusedBackground(&background, ownFolders);
    return page_->GetAttrPage()->SetBackground(&background);
}

bool CFLXMLJobPageReader::MakeItemFromPhotoFrmInfo(const DOMElement* root)
{
    const DOMElement* numOfFrms = FindXMLChildElement(FindXMLChildElement(root, "photoFrmInfo"), "numOfFrms");
    return numOfFrms
           && page_->GetAttrPage()->GetTemplateAttr()->SetTemplateValue(GetXMLAttributeInt(numOfFrms, "value"));
}

bool CFLXMLJobPageReader::MakeItemsFromItemsInfo(const DOMElement* root)
{
    ReadTrackers trackers;
    // The trackers read from the page's own elements, apart from the members
    // of groups that could not be made whole, which stand in their group's
    // place but whose keys belong to that group.
    std::vector<CFLAbstractTracker*> readDirectly;
    for (DOMElement* itemInfo : FindXMLChildElements(FindXMLChildElement(root, "itemsInfo"), "itemInfo")) {
        std::unique_ptr<CFLJobItemMakerFromDOMTree> reader =
            MakeJobItemReader(GetXMLAttributeInt(itemInfo, "itemType"), itemInfo);
        if (!reader)
            continue;
        reader->SetPageReader(this);
        reader->SetTrackerContext(page_ ? page_->GetTrackerContext() : nullptr);
        if (!reader->MakeItemsInPlace(&trackers))
            continue;
        CFLAbstractTracker* tracker = trackers.back().get();
        readDirectly.push_back(tracker);
        EnterInLinkMaps(tracker);
    }
    RelinkLayoutFrames(readDirectly);
    RelinkCaptions(readDirectly);

    auto array = std::make_unique<ItemArray>();
    array->reserve(trackers.size());
    for (const auto& tracker : trackers)
        array->push_back(tracker.get());
    if (!page_->AddItemArray(std::move(array)))
        return false;
    for (auto& tracker : trackers)
        tracker.release();
    return true;
}

void CFLXMLJobPageReader::EnterInLinkMaps(CFLAbstractTracker* tracker)
{
    // A key met twice keeps its first tracker.
    const int type = tracker->GetTypeCode();
    if (type == kTrackerPhotoFrame) {
        photoFrames_.emplace(std::to_string(tracker->GetCloneIndex()), tracker);
    } else if (type == kTrackerLayoutFrame) {
        std::string key;
        if (GetLayoutFrameKey(tracker, &key))
            layoutFrames_.emplace(key, tracker);
    }
}

void CFLXMLJobPageReader::RelinkLayoutFrames(const std::vector<CFLAbstractTracker*>& trackers)
{
    for (CFLAbstractTracker* tracker : trackers) {
        const int type = tracker->GetTypeCode();
        if (type == kTrackerGroup || type == kTrackerLayoutFrame)
            continue;
        const std::string& path = tracker->GetAssociatedLayoutFramePath();
        const auto found = path.empty() ? layoutFrames_.end() : layoutFrames_.find(path);
        if (found == layoutFrames_.end())
            continue;
        // A frame that refuses the tracker leaves it on the page unattached.
        if (auto* frame = dynamic_cast<CFLTrackerLayoutFrame*>(found->second))
            frame->AddPhotoFrame(tracker);
    }
}

void CFLXMLJobPageReader::RelinkCaptions(const std::vector<CFLAbstractTracker*>& trackers)
{
    for (CFLAbstractTracker* text : trackers) {
        if (text->GetTypeCode() != kTrackerTextFrame)
            continue;
        const auto found = photoFrames_.find(text->GetAssociatedPhotoKey());
        if (found == photoFrames_.end())
            continue;
        // A link is made only between two that are still free: a second text
        // naming the same frame would otherwise be linked one way only, and
        // left pointing at the frame once it is gone.
        CFLAbstractTracker* frame = found->second;
        if (frame->GetLinkedTracker() || text->GetLinkedTracker())
            continue;
        frame->SetLinkedTracker(text);
        text->SetLinkedTracker(frame);
    }
}
