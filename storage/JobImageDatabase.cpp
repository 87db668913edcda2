/*
 * Holds one process-wide pointer without owning it; Get returns null until Register.
 */
#include "storage/JobImageDatabase.h"

namespace {

JobImageDatabase* registered = nullptr;

}  // namespace

void JobImageDatabase::Register(JobImageDatabase* database)
{
    registered = database;
}

JobImageDatabase* JobImageDatabase::Get()
{
    return registered;
}
