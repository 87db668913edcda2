#pragma once

#include "model/FileWriteModes.h"
#include "storage/xml/CXMLWriter.h"

#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

class CFLAttrJob;
class CFLAttrPage;

// Writes the job file (".JOF", root `jof`) of a job: its name, customer
// name, comment, paper and background under `jobInfo`, and one `pageInfo`
// per page under `pagesInfo` with the page's file and thumbnail paths,
// checked flag and photo-frame count.
//
// Every file written can be read back: a job without a usable name, or with
// a page path that the reader refuses, writes nothing and fails, and the job
// file already on disk stays as it was.
class CFLXMLJobWriter : public CXMLWriter {
public:
    enum Mode : int {
        kModeJob = kJobWriteJob,
        kModeTemplate = kJobWriteTemplate,
        kModeJobRewrite = kJobWriteJobRewrite,
        kModeTemplateRewrite = kJobWriteTemplateRewrite,
    };

    // The controller passes the job file path and "UTF-8".
    CFLXMLJobWriter(const char* fileName, const char* encoding);
    ~CFLXMLJobWriter() override;

    // False for a null job, a mode other than the four above, or when the
    // file could not be written; the file is then left as it was.
    bool Write(CFLAttrJob* job, int mode);

    xercesc::DOMDocument* MakeDocument(xercesc::DOMImplementation* implementation) override;

protected:
    // Each adds its element under jobInfo; false when it cannot.
    virtual bool MakeCustomerName(xercesc::DOMElement* jobInfo);
    virtual bool MakeComment(xercesc::DOMElement* jobInfo);
    virtual bool MakeJobName(xercesc::DOMElement* jobInfo);
    // The page's file and thumbnail paths as this kind of file stores them,
    // left empty when the page has none; false when the page's path cannot
    // be given in that form.
    virtual bool GetXmlFilePath(CFLAttrPage* page, std::string* out);
    virtual bool GetThumbFilePath(CFLAttrPage* page, std::string* out);

    // Adds the text element, or nothing, failing, when the text cannot be
    // written.
    bool MakeTextElement(xercesc::DOMElement* parent, const char* tag, const std::string& text);
    // `jobName`; false, writing nothing, for a name the reader would refuse.
    bool MakeNameElement(xercesc::DOMElement* jobInfo, const std::string& name);
    bool MakeCommentLines(xercesc::DOMElement* jobInfo, const char* comment);

    CFLAttrJob* job_ = nullptr;

private:
    bool MakeJobInfo(xercesc::DOMElement* jobInfo);
    bool MakePagesInfo(xercesc::DOMElement* root);
    bool MakePageInfo(xercesc::DOMElement* pagesInfo, int index);
    // An empty path gives an empty element; one the reader would refuse
    // fails.
    bool MakePagePath(xercesc::DOMElement* pageInfo, const char* tag, const std::string& path);
    // Photo frames (kinds 5 and 10, through groups) of the page as it is in
    // the editor, or as its record holds them for a job that is not open.
    int FrameCount(int index);

    int mode_ = kModeJob;
    xercesc::DOMDocument* document_ = nullptr;
};
