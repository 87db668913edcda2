#pragma once

#include <string>

// Whether the program may make or use its own work folder at a place inside
// a user's folder ("FLThumbnails" in a photo folder). Only when nothing is
// there yet, or a real folder is: a link (to a folder or not) or a file in
// its place was left by someone else, and writing there would write into
// the link's target, anywhere on the disk. Such a photo folder is treated as
// one the program cannot write to.
class WorkFolderPlace {
public:
    static bool IsFreeOrOwn(const std::string& path);
};
