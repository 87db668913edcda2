/*
 * Holds one program-wide factory pointer, null until the first Install, which returns the old
 * pointer so a caller can reinstate it.
 */
#include "model/modes/CFLModeFactory.h"

namespace {
CFLModeFactory* installedFactory = nullptr;
}

CFLModeFactory* CFLModeFactory::Install(CFLModeFactory* factory)
{
    CFLModeFactory* previous = installedFactory;
    installedFactory = factory;
    return previous;
}

CFLModeFactory* CFLModeFactory::Installed()
{
    return installedFactory;
}
