#pragma once

#include "storage/xml/CXMLReader.h"

#include <string>

class CFLAttrJob;

// Reads a job file (".JOF", root `jof`) into a job record, step by step:
// `jobInfo` (name, customer name, comment, paper, background), then
// `pagesInfo` (current page and one page per `pageInfo`, in document order).
//
// The record is filled in place; a file that cannot be parsed leaves it
// untouched. A step that fails ends the reading with the steps before it
// taken over, and the read fails: a missing root, `jobName`, `commentInfo`
// or `pagesInfo`, a name that is not a single folder name, or a page path
// that is not "PageContents\<page>.JPF\<file>" (".PTF" in templates). Such a
// page is left out, the pages after it are still read.
class CFLXMLJobReader : public CXMLReader {
public:
    // The controller passes the file path and false.
    CFLXMLJobReader(const char* fileName, bool namespaces);
    ~CFLXMLJobReader() override;

    // True when the file was parsed and every step succeeded; false for a
    // null record.
    bool Read(CFLAttrJob* job);

    // 1 when every step succeeded, else 0.
    int MakeItemFromDomTree(xercesc::DOMElement* root) override;

protected:
    // Each takes its part of jobInfo over; false when the part is missing or
    // refused.
    virtual bool ReadCustomerName(const xercesc::DOMElement* jobInfo);
    virtual bool ReadComment(const xercesc::DOMElement* jobInfo);
    virtual bool ReadJobName(const xercesc::DOMElement* jobInfo);

    // The text of `jobName` when it is a name the job store can use.
    static bool ReadNameText(const xercesc::DOMElement* jobInfo, std::string* out);
    // The comment's lines joined by CR LF; false without `commentInfo`.
    static bool ReadCommentText(const xercesc::DOMElement* jobInfo, std::string* out);

    CFLAttrJob* job_ = nullptr;

private:
    bool ReadJobInfo(const xercesc::DOMElement* root);
    bool ReadPaperInfo(const xercesc::DOMElement* jobInfo);
    bool ReadBgInfo(const xercesc::DOMElement* jobInfo);
    bool ReadPagesInfo(const xercesc::DOMElement* root);
    bool ReadPageInfo(const xercesc::DOMElement* pageInfo);

    bool allStepsRead_ = false;
};
