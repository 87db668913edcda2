/*
 * Lookups in NUL-terminated text that answer -1 rather than read past its end.
 */
#include "common/CharHelpers.h"

#include <cstring>

int FindCharIndex(const char* text, char c)
{
    if (!text)
        return -1;
    const char* at = std::strchr(text, c);
    // For c == '\0' strchr returns the terminator's address, which the `*at` test turns into -1.
    return at && *at ? static_cast<int>(at - text) : -1;
}

std::int16_t GetCharAtIndex(const char* text, int index)
{
    if (!text || index < 0)
        return -1;
    for (int i = 0; i < index; ++i)
        if (text[i] == '\0')
            return -1;
    if (text[index] == '\0')
        return -1;
    return static_cast<std::int16_t>(static_cast<signed char>(text[index]));
}
