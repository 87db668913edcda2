#pragma once

#include "storage/xml/CXMLReader.h"

#include <map>
#include <string>
#include <vector>

class CFLAbstractTracker;
class CFLAttrJob;
class CFLPage;

// Reads a page file (".JLX", root `jlx`) into a page: the background, the
// photo-frame count and, unless the read-items flag is cleared, the items,
// which become the page's new current item array. Afterwards the photo
// frames of the layout frame and the captions of photo frames, which the
// file names by key, are linked again.
class CFLXMLJobPageReader : public CXMLReader {
public:
    // The controller passes the page file path and false.
    CFLXMLJobPageReader(const char* fileName, bool namespaces);
    ~CFLXMLJobPageReader() override;

    // Cleared, everything but the items is read.
    void SetReadItems(bool readItems) { readItems_ = readItems; }
    bool GetReadItems() const { return readItems_; }

    // The record of the open job (not owned); false, storing nothing, for
    // null.
    bool SetJobAttributes(CFLAttrJob* job);
    // False for a null page, without a file name, when the file cannot be
    // parsed, or when the page refuses the background or the items.
    bool Read(CFLPage* page);

    int MakeItemFromDomTree(xercesc::DOMElement* root) override;

    // The folder of the page file; false without a file name.
    bool GetPageFolder(std::string* out) const;

protected:
    // Each reads its part of the root; false when it is missing or refused.
    virtual bool ReadCustomerName(const xercesc::DOMElement* root);
    virtual bool ReadComment(const xercesc::DOMElement* root);
    virtual bool ReadTemplateInfo(const xercesc::DOMElement* root);
    virtual bool MakeItemFromPhotoFrmInfo(const xercesc::DOMElement* root);

    CFLAttrJob* GetJob() const { return job_; }
    CFLPage* GetPage() const { return page_; }

private:
    bool ReadBgInfo(const xercesc::DOMElement* root);
    bool MakeItemsFromItemsInfo(const xercesc::DOMElement* root);
    void EnterInLinkMaps(CFLAbstractTracker* tracker);
    // Over the trackers read directly onto the page; members of groups take
    // no part.
    void RelinkLayoutFrames(const std::vector<CFLAbstractTracker*>& trackers);
    void RelinkCaptions(const std::vector<CFLAbstractTracker*>& trackers);

    bool readItems_ = true;
    CFLAttrJob* job_ = nullptr;
    CFLPage* page_ = nullptr;
    // The page or its record refused what was read.
    bool refused_ = false;
    // The trackers read directly onto the page, by key; not owned.
    std::map<std::string, CFLAbstractTracker*> layoutFrames_;
    std::map<std::string, CFLAbstractTracker*> photoFrames_;
};
