/*
 * Turns a parsed job file into calls on a CFLAttrJob. Read sets the target record and lets the
 * base class parse; the parsed root arrives in MakeItemFromDomTree, which runs the jobInfo steps
 * and then the pages. The steps share job_ and write straight into it, so nothing is rolled back
 * when a later one fails. Success travels back through allStepsRead_, which Read combines with the
 * parser's own result.
 */
#include "storage/CFLXMLJobReader.h"

#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "storage/JobFileChecks.h"
#include "storage/JobFileElements.h"
#include "storage/StorageLog.h"
#include "storage/StoredBackgroundPath.h"
#include "storage/xml/XMLHelpers.h"

#include <xercesc/dom/DOMElement.hpp>

#include <limits>
#include <string>
#include <vector>

using xercesc::DOMElement;

namespace {

// A page path from the file: an empty or missing one is no path (true, *out
// empty), one that is not a page path is refused.
bool ReadPagePath(const DOMElement* pageInfo, const char* tag, std::string* out)
{
    // The result is ignored because only the text counts: both callers pass a fresh, empty string,
    // which stays a valid "no path".
    ReadXMLChildText(pageInfo, tag, out);
    if (out->empty() || IsAcceptedPageFilePath(*out))
        return true;
    qCWarning(lcStorage) << "A job file names a page path outside its page folder:" << tag << out->c_str();
    return false;
}

}  // namespace

CFLXMLJobReader::CFLXMLJobReader(const char* fileName, bool namespaces)
    : CXMLReader(fileName, namespaces)
{
}

CFLXMLJobReader::~CFLXMLJobReader() = default;

// The record must outlive the call, since every step writes through job_.
bool CFLXMLJobReader::Read(CFLAttrJob* job)
{
    if (!job)
        return false;
    job_ = job;
    // Cleared first, so that a reader used twice cannot report the success of the earlier file
    // when the second one never reaches MakeItemFromDomTree.
    allStepsRead_ = false;
    return CXMLReader::Read() == kReadOk && allStepsRead_;
}

int CFLXMLJobReader::MakeItemFromDomTree(DOMElement* root)
{
    // The chain stops at the first failure, so pages are read only after the whole of jobInfo was
    // taken over. The test of job_ covers a call that did not come through Read.
    allStepsRead_ = root && job_ && ReadJobInfo(root) && ReadPagesInfo(root);
    return allStepsRead_ ? 1 : 0;
}

bool CFLXMLJobReader::ReadJobInfo(const DOMElement* root)
{
    const DOMElement* jobInfo = FindXMLChildElement(root, "jobInfo");
    // The order decides what a failed file leaves behind: without commentInfo, for instance, the
    // name and customer name are already set, while paper, background and pages are not.
    return jobInfo && ReadJobName(jobInfo) && ReadCustomerName(jobInfo) && ReadComment(jobInfo)
           && ReadPaperInfo(jobInfo) && ReadBgInfo(jobInfo);
}

bool CFLXMLJobReader::ReadJobName(const DOMElement* jobInfo)
{
    std::string name;
    return ReadNameText(jobInfo, &name) && job_->SetJobName(name.c_str());
}

bool CFLXMLJobReader::ReadCustomerName(const DOMElement* jobInfo)
{
    std::string name;
    // A missing element is no failure here; the record then gets an empty name, and only its
    // setter can refuse.
    ReadXMLChildText(jobInfo, "customerName", &name);
    return job_->SetCustomerName(name.c_str());
}

bool CFLXMLJobReader::ReadComment(const DOMElement* jobInfo)
{
    std::string comment;
    return ReadCommentText(jobInfo, &comment) && job_->SetComment(comment.c_str());
}

// Shared with the template reader, so both kinds of file follow one name rule. *out may hold the
// refused name when this returns false.
bool CFLXMLJobReader::ReadNameText(const DOMElement* jobInfo, std::string* out)
{
    if (!ReadXMLChildText(jobInfo, "jobName", out))
        return false;
    if (IsAcceptedJobName(*out))
        return true;
    qCWarning(lcStorage) << "A job file names its job with a name that is no folder name:" << out->c_str();
    return false;
}

bool CFLXMLJobReader::ReadCommentText(const DOMElement* jobInfo, std::string* out)
{
    return ReadXMLCommentLines(FindXMLChildElement(jobInfo, "commentInfo"), kCommentSeparator, out);
}

bool CFLXMLJobReader::ReadPaperInfo(const DOMElement* jobInfo)
{
    const JobPaperInfo paper = ReadXMLPaperInfo(FindXMLChildElement(jobInfo, "paperInfo"));
    return job_->SetPaperInfo(&paper);
}

bool CFLXMLJobReader::ReadBgInfo(const DOMElement* jobInfo)
{
    // A file without a background element means no background; it is not
    // a reason to lose the pages that follow.
    BgInfo background;
    ReadXMLBgInfo(FindXMLChildElement(jobInfo, "bgInfo"), &background);
    std::vector<std::string> ownFolders;
    if (job_->GetJobFolder())
        ownFolders.push_back(job_->GetJobFolder());
    // Must come before SetBackground, so that the job is only handed what is left after the check
    // against its own folder. Without a job folder the list is empty.
    DropRefusedBackground(&background, ownFolders);
    return job_->SetBackground(&background);
}

// Pages are added first and the current index is set last, because its range depends on how many
// pages the job then holds.
bool CFLXMLJobReader::ReadPagesInfo(const DOMElement* root)
{
    const DOMElement* pagesInfo = FindXMLChildElement(root, "pagesInfo");
    if (!pagesInfo)
        return false;
    bool allPagesRead = true;
    // ReadPageInfo stands left of the && so that it runs even after a failure. With the second of
    // three pages refused, the first and third are added and the result is still false.
    for (const DOMElement* pageInfo : FindXMLDescendantElements(pagesInfo, "pageInfo"))
        allPagesRead = ReadPageInfo(pageInfo) && allPagesRead;
    // An index outside the pages read would make a page current that is not
    // there.
    const int current = GetXMLAttributeInt(pagesInfo, "currentPageIndex");
    // With 3 pages, index 2 is kept, while 3 and -1 become 0. The limit of short matters for very
    // long jobs, where the cast below would change the number.
    const bool inRange = current >= 0 && current < job_->GetPageCount() && current <= std::numeric_limits<short>::max();
    job_->SetCurrentPageIndex(static_cast<short>(inRange ? current : 0));
    return allPagesRead;
}

bool CFLXMLJobReader::ReadPageInfo(const DOMElement* pageInfo)
{
    // Filled as a local and added only at the end, so a refused page leaves no half-read entry in
    // the job.
    CFLAttrPage page;
    page.SetChecked(GetXMLAttributeInt(pageInfo, "checked") != 0);
    std::string xmlFilePath;
    std::string thumbFilePath;
    if (!ReadPagePath(pageInfo, "xmlFilePath", &xmlFilePath) || !ReadPagePath(pageInfo, "thumbFilePath", &thumbFilePath)
        || (!xmlFilePath.empty() && !page.SetXmlFilePath(xmlFilePath.c_str()))
        || (!thumbFilePath.empty() && !page.SetThumbFilePath(thumbFilePath.c_str())))
        return false;
    // The frame count is optional: without a readable number the page keeps the count it was
    // created with.
    int frames = 0;
    if (ReadXMLChildInt(pageInfo, "numOfFrames", &frames))
        page.SetFrameCount(frames);
    job_->AddPage(page, -1);
    return true;
}
