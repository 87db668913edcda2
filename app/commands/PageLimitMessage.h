#pragma once

// Message kStringPageLimit, the one message for every page limit that an
// insertion, a drop or the text editor runs into.
void ShowPageLimitMessage();
// The results of paste and duplicate that break a page limit: -11, -10 and
// -8 to -3.
bool IsInsertLimitResult(int result);
// The same text in a box without icon, as paste and duplicate show it.
void ShowPlainPageLimitMessage();
