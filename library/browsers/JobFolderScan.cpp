#include "library/browsers/JobFolderScan.h"

#include "common/StoredPath.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrJobTemplate.h"
#include "model/CFLAttrPage.h"
#include "model/CFLStorageServices.h"
#include "storage/JobFolderStaging.h"

#include <QDir>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool HasEnding(const QString& name, const char* ending)
{
    const QString tail = QString::fromLatin1(ending);
    return name.size() > tail.size() && name.endsWith(tail, Qt::CaseInsensitive);
}

// The entries of the folder of that kind whose names carry the ending, by
// name (byte order of their file-system names).
std::vector<std::string> Entries(const std::string& folder, QDir::Filters kind, const char* ending)
{
    std::vector<std::string> names;
    if (folder.empty())
        return names;
    const QDir dir(QString::fromStdString(folder));
    for (const QString& name : dir.entryList(kind | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (HasEnding(name, ending))
            names.push_back(name.toStdString());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string NameOf(const std::string& path)
{
    const std::size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string WithoutEnding(const std::string& name)
{
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The first page's thumbnail inside the folder the file lies in; empty
// without a first page or a stored path that stays inside.
std::string FirstPageThumbnail(const std::string& path, CFLAttrJob* record)
{
    const CFLAttrPage* page = record->GetPageCount() > 0 ? record->GetPageAttr(0) : nullptr;
    const char* stored = page ? page->GetThumbFilePath() : nullptr;
    std::string native;
    if (!stored || !*stored || !StoredPathToNative(FolderOf(path), stored, &native))
        return {};
    return native;
}

bool ReadRecord(const std::string& path, CFLAttrJob* record, bool asTemplate)
{
    CFLStorageServices* storage = CFLStorageServices::Get();
    return storage && record && storage->ReadJobFile(path, record, asTemplate)
        && record->SetFromJobFilePath(path.c_str());
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::directory;
}

bool IsMissing(const std::string& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::not_found;
}

// Where an interrupted save or replacement may have left a job while its
// folder is missing or holds no job file, in the order the recovery puts
// them back: the folder a save moved aside, then the job a Nieuwe taak was
// replacing.
std::vector<std::string> PlacesAside(const std::string& container)
{
    return {JobFolderStaging::MovedAsidePathFor(container), JobFolderStaging::ReplacedPathFor(container)};
}

// The container a job was left aside from under this hidden name, when the
// container itself is missing; empty otherwise.
std::string ContainerLeftAsideAs(const std::string& folder, const QString& name, const char* ending)
{
    if (!name.startsWith(u'.'))
        return {};
    const QString tail = QString::fromLatin1(ending);
    const qsizetype at = name.lastIndexOf(tail, -1, Qt::CaseInsensitive);
    if (at <= 1)
        return {};
    const std::string container = folder + "/" + name.mid(1, at - 1 + tail.size()).toStdString();
    const std::vector<std::string> places = PlacesAside(container);
    if (std::find(places.begin(), places.end(), folder + "/" + name.toStdString()) == places.end()
        || !IsMissing(container))
        return {};
    return container;
}

// The first of `files` that reads, the record named as a file of
// `container` though it was read in `holder`; none when no file reads.
std::unique_ptr<JobListEntry> ReadFirstFile(const std::vector<std::string>& files, const std::string& holder,
                                            const std::string& container, const JobStoreKind& kind)
{
    for (const std::string& file : files) {
        auto entry = std::make_unique<JobListEntry>();
        entry->record = std::make_unique<CFLAttrJob>();
        if (!kind.read(file, entry->record.get(), &entry->thumbnail))
            continue;
        if (holder == container || entry->record->SetFromJobFilePath((container + "/" + NameOf(file)).c_str()))
            return entry;
    }
    return nullptr;
}

// Whether the list reads the container's job from where it was left aside:
// the container is missing, or a folder without any job file.
bool ListedFromAside(const std::string& container, const JobStoreKind& kind)
{
    return kind.listsMovedAside
        && (IsMissing(container) || (IsFolder(container) && JobFolderScan::FilesOf(container, kind).empty()));
}

}  // namespace

const JobStoreKind& JobStoreKind::Jobs()
{
    static const JobStoreKind kind{".JOB", ".JOF", &JobFolderScan::ReadJobRecord, true};
    return kind;
}

const JobStoreKind& JobStoreKind::SetTemplates()
{
    static const JobStoreKind kind{".STF", ".TOF", &JobFolderScan::ReadTemplateRecord};
    return kind;
}

namespace JobFolderScan {

std::vector<std::string> Containers(const std::string& folder, const JobStoreKind& kind)
{
    std::vector<std::string> containers;
    for (const std::string& name : Entries(folder, QDir::Dirs, kind.containerEnding))
        containers.push_back(folder + "/" + name);
    if (kind.listsMovedAside && !folder.empty()) {
        const QDir dir(QString::fromStdString(folder));
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (std::string container = ContainerLeftAsideAs(folder, name, kind.containerEnding); !container.empty())
                containers.push_back(std::move(container));
        }
        std::sort(containers.begin(), containers.end());
        containers.erase(std::unique(containers.begin(), containers.end()), containers.end());
    }
    return containers;
}

std::vector<std::string> FilesOf(const std::string& container, const JobStoreKind& kind)
{
    std::vector<std::string> names = Entries(container, QDir::Files, kind.fileEnding);
    // The file named after its container is the one the program saves; any
    // other is a copy left beside it.
    const std::string own = WithoutEnding(NameOf(container));
    const auto first = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
        return WithoutEnding(name) == own;
    });
    if (first != names.end())
        std::rotate(names.begin(), first, first + 1);
    std::vector<std::string> files;
    for (const std::string& name : names)
        files.push_back(container + "/" + name);
    return files;
}

std::unique_ptr<JobListEntry> ReadContainer(const std::string& container, const JobStoreKind& kind)
{
    // One listing of the container tells both whether it holds a job file
    // and which: the job window reads every container of the store.
    const bool missing = IsMissing(container);
    const std::vector<std::string> own = missing ? std::vector<std::string>() : FilesOf(container, kind);
    if (!kind.listsMovedAside || !own.empty() || (!missing && !IsFolder(container)))
        return ReadFirstFile(own, container, container, kind);
    for (const std::string& aside : PlacesAside(container)) {
        if (!IsFolder(aside))
            continue;
        if (auto entry = ReadFirstFile(FilesOf(aside, kind), aside, container, kind))
            return entry;
    }
    return nullptr;
}

std::vector<JobListEntry> Run(const std::string& folder, const JobStoreKind& kind, const std::function<bool()>& stop)
{
    std::vector<JobListEntry> entries;
    for (const std::string& container : Containers(folder, kind)) {
        if (stop && stop())
            break;
        if (auto entry = ReadContainer(container, kind))
            entries.push_back(std::move(*entry));
    }
    return entries;
}

std::string FileAsListed(const std::string& jobFile)
{
    const std::string container = FolderOf(jobFile);
    if (container.empty() || !ListedFromAside(container, JobStoreKind::Jobs()))
        return jobFile;
    for (const std::string& aside : PlacesAside(container)) {
        const std::string file = aside + "/" + NameOf(jobFile);
        std::error_code ec;
        if (!aside.empty() && IsFolder(aside) && fs::is_regular_file(fs::symlink_status(file, ec)))
            return file;
    }
    return jobFile;
}

bool ReadJobRecord(const std::string& path, CFLAttrJob* record, std::string* thumbnail)
{
    if (!ReadRecord(path, record, false))
        return false;
    *thumbnail = FirstPageThumbnail(path, record);
    return true;
}

bool ReadTemplateRecord(const std::string& path, CFLAttrJob* record, std::string* thumbnail)
{
    if (!ReadRecord(path, record, true))
        return false;
    record->GetTemplateAttr()->SetPath(CFLString(FolderOf(path).c_str()));
    *thumbnail = FirstPageThumbnail(path, record);
    return true;
}

}  // namespace JobFolderScan
