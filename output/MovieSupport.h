#pragma once

// Movie playing for the whole program, started once at start-up and stopped
// at exit. The engine only keeps the answer: whether a media back end can
// play is asked by the user interface, which owns the players. Every movie
// user asks IsQuickTimeStarted and shows its own message when it is false.

// Records whether movies can be played from now on; 1 when they can, else 0.
int StartQuickTime(bool mediaBackendUsable);
// Ends movie playing when StartQuickTime started it.
void StopQuickTime();
bool IsQuickTimeStarted();
