#pragma once

#include "platform/files/EntryMoves.h"

#include <cerrno>
#include <string>
#include <utility>

// Installed for its lifetime: takes a folder for a mount point, so that
// what lies below it is on another file system than everything else, and a
// rename across fails as the system fails it (EXDEV).
class FolderOnAnotherFileSystem : public platform::EntryMoves {
public:
    explicit FolderOnAnotherFileSystem(std::string folder)
        : folder_(std::move(folder))
    {
        Install(this);
    }
    ~FolderOnAnotherFileSystem() override { Install(nullptr); }
    FolderOnAnotherFileSystem(const FolderOnAnotherFileSystem&) = delete;
    FolderOnAnotherFileSystem& operator=(const FolderOnAnotherFileSystem&) = delete;

    int Rename(const std::string& from, const std::string& to) override
    {
        if (Below(from) == Below(to))
            return EntryMoves::Rename(from, to);
        ++crossings;
        return EXDEV;
    }
    bool OnOneFileSystem(const std::string& a, const std::string& b) override
    {
        return Below(a) == Below(b) && EntryMoves::OnOneFileSystem(a, b);
    }

    // The renames tried across.
    int crossings = 0;

private:
    bool Below(const std::string& path) const { return path == folder_ || path.rfind(folder_ + "/", 0) == 0; }

    std::string folder_;
};
