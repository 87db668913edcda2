#include "library/database/FolderTreeDBCore.h"

#include "common/PathStrings.h"
#include "common/StringTable.h"
#include "library/LibraryStringIds.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/database/RotationBackups.h"
#include "platform/ProgressSink.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr char kImageContents[] = "ImageContents";

bool IsFullTurn(int degrees) { return degrees % 360 == 0; }

bool IsFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// A path on the disk for a stored name in `folder`; an absolute name (a
// folder database's) stays as it is.
std::string InFolder(const std::string& name, const std::string& folder)
{
    return CFLImageFileLocator::ResolveInFolder(name, folder);
}

}  // namespace

FolderTreeDBCore::FolderTreeDBCore(ImageInfoPathForm form)
    : imageList(std::make_unique<CFLImageInfoDB>(form))
    , groupDB(std::make_unique<CFLGroupDB>())
{
    imageList->SetLock(&listLock);
    groupDB->Reset();
}

bool FolderTreeDBCore::MakeContentsFolder(const std::string& folder, std::string* out)
{
    std::string joined;
    if (folder.empty() || !JoinPathStd(&joined, folder, kImageContents))
        return false;
    *out = joined;
    return true;
}

std::string FolderTreeDBCore::ProgressText(int index)
{
    static const char* const fallbacks[] = {"Saving ImageGroup", "Updating ImageGroup", "Done"};
    if (index < 0 || index > 2)
        return {};
    return LoadStringOr(kStringFirstProgressText + static_cast<unsigned>(index), fallbacks[index]).toStdString();
}

ImageInfoRecord* FolderTreeDBCore::RecordAt(int index, int group)
{
    return group == 0 ? imageList->GetAt(index) : groupDB->GetImageAt(group, index);
}

bool FolderTreeDBCore::CopyRecordAt(ImageInfoRecord* out, int index, int group)
{
    const std::lock_guard guard(lock);
    const auto listGuard = imageList->LockGuard();
    const ImageInfoRecord* record = RecordAt(index, group);
    if (out)
        *out = record ? *record : ImageInfoRecord();
    lastError = record ? kImageDBOk : kImageDBNoRecord;
    return record != nullptr;
}

bool FolderTreeDBCore::RefusedAsBusy()
{
    if (!busy)
        return false;
    lastError = kImageDBBusy;
    return true;
}

std::string FolderTreeDBCore::MakeCommittedPath(const std::string& name) const
{
    return InFolder(name, imageContentsFolder);
}

std::string FolderTreeDBCore::MakeWorkPath(const std::string& name) const
{
    return InFolder(name, workImageContentsFolder);
}

bool FolderTreeDBCore::NeedsCommit(const ImageInfoRecord& record) const
{
    if (record.pending)
        return true;
    for (const std::string* name : {&record.thumbnailPath, &record.editThumbnailPath, &record.originalPath}) {
        if (IsFile(MakeWorkPath(*name)) && !IsFile(MakeCommittedPath(*name)))
            return true;
    }
    return false;
}

std::uint16_t FolderTreeDBCore::CountPendingImages(int mode)
{
    const std::lock_guard guard(lock);
    const auto listGuard = imageList->LockGuard();
    std::uint16_t count = 0;
    for (const auto& record : imageList->GetRecords()) {
        if (!record || record->id.empty())
            continue;
        if (mode == 1 ? !IsFullTurn(record->rotation) : NeedsCommit(*record))
            ++count;
    }
    return count;
}

void FolderTreeDBCore::RemoveBackups(const ImageInfoRecord& record)
{
    for (const std::string* name : {&record.thumbnailPath, &record.editThumbnailPath, &record.originalPath}) {
        if (!name->empty())
            RotationBackups::Remove(MakeWorkPath(*name));
    }
}

void FolderTreeDBCore::BeginProgress(int total)
{
    if (progress)
        progress->SetRange(total);
}

void FolderTreeDBCore::StepProgress(int position, const std::string& text)
{
    if (!progress)
        return;
    progress->SetText(text);
    progress->SetPosition(position);
}

void FolderTreeDBCore::PumpProgress()
{
    if (progress)
        progress->Pump();
}
