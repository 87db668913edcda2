#pragma once

namespace platform {
class ProgressSink;
}

// What the page rendering tells a progress window while it works; each does
// nothing for a null window.
// The bar runs from 0 to `count`; a count that is not positive leaves it.
void SendProgressRange(platform::ProgressSink* progress, int count);
void SendProgressPosition(platform::ProgressSink* progress, int position);
// Lets the window repaint and the user press Cancel between steps.
void SendProgressPump(platform::ProgressSink* progress);
