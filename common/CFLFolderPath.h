#pragma once

#include <string>

// A folder path kept in one form: no trailing '/', except the root "/"
// (which is also what a text of slashes only becomes). An empty text stays
// empty.
class CFLFolderPath {
public:
    CFLFolderPath() = default;
    explicit CFLFolderPath(const char* path);

    void SetPath(const char* path);
    const std::string& GetPath() const { return path_; }

    // The path names an existing folder (a link to one counts).
    bool Exists() const;
    // True when the folder exists afterwards: missing parents are made first.
    // False for a relative path or when a part cannot be made.
    bool Create() const;
    // The folder exists and a test file "~e4.4" can be made in it and
    // removed again.
    bool IsWritable() const;

    static std::string Normalised(const char* path);

private:
    std::string path_;
};
