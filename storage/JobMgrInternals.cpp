/*
 * Small checks and one handover that the job store's classes share. Stored paths are cut into
 * segments at either separator, and PageFolderOf builds on that and on the case-blind comparisons
 * to decide whether a stored file names a page folder. The file system checks answer false when
 * the file system reports an error, so callers cannot tell that from a plain no. Nothing here
 * keeps state between calls.
 */
#include "storage/JobMgrInternals.h"

#include "common/StoredPath.h"
#include "model/CFLJobController.h"
#include "model/records/BgInfo.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

namespace jobmgr {

bool IsImageBackground(const BgInfo* background)
{
    return background && background->bgType == kBgImage && !background->imgPath.empty();
}

bool IsRegularFile(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool EndsWithNoCase(const std::string& text, const std::string& end)
{
    // The strict comparison asks for at least one character before the ending: "a.JPF" passes for
    // ".JPF", a bare ".JPF" does not.
    return text.size() > end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

std::vector<std::string> StoredSegments(const std::string& stored)
{
    std::vector<std::string> segments;
    std::string segment;
    for (char c : stored) {
        if (c == '\\' || c == '/') {
            // Empty segments are dropped, so leading, doubled or trailing separators do not change
            // the count that callers test.
            if (!segment.empty())
                segments.push_back(segment);
            segment.clear();
        } else {
            segment += c;
        }
    }
    if (!segment.empty())
        segments.push_back(segment);
    return segments;
}

// The native folder of a page below the folder: only "PageContents\<name>.JPF"
// with a file in it names one; anything else a job file might claim is not a
// page folder.
bool PageFolderOf(const std::string& jobFolder, const std::string& storedFile, std::string* out)
{
    const std::vector<std::string> segments = StoredSegments(storedFile);
    if (segments.size() != 3 || !EqualsNoCase(segments[0], kPageContents) || !EndsWithNoCase(segments[1], ".JPF"))
        return false;
    return StoredPathToNative(jobFolder, segments[0] + "\\" + segments[1], out);
}

bool LiesInsideFolder(const std::string& path, const std::string& folder)
{
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::weakly_canonical(path, ec);
    if (ec)
        return false;
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, ec);
    if (ec)
        return false;
    // Whole path components are compared, so /jobs/ab/x does not count as inside /jobs/a. The
    // folder's own path is refused too, as nothing of it is left after the match.
    const auto [end, at] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    return end == base.end() && at != file.end();
}

bool HandToController(CFLJobController* controller, std::unique_ptr<CFLAttrJob>& job)
{
    try {
        return controller->OpenJob(std::move(job));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace jobmgr
