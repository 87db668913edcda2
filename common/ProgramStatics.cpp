#include "common/ProgramStatics.h"

namespace {

// A plain pointer: constant-initialised, so it is valid before any static
// initialiser runs and needs no destructor.
ProgramStatics* current = nullptr;

template <typename Key>
void DestroyFromBack(std::vector<std::pair<Key, std::unique_ptr<ProgramStatics::Held>>>& objects)
{
    while (!objects.empty()) {
        // Reset before popping, so the object is gone while it still has a
        // place in the list and the others keep theirs.
        objects.back().second.reset();
        objects.pop_back();
    }
}

}  // namespace

ProgramStatics::Rows& ProgramStatics::ProgramRows()
{
    static Rows rows;
    return rows;
}

bool ProgramStatics::RegisterRow(int row, Factory factory)
{
    return RegisterRow(ProgramRows(), row, std::move(factory));
}

bool ProgramStatics::RegisterRow(Rows& rows, int row, Factory factory)
{
    if (!factory)
        return false;
    return rows.emplace(row, std::move(factory)).second;
}

ProgramStatics::ProgramStatics() : ProgramStatics(ProgramRows())
{
}

ProgramStatics::ProgramStatics(const Rows& rows) : previous_(current)
{
    // Current already while the rows are made, so that a row's factory can
    // use the rows made before it.
    current = this;
    try {
        rows_.reserve(rows.size());
        for (const auto& [row, factory] : rows)
            rows_.emplace_back(row, factory());
    } catch (...) {
        DestroyAll();
        current = previous_;
        throw;
    }
}

ProgramStatics::~ProgramStatics()
{
    DestroyAll();
    current = previous_;
}

ProgramStatics* ProgramStatics::Current()
{
    return current;
}

ProgramStatics::Held* ProgramStatics::FindRow(int row) const
{
    for (const auto& [number, held] : rows_) {
        if (number == row)
            return held.get();
    }
    return nullptr;
}

ProgramStatics::Held* ProgramStatics::FindFirstUse(std::type_index type) const
{
    for (const auto& [madeType, held] : firstUse_) {
        if (madeType == type)
            return held.get();
    }
    return nullptr;
}

void ProgramStatics::AddFirstUse(std::type_index type, std::unique_ptr<Held> held)
{
    firstUse_.emplace_back(type, std::move(held));
}

void ProgramStatics::DestroyAll()
{
    DestroyFromBack(firstUse_);
    DestroyFromBack(rows_);
}
