#include "output/MovieSupport.h"

int StartQuickTime()
{
    return 0;
}

void StopQuickTime()
{
}

bool IsQuickTimeStarted()
{
    return false;
}
