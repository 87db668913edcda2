#pragma once

#include "library/database/ImageInfoRecord.h"

#include <memory>
#include <string>
#include <vector>

class QXmlStreamWriter;

// Writes the image information file of a job database ("imageinfo.xml",
// version "2.0"): one "imageInfo" per record with an id, in list order, the
// names in the stored form ('\' separators). The records are written one by
// one as they come, with no document of the whole file in memory, into a
// temporary file that replaces the file only when all of it was written.
class CFLXMLImageInfoWriter {
public:
    // encoding: every caller passes "UTF-8", the only one written.
    CFLXMLImageInfoWriter(const char* fileName, const char* encoding);
    virtual ~CFLXMLImageInfoWriter();
    CFLXMLImageInfoWriter(const CFLXMLImageInfoWriter&) = delete;
    CFLXMLImageInfoWriter& operator=(const CFLXMLImageInfoWriter&) = delete;

    // True when the file was written; the records are only read, during the
    // call. False (the file as it was) without a file name or when any
    // byte could not be written or the file not put in place.
    bool Write(const std::vector<std::unique_ptr<ImageInfoRecord>>& records, int sortCondition);

protected:
    virtual void MakeRootAttributes(QXmlStreamWriter& out);
    // The name as the file keeps it.
    virtual std::string MakeStoredPath(const std::string& name) const;

    int GetSortCondition() const { return sortCondition_; }

private:
    bool WriteInto(const std::string& path, const std::vector<std::unique_ptr<ImageInfoRecord>>& records);
    void MakeRecord(QXmlStreamWriter& out, const ImageInfoRecord& record);
    static void MakeExifInfo(QXmlStreamWriter& out, const ImageFileInfo& info);

    std::string fileName_;
    int sortCondition_ = 0;
};
