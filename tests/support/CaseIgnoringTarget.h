#pragma once

// Installed for its lifetime: every folder answers as one on a file system
// that ignores case does (exFAT, vfat, most shares), the way a Save As onto
// a USB stick finds its target. The folders asked are kept.

#include "platform/files/FolderCaseProbe.h"

#include <string>
#include <vector>

class CaseIgnoringTarget : public platform::FolderCaseProbe {
public:
    CaseIgnoringTarget() { Install(this); }
    ~CaseIgnoringTarget() override { Install(nullptr); }
    CaseIgnoringTarget(const CaseIgnoringTarget&) = delete;
    CaseIgnoringTarget& operator=(const CaseIgnoringTarget&) = delete;

    bool IgnoresCase(const std::string& folder) const override
    {
        asked.push_back(folder);
        return true;
    }

    mutable std::vector<std::string> asked;
};
