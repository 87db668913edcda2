#pragma once

#include <functional>
#include <string>

namespace platform {

// The desktop's trash, shared with the file managers: what goes there
// can be put back by the user. Nothing that holds a mount goes there: the
// mount would move with its folder, and whatever empties the trash later
// would decide what becomes of the files on it.
class Trash {
public:
    using Mover = std::function<bool(const std::string& path)>;

    enum class Result {
        kTrashed,
        // Nothing of that name is there.
        kMissing,
        // The entry is a mount point or holds one; nothing was moved.
        kHoldsMount,
        // No trash takes it: the volume has none, the user's trash is not a
        // folder the program can use, or the move failed. Nothing was moved.
        kRefused,
    };

    // Moves a file, or a folder with everything in it, into the trash of the
    // user or of its volume; only kTrashed changed anything.
    static Result Put(const std::string& path);
    // True when Put trashed it.
    static bool MoveToTrash(const std::string& path);
    // The same for an entry that stands in for one at `restorePath` (the
    // old content of a folder already replaced): the trash lists it as
    // coming from there, and puts it back there.
    static bool MoveToTrash(const std::string& path, const std::string& restorePath);
    // Takes the trash's place (tests refuse or record instead); an empty
    // mover gives it back. A mount is refused before the mover is asked.
    static void SetMover(Mover mover);
};

}  // namespace platform
