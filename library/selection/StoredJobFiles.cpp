/*
 * Puts one job or template folder into another folder, by a rename or by a checked copy. Place
 * cleans the paths, turns down unfit targets and finds a free name; it tries Rename for a move on
 * one volume and otherwise uses CopyTo. Both call NameAfterContainer when the folder got a new
 * name. CopyTo depends on its order: copy, compare, rewrite the name, read back, flush to disk,
 * and only then take the source away, so that a failure before that is answered by removing the
 * copy.
 */
#include "library/selection/StoredJobFiles.h"

#include "common/FileFolderHelpers.h"
#include "common/MountsLeftInPlace.h"
#include "common/PathStrings.h"
#include "library/LibraryLog.h"
#include "model/CFLAttrJob.h"
#include "model/CFLStorageServices.h"
#include "model/FileWriteModes.h"
#include "platform/files/DiskSync.h"
#include "platform/files/FileIdentity.h"
#include "platform/files/ShellFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <string>
#include <vector>

namespace {

// Suffix of a moved source while it is deleted: no list shows it, and it is
// told apart from any job the user made.
constexpr const char* kMovingSuffix = ".folimo-moving";

// "/store/A.JOB" gives "A.JOB". A path ending in a slash would give an empty name, so Place cleans
// its paths first.
std::string NameOf(const std::string& path)
{
    const std::size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// A mount the moved job held stays where it was, with the folders that
// lead to it: back under the job's old name, where the user finds it, and
// named to the user.
void LeaveMountsInPlace(const std::string& moving, const std::string& container, std::vector<std::string> mountsLeft)
{
    if (platform::ShellFiles::Rename(moving, container, platform::ShellFiles::Options::Quiet()) == platform::ShellFiles::kOk) {
        // Only when the folder got its old name back do the paths change:
        // "/s/.A.JOB.folimo-moving/disk" becomes "/s/A.JOB/disk". Otherwise they are told as they
        // stand.
        for (std::string& point : mountsLeft)
            point = container + point.substr(moving.size());
    }
    MountsLeftInPlace::Tell(mountsLeft);
}

std::string ParentOf(const std::string& path)
{
    const std::size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// Cuts at the last dot only, so "A.B(1).JOB" gives "A.B(1)".
std::string Stem(const std::string& name)
{
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string Clean(const std::string& path) { return QDir::cleanPath(QString::fromStdString(path)).toStdString(); }

// A failed removal is only logged, as the callers report the failure that led here anyway.
void RemoveCopy(const std::string& path)
{
    if (EntryExists(path) && platform::ShellFiles::Delete(path, platform::ShellFiles::Options::Quiet()) != platform::ShellFiles::kOk)
        qCWarning(lcLibrary) << "The unfinished copy" << QString::fromStdString(path) << "could not be removed";
}

std::optional<std::uint64_t> VolumeOf(const std::string& path)
{
    const auto identity = platform::IdentityOf(path);
    return identity ? std::optional<std::uint64_t>(identity->device) : std::nullopt;
}

}  // namespace

StoredJobFiles::StoredJobFiles(const JobStoreKind& kind) : StoredJobFiles(kind, Seams{}) {}

StoredJobFiles::StoredJobFiles(const JobStoreKind& kind, Seams seams) : kind_(kind), seams_(std::move(seams))
{
    // A seam left empty gets the real implementation, so a caller can replace just one of them.
    if (!seams_.volumeOf)
        seams_.volumeOf = VolumeOf;
    if (!seams_.copyTree) {
        // The progress pointer is captured by value, not through this object: the function is
        // stored in a member, and a copied StoredJobFiles would otherwise call back into the
        // original. The progress object must outlive the copying.
        seams_.copyTree = [progress = seams_.progress](const std::string& from, const std::string& to) {
            platform::ShellFiles::Options options = platform::ShellFiles::Options::Quiet();
            options.silent = progress == nullptr;
            options.progress = progress;
            return platform::ShellFiles::Copy(from, to, options, nullptr);
        };
    }
}

// Compares addresses, not contents: kind_ has to be the very object SetTemplates() returns, and it
// is held by reference, so it must outlive this.
bool StoredJobFiles::IsTemplate() const { return &kind_ == &JobStoreKind::SetTemplates(); }

bool StoredJobFiles::SameVolume(const std::string& a, const std::string& b) const
{
    const auto first = seams_.volumeOf(a);
    const auto second = seams_.volumeOf(b);
    // An unknown volume counts as a different one, which sends a move through the checked copy
    // instead of the rename.
    return first && second && *first == *second;
}

bool StoredJobFiles::WriteRecord(CFLAttrJob& record, bool isTemplate)
{
    CFLStorageServices* storage = CFLStorageServices::Get();
    std::string path;
    if (isTemplate)
        record.GetTemplateAttr()->GetTemplateFilePath(&path);
    else if (const char* file = record.GetJobFilePath())
        path = file;
    // Without a storage service or a path in the record nothing is written and the result is
    // false.
    return storage && !path.empty()
        && storage->WriteJobFile(path, &record, isTemplate ? kJobWriteTemplateRewrite : kJobWriteJobRewrite);
}

StoredJobFiles::Result StoredJobFiles::Place(const std::string& container, const std::string& file,
                                             const std::string& targetFolder, bool copy) const
{
    // The test for a target inside the source compares text, so both paths need one form. The
    // slash added there keeps "/s/A.JOB2" from passing for a folder inside "/s/A.JOB".
    const std::string source = Clean(container);
    const std::string target = Clean(targetFolder);
    const QFileInfo sourceInfo(QString::fromStdString(source));
    const QFileInfo targetInfo(QString::fromStdString(target));
    // A folder inside the job would be copied into itself; a job moved into
    // its own folder tree would vanish.
    if (!sourceInfo.isDir() || !targetInfo.isDir() || target == source || target.rfind(source + "/", 0) == 0
        || file.empty())
        return {};
    std::string placeAt = target + "/" + NameOf(source);
    // The place must be free before going on, because a failed CopyTo deletes whatever stands at
    // placeAt.
    if (!MakeUniqueFileName(placeAt) || EntryExists(placeAt))
        return {};
    if (!copy && SameVolume(source, target)) {
        const Result renamed = Rename(source, file, placeAt);
        // Two mount points of one volume refuse a rename between them: the
        // checked copy below moves it then.
        if (renamed.outcome != Outcome::kFailed || !QFileInfo(QString::fromStdString(source)).isDir()
            || EntryExists(placeAt))
            return renamed;
    }
    return CopyTo(source, file, placeAt, copy);
}

bool StoredJobFiles::NameAfterContainer(const std::string& container, const std::string& file) const
{
    // With the ending ".JOF", the container "/t/A(1).JOB" gives the file "/t/A(1).JOB/A(1).JOF".
    const std::string stem = Stem(NameOf(container));
    const std::string named = container + "/" + stem + kind_.fileEnding;
    // The container was moved or copied before this call, so `file` may still name the old folder;
    // only its last part is used.
    const std::string current = container + "/" + NameOf(file);
    if (current != named
        && platform::ShellFiles::Rename(current, named, platform::ShellFiles::Options::Quiet()) != platform::ShellFiles::kOk)
        return false;
    CFLAttrJob record;
    std::string thumbnail;
    bool written = kind_.read(named, &record, &thumbnail);
    if (written) {
        // Template attributes are copied out, changed and set back as a whole, so everything but
        // the name keeps its value.
        if (IsTemplate()) {
            CFLAttrJobTemplate attributes;
            record.CopyTemplateAttrTo(attributes);
            attributes.SetName(CFLString(stem.c_str()));
            record.SetTemplateAttr(attributes);
        } else {
            record.SetJobName(stem.c_str());
        }
        written = WriteRecord(record, IsTemplate());
    }
    // The file gets its old name back, so that a caller putting the folder back finds the old file
    // name inside it.
    if (!written && current != named)
        platform::ShellFiles::Rename(named, current, platform::ShellFiles::Options::Quiet());
    return written;
}

StoredJobFiles::Result StoredJobFiles::Rename(const std::string& container, const std::string& file,
                                              const std::string& placeAt) const
{
    if (platform::ShellFiles::Rename(container, placeAt, platform::ShellFiles::Options::Quiet()) != platform::ShellFiles::kOk)
        return {};
    // An unchanged folder name already agrees with the file and the stored name, so nothing is
    // rewritten then.
    if (NameOf(placeAt) != NameOf(container) && !NameAfterContainer(placeAt, file)) {
        if (platform::ShellFiles::Rename(placeAt, container, platform::ShellFiles::Options::Quiet()) != platform::ShellFiles::kOk)
            qCWarning(lcLibrary) << "The moved job" << QString::fromStdString(placeAt) << "could not be put back";
        return {};
    }
    return {Outcome::kMoved, placeAt};
}

StoredJobFiles::Result StoredJobFiles::CopyTo(const std::string& container, const std::string& file,
                                              const std::string& placeAt, bool keepSource) const
{
    if (seams_.copyTree(container, placeAt) != platform::ShellFiles::kOk) {
        RemoveCopy(placeAt);
        return {};
    }
    // Sizes before the rename below rewrites the job file.
    if (!keepSource && !IsWholeCopy(container, placeAt)) {
        RemoveCopy(placeAt);
        return {};
    }
    if (NameOf(placeAt) != NameOf(container) && !NameAfterContainer(placeAt, file)) {
        RemoveCopy(placeAt);
        return {};
    }
    // A plain copy is finished here; the steps below only guard the removal of the source.
    if (keepSource)
        return {Outcome::kCopied, placeAt};
    // The copy must read back as the job before the source may go.
    CFLAttrJob readBack;
    std::string thumbnail;
    // The file name follows the same rule as in NameAfterContainer: a folder renamed to "A(1).JOB"
    // holds "A(1)" plus the ending, while an unchanged folder keeps the name from `file`.
    const std::string copiedFile = placeAt + "/"
        + (NameOf(placeAt) != NameOf(container) ? Stem(NameOf(placeAt)) + kind_.fileEnding : NameOf(file));
    // ...and be on the disk itself: after the source is gone a power cut
    // must not take the copy's unwritten data with it.
    if (!kind_.read(copiedFile, &readBack, &thumbnail) || !platform::DiskSync::Current().SyncFileSystem(placeAt)) {
        RemoveCopy(placeAt);
        return {};
    }
    // Out of every list's sight first, so a failed deletion leaves no second
    // job behind.
    std::string moving = ParentOf(container) + "/." + NameOf(container) + kMovingSuffix;
    // This rename is the last step that can still be given up: if it fails, the source stands
    // under its own name and the copy goes.
    if (!MakeUniqueFileName(moving)
        || platform::ShellFiles::Rename(container, moving, platform::ShellFiles::Options::Quiet()) != platform::ShellFiles::kOk) {
        RemoveCopy(placeAt);
        return {};
    }
    // From here on the copy is the job. Trouble while deleting the old folder no longer changes
    // the result, which stays kMoved.
    std::vector<std::string> mountsLeft;
    platform::ShellFiles::Options quiet = platform::ShellFiles::Options::Quiet();
    quiet.mountsLeft = &mountsLeft;
    const int deleted = platform::ShellFiles::Delete(moving, quiet);
    if (deleted == platform::ShellFiles::kMountsLeft)
        LeaveMountsInPlace(moving, container, mountsLeft);
    else if (deleted != platform::ShellFiles::kOk)
        qCWarning(lcLibrary) << "The moved job's old folder" << QString::fromStdString(moving)
                             << "could not be deleted";
    return {Outcome::kMoved, placeAt};
}

// Walks the source and looks up each file in the copy by its relative path, so
// "/s/A.JOB/img/1.jpg" is held against "/t/A.JOB/img/1.jpg". Existence and size are compared, not
// contents. Hidden and system files are listed too, since the source is deleted with them.
bool StoredJobFiles::IsWholeCopy(const std::string& source, const std::string& copy) const
{
    const QString from = QString::fromStdString(source);
    const QDir to(QString::fromStdString(copy));
    QDirIterator files(from, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo original(files.next());
        const QFileInfo copied(to.filePath(QDir(from).relativeFilePath(original.filePath())));
        if (!copied.exists() || copied.size() != original.size())
            return false;
    }
    return true;
}
