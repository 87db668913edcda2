#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

// Path texts: native paths ('/' separators, UTF-8) in standard strings, and
// UTF-16 where a name comes from wide text. Nothing here shows a message or
// throws; failure is the result.

// The longest path the system accepts.
inline constexpr std::size_t kMaxPathLength = 4095;

// Creates every missing folder of the path up to its last '/' (the part
// after it is a file name); true when they all exist afterwards.
bool MakeFolderPath(const char* path);
bool MakeFolderPathStd(const std::string& path);

// A file or folder of that path exists (a dangling link does not count).
bool DoesPathExist(const char* path);
bool DoesPathExistStd(const std::string& path);
// Non-NULL, non-empty and, when asked, existing.
bool IsUsablePath(const char* path, bool mustExist);

// Not starting with '/'.
bool IsRelativePath(const char* path);
bool IsRelativePathStd(const std::string& path);
// The file-system root "/" (any number of slashes only).
bool IsRootPathStd(const std::string& path);
// A relative path joined to the current folder, with its "." parts taken
// out (and its ".." parts as the file system resolves them); an absolute one
// cleaned the same way. Empty stays empty.
std::string MakeAbsolutePathStd(const std::string& path);

// The last path component: the text after the last '/' that is followed by
// something other than '/' ("/a/b/" gives "b/"); the whole text when there is
// no such '/'. NULL gives NULL. The pointer points into the given text.
const char* GetFileNamePart(const char* path);
std::string GetFileNamePartStd(const std::string& path);
// The extension with its dot: from the last '.' of the last component, when
// no blank follows it; empty when there is none.
std::string GetExtensionPartStd(const std::string& path);

// The file matches one of the ';'-separated wildcard specs ('*', '?'),
// compared without regard to ASCII case; "*.*" matches every name. False for
// NULL.
bool MatchesFileSpec(const char* file, const char* patternList);
// The file begins with the prefix (the pattern prefix followed by "*").
bool MatchesNamePrefix(const char* file, const char* prefix);

// Appends '/' unless the text ends with one; an empty text stays empty.
void AddTrailingBackslash(std::string& path);
void AddTrailingBackslashW(std::u16string& path);

// folder, a '/' unless the folder is empty or ends with one, then the name
// without one leading '/'. False when either is NULL.
bool JoinPath(std::string* out, const char* folder, const char* name);
bool JoinPathW(std::u16string* out, const char16_t* folder, const char16_t* name);
bool JoinPathStd(std::string* out, const std::string& folder, const std::string& name);

// Removes the last component ("/a/b" gives "/a", "/a" gives "/", "a" gives
// "", "a/" gives "a"); true when something was removed.
bool RemoveFileSpec(std::string& path);
bool RemoveFileSpecW(std::u16string& path);
// The path helpers of the paper catalogue, answering 1 or 0. The root "/"
// plays the part of a drive root: nothing is removed from it, neither its
// file spec nor its separator.
//
// Removes the last component (RemoveFileSpec); 0 for an empty path and when
// nothing was removed (the path is then unchanged).
int RemoveFileSpecFromPath(std::string& path);
// Appends '/' when missing; 0 for an empty path.
int AddBackslashToPath(std::string& path);
// Drops one trailing '/' unless the path is the root; 0 for an empty path.
int RemoveBackslashFromPath(std::string& path);
// out = folder, one '/', name, without a trailing '/'. 0 when folder or name
// is empty or the result is longer than the system accepts; out is then
// unchanged.
int CombinePathParts(std::string& out, const std::string& folder, const std::string& name);

// The part of `path` below `folder`, compared component by component after
// "." and ".." are resolved as text, so that "Album.JOB2" is not taken for a
// place inside "Album.JOB": "." for the folder itself. False, *relative
// untouched, for a path outside the folder or an empty folder.
bool GetPathBelowFolder(const std::string& path, const std::string& folder, std::string* relative);

// Removes the extension (GetExtensionPartStd); false only for an empty text.
bool RemoveExtension(std::string& path);
// Appends the extension when the path has none; false when either is empty
// or nothing was added.
bool AddExtension(std::string& path, const std::string& extension);
// An absolute path becomes "/"; false (unchanged) for a relative one.
bool StripToRoot(std::string& path);

// False for NULL, true for an empty name; else true when no character is a
// control character, a separator, a wildcard, or one of
// / ? : & \ " < > | # % *.
bool IsValidFileNameW(const char16_t* name);

// 0 when the folder exists or was made with all its missing parents; -1 when
// a part of it is a file or cannot be made.
int CreateFolderTree(const char* path);

// When the path's name is taken, the first of "name(1).ext", "name(2).ext",
// ... that is free; false for an empty path. A path too long for the system
// is left as it is. A name is taken by an entry of its folder whose name
// equals it apart from case (CaseBlindNames): a file written under it must
// not be found as, or land on, another one.
bool MakeUniqueFileName(std::string& path);
// The first candidate (the path itself, then as above) whose name is taken
// neither in its own folder nor in any of the folders, nor by one of
// `takenNames` (names no file has yet, kept for a file all the same), each
// compared without regard to case.
bool MakeUniqueFileNameInFolders(std::string& path, const std::vector<std::string>& folders,
                                 const std::set<std::string>& takenNames = {});
// The first candidate (as above) whose file name `taken` does not hold and
// under which no entry exists: names read beforehand, checked against the
// disk for a file that came since.
bool MakeUniqueFileNameWhere(std::string& path, const std::function<bool(const std::string& name)>& taken);

// The lower-cased extension is .jpg, .jpe, .jpeg, .tiff, .tif or .bmp.
bool IsImageFileName(const char* path);

// A new unique text "%X-%X-%X-%X" for names; false when none could be made.
bool MakeGuidText(std::string* out);
