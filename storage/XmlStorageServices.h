#pragma once

#include "model/CFLStorageServices.h"

// The model's way to the XML readers and writers of this layer; the program
// registers one at start-up. Each call makes the reader or writer of its file
// kind and answers what it answers; a type that belongs to no writer writes
// nothing.
class XmlStorageServices : public CFLStorageServices {
public:
    bool FileExists(const std::string& path) override;
    bool ReadJobFile(const std::string& path, CFLAttrJob* out, bool asTemplate) override;
    bool ReadPageFile(const std::string& path, CFLPage* page, CFLAttrJob* job, bool asTemplate,
                      bool readItems) override;
    bool WriteJobFile(const std::string& path, CFLAttrJob* job, int type) override;
    bool WritePageFile(const std::string& path, CFLPage* page, CFLAttrJob* job, int type) override;
    int ReadPaperSets(const std::string& path, std::vector<CFLPaperInfo>* papers, PaperLimits* limits) override;
};
