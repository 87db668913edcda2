#pragma once

#include "model/CmdResult.h"
#include "model/commands/CFLAbstractCommand.h"

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// What an operation at the command boundary answers when it runs out of
// memory: false for a yes-or-no answer, else kCmdOutOfMemory.
template <typename Result>
constexpr Result OutOfMemoryAnswer()
{
    if constexpr (std::is_same_v<Result, bool>)
        return false;
    else
        return static_cast<Result>(kCmdOutOfMemory);
}

// Running out of memory (std::bad_alloc) stops where a command or the items
// it brings are built, run and recorded. The operation then answers
// OutOfMemoryAnswer and leaves the page as it was: what it made and still
// owns is freed by its owners on the way out, and `rollBack` takes back what
// ran but was not recorded (TakeBack).
template <typename Operation, typename RollBack>
auto AtCommandBoundary(Operation&& operation, RollBack&& rollBack) -> decltype(operation())
{
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        rollBack();
        return OutOfMemoryAnswer<decltype(operation())>();
    }
}

template <typename Operation>
auto AtCommandBoundary(Operation&& operation) -> decltype(operation())
{
    return AtCommandBoundary(std::forward<Operation>(operation), [] {});
}

// The rest of an Execute that has already changed the page: when `rest`
// throws, `revert` takes the change back before the exception goes on, so
// that Execute stays all or nothing under std::bad_alloc too.
template <typename Rest, typename Revert>
auto RevertOnThrow(Rest&& rest, Revert&& revert) -> decltype(rest())
{
    try {
        return rest();
    } catch (...) {
        revert();
        throw;
    }
}

// A command that ran but that the history did not take is undone and
// discarded, so that it frees what only it brought to the page. Nothing for
// one that did not run, or that the history took (`command` is then empty).
inline void TakeBack(std::unique_ptr<CFLAbstractCommand>& command, bool ran)
{
    if (!ran || !command)
        return;
    command->Undo();
    command->OnDiscard();
}
