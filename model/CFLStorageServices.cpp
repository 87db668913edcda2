/*
 * Holds the one registered storage as a plain pointer; registering another replaces it without
 * deleting.
 */
#include "model/CFLStorageServices.h"

namespace {

CFLStorageServices* registered = nullptr;

}  // namespace

void CFLStorageServices::Register(CFLStorageServices* services)
{
    registered = services;
}

CFLStorageServices* CFLStorageServices::Get()
{
    return registered;
}
