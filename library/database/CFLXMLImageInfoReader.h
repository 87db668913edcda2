#pragma once

#include "library/database/ImageInfoDBHeader.h"
#include "library/database/ImageInfoPathForm.h"
#include "library/database/InfoFileCheck.h"
#include "storage/xml/CXMLReader.h"

#include <string>

// Reads an image information file ("imageinfo.xml") into a header and a
// record vector. A file holding what our writers never write is refused as a
// whole (GetProblem tells why), and then nothing is appended: a relative
// name that is absolute, climbs with "..", has a drive letter (job
// databases), a number beyond 32 bits, a negative count or image size, more
// than kMaxRecords records or more than kMaxGroupIds group ids in one.
// Texts too long for their summary field are cut. A record without
// "exifInfo" gets a zeroed block.
class CFLXMLImageInfoReader : public CXMLReader {
public:
    static constexpr int kMaxRecords = 1'000'000;
    static constexpr int kMaxGroupIds = 10'000;

    CFLXMLImageInfoReader(const char* fileName, ImageInfoPathForm form);

    // Sets the header's values and appends the file's records to its record
    // vector (which must be set); false when the file cannot be parsed or is
    // refused.
    bool ReadInto(ImageInfoDBHeader* header);
    // Why the last ReadInto failed.
    const std::string& GetProblem() const { return check_.GetReason(); }

    int MakeItemFromDomTree(xercesc::DOMElement* root) override;

private:
    bool ReadRecord(const xercesc::DOMElement* element, ImageInfoRecord* record);
    bool ReadPath(const xercesc::DOMElement* element, const char* name, std::string* out);
    bool ReadGroupIds(const xercesc::DOMElement* element, ImageInfoRecord* record);
    bool ReadExifInfo(const xercesc::DOMElement* element, ImageFileInfo* info);
    bool ReadFileTime(const xercesc::DOMElement* exifInfo, ImageFileInfo* info);
    bool ReadImageSize(const xercesc::DOMElement* exifInfo, EXIF_SUMMARY_INFO* summary);

    ImageInfoPathForm form_;
    ImageInfoDBHeader* header_ = nullptr;
    InfoFileCheck check_;
};
