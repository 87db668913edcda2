#pragma once

#include <string>

// A file path split into its folder (as CFLFolderPath keeps it), its name and
// its extension, with the full path joined from them.
class CFLFilePath {
public:
    CFLFilePath() = default;
    CFLFilePath(const char* folder, const char* name);

    // Leading '/' of the name are dropped; the extension is the text after
    // the name's last '.' (empty when there is none or it ends the name).
    // An empty folder leaves the name alone as the full path.
    void Set(const char* folder, const char* name);
    // Splits at the last '/'; a text without one changes nothing.
    void SetFullPath(const char* path);

    const char* GetFullPath() const { return fullPath_.c_str(); }
    const std::string& GetFolder() const { return folder_; }
    const std::string& GetName() const { return name_; }
    const std::string& GetExtension() const { return extension_; }

    // Deletes the file; a folder is never removed.
    bool Remove() const;

private:
    std::string fullPath_;
    std::string folder_;
    std::string name_;
    std::string extension_;
};
