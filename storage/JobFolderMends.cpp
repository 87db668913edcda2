#include "storage/JobFolderMends.h"

#include "common/CaseBlindNames.h"
#include "common/UserMessages.h"
#include "platform/files/DiskSync.h"
#include "storage/JobFolderPaths.h"
#include "storage/JobFolderStaging.h"
#include "storage/KeptAlbumNames.h"
#include "storage/StorageLog.h"
#include "storage/StorageStringIds.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kMostSetAsideNames = 999;
constexpr const char* kReplacedKind = "replaced";

struct Kept {
    std::string kind;
    std::string path;
};

struct Noted {
    bool putBack = false;
    // Kept in this run where the note beside the job could not be written.
    std::vector<Kept> kept;
};

std::mutex notedLock;
std::map<std::string, Noted>& NotedMends()
{
    static std::map<std::string, Noted> noted;
    return noted;
}

bool IsFree(const std::string& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::not_found;
}

Noted Take(const std::string& target)
{
    const std::lock_guard<std::mutex> lock(notedLock);
    auto found = NotedMends().find(JobFolderKey(target));
    if (found == NotedMends().end())
        return {};
    Noted noted = std::move(found->second);
    NotedMends().erase(found);
    return noted;
}

// "<target>.kept-<kind>", or the first of "-2", "-3" ... after it that is
// free; empty when none is.
std::string FreeSetAsideName(const std::string& target, const std::string& kind)
{
    const std::string base = JobFolderKey(target) + ".kept-" + kind;
    for (int number = 1; number <= kMostSetAsideNames; ++number) {
        const std::string name = number == 1 ? base : base + "-" + std::to_string(number);
        if (IsFree(name))
            return name;
    }
    return {};
}

// The first kept album's name of the kind beside the job that is free in
// every case (the folder may ignore case); empty when none is.
std::string FreeKeptName(const std::string& target, KeptAlbumNames::Kind kind)
{
    CaseBlindNames taken;
    taken.AddFolderEntries(fs::path(JobFolderKey(target)).parent_path().string());
    for (int number = 1; number <= KeptAlbumNames::kMostNumbers; ++number) {
        const std::string name = KeptAlbumNames::PathFor(target, kind, number);
        if (!name.empty() && IsFree(name) && !taken.Holds(fs::path(name).filename().string()))
            return name;
    }
    return {};
}

// One line "<kind>\t<name>" added to the note beside the job, in one write,
// and put on the disk with the note's own name. A line a crash cut short
// names nothing that exists and is passed over.
bool AddToNote(const std::string& target, const std::string& kind, const std::string& kept)
{
    const std::string note = JobFolderStaging::KeptNotePathFor(target);
    if (note.empty())
        return false;
    {
        std::ofstream out(note, std::ios::app | std::ios::binary);
        out << kind + "\t" + fs::path(kept).filename().string() + "\n" << std::flush;
        if (!out)
            return false;
    }
    platform::DiskSync& sync = platform::DiskSync::Current();
    return sync.SyncFileData(note) && sync.SyncFolder(platform::ParentFolderOf(note));
}

// The kept folders the note beside the job names that exist, in the order
// noted, each once.
std::vector<Kept> ReadNote(const std::string& target)
{
    std::vector<Kept> kept;
    std::ifstream in(JobFolderStaging::KeptNotePathFor(target), std::ios::binary);
    const fs::path parent = fs::path(JobFolderKey(target)).parent_path();
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size())
            continue;
        const std::string name = line.substr(tab + 1);
        if (name.find('/') != std::string::npos || name == "." || name == "..")
            continue;
        kept.push_back({line.substr(0, tab), (parent / name).string()});
    }
    return kept;
}

std::vector<std::string> PathsOfKind(const std::vector<Kept>& kept, bool replaced)
{
    std::vector<std::string> paths;
    for (const Kept& folder : kept) {
        if ((folder.kind == kReplacedKind) == replaced && !IsFree(folder.path)
            && std::find(paths.begin(), paths.end(), folder.path) == paths.end())
            paths.push_back(folder.path);
    }
    return paths;
}

}  // namespace

void JobFolderMends::NotePutBack(const std::string& target)
{
    const std::lock_guard<std::mutex> lock(notedLock);
    NotedMends()[JobFolderKey(target)].putBack = true;
}

std::string JobFolderMends::SetAside(const std::string& folder, const std::string& target, const std::string& kind)
{
    const std::string name = FreeSetAsideName(target, kind);
    if (name.empty())
        return {};
    std::error_code ec;
    fs::rename(folder, name, ec);
    return ec ? std::string() : name;
}

bool JobFolderMends::Keep(const std::string& folder, const std::string& target, KeptAlbumNames::Kind kind)
{
    const std::string kept = FreeKeptName(target, kind);
    if (kept.empty())
        return false;
    const bool noted = AddToNote(target, KeptAlbumNames::NoteWord(kind), kept);
    std::error_code ec;
    // A kept save is no longer the save's own: put in the job's place by
    // the user, it must not pass for a save's result. Kept folders are
    // told apart by where they lie, not by the mark.
    fs::remove(JobFolderStaging::OwnSaveMarkIn(folder), ec);
    fs::rename(folder, kept, ec);
    if (ec) {
        qCWarning(lcStorage) << "A folder beside a job cannot be kept under a name of its own:" << folder.c_str();
        return false;
    }
    if (!noted) {
        const std::lock_guard<std::mutex> lock(notedLock);
        NotedMends()[JobFolderKey(target)].kept.push_back({KeptAlbumNames::NoteWord(kind), kept});
    }
    return true;
}

void JobFolderMends::Report(const std::string& target)
{
    const Noted noted = Take(target);
    std::vector<Kept> kept = ReadNote(target);
    kept.insert(kept.end(), noted.kept.begin(), noted.kept.end());
    if (noted.putBack)
        UserMessages::ShowWarning(kStringJobPutBack,
                                  "A save of this job was interrupted. The job was put back as it was last saved.");
    if (const std::vector<std::string> save = PathsOfKind(kept, false); !save.empty())
        UserMessages::ShowWarningNaming(
            kStringSaveFoldersKept,
            "A save of this job was interrupted, and another job folder now stands in the job's place; that folder "
            "was opened. The job as it was last saved and the interrupted save were kept here:\n%1\nYou can choose "
            "which to keep.",
            save);
    if (const std::vector<std::string> replaced = PathsOfKind(kept, true); !replaced.empty())
        UserMessages::ShowWarningNaming(
            kStringReplacedJobKept,
            "Replacing this job by a new one was interrupted. The job that was being replaced was kept here:\n%1\n"
            "You can open it or remove it yourself.",
            replaced);
    std::error_code ec;
    fs::remove(JobFolderStaging::KeptNotePathFor(target), ec);
}
