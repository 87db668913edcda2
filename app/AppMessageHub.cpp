/*
 * Hands out one shared hub, built on the first call.
 */
#include "app/AppMessageHub.h"

AppMessageHub& AppMessageHub::Instance()
{
    static AppMessageHub hub;
    return hub;
}
