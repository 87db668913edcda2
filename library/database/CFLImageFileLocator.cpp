/*
 * Turns the names stored in an image record into paths, in the committed or the work image folder
 * of a folder tree database. The static methods use a folder they are given, while the others ask
 * the database for one, chosen by the pending flag. Both kinds end in InFolder, which keeps
 * absolute names and otherwise applies one of two conversions. An empty string stands for a name
 * that could not be resolved.
 */
#include "library/database/CFLImageFileLocator.h"

#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/ImageInfoRecord.h"

#include <memory>
#include <new>

namespace {

std::unique_ptr<CFLImageFileLocator> instance;

bool IsAbsoluteName(const std::string& name)
{
    return !name.empty() && name.front() == '/';
}

// One name in a folder by `convert` (a stored-path conversion); an absolute
// name kept, empty when the conversion refuses it.
std::string InFolder(const std::string& name, const std::string& folder,
                     bool (*convert)(const std::string&, const std::string&, std::string*))
{
    // Stands before the folder test, so an absolute name resolves even when no folder is known.
    if (IsAbsoluteName(name))
        return name;
    std::string native;
    if (folder.empty() || !convert(folder, name, &native))
        return {};
    return native;
}

// Resolves the three names of `out` in place with `resolve`; false when a
// name that was there resolved to nothing.
template <typename Resolve>
bool ResolveNames(ImageInfoRecord* out, Resolve resolve)
{
    // A name that was empty from the start does not count as a failure. If the thumbnail resolves,
    // there is no edit thumbnail and the original is refused, the answer is false, yet the
    // thumbnail's path is still written.
    bool all = true;
    for (std::string* name : {&out->thumbnailPath, &out->editThumbnailPath, &out->originalPath}) {
        if (name->empty())
            continue;
        *name = resolve(*name);
        all = all && !name->empty();
    }
    return all;
}

}  // namespace

CFLImageFileLocator* CFLImageFileLocator::GetInstance()
{
    if (!instance) {
        if (!CFLFolderTreeDB::GetInstance())
            return nullptr;
        try {
            // Null makes GetDatabase ask for the current database each time, so no pointer to a
            // released one is kept here.
            instance = std::make_unique<CFLImageFileLocator>(nullptr);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return instance.get();
}

void CFLImageFileLocator::ReleaseInstance() { instance.reset(); }

CFLImageFileLocator::CFLImageFileLocator(const CFLFolderTreeDB* database)
    : database_(database)
{
}

CFLImageFileLocator::~CFLImageFileLocator() = default;

const CFLFolderTreeDB* CFLImageFileLocator::GetDatabase() const
{
    return database_ ? database_ : CFLFolderTreeDB::GetInstance();
}

std::string CFLImageFileLocator::GetOwnFolder(bool pending) const
{
    const CFLFolderTreeDB* database = GetDatabase();
    if (!database)
        return {};
    return pending ? database->GetWorkImageContentsFolder() : database->GetImageContentsFolder();
}

std::string CFLImageFileLocator::GetOtherFolder(bool pending) const
{
    return GetOwnFolder(!pending);
}

std::string CFLImageFileLocator::ResolveInFolder(const std::string& name, const std::string& folder)
{
    return InFolder(name, folder, StoredPathToNative);
}

std::string CFLImageFileLocator::ResolveInFolder(const std::string& name, const std::string& folder, bool workFolder)
{
    // The flag has to match the folder, as it picks the conversion: StoredPathToTarget for the
    // work folder, StoredPathToNative otherwise.
    return workFolder ? TargetInFolder(name, folder) : ResolveInFolder(name, folder);
}

std::string CFLImageFileLocator::ResolveInOwnFolder(const std::string& name, bool pending) const
{
    return ResolveInFolder(name, GetOwnFolder(pending), pending);
}

bool CFLImageFileLocator::ResolvePaths(const ImageInfoRecord& record, ImageInfoRecord* out) const
{
    if (!out)
        return false;
    *out = record;
    // A pending record is looked for in the work folder first and then in the committed one; any
    // other record the other way round.
    const std::string primary = GetOwnFolder(record.pending);
    const std::string secondary = GetOtherFolder(record.pending);
    return ResolveNames(out, [&](const std::string& name) {
        const std::string first = ResolveInFolder(name, primary, record.pending);
        if (!first.empty() && DoesPathExistStd(first))
            return first;
        const std::string second = ResolveInFolder(name, secondary, !record.pending);
        // When neither file exists, the path in the record's own folder is the answer, so a true
        // result does not mean the files are there.
        return !second.empty() && DoesPathExistStd(second) ? second : first;
    });
}

bool CFLImageFileLocator::ResolvePathsInOwnFolder(const ImageInfoRecord& record, ImageInfoRecord* out) const
{
    if (!out)
        return false;
    const std::string folder = GetOwnFolder(record.pending);
    ResolvePathsInFolder(record, out, folder, record.pending);
    // Tells whether the folder is known, not whether the names resolved; a refused name shows up
    // as an empty string in `out`.
    return !folder.empty();
}

bool CFLImageFileLocator::ResolvePathsInFolder(const ImageInfoRecord& record, ImageInfoRecord* out,
                                               const std::string& folder, bool workFolder)
{
    if (!out)
        return false;
    *out = record;
    return ResolveNames(out, [&](const std::string& name) { return ResolveInFolder(name, folder, workFolder); });
}

bool CFLImageFileLocator::TargetPathsInFolder(const ImageInfoRecord& record, ImageInfoRecord* out,
                                              const std::string& folder)
{
    if (!out)
        return false;
    *out = record;
    return ResolveNames(out, [&](const std::string& name) { return TargetInFolder(name, folder); });
}

std::string CFLImageFileLocator::TargetInFolder(const std::string& name, const std::string& folder)
{
    return InFolder(name, folder, StoredPathToTarget);
}
