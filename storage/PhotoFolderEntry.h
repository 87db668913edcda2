#pragma once

#include <string>

// What stands at the place of a job's photo folder ("ImageContents"). A
// job without photos has none there; a job with photos has a folder (or a
// link to one). Anything else there (a file, a link to nothing, a device)
// is a photo folder whose list cannot be read: taken for "no photos", a
// save would write the job anew with an empty photo list beside the
// photos' files.
class PhotoFolderEntry {
public:
    // False when something that is no folder stands at `path`.
    static bool CanHoldAList(const std::string& path);
};
