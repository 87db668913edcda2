#pragma once

#include <functional>
#include <string>

namespace platform {

// The desktop's trash, shared with the file managers: what goes there
// can be put back by the user.
class Trash {
public:
    using Mover = std::function<bool(const std::string& path)>;

    // Moves a file, or a folder with everything in it, into the trash of the
    // user or of its volume. False when there is none for it (a volume
    // without one), the move failed or the path does not exist; then nothing
    // was changed.
    static bool MoveToTrash(const std::string& path);
    // The same for an entry that stands in for one at `restorePath` (the
    // old content of a folder already replaced): the trash lists it as
    // coming from there, and puts it back there.
    static bool MoveToTrash(const std::string& path, const std::string& restorePath);
    // Takes the trash's place (tests refuse or record instead); an empty
    // mover gives it back.
    static void SetMover(Mover mover);
};

}  // namespace platform
