/*
 * Keeps one unowned pointer to the page-edit services; registering again, null included, replaces
 * it.
 */
#include "model/CFLPageEditServices.h"

namespace {

CFLPageEditServices* registered = nullptr;

}  // namespace

void CFLPageEditServices::Register(CFLPageEditServices* services)
{
    registered = services;
}

CFLPageEditServices* CFLPageEditServices::Get()
{
    return registered;
}
