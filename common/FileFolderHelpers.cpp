/*
 * Judges paths by what they resolve to on disk, so that links, ".." and trailing slashes do not
 * change an answer. Resolved normalises a path and IsSameOrInside compares it by components; the
 * system-folder and deletion tests rest on that pair, and the desktop test on Resolved alone.
 * Filesystem calls here take an error code instead of throwing, and a failure normally turns into
 * false. The functions keep no state, so an answer holds only for the moment of the call.
 */
#include "common/FileFolderHelpers.h"

#include "common/PathStrings.h"
#include "platform/files/ShellFiles.h"
#include "platform/files/SpecialFolders.h"

#include <QDir>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;
using platform::DriveKind;
using platform::ShellFiles;
using platform::SpecialFolders;

namespace {

std::string Upper(std::string text)
{
    // toupper is undefined for negative values, which a plain char above 127 can be; hence the
    // cast through unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool EndsWithNoCase(const std::string& text, const std::string& end)
{
    // The size test comes first because the subtraction would wrap around for a shorter text. No
    // dot is required before the ending.
    return text.size() >= end.size() && Upper(text.substr(text.size() - end.size())) == Upper(end);
}

// The path with links and "." or ".." resolved as far as it exists.
fs::path Resolved(const std::string& path)
{
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(path, ec);
    // When the disk cannot be consulted, "." and ".." are still removed by text alone, but links
    // stay unresolved.
    if (ec)
        resolved = fs::path(path).lexically_normal();
    std::string text = resolved.string();
    // A trailing slash would add an empty last component and make the component comparisons fail.
    // The size test keeps "/" itself.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return fs::path(text);
}

// Walks both paths in step until `outer` is used up. "/usr/lib" is inside "/usr" and equal paths
// count, but "/usr2" is not inside, as a plain prefix test would claim. Both paths should be
// normalised first.
bool IsSameOrInside(const fs::path& inner, const fs::path& outer)
{
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (i == inner.end() || *i != *o)
            return false;
    }
    return true;
}

// The path itself when it exists, else its nearest existing parent: a folder
// still to be made lies on the volume of that parent.
fs::path NearestExisting(const std::string& path)
{
    std::error_code ec;
    fs::path existing = Resolved(path);
    // With only "/media/x" present, "/media/x/new/sub" climbs two steps to it. The test for a
    // relative part ends the climb at the root, whose parent is the root again.
    while (!fs::exists(existing, ec) && existing.has_relative_path())
        existing = existing.parent_path();
    return existing;
}

bool MatchesKind(const fs::path& path, bool wantFile)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // The status follows links, so a link to a folder counts as a folder and a dangling link as
    // nothing. Comparing with wantFile picks the kind: a folder passes when it is false, anything
    // else when it is true.
    return fs::exists(status) && fs::is_directory(status) != wantFile;
}

}  // namespace

bool EntryExists(const std::string& path)
{
    std::error_code ec;
    // symlink_status looks at the link itself, which is how a dangling link still counts as
    // present.
    return !path.empty() && fs::exists(fs::symlink_status(path, ec));
}

bool PathExists(const char* path, bool wantFile)
{
    if (!path || !*path)
        return false;
    const std::string text(path);
    const std::string name = GetFileNamePartStd(text);
    // Without wildcards the path is tested directly and no folder has to be read.
    if (name.find_first_of("*?") == std::string::npos)
        return MatchesKind(text, wantFile);
    std::string folder = text;
    RemoveFileSpec(folder);
    std::error_code ec;
    // A bare pattern such as "*.jpg" has no folder part and is looked up in the current folder. A
    // read error ends the loop, and the answer is then false.
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (MatchesFileSpec(it->path().filename().c_str(), name.c_str()) && MatchesKind(it->path(), wantFile))
            return true;
    }
    return false;
}

bool IsDriveOrServerRoot(const char* path)
{
    if (!path || !*path)
        return false;
    return IsRootPathStd(path) || ShellFiles::IsVolumeRoot(path);
}

bool IsInWindowsFolder(const char* path)
{
    if (!path || !*path)
        return false;
    const fs::path resolved = Resolved(path);
    for (const std::string& system : SpecialFolders::SystemFolders()) {
        // Both spellings are needed. Where "/bin" is a link to "/usr/bin", a resolved path never
        // starts with "/bin", so only the resolved system folder can match it.
        if (IsSameOrInside(resolved, system) || IsSameOrInside(resolved, Resolved(system)))
            return true;
    }
    return false;
}

bool IsDesktopFolder(const char* path)
{
    const std::string desktop = SpecialFolders::Path(SpecialFolders::Folder::Desktop);
    if (!path || !*path || desktop.empty())
        return false;
    // Equality only: folders inside the desktop do not count.
    return Resolved(path) == Resolved(desktop);
}

bool IsOnFixedDrive(const char* path)
{
    if (!path)
        return false;
    switch (ShellFiles::GetDriveKind(NearestExisting(path).string())) {
    case DriveKind::Removable:
    case DriveKind::Remote:
    case DriveKind::CdRom:
    case DriveKind::RamDisk:
        return false;
    // A volume of unknown kind is accepted as fixed.
    case DriveKind::Unknown:
    case DriveKind::Fixed:
        return true;
    }
    return true;
}

bool IsValidFullPath(const char* path)
{
    if (!path)
        return false;
    const std::string text(path);
    if (text.empty() || text.size() > kMaxPathLength || text[0] != '/')
        return false;
    if (text.size() == 1)
        return true;
    // The length check above makes text[1] valid here. Only the first component is tested for a
    // leading '.', so "/a/.b" passes while "/.a" does not.
    if (text[1] == '.' || text[1] == ':' || text[1] == '/' || text.back() == '/')
        return false;
    std::size_t start = 1;
    while (true) {
        const std::size_t slash = text.find('/', start);
        // For "/a/b" the loop takes "a" from position 1, then "b" from position 3, where no
        // further slash ends it. In "/a//b" the second component is empty and the path is refused.
        const std::string component = text.substr(start, slash == std::string::npos ? slash : slash - start);
        if (component.empty() || component.find_first_of("*?:\"<>|#%&\\") != std::string::npos)
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

bool EnsureFolder(const std::string& path)
{
    if (DoesPathExistStd(path))
        return true;
    std::error_code ec;
    // create_directory makes only the last component, so a missing parent ends here as false.
    return !path.empty() && fs::create_directory(path, ec) && !ec;
}

bool IsProtectedFromDeletion(const std::string& path)
{
    if (path.empty() || IsRelativePathStd(path) || IsDriveOrServerRoot(path.c_str())
        || IsInWindowsFolder(path.c_str()))
        return true;
    const std::string home = QDir::homePath().toStdString();
    // The arguments are deliberately this way round: the question is whether home lies inside the
    // path. That protects "/home" and the home folder itself, while folders within home stay
    // deletable.
    return !home.empty() && IsSameOrInside(Resolved(home), Resolved(path));
}

bool HasFreeDiskSpace(std::uint64_t bytes, const std::string& path)
{
    std::uint64_t available = 0;
    // `available` is compared only after FreeSpace has reported success.
    return !path.empty() && DoesPathExistStd(path) && ShellFiles::FreeSpace(path, &available)
           && available >= bytes;
}

std::string GetFileNameOfPath(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int ListFolderFiles(const std::string& folder, std::vector<std::string>* out)
{
    if (!out)
        return 0;
    out->clear();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The status follows links, so a link to a plain file is listed under the link's own path.
        if (!fs::is_regular_file(it->status(ec)) || EndsWithNoCase(name, "gjf") || EndsWithNoCase(name, "old"))
            continue;
        out->push_back(it->path().string());
    }
    // Directory iteration has no defined order, so the sort makes the result repeatable.
    std::sort(out->begin(), out->end());
    return 0;
}

bool IsSupportedImageFile(const char* path)
{
    if (!path)
        return false;
    const std::string extension = Upper(GetExtensionPartStd(path));
    for (const char* known : {".TIFF", ".TIF", ".JPG", ".JPE", ".JPEG", ".BMP"}) {
        if (extension == known)
            return true;
    }
    return false;
}

std::string GetImageFormatName(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    // A text without a dot is taken as the extension itself, so "jpg" alone also gives "JPEG".
    const std::string extension = Upper(dot == std::string::npos ? path : path.substr(dot + 1));
    if (extension == "JPG" || extension == "JPEG" || extension == "JPE")
        return "JPEG";
    if (extension == "TIFF" || extension == "TIF")
        return "TIFF";
    if (extension == "BMP")
        return "BITMAP";
    return {};
}
