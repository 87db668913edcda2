#pragma once

#include <string>
#include <utility>
#include <vector>

class CFLAttrJob;
class CFLItemImage;

// The files of a job's clipart and layout-frame items (group members
// included) as they were before a save. A page writer makes the items refer
// to the copies it places beside the page file, which during a save lie in
// the staging folder: afterwards they must refer to where those copies end
// up, or, when the save failed, to the files they referred to before.
class JobItemFilePaths {
public:
    explicit JobItemFilePaths(CFLAttrJob* job);

    // Items whose file lies below `from` refer to the same file below `to`.
    void Rebase(const std::string& from, const std::string& to) const;
    // Every item refers again to its file of the snapshot.
    void Restore() const;

    // `path` moved from below `from` to below `to`, compared component by
    // component; false when it does not lie below `from`.
    static bool RebasePath(const std::string& path, const std::string& from, const std::string& to,
                           std::string* out);

private:
    std::vector<std::pair<CFLItemImage*, std::string>> paths_;
};
