#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Walks of folder trees and the file facts the stores read. Linked folders
// are never entered, so a link loop cannot make a walk endless.

using FlFileTime = std::filesystem::file_time_type;

// The stored form of a file time: 100-ns ticks since 1601-01-01 UTC, the
// time truncated to a whole tick (a time before 1601 gives 0). The database
// files keep it, and comparing a file with its record goes through it, so a
// time read back equals the file's own.
std::uint64_t FileTimeToTicks(FlFileTime time);

// Adds the sizes of the files below the folder to *total. maxDepth 0 walks
// the whole tree; 1 only the folder's own files, and so on; depth is the
// level of the folder (0 at the top). Answers 1, or 0 when the depth limit
// stops the walk or the folder cannot be read.
int SumFolderFileSizes(const std::string& folder, std::uint64_t* total, int maxDepth, int depth);
// Appends the full path of every file below the folder; answers the vector's
// size. The system has no short names, so shortNames changes nothing.
int CollectFolderFiles(const std::string& folder, std::vector<std::string>* files, int maxDepth,
                       int depth, bool shortNames);

bool GetFileLastWriteTime(const std::string& path, FlFileTime* out);
// The low 32 bits of the file's size; 0 when it is missing.
std::uint32_t GetFileSizeLow(const std::string& path);
// The whole size of a regular file; 0 when there is none.
std::uint64_t GetRegularFileSize(const std::string& path);
bool RemoveFile(const char* path);

// The one file attribute the system has: read-only (the write permissions
// are taken away or given back). Other attribute bits change nothing.
inline constexpr unsigned kFileAttributeReadOnly = 0x1;
bool SetFileAttrs(const char* path, unsigned attributes);
