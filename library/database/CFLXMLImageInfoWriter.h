#pragma once

#include "library/database/ImageInfoRecord.h"
#include "storage/xml/XmlTextWriter.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Writes the image information file of a job database ("imageinfo.xml",
// version "2.0"): one "imageInfo" per record with an id, in list order, the
// names in the stored form ('\' separators). The records are written one by
// one as they come into a buffer that goes to the file a chunk at a time, so
// there is no document of the whole file in memory; the file is a temporary
// one that replaces the file only when all of it was written and synced.
//
// The text is written by XmlTextWriter, laid out and escaped byte for byte as
// QXmlStreamWriter would write it. A record holding a text that writer would
// change (bytes that are not UTF-8, controls XML cannot hold, a leading
// byte-order mark) has the whole file written through QXmlStreamWriter
// instead, so that such a file stays what it always was.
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

    // Whether the last Write went through QXmlStreamWriter because of a text
    // XmlTextWriter refused.
    bool WroteThroughStreamWriter() const { return wroteThroughStreamWriter_; }

protected:
    // Name and value, in the order written.
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    // The root element's attributes.
    virtual Attributes MakeRootAttributes() const;
    // The name as the file keeps it.
    virtual std::string MakeStoredPath(const std::string& name) const;

    int GetSortCondition() const { return sortCondition_; }

private:
    bool WriteInto(const std::string& path, const std::vector<std::unique_ptr<ImageInfoRecord>>& records);
    XmlTextWriter::State WriteDirectly(const std::string& path, const std::vector<std::unique_ptr<ImageInfoRecord>>& records);
    bool WriteThroughStreamWriter(const std::string& path,
                                  const std::vector<std::unique_ptr<ImageInfoRecord>>& records);
    // The document, through XmlTextWriter or the same calls on QXmlStreamWriter.
    template <class Out>
    void MakeDocument(Out& out, const std::vector<std::unique_ptr<ImageInfoRecord>>& records);
    template <class Out>
    void MakeRoot(Out& out) const;
    // The records [begin, end) of the list; called on two threads at once
    // for a long list.
    template <class Out>
    void MakeRecords(Out& out, const std::vector<std::unique_ptr<ImageInfoRecord>>& records, std::size_t begin,
                     std::size_t end) const;
    template <class Out>
    void MakeRecord(Out& out, const ImageInfoRecord& record) const;

    std::string fileName_;
    int sortCondition_ = 0;
    bool wroteThroughStreamWriter_ = false;
};
