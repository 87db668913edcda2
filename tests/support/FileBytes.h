#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

// Whole files as bytes, for tests that prepare folders and compare what the
// program left in them.
namespace testfiles {

// Empty when the file cannot be read.
inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes the missing folders above the file first; false when the bytes did
// not all reach it.
inline bool WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    return out.good();
}

// Every file below the folder by its relative path, with its bytes; every
// folder below it by its relative path and a '/', with no bytes.
inline std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_regular_file())
            files[fs::relative(it->path(), folder).generic_string()] = ReadFile(it->path());
        else if (it->is_directory())
            files[fs::relative(it->path(), folder).generic_string() + "/"] = "";
    }
    return files;
}

}  // namespace testfiles
