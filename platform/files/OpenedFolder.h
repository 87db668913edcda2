#pragma once

#include <string>
#include <vector>

namespace platform {

// A folder opened once, whose entries are listed and looked up through it
// rather than by paths the system resolves anew from the root each time: a
// save checks every page's files below the same folder.
class OpenedFolder {
public:
    enum class Kind { kMissing, kFile, kFolder, kOther };

    struct Entry {
        std::string name;
        // Links are not followed: a link to a folder is kOther.
        Kind kind = Kind::kOther;
    };

    // Not opened when the path names a link, or anything but a folder.
    explicit OpenedFolder(const std::string& path);
    // The folder `name` of `parent`, by the same rule.
    OpenedFolder(const OpenedFolder& parent, const std::string& name);
    ~OpenedFolder();
    OpenedFolder(const OpenedFolder&) = delete;
    OpenedFolder& operator=(const OpenedFolder&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }

    // Every entry but "." and ".."; false when the folder cannot be listed.
    // The kinds come from the listing itself: a file system that gives them
    // there costs no call per entry. Not for two threads at once: each
    // listing reads the folder from its start through the one descriptor.
    bool List(std::vector<Entry>* entries) const;

    // True when the folder surely holds no folder, known without listing
    // it: on file systems whose folder link counts count their subfolders
    // (ext2/3/4, XFS, tmpfs), a count of two. False wherever that cannot be
    // told, so a caller then lists the folder.
    bool HoldsNoFolders() const;

    // Whether this user may make, rename and remove entries in the folder
    // `name` of this one (write and search rights on it).
    bool MayChangeEntriesOf(const std::string& name) const;

    // The kind of `relative` ('/' between names) below this folder, its last
    // name not followed when it is a link; kMissing also when it cannot be
    // reached.
    Kind KindOf(const std::string& relative) const;

private:
    int descriptor_ = -1;
};

}  // namespace platform
