/*
 * Forwards range, position and message pumping to a progress sink, keeping the null test here so
 * that callers need none of their own.
 */
#include "view/rendering/ProgressMessages.h"

#include "platform/ProgressSink.h"

void SendProgressRange(platform::ProgressSink* progress, int count)
{
    if (progress && count > 0)
        progress->SetRange(count);
}

void SendProgressPosition(platform::ProgressSink* progress, int position)
{
    if (progress)
        progress->SetPosition(position);
}

void SendProgressPump(platform::ProgressSink* progress)
{
    if (progress)
        progress->Pump();
}
