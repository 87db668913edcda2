#pragma once

// Movie playing for the whole program, started once at start-up and stopped
// at exit. No movie back end is built in yet: movies are unavailable, and
// every user asks IsQuickTimeStarted and shows its own message.

// 1 when movies can be played from now on, else 0.
int StartQuickTime();
// Ends movie playing when StartQuickTime started it.
void StopQuickTime();
bool IsQuickTimeStarted();
