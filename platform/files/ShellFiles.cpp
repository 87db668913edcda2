#include "platform/files/ShellFiles.h"

#include "platform/files/FileOpProgress.h"
#include "platform/files/MountIdentity.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool IsRealFolder(const fs::path& path)
{
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(path, ec));
}

// A path without "." segments, doubled or trailing separators ("/" stays
// "/"), so that "link/." names the link itself and is never followed. ".."
// is kept: only the system knows where it leads past a link.
fs::path Trimmed(const std::string& text)
{
    fs::path trimmed;
    for (const fs::path& part : fs::path(text)) {
        if (!part.empty() && part != ".")
            trimmed /= part;
    }
    if (trimmed.empty() && !text.empty() && text.front() != '/')
        return fs::path(".");
    return trimmed;
}

std::uint64_t TreeBytes(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (fs::is_regular_file(status)) {
        const auto size = fs::file_size(path, ec);
        return ec ? 0 : size;
    }
    if (!fs::is_directory(status))
        return 0;
    std::uint64_t total = 0;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        total += TreeBytes(it->path());
    return total;
}

// "name(1).ext", "name(2).ext", ... beside the taken path.
fs::path FreeName(const fs::path& taken)
{
    const fs::path folder = taken.parent_path();
    const std::string stem = taken.stem().string();
    const std::string extension = taken.extension().string();
    for (int i = 1;; ++i) {
        const fs::path candidate = folder / (stem + "(" + std::to_string(i) + ")" + extension);
        if (!Exists(candidate))
            return candidate;
    }
}

bool IsInside(const fs::path& inner, const fs::path& outer)
{
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(inner, ec);
    if (ec)
        return false;
    const fs::path b = fs::weakly_canonical(outer, ec);
    if (ec)
        return false;
    auto ai = a.begin();
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
        if (bi->empty())
            continue;
        if (ai == a.end() || *ai != *bi)
            return false;
    }
    return true;
}

class Reporter {
public:
    Reporter(const ShellFiles::Options& options, std::uint64_t total)
        : sink_(options.silent ? nullptr : options.progress)
    {
        if (sink_)
            sink_->Begin(options.title, total);
    }
    ~Reporter()
    {
        if (sink_)
            sink_->End();
    }
    Reporter(const Reporter&) = delete;
    Reporter& operator=(const Reporter&) = delete;

    bool Step(std::uint64_t bytes, const fs::path& path)
    {
        done_ += bytes;
        return !sink_ || sink_->Step(done_, path.string());
    }

private:
    FileOpProgress* sink_;
    std::uint64_t done_ = 0;
};

int CopyTree(const fs::path& source, const fs::path& target, bool replace, Reporter& reporter)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(source, ec);
    if (ec)
        return ShellFiles::kIoError;
    if (fs::is_directory(status)) {
        if (Exists(target) && !IsRealFolder(target))
            return ShellFiles::kTargetExists;
        fs::create_directory(target, ec);
        if (ec)
            return ShellFiles::kIoError;
        for (fs::directory_iterator it(source, ec), end; it != end; it.increment(ec)) {
            if (ec)
                return ShellFiles::kIoError;
            const int result = CopyTree(it->path(), target / it->path().filename(), replace, reporter);
            if (result != ShellFiles::kOk)
                return result;
        }
        return ec ? ShellFiles::kIoError : ShellFiles::kOk;
    }
    if (Exists(target)) {
        if (!replace || IsRealFolder(target))
            return ShellFiles::kTargetExists;
        fs::remove(target, ec);
    }
    std::uint64_t bytes = 0;
    if (fs::is_symlink(status)) {
        fs::copy_symlink(source, target, ec);
    } else if (fs::is_regular_file(status)) {
        fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
        bytes = ec ? 0 : fs::file_size(source, ec);
    } else {
        return ShellFiles::kOk;  // sockets, pipes and devices are not files to copy
    }
    if (ec)
        return ShellFiles::kIoError;
    return reporter.Step(bytes, source) ? ShellFiles::kOk : ShellFiles::kCancelled;
}

// What a deletion removes: entries on the mount of the folder it began at.
// Another mount below (a bind mount of the user's photos, a disk) is left
// with all it holds; the system would refuse to remove its mount point only
// after everything in it was gone.
class Removal {
public:
    Removal(const fs::path& top, std::vector<std::string>* left)
        : mount_(MountIdentity::Current().MountOf(top.string())), left_(left)
    {
    }

    // Notes the entry when it lies on another mount; an entry that cannot
    // be looked at is left to the removal, which then fails on it.
    bool LeavesInPlace(const fs::path& entry)
    {
        if (!mount_)
            return false;
        const std::optional<MountOfEntry> mount = MountIdentity::Current().MountOf(entry.string());
        if (!mount || *mount == *mount_)
            return false;
        if (left_)
            left_->push_back(entry.string());
        return true;
    }

private:
    std::optional<MountOfEntry> mount_;
    std::vector<std::string>* left_;
};

int DeleteTree(const fs::path& path, Reporter& reporter, Removal& removal)
{
    if (removal.LeavesInPlace(path))
        return ShellFiles::kMountsLeft;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    std::uint64_t bytes = 0;
    if (fs::is_directory(status)) {
        // Listed first: the folder keeps what is left in place, so a listing
        // read again would find that again.
        std::vector<fs::path> entries;
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
            entries.push_back(it->path());
        if (ec)
            return ShellFiles::kIoError;
        bool leftSome = false;
        for (const fs::path& entry : entries) {
            const int result = DeleteTree(entry, reporter, removal);
            if (result == ShellFiles::kMountsLeft)
                leftSome = true;
            else if (result != ShellFiles::kOk)
                return result;
        }
        if (leftSome)
            return ShellFiles::kMountsLeft;
    } else if (fs::is_regular_file(status)) {
        bytes = fs::file_size(path, ec);
    }
    if (!fs::remove(path, ec) || ec)
        return ShellFiles::kIoError;
    return reporter.Step(ec ? 0 : bytes, path) ? ShellFiles::kOk : ShellFiles::kCancelled;
}

// Where a copy or move of source to target lands, and whether an existing
// file there may be replaced. Answers kOk or the reason to stop.
int ResolveTarget(const fs::path& source, const std::string& targetText,
                  const ShellFiles::Options& options, fs::path* destination, bool* replace,
                  bool* renamed)
{
    fs::path target = Trimmed(targetText);
    std::error_code ec;
    // A target that ends in '/' names a folder, made when missing.
    const bool namesFolder = targetText.size() > 1 && targetText.back() == '/';
    *destination = namesFolder || fs::is_directory(target, ec) ? target / source.filename() : target;
    *replace = false;
    *renamed = false;
    if (IsRealFolder(source) && IsInside(*destination, source))
        return ShellFiles::kTargetInsideSource;
    if (!Exists(*destination))
        return ShellFiles::kOk;
    if (options.renameOnCollision) {
        *destination = FreeName(*destination);
        *renamed = true;
        return ShellFiles::kOk;
    }
    if (fs::equivalent(source, *destination, ec))
        return ShellFiles::kTargetExists;
    if (options.noConfirmation
        || (options.progress && options.progress->ConfirmReplace(destination->string()))) {
        *replace = true;
        return ShellFiles::kOk;
    }
    return ShellFiles::kTargetExists;
}

int CheckSource(const std::string& source, const std::string& target)
{
    if (source.empty() || target.empty())
        return ShellFiles::kInvalidArgument;
    if (!Exists(Trimmed(source)))
        return ShellFiles::kSourceMissing;
    return Trimmed(source) == fs::path("/") ? ShellFiles::kInvalidArgument : ShellFiles::kOk;
}

struct Transfer {
    fs::path from;
    fs::path destination;
    bool replace = false;
    bool renamed = false;
};

// The checks and target resolution a copy and a move share; the target's
// parent folder exists afterwards.
int PrepareTransfer(const std::string& source, const std::string& target,
                    const ShellFiles::Options& options, Transfer* transfer)
{
    if (const int check = CheckSource(source, target); check != ShellFiles::kOk)
        return check;
    transfer->from = Trimmed(source);
    if (const int resolved = ResolveTarget(transfer->from, target, options, &transfer->destination,
                                           &transfer->replace, &transfer->renamed);
        resolved != ShellFiles::kOk)
        return resolved;
    std::error_code ec;
    fs::create_directories(transfer->destination.parent_path(), ec);
    return ShellFiles::kOk;
}

}  // namespace

int ShellFiles::Copy(const std::string& source, const std::string& target, const Options& options,
                     std::string* renamedTo)
{
    if (renamedTo)
        renamedTo->clear();
    Transfer transfer;
    if (const int prepared = PrepareTransfer(source, target, options, &transfer); prepared != kOk)
        return prepared;
    Reporter reporter(options, TreeBytes(transfer.from));
    const int result = CopyTree(transfer.from, transfer.destination, transfer.replace, reporter);
    if (result == kOk && renamedTo && transfer.renamed)
        *renamedTo = transfer.destination.string();
    return result;
}

int ShellFiles::Move(const std::string& source, const std::string& target, const Options& options)
{
    Transfer transfer;
    if (const int prepared = PrepareTransfer(source, target, options, &transfer); prepared != kOk)
        return prepared;
    const fs::path& from = transfer.from;
    const fs::path& destination = transfer.destination;
    Reporter reporter(options, TreeBytes(from));
    if (!Exists(destination)
        || (transfer.replace && !IsRealFolder(destination) && !IsRealFolder(from))) {
        const std::uint64_t bytes = TreeBytes(from);
        std::error_code ec;
        fs::rename(from, destination, ec);
        if (!ec)
            return reporter.Step(bytes, from) ? kOk : kCancelled;
    }
    // Another volume, or a folder merged into an existing one: copy, then
    // remove the source only when everything arrived.
    const int copied = CopyTree(from, destination, transfer.replace, reporter);
    if (copied != kOk)
        return copied;
    // A source that is itself a mount point stays whole: the copy has all
    // it holds, and emptying it would empty the user's file system.
    if (MountIdentity::Current().IsMountPoint(from.string())) {
        if (options.mountsLeft)
            options.mountsLeft->push_back(from.string());
        return kMountsLeft;
    }
    Options quiet;
    quiet.silent = true;
    Reporter none(quiet, 0);
    Removal removal(from, options.mountsLeft);
    return DeleteTree(from, none, removal);
}

int ShellFiles::Delete(const std::string& path, const Options& options)
{
    if (path.empty())
        return kInvalidArgument;
    const fs::path target = Trimmed(path);
    if (target == fs::path("/"))
        return kInvalidArgument;
    if (!Exists(target))
        return kSourceMissing;
    // A folder that is itself a mount point is another file system as a
    // whole: emptying it would remove the user's files, and its mount point
    // would stay all the same.
    if (MountIdentity::Current().IsMountPoint(target.string())) {
        if (options.mountsLeft)
            options.mountsLeft->push_back(target.string());
        return kMountsLeft;
    }
    // The tree is walked for its size only when someone watches the progress.
    Reporter reporter(options, options.silent || !options.progress ? 0 : TreeBytes(target));
    Removal removal(target, options.mountsLeft);
    return DeleteTree(target, reporter, removal);
}

int ShellFiles::Rename(const std::string& from, const std::string& to, const Options& options)
{
    if (from.empty() || to.empty())
        return kInvalidArgument;
    const fs::path source = Trimmed(from);
    if (!Exists(source))
        return kSourceMissing;
    fs::path target = Trimmed(to);
    if (!target.has_parent_path())
        target = source.parent_path() / target;
    if (Exists(target))
        return kTargetExists;
    Reporter reporter(options, 0);
    std::error_code ec;
    fs::rename(source, target, ec);
    return ec ? kIoError : kOk;
}

bool ShellFiles::FreeSpace(const std::string& path, std::uint64_t* availableBytes)
{
    std::error_code ec;
    if (path.empty() || !availableBytes)
        return false;
    const fs::space_info info = fs::space(path, ec);
    if (ec)
        return false;
    *availableBytes = info.available;
    return true;
}

DriveKind ShellFiles::GetDriveKind(const std::string& path)
{
    const QStorageInfo storage(QString::fromStdString(path));
    if (path.empty() || !storage.isValid())
        return DriveKind::Unknown;
    const QByteArray type = storage.fileSystemType().toLower();
    static const char* const remote[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs",
                                         "fuse.sshfs", "9p", "afs", "ceph", "glusterfs", "davfs"};
    for (const char* name : remote) {
        if (type == name)
            return DriveKind::Remote;
    }
    if (type == "iso9660" || type == "udf")
        return DriveKind::CdRom;
    if (type == "tmpfs" || type == "ramfs")
        return DriveKind::RamDisk;

    const QString device = QString::fromUtf8(storage.device());
    if (device.startsWith(QLatin1String("/dev/sr")))
        return DriveKind::CdRom;
    if (device.startsWith(QLatin1String("/dev/"))) {
        // A partition's own folder lies inside its disk's folder, which
        // carries the "removable" flag.
        QString block = QFileInfo(QStringLiteral("/sys/class/block/") + device.section(u'/', -1))
                            .canonicalFilePath();
        for (int level = 0; level < 2 && !block.isEmpty(); ++level, block = block.section(u'/', 0, -2)) {
            QFile flag(block + QStringLiteral("/removable"));
            if (flag.open(QIODevice::ReadOnly))
                return flag.readAll().trimmed() == "1" ? DriveKind::Removable : DriveKind::Fixed;
        }
    }
    return DriveKind::Fixed;
}

bool ShellFiles::IsVolumeRoot(const std::string& path)
{
    if (path.empty())
        return false;
    const QString canonical = QFileInfo(QString::fromStdString(path)).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    const QStorageInfo storage(canonical);
    return canonical == QLatin1String("/") || (storage.isValid() && storage.rootPath() == canonical);
}

}  // namespace platform
