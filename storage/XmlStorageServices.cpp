#include "storage/XmlStorageServices.h"

#include "storage/CFLXMLJobPageReader.h"
#include "storage/CFLXMLJobPageTemplateReader.h"
#include "storage/CFLXMLJobPageTemplateWriter.h"
#include "storage/CFLXMLJobPageWriter.h"
#include "storage/CFLXMLJobReader.h"
#include "storage/CFLXMLJobTemplateReader.h"
#include "storage/CFLXMLJobTemplateWriter.h"
#include "storage/CFLXMLJobWriter.h"
#include "storage/CFLXMLPaperSetReader.h"
#include "storage/JobFolderPaths.h"
#include "storage/JobMgrInternals.h"
#include "model/CFLAttrJob.h"
#include "model/FileWriteModes.h"

#include <memory>

namespace {

constexpr const char* kEncoding = "UTF-8";

}  // namespace

bool XmlStorageServices::FileExists(const std::string& path)
{
    return JobFileExists(path.c_str());
}

bool XmlStorageServices::ReadJobFile(const std::string& path, CFLAttrJob* out, bool asTemplate)
{
    if (asTemplate)
        return CFLXMLJobTemplateReader(path.c_str(), false).Read(out);
    return CFLXMLJobReader(path.c_str(), false).Read(out);
}

bool XmlStorageServices::ReadPageFile(const std::string& path, CFLPage* page, CFLAttrJob* job, bool asTemplate,
                                      bool readItems)
{
    // A page of a job is read only from inside its job folder.
    if (!asTemplate && job && job->GetJobFolder() && !jobmgr::LiesInsideFolder(path, job->GetJobFolder()))
        return false;
    std::unique_ptr<CFLXMLJobPageReader> reader;
    if (asTemplate)
        reader = std::make_unique<CFLXMLJobPageTemplateReader>(path.c_str(), false);
    else
        reader = std::make_unique<CFLXMLJobPageReader>(path.c_str(), false);
    reader->SetReadItems(readItems);
    return reader->SetJobAttributes(job) && reader->Read(page);
}

bool XmlStorageServices::WriteJobFile(const std::string& path, CFLAttrJob* job, int type)
{
    switch (type) {
    case CFLXMLJobWriter::kModeJob:
    case CFLXMLJobWriter::kModeJobRewrite:
        return CFLXMLJobWriter(path.c_str(), kEncoding).Write(job, type);
    case CFLXMLJobWriter::kModeTemplate:
    case CFLXMLJobWriter::kModeTemplateRewrite:
        return CFLXMLJobTemplateWriter(path.c_str(), kEncoding).Write(job, type);
    default:
        return false;
    }
}

bool XmlStorageServices::WritePageFile(const std::string& path, CFLPage* page, CFLAttrJob* job, int type)
{
    std::unique_ptr<CFLXMLJobPageWriter> writer;
    if (type == kPageWriteJob || type == kPageWriteJobOther)
        writer = std::make_unique<CFLXMLJobPageWriter>(path.c_str(), kEncoding);
    else if (IsPageTemplateMode(type))
        writer = std::make_unique<CFLXMLJobPageTemplateWriter>(path.c_str(), kEncoding);
    else
        return false;
    return writer->SetJobAttributes(job) && writer->Write(page, type);
}

int XmlStorageServices::ReadPaperSets(const std::string& path, std::vector<CFLPaperInfo>* papers,
                                      PaperLimits* limits)
{
    return CFLXMLPaperSetReader(path.c_str(), false).ReadPaperSets(papers, limits);
}
