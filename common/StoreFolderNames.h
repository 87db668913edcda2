#pragma once

#include "common/CaseBlindNames.h"

#include <string>
#include <unordered_map>
#include <vector>

// The names taken in the photo store's folders over one import run, so that
// a run into a job of many photos reads each folder once, not once a photo.
// A folder is listed at its first question; the run adds each name it takes,
// and the files listed to drop are taken too. Names are compared without
// regard to case (CaseBlindNames). A file someone else puts in a folder
// during the run is not seen here: whoever chooses a name still checks the
// chosen path on disk.
class StoreFolderNames {
public:
    // Files a save that has not landed is to remove, "Folder/name" below the
    // store's roots: each is taken in its store folder, named in any case,
    // under every root. A list equal to the last one costs no new folding.
    void SetListedToDrop(const std::vector<std::string>& names);

    // The name is taken in the folder (a full path; listed at its first
    // question), or in the store folder ("Originals") by a file listed to
    // drop.
    bool Holds(const std::string& folder, const std::string& storeFolder, const std::string& name);
    // The run has taken the name in the folder.
    void Take(const std::string& folder, const std::string& name);

    // How many folders were listed so far.
    int FoldersListed() const { return foldersListed_; }

private:
    CaseBlindNames& In(const std::string& folder);

    // By the folder's lexically normal path.
    std::unordered_map<std::string, CaseBlindNames> folders_;
    // By the store folder's case folding.
    std::unordered_map<std::string, CaseBlindNames> dropped_;
    std::vector<std::string> listedToDrop_;
    int foldersListed_ = 0;
};
