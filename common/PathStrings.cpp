/*
 * Takes path texts apart, joins and cleans them, matches names against wildcards, makes folders
 * and finds free file names. Small templates do the cutting and joining for both char and
 * char16_t, so the narrow and wide entry points behave alike. Questions to the disk go through
 * std::filesystem calls that take an error_code, which turns a failure into a result instead of an
 * exception. Nothing is remembered between calls: an answer about the disk holds only for the
 * moment it was given.
 */
#include "common/PathStrings.h"

#include "common/CaseBlindNames.h"

#include <QUuid>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(fs::status(path, ec));
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(fs::status(path, ec));
}

// create_directory answers false without an error when the folder is already there, so its result
// is not used; the error code and a fresh look decide. A folder that another process made in
// between therefore counts as success.
bool CreateOneFolder(const std::string& path)
{
    std::error_code ec;
    fs::create_directory(path, ec);
    return !ec && IsFolder(path);
}

// Turns the pointer from GetFileNamePart into an offset; both pointers must come from the same
// c_str() for the subtraction to be valid.
std::size_t FileNameStart(const std::string& path)
{
    const char* part = GetFileNamePart(path.c_str());
    return static_cast<std::size_t>(part - path.c_str());
}

template <typename Char>
void AddTrailingSeparator(std::basic_string<Char>& path)
{
    if (!path.empty() && path.back() != Char('/'))
        path.push_back(Char('/'));
}

template <typename Char>
void Join(std::basic_string<Char>* out, std::basic_string_view<Char> folder,
          std::basic_string_view<Char> name)
{
    // Built apart and moved at the end, so `out` may be the very string that folder or name views.
    // "/a" and "/b" give "/a/b"; of "//b" only the first slash is dropped.
    std::basic_string<Char> joined(folder);
    AddTrailingSeparator(joined);
    if (!name.empty() && name.front() == Char('/'))
        name.remove_prefix(1);
    joined.append(name);
    *out = std::move(joined);
}

template <typename Char>
bool RemoveLastComponent(std::basic_string<Char>& path)
{
    if (path.empty())
        return false;
    const std::size_t slash = path.find_last_of(Char('/'));
    if (slash == std::basic_string<Char>::npos) {
        path.clear();
        return true;
    }
    // A slash at 0 is the root and has to stay: "/a" shrinks to "/", while "/" alone has nothing
    // left to give up.
    if (slash == 0) {
        if (path.size() == 1)
            return false;
        path.resize(1);
        return true;
    }
    path.resize(slash);
    return true;
}

// Walks text and pattern side by side; a '*' tries the rest of the pattern at each remaining
// position by recursion, so several stars can make a miss slow. Both must end together: "a?c"
// matches "ABC" but not "ABCD".
bool WildcardMatch(const char* text, const char* pattern)
{
    while (*pattern) {
        if (*pattern == '*') {
            while (*pattern == '*')
                ++pattern;
            if (!*pattern)
                return true;
            // The rest of the pattern starts with something other than '*' and so needs at least
            // one character; the end of the text need not be tried.
            for (const char* t = text; *t; ++t) {
                if (WildcardMatch(t, pattern))
                    return true;
            }
            return false;
        }
        if (!*text)
            return false;
        // Bytes of UTF-8 names can be negative as plain char, which tolower does not accept; hence
        // the casts.
        if (*pattern != '?'
            && std::tolower(static_cast<unsigned char>(*pattern))
                   != std::tolower(static_cast<unsigned char>(*text)))
            return false;
        ++pattern;
        ++text;
    }
    return !*text;
}

// "name(i).ext" of the path; i = 0 is the path itself.
std::string Candidate(const std::string& path, int i)
{
    if (i == 0)
        return path;
    // Without a '/' the search gives npos, and npos + 1 wraps to 0, the start of the text.
    // "/a/b.jpg" with i = 2 has its name at 3 and its dot at 4, which makes "/a/b(2).jpg".
    const std::size_t nameStart = path.find_last_of('/') + 1;
    std::size_t dot = path.find_last_of('.');
    // A dot in a folder's name or at the start of the file name begins no extension here:
    // "/x.d/note" becomes "/x.d/note(1)" and ".rc" becomes ".rc(1)".
    if (dot == std::string::npos || dot <= nameStart)
        dot = path.size();
    return path.substr(0, dot) + "(" + std::to_string(i) + ")" + path.substr(dot);
}

}  // namespace

bool MakeFolderPath(const char* path)
{
    return path && MakeFolderPathStd(path);
}

bool MakeFolderPathStd(const std::string& path)
{
    // A bare name, or one directly below the root, needs no folder, so there is nothing to make.
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return true;
    const std::string folder = path.substr(0, slash);
    std::error_code ec;
    fs::create_directories(folder, ec);
    return IsFolder(folder);
}

bool DoesPathExist(const char* path)
{
    return path && Exists(path);
}

bool DoesPathExistStd(const std::string& path)
{
    return Exists(path);
}

bool IsUsablePath(const char* path, bool mustExist)
{
    return path && *path && (!mustExist || Exists(path));
}

bool IsRelativePath(const char* path)
{
    return !path || path[0] != '/';
}

bool IsRelativePathStd(const std::string& path)
{
    return IsRelativePath(path.c_str());
}

bool IsRootPathStd(const std::string& path)
{
    return !path.empty() && path.find_first_not_of('/') == std::string::npos;
}

std::string MakeAbsolutePathStd(const std::string& path)
{
    if (path.empty())
        return path;
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec)
        return path;
    // ".." after a link leads where the link's target's parent is, which
    // only the file system knows.
    const bool climbs = std::any_of(absolute.begin(), absolute.end(), [](const fs::path& part) { return part == ".."; });
    // weakly_canonical also replaces links by their targets, so it is used only when a ".." needs
    // it; other paths keep their links as written. With /a/link leading to /c/d, "/a/link/../x" is
    // "/c/x", where cleaning the text alone would give "/a/x".
    fs::path resolved = climbs ? fs::weakly_canonical(absolute, ec) : absolute.lexically_normal();
    if (ec)
        resolved = absolute.lexically_normal();
    std::string cleaned = resolved.string();
    // "folder/." cleans to "folder/"; the folder is meant.
    if (cleaned.size() > 1 && cleaned.back() == '/')
        cleaned.pop_back();
    return cleaned;
}

const char* GetFileNamePart(const char* path)
{
    if (!path)
        return nullptr;
    const char* last = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '/' && p[1] && p[1] != '/')
            last = p + 1;
    }
    return last;
}

std::string GetFileNamePartStd(const std::string& path)
{
    return path.substr(FileNameStart(path));
}

std::string GetExtensionPartStd(const std::string& path)
{
    // Remembers the latest dot and forgets it at a '/' or a blank after it: "a.b/c" and "a.b c"
    // have no extension, "a b.jpg" has ".jpg" and "a.tar.gz" has ".gz".
    std::size_t dot = std::string::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '/' || path[i] == ' ')
            dot = std::string::npos;
        else if (path[i] == '.')
            dot = i;
    }
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

bool MatchesFileSpec(const char* file, const char* patternList)
{
    if (!file || !patternList)
        return false;
    const std::string patterns(patternList);
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string::npos)
            end = patterns.size();
        std::string one = patterns.substr(start, end - start);
        // For a spec of blanks only, the search gives npos and the whole spec is erased; the test
        // for empty below then skips it.
        one.erase(0, one.find_first_not_of(' '));
        // "*.*" is answered without matching, because WildcardMatch would insist on a dot and
        // refuse "README". Other specs are compared with the whole of `file`, folders included if
        // it has them.
        if (one == "*.*" || (!one.empty() && WildcardMatch(file, one.c_str())))
            return true;
        start = end + 1;
    }
    return false;
}

bool MatchesNamePrefix(const char* file, const char* prefix)
{
    if (!file || !prefix)
        return false;
    // Wildcards inside the prefix keep their meaning, since it becomes part of the pattern.
    const std::string pattern = std::string(prefix) + "*";
    return WildcardMatch(file, pattern.c_str());
}

void AddTrailingBackslash(std::string& path)
{
    AddTrailingSeparator(path);
}

void AddTrailingBackslashW(std::u16string& path)
{
    AddTrailingSeparator(path);
}

bool JoinPath(std::string* out, const char* folder, const char* name)
{
    if (!out || !folder || !name)
        return false;
    // The character type is spelled out because it cannot be deduced from a pointer or a string
    // for a string_view parameter.
    Join<char>(out, folder, name);
    return true;
}

bool JoinPathW(std::u16string* out, const char16_t* folder, const char16_t* name)
{
    if (!out || !folder || !name)
        return false;
    Join<char16_t>(out, folder, name);
    return true;
}

bool JoinPathStd(std::string* out, const std::string& folder, const std::string& name)
{
    if (!out)
        return false;
    Join<char>(out, folder, name);
    return true;
}

bool RemoveFileSpec(std::string& path)
{
    return RemoveLastComponent(path);
}

bool RemoveFileSpecW(std::u16string& path)
{
    return RemoveLastComponent(path);
}

int RemoveFileSpecFromPath(std::string& path)
{
    // The root test comes first because RemoveFileSpec would shorten "//" to "/".
    if (path.empty() || IsRootPathStd(path))
        return 0;
    std::string shorter = path;
    if (!RemoveFileSpec(shorter) || shorter == path)
        return 0;
    path = std::move(shorter);
    return 1;
}

int AddBackslashToPath(std::string& path)
{
    if (path.empty())
        return 0;
    AddTrailingBackslash(path);
    return 1;
}

int RemoveBackslashFromPath(std::string& path)
{
    if (path.empty())
        return 0;
    if (path.back() == '/' && !IsRootPathStd(path))
        path.pop_back();
    return 1;
}

int CombinePathParts(std::string& out, const std::string& folder, const std::string& name)
{
    std::string folderPart = folder;
    std::string namePart = name;
    // The added separators reject an empty part and bring both to one form; the last one is taken
    // off again below. "/a" and "b" become "/a/" and "b/", join to "/a/b/" and end as "/a/b".
    if (!AddBackslashToPath(folderPart) || !AddBackslashToPath(namePart))
        return 0;
    std::string combined;
    JoinPathStd(&combined, folderPart, namePart);
    RemoveBackslashFromPath(combined);
    if (combined.size() > kMaxPathLength)
        return 0;
    out = std::move(combined);
    return 1;
}

bool RemoveExtension(std::string& path)
{
    if (path.empty())
        return false;
    path.resize(path.size() - GetExtensionPartStd(path).size());
    return true;
}

bool AddExtension(std::string& path, const std::string& extension)
{
    if (path.empty() || extension.empty() || !GetExtensionPartStd(path).empty())
        return false;
    path += extension;
    return true;
}

bool StripToRoot(std::string& path)
{
    if (IsRelativePathStd(path))
        return false;
    // Not `path = "/"`: GCC 12 warns wrongly (-Wrestrict) on assigning a
    // one-character literal in optimised builds.
    path.assign(1, '/');
    return true;
}

bool IsValidFileNameW(const char16_t* name)
{
    if (!name)
        return false;
    static const std::u16string forbidden = u"/?:&\\\"<>|#%*";
    for (const char16_t* c = name; *c; ++c) {
        if (*c < 0x20 || forbidden.find(*c) != std::u16string::npos)
            return false;
    }
    return true;
}

int CreateFolderTree(const char* path)
{
    if (!path || !*path)
        return -1;
    std::string folder(path);
    if (Exists(folder))
        return IsFolder(folder) ? 0 : -1;
    // Trailing slashes go first so that the loop below meets only the parents; the last folder is
    // made after it.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        // Doubled slashes yield a part such as "/a/" in "/a//b", which the step before has already
        // handled.
        if (part.back() == '/')
            continue;
        if (!Exists(part)) {
            if (!CreateOneFolder(part))
                return -1;
        } else if (!IsFolder(part)) {
            return -1;
        }
    }
    // Asked again, since the steps above can change the answer: "new/.." exists once "new" has
    // been made, and "file/" has become "file".
    if (Exists(folder))
        return IsFolder(folder) ? 0 : -1;
    return CreateOneFolder(folder) ? 0 : -1;
}

bool MakeUniqueFileName(std::string& path)
{
    return MakeUniqueFileNameInFolders(path, {});
}

bool MakeUniqueFileNameInFolders(std::string& path, const std::vector<std::string>& folders,
                                 const std::set<std::string>& takenNames)
{
    if (path.empty())
        return false;
    if (path.size() > kMaxPathLength)
        return true;
    // Each folder is read once; a name is taken in any case.
    CaseBlindNames taken;
    std::string own = path;
    RemoveFileSpec(own);
    // A bare file name lies in the current folder.
    if (own.empty())
        own = ".";
    taken.AddFolderEntries(own);
    // Compared as cleaned text, so that a folder list naming the file's own folder does not
    // usually cause a second reading.
    const fs::path ownFolder = fs::path(own).lexically_normal();
    for (const std::string& folder : folders) {
        if (fs::path(folder).lexically_normal() != ownFolder)
            taken.AddFolderEntries(folder);
    }
    for (const std::string& name : takenNames)
        taken.Add(name);
    return MakeUniqueFileNameWhere(path, [&taken](const std::string& name) { return taken.Holds(name); });
}

bool MakeUniqueFileNameWhere(std::string& path, const std::function<bool(const std::string& name)>& taken)
{
    if (path.empty())
        return false;
    if (path.size() > kMaxPathLength)
        return true;
    // Ends only at a free candidate, so `taken` must refuse some name in the series. It is given
    // the name alone, while the disk is asked for the full path. With "b.jpg" and "b(1).jpg"
    // taken, the path becomes "b(2).jpg"; until then it is unchanged.
    for (int i = 0;; ++i) {
        const std::string candidate = Candidate(path, i);
        if (!taken(GetFileNamePartStd(candidate)) && !Exists(candidate)) {
            path = candidate;
            return true;
        }
    }
}

bool IsImageFileName(const char* path)
{
    if (!path)
        return false;
    // Cutting the folders off first keeps a dot in a folder's name from being read as an
    // extension.
    const std::string name = GetFileNamePart(path);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return false;
    std::string extension = name.substr(dot);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* known : {".jpg", ".jpe", ".jpeg", ".tiff", ".tif", ".bmp"}) {
        if (extension == known)
            return true;
    }
    return false;
}

bool MakeGuidText(std::string* out)
{
    if (!out)
        return false;
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return false;
    // The last eight bytes fold into one number: only uniqueness matters.
    std::uint32_t tail = 0;
    // Rotates by eight bits and mixes in a byte. Four rotations come full circle, so bytes 0 and
    // 4, 1 and 5, and so on share the same bits.
    for (int i = 0; i < 8; ++i)
        tail = (tail << 8 | (tail >> 24)) ^ id.data4[i];
    char text[64];
    std::snprintf(text, sizeof text, "%X-%X-%X-%X", id.data1, id.data2, id.data3, tail);
    *out = text;
    return true;
}

bool GetPathBelowFolder(const std::string& path, const std::string& folder, std::string* relative)
{
    if (!relative || folder.empty())
        return false;
    const std::filesystem::path below =
        std::filesystem::path(path).lexically_normal().lexically_relative(std::filesystem::path(folder).lexically_normal());
    // An empty result means that the two have no common base, such as one absolute and one
    // relative path. A leading ".." means outside: "Album.JOB2" seen from "Album.JOB" is
    // "../Album.JOB2".
    if (below.empty() || *below.begin() == "..")
        return false;
    *relative = below.string();
    return true;
}
