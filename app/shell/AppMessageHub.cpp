/*
 * Holds the one hub, built on the first Instance() call.
 */
#include "app/shell/AppMessageHub.h"

AppMessageHub& AppMessageHub::Instance()
{
    static AppMessageHub hub;
    return hub;
}
