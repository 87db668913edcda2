#pragma once

// Puts numbers back in the C locale after Qt took the user's locale for
// every category: job, page and settings files write their numbers with
// "%f" and must keep the point whatever the user's decimal separator. The
// other categories stay the user's.
void KeepNumbersInCLocale();
