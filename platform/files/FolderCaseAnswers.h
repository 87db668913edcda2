#pragma once

#include <map>
#include <string>

namespace platform {

// What the folders of one piece of work answered to whether they ignore
// case: each folder is probed once (a probe makes and removes a file), and
// only when a name meets another in a different case.
class FolderCaseAnswers {
public:
    // FolderCaseProbe's answer for the folder, asked the first time.
    bool IgnoresCase(const std::string& folder);
    // The same for the folder a path lies in.
    bool IgnoresCaseWhere(const std::string& path);

private:
    std::map<std::string, bool> answers_;
};

}  // namespace platform
