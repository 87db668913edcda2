#pragma once

#include <optional>
#include <string>

// An owned 8-bit text that may be unset, handed out as the NUL-terminated
// text or NULL, and set from one that may be NULL.
inline const char* TextOrNull(const std::optional<std::string>& text)
{
    return text ? text->c_str() : nullptr;
}

// Stores a copy of the text; false (the old text kept) for NULL.
inline bool StoreText(std::optional<std::string>& field, const char* text)
{
    if (!text)
        return false;
    field = text;
    return true;
}
