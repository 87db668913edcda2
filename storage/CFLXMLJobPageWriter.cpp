#include "storage/CFLXMLJobPageWriter.h"

#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "storage/JobFileElements.h"
#include "storage/items/CFLDOMTreeMakerJobItem.h"
#include "storage/items/ItemFileNames.h"
#include "storage/items/JobItemWriters.h"
#include "model/FileWriteModes.h"
#include "storage/xml/XMLHelpers.h"
#include "view/trackers/CFLTrackerGroup.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

using xercesc::DOMDocument;
using xercesc::DOMElement;
using xercesc::DOMImplementation;

namespace {

bool IsKnownMode(int mode)
{
    return mode == kPageWriteJob || mode == kPageWriteJobOther || IsPageTemplateMode(mode);
}

// Gives every tracker of the array the array's number and then numbers the
// member arrays of its groups as they are met, depth first: the page's own
// array is 0, the members of its first group 1, those of a group nested in
// that one 2, and so on.
void AssignGroupIds(const std::vector<CFLAbstractTracker*>& trackers, int* counter)
{
    const int id = (*counter)++;
    for (CFLAbstractTracker* tracker : trackers) {
        if (tracker)
            tracker->SetGroupId(id);
    }
    for (CFLAbstractTracker* tracker : trackers) {
        auto* group = dynamic_cast<CFLTrackerGroup*>(tracker);
        std::vector<CFLAbstractTracker*> members;
        if (group && group->GetChildren(&members))
            AssignGroupIds(members, counter);
    }
}

// The background as a page file holds it: a colour without a path, an image
// without a colour, anything else as neither.
BgInfo NormalisedBackground(const BgInfo& background)
{
    BgInfo stored;
    stored.bgType = background.bgType;
    stored.indicate = background.indicate;
    if (background.bgType == kBgColor)
        stored.color = background.color;
    else if (background.bgType == kBgImage)
        stored.imgPath = background.imgPath;
    return stored;
}

}  // namespace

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
    if (!page || !IsKnownMode(mode))
        return false;
    page_ = page;
    mode_ = mode;
    return CXMLWriter::Write() == kWriteOk;
}

bool CFLXMLJobPageWriter::GetPageFolder(std::string* out) const
{
    return GetPageFolderOf(GetFileName(), out);
}

DOMDocument* CFLXMLJobPageWriter::MakeDocument(DOMImplementation* implementation)
{
    document_ = CreateDocument(implementation, "jlx");
    if (!document_ || !page_)
        return nullptr;
    DOMElement* root = document_->getDocumentElement();
    SetXMLAttributeText(root, "version", "2.0");
    // The parts before the items describe the page; one that cannot be
    // written leaves its element out and the page is still worth saving.
    MakeCustomerName(root);
    MakeComment(root);
    MakeTemplateInfo(root);
    MakeBgInfo(root);
    MakePhotoFrmInfo(root);
    if (!MakeItemsInfo(root))
        return nullptr;
    return document_;
}

bool CFLXMLJobPageWriter::MakeCustomerName(DOMElement* root)
{
    return CreateXMLChildElement(document_, root, "customerName", nullptr) != nullptr;
}

bool CFLXMLJobPageWriter::MakeComment(DOMElement* root)
{
    return MakeXMLCommentLines(document_, root, nullptr, kCommentSeparator) != nullptr;
}

bool CFLXMLJobPageWriter::MakeTemplateInfo(DOMElement*)
{
    return true;
}

bool CFLXMLJobPageWriter::MakeBgInfo(DOMElement* root)
{
    // Written also without a background, as type none: a page file without
    // one would not be read past it.
    const BgInfo* background = page_->GetAttrPage()->GetBackground();
    return MakeStoredBgInfo(root, background ? *background : BgInfo());
}

bool CFLXMLJobPageWriter::MakeStoredBgInfo(DOMElement* root, const BgInfo& background)
{
    return MakeXMLBgInfo(document_, root, NormalisedBackground(background)) != nullptr;
}

bool CFLXMLJobPageWriter::MakePhotoFrmInfo(DOMElement* root)
{
    int count = 0;
    const bool counted = page_->CountPhotoFrames(&count);
    DOMElement* photoFrmInfo = CreateXMLChildElement(document_, root, "photoFrmInfo", nullptr);
    DOMElement* numOfFrms = CreateXMLChildElement(document_, photoFrmInfo, "numOfFrms", nullptr);
    return SetXMLAttributeInt(numOfFrms, "value", count) && counted;
}

bool CFLXMLJobPageWriter::MakeItemsInfo(DOMElement* root)
{
    DOMElement* itemsInfo = CreateXMLChildElement(document_, root, "itemsInfo", nullptr);
    ItemArray* items = nullptr;
    if (!itemsInfo || !page_->GetCurrentItemArray(&items) || !items)
        return false;
    int counter = 0;
    AssignGroupIds(*items, &counter);
    // Every z order is in place before the first element is written: a
    // caption names its photo frame by it, wherever the frame stands.
    page_->NumberItems();
    for (CFLAbstractTracker* tracker : *items) {
        DOMElement* itemInfo = CreateXMLChildElement(document_, itemsInfo, "itemInfo", nullptr);
        if (!itemInfo)
            return false;
        if (!tracker)
            continue;
        if (IsGuideTracker(tracker->GetTypeCode()) && IsPageTemplateMode(mode_))
            continue;
        std::unique_ptr<CFLDOMTreeMakerJobItem> writer =
            MakeJobItemWriter(tracker->GetItemKind(), document_, itemInfo);
        if (!writer)
            continue;
        writer->SetPageWriter(this);
        writer->MakeTreeWithMode(tracker, mode_);
    }
    return true;
}
