#pragma once

#include <string>

// A native file path split into folder, file name and extension. The folder
// keeps no trailing '/' (except the root itself), the name no leading one,
// and the full path is the folder, one '/' and the name.
class CPathParts {
public:
    explicit CPathParts(const std::string& fullPath);
    CPathParts(const std::string& folder, const std::string& name);

    const std::string& GetFolder() const { return folder_; }
    const std::string& GetName() const { return name_; }
    // The part after the last dot of the name; empty without one.
    const std::string& GetExtension() const { return extension_; }
    std::string GetFullPath() const;

    bool Exists() const;
    // False when the file could not be deleted.
    bool Remove() const;

private:
    void Set(std::string folder, std::string name);

    std::string folder_;
    std::string name_;
    std::string extension_;
};
