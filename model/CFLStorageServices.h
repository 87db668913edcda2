#pragma once

#include "common/RegisteredService.h"

#include <string>
#include <vector>

class CFLAttrJob;
class CFLPage;
struct CFLPaperInfo;
struct PaperLimits;

// What the model asks of the job and template storage: the XML readers and
// writers of job, template, page and paper-catalogue files. The storage layer
// registers one implementation at start-up; until then every read and write
// answers false (0 for the paper catalogue) and touches nothing.
//
// Paths are native and whole: the caller has already joined stored paths to
// their folder.
class CFLStorageServices : public RegisteredService<CFLStorageServices> {
public:
    virtual ~CFLStorageServices() = default;

    // A file of that path exists: checked before a page file is read.
    virtual bool FileExists(const std::string& path) = 0;

    // Fills the record from a job file, or with `asTemplate` from a set
    // template file.
    virtual bool ReadJobFile(const std::string& path, CFLAttrJob* out, bool asTemplate) = 0;
    // Reads a page file (or with `asTemplate` a page-template file) into the
    // page; `job` resolves the file names of its items. Without `readItems`
    // only the page's own attributes are read.
    virtual bool ReadPageFile(const std::string& path, CFLPage* page, CFLAttrJob* job, bool asTemplate,
                              bool readItems) = 0;
    // Writes the job file (types 0 and 5) or the set template file (types 2
    // and 6) of the record.
    virtual bool WriteJobFile(const std::string& path, CFLAttrJob* job, int type) = 0;
    // Writes the page file (types 0 and 1) or the page-template file (types 2
    // and 3); clip-art and frame files are copied beside it.
    virtual bool WritePageFile(const std::string& path, CFLPage* page, CFLAttrJob* job, int type) = 0;
    // The papers and limits of a paper catalogue file: 1, or 0 when it cannot
    // be read.
    virtual int ReadPaperSets(const std::string& path, std::vector<CFLPaperInfo>* papers, PaperLimits* limits) = 0;
};
