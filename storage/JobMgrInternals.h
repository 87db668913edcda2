#pragma once

#include <memory>
#include <string>
#include <vector>

struct BgInfo;
class CFLAttrJob;
class CFLJobController;

// What the job store's families share: the folder names of a job's pages
// and master backgrounds, and the checks several of them make. Only the job
// store uses these.
namespace jobmgr {

inline constexpr const char* kPageContents = "PageContents";
inline constexpr const char* kMasterContents = "MasterContents";

bool IsImageBackground(const BgInfo* background);
bool EqualsNoCase(const std::string& a, const std::string& b);
bool EndsWithNoCase(const std::string& text, const std::string& end);
// The segments of a stored relative path; '/' counts as a separator too.
std::vector<std::string> StoredSegments(const std::string& stored);
// The native folder of a page below the folder: only "PageContents\<name>.JPF"
// with a file in it names one; anything else a job file might claim is not a
// page folder.
bool PageFolderOf(const std::string& jobFolder, const std::string& storedFile, std::string* out);
bool IsRegularFile(const std::string& path);
// Whether the file, with every link on its way followed, lies inside the
// folder (itself taken with its links followed): a link in a job from
// elsewhere must not lead its reading to files of another job or the system.
bool LiesInsideFolder(const std::string& path, const std::string& folder);
// The controller takes the record over; false, the record still in `job`,
// when it cannot make the job for it.
bool HandToController(CFLJobController* controller, std::unique_ptr<CFLAttrJob>& job);

}  // namespace jobmgr
