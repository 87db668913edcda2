#pragma once

// Message 20077, the one message for every page limit that an insertion,
// a drop or the text editor runs into.
void ShowPageLimitMessage();
