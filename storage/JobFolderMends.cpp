#include "storage/JobFolderMends.h"

#include "common/CaseBlindNames.h"
#include "common/UserMessages.h"
#include "platform/files/DiskSync.h"
#include "platform/files/PlainFile.h"
#include "storage/JobFolderPaths.h"
#include "storage/JobFolderStaging.h"
#include "storage/KeptAlbumNames.h"
#include "storage/StorageLog.h"
#include "storage/StorageStringIds.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kMostSetAsideNames = 999;
constexpr const char* kReplacedKind = "replaced";
// A note of the program's own names a few kept folders: what lies past
// this is not read, and no more is added to a note that holds it.
constexpr std::size_t kLargestNote = 64 * 1024;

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
// ends without a line end and is passed over: the line end written first
// keeps it from taking the new line with it. Only a plain file of this
// user's is written to: false leaves the kept folder to be named from this
// run's memory.
bool AddToNote(const std::string& target, const std::string& kind, const std::string& kept)
{
    const std::string note = JobFolderStaging::KeptNotePathFor(target);
    if (note.empty())
        return false;
    const std::string line = "\n" + kind + "\t" + fs::path(kept).filename().string() + "\n";
    if (const int added = platform::PlainFile::Append(note, line, kLargestNote); added != platform::PlainFile::kOk) {
        qCWarning(lcStorage) << "The note of the folders kept beside a job cannot be written:" << note.c_str() << added;
        return false;
    }
    platform::DiskSync& sync = platform::DiskSync::Current();
    return sync.SyncFileData(note) && sync.SyncFolder(platform::ParentFolderOf(note));
}

// Whether `line` ("<kind>\t<name>") names a kept album beside the job: a
// real folder whose name is a kept album's name of that kind. Its path
// then goes into `kept`.
bool NamesKeptAlbum(const std::string& target, const std::string& line, Kept* kept)
{
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos)
        return false;
    const std::string word = line.substr(0, tab);
    const std::string name = line.substr(tab + 1);
    KeptAlbumNames::Kind noted{};
    KeptAlbumNames::Kind named{};
    if (!KeptAlbumNames::FromNoteWord(word, &noted)
        || !(KeptAlbumNames::IsKeptNameOf(target, name, &named)
             || KeptAlbumNames::IsEarlierKeptNameOf(target, name, &named))
        || named != noted)
        return false;
    const std::string path = (fs::path(JobFolderKey(target)).parent_path() / name).string();
    std::error_code ec;
    if (fs::symlink_status(path, ec).type() != fs::file_type::directory)
        return false;
    *kept = {word, path};
    return true;
}

// The kept albums the note beside the job names, in the order noted; what
// else it holds is passed over. The note's kind (PlainFile): a note that
// is no plain file is not read.
int ReadNote(const std::string& target, std::vector<Kept>* kept)
{
    const std::string note = JobFolderStaging::KeptNotePathFor(target);
    if (note.empty())
        return platform::PlainFile::kMissing;
    std::string text;
    const int read = platform::PlainFile::Read(note, kLargestNote, &text);
    for (std::size_t start = 0; read == platform::PlainFile::kOk && start < text.size();) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            break;
        if (Kept folder; NamesKeptAlbum(target, text.substr(start, end - start), &folder))
            kept->push_back(folder);
        start = end + 1;
    }
    return read;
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

void JobFolderMends::Report(const std::string& target, Occasion occasion)
{
    const Noted noted = Take(target);
    std::vector<Kept> kept;
    const int noteRead = ReadNote(target, &kept);
    kept.insert(kept.end(), noted.kept.begin(), noted.kept.end());
    if (noted.putBack)
        UserMessages::ShowWarning(kStringJobPutBack,
                                  "A save of this job was interrupted. The job was put back as it was last saved.");
    const std::vector<std::string> save = PathsOfKind(kept, false);
    if (!save.empty() && occasion == Occasion::kNewJob) {
        UserMessages::ShowWarningNaming(
            kStringSaveFoldersKeptBesideNewJob,
            "A save of a job of this name was interrupted. The new job was made in that job's place. What that "
            "save left was kept here:\n%1\nYou can open it or remove it yourself.",
            save);
    } else if (!save.empty() && occasion == Occasion::kNewJobNotMade) {
        UserMessages::ShowWarningNaming(
            kStringSaveFoldersKeptNoNewJob,
            "A save of a job of this name was interrupted. What that save left was kept here:\n%1\nYou can open it "
            "or remove it yourself.",
            save);
    } else if (!save.empty()) {
        UserMessages::ShowWarningNaming(
            kStringSaveFoldersKept,
            "A save of this job was interrupted, and another job folder now stands in the job's place; that folder "
            "was opened. The job as it was last saved and the interrupted save were kept here:\n%1\nYou can choose "
            "which to keep.",
            save);
    }
    if (const std::vector<std::string> replaced = PathsOfKind(kept, true); !replaced.empty())
        UserMessages::ShowWarningNaming(
            kStringReplacedJobKept,
            "Replacing this job by a new one was interrupted. The job that was being replaced was kept here:\n%1\n"
            "You can open it or remove it yourself.",
            replaced);
    // Named once: a note of the program's own goes once it was read. Any
    // other entry of its name is left as it is (ReportNoteNotOwn).
    if (noteRead == platform::PlainFile::kOk)
        platform::PlainFile::Remove(JobFolderStaging::KeptNotePathFor(target));
}

void JobFolderMends::ReportNoteNotOwn(const std::string& target)
{
    const std::string note = JobFolderStaging::KeptNotePathFor(target);
    if (note.empty() || platform::PlainFile::KindOf(note) != platform::PlainFile::kNotPlain)
        return;
    UserMessages::ShowWarningNaming(
        kStringKeptNoteNotOwn,
        "Beside this job lies something under the name of the program's own note of kept folders, but it is no "
        "plain file (a link, a folder or a pipe):\n%1\nThe program leaves it as it is and does not read it. "
        "You can remove it yourself.",
        {note});
}
