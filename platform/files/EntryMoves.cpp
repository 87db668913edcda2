#include "platform/files/EntryMoves.h"

#include "platform/files/FileIdentity.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <optional>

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
    const std::optional<FileIdentity> first = IdentityOf(a);
    const std::optional<FileIdentity> second = IdentityOf(b);
    return first && second && first->device == second->device;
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
