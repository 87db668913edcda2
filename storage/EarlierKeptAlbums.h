#pragma once

#include <string>

// Albums an earlier version kept beside a job, under "<job>.JOB.kept-<word>"
// ("-2" ... after it): names the job window does not list, so that such an
// album could only be found and opened by hand. Each is given the name a
// kept album of its kind has now (KeptAlbumNames), by one rename, noted
// first for the open to name with the rest (JobFolderMends::Keep). A crash
// leaves it under the one name or the other, and the next open renames
// what is still under an earlier name.
class EarlierKeptAlbums {
public:
    // False when one of them could not be renamed; it stays as it was.
    static bool GiveListedNames(const std::string& target);
};
