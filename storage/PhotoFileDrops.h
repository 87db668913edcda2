#pragma once

#include <set>
#include <string>
#include <vector>

// The rule every drop of a save into a job's own folder meets before it is
// recorded, and again when a recovery finishes a record: a file a photo of
// the job names is no file to remove, whatever listed it to go (a photo put
// in the trash by a save that never landed, whose file name a photo
// imported since has taken). The photo library knows the photos and their
// list, and answers through the job's image database; without one nothing
// is named.
class PhotoFileDrops {
public:
    // Of `dropped` (paths below `target`, '/' between names), those the
    // photos the save wrote name once the files `put` (the same form) are
    // in place.
    static std::set<std::string> NamedBySave(const std::string& target, const std::vector<std::string>& put,
                                             const std::vector<std::string>& dropped);
    // The same by the photo list on the disk: the one waiting below
    // `putFolder` when the record puts one, else the job's own.
    static std::set<std::string> NamedBySavedList(const std::string& target, const std::string& putFolder,
                                                  const std::vector<std::string>& put,
                                                  const std::vector<std::string>& dropped);
};
