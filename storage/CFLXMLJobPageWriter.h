#pragma once

#include "model/records/BgInfo.h"
#include "storage/xml/CXMLWriter.h"

#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

class CFLAttrJob;
class CFLPage;

// Writes the page file of a job page (".JLX", root `jlx`): the background,
// the photo-frame count and one `itemInfo` per item of the page's current
// item array, in its order. The item elements are written by the element
// writers of storage/items, which copy clipart and layout-frame files beside
// the page file.
//
// Before writing, every tracker is numbered: its z order is its index in the
// page's array and its group id the number of the array it stands in (0 for
// the page's own), so that captions and layout-frame members can name the
// items they belong to.
class CFLXMLJobPageWriter : public CXMLWriter {
public:
    // The controller passes the page file path and "UTF-8".
    CFLXMLJobPageWriter(const char* fileName, const char* encoding);
    ~CFLXMLJobPageWriter() override;

    // The record of the open job (not owned); false, storing nothing, for
    // null.
    bool SetJobAttributes(CFLAttrJob* job);
    // Writes the page in the mode (model/FileWriteModes.h); false for a null page or
    // when the file could not be written, which is then left as it was.
    bool Write(CFLPage* page, int mode);

    xercesc::DOMDocument* MakeDocument(xercesc::DOMImplementation* implementation) override;

    // The folder of the page file; false without a file name.
    bool GetPageFolder(std::string* out) const;

protected:
    // Each adds its element under the root; false when it cannot.
    virtual bool MakeCustomerName(xercesc::DOMElement* root);
    virtual bool MakeComment(xercesc::DOMElement* root);
    virtual bool MakeTemplateInfo(xercesc::DOMElement* root);
    virtual bool MakePhotoFrmInfo(xercesc::DOMElement* root);
    virtual bool MakeBgInfo(xercesc::DOMElement* root);

    // `bgInfo` of the background as a page file stores it.
    bool MakeStoredBgInfo(xercesc::DOMElement* root, const BgInfo& background);

    xercesc::DOMDocument* GetDocument() const { return document_; }
    CFLAttrJob* GetJob() const { return job_; }
    CFLPage* GetPage() const { return page_; }

private:
    bool MakeItemsInfo(xercesc::DOMElement* root);

    CFLAttrJob* job_ = nullptr;
    CFLPage* page_ = nullptr;
    int mode_ = 0;
    xercesc::DOMDocument* document_ = nullptr;
};
