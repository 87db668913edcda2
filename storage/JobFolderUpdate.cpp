#include "storage/JobFolderUpdate.h"

#include "platform/files/DiskSync.h"
#include "platform/files/EntryMoves.h"
#include "storage/JobFolderStaging.h"
#include "storage/MountCrossingSteps.h"
#include "storage/PhotoFileDrops.h"
#include "storage/StorageLog.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecordHeader = "folimo-update 1";
constexpr const char* kRecordEnd = "end";
constexpr const char* kReplaceStep = "replace ";
constexpr const char* kDropStep = "drop ";
constexpr const char* kPutStep = "put ";
// Inside the update folder: the new content of the files put, below the
// same names as in the job. A job's own entry of that name is not linked.
constexpr const char* kPutFolder = ".folimo-put";
constexpr const char* kRecordWriteSuffix = ".new";
// Below the update folder, beside the job's top names; a job's own entry of
// such a name would only ever be linked, never moved.
constexpr const char* kSetAsidePrefix = ".folimo-replaced-";
// Beside those: what a step carried across a mount put in place, retired
// there in one rename before it is removed. The step is taken once its new
// entry is gone from where it waited.
constexpr const char* kRetiredPrefix = ".folimo-taken-";
// A record lists a few names per page and one per photo file it puts: a
// save that commits 100,000 new photos lists 300,000 names of some 50
// bytes. Anything longer is not one of ours.
constexpr std::uintmax_t kLargestRecord = 1 << 25;
// A file put or dropped lies in a photo folder, at most two folders below
// it; a folder replaced is a page folder.
constexpr std::size_t kDeepestFile = 4;
constexpr std::size_t kDeepestFolder = 2;

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

fs::file_type TypeOf(const fs::path& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type();
}

// The names of a path below a folder, '/' between them; empty when the path
// is anything but plain names (absolute, ".", "..", an empty name, a
// backslash or a control character) or deeper than `deepest`.
std::vector<std::string> PlainNames(const std::string& relative, std::size_t deepest)
{
    std::vector<std::string> names;
    if (relative.empty() || relative.front() == '/')
        return {};
    std::string name;
    for (std::size_t i = 0; i <= relative.size(); ++i) {
        if (i == relative.size() || relative[i] == '/') {
            if (name.empty() || name == "." || name == "..")
                return {};
            names.push_back(name);
            name.clear();
        } else if (relative[i] == '\\' || static_cast<unsigned char>(relative[i]) < 0x20) {
            return {};
        } else {
            name += relative[i];
        }
    }
    return names.size() <= deepest ? names : std::vector<std::string>{};
}

// Whether every folder on the way from `root` to the last name is a real
// folder (no link followed); a folder missing on the way answers false with
// `missing` set.
bool RealFoldersOnTheWay(const fs::path& root, const std::vector<std::string>& names, bool* missing)
{
    *missing = false;
    fs::path folder = root;
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        folder /= names[i];
        const fs::file_type type = TypeOf(folder);
        if (type == fs::file_type::not_found)
            *missing = true;
        if (type != fs::file_type::directory)
            return false;
    }
    return true;
}

// replace: the entry of that name in the update folder takes the job's
// place; put: the file of that name below the update folder's put folder
// does; drop: the job's entry goes.
enum class StepKind { kReplace, kPut, kDrop };

struct Step {
    StepKind kind = StepKind::kDrop;
    std::vector<std::string> names;

    fs::path Below(const fs::path& root) const
    {
        fs::path path = root;
        for (const std::string& name : names)
            path /= name;
        return path;
    }
    // Where the new entry waits in the update folder.
    fs::path Written(const fs::path& update) const
    {
        return Below(kind == StepKind::kPut ? update / kPutFolder : update);
    }
    // The names of Written() below the update folder.
    std::vector<std::string> WrittenNames() const
    {
        std::vector<std::string> written;
        if (kind == StepKind::kPut)
            written.push_back(kPutFolder);
        written.insert(written.end(), names.begin(), names.end());
        return written;
    }
    std::string Relative() const
    {
        std::string relative;
        for (const std::string& name : names)
            relative += (relative.empty() ? "" : "/") + name;
        return relative;
    }
};

// The step of that kind for a path below the job; its names are empty when
// a record cannot name the path (a name that is not plain, or one that
// would break the record's lines) or no save takes such a step. A save
// replaces the job file and page folders, puts photo files, and drops page
// folders, their backgrounds and photo files: never a top folder of the job,
// nor a file put beside the job file.
Step StepOf(StepKind kind, const std::string& relative)
{
    Step step{kind, PlainNames(relative, kind == StepKind::kReplace ? kDeepestFolder : kDeepestFile)};
    if (kind != StepKind::kReplace && step.names.size() < 2)
        step.names.clear();
    return step;
}

std::string RecordText(const std::vector<Step>& steps)
{
    std::string text = std::string(kRecordHeader) + "\n";
    for (const Step& step : steps) {
        const char* kind = step.kind == StepKind::kReplace ? kReplaceStep
                           : step.kind == StepKind::kPut   ? kPutStep
                                                           : kDropStep;
        text += kind + step.Relative() + "\n";
    }
    return text + kRecordEnd + "\n";
}

// The steps of a record, or false for a text that is not a whole record of
// plain paths.
bool ParseRecord(const std::string& text, std::vector<Step>* steps)
{
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kRecordHeader)
        return false;
    while (std::getline(lines, line)) {
        if (line == kRecordEnd)
            return !std::getline(lines, line);
        Step step;
        if (line.rfind(kReplaceStep, 0) == 0)
            step = StepOf(StepKind::kReplace, line.substr(std::char_traits<char>::length(kReplaceStep)));
        else if (line.rfind(kPutStep, 0) == 0)
            step = StepOf(StepKind::kPut, line.substr(std::char_traits<char>::length(kPutStep)));
        else if (line.rfind(kDropStep, 0) == 0)
            step = StepOf(StepKind::kDrop, line.substr(std::char_traits<char>::length(kDropStep)));
        if (step.names.empty())
            return false;
        steps->push_back(std::move(step));
    }
    return false;
}

// Whether a step can be taken without following a link: what it moves is
// a real folder or file (or already moved), and what it replaces or drops is
// of the same kind, reached through real folders.
bool StepIsPlain(const Step& step, const fs::path& target, const fs::path& update)
{
    bool missing = false;
    const fs::file_type there = TypeOf(step.Below(target));
    const bool plainThere = there == fs::file_type::not_found || there == fs::file_type::directory
                            || there == fs::file_type::regular;
    if (step.kind == StepKind::kDrop) {
        const bool onTheWay = RealFoldersOnTheWay(target, step.names, &missing);
        return missing || (onTheWay && plainThere);
    }
    const fs::file_type written = TypeOf(step.Written(update));
    if (written == fs::file_type::not_found)
        return true;
    if (written != fs::file_type::regular && (step.kind == StepKind::kPut || written != fs::file_type::directory))
        return false;
    if (!RealFoldersOnTheWay(update, step.WrittenNames(), &missing))
        return false;
    // A file put may be the first of its folder, which the step makes.
    if (!RealFoldersOnTheWay(target, step.names, &missing) && !(step.kind == StepKind::kPut && missing))
        return false;
    return there == fs::file_type::not_found || there == written;
}

// Whether the step's renames stay on one file system: the folder that holds
// its entry (the nearest one on the way that exists, for a file put into
// folders still to be made) and the entry it replaces or drops lie where
// the update folder lies, beside the job. A folder of the job that is a
// mount point would fail such a rename with EXDEV, at every try.
bool StepStaysOnOneFileSystem(const Step& step, const fs::path& target, const fs::path& update)
{
    platform::EntryMoves& moves = platform::EntryMoves::Current();
    // The folder beside the job as its links lead, where the update folder
    // is made.
    const std::string beside = (update.parent_path() / ".").string();
    const fs::path there = step.Below(target);
    fs::path holder = there.parent_path();
    while (holder != target && TypeOf(holder) == fs::file_type::not_found)
        holder = holder.parent_path();
    // A folder moved out of the way with a mount inside would be emptied
    // with the update folder.
    const fs::file_type type = TypeOf(there);
    return moves.OnOneFileSystem(holder.string(), beside)
           && (type == fs::file_type::not_found || moves.OnOneFileSystem(there.string(), beside))
           && (type != fs::file_type::directory || !MountCrossingSteps::HoldsAMount(there));
}

// The rule of the commit: it writes no record with a step that breaks it.
bool StepCanBeCarried(const Step& step, const fs::path& target, const fs::path& update)
{
    return !step.names.empty() && StepIsPlain(step, target, update)
           && StepStaysOnOneFileSystem(step, target, update);
}

// What a recovery finishes: a step that crosses to another mount since the
// commit checked it is finished on the mount of the job's entry
// (MountCrossingSteps), so that the record never blocks the job.
bool StepCanBeRecovered(const Step& step, const fs::path& target, const fs::path& update)
{
    return !step.names.empty() && StepIsPlain(step, target, update);
}

void Rename(const fs::path& from, const fs::path& to, std::error_code& ec)
{
    if (const int error = platform::EntryMoves::Current().Rename(from.string(), to.string()))
        ec = std::error_code(error, std::generic_category());
}

// Moves an entry of the job out of its way into the update folder, under a
// name of the step's own there, to go with that folder; removed in place
// when there is no update folder left (all the record's steps were taken).
void MoveOutOfTheWay(const fs::path& entry, const fs::path& update, std::size_t step, std::error_code& ec)
{
    if (TypeOf(update) != fs::file_type::directory) {
        fs::remove_all(entry, ec);
        return;
    }
    const fs::path away = update / (kSetAsidePrefix + std::to_string(step));
    fs::remove_all(away, ec);
    if (!ec)
        Rename(entry, away, ec);
}

// Makes the folders missing below `target` on the way to `folder`, each
// noted with its parent as changed; refused when what lies on the way is
// anything but real folders.
void MakeFoldersOnTheWay(const fs::path& target, const fs::path& folder, bool missing, std::set<std::string>* changed,
                         std::error_code& ec)
{
    if (!missing) {
        ec = std::make_error_code(std::errc::not_a_directory);
        return;
    }
    fs::create_directories(folder, ec);
    for (fs::path made = folder; !ec && made != target && made.has_parent_path(); made = made.parent_path()) {
        changed->insert(made.string());
        changed->insert(made.parent_path().string());
    }
}

// The paths of the steps of that kind.
std::vector<std::string> RelativesOf(const std::vector<Step>& steps, StepKind kind)
{
    std::vector<std::string> relatives;
    for (const Step& step : steps) {
        if (step.kind == kind)
            relatives.push_back(step.Relative());
    }
    return relatives;
}

// Takes the steps in order; each may have been taken before a crash, so a
// step whose entry is gone is done. What a step replaces or drops is moved
// out of the way in one rename, so a step that fails leaves it whole. The
// folders whose names changed are synced last.
bool CarryOut(const std::vector<Step>& steps, const fs::path& target, const fs::path& update,
              MountCrossingSteps::Whose whose)
{
    std::set<std::string> changed;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const Step& step = steps[index];
        const fs::path there = step.Below(target);
        std::error_code ec;
        bool missing = false;
        // A mount in the job's way stays as it is: the step is left undone
        // and named at the next open, and the record no longer blocks.
        if (TypeOf(there) != fs::file_type::not_found && MountCrossingSteps::HoldsAMount(there)) {
            qCWarning(lcStorage) << "A step of a saved job would change a mount point; it is left undone:"
                                 << there.c_str();
            MountCrossingSteps::NoteUnfinished(target.string(), there.string(),
                                               MountCrossingSteps::Undone::kMountInTheWay, whose);
            continue;
        }
        if (step.kind == StepKind::kDrop) {
            if (RealFoldersOnTheWay(target, step.names, &missing) && TypeOf(there) != fs::file_type::not_found) {
                MoveOutOfTheWay(there, update, index, ec);
                if (ec.value() == EXDEV) {
                    ec.clear();
                    MountCrossingSteps::RemoveInPlace(there, ec);
                }
                changed.insert(there.parent_path().string());
            }
        } else if (const fs::path written = step.Written(update); TypeOf(written) != fs::file_type::not_found) {
            // A folder cannot be renamed onto one that holds names.
            if (TypeOf(written) == fs::file_type::directory && TypeOf(there) == fs::file_type::directory)
                MoveOutOfTheWay(there, update, index, ec);
            bool crossed = ec.value() == EXDEV;
            if (crossed)
                ec.clear();
            if (step.kind == StepKind::kPut && !RealFoldersOnTheWay(target, step.names, &missing))
                MakeFoldersOnTheWay(target, there.parent_path(), missing, &changed, ec);
            if (!ec && !crossed)
                Rename(written, there, ec);
            if (crossed || ec.value() == EXDEV) {
                ec.clear();
                if (!MountCrossingSteps::PutInPlace(written, there, update / (kRetiredPrefix + std::to_string(index)),
                                                    ec))
                    MountCrossingSteps::NoteUnfinished(target.string(), there.string(),
                                                       MountCrossingSteps::Undone::kCopyKept, whose);
            }
            changed.insert(there.parent_path().string());
        }
        if (ec) {
            qCWarning(lcStorage) << "A step of a saved job cannot be taken:" << there.c_str() << ec.message().c_str();
            MountCrossingSteps::NoteUnfinished(target.string(), there.string(), MountCrossingSteps::Undone::kFailed,
                                               whose);
            return false;
        }
    }
    platform::DiskSync& sync = platform::DiskSync::Current();
    return std::all_of(changed.begin(), changed.end(), [&sync](const std::string& folder) {
        return sync.SyncFolder(folder);
    });
}

// A job file a writer left half-written beside the job's own (its name with
// ".part" and a number after a job file's) is not part of the job.
void RemoveHalfWrittenFiles(const fs::path& target)
{
    std::error_code walkError;
    for (fs::directory_iterator it(target, walkError), end; !walkError && it != end; it.increment(walkError)) {
        const std::string name = it->path().filename().string();
        const std::size_t part = name.rfind(".part");
        if (part == std::string::npos || part + 5 == name.size()
            || !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(part + 5), name.end(),
                            [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        std::error_code ec;
        if (it->symlink_status(ec).type() == fs::file_type::regular) {
            const std::string owner = name.substr(0, part);
            const bool jobFile = owner.size() > 4
                                 && std::equal(owner.end() - 4, owner.end(), ".JOF", [](char a, char b) {
                                        return std::toupper(static_cast<unsigned char>(a)) == b;
                                    });
            if (jobFile && TypeOf(target / owner) == fs::file_type::regular)
                fs::remove(it->path(), ec);
        }
    }
}

bool ReadRecord(const fs::path& record, std::string* text)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(record, ec);
    if (ec || size > kLargestRecord)
        return false;
    std::ifstream in(record, std::ios::binary);
    text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.good() || in.eof();
}

// Installed on the saving thread while the writers write into the update
// folder: their syncs of what lies below it are left to the commit, which
// puts the whole folder on the disk once, in the order the record needs;
// every other sync, and every sync of another thread, goes on as before.
class SyncsLeftToTheCommit : public platform::DiskSync {
public:
    explicit SyncsLeftToTheCommit(const std::string& folder)
        : folder_(folder), below_(folder + "/"), previousOnThisThread_(InstalledOnThisThread()), previous_(Current())
    {
        InstallOnThisThread(this);
    }
    ~SyncsLeftToTheCommit() override { InstallOnThisThread(previousOnThisThread_); }

    SyncsLeftToTheCommit(const SyncsLeftToTheCommit&) = delete;
    SyncsLeftToTheCommit& operator=(const SyncsLeftToTheCommit&) = delete;

    bool SyncFileData(const std::string& file) override { return Below(file) || previous_.SyncFileData(file); }
    bool SyncFolder(const std::string& folder) override { return Below(folder) || previous_.SyncFolder(folder); }
    bool SyncFileSystem(const std::string& path) override { return previous_.SyncFileSystem(path); }

private:
    bool Below(const std::string& path) const { return path == folder_ || path.rfind(below_, 0) == 0; }

    const std::string folder_;
    const std::string below_;
    platform::DiskSync* const previousOnThisThread_;
    platform::DiskSync& previous_;
};

}  // namespace

JobFolderUpdate::JobFolderUpdate(std::string target) : target_(WithoutTrailingSlashes(std::move(target))) {}

std::string JobFolderUpdate::PutFolder() const
{
    return update_.empty() ? std::string() : (fs::path(update_) / kPutFolder).string();
}

JobFolderUpdate::~JobFolderUpdate()
{
    Abandon();
}

bool JobFolderUpdate::Begin(const std::vector<std::string>& rewritten, const std::vector<std::string>& unread)
{
    const std::string update = JobFolderStaging::UpdatePathFor(target_);
    if (!update_.empty() || update.empty() || !JobFolderStaging::Recover(target_)
        || TypeOf(target_) != fs::file_type::directory)
        return false;
    // The top names of the target that hold rewritten folders.
    std::set<std::string> parents;
    for (const std::string& relative : rewritten) {
        const std::vector<std::string> names = PlainNames(relative, kDeepestFolder);
        bool missing = false;
        if (names.empty() || !RealFoldersOnTheWay(target_, names, &missing))
            return false;
        if (names.size() == 2)
            parents.insert(names.front());
    }
    std::error_code ec;
    if (!fs::create_directory(update, ec))
        return false;
    update_ = update;
    committed_ = false;
    rewritten_ = rewritten;
    dropped_.clear();
    put_.clear();
    linked_.clear();
    const auto isRewritten = [&rewritten](const std::string& relative) {
        return std::find(rewritten.begin(), rewritten.end(), relative) != rewritten.end();
    };
    // Each entry a writer reads is reached through a link; each folder it
    // rewrites is its own, begun as the saved one.
    const auto fill = [&](const fs::path& from, const fs::path& to, const std::string& prefix, auto& self) -> bool {
        std::error_code walkError;
        for (fs::directory_iterator it(from, walkError), end; !walkError && it != end; it.increment(walkError)) {
            const std::string name = it->path().filename().string();
            const std::string relative = prefix + name;
            std::error_code entryError;
            // The kind is looked up only for a folder to be rewritten: a job
            // of many pages keeps most of its page folders.
            if (isRewritten(relative)) {
                if (it->symlink_status(entryError).type() != fs::file_type::directory
                    || !fs::create_directory(to / name, entryError)
                    || !foldermirror::MirrorTree(it->path(), to / name, linked_))
                    return false;
            } else if (prefix.empty() && parents.count(name) != 0) {
                if (!fs::create_directory(to / name, entryError) || !self(it->path(), to / name, name + "/", self))
                    return false;
            } else if (std::find(unread.begin(), unread.end(), relative) == unread.end() && relative != kPutFolder) {
                fs::create_symlink(fs::absolute(it->path()), to / name, entryError);
                if (entryError)
                    return false;
            }
        }
        return !walkError;
    };
    bool made = fill(target_, update_, "", fill);
    for (const std::string& relative : rewritten) {
        std::error_code folderError;
        made = made && (fs::create_directories(fs::path(update_) / relative, folderError) || !folderError);
    }
    if (!made) {
        qCWarning(lcStorage) << "A job folder cannot be prepared for saving:" << target_.c_str();
        Abandon();
        return false;
    }
    deferredSyncs_ = std::make_unique<SyncsLeftToTheCommit>(update_);
    return true;
}

JobFolderUpdate::Outcome JobFolderUpdate::Commit(const std::string& jobFile)
{
    if (update_.empty() || committed_)
        return Outcome::kFailed;
    committed_ = true;
    deferredSyncs_.reset();
    platform::DiskSync& sync = platform::DiskSync::Current();
    const fs::path update(update_);
    std::vector<Step> steps;
    for (const std::string& relative : rewritten_)
        steps.push_back(StepOf(StepKind::kReplace, relative));
    for (const std::string& relative : put_)
        steps.push_back(StepOf(StepKind::kPut, relative));
    steps.push_back(StepOf(StepKind::kReplace, jobFile));
    // A photo file the saved photo list names stays: the record says only
    // what is still to drop.
    const std::set<std::string> named = PhotoFileDrops::NamedBySave(target_, put_, dropped_);
    for (const std::string& relative : dropped_) {
        if (named.count(relative) == 0)
            steps.push_back(StepOf(StepKind::kDrop, relative));
    }
    // Every step is checked before anything is synced or recorded: a record
    // with a step the recovery would refuse, or a rename that cannot
    // succeed, would leave the job half old and half new.
    const auto refused = std::find_if(steps.begin(), steps.end(), [&](const Step& step) {
        return !StepCanBeCarried(step, target_, update);
    });
    if (refused != steps.end()) {
        qCInfo(lcStorage) << "A saved job's change cannot be put in place on its own; the job is saved whole:"
                          << target_.c_str();
        JobFolderStaging::RemoveOwnFolder(update_, target_);
        update_.clear();
        return Outcome::kCannotCarry;
    }
    bool ready = TypeOf(update / jobFile) == fs::file_type::regular;
    // What the save wrote reaches the disk before the record that puts it in
    // place: the rewritten folders, the names of their parents, the job file.
    std::set<std::string> parents;
    for (const std::string& relative : rewritten_) {
        ready = ready && foldermirror::SyncWrittenTree(update / relative, linked_, sync);
        parents.insert((update / relative).parent_path().string());
    }
    // The files put, and the names of the folders holding them up to the
    // update folder.
    for (const Step& step : steps) {
        if (step.kind != StepKind::kPut || !ready)
            continue;
        const fs::path written = step.Written(update);
        ready = TypeOf(written) == fs::file_type::regular && sync.SyncFileData(written.string());
        for (fs::path folder = written.parent_path(); ready && folder != update; folder = folder.parent_path())
            parents.insert(folder.string());
    }
    for (const std::string& parent : parents)
        ready = ready && sync.SyncFolder(parent);
    ready = ready && sync.SyncFileData((update / jobFile).string()) && sync.SyncFolder(update_);
    if (!ready || !WriteRecord(RecordText(steps))) {
        qCWarning(lcStorage) << "A saved job cannot be put on the disk:" << update_.c_str();
        // A record that could not be taken back is finished by the next
        // recovery, which needs what the save wrote.
        if (TypeOf(JobFolderStaging::UpdateRecordPathFor(target_)) == fs::file_type::not_found)
            JobFolderStaging::RemoveOwnFolder(update_, target_);
        update_.clear();
        return Outcome::kFailed;
    }
    update_.clear();
    // From here on the save is done: a step that fails now is finished by
    // the next recovery, which finds the record.
    if (!CarryOut(steps, target_, update, MountCrossingSteps::Whose::kThisSave))
        return Outcome::kFailed;
    std::error_code ec;
    fs::remove(JobFolderStaging::UpdateRecordPathFor(target_), ec);
    JobFolderStaging::RemoveOwnFolder(update.string(), target_);
    return Outcome::kLanded;
}

void JobFolderUpdate::Abandon()
{
    deferredSyncs_.reset();
    if (update_.empty() || committed_)
        return;
    JobFolderStaging::RemoveOwnFolder(update_, target_);
    update_.clear();
}

bool JobFolderUpdate::WriteRecord(const std::string& text)
{
    const std::string record = JobFolderStaging::UpdateRecordPathFor(target_);
    const std::string written = record + kRecordWriteSuffix;
    std::error_code ec;
    // A link of that name is removed, never written through.
    fs::remove(written, ec);
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            fs::remove(written, ec);
            return false;
        }
    }
    platform::DiskSync& sync = platform::DiskSync::Current();
    if (!sync.SyncFileData(written)) {
        fs::remove(written, ec);
        return false;
    }
    fs::rename(written, record, ec);
    // The parent's sync puts the record's name and the update folder's on
    // the disk together. A record not surely there is taken back: without
    // the update folder it would drop what the old job still names.
    if (!ec && sync.SyncFolder(platform::ParentFolderOf(record)))
        return true;
    fs::remove(written, ec);
    fs::remove(record, ec);
    return false;
}

bool JobFolderUpdate::Recover(const std::string& target)
{
    const std::string folder = WithoutTrailingSlashes(target);
    const std::string update = JobFolderStaging::UpdatePathFor(folder);
    const std::string record = JobFolderStaging::UpdateRecordPathFor(folder);
    if (update.empty() || record.empty())
        return false;
    std::error_code ec;
    fs::remove(record + kRecordWriteSuffix, ec);
    const bool targetIsFolder = TypeOf(folder) == fs::file_type::directory;
    if (targetIsFolder)
        RemoveHalfWrittenFiles(folder);
    const fs::file_type recordType = TypeOf(record);
    if (recordType == fs::file_type::none)
        return false;
    std::vector<Step> steps;
    if (recordType != fs::file_type::not_found) {
        // What an earlier try left undone is tried again now.
        MountCrossingSteps::TakeUnfinished(folder);
        std::string text;
        const bool whole = recordType == fs::file_type::regular && ReadRecord(record, &text)
                           && ParseRecord(text, &steps) && targetIsFolder
                           && TypeOf(update) != fs::file_type::symlink
                           && std::all_of(steps.begin(), steps.end(), [&](const Step& step) {
                                  return StepCanBeRecovered(step, folder, update);
                              });
        if (!whole) {
            qCWarning(lcStorage) << "A record of an unfinished save is not one this program wrote; it is ignored:"
                                 << record.c_str();
            steps.clear();
        } else {
            // The rule the commit applied, against the list as it lies now.
            const std::set<std::string> named
                = PhotoFileDrops::NamedBySavedList(folder, (fs::path(update) / kPutFolder).string(),
                                                   RelativesOf(steps, StepKind::kPut),
                                                   RelativesOf(steps, StepKind::kDrop));
            steps.erase(std::remove_if(steps.begin(), steps.end(),
                                       [&named](const Step& step) {
                                           return step.kind == StepKind::kDrop && named.count(step.Relative()) != 0;
                                       }),
                        steps.end());
            if (!CarryOut(steps, folder, update, MountCrossingSteps::Whose::kEarlierSave))
                return false;
            // A try that stopped while it carried a step across a mount left
            // its copy beside the entry, where the mount, gone since, may have
            // shown it through.
            for (const Step& step : steps) {
                if (step.kind != StepKind::kDrop)
                    MountCrossingSteps::RemoveCarriedCopy(step.Below(folder));
            }
        }
        if (!JobFolderStaging::RemoveOwnFolder(record, folder))
            return false;
    }
    // Without a record nothing of the job was touched: what the save wrote
    // is dropped.
    return TypeOf(update) == fs::file_type::not_found || JobFolderStaging::RemoveOwnFolder(update, folder);
}
