/*
 * Answers what the base manager asks about a folder by handing its path to a replaceable set of
 * test functions and to the system's path limits. The constructor fills the set with the system's
 * tests, and SetFolderTests can swap it. The work root comes from the job the callback reports at
 * that moment.
 */
#include "library/database/CFLFolderTreeDBManagerForWin.h"

#include "common/CFLFolderPath.h"
#include "common/FileFolderHelpers.h"
#include "common/FolderWalks.h"
#include "storage/JobFolderPaths.h"

#include <climits>

FolderDBTests FolderDBTests::System()
{
    FolderDBTests tests;
    tests.isOnFixedDrive = IsOnFixedDrive;
    tests.isWritable = [](const char* path) { return CFLFolderPath(path).IsWritable(); };
    tests.isInSystemFolder = IsInWindowsFolder;
    tests.isDriveOrServerRoot = IsDriveOrServerRoot;
    tests.isDesktopFolder = IsDesktopFolder;
    return tests;
}

CFLFolderTreeDBManagerForWin::CFLFolderTreeDBManagerForWin()
    : tests_(FolderDBTests::System())
{
}

bool CFLFolderTreeDBManagerForWin::IsUsableFolder(const std::string& folder)
{
    const char* path = folder.c_str();
    // A path that FitsPathLimit refuses reaches none of the folder tests, as && stops at the first
    // false.
    return FitsPathLimit(folder) && tests_.isOnFixedDrive(path) && tests_.isWritable(path)
        && !tests_.isInSystemFolder(path) && !tests_.isDriveOrServerRoot(path)
        && !tests_.isDesktopFolder(path);
}

bool CFLFolderTreeDBManagerForWin::HasThumbnailsRoom(const std::string& folder)
{
    // The strict < leaves a byte for the closing null: with a PATH_MAX of 4096 and 13 characters
    // added, 4082 still fits.
    return folder.size() + std::string("/FLThumbnails").size() < GetMaxPath();
}

bool CFLFolderTreeDBManagerForWin::IsRootFolder(const std::string& folder)
{
    return tests_.isDriveOrServerRoot(folder.c_str());
}

bool CFLFolderTreeDBManagerForWin::GetWorkRoot(std::string* out)
{
    const CFLAttrJob* job = openJob_ ? openJob_() : nullptr;
    return job && MakeWorkFolderPath(job, out, nullptr);
}

std::size_t CFLFolderTreeDBManagerForWin::GetMaxPath() const
{
    return PATH_MAX;
}

std::size_t CFLFolderTreeDBManagerForWin::GetMaxName() const
{
    return NAME_MAX;
}

void CFLFolderTreeDBManagerForWin::ListFolderFiles(const std::string& folder, std::vector<std::string>* files)
{
    CollectFolderFiles(folder, files, 1, 0, false);
}
