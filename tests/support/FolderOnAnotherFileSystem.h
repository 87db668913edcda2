#pragma once

#include "platform/files/EntryMoves.h"
#include "platform/files/MountIdentity.h"

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

// Installed for its lifetime: takes a folder for a mount point, so that
// what lies below it is on another file system than everything else, a
// rename across fails as the system fails it (EXDEV), and the mount table
// lists the folder.
class FolderOnAnotherFileSystem : public platform::EntryMoves {
public:
    explicit FolderOnAnotherFileSystem(std::string folder)
        : folder_(std::move(folder)), mounts_(folder_)
    {
        Install(this);
        platform::MountIdentity::Install(&mounts_);
    }
    ~FolderOnAnotherFileSystem() override
    {
        platform::MountIdentity::Install(nullptr);
        Install(nullptr);
    }
    FolderOnAnotherFileSystem(const FolderOnAnotherFileSystem&) = delete;
    FolderOnAnotherFileSystem& operator=(const FolderOnAnotherFileSystem&) = delete;

    int Rename(const std::string& from, const std::string& to) override
    {
        if (Below(folder_, from) == Below(folder_, to))
            return EntryMoves::Rename(from, to);
        ++crossings;
        return EXDEV;
    }
    bool OnOneFileSystem(const std::string& a, const std::string& b) override
    {
        return Below(folder_, a) == Below(folder_, b) && EntryMoves::OnOneFileSystem(a, b);
    }

    // The renames tried across.
    int crossings = 0;

private:
    static bool Below(const std::string& folder, const std::string& path)
    {
        return path == folder || path.rfind(folder + "/", 0) == 0;
    }

    class Mounts : public platform::MountIdentity {
    public:
        explicit Mounts(const std::string& folder) : folder_(folder) {}
        std::optional<platform::MountOfEntry> MountOf(const std::string& path) override
        {
            std::optional<platform::MountOfEntry> mount = MountIdentity::MountOf(path);
            if (mount && Below(folder_, path))
                mount->mount = ~mount->mount;
            return mount;
        }
        std::vector<std::string> MountPointsBelow(const std::string& folder) override
        {
            std::vector<std::string> points = MountIdentity::MountPointsBelow(folder);
            if (folder_ != folder && Below(folder, folder_))
                points.push_back(folder_);
            return points;
        }

    private:
        std::string folder_;
    };

    std::string folder_;
    Mounts mounts_;
};
