#pragma once

// Takes the user's locale from the system for everything but numbers, which
// stay in the C locale: job, page and settings files write their numbers
// with "%f" and must keep the point whatever the user's decimal separator.
void SetLocaleFromSystem();
