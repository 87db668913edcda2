#include "platform/files/EntryMoves.h"

#include "platform/files/MountIdentity.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace platform {

namespace {

std::atomic<EntryMoves*> installed{nullptr};

}  // namespace

int EntryMoves::Rename(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool EntryMoves::OnOneFileSystem(const std::string& a, const std::string& b)
{
    // The device alone would take a bind mount for the folder it shows.
    return MountIdentity::Current().OnOneMount(a, b);
}

EntryMoves& EntryMoves::Current()
{
    static EntryMoves system;
    EntryMoves* moves = installed.load();
    return moves ? *moves : system;
}

void EntryMoves::Install(EntryMoves* moves)
{
    installed.store(moves);
}

}  // namespace platform
