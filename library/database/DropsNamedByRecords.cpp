#include "library/database/DropsNamedByRecords.h"

#include "common/CaseBlindNames.h"
#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "library/LibraryLog.h"
#include "library/database/CFLXMLImageInfoReader.h"
#include "library/database/FolderTreeDBCore.h"
#include "library/database/ImageInfoDBHeader.h"
#include "library/database/ImageInfoRecord.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr char kImageList[] = "imageinfo.xml";

// The names below the photo folder of the paths that begin with `prefix`,
// its path below the job.
std::vector<std::string> BelowPhotoFolder(const std::vector<std::string>& paths, const std::string& prefix)
{
    std::vector<std::string> below;
    for (const std::string& path : paths) {
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0)
            below.push_back(path.substr(prefix.size()));
    }
    return below;
}

bool IsFile(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

DropsNamedByRecords::DropsNamedByRecords(std::string folder, const std::vector<std::string>& dropped,
                                         const std::vector<std::string>& put)
    : folder_(std::move(folder))
    , dropped_(dropped.begin(), dropped.end())
    , put_(put.begin(), put.end())
{
    for (const std::string& name : dropped) {
        sieve_.Add(name);
        droppedByFolded_[CaseBlindNames::Folded(name)].push_back(name);
    }
}

DropsNamedByRecords DropsNamedByRecords::OfJobSave(const std::string& jobFolder,
                                                   const std::vector<std::string>& dropped,
                                                   const std::vector<std::string>& put)
{
    std::string folder;
    if (!FolderTreeDBCore::MakeContentsFolder(jobFolder, &folder))
        return DropsNamedByRecords(folder, {}, {});
    const std::string prefix = fs::path(folder).filename().string() + "/";
    DropsNamedByRecords check(folder, BelowPhotoFolder(dropped, prefix), BelowPhotoFolder(put, prefix));
    check.prefix_ = prefix;
    return check;
}

void DropsNamedByRecords::Visit(const std::string& stored)
{
    if (dropped_.empty() || !sieve_.MayMatch(stored))
        return;
    std::string reached;
    if (!RelativeToStoredPath(stored, &reached))
        return;
    std::replace(reached.begin(), reached.end(), '\\', '/');
    const auto sameApartFromCase = droppedByFolded_.find(CaseBlindNames::Folded(reached));
    // A file put under the very name is the one the name finds once the
    // save is in place, whatever the folder holds now. Where the folder
    // ignores case it is also the file of any dropped name that differs
    // from it only in case, which is kept for that; where it tells the
    // cases apart, that dropped file is another photo's and goes.
    if (put_.count(reached) != 0) {
        if (sameApartFromCase == droppedByFolded_.end())
            return;
        for (const std::string& name : sameApartFromCase->second) {
            if (name == reached || FolderIgnoresCase(name))
                named_.insert(name);
        }
        return;
    }
    std::string native;
    if (!StoredPathToNative(folder_, stored, &native) || !GetPathBelowFolder(native, folder_, &reached))
        return;
    if (dropped_.count(reached) != 0) {
        named_.insert(reached);
        return;
    }
    // A dropped name that differs in case: where its folder ignores case,
    // the record's own spelling opens that very file, whatever numbers the
    // driver gives the two spellings (a FUSE exFAT driver gives two). Where
    // the folder tells the cases apart only a link of the record's file is
    // its own.
    if (sameApartFromCase == droppedByFolded_.end())
        return;
    for (const std::string& name : sameApartFromCase->second) {
        std::error_code ec;
        if (FolderIgnoresCase(name) || (fs::equivalent(native, fs::path(folder_) / name, ec) && !ec))
            named_.insert(name);
    }
}

bool DropsNamedByRecords::FolderIgnoresCase(const std::string& dropped)
{
    return folders_.IgnoresCaseWhere((fs::path(folder_) / dropped).string());
}

void DropsNamedByRecords::VisitRecord(const ImageInfoRecord& record)
{
    for (const std::string* name : {&record.thumbnailPath, &record.editThumbnailPath, &record.originalPath})
        Visit(*name);
}

void DropsNamedByRecords::VisitSavedList(const std::string& putFolder)
{
    if (dropped_.empty())
        return;
    fs::path list = fs::path(putFolder) / prefix_ / kImageList;
    if (putFolder.empty() || !IsFile(list))
        list = fs::path(folder_) / kImageList;
    std::error_code ec;
    // A job without a photo list has no photo to name a file.
    if (!fs::exists(fs::symlink_status(list, ec)))
        return;
    std::vector<std::unique_ptr<ImageInfoRecord>> records;
    ImageInfoDBHeader header;
    header.records = &records;
    CFLXMLImageInfoReader reader(list.c_str(), ImageInfoPathForm::kRelative);
    if (!reader.ReadInto(&header)) {
        qCWarning(lcLibrary) << "A saved photo list cannot be read; the files it may name are kept:" << list.c_str()
                             << reader.GetProblem().c_str();
        named_ = dropped_;
        return;
    }
    for (const auto& record : records) {
        if (record)
            VisitRecord(*record);
    }
}

std::vector<std::string> DropsNamedByRecords::NamedInJob() const
{
    std::vector<std::string> named;
    for (const std::string& name : named_) {
        qCInfo(lcLibrary) << "A file listed to go is a saved photo's own and stays:" << name.c_str();
        named.push_back(prefix_ + name);
    }
    return named;
}
