#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Tests by which user-chosen folders are accepted or refused, and small
// file-name helpers. Every test answers false rather than fail. The guarded
// deletion and copy that use these tests sit above, in CFLShellFileOp.h.

// A folder (wantFile false) or a non-folder (wantFile true) of that path
// exists; '*' and '?' in the last component match any such entry. False for
// NULL or empty.
bool PathExists(const char* path, bool wantFile);
// Anything at the path, a dangling link included: a name it answers true
// for is taken.
bool EntryExists(const std::string& path);
// The file-system root "/" or the mount point of a mounted volume.
bool IsDriveOrServerRoot(const char* path);
// The path lies in one of the operating system's own folders (/usr, /etc,
// ...), also through links.
bool IsInWindowsFolder(const char* path);
// The path is the user's desktop folder.
bool IsDesktopFolder(const char* path);
// The path's volume is not removable, remote, an optical disc or held in
// memory; false for NULL. A path that does not exist yet is judged by its
// nearest existing parent.
bool IsOnFixedDrive(const char* path);
// The form of an absolute folder path a user may type: "/" alone, or '/'
// followed by non-empty components that hold none of * ? : " < > | # % & \,
// the first not starting with '.' or ':', no trailing '/'; at most
// kMaxPathLength characters.
bool IsValidFullPath(const char* path);

// True when the path exists, else the result of making that one folder
// (parents are not made).
bool EnsureFolder(const std::string& path);
// Folders no deletion may take, whoever asks: relative paths, volume roots,
// the system's own folders, and the user's home folder with every folder
// above it.
bool IsProtectedFromDeletion(const std::string& path);
// The path exists and its volume has at least that many bytes free for the
// user.
bool HasFreeDiskSpace(std::uint64_t bytes, const std::string& path);

// The text after the last '/'; the whole text when there is none.
std::string GetFileNameOfPath(const std::string& path);
// Empties out, then adds the full path of every plain file directly in the
// folder, in name order, except names ending (any case) in "gjf" or "old".
// Answers 0.
int ListFolderFiles(const std::string& folder, std::vector<std::string>* out);

// The extension is (any case) .tiff, .tif, .jpg, .jpe, .jpeg or .bmp.
bool IsSupportedImageFile(const char* path);
// "JPEG", "TIFF" or "BITMAP" by the text after the last '.', else empty.
std::string GetImageFormatName(const std::string& path);
