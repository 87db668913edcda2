#pragma once

#include "platform/files/FolderCaseAnswers.h"

#include <set>
#include <string>

// The files on the disk that the photos an emptied trash keeps name: none
// of them goes with a deleted photo. A path that differs from a kept one
// only in case is that very file where its folder ignores case (a work or
// job folder may lie on exFAT), whatever numbers the driver gives the two
// spellings; where the folder tells the cases apart it is another file.
class KeptPhotoFiles {
public:
    void Add(const std::string& path);
    // Asks the file's folder, once, only for a path that differs from a kept
    // one in case alone.
    bool Holds(const std::string& path);

private:
    std::set<std::string> paths_;
    std::set<std::string> folded_;
    platform::FolderCaseAnswers folders_;
};
