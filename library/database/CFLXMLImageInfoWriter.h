#pragma once

#include "library/database/ImageInfoRecord.h"
#include "storage/xml/CXMLWriter.h"

#include <memory>
#include <string>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

// Writes the image information file of a job database ("imageinfo.xml",
// version "2.0"): one "imageInfo" per record with an id, in list order, the
// names in the stored form ('\' separators). The file is replaced only when
// all of it was written.
class CFLXMLImageInfoWriter : public CXMLWriter {
public:
    CFLXMLImageInfoWriter(const char* fileName, const char* encoding);
    ~CFLXMLImageInfoWriter() override;

    // True when the file was written; the records are only read, during the
    // call.
    bool Write(const std::vector<std::unique_ptr<ImageInfoRecord>>& records, int sortCondition);

    xercesc::DOMDocument* MakeDocument(xercesc::DOMImplementation* implementation) override;

protected:
    virtual void MakeRootAttributes(xercesc::DOMElement* root);
    // The name as the file keeps it.
    virtual std::string MakeStoredPath(const std::string& name) const;

    int GetSortCondition() const { return sortCondition_; }

private:
    void MakeRecord(xercesc::DOMDocument* document, xercesc::DOMElement* root, const ImageInfoRecord& record);
    void MakeExifInfo(xercesc::DOMDocument* document, xercesc::DOMElement* parent, const ImageFileInfo& info);
    void MakeFileTime(xercesc::DOMDocument* document, xercesc::DOMElement* parent, const ImageFileInfo& info);
    void MakeImageSize(xercesc::DOMDocument* document, xercesc::DOMElement* parent,
                       const EXIF_SUMMARY_INFO& summary);
    void MakeGroupIds(xercesc::DOMDocument* document, xercesc::DOMElement* parent, const ImageInfoRecord& record);

    const std::vector<std::unique_ptr<ImageInfoRecord>>* records_ = nullptr;
    int sortCondition_ = 0;
};
