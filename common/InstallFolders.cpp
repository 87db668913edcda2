/*
 * Finds the program's shipped files and content folders. Fixed files are built by adding a tail to
 * the install folder from GetSysFolder; content folders come by name from the machine settings
 * through ReadInstallFolder, which places relative ones below the install folder. Nothing is
 * cached, so each call looks the settings up again.
 */
#include "common/InstallFolders.h"

#include "common/PathStrings.h"
#include "common/RegistryAccess.h"
#include "common/WorkFolders.h"
#include "platform/files/SpecialFolders.h"

using platform::RegHive;
using platform::SpecialFolders;

namespace {

// False for a NULL output, a setting that cannot be read or an empty one; callers need no further
// test for emptiness.
bool ReadInstallFolder(const char* name, std::string* out)
{
    if (!out)
        return false;
    if (!ReadRegString(RegHive::Machine, kRegRootPath, name, out) || out->empty())
        return false;
    if (IsRelativePathStd(*out)) {
        std::string sys;
        GetSysFolder(&sys);
        // The output is also the second input here, so JoinPathStd must cope with both being the
        // same string.
        JoinPathStd(out, sys, *out);
    }
    return true;
}

// The tail is appended as plain text and so must bring its own leading slash.
void SysFolderWith(const char* tail, std::string* out)
{
    if (!out)
        return;
    GetSysFolder(out);
    *out += tail;
}

}  // namespace

bool GetSysFolder(std::string* out)
{
    if (!out)
        return false;
    *out = SpecialFolders::InstallFolder();
    return !out->empty();
}

void GetHelpIndexPath(std::string* out)
{
    SysFolderWith("/Help/Index.htm", out);
}

void GetReadmePath(std::string* out)
{
    SysFolderWith("/Readme.txt", out);
}

void GetManualPath(std::string* out)
{
    SysFolderWith("/FOLIMO2.PDF", out);
}

bool GetPageTemplateFolder(std::string* out)
{
    return ReadInstallFolder("PAGETEMPLATE_FOLDER", out);
}

bool GetSetTemplateFolder(std::string* out)
{
    return ReadInstallFolder("SETTEMPLATE_FOLDER", out);
}

bool GetClipartFolder(std::string* out)
{
    return ReadInstallFolder("CLIPART_FOLDER", out);
}

bool GetMovieFolder(std::string* out)
{
    return ReadInstallFolder("MOVIE_FOLDER", out);
}

bool GetShapeDbFolder(std::string* out)
{
    return ReadInstallFolder("SHAPEDB_FOLDER", out);
}

bool GetShapeDbFolderString(std::string* out)
{
    return GetShapeDbFolder(out);
}

bool GetCdrFolder(std::string* out)
{
    return ReadInstallFolder("CDR_FOLDER", out);
}

void GetCdTempFolder(std::string* out)
{
    if (!out)
        return;
    std::string folder;
    // An empty setting counts like a missing one; both fall back to the user's work folder.
    if (!ReadRegString(RegHive::Machine, kRegRootPath, "WORK_FOLDER", &folder) || folder.empty())
        GetWorkFolder(&folder);
    JoinPathStd(out, folder, "FLCdTmp");
}

void GetCdBurnAreaFolder(std::string* out)
{
    if (out)
        *out = SpecialFolders::Path(SpecialFolders::Folder::CdBurnArea);
}

bool HasCdBurnArea()
{
    std::string folder;
    GetCdBurnAreaFolder(&folder);
    return !folder.empty();
}

bool IsOrpAgentInstalled()
{
    std::string path;
    GetSysFolder(&path);
    // Only the presence of the file is tested; the library is not loaded.
    JoinPathStd(&path, path, "ORPAgent.dll");
    return DoesPathExistStd(path);
}

bool HasTemplateDataKey()
{
    return platform::Registry::Default().KeyExists(RegHive::Machine, RegKeyPath("TEMPLATE DATA"));
}
