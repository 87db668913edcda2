/*
 * Builds the DOM document of a job file. Write keeps the job and mode for the helpers and starts
 * the base class, which asks MakeDocument for the tree; that fills jobInfo and then pagesInfo. A
 * failure in a helper travels up as false and ends in a null document. The virtual steps let a
 * template writer change where texts and paths come from, while the checks on names and paths stay
 * here and match those of the reader.
 */
#include "storage/CFLXMLJobWriter.h"

#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "storage/JobFileChecks.h"
#include "storage/JobFileElements.h"
#include "storage/StorageLog.h"
#include "storage/xml/XMLHelpers.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

using xercesc::DOMElement;

namespace {

// Write takes a plain int, so a value outside the enum can arrive and has to be turned away.
bool IsKnownMode(int mode)
{
    return mode == CFLXMLJobWriter::kModeJob || mode == CFLXMLJobWriter::kModeTemplate
           || mode == CFLXMLJobWriter::kModeJobRewrite || mode == CFLXMLJobWriter::kModeTemplateRewrite;
}

}  // namespace

CFLXMLJobWriter::CFLXMLJobWriter(const char* fileName, const char* encoding)
    : CXMLWriter(fileName, encoding)
{
}

CFLXMLJobWriter::~CFLXMLJobWriter() = default;

bool CFLXMLJobWriter::Write(CFLAttrJob* job, int mode)
{
    if (!job || !IsKnownMode(mode))
        return false;
    // Both must be set before the base class starts, as MakeDocument and its helpers read them.
    job_ = job;
    mode_ = mode;
    return CXMLWriter::Write() == kWriteOk;
}

xercesc::DOMDocument* CFLXMLJobWriter::MakeDocument(xercesc::DOMImplementation* implementation)
{
    // Kept in the member because the helpers below create their elements through it.
    document_ = CreateDocument(implementation, "jof");
    if (!document_ || !job_)
        return nullptr;
    DOMElement* root = document_->getDocumentElement();
    SetXMLAttributeText(root, "version", "2.0");
    // A file the reader would refuse is not written at all: the job file
    // already on disk is worth more than one that cannot be opened.
    if (!MakeJobInfo(CreateXMLChildElement(document_, root, "jobInfo", nullptr)) || !MakePagesInfo(root))
        return nullptr;
    return document_;
}

bool CFLXMLJobWriter::MakeJobInfo(DOMElement* jobInfo)
{
    // Also catches the null that MakeDocument passes on when the jobInfo element could not be
    // created.
    if (!jobInfo || !MakeJobName(jobInfo) || !MakeCustomerName(jobInfo) || !MakeComment(jobInfo))
        return false;
    // Paper is optional: a job without it gets no paperInfo and the step goes on.
    if (const JobPaperInfo* paper = job_->GetPaperInfo(); paper && !MakeXMLPaperInfo(document_, jobInfo, *paper))
        return false;
    // Written also without a background, as type none: the reader needs it.
    const BgInfo* background = job_->GetBackground();
    return MakeXMLBgInfo(document_, jobInfo, background ? *background : BgInfo()) != nullptr;
}

bool CFLXMLJobWriter::MakeJobName(DOMElement* jobInfo)
{
    const char* name = job_->GetJobName();
    // A null name becomes an empty string, since a std::string must not be built from a null
    // pointer; the name check then decides.
    return MakeNameElement(jobInfo, name ? name : "");
}

bool CFLXMLJobWriter::MakeCustomerName(DOMElement* jobInfo)
{
    const char* name = job_->GetCustomerName();
    return MakeTextElement(jobInfo, "customerName", name ? name : "");
}

bool CFLXMLJobWriter::MakeComment(DOMElement* jobInfo)
{
    return MakeCommentLines(jobInfo, job_->GetComment());
}

bool CFLXMLJobWriter::MakeTextElement(DOMElement* parent, const char* tag, const std::string& text)
{
    return CreateXMLChildElement(document_, parent, tag, text) != nullptr;
}

bool CFLXMLJobWriter::MakeNameElement(DOMElement* jobInfo, const std::string& name)
{
    // The same check as the reader's, which is what keeps a written file readable.
    if (!IsAcceptedJobName(name)) {
        qCWarning(lcStorage) << "A job or template without a usable name cannot be written:" << name.c_str();
        return false;
    }
    return MakeTextElement(jobInfo, "jobName", name);
}

bool CFLXMLJobWriter::MakeCommentLines(DOMElement* jobInfo, const char* comment)
{
    return MakeXMLCommentLines(document_, jobInfo, comment, kCommentSeparator) != nullptr;
}

bool CFLXMLJobWriter::MakePagesInfo(DOMElement* root)
{
    DOMElement* pagesInfo = CreateXMLChildElement(document_, root, "pagesInfo", nullptr);
    if (!pagesInfo)
        return false;
    const int pageCount = job_->GetPageCount();
    SetXMLAttributeInt(pagesInfo, "numOfPages", pageCount);
    // Only a plain job write keeps the current page. With page 4 current, kModeJob stores 4 and
    // the other three modes store 0.
    SetXMLAttributeInt(pagesInfo, "currentPageIndex", mode_ == kModeJob ? job_->GetCurrentPageIndex() : 0);
    for (int index = 0; index < pageCount; ++index) {
        // The first page that fails ends the writing, whereas the reader goes on past a refused
        // page.
        if (!MakePageInfo(pagesInfo, index))
            return false;
    }
    return true;
}

bool CFLXMLJobWriter::MakePageInfo(DOMElement* pagesInfo, int index)
{
    DOMElement* pageInfo = CreateXMLChildElement(document_, pagesInfo, "pageInfo", nullptr);
    if (!pageInfo)
        return false;
    // Only informative for the reader, which takes the pages in document order and does not look
    // at this number.
    SetXMLAttributeInt(pageInfo, "pageIndex", index);
    CFLAttrPage* page = job_->GetPageAttr(index);
    // A page without attributes still gets its entry, holding just the index, so the number of
    // entries matches numOfPages.
    if (!page)
        return true;
    SetXMLAttributeBool(pageInfo, "checked", page->IsChecked());
    std::string xmlFilePath;
    std::string thumbFilePath;
    // Both paths are fetched before either element is added. The strings start empty, and a getter
    // that finds no path leaves them so, which gives an empty element.
    return GetXmlFilePath(page, &xmlFilePath) && GetThumbFilePath(page, &thumbFilePath)
           && MakePagePath(pageInfo, "xmlFilePath", xmlFilePath)
           && MakePagePath(pageInfo, "thumbFilePath", thumbFilePath)
           && CreateXMLChildElementInt(document_, pageInfo, "numOfFrames", FrameCount(index));
}

bool CFLXMLJobWriter::MakePagePath(DOMElement* pageInfo, const char* tag, const std::string& path)
{
    if (!path.empty() && !IsAcceptedPageFilePath(path)) {
        qCWarning(lcStorage) << "A page path the job file cannot hold:" << tag << path.c_str();
        return false;
    }
    return MakeTextElement(pageInfo, tag, path);
}

bool CFLXMLJobWriter::GetXmlFilePath(CFLAttrPage* page, std::string* out)
{
    // With no path stored this succeeds without touching *out, so the caller has to pass an empty
    // string.
    return !page->GetXmlFilePath() || page->GetJobXmlFilePath(out);
}

bool CFLXMLJobWriter::GetThumbFilePath(CFLAttrPage* page, std::string* out)
{
    return !page->GetThumbFilePath() || page->GetJobThumbFilePath(out);
}

// Chooses between the count stored in the page's record and a fresh count of its photo frames.
int CFLXMLJobWriter::FrameCount(int index)
{
    CFLPage* page = job_->GetPage(index);
    int count = 0;
    // A page that could not be read keeps the count its entry had.
    if (mode_ == kModeJobRewrite || mode_ == kModeTemplateRewrite || page->GetAttrPage()->IsUnreadable()
        || !page->CountPhotoFrames(&count))
        return page->GetAttrPage()->GetFrameCount();
    return count;
}
