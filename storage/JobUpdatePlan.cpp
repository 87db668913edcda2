#include "storage/JobUpdatePlan.h"

#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "platform/files/OpenedFolder.h"
#include "storage/JobImageDatabase.h"
#include "storage/JobMgrInternals.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <unordered_map>

using jobmgr::EndsWithNoCase;
using jobmgr::EqualsNoCase;
using jobmgr::IsImageBackground;
using jobmgr::IsRegularFile;
using jobmgr::kMasterContents;
using jobmgr::kPageContents;
using jobmgr::PageFolderOf;
using jobmgr::StoredSegments;

namespace {

// The folder below `jobFolder` that holds `path` directly, as its two last
// names ("PageContents/003.JPF"); false when it lies elsewhere.
bool PageFolderBelow(const std::string& jobFolder, const std::string& path, std::string* out)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.parent_path().parent_path().lexically_normal() != std::filesystem::path(jobFolder).lexically_normal()
        || folder.filename().empty() || folder.parent_path().filename().empty())
        return false;
    *out = folder.parent_path().filename().string() + "/" + folder.filename().string();
    return true;
}

// The page folders of a job as they lie, read once: a save that checks
// every page's files by its stored names would resolve each name anew.
class PageFolderNames {
public:
    explicit PageFolderNames(const std::string& jobFolder) : job_(jobFolder)
    {
        std::vector<platform::OpenedFolder::Entry> entries;
        if (!job_.List(&entries))
            return;
        for (const platform::OpenedFolder::Entry& entry : entries) {
            if (EqualsNoCase(entry.name, kPageContents) && entry.kind == platform::OpenedFolder::Kind::kFolder)
                contents_ = entry.name;
        }
        if (contents_.empty())
            return;
        // The kinds the listing gave are used: no call per page folder.
        entries.clear();
        const platform::OpenedFolder contents(job_, contents_);
        if (!contents.List(&entries)) {
            contents_.clear();
            return;
        }
        for (const platform::OpenedFolder::Entry& entry : entries)
            folders_[Lower(entry.name)] = {entry.name, entry.kind == platform::OpenedFolder::Kind::kFolder};
    }

    // The "PageContents" folder's own name; empty when there is none.
    const std::string& Contents() const { return contents_; }

    // A stored "PageContents\<name>.JPF\<file>" as the page folder (below
    // the job folder, '/' between names, as it lies or as it will be made)
    // and the file's name; false for anything else, or a name that lies as
    // something other than a real folder.
    bool Resolve(const std::string& stored, std::string* folder, std::string* file) const
    {
        const std::vector<std::string> segments = StoredSegments(stored);
        if (segments.size() != 3 || !EqualsNoCase(segments[0], kPageContents) || !EndsWithNoCase(segments[1], ".JPF"))
            return false;
        std::string name = segments[1];
        if (const auto found = folders_.find(Lower(name)); found != folders_.end()) {
            if (!found->second.realFolder)
                return false;
            name = found->second.name;
        }
        *folder = contents_ + "/" + name;
        *file = segments[2];
        return true;
    }

    // A regular file by that very name below the job folder, its last name
    // not followed when it is a link.
    bool IsPlainFile(const std::string& folder, const std::string& file) const
    {
        return job_.KindOf(folder + "/" + file) == platform::OpenedFolder::Kind::kFile;
    }

private:
    struct Entry {
        std::string name;
        bool realFolder = false;
    };

    static std::string Lower(std::string text)
    {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    }

    platform::OpenedFolder job_;
    std::string contents_;
    std::unordered_map<std::string, Entry> folders_;
};

// Whether the photo list's committed folder is a real folder
// "ImageContents" of the job folder: the files a save puts there are then
// the job's.
bool PhotosInJobFolder(const std::string& jobFolder, const std::string& committed)
{
    const std::filesystem::path contents = std::filesystem::path(committed).lexically_normal();
    std::error_code ec;
    return contents.filename() == "ImageContents"
           && contents.parent_path() == std::filesystem::path(jobFolder).lexically_normal()
           && std::filesystem::symlink_status(contents, ec).type() == std::filesystem::file_type::directory;
}

std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

bool JobUpdatePlan::Make(CFLAttrJob& job, JobImageDatabase* imageDb, const PageCheck& keepsPageFiles, JobUpdatePlan* plan)
{
    const char* jobFolder = job.GetJobFolder();
    const char* jobFile = job.GetJobFilePath();
    if (job.GetOpenMode() == 1 || job.GetOpenMode() == 2 || !jobFolder || !*jobFolder || !jobFile || !imageDb)
        return false;
    const std::string folder = WithoutTrailingSlash(jobFolder);
    std::error_code ec;
    if (std::filesystem::symlink_status(folder, ec).type() != std::filesystem::file_type::directory
        || std::filesystem::path(jobFile).parent_path().lexically_normal()
               != std::filesystem::path(folder).lexically_normal())
        return false;
    // A photo list that could not be read is kept as it lies.
    plan->photoList = !imageDb->IsUnreadable() && (imageDb->IsModified() || imageDb->HasImagesToCommit());
    if (plan->photoList && !PhotosInJobFolder(folder, imageDb->GetImageContentsFolder()))
        return false;
    const PageFolderNames names(folder);
    if (names.Contents().empty())
        return false;
    std::vector<std::string> kept;
    for (int i = 0; i < job.GetPageCount(); ++i) {
        CFLAttrPage* attributes = job.GetPageAttr(i);
        std::string stored;
        std::string thumbnail;
        std::string pageFolder;
        std::string pageFile;
        std::string picture;
        // Page file and picture in one page folder of their own: the writers
        // of a page then write into that folder only, and the other entries
        // of the update folder are the job's.
        if (!attributes || !attributes->GetJobXmlFilePath(&stored) || !attributes->GetJobThumbFilePath(&thumbnail)
            || !names.Resolve(stored, &pageFolder, &pageFile) || !names.Resolve(thumbnail, &stored, &picture)
            || stored != pageFolder)
            return false;
        const BgInfo* background = attributes->GetBackground();
        const bool outside = IsImageBackground(background) && !IsRelativePathStd(background->imgPath);
        // A page as saved whose files lie where its names say keeps them;
        // anything less plain is told by the careful check.
        const bool keeps = !attributes->IsChangedSinceSave() && !outside
                           && ((names.IsPlainFile(pageFolder, pageFile) && names.IsPlainFile(pageFolder, picture))
                               || keepsPageFiles(job, i));
        plan->written.push_back(!keeps);
        if (keeps) {
            kept.push_back(pageFolder);
            continue;
        }
        if (outside || std::find(plan->folders.begin(), plan->folders.end(), pageFolder) != plan->folders.end())
            return false;
        plan->folders.push_back(pageFolder);
    }
    // With no page to keep the whole folder is written anyway, unless the
    // photo list is: its photo files would all be mirrored for it.
    if (job.GetPageCount() == 0 || (kept.empty() && !plan->photoList))
        return false;
    plan->kept = kept;
    plan->target = folder;
    plan->jobFile = std::filesystem::path(jobFile).filename().string();
    kept.insert(kept.end(), plan->folders.begin(), plan->folders.end());
    PlanDroppedPages(job, kept, plan);
    return true;
}

void JobUpdatePlan::PlanDroppedPages(CFLAttrJob& job, const std::vector<std::string>& kept, JobUpdatePlan* plan)
{
    const std::string jobFolder = WithoutTrailingSlash(job.GetJobFolder());
    for (CFLPage* page : job.GetDeletedPages()) {
        std::string stored;
        std::string pageFolder;
        std::string relative;
        std::error_code ec;
        if (!page || !page->GetAttrPage()->GetJobXmlFilePath(&stored)
            || !PageFolderOf(jobFolder, stored, &pageFolder)
            || !PageFolderBelow(jobFolder, pageFolder + "/pageInfo", &relative)
            || std::find(kept.begin(), kept.end(), relative) != kept.end()
            || std::find(plan->dropped.begin(), plan->dropped.end(), relative) != plan->dropped.end()
            || !std::filesystem::is_directory(pageFolder, ec))
            continue;
        plan->dropped.push_back(relative);
        plan->droppedPages.push_back(page);
        // Its background goes with it unless a page kept shares it.
        const BgInfo* background = page->GetAttrPage()->GetBackground();
        std::string file;
        if (!IsImageBackground(background) || !IsRelativePathStd(background->imgPath))
            continue;
        const std::vector<std::string> segments = StoredSegments(background->imgPath);
        if (segments.size() != 3 || !EqualsNoCase(segments[0], kPageContents)
            || !EqualsNoCase(segments[1], kMasterContents) || !StoredPathToNative(jobFolder, background->imgPath, &file)
            || !PageFolderBelow(jobFolder, file, &relative) || !IsRegularFile(file))
            continue;
        const std::vector<CFLPage*> pages = job.GetPages();
        const bool shared = std::any_of(pages.begin(), pages.end(), [&](CFLPage* other) {
            const BgInfo* otherBackground = other ? other->GetAttrPage()->GetBackground() : nullptr;
            std::string otherFile;
            return IsImageBackground(otherBackground) && IsRelativePathStd(otherBackground->imgPath)
                   && StoredPathToNative(jobFolder, otherBackground->imgPath, &otherFile) && otherFile == file;
        });
        const std::string dropped = relative + "/" + std::filesystem::path(file).filename().string();
        if (!shared && std::find(plan->dropped.begin(), plan->dropped.end(), dropped) == plan->dropped.end())
            plan->dropped.push_back(dropped);
    }
}

